// Cutting, copying and pasting the block.
#include <algorithm>

#include "filelists/editor/commands.h"
#include "toolkit/temporarily.h"
#include "toolkit/text/strings.h"

namespace halvex {

void copyBlock(DescList& list) {
    if (!list.blockMarked) return;
    const int first = std::min(list.anchorRow, list.cursorRow);
    std::string text;
    for (int row = first; const auto span = list.blockSpan(row); ++row) {
        if (row != first) text += '\n';
        text += substr(list.lines.at(row)->text(), span->start, span->wholeRow ? TO_THE_END : span->length);
    }
    editorClipboard = text;
    list.clearBlock();
}

void cutBlock(DescList& list) {
    const auto span = list.blockSpan(list.cursorRow);
    if (!span) return;
    copyBlock(list);
    const auto [first, last] = std::minmax({list.anchorRow, list.cursorRow});
    list.cursorCol = span->start;
    if (span->wholeRow) {
        for (int row = last; row >= first; --row) list.removeLine(*list.lines.at(row));
    } else if (span->start <= list.currentLine().text().length()) {
        list.replaceAtCursor(span->length, "");
    }
    list.cursorRow = list.anchorRow;
    // In wrap mode the entry is wrapped anew: a line that has become shorter than its room would no longer
    // read as the front of a word that goes on below.
    if (!span->wholeRow) list.rewrapEntry();
    list.clampCursor();
    list.modified = Modified::YES;
}

void pasteClipboard(DescList& list) {
    DescLine& current = list.currentLine();
    std::string_view text = editorClipboard;
    list.modified = Modified::YES;
    if (text.find('\n') == std::string_view::npos) {
        {
            const Temporarily withinText(list.cursorCol,
                                         std::min(list.cursorCol, current.text().length() + 1));
            if (!list.insertAtCursor(text)) return;
        }
        list.rewrapEntry();
        return;
    }
    for (size_t end = 0; end != std::string_view::npos; text.remove_prefix(end + 1)) {
        end = text.find('\n');
        DescLine* line = list.insertLine(&current, text.substr(0, end));
        if (!line) return;
        line->refresh();
    }
}

}  // namespace halvex
