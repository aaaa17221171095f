// The editor's view of a list: the cursor, the block, and the drawing of the lines.
#include <algorithm>

#include "areas/settings/program_config.h"
#include "filelists/model/desc_list.h"
#include "toolkit/screen/window_output.h"
#include "toolkit/text/strings.h"

namespace halvex {
namespace {

// Precedence decides where several flags are set: a duplicate that is also an orphan shows as a
// duplicate. The colour for missing files is left to entries without LINE_EXISTS, so comments and
// continuation lines get the plain one.
Slot colourOf(const DescLine& line) {
    if (line.has(LINE_DUPLICATE)) return SLOT_EDIT_DUPLICATE;
    if (line.has(LINE_ORPHAN)) return SLOT_EDIT_ORPHAN;
    return line.isEntry() && !line.has(LINE_EXISTS) ? SLOT_EDIT_MISSING : SLOT_TEXT;
}

// A line feed, which a description from the database can hold, is shown and not obeyed.
void putPiece(TextWindow& window, Slot colour, std::string_view text) {
    window.attr = window.palette[colour];
    // Each pass writes the text up to the next line feed, then the feed itself through putText,
    // and drops both from the front, so the search can start at 0 again.
    for (size_t feed = 0; (feed = text.find('\n')) != std::string_view::npos; text.remove_prefix(feed + 1)) {
        putMarkup(window, 0, 0, text.substr(0, feed));
        putText(window, 0, 0, "\n");
    }
    putMarkup(window, 0, 0, text);
}

}  // namespace

// Gives an empty list its one line first, since the clamp needs at least one row. It also corrects
// cursorRow, which may point behind the end after lines were removed.
DescLine& DescList::currentLine() {
    if (lines.empty()) endWithOneEmptyLine();
    cursorRow = std::clamp(cursorRow, 0, lines.count() - 1);
    return *lines.at(cursorRow);
}

// A second call while a block is marked leaves the anchor where it is.
void DescList::startBlock() {
    if (std::exchange(blockMarked, true)) return;
    anchorRow = cursorRow;
    anchorCol = cursorCol;
}

// A block of more than one row covers all of each.
std::optional<BlockSpan> DescList::blockSpan(int row) const {
    if (!blockMarked || row < std::min(anchorRow, cursorRow) || row > std::max(anchorRow, cursorRow))
        return std::nullopt;
    if (anchorRow != cursorRow) return BlockSpan{1, 0, true};
    // The higher of the two columns is not covered: anchor 3 and cursor 7 give start 3 and length
    // 4, columns 3 to 6.
    return BlockSpan{std::min(anchorCol, cursorCol), std::abs(anchorCol - cursorCol)};
}

void DescList::scrollToCursor() {
    currentLine();
    // The window's first column holds the tag mark, so the text has one column less.
    const int textColumns = window->width - 1;
    // Scrolls no further than needed: with a height of 20, top row 0 and cursor row 25, the top
    // row becomes 6. The outer max keeps it from going negative near the start of the list.
    topRow = std::max(std::clamp(topRow, cursorRow - window->height + 1, cursorRow), 0);
    leftCol = std::max(std::clamp(leftCol, cursorCol - textColumns + 1, cursorCol), 1);
}

void DescList::clampCursor() {
    // The column just behind the last character is still allowed, for typing on there.
    cursorCol = std::min(cursorCol, currentLine().text().length() + 1);
    scrollToCursor();
}

void DescList::cursorLeft() {
    cursorCol = std::max(cursorCol - 1, 1);
}

void DescList::cursorRight() {
    // The cursor may pass the end of the text; a typed character then fills the gap with blanks.
    if (cursorCol < lineLengthLimit) ++cursorCol;
}

void DescList::cursorUp() {
    cursorRow = std::max(cursorRow - 1, 0);
}

void DescList::cursorDown() {
    cursorRow = std::min(cursorRow + 1, lines.count() - 1);
}

void DescList::drawRow(const DescLine* line, int windowRow) {
    TextWindow& view = *window;
    const bool tagged = line && line->tagNumber != 0;
    view.gotoRowCol(windowRow, 1);
    putPiece(view, tagged ? SLOT_MARKUP_1 : SLOT_TEXT, String(tagged ? GLYPH_SQUARE : ' ', 1));
    if (line) {
        const String text = line->text();
        const std::string_view visible = substrStatic(text, leftCol - 1);
        const auto span = blockSpan(topRow + windowRow - 1);
        if (!span || span->wholeRow) {
            putPiece(view, span ? SLOT_EDIT_REVERSE : colourOf(*line), visible);
        } else {
            // Columns of the list become offsets in the visible part, cut at 0 where the block
            // begins left of it: a span from column 5 of length 6 with leftCol 8 gives start 0 and
            // end 3.
            const int start = std::max(span->start - leftCol, 0);
            const int end = std::max(span->start + span->length - leftCol, 0);
            putPiece(view, tagged ? SLOT_MARKUP_1 : SLOT_TEXT, substrStatic(visible, 0, start));
            putPiece(view, SLOT_EDIT_REVERSE, substrStatic(visible, start, end - start));
            putPiece(view, SLOT_TEXT, substrStatic(visible, end));
        }
    }
    clearToEndOfLine(view);
}

void DescList::redraw() {
    const DescLine* line = lines.at(topRow);
    // Rows behind the last line are drawn with a null line, which clears what stood there.
    for (int row = 1; row <= window->height; ++row, line = line ? line->next : nullptr) drawRow(line, row);
}

}  // namespace halvex
