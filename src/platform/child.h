// Child programs. No host shell ever sees a command line: file names come from callers' uploads.
// A child starts in the current DOS directory, and the DOS paths among its arguments become host paths.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/files/files.h"

namespace halvex::platform {

constexpr int CANNOT_START = -1;

enum class ChildStreams {
    INHERITED,
    SILENCED,  // reads nothing, shows nothing, and has no terminal to ask questions on
};

[[nodiscard]] bool programExists(std::string_view name);

// Runs the program that the first word names and returns its exit code, or CANNOT_START.
[[nodiscard]] int runProgram(const std::vector<std::string>& words, ChildStreams streams);

// What a program was run for: a file that it leaves in its current directory.
struct FileLeft {
    int exitCode = CANNOT_START;
    FileStatus status = FileStatus::ABSENT;  // a link is no file
    std::string bytes;
    int error = 0;               // why the file is UNREADABLE
    int workDirectoryError = 0;  // why the program could not be run at all, for want of a directory
};

// Runs the program as runProgram does, SILENCED, in a directory of this run's own that is made for it
// inside the DOS directory given, and hands back up to `longest` bytes of the file `name` (in any case)
// that it left there. Nothing else in that directory is seen or touched, and everything that the program
// left goes with its directory.
[[nodiscard]] FileLeft runProgramForFile(const std::vector<std::string>& words, std::string_view directory,
                                         std::string_view name, size_t longest);

// The program that runCommandLine starts for the line: the one that COMSPEC names, else its first word.
std::string programOfCommandLine(std::string_view line);

// Hands the line to the program named by COMSPEC; without one, splits it at blanks and runs it.
[[nodiscard]] int runCommandLine(std::string_view line);

}  // namespace halvex::platform
