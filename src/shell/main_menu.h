// The main menu, from which every operation starts.
#pragma once

namespace halvex {

// Until the sysop leaves. What can be chosen depends on the package that is set up at this moment.
void runMainMenu();

}  // namespace halvex
