// The cursor's longer journeys: by pages, by words, and to a text.
#include <algorithm>

#include "filelists/editor/commands.h"
#include "toolkit/screen/screen_state.h"
#include "toolkit/text/strings.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {
namespace {

// A word begins at a letter or digit behind a character that is neither: in "ab-cd" index 3 does,
// index 4 does not.
bool beginsWord(const String& text, int index) {
    return isAlphanumeric(text[index]) && !isAlphanumeric(text[index - 1]);
}

// Each line is searched from its start, so findText also finds a match left of the cursor on the
// cursor's own line. A column of 0 means no match, as columns count from 1.
void findFrom(DescList& list, int row) {
    if (list.searchText.empty()) return;
    for (const DescLine* line = list.lines.at(row); line; line = line->next, ++row) {
        const int column = findNoCase(line->text(), list.searchText);
        if (column == 0) continue;
        list.cursorRow = row;
        list.cursorCol = column;
        list.scrollToCursor();
        // The block is started at the match and the cursor then moved behind it, so the found text
        // is marked: a match of three characters at column 5 leaves the cursor at column 8.
        list.startBlock();
        list.cursorCol += list.searchText.length();
        return;
    }
    showMessage("\"%s\" not found", list.searchText);
}

}  // namespace

void goToTop(DescList& list) {
    list.clearBlock();
    list.cursorRow = 0;
    list.cursorCol = 1;
}

void goToBottom(DescList& list) {
    goToTop(list);
    list.topRow = 0;
    list.cursorRow = list.lines.count() - 1;
}

// The window and the cursor move by the same amount, which keeps the cursor at its height on the
// screen. The rows are not clamped here.
void pageUp(DescList& list) {
    list.clearBlock();
    list.topRow -= list.window->height;
    list.cursorRow -= list.window->height;
}

void pageDown(DescList& list) {
    const int height = list.window->height;
    list.clearBlock();
    // The window stops once less than a page is left below its top, while the cursor still moves:
    // with 100 lines and a height of 20, a top row of 80 moves on and 81 stays.
    if (list.topRow <= list.lines.count() - height) list.topRow += height;
    list.cursorRow += height;
}

// Neither of these two stops on the last character of a line that it steps into or out of.
void wordLeft(DescList& list) {
    String text = list.currentLine().text();
    int index = list.cursorCol - 1;
    while (index > 0 || list.cursorRow > 0) {
        if (index == 0) {
            list.cursorUp();
            text = list.currentLine().text();
            index = text.length() - 1;
        }
        // An empty line arrives here with index -1, which becomes 0, so the next round goes on to
        // the row above if there is one.
        index = std::max(index - 1, 0);
        if (beginsWord(text, index)) break;
    }
    list.cursorCol = index + 1;
    list.clampCursor();
}

void wordRight(DescList& list) {
    String text = list.currentLine().text();
    int index = list.cursorCol - 1;
    while (index < text.length() - 1 || list.cursorRow < list.lines.count() - 1) {
        if (index >= text.length() - 1) {
            list.cursorDown();
            text = list.currentLine().text();
            // One before the start, so that the increment below looks at the new line's first
            // character too.
            index = -1;
        }
        if (++index < text.length() - 1 && beginsWord(text, index)) break;
    }
    list.cursorCol = index + 1;
    list.clampCursor();
}

void findText(DescList& list) {
    // The text is kept in the list, which is how findNext can repeat the search without asking.
    if (inputBox(screenState.rows / 2, 15, 22, list.searchText, 0, "Text") == KEY_ENTER)
        findFrom(list, list.cursorRow);
}

void findNext(DescList& list) {
    findFrom(list, list.cursorRow + 1);
}

}  // namespace halvex
