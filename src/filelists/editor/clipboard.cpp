// Cutting, copying and pasting the block.
#include <algorithm>
#include <utility>

#include "areas/settings/program_config.h"
#include "filelists/editor/commands.h"
#include "filelists/editor/line_room.h"
#include "filelists/editor/text_field.h"
#include "toolkit/temporarily.h"
#include "toolkit/text/format.h"
#include "toolkit/text/strings.h"

namespace halvex {

namespace {

// Where a block within one row begins in the text of the row's field, and how much of it the block covers.
std::pair<TextField, size_t> fieldOfBlock(DescList& list, int row, const BlockSpan& span) {
    // Both guards put the cursor back on return, which also undoes the plain assignment to
    // cursorCol further down.
    const Temporarily atRow(list.cursorRow, row);
    const Temporarily atEnd(list.cursorCol, span.start + span.length);
    // The end is measured first, so that the field handed back is the one taken at the block's
    // start. The length is a difference of offsets in the field's text, not of screen columns:
    // offsets 4 and 9 give 5.
    const size_t end = fieldAtCursor(list).offset;
    list.cursorCol = span.start;
    TextField field = fieldAtCursor(list);
    const size_t length = end - field.offset;
    return {std::move(field), length};
}

}  // namespace

// Without a marked block the clipboard keeps what it held. Otherwise the block is cleared as well,
// so a caller that needs its span must ask beforehand.
void copyBlock(DescList& list) {
    if (!list.blockMarked) return;
    const int first = std::min(list.anchorRow, list.cursorRow);
    if (const auto span = list.blockSpan(first); span && !span->wholeRow) {
        const auto [field, length] = fieldOfBlock(list, first, *span);
        editorClipboard = field.text.substr(field.offset, length);
        list.clearBlock();
        return;
    }
    std::string text;
    for (int row = first; const auto span = list.blockSpan(row); ++row) {
        // Three rows give two line feeds. A single whole row gives none, so pasteClipboard puts it
        // into the line at the cursor instead of adding a line.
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
    // The braces make minmax return copies. With two plain arguments it would return references to
    // the rows, which could change while lines are removed.
    const auto [first, last] = std::minmax({list.anchorRow, list.cursorRow});
    list.cursorCol = span->start;
    if (span->wholeRow) {
        // From the bottom up, so that a removal does not shift the rows still to go: 5, then 4,
        // then 3.
        for (int row = last; row >= first; --row) list.removeLine(*list.lines.at(row));
        list.cursorRow = list.anchorRow;
        list.clampCursor();
        list.rewrapEntry();
    } else {
        auto [field, length] = fieldOfBlock(list, first, *span);
        field.text.erase(field.offset, length);
        field.beyond = 0;
        storeField(list, field);
    }
    list.clampCursor();
    list.modified = Modified::YES;
}

void pasteClipboard(DescList& list) {
    DescLine& current = list.currentLine();
    std::string_view text = editorClipboard;
    list.modified = Modified::YES;
    if (text.find('\n') == std::string_view::npos) {
        // At the cursor, or at the end of the line where the cursor stands behind it: nothing is padded.
        TextField field = fieldAtCursor(list);
        // The paste is taken whole or not at all: 40 characters plus 10 in a room of 45 are
        // refused, not cut. A field that wraps is not held to this.
        if (!field.wraps && static_cast<int>(field.text.size() + text.size()) > typingRoomOf(list, current)) {
            showOnStatusLine(formatString("This line is full: Max line length is %d", lineLengthLimit));
            return;
        }
        field.text.insert(field.offset, text);
        field.beyond = 0;
        storeField(list, field);
        return;
    }
    // After the last piece end is npos, and npos + 1 wraps round to 0, so the final remove_prefix
    // takes nothing away. If a line cannot be inserted the loop stops, and those already inserted
    // stay.
    for (size_t end = 0; end != std::string_view::npos; text.remove_prefix(end + 1)) {
        end = text.find('\n');
        DescLine* line = list.insertLine(&current, text.substr(0, end));
        if (!line) return;
        line->refresh();
    }
}

}  // namespace halvex
