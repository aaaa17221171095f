// Changing the text at the cursor: typing, splitting and joining lines, deleting, macros, colour codes.
#include <algorithm>
#include <utility>

#include "areas/settings/program_config.h"
#include "areas/setup/setup.h"
#include "filelists/editor/commands.h"
#include "filelists/editor/line_room.h"
#include "platform/screen/console.h"
#include "platform/screen/keyboard.h"
#include "toolkit/text/strings.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {
namespace {

constexpr int MOST_WRAPPED_LINES = 20;
constexpr Attribute FLASH_COLOUR = 0x70;
constexpr int FLASH_TIME = 25;

constexpr std::string_view COLOUR_CODE_START = "\x16\x3F";
constexpr int COLOUR_CODE_LENGTH = 3;
constexpr std::string_view BYTES_THAT_BREAK_A_LIST = "\t\n\r\x1A";

// Adds the lower line's text to the upper one's, which is first padded to that length.
bool joinLines(DescList& list, DescLine& upper, int length) {
    DescLine& lower = *upper.next;
    const String more = lower.text();
    String text = upper.text();
    if (!upper.setText(padRight(text, length) + more)) return false;
    if (lower.isEntry() && !upper.isEntry()) {
        upper.takeFileDataFrom(lower);
    } else if (!lower.has(LINE_ORPHAN) && !lower.isContinuation() && !more.empty()) {
        upper.clear(LINE_ORPHAN);  // it now holds text that must be written
    }
    if (text.empty()) upper.set(lower.flags & (LINE_COMMENT | LINE_ODD_NAME));
    list.removeLine(lower);
    upper.refresh();
    return true;
}

}  // namespace

bool DescList::replaceAtCursor(int count, std::string_view text) {
    DescLine& line = currentLine();
    String changed = spliced(line.text(), cursorCol, count, text);
    // Blanks that the sysop types in front of a continuation line's text are dropped: the text starts behind
    // the indent.
    const auto indent = static_cast<size_t>(continuationIndent());
    const size_t blanks = std::min(changed.view().find_first_not_of(' '), changed.view().size());
    if (line.isContinuation() && blanks > indent && blanks < changed.view().size()) {
        changed = continuationText(trimLeft(changed));
        cursorCol = std::max(cursorCol - static_cast<int>(blanks - indent), static_cast<int>(indent) + 1);
    }
    if (!line.setText(changed)) return false;
    line.refresh();
    modified = Modified::YES;
    return true;
}

void typeCharacter(DescList& list, char c) {
    const auto code = static_cast<unsigned char>(c);
    if (code < ' ' || code == 0x7F || code == 0xFF) return;
    const DescLine& line = list.currentLine();
    // In wrap mode the lines of an entry make room by wrapping anew; any other line holds what a line of the
    // file can hold.
    const bool wraps = list.wrapsEntries() && entryOf(list.currentLine());
    const int length = std::max(line.text().length(), list.cursorCol - 1);
    const int grown = list.insertMode || list.cursorCol > length ? length + 1 : length;
    if (!wraps && grown > typingRoomOf(list, line)) {
        showMessage("This line is full: Max line length is %d", lineLengthLimit);
        return;
    }
    if (!list.replaceAtCursor(list.insertMode ? 0 : 1, {&c, 1})) return;
    ++list.cursorCol;

    if (!list.wrapsEntries() || !outgrowsWrappedRoom(list, list.currentLine())) return;
    if (list.rewrapEntry(Typing::YES) < MOST_WRAPPED_LINES) return;
    showMessage("Maximum allowed line length is 20 wrapped lines..");
    if (const DescLine* entry = entryOf(list.currentLine())) list.cursorRow = list.lines.indexOf(*entry);
    list.cursorCol = 1;
}

// Whether the text from the cursor on belongs to a description: behind an entry's name, or behind the indent
// of a continuation line.
bool splitsDescription(const DescList& list, const DescLine& line, const String& text) {
    if (trimLeft(substr(text, list.cursorCol)).empty()) return false;
    if (line.isEntry()) return list.cursorCol > static_cast<int>(firstWordOf(text).size());
    return line.isContinuation() && !trimRight(substr(text, 1, list.cursorCol - 1)).empty();
}

void splitLine(DescList& list) {
    DescLine& lower = list.currentLine();
    const String text = lower.text();
    // The rest of a description goes on in a continuation line of the same entry: at column 1 it would read
    // as the entry of a file that is missing.
    const bool continues = splitsDescription(list, lower, text);
    DescLine* upper = list.insertPlainLine(&lower, substr(text, 1, list.cursorCol - 1));
    if (!upper) return;
    if (list.cursorCol > 1) {
        // What is known of the file stays with its name.
        upper->takeFileDataFrom(lower);
        upper->clear(LINE_ORPHAN);
        lower.flags = upper->has(LINE_COMMENT) ? LINE_COMMENT : 0;
        lower.name = "";
        const String rest = substr(text, list.cursorCol);
        if (continues) {
            lower.setText(continuationText(trimLeft(rest)));
            lower.flags = LINE_CONTINUATION;
            upper->tagNumber = std::exchange(lower.tagNumber, 0);
        } else {
            lower.setText(rest);
        }
        list.tagsHaveGaps = list.tagsHaveGaps || lower.tagNumber != 0;
    }
    upper->refresh();
    lower.refresh();
    ++list.cursorRow;
    list.cursorCol = continues ? continuationIndent() + 1 : 1;
    list.modified = Modified::YES;
}

// In wrap mode the end of a line and the start of the next of the same entry stand for the blank between two
// words. Taking out that blank joins the two words. Whether the key was so taken.
bool takeOutBreak(DescList& list, DescLine& upper) {
    if (!list.wrapsEntries() || !upper.next || !upper.next->isContinuation() || !entryOf(upper)) return false;
    DescLine& lower = *upper.next;
    const String above = trimRight(upper.text());
    // Nor is the name, or the counter behind it, ever joined to a word.
    const String text = upper.text();
    if (upper.isEntry() &&
        static_cast<size_t>(above.length()) <= std::max(firstWordOf(text).size(), counterEndIn(text)))
        return false;
    const String below = trimLeft(lower.text());
    if (!upper.setText(above + below)) return false;
    list.removeLine(lower);
    upper.refresh();
    list.cursorRow = list.lines.indexOf(upper);
    list.cursorCol = above.length() + 1;
    return true;
}

// Whether only blanks stand in front of the cursor on a continuation line.
bool atStartOfContinuation(const DescList& list, DescLine& line) {
    return line.isContinuation() && trimRight(substr(line.text(), 1, list.cursorCol - 1)).empty();
}

void deleteChar(DescList& list) {
    DescLine& line = list.currentLine();
    if (line.text().length() >= list.cursorCol) {
        list.replaceAtCursor(1, "");
    } else if (line.next && (list.cursorCol > line.text().length() + 1 || !takeOutBreak(list, line))) {
        joinLines(list, line, list.cursorCol - 1);
    }
    list.rewrapEntry();
    list.modified = Modified::YES;
}

void backspaceChar(DescList& list) {
    DescLine& line = list.currentLine();
    if (line.prev && atStartOfContinuation(list, line) && takeOutBreak(list, *line.prev)) {
        list.rewrapEntry();
        list.modified = Modified::YES;
        return;
    }
    if (list.cursorCol > 1) {
        if (--list.cursorCol <= line.text().length()) list.replaceAtCursor(1, "");
    } else if (line.prev) {
        const int length = line.prev->text().length();
        if (!joinLines(list, *line.prev, length)) return;
        --list.cursorRow;
        list.cursorCol = length + 1;
    }
    list.rewrapEntry();
    list.modified = Modified::YES;
}

void deleteLine(DescList& list) {
    // A held key must not run away with the list.
    platform::emptyKeyboardBuffer();
    TextWindow& window = *list.window;
    window.attr = FLASH_COLOUR;
    fillRect(window, list.cursorRow - list.topRow + 1, 1, 1, 0, ' ');
    platform::delay(FLASH_TIME);
    // The last line stays. An entry goes with its continuation lines, as Kill takes them: left behind, they
    // would go on the description above.
    DescLine& line = list.currentLine();
    if (line.next && !line.isEntry()) {
        list.removeLine(line);
    } else if (line.next && !list.removeEntry(line)) {
        list.endWithOneEmptyLine();
    }
    list.modified = Modified::YES;
}

void insertMacro(DescList& list, int index) {
    if (list.insertAtCursor(programConfig.macros.at(static_cast<size_t>(index)))) list.rewrapEntry();
}

void insertColourCode(DescList& list) {
    if (list.currentLine().text()[list.cursorCol - 1] == COLOUR_CODE_START[0]) {
        list.replaceAtCursor(COLOUR_CODE_LENGTH, "");
        return;
    }
    Attribute colour = 0;
    if (!pickColour(colour) || colour == 0) return;
    if (BYTES_THAT_BREAK_A_LIST.find(static_cast<char>(colour)) != std::string_view::npos) {
        showMessage("That color cannot be stored in a list. Please choose another.");
    } else if (list.insertAtCursor(String(COLOUR_CODE_START) + static_cast<char>(colour))) {
        list.cursorCol += COLOUR_CODE_LENGTH;
        list.rewrapEntry();
    }
}

}  // namespace halvex
