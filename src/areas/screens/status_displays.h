// The two displays that tell how the program stands.
#pragma once

namespace halvex {

// The "Current Status" window.
void showCurrentStatus();

// The top row of the screen. It checks the far heap first, and ends the run if that is damaged.
void drawTopStatusLine();

}  // namespace halvex
