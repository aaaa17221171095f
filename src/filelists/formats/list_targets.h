// A list is written only over a file that can be one: never over the package's settings or area files,
// Halvex's own files, or a file that an area offers for download. A path typed in an area form, or read
// from the package's files, could name any of these, and writing a list there would destroy it.
#pragma once

#include <string_view>

#include "areas/file_area.h"

namespace halvex {

// What the file at the path is, where that is no list: "" where a list may be written there. The file is
// found by where it really lies, so another spelling or a link names it all the same.
String whatFileIsThere(std::string_view path);

// False, and reported with the area and the file, where the area's list may not be written at the path.
[[nodiscard]] bool mayWriteListAt(int areaNumber, std::string_view areaName, std::string_view path);
// The same for the backup of an area's list.
[[nodiscard]] bool mayWriteBackupAt(const FileArea& area, std::string_view path);

}  // namespace halvex
