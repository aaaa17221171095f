#include "toolkit/files/directories.h"

#include <tuple>

#include "platform/files/drives.h"
#include "platform/files/files.h"
#include "toolkit/files/paths.h"

namespace halvex {
namespace {

String directoryWithDrive(std::string_view path) {
    return driveOf(path) + dirOf(path);
}

}  // namespace

bool checkDirectory(std::string_view path) {
    return !hasDrive(path) || platform::isDirectory(directoryWithDrive(path));
}

bool fileExists(std::string_view path) {
    return platform::findFile(path) || (!fileNameOf(path).empty() && platform::isDirectory(path));
}

bool makeDirectoryOf(std::string_view path) {
    return platform::makeDirectory(directoryWithDrive(path));
}

SavedDirectory::~SavedDirectory() {
    popDirectory(*this);
}

bool pushDirectory(SavedDirectory& saved, std::string_view path) {
    saved.directory = platform::currentDirectory();
    if (!platform::selectDrive(driveOf(path)[0])) return false;
    saved.directoryOfOtherDrive = platform::currentDirectory();
    return platform::changeDirectory(dirOf(path));
}

void popDirectory(SavedDirectory& saved) {
    if (saved.directory.empty()) return;
    // A directory that has vanished meanwhile cannot be gone back to; we then stay where we are.
    std::ignore = platform::changeDirectory(saved.directoryOfOtherDrive);
    std::ignore = platform::selectDrive(saved.directory[0]);
    saved.directory = {};
}

}  // namespace halvex
