// Changing the text at the cursor: typing, splitting and joining lines, deleting, macros, colour codes.
#include <algorithm>
#include <utility>

#include "areas/settings/program_config.h"
#include "areas/setup/setup.h"
#include "filelists/editor/commands.h"
#include "filelists/editor/line_room.h"
#include "filelists/editor/text_field.h"
#include "platform/screen/console.h"
#include "platform/screen/keyboard.h"
#include "toolkit/text/format.h"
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

// Where overwrite last inserted at the end of a line: the text and the cursor's offset behind what it typed.
// Typed on from there, the word goes on in front of what was the next line, as at the end of the text, even
// where the layout has moved it onto that line.
struct InsertedAtLineEnd {
    const DescLine* first = nullptr;
    std::string text;
    size_t offset = 0;
};
InsertedAtLineEnd insertedAtLineEnd;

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
    TextField field = fieldAtCursor(*this);
    // Blanks fill the line up to the cursor.
    const TextField::Piece& piece = field.pieceAtCursor(*this);
    const size_t replaced =
        field.beyond > 0 ? 0 : std::min(static_cast<size_t>(count), piece.end() - field.offset);
    field.text.insert(field.offset, static_cast<size_t>(field.beyond), ' ');
    field.offset += static_cast<size_t>(std::exchange(field.beyond, 0));
    field.text.replace(field.offset, replaced, text);
    if (storeField(*this, field) == 0) return false;
    modified = Modified::YES;
    return true;
}

void typeCharacter(DescList& list, char c) {
    const auto code = static_cast<unsigned char>(c);
    if (code < ' ' || code == 0x7F || code == 0xFF) return;
    TextField field = fieldAtCursor(list);
    // Overwrite replaces a character of the text; behind its end, or where one line ends, it inserts.
    const bool goesOn = insertedAtLineEnd.first == field.first && insertedAtLineEnd.offset == field.offset &&
                        insertedAtLineEnd.text == field.text;
    const bool replaces = !list.insertMode && field.beyond == 0 && field.offset < field.text.size() &&
                          !field.atLineEnd(field.offset) && !goesOn;
    // A description in wrap mode makes room by being laid out anew; any other line holds what a line of the
    // file can hold.
    if (!field.wraps && !replaces &&
        static_cast<int>(field.text.size()) + field.beyond + 1 > typingRoomOf(list, *field.first)) {
        showOnStatusLine(formatString("This line is full: Max line length is %d", lineLengthLimit));
        return;
    }
    field.text.insert(field.offset, static_cast<size_t>(field.beyond), ' ');
    field.offset += static_cast<size_t>(std::exchange(field.beyond, 0));
    if (replaces) {
        field.text[field.offset] = c;
    } else {
        field.text.insert(field.offset, 1, c);
    }
    ++field.offset;
    const int lines = storeField(list, field);
    insertedAtLineEnd = {};
    if (lines == 0) return;
    if (!list.insertMode && !replaces) insertedAtLineEnd = {field.first, field.text, field.offset};
    list.modified = Modified::YES;
    if (lines >= MOST_WRAPPED_LINES) showOnStatusLine("Maximum allowed line length is 20 wrapped lines..");
}

// Whether the text from the cursor on goes on behind an indent: the rest of a description behind an entry's
// name, and the rest of any line that begins with blanks, wherever in them the cursor stands but in column
// 1, where Enter leaves the line as it is below an empty one.
bool splitsDescription(const DescList& list, const DescLine& line, const String& text) {
    if (trimLeft(substr(text, list.cursorCol)).empty()) return false;
    if (line.isEntry()) return list.cursorCol > static_cast<int>(firstWordOf(text).size());
    return list.cursorCol > 1 && (line.isContinuation() || text.view().starts_with(' '));
}

// Parts the line at the cursor, as the lines of a list that is not wrapped are parted.
void splitOneLine(DescList& list) {
    DescLine& lower = list.currentLine();
    const String text = lower.text();
    // The rest of a description goes on in a continuation line of the same entry: at column 1 it would read
    // as the entry of a file that is missing.
    const bool continues = splitsDescription(list, lower, text);
    DescLine* upper = list.insertPlainLine(&lower, substr(text, 1, list.cursorCol - 1));
    if (!upper) return;
    if (list.cursorCol > 1) {
        // What is known of the file stays with its name, and a line begun with Enter stays one.
        upper->takeFileDataFrom(lower);
        upper->brokenByEnter = std::exchange(lower.brokenByEnter, false);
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

void splitLine(DescList& list) {
    TextField field = fieldAtCursor(list);
    // In a description that wraps, Enter breaks its text where the cursor stands, and the rest goes on in the
    // line below. With nothing behind the cursor, and on the name, the line is parted as any other.
    const size_t name = field.first->isEntry() ? firstWordOf(firstLineOf(field.text)).size() : 0;
    if (!field.wraps || field.offset == 0 || field.offset < name ||
        field.text.find_first_not_of(' ', field.offset) == std::string::npos) {
        // A cursor in a continuation line's indent stands at the start of its text.
        if (field.wraps) list.cursorCol = std::max(list.cursorCol, field.pieceAtCursor(list).column);
        splitOneLine(list);
        // A name parted on an entry's line leaves the rest an entry of its own, laid out anew for its name.
        if (field.wraps) list.rewrapEntry();
        return;
    }
    // A blank in front of the cursor becomes the break, as the blank that a line breaks at is one: reading
    // the two lines one blank apart gives the text back. Inside a word, the break parts it.
    if (field.text[field.offset - 1] == ' ')
        field.text[field.offset - 1] = LINE_BREAK;
    else
        field.text.insert(field.offset++, 1, LINE_BREAK);
    field.beyond = 0;
    if (storeField(list, field) > 0) list.modified = Modified::YES;
}

void deleteChar(DescList& list) {
    TextField field = fieldAtCursor(list);
    list.modified = Modified::YES;
    if (field.offset < field.text.size()) {
        // Behind a line's end, the blanks up to the cursor join the next line's text to it.
        const bool joins = field.beyond > 0;
        const bool parted = field.atLineEnd(field.offset);
        field.text.insert(field.offset, static_cast<size_t>(field.beyond), ' ');
        field.offset += static_cast<size_t>(std::exchange(field.beyond, 0));
        if (!joins || parted) field.text.erase(field.offset, 1);
        storeField(list, field);
        return;
    }
    // At the end of the text the next line is joined to it, behind the blanks up to the cursor.
    DescLine& last = field.lastLine();
    if (!last.next || !joinLines(list, last, list.cursorCol - 1)) return;
    list.rewrapEntry();
}

void backspaceChar(DescList& list) {
    TextField field = fieldAtCursor(list);
    list.modified = Modified::YES;
    if (field.beyond > 0) {
        --list.cursorCol;
    } else if (field.offset > 0) {
        field.text.erase(--field.offset, 1);
        storeField(list, field);
    } else if (DescLine* above = field.first->prev) {
        // At the start of the text, the line joins the one above.
        const int length = above->text().length();
        if (!joinLines(list, *above, length)) return;
        list.cursorRow = field.firstRow - 1;
        list.cursorCol = length + 1;
        list.rewrapEntry();
    }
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
    list.insertAtCursor(programConfig.macros.at(static_cast<size_t>(index)));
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
    } else {
        TextField field = fieldAtCursor(list);
        field.text.insert(field.offset, static_cast<size_t>(field.beyond), ' ');
        field.offset += static_cast<size_t>(std::exchange(field.beyond, 0));
        field.text.insert(field.offset, std::string(COLOUR_CODE_START) + static_cast<char>(colour));
        field.offset += COLOUR_CODE_LENGTH;
        if (storeField(list, field) > 0) list.modified = Modified::YES;
    }
}

}  // namespace halvex
