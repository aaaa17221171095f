/*
 * Holds the program in a box until the user answers, or until a message times out, and words
 * failed file operations for reportFailure. The functions that write, commit or append try the
 * operation first and return false once a failure is reported, with the reason put into words
 * along the way. chooseButton carries both the yes-or-no and the save questions. A group whose
 * files must wait for the next start is handed to fatalJump after its message.
 */
#include "toolkit/widgets/dialogs.h"

#include <unistd.h>

#include <algorithm>
#include <vector>

#include "platform/files/change_lock.h"
#include "platform/files/drives.h"
#include "platform/files/files.h"
#include "platform/files/new_file.h"
#include "platform/files/text_file.h"
#include "platform/screen/console.h"
#include "platform/screen/keyboard.h"
#include "toolkit/fatal_jump.h"
#include "toolkit/files/paths.h"
#include "toolkit/screen/screen_state.h"
#include "toolkit/screen/window_output.h"
#include "toolkit/text/strings.h"
#include "toolkit/widgets/help_viewer.h"
#include "toolkit/widgets/line_editor.h"

namespace halvex {
namespace {

constexpr int MESSAGE_WIDTH = 70;
constexpr int LONGEST_MESSAGE = 66;  // on one line of the box
constexpr size_t MOST_MESSAGE_LINES = 3;
constexpr int COUNTDOWN_COLUMN = 60;
constexpr int MESSAGE_SECONDS = 10;
constexpr int64_t MILLISECONDS_PER_SECOND = 1000;
constexpr int64_t MESSAGE_MILLISECONDS = MESSAGE_SECONDS * MILLISECONDS_PER_SECOND;
constexpr int64_t COUNTDOWN_TICK = 250;  // milliseconds between two drawings of the seconds left

constexpr int NARROWEST_QUESTION = 40;
constexpr int WIDEST_QUESTION = 74;
constexpr int BUTTON_ROW = 4;

void drawButtons(TextWindow& window, std::initializer_list<std::string_view> labels, int selected) {
    int total = 0;
    for (const std::string_view label : labels) total += displayLength(label);
    // Centres the row by the label lengths and the gaps of 3 between them: "Yes" and "No" in a
    // window of 40 start at column 20 - 2 - 3 + 1 = 16.
    window.gotoRowCol(BUTTON_ROW,
                      window.width / 2 - total / 2 - (static_cast<int>(labels.size()) - 1) * 3 + 1);
    for (int index = 0; const std::string_view label : labels) {
        window.attr = window.palette[index++ == selected ? SLOT_SELECT_SELECTED : SLOT_SELECT_BUTTON];
        printfAt(window, 0, 0, " %s ", label);
        window.attr = window.palette[SLOT_TEXT];
        putMarkup(window, 0, 0, "   ");
    }
}

// A message that names a file and says why it failed is often longer than a line: it goes on in the
// next, broken at a blank where it has one, so that the end of it, what became of the file, is seen too.
std::vector<String> messageLines(std::string_view text) {
    std::vector<String> lines;
    // Stops with one line still free, which then takes the rest of the text.
    while (displayLength(text) > LONGEST_MESSAGE && lines.size() + 1 < MOST_MESSAGE_LINES) {
        // A blank at index 66 counts too: the 66 characters before it just fill a line.
        const size_t blank = text.rfind(' ', LONGEST_MESSAGE);
        // A cut at a blank in front would give an empty line, so the text is then cut at the full
        // length, as it is when there is no blank.
        const size_t cut = blank == std::string_view::npos || blank == 0 ? LONGEST_MESSAGE : blank;
        lines.push_back(trimRight(text.substr(0, cut)));
        text.remove_prefix(cut);
        text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    }
    // What does not fit the last line is dropped.
    lines.push_back(substr(text, 1, LONGEST_MESSAGE));
    return lines;
}

}  // namespace

KeyCode showMessageText(std::string_view message) {
    // A line feed would scroll the message out of its window.
    const String oneLine = trimRight(replacedAll(message, "\n", " "));
    platform::console().noteMessage(oneLine);
    const std::vector<String> shown = messageLines(oneLine);

    const auto rows = static_cast<int>(shown.size());
    // The top row moves up by one for each extra line, so the bottom of the box stays in place: on
    // 25 rows, one line starts at row 20 and three lines start at row 18.
    TextWindow window({screenState.rows - 4 - rows, 5, rows, MESSAGE_WIDTH}, " ! ", WIN_DIALOG,
                      MESSAGE_COLOURS);
    window.open();
    for (int row = 1; const String& line : shown)
        putMarkup(window, row++, MESSAGE_WIDTH / 2 - displayLength(line) / 2, line);

    TextWindow frame = window.frameSurface();
    frame.palette[SLOT_MARKUP_1] = BRIGHT_WHITE;
    // The time is taken from the clock, not counted in waits: every key ends a wait early, and a held key
    // would otherwise keep the box open for as long as it is held.
    const int64_t opened = platform::monotonicMilliseconds();
    for (int64_t elapsed = 0; elapsed < MESSAGE_MILLISECONDS;
         elapsed = platform::monotonicMilliseconds() - opened) {
        // Counts from 10 down to 1: the division rounds down, so 9999 elapsed milliseconds still
        // show 1.
        printfAt(frame, frame.height, COUNTDOWN_COLUMN, "TimeOut (" INKED("%2d") ")",
                 MESSAGE_SECONDS - static_cast<int>(elapsed / MILLISECONDS_PER_SECOND));
        // Waits only to the next multiple of the tick, so a key in between does not shift the
        // drawings: after 610 milliseconds, 250 - 110 = 140 remain. The result is at least 1
        // within the loop.
        const int64_t wait =
            std::min(COUNTDOWN_TICK - elapsed % COUNTDOWN_TICK, MESSAGE_MILLISECONDS - elapsed);
        const auto key = readKeyWithin(static_cast<int>(wait));
        // Other keys are read and dropped, and the box stays.
        if (key && (*key == KEY_ENTER || *key == KEY_ESC)) return *key;
    }
    // Running out of time counts as Enter, so a caller cannot tell the two apart.
    return KEY_ENTER;
}

void reportCannotOpen(std::string_view path) {
    const std::string where = platform::driveNote(path);
    if (where.empty()) {
        reportFailure("Cannot open %s, please check!", path);
    } else {
        reportFailure("Cannot open %s, please check! %s.", path, where);
    }
}

void reportCannotOpen(std::string_view path, int error) {
    // 0 stands for a failure without a known reason, which gets the message without brackets.
    if (error == 0) return reportCannotOpen(path);
    reportFailure("Cannot open %s (%s), please check!", path, reasonWhy(path, error));
}

String heldByAnotherRun(int process) {
    // A process number of 0 means that the holder is not known, so the text names no run.
    return process == 0 ? String("another Halvex run is changing it")
                        : formatString("Halvex run %d is changing it", process);
}

String reasonWhy(std::string_view path, int error) {
    // The two special codes are not system errors and must be dealt with before systemReason is
    // asked. The holder is looked up only now, after the failure, so it may already be 0.
    if (error == platform::HELD_BY_ANOTHER_RUN) return heldByAnotherRun(platform::changeLockHolder(path));
    if (error != platform::UNFINISHED_CHANGE) return platform::systemReason(error);
    // Another run's change under way, or one that could not be finished or undone, as when its journal
    // cannot be removed: this run is never the other.
    const int holder = platform::changeLockHolder(path);
    // With no holder, or with this run as the holder, there is nobody to wait for, so the
    // unfinished change itself is named.
    if (holder != 0 && holder != getpid()) return heldByAnotherRun(holder);
    return "a change there that Halvex could not finish stands in the way";
}

void reportCannotWrite(std::string_view path, int error, std::string_view kept) {
    // Each part brings its own blank or semicolon, so the message reads well when either one is
    // empty.
    const String why = error == 0 ? String() : formatString(" (%s)", reasonWhy(path, error));
    const String after = kept.empty() ? String() : formatString("; %s", kept);
    const String whole(platform::absolutePath(path));
    // Whether the file is there now decides between "write" and "make", so this has to be asked
    // after the failed attempt.
    if (platform::findFile(path)) {
        reportFailure("Cannot write %s%s%s", whole, why, after);
    } else {
        // Nothing was there before, so nothing stays either; only a group keeps its other files.
        reportFailure("Cannot make %s%s", whole, why);
    }
}

void reportUnremovedFiles() {
    for (const platform::UnremovedFile& file : platform::takeUnremovedFiles()) {
        reportFailure("Cannot remove %s (%s); the next start of Halvex tries again", file.path,
                      platform::systemReason(file.error));
    }
}

// `kept` says what became of the old contents and ends the message after a semicolon; an empty one
// is left out.
bool writeOrReport(std::string_view path, std::string_view bytes, std::string_view kept) {
    const platform::WriteResult written = platform::replaceFile(path, bytes);
    if (!written) reportCannotWrite(path, written.error, kept);
    return static_cast<bool>(written);
}

bool commitOrReport(platform::ReplacementGroup& group, std::string_view kept) {
    // The group is still needed after a failed commit, because the report reads the error and the
    // culprit from it.
    if (group.commit()) return true;
    reportUncommitted(group, kept);
    return false;
}

// Unlike in reportCannotWrite, `kept` is printed behind its semicolon without a test, so it should
// not be empty here.
void reportUncommitted(const platform::ReplacementGroup& group, std::string_view kept) {
    const String why = formatString(" (%s)", platform::systemReason(group.error()));
    const String whole(platform::absolutePath(group.culprit()));
    // Comes before the other cases: with files left half done, the message must promise the
    // finishing or undoing at the next start, not tell what was kept.
    if (group.leftForNextStart()) {
        // Going on could read the files half old and half new, or write them so.
        reportFailure("Cannot finish writing %s%s; the next start of Halvex finishes or undoes it", whole,
                      why);
        fatalJump(FATAL_UNFINISHED);
    }
    // A failed rename is told first, since it needs both names; the new one is shown without its
    // directory.
    if (!group.culpritRenamedTo().empty()) {
        reportFailure("Cannot rename %s to %s%s; %s", whole, fileNameOf(group.culpritRenamedTo()), why, kept);
    } else if (platform::findFile(group.culprit())) {
        reportFailure("Cannot write %s%s; %s", whole, why, kept);
    } else {
        reportFailure("Cannot make %s%s; %s", whole, why, kept);
    }
}

bool appendOrReport(std::string_view path, std::string_view text, std::string_view kept) {
    const platform::WriteResult written = platform::appendText(path, text);
    if (!written) reportCannotWrite(path, written.error, kept);
    return static_cast<bool>(written);
}

// Returns the number of the chosen button counted from 1, or 0 for Esc. There must be at least one
// label, since the arrow keys divide by their count.
int chooseButton(std::string_view title, std::initializer_list<std::string_view> labels,
                 std::string_view message) {
    const int length = displayLength(message);
    // A message of 10 columns gets a window of 40, one of 50 gets 52, and one of 100 gets 74.
    const int width = std::clamp(length + 2, NARROWEST_QUESTION, WIDEST_QUESTION);
    TextWindow window({screenState.rows - 7, SCREEN_COLUMNS / 2 - width / 2, BUTTON_ROW, width}, title,
                      WIN_POPUP, {SLOT_SELECT_BORDER, SLOT_SELECT_TEXT, SLOT_SELECT_LABEL});
    window.open();
    // A message wider than the window would start at a negative column; it starts at 1 instead.
    putMarkup(window, 2, std::max(width / 2 - length / 2, 1), message);

    const auto count = static_cast<int>(labels.size());
    for (int selected = 0;;) {
        drawButtons(window, labels, selected);
        switch (readKey()) {
            case KEY_ENTER: return selected + 1;
            case KEY_ESC: return 0;
            case KEY_F1: showHelp(HELP_CONTEXT); break;
            case KEY_UP:
            // Adding the count first keeps the remainder from going negative: with 3 buttons, left
            // from 0 gives (0 + 2) % 3 = 2, the last one.
            case KEY_LEFT: selected = (selected + count - 1) % count; break;
            case KEY_DOWN:
            case KEY_RIGHT: selected = (selected + 1) % count; break;
            default: break;
        }
    }
}

bool askYesOrNo(std::string_view question) {
    // "Yes" stands first and is selected at the start, so Enter alone agrees; Esc counts as no.
    return chooseButton("Warning", {"Yes", "No"}, question) == 1;
}

SaveAnswer askToSave(std::string_view title, std::string_view question) {
    switch (chooseButton(title, {"Save", "Quit", "Cancel"}, question)) {
        case 1: return SaveAnswer::SAVE;
        case 2: return SaveAnswer::QUIT;
        // Takes in both the third button and the 0 of Esc, so leaving the box neither saves nor
        // quits.
        default: return SaveAnswer::CANCEL;
    }
}

KeyCode inputBox(int row, int col, int width, String& value, unsigned flags, std::string_view prompt) {
    // The prompt starts at column 2 and is followed by a colon and a blank: "Name" takes columns 2
    // to 5, and the field begins at 4 + 4 = 8.
    const int fieldColumn = displayLength(prompt) + 4;
    TextWindow window({row, col, 1, width + fieldColumn}, "", WIN_POPUP, HELP_COLOURS);
    window.open();
    printfAt(window, 1, 2, "%s: ", prompt);
    return editLine(window, 1, fieldColumn, width, &value, flags);
}

bool checkEscAbort() {
    // Uses up the waiting keys until an Esc turns up. Keys in front of it are lost, and those
    // behind it are not taken here.
    while (const auto key = platform::takeTypedAhead()) {
        if (key->character != KEY_ESC) continue;
        showMessage("Aborted");
        return true;
    }
    return false;
}

}  // namespace halvex
