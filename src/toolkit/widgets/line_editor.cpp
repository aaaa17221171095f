/*
 * Edits one line of text in place in a window. editLine saves the cells and colour it will draw
 * over, takes the starting text from the caller or the screen, and runs a loop that draws, reads a
 * key and acts on it. A key is tried as an ending first, then as navigation, then as an editing
 * command and last as a character. Once the text has changed, the colour differs and most
 * navigation keys no longer leave the field.
 */
#include "toolkit/widgets/line_editor.h"

#include <algorithm>

#include "toolkit/screen/window_output.h"
#include "toolkit/text/strings.h"

namespace halvex {
namespace {

constexpr KeyCode EDITING_KEYS[] = {KEY_HOME, KEY_END, KEY_LEFT, KEY_RIGHT, KEY_INS, KEY_DEL, KEY_BACKSPACE};
constexpr KeyCode NAVIGATION_KEYS[] = {KEY_TAB, KEY_SHIFT_TAB, KEY_UP, KEY_DOWN, KEY_PGUP, KEY_PGDN};

struct LineEditor {
    TextWindow& window;
    int row;
    int col;
    int width;
    unsigned flags;
    String text;
    int maxLength;
    int position = 0;
    int firstShown = 0;
    bool changed = false;

    KeyCode run() {
        for (;;) {
            draw(changed ? SLOT_FIELD_CHANGED : SLOT_FIELD_HIGHLIGHT);
            if (!(flags & EDIT_DISPLAY_ONLY)) {
                window.setCursorMode(flags & EDIT_OVERWRITE ? CursorShape::BLOCK : CursorShape::NORMAL);
                window.gotoRowCol(row, col + position - firstShown);
            }
            const KeyCode key = readKey();
            window.setCursorMode(CursorShape::HIDDEN);
            if (endsEditing(key)) return key;
            if (flags & EDIT_DISPLAY_ONLY || isNavigation(key)) continue;
            // A refused character makes type return false, so editing ends here just when one was
            // really taken. With a width of 8, the eighth character brings position to 8.
            if (!edit(key) && type(key) && flags & EDIT_EXIT_WHEN_FULL && position == width) return KEY_ENTER;
        }
    }

    void draw(Slot colour) {
        // The shown part slides just far enough to keep the cursor in the field: with width 10 and
        // position 14, firstShown must lie between 5 and 14, so 0 becomes 5.
        firstShown =
            text.length() <= width ? 0 : std::clamp(firstShown, position - std::max(width - 1, 0), position);
        firstShown = std::max(firstShown, 0);
        const String shown = flags & EDIT_PASSWORD ? repeatChar('X', text.length()) : text;
        window.attr = window.palette[colour];
        putText(window, row, col, formatString("%-*.*s", width, width, substrStatic(shown, firstShown)));
    }

    static bool isNavigation(KeyCode key) {
        return isFunctionKey(key) || std::ranges::count(NAVIGATION_KEYS, key) != 0;
    }

    // F10, which saves, ends a changed text too: the text goes with it, where the others would leave
    // without it.
    bool endsEditing(KeyCode key) const {
        if (key == KEY_F10) return !(flags & EDIT_NO_NAVIGATION);
        // On a changed text these keys do not end editing, and run then ignores them.
        if (isNavigation(key)) return !changed && !(flags & EDIT_NO_NAVIGATION);
        return key == KEY_ENTER || key == KEY_ESC ||
               (flags & EDIT_DISPLAY_ONLY && std::ranges::count(EDITING_KEYS, key) != 0);
    }

    void erase(int index) {
        if (index < 0 || index >= text.length()) return;
        // spliced counts characters from 1, hence index + 1. Backspace at the start passes -1 and
        // has been turned away above.
        text = spliced(text, index + 1, 1, "");
        position = index;
        changed = true;
    }

    bool edit(KeyCode key) {
        switch (key) {
            case KEY_HOME: position = 0; break;
            case KEY_END: position = text.length(); break;
            case KEY_LEFT: position = std::max(position - 1, 0); break;
            case KEY_RIGHT: position = std::min(position + 1, text.length()); break;
            case KEY_INS: flags ^= EDIT_OVERWRITE; break;
            case KEY_DEL: erase(position); break;
            case KEY_BACKSPACE: erase(position - 1); break;
            default: return false;
        }
        return true;
    }

    bool type(KeyCode key) {
        if (key < ' ' || key > UINT8_MAX) return false;
        if (!changed && flags & EDIT_CLEAR_ON_TYPE && position == 0) text = "";
        // Behind the last character there is nothing to overwrite, so there even overwrite mode
        // needs room; elsewhere it replaces one character and works on a full text.
        const bool overwrites = flags & EDIT_OVERWRITE && position < text.length();
        if (text.length() >= maxLength && !overwrites) return false;

        auto c = static_cast<char>(key);
        if (flags & EDIT_UPPER) c = toUpperLetter(c);
        if (flags & EDIT_LOWER) c = toLowerLetter(c);
        if (flags & EDIT_CAPITALISE && !isLetter(text[position - 1])) c = toUpperLetter(c);
        text = spliced(text, ++position, overwrites ? 1 : 0, {&c, 1});
        changed = true;
        return true;
    }
};

}  // namespace

KeyCode editLine(TextWindow& window, int row, int col, int width, String* text, unsigned flags,
                 std::optional<int> maxLength) {
    // Clipped to the window's right edge: in a window 40 wide, column 35 leaves 6 columns.
    width = std::max(std::min(width, window.width - col + 1), 0);
    const Attribute attrBefore = window.attr;
    const std::vector<Cell> cellsBefore = window.readCells(row, col, width);
    const String start = text ? *text : trimRight(window.readText(row, col, width));
    LineEditor editor{
        window, row, col, width, flags, start, maxLength.value_or(std::max(width, start.length()))};

    const KeyCode key = editor.run();
    if (key == KEY_TAB || flags & EDIT_DISPLAY_ONLY) {
        window.writeCells(row, col, cellsBefore);
    } else {
        if (key == KEY_ESC) editor.draw(SLOT_TEXT);
        // Esc stores the changes as well, so a caller that wants to drop them must look at the
        // returned key.
        if (text) *text = editor.text;
    }
    window.attr = attrBefore;
    return key;
}

}  // namespace halvex
