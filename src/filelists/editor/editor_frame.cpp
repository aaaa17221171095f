/*
 * Opens the editor's window and, before each key, brings the whole screen up to date with the
 * list. openEditorWindow has to come first, since it creates the window inside the list that
 * showListAndReadKey then draws in. Each round settles the tags and the scroll position, draws the
 * lines, puts the marks over the frame, fills the status line and only then waits for a key. A
 * message for the status line is kept between rounds and shown once in place of the file's
 * details.
 */
#include "filelists/editor/editor_frame.h"

#include <utility>

#include "areas/screens/status_displays.h"
#include "areas/settings/program_config.h"
#include "filelists/editor/commands.h"
#include "toolkit/screen/screen_state.h"
#include "toolkit/screen/window_output.h"
#include "toolkit/text/strings.h"

namespace halvex {
namespace {

constexpr int WINDOW_WIDTH = 78;
constexpr int TEXT_OFFSET = 2;  // from a text's column to the frame's: the frame itself and the tag's column
// The INS mark is 5 characters wide and takes columns 67 to 71; the Wrap mark takes 73 to 78, the
// last column of the window.
constexpr int INSERT_MARK_COLUMN = 67;
constexpr int WRAP_MARK_COLUMN = 73;

// Above and below the first and the last column of a description.
void drawColumnMarks(TextWindow& frame) {
    for (const int col : {NAME_COLUMN_WIDTH + 1, NAME_COLUMN_WIDTH + programConfig.descriptionLength}) {
        // A long title goes first.
        if (frame.readText(1, col + TEXT_OFFSET, 1)[0] == GLYPH_DOUBLE_HORIZONTAL)
            frame.putCharacter(1, col + TEXT_OFFSET, '\xD1');
        frame.putCharacter(frame.height, col + TEXT_OFFSET, '\xCF');
    }
}

void drawFrameMarks(DescList& list, TextWindow& window) {
    // Sets the same title again to renew the top line: the INS and Wrap marks are drawn only while
    // their mode is on, and nothing else in this function removes them.
    window.setTitle(window.title);
    TextWindow frame = window.frameSurface();
    frame.palette[SLOT_MARKUP_1] = YELLOW;
    drawColumnMarks(frame);
    if (list.insertMode) putMarkup(frame, 1, INSERT_MARK_COLUMN, "\xB5" INKED("INS") "\xC6");
    if (list.wrapMode) putMarkup(frame, 1, WRAP_MARK_COLUMN, "\xB5" INKED("Wrap") "\xC6");
    const String position = formatString(INKED(" Line ") "%d (%d) ", list.cursorRow + 1, list.lines.count());
    putMarkup(frame, frame.height, frame.width - displayLength(position), position);
    // topRow counts from 0. With 100 lines in a window of 20, a topRow of 79 still has a line
    // below it, 80 has none.
    drawScrollMarks(window, list.topRow != 0, list.topRow < list.lines.count() - window.height);
}

// Waits here from showOnStatusLine until the next drawing, which empties it.
String statusReason;

void drawStatusLine(DescList& list) {
    if (!statusReason.empty()) {
        // The text goes through "%s" so that a percent sign in it is not read as a format.
        statusPrintf("%s", std::exchange(statusReason, ""));
        return;
    }
    if (list.pickMode) {
        statusPrintf(CENTRED "Please select starting line for Hurl/Copy and press ENTER");
        return;
    }
    const DescLine& line = list.currentLine();
    const DateTime time = line.dateTime;
    const String file =
        !line.isExistingFile()
            ? formatString(INK(1) "%-35s", "None")
            : formatString(COLOURED("%-12s") " " COLOURED("%7ld") " " COLOURED("%02d") "-" COLOURED(
                               "%02d") "-" COLOURED("%02d %02d") ":" COLOURED("%02d"),
                           line.name, line.size, time.date == 0 ? 0 : time.year() % 100, time.month(),
                           time.day(), time.hour(), time.minute());
    // Goes by the bytes tagged, not by the number of tagged lines.
    const String selection = list.taggedBytes != 0
                                 ? formatString(" Sel: " COLOURED("%-10s"), formatThousands(list.taggedBytes))
                                 : " None selected.";
    statusPrintf("Sec: " INKED("%-5u") " " INK(2) "[" INK(0) "File: %s" INK(2) "]" INK(0) " %s", 0, file,
                 selection);
}

void drawKeyHelp() {
    constexpr std::pair<const char*, const char*> KEYS[] = {
        {"AltE", "!"},  {"F2", "Mk"},   {"F3", "UMk"},  {"F4", "MvDesc"}, {"F5", "Hurl"},
        {"F6", "Copy"}, {"F7", "Kill"}, {"F8", "View"}, {"F9", "Sort"},   {"F10", "Save"},
    };
    String text;
    for (const auto& [key, meaning] : KEYS) text += formatString(COLOURED("%s") "-%s ", key, meaning);
    statusPrintfAbove("%s", text);
}

}  // namespace

void openEditorWindow(DescList& list, const FileArea& area) {
    const String title =
        formatString("%sArea %d - %s", list.pickMode ? "Destination " : "", area.number, area.name);
    // The key help takes one row more: a screen of 25 rows leaves a height of 20 with it and 21
    // without.
    const int height = screenState.rows - (programConfig.editStatusHelp ? 5 : 4);
    list.window
        .emplace(WindowPlace{2, 1, height, WINDOW_WIDTH}, title, WIN_DOUBLE_BORDER | WIN_CENTRED_TITLE,
                 ColourGroup{SLOT_EDIT_BORDER, SLOT_EDIT_TEXT, SLOT_EDIT_LABEL, SLOT_EDIT_HIGHLIGHT})
        .open();
    if (programConfig.editStatusHelp) drawKeyHelp();
}

void showOnStatusLine(const String& reason) {
    statusReason = reason;
}

// The order matters: scrollToCursor may change topRow, which the lines, the scroll marks and the
// cursor's place all depend on.
KeyCode showListAndReadKey(DescList& list) {
    TextWindow& window = *list.window;
    list.closeTagGaps();
    list.scrollToCursor();
    list.redraw();
    drawFrameMarks(list, window);
    drawStatusLine(list);
    drawTopStatusLine();

    window.setCursorMode(list.insertMode ? CursorShape::NORMAL : CursorShape::BLOCK);
    // Window positions count from 1, and the tag's column stands before the text: a cursor in the
    // top row at the leftmost column shown lands on row 1, column 2.
    window.gotoRowCol(list.cursorRow - list.topRow + 1, list.cursorCol - list.leftCol + 2);
    const KeyCode key = readKey();
    // Hidden again so that it does not show while the command for this key draws.
    window.setCursorMode(CursorShape::HIDDEN);
    return key;
}

}  // namespace halvex
