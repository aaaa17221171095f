// DOS paths as texts. The last element of a path is a file name unless a backslash follows it.
#pragma once

#include <string_view>

#include "toolkit/text/string.h"

namespace halvex {

constexpr int LONGEST_BASE_NAME = 8;

// The path in upper case, with the base's drive if it has none, and a last backslash if it names no file.
String resolvePath(std::string_view base, std::string_view path);

// The drive and directory of the first, with the name and extension of the second.
String replaceFileName(std::string_view directoryFrom, std::string_view nameFrom);

String ensureDot(std::string_view text);
String ensureTrailingBackslash(std::string_view text);

// For C:\FILES\GAMES\DOOR.ZIP these are C:\FILES\GAMES\, then \FILES\GAMES, C:, DOOR.ZIP, DOOR and ZIP.
String driveAndDir(std::string_view path);
String dirOf(std::string_view path);
String driveOf(std::string_view path);
String fileNameOf(std::string_view path);
String nameOf(std::string_view path);
String extOf(std::string_view path);

bool hasDrive(std::string_view path);

// A "*" matches the rest of the name or of the extension; "?" is an ordinary character.
bool matchFileSpec(std::string_view path, std::string_view mask);

}  // namespace halvex
