// Child programs. No host shell ever sees a command line: file names come from callers' uploads.
// A child starts in the current DOS directory, and the DOS paths among its arguments become host paths.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace halvex::platform {

constexpr int CANNOT_START = -1;

enum class ChildStreams {
    INHERITED,
    SILENCED,  // reads nothing, shows nothing, and has no terminal to ask questions on
};

[[nodiscard]] bool programExists(std::string_view name);

// Runs the program that the first word names and returns its exit code, or CANNOT_START.
[[nodiscard]] int runProgram(const std::vector<std::string>& words, ChildStreams streams);

// The program that runCommandLine starts for the line: the one that COMSPEC names, else its first word.
std::string programOfCommandLine(std::string_view line);

// Hands the line to the program named by COMSPEC; without one, splits it at blanks and runs it.
[[nodiscard]] int runCommandLine(std::string_view line);

}  // namespace halvex::platform
