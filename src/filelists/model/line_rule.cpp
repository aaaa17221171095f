#include "filelists/model/line_rule.h"

#include <algorithm>

#include "filelists/model/list_columns.h"

namespace halvex {
namespace {

constexpr size_t NOWHERE = std::string_view::npos;
constexpr int64_t WIDEST_DIR_SIZE = 99'999'999;

// What the file puts in front of the text of a continuation line.
size_t continuationPrefix(const LineSettings& settings) {
    switch (settings.form) {
        case ListForm::FILES_BBS: return FILES_BBS_INDENT.size();
        case ListForm::PROBOARD: return PROBOARD_MARK.size();
        case ListForm::DIR_FILE:
            return DIR_CONTINUATION_PREFIX.size() + static_cast<size_t>(std::max(settings.counterColumns, 0));
        default: return 0;
    }
}

// What the file puts in front of an entry's description, beyond the name column that memory has too.
size_t entryColumns(const LineSettings& settings, int64_t size) {
    if (settings.form != ListForm::DIR_FILE) return 0;
    size_t columns = DIR_DESCRIPTION_COLUMN - NAME_COLUMN_WIDTH;
    for (; size > WIDEST_DIR_SIZE; size /= 10) ++columns;
    return columns;
}

}  // namespace

LineRoom roomOf(const LineSettings& settings, LineKind kind, int64_t size) {
    const bool entry = kind == LineKind::ENTRY;
    const size_t front = entry                            ? entryColumns(settings, size)
                         : kind == LineKind::CONTINUATION ? continuationPrefix(settings)
                                                          : 0;
    const auto longest = static_cast<size_t>(std::max(settings.longestLine, 1));
    // Every line holds at least one character of text, whatever stands in front of it.
    const size_t room = settings.form == ListForm::DATABASE ? INT_MAX : std::max(longest, front + 1) - front;
    if (kind == LineKind::PLAIN) return {room, room};
    const int wrapped = entry ? NAME_COLUMN_WIDTH + settings.descriptionLength
                              : settings.descriptionLength - settings.counterColumns;
    return {room, std::min(room, static_cast<size_t>(std::max(wrapped, 1)))};
}

std::vector<std::string> layOut(std::string_view text, size_t front, const LineWidths& widths) {
    // Most texts fit their first line as they stand.
    const size_t textEnd = text.find_last_not_of(' ') + 1;
    const size_t width = widths.wrapped ? widths.first.wrapped : widths.first.room;
    if (textEnd <= width && (front > 0 || !text.starts_with(' ')))
        return {std::string(text.substr(0, textEnd))};
    std::vector<std::string> lines(1, std::string(text.substr(0, std::min(front, text.size()))));
    // A line breaks at one blank of the run in front of the word that does not fit; the rest of the run ends
    // the upper line, so that reading two lines one blank apart gives the run back whole.
    bool onlyFront = true;  // the first line holds nothing but the front, if anything
    for (size_t end = lines.front().size(), start = 0;
         (start = text.find_first_not_of(' ', end)) != NOWHERE;) {
        const std::string_view blanks = text.substr(end, start - end);
        end = std::min(text.find(' ', start), text.size());
        const std::string_view word = text.substr(start, end - start);
        std::string& line = lines.back();
        const LineRoom& room = lines.size() == 1 ? widths.first : widths.next;
        const auto fits = [&](size_t separatorWidth) {
            const size_t grown = line.size() + separatorWidth + word.size();
            return grown <= (widths.wrapped ? room.wrapped : room.room) || (onlyFront && grown <= room.room);
        };
        if (line.find_first_not_of(' ') == NOWHERE) {
            line.append(word);  // a line of its own holds it, however long
        } else if (fits(blanks.size())) {
            line.append(blanks).append(word);
        } else if (onlyFront && fits(1)) {
            line.append(" ").append(word);  // the blanks behind an entry's name are a column, not its text
        } else {
            // The front's last blank is the break where no other stands in front of the word.
            if (!blanks.empty())
                line.append(blanks.size() - 1, ' ');
            else if (line.ends_with(' '))
                line.pop_back();
            lines.emplace_back(word);
        }
        onlyFront = false;
    }
    return lines;
}

void joinLine(std::string& text, std::string_view line) {
    const size_t start = line.find_first_not_of(' ');
    if (start == NOWHERE) return;
    if (!text.empty()) text += ' ';
    text.append(line.substr(start));
}

}  // namespace halvex
