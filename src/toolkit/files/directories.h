// Asking after directories and files, and changing directory for a while.
#pragma once

#include <string_view>

#include "toolkit/text/string.h"

namespace halvex {

// Whether the path's drive and directory can be entered. A path without a drive is taken on trust.
bool checkDirectory(std::string_view path);

// The same: on this platform a drive that is not ready asks the user nothing in any case.
inline bool directoryExists(std::string_view path) {
    return checkDirectory(path);
}

bool fileExists(std::string_view path);

// Creates the path's directory, whose parent must exist.
bool makeDirectoryOf(std::string_view path);

// Where we were before pushDirectory. Goes back there when it is destroyed, if not before.
struct SavedDirectory {
    SavedDirectory() = default;
    SavedDirectory(const SavedDirectory&) = delete;
    SavedDirectory& operator=(const SavedDirectory&) = delete;
    ~SavedDirectory();

    String directory;
    String directoryOfOtherDrive;
};

[[nodiscard]] bool pushDirectory(SavedDirectory& saved, std::string_view path);
void popDirectory(SavedDirectory& saved);

}  // namespace halvex
