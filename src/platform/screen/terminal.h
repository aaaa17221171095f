// The console on a real terminal, through ncursesw.
#pragma once

#include <memory>

#include "platform/screen/console.h"

namespace halvex::platform {

// Null unless standard input and output are a terminal that can place its cursor.
std::unique_ptr<Console> openTerminal();

}  // namespace halvex::platform
