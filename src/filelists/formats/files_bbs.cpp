// FILES.BBS: the lines as they are. A continuation line begins with 32 blanks, or for ProBoard with "+".
#include <algorithm>

#include "areas/settings/program_config.h"
#include "filelists/formats/list_file.h"
#include "filelists/formats/text_list.h"
#include "toolkit/text/strings.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {
namespace {

constexpr std::string_view INDENT = FILES_BBS_INDENT;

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
    LineKind kind = LineKind::ENTRY;
};

// ProBoard joins "+" lines into the entry above. The lines that the writer turns into "+" lines are joined
// as well, so that the list is read as it will be read again once it has been written. Blanks behind the
// "+" are the glue mark, where the line above is full.
bool addProBoardContinuation(DescList& list, const String& text, LastPiece& last) {
    const String trimmed = trimLeft(text);
    const bool marked = trimmed.view().starts_with(PROBOARD_MARK);
    if (!marked && !blankInNameColumns(text)) return false;
    const std::string more(marked ? behindIndent(trimmed.view().substr(PROBOARD_MARK.size()), 0)
                                  : trimmed.view());
    if (DescLine* above = list.lines.tail(); above && above->isEntry()) {
        std::string joined(above->text());
        LineRule(filesBbsRooms()).join(joined, last.text, last.kind, more);
        above->setText(joined);
    } else {
        addText(list, continuationText(more));
    }
    last = {more, LineKind::CONTINUATION};
    return true;
}

void addLine(DescList& list, std::string_view line, LastPiece& last) {
    const String text(line);
    if (programConfig.isProBoard() && addProBoardContinuation(list, text, last)) return;
    last = {std::string(line), LineKind::ENTRY};
    // A continuation line's text stands behind the indent of memory, however far it was indented; more blanks
    // than the writer puts in front of it are the glue mark.
    addText(list, blankInNameColumns(text) ? continuationText(behindIndent(text, INDENT.size())) : text);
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

std::string filesBbsBytes(const WrittenLines& lines) {
    const std::string_view prefix = continuationPrefix();
    const auto textOf = [prefix](const DescLine& line) {
        return line.isContinuation() ? String(prefix) + behindIndent(line.text(), continuationIndent())
                                     : line.text();
    };
    return textListBytes(lines, {textOf});
}

}  // namespace halvex
