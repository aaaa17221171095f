// Loading and saving HALVEX.CFG, which lies in programConfig.programDir.
#pragma once

namespace halvex {

// What becomes of a HALVEX.CFG that holds no settings of this version: on the screen it is kept as
// HALVEX.BAD beside it and the defaults are written; a run of the command line leaves it as it is and says
// so. Either way the defaults are in memory.
enum class DamagedSettings { REPLACE, LEAVE };

// False if the defaults were taken instead.
bool loadConfig(DamagedSettings whenDamaged = DamagedSettings::REPLACE);

// Takes the areas' flags and the palette into the settings and writes them. A failure is reported here.
bool saveConfig();

}  // namespace halvex
