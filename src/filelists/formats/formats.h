// The readers and writers of the three formats, for list_file.cpp. A reader appends to the list; a writer
// gives the bytes of the files, which list_file.cpp writes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "filelists/formats/list_file.h"
#include "filelists/formats/reading_window.h"

namespace halvex {

using WrittenLines = std::vector<DescLine*>;

[[nodiscard]] Load readFilesBbs(DescList& list, ReadingWindow& window);
std::string filesBbsBytes(const WrittenLines& lines);

[[nodiscard]] Load readDirFile(DescList& list, ReadingWindow& window);
std::string dirFileBytes(const WrittenLines& lines);

[[nodiscard]] Load readFdb(DescList& list, ReadingWindow& window);
struct FdbBytes {
    std::string headers;
    std::string texts;
    std::string index;
};
FdbBytes fdbBytes(const WrittenLines& lines);

}  // namespace halvex
