// Comparing a list with its directory: which entries have a file, and which files have no entry.
#pragma once

#include <string_view>

#include "filelists/formats/list_file.h"
#include "filelists/formats/reading_window.h"

namespace halvex {

enum class WhenMissing { KEEP, FORGET_SIZE_AND_DATE };

// Gives the entries their files' sizes and dates, and appends an orphan line for each other file.
// False, with the list untouched, if the directory cannot be searched.
[[nodiscard]] bool scanAreaDirectory(DescList& list, ReadingWindow& window, unsigned mode,
                                     WhenMissing whenMissing);

// A line that the format read as no entry, though it begins with the name of a file of the area that no
// entry names, becomes that file's entry, with its text as it stands: else the file would come in again
// as an orphan, and be listed twice. Never a line of the header box, which the template owns.
void adoptNamingLines(DescList& list, const FileArea& area);

// Marks the entries that name one file, and hands on to the later ones what the first knows of it.
void markDuplicateEntries(DescList& list);

// Whether the scan takes a file of this name for one of the area's downloads: one that an entry describes,
// or that becomes an orphan.
bool isDownloadName(std::string_view name);

// One of the "Default Descriptions" with its % codes filled in for the line's file.
String expandDefaultDescription(const DescLine& line, std::string_view pattern);

}  // namespace halvex
