/*
 * Puts up the notices and log windows that accompany long work. The indicator is one window shared
 * through workingWindow, which showWorking fills or replaces and hideWorking empties; a Working
 * object takes charge of it just when none is up. A log window belongs to the caller that opened
 * it.
 */
#include "toolkit/widgets/progress.h"

#include <optional>

#include "platform/screen/console.h"
#include "toolkit/screen/screen_state.h"

namespace halvex {
namespace {

constexpr int OPERATION_LOG_HEIGHT = 18;
constexpr int SAVING_PAUSE = 500;

std::optional<TextWindow> workingWindow;

}  // namespace

void showWorking(std::string_view text) {
    if (text.empty()) text = "Working";
    const int width = static_cast<int>(text.size()) + 4;
    // Asked before emplace, after which there is a window in any case; a mere change of text thus
    // appears without the opening effect.
    const Animation animation = workingWindow ? Animation::NONE : Animation::EXPLODE;
    workingWindow.emplace(WindowPlace{screenState.rows - 5, SCREEN_COLUMNS / 2 - width / 2, 1, width}, "",
                          WIN_DIALOG, MESSAGE_COLOURS);
    workingWindow->open(animation);
    putText(*workingWindow, 1, 3, text);
    // The work follows at once and may end before the screen would next be shown; the opening alone
    // would leave an empty frame on the terminal.
    platform::showScreen();
}

void hideWorking() {
    workingWindow.reset();
}

Working::Working(std::string_view text, bool wanted) : ours_(wanted && !workingWindow) {
    if (ours_) showWorking(text);
}

Working::~Working() {
    if (ours_) hideWorking();
}

TextWindow openLogWindow(int row, int col, int height, std::string_view title) {
    // Twice the distance from col to the middle centres the window: on 80 columns, col 10 gives a
    // width of 60.
    TextWindow log({row, col, height, (SCREEN_COLUMNS / 2 - col) * 2}, title, WIN_DIALOG, POPUP_COLOURS);
    log.open();
    log.gotoRowCol(log.height, 1);
    return log;
}

TextWindow openOperationLog(int col, std::string_view title) {
    return openLogWindow(screenState.rows / 2 - OPERATION_LOG_HEIGHT / 2, col, OPERATION_LOG_HEIGHT, title);
}

void showSaving() {
    statusPrintf(COLOURED("Saving..."));
    platform::showScreen();
}

void pauseAfterSaving() {
    platform::delay(SAVING_PAUSE);
}

}  // namespace halvex
