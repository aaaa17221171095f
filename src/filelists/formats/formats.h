// The readers and writers of the three formats, for list_file.cpp. A reader appends to the list.
#pragma once

#include <string_view>
#include <vector>

#include "filelists/formats/list_file.h"
#include "filelists/formats/reading_window.h"

namespace halvex {

using WrittenLines = std::vector<DescLine*>;

[[nodiscard]] Load readFilesBbs(DescList& list, ReadingWindow& window);
[[nodiscard]] bool writeFilesBbs(const WrittenLines& lines, std::string_view path);

[[nodiscard]] Load readDirFile(DescList& list, ReadingWindow& window);
[[nodiscard]] bool writeDirFile(const WrittenLines& lines, std::string_view path);

[[nodiscard]] Load readFdb(DescList& list, ReadingWindow& window);
[[nodiscard]] bool writeFdb(const WrittenLines& lines, int areaNumber);

}  // namespace halvex
