// The standard boxes: a message, a question with buttons, and a line of input.
#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

#include "platform/files/replacement_group.h"
#include "toolkit/screen/keys.h"
#include "toolkit/text/format.h"

namespace halvex {

// Closes on Enter, on Esc, or after ten seconds as if on Enter; returns that key.
KeyCode showMessageText(std::string_view message);

template <class... Values>
KeyCode showMessage(Format<sizeof...(Values)> format, const Values&... values) {
    return showMessageText(formatString(format, values...));
}

// Some work could not be done. A batch run ends with exit code 1 for it.
inline bool runHasFailed = false;

template <class... Values>
void reportFailure(Format<sizeof...(Values)> format, const Values&... values) {
    runHasFailed = true;
    showMessage(format, values...);
}

void reportCannotOpen(std::string_view path);
// With the system's reason, such as "Cannot open C:\FILES\A1\FILES.BBS (Permission denied), please
// check!", or the Halvex run that keeps the file to itself.
void reportCannotOpen(std::string_view path, int error);

// The system's words for an errno, or who holds the file for HELD_BY_ANOTHER_RUN: "Halvex run 4242 is
// changing it".
String reasonWhy(std::string_view path, int error);
// For another Halvex run that holds the file, by its process or 0 when that cannot be told.
String heldByAnotherRun(int process);

// Names the file that could not be written, the system's reason, and what is kept in its place, such as
// "the old list is kept": "Cannot write C:\FILES\A1\FILES.BBS (Read-only file system); the old list
// is kept". A file that was not there before "cannot be made", and nothing of it is kept.
void reportCannotWrite(std::string_view path, int error, std::string_view kept);

// Tells of each hidden file of a run's work that could not be removed and is still there (the next start
// tries again), such as the old copy of a list that a group replaced. Each is a failure of the run.
void reportUnremovedFiles();

// These replace a file or a group as a whole, and report it if that fails. A group names the file at which
// it failed; `kept` says what stays of all of them.
[[nodiscard]] bool writeOrReport(std::string_view path, std::string_view bytes, std::string_view kept);
[[nodiscard]] bool commitOrReport(platform::ReplacementGroup& group, std::string_view kept);
// The same for a group that its caller committed, once that failed.
void reportUncommitted(const platform::ReplacementGroup& group, std::string_view kept);
[[nodiscard]] bool appendOrReport(std::string_view path, std::string_view text, std::string_view kept);

// What each writer keeps when it fails.
constexpr std::string_view KEPT_LIST = "the old list is kept";
constexpr std::string_view KEPT_AREAS = "the old areas are kept";
constexpr std::string_view KEPT_SETTINGS = "the old settings are kept";

// The number of the button chosen, counted from 1, or 0 for Esc.
int chooseButton(std::string_view title, std::initializer_list<std::string_view> labels,
                 std::string_view message);

bool askYesOrNo(std::string_view question);

enum class SaveAnswer { SAVE, QUIT, CANCEL };
SaveAnswer askToSave(std::string_view title = "Warning",
                     std::string_view question = "Save changes or Quit without saving?");

// `value` gets what was typed even on Esc; the flags are the line editor's.
KeyCode inputBox(int row, int col, int width, String& value, unsigned flags, std::string_view prompt);

// For the gaps between the items of long work: true, after a message, if Esc was pressed. Never waits.
[[nodiscard]] bool checkEscAbort();

}  // namespace halvex
