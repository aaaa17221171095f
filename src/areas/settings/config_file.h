// Loading and saving HALVEX.CFG, which lies in programConfig.programDir.
#pragma once

namespace halvex {

// False if the defaults were taken instead.
bool loadConfig();

// Takes the areas' flags and the palette into the settings and writes them. A failure is reported here.
bool saveConfig();

}  // namespace halvex
