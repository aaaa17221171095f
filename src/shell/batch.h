// The run without the menu.
#pragma once

#include "shell/command_line.h"

namespace halvex {

// Loads the board and does the one operation that comes first among those asked for.
void runBatchOperation(const CommandLine& commandLine);

}  // namespace halvex
