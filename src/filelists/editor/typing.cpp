// Changing the text at the cursor: typing, splitting and joining lines, deleting, macros, colour codes.
#include "areas/settings/program_config.h"
#include "areas/setup/setup.h"
#include "filelists/editor/commands.h"
#include "platform/screen/console.h"
#include "platform/screen/keyboard.h"
#include "toolkit/text/strings.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {
namespace {

constexpr int REWRAP_COLUMN = 62;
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
    if (!line.setText(spliced(line.text(), cursorCol, count, text))) return false;
    line.refresh();
    modified = Modified::YES;
    return true;
}

void typeCharacter(DescList& list, char c) {
    const auto code = static_cast<unsigned char>(c);
    if (code < ' ' || code == 0x7F || code == 0xFF ||
        list.currentLine().text().length() >= lineLengthLimit - 1)
        return;
    if (!list.replaceAtCursor(list.insertMode ? 0 : 1, {&c, 1})) return;
    list.cursorRight();

    if (list.cursorCol <= REWRAP_COLUMN && list.currentLine().text().length() <= REWRAP_COLUMN) return;
    if (list.rewrapEntry(Typing::YES) < MOST_WRAPPED_LINES) return;
    showMessage("Maximum allowed line length is 20 wrapped lines..");
    if (const DescLine* entry = entryOf(list.currentLine())) list.cursorRow = list.lines.indexOf(*entry);
    list.cursorCol = 1;
}

void splitLine(DescList& list) {
    DescLine& lower = list.currentLine();
    const String text = lower.text();
    DescLine* upper = list.insertPlainLine(&lower, substr(text, 1, list.cursorCol - 1));
    if (!upper) return;
    if (list.cursorCol > 1) {
        // What is known of the file stays with its name.
        upper->takeFileDataFrom(lower);
        upper->clear(LINE_ORPHAN);
        lower.flags = upper->has(LINE_COMMENT) ? LINE_COMMENT : 0;
        lower.name = "";
        lower.setText(substr(text, list.cursorCol));
        list.tagsHaveGaps = list.tagsHaveGaps || lower.tagNumber != 0;
    }
    upper->refresh();
    lower.refresh();
    ++list.cursorRow;
    list.cursorCol = 1;
    list.modified = Modified::YES;
}

void deleteChar(DescList& list) {
    DescLine& line = list.currentLine();
    if (line.text().length() >= list.cursorCol) {
        list.replaceAtCursor(1, "");
    } else if (line.next) {
        joinLines(list, line, list.cursorCol - 1);
    }
    list.rewrapEntry();
    list.modified = Modified::YES;
}

void backspaceChar(DescList& list) {
    DescLine& line = list.currentLine();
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
    if (list.currentLine().next) list.removeLine(list.currentLine());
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
    }
}

}  // namespace halvex
