// Whatever signal ends the run, the terminal is put back first.
#pragma once

#include <termios.h>

#include <string_view>

namespace halvex::platform {

void catchFatalSignals();

// What a fatal signal has to do while the terminal is ours: write these bytes and set these modes.
void armTerminalRescue(std::string_view resetSequence, const termios& modes);
void disarmTerminalRescue();

}  // namespace halvex::platform
