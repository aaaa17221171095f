// FILES.BBS: the lines as they are. A continuation line begins with 32 blanks, or for ProBoard with "+".
#include <algorithm>

#include "areas/settings/program_config.h"
#include "filelists/formats/list_file.h"
#include "filelists/formats/text_list.h"
#include "toolkit/text/strings.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {
namespace {

constexpr std::string_view INDENT = "                                ";
constexpr std::string_view PROBOARD_MARK = "+";
static_assert(INDENT.size() == 32);

std::string_view continuationPrefix() {
    return programConfig.isProBoard() ? PROBOARD_MARK : INDENT;
}

void addText(DescList& list, std::string_view text) {
    DescLine* line = list.insertLine(nullptr, text);
    if (line && line->isContinuation()) line->set(LINE_CONTINUATION);
}

// The line that was read last, for ProBoard's joins.
struct LastPiece {
    std::string text;
    bool isEntryLine = false;
};

// ProBoard joins "+" lines into the entry above. The lines that the writer turns into "+" lines are joined
// as well, so that the list is read as it will be read again once it has been written.
bool addProBoardContinuation(DescList& list, const String& text, LastPiece& last) {
    const String trimmed = trimLeft(text);
    const bool marked = trimmed.view().starts_with(PROBOARD_MARK);
    if (!marked && !blankInNameColumns(text)) return false;
    const String more = marked ? substr(trimmed, 2) : trimmed;
    if (DescLine* above = list.lines.tail(); above && above->isEntry()) {
        std::string joined(above->text());
        // A line that fills the room of the wrapped shape was cut there only where the lines have that shape:
        // where either of the two is longer, it may be a word that happens to end there.
        CutMarks marks = cutMarksOf(list);
        const auto room = [](int chars) { return static_cast<size_t>(std::max(chars, 1)); };
        if (last.text.size() > room(last.isEntryLine ? marks.wrapped.line : marks.wrapped.continuation) ||
            more.view().size() > room(marks.wrapped.continuation))
            marks.wrapped = marks.format;
        joinPiece(joined, last.text, last.isEntryLine, more, marks);
        above->setText(joined);
    } else {
        addText(list, continuationText(more));
    }
    last = {std::string(more), false};
    return true;
}

void addLine(DescList& list, std::string_view line, LastPiece& last) {
    const String text(line);
    if (programConfig.isProBoard() && addProBoardContinuation(list, text, last)) return;
    last = {std::string(line), true};
    addText(list, text.view().starts_with(INDENT) ? continuationText(trimLeft(text)) : text);
}

}  // namespace

LineRooms filesBbsRooms() {
    const int longest = longestTextLine();
    return {longest, longest - static_cast<int>(continuationPrefix().size()), longest};
}

Load readFilesBbs(DescList& list, ReadingWindow& window) {
    return readTextList(
        list, window,
        {"Reading FILES/DIR",
         [&list] {
             // A list that is not there yet is an empty one, which a run without the sysop need not tell of.
             if (programConfig.batchFlags == 0)
                 showMessage("Cannot find FILES.BBS or DIR: %s", list.listFilePath);
         },
         [&list, last = LastPiece()](std::string_view line) mutable { addLine(list, line, last); }});
}

bool writeFilesBbs(const WrittenLines& lines, std::string_view path) {
    const std::string_view prefix = continuationPrefix();
    const auto textOf = [prefix](const DescLine& line) {
        return line.isContinuation() ? String(prefix) + trimLeft(line.text()) : line.text();
    };
    return writeTextList(lines, path, {textOf});
}

}  // namespace halvex
