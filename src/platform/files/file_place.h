// Where a file really lies, for telling whether two DOS paths name one file however they are spelled:
// behind links, in another case, or through a directory that is a link.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace halvex::platform {

struct FilePlace {
    // Of the file itself; all 0 where there is none yet.
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t names = 0;  // more than 1 where it has other names in other places
    // Of the directory that holds it, and its name there in upper case.
    uint64_t directoryDevice = 0;
    uint64_t directoryInode = 0;
    std::string name;

    bool exists() const { return device != 0 || inode != 0; }
    // One name in one directory, where a file is or would be made.
    bool isAtSameName(const FilePlace& other) const {
        return directoryDevice == other.directoryDevice && directoryInode == other.directoryInode &&
               name == other.name;
    }
    // The same file, which may be known by two names.
    bool isSameFile(const FilePlace& other) const {
        return exists() && device == other.device && inode == other.inode;
    }
    bool isIn(const FilePlace& directory) const {
        return directoryDevice == directory.device && directoryInode == directory.inode;
    }
};

// None where the path names nothing on a drive, or its directory is not there.
std::optional<FilePlace> placeOf(std::string_view dosPath);
// Of the running program's own file.
std::optional<FilePlace> placeOfProgram();

}  // namespace halvex::platform
