// What the two text formats, FILES.BBS and PCBoard's DIR file, have in common.
#pragma once

#include <functional>
#include <string_view>

#include "filelists/formats/formats.h"

namespace halvex {

// A line of any text file as a list can hold it: tabs expanded, and no zero byte to end it early.
String asListText(std::string_view line);

struct TextListReader {
    std::string_view label;
    int longestLine;  // what is beyond goes on in continuation lines
    std::function<void()> whenAbsent;
    std::function<void(std::string_view line)> addLine;
};

[[nodiscard]] Load readTextList(DescList& list, ReadingWindow& window, const TextListReader& format);

struct TextListWriter {
    std::string_view continuationPrefix;
    std::function<String(const DescLine& line)> textOf;
};

[[nodiscard]] bool writeTextList(const WrittenLines& lines, std::string_view path,
                                 const TextListWriter& format);

}  // namespace halvex
