#include "toolkit/screen/window_output.h"

#include "toolkit/text/strings.h"

namespace halvex {
namespace {

void putAtCursor(TextWindow& window, char c) {
    if (window.curCol <= window.width) window.putCharacter(window.curRow, window.curCol++, c);
}

void startNewLine(TextWindow& window) {
    window.curCol = 1;
    if (window.curRow < window.height) {
        ++window.curRow;
    } else {
        scrollLines(window, Scroll::UP, 1);
    }
}

void centre(TextWindow& window, std::string_view rest) {
    const int target = window.width / 2 - displayLength(rest) / 2;
    if (target < 1) return;
    while (window.curCol < target && window.curCol <= window.width) putAtCursor(window, ' ');
    window.curCol = target;
}

}  // namespace

bool putMarkup(TextWindow& window, int row, int col, std::string_view text) {
    if (!window.isOpen()) return false;
    if (row != 0 || col != 0) window.gotoRowCol(row, col);
    if (window.curRow > window.height) {
        window.gotoRowCol(window.height, 1);
        return true;
    }
    const Attribute atStart = window.attr;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        // Without its digit, as in a description, a colour byte is just a character.
        if ((c == MARKUP_COLOUR || c == MARKUP_FOREGROUND) && at + 1 < text.size() && isDigit(text[at + 1])) {
            const auto digit = static_cast<size_t>(text[++at] - '0');
            const Attribute colour = digit == 0 ? atStart : window.palette[SLOT_MARKUP_1 + digit - 1];
            window.attr = c == MARKUP_COLOUR ? colour : withForeground(window.attr, colour);
        } else if (c == '\n') {
            startNewLine(window);
        } else if (c == MARKUP_CENTRE) {
            centre(window, text.substr(at));
        } else if (c == MARKUP_CLEAR_EOL) {
            clearToEndOfLine(window);
        } else {
            putAtCursor(window, c);
        }
    }
    return true;
}

void putText(TextWindow& window, int row, int col, std::string_view text) {
    if (row > window.height || col > window.width) return;
    window.gotoRowCol(row, col);
    for (const char c : text) putAtCursor(window, c);
    window.gotoRowCol(0, 0);
}

void clearToEndOfLine(const TextWindow& window) {
    for (int col = window.curCol; col <= window.width; ++col) window.putCharacter(window.curRow, col, ' ');
}

}  // namespace halvex
