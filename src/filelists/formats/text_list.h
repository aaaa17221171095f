// What the two text formats, FILES.BBS and PCBoard's DIR file, have in common.
#pragma once

#include <functional>
#include <string_view>

#include "filelists/formats/formats.h"

namespace halvex {

// A line of any text file as a list can hold it (plainText).
String asListText(std::string_view line);

// The longest line of a text list, by "Max line length", which counts one character more.
int longestTextLine();

// What a format's lines look like in its file.
struct TextLayout {
    std::string_view continuationPrefix;
    size_t descriptionColumn;  // counted from 0: an entry's description begins here, or behind its name
};

struct TextListReader {
    std::string_view label;
    TextLayout layout;
    std::function<void()> whenAbsent;
    // A line as it stands in the file; one that was too long comes as the lines that would be written for it.
    std::function<void(std::string_view line)> addLine;
};

[[nodiscard]] Load readTextList(DescList& list, ReadingWindow& window, const TextListReader& format);

struct TextListWriter {
    TextLayout layout;
    std::function<String(const DescLine& line)> textOf;
};

[[nodiscard]] bool writeTextList(const WrittenLines& lines, std::string_view path,
                                 const TextListWriter& format);

}  // namespace halvex
