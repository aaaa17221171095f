// Running a command line with the program's screen put aside.
#pragma once

#include <string_view>

namespace halvex {

constexpr size_t LONGEST_COMMAND_LINE = 159;

enum class Pause { NONE, FOR_A_KEY };

// The child's exit code. One that cannot be started, or whose line is too long, is reported and gives -1.
int runExternalCommand(std::string_view commandLine, Pause pause);

}  // namespace halvex
