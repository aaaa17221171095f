// Drive letters as directories of the host, each with a current directory of its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace halvex::platform {

// Maps the drives that HALVEX_DRIVE_A to _Z name; with none set, C: is the host's current directory.
// The run starts in the host's current directory if that lies in a drive, else in C:\.
void mapDrivesFromEnvironment();
// How often the drives were mapped, so that what was found on them can be told to be out of date.
uint64_t driveMappings();

// What the mapping found wrong: a variable that names no drive, or one that is empty. One sentence each.
const std::vector<std::string>& driveWarnings();

// Where a file that cannot be opened was looked for, when that may be the cause: the path's drive is not
// mapped, is the current directory by default, or lies on a directory that is not there, is no directory
// or is empty. Empty otherwise.
std::string driveNote(std::string_view path);

char currentDrive();
[[nodiscard]] bool selectDrive(char letter);

// Drive and directory, ending in a backslash.
std::string currentDirectory();

// Changes the current directory of the path's drive; the current drive stays.
[[nodiscard]] bool changeDirectory(std::string_view path);

// False where the path's drive is not mapped to a directory of the host.
bool isOnMappedDrive(std::string_view path);

// The path with the drive and directory that it leaves to the current ones written out.
std::string absolutePath(std::string_view path);

}  // namespace halvex::platform
