// The three files that RemoteAccess 2.00's file database has for each area, named after the area's number.
#pragma once

#include <string_view>

#include "areas/file_area.h"
#include "platform/files/replacement_group.h"

namespace halvex {

// Each is the name of a directory, and the extension of the files in it.
constexpr std::string_view FDB_HEADERS = "HDR";
constexpr std::string_view FDB_TEXTS = "TXT";
constexpr std::string_view FDB_INDEX = "IDX";

String fdbFilePath(std::string_view kind, int areaNumber);

// Adds the changes that make each area's files follow it from its numberBeforeEdit to its place in the
// list. None for any other package.
void renumberFdbFiles(const AreaList& list, platform::ReplacementGroup& changes);

}  // namespace halvex
