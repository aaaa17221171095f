// What the two text formats, FILES.BBS and PCBoard's DIR file, have in common.
#pragma once

#include <functional>
#include <string_view>

#include "filelists/formats/formats.h"

namespace halvex {

// The longest line of a text list, by "Max line length", which counts one character more.
int longestTextLine();

struct TextListReader {
    std::string_view label;
    std::function<void()> whenAbsent;
    // A line as it stands in the file, whatever its length: the list is fitted to its rooms once it is read.
    std::function<void(std::string_view line)> addLine;
};

[[nodiscard]] Load readTextList(DescList& list, ReadingWindow& window, const TextListReader& format);

struct TextListWriter {
    std::function<String(const DescLine& line)> textOf;
};

std::string textListBytes(const WrittenLines& lines, const TextListWriter& format);

}  // namespace halvex
