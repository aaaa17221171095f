/*
 * Keeps the screen as cells in memory and hands it to the console only when asked to show it. Cell
 * writes and cursor moves set changed, but only cell writes set drawn; showing needs both, so
 * moving the cursor alone does not take the console over. A row count of 0 means that no mode is
 * set yet, and the first use then sets one.
 */
#include "platform/screen/video.h"

#include <chrono>

#include "platform/screen/console.h"

namespace halvex::platform {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto FRAME_TIME = std::chrono::milliseconds(33);
constexpr int USUAL_ROWS = 25;
constexpr int FEWEST_ROWS = 24;
constexpr int TALL_ROWS[] = {MAX_SCREEN_ROWS, 43};

Video memory;
bool drawn = false;    // since the screen was last left
bool changed = false;  // since it was last shown
Clock::time_point lastShown;

// The mode is first asked for by the constructor of a global, so it is set up on demand.
Video& state() {
    if (memory.rows == 0) resetVideo();
    return memory;
}

Cell* cellAt(int row, int col) {
    if (row < 1 || row > state().rows || col < 1 || col > SCREEN_COLUMNS) return nullptr;
    // The row test above has run state(), so memory is set up by now.
    return &memory.cells[static_cast<size_t>(row - 1)][static_cast<size_t>(col - 1)];
}

}  // namespace

const Video& video() {
    return state();
}

void resetVideo() {
    memory = {};
    memory.rows = console().size().rows >= USUAL_ROWS ? USUAL_ROWS : FEWEST_ROWS;
    memory.monochrome = !console().hasColours();
    drawn = false;
}

void selectTallMode() {
    // The taller mode is tried first: a console of 45 rows fails 50 and gets 43, and one of 30
    // keeps the mode it had.
    for (const int rows : TALL_ROWS) {
        if (console().size().rows < rows) continue;
        state().rows = rows;
        return;
    }
}

void setMonochrome(bool monochrome) {
    state().monochrome = monochrome;
}

void setBlinking(bool blinking) {
    state().blinking = blinking;
}

Cell readCell(int row, int col) {
    const Cell* cell = cellAt(row, col);
    return cell ? *cell : Cell{};
}

void writeCell(int row, int col, Cell cell) {
    if (Cell* place = cellAt(row, col)) *place = cell;
    drawn = changed = true;
}

void scrollCells(int top, int left, int bottom, int right, int lines, Attribute fill) {
    for (int step = 0; step <= bottom - top; ++step) {
        // A row must be read before it is overwritten, so scrolling up starts at the top and
        // scrolling down at the bottom. With rows 1 to 5 and a count of 2, row 1 takes row 3,
        // while rows 4 and 5 are blanked, since 6 and 7 lie outside.
        const int row = lines > 0 ? top + step : bottom - step;
        const int from = row + lines;
        const bool blank = lines == 0 || from < top || from > bottom;
        for (int col = left; col <= right; ++col)
            writeCell(row, col, blank ? Cell{' ', fill} : readCell(from, col));
    }
}

void placeCursor(int row, int col) {
    state().cursorRow = row;
    state().cursorCol = col;
    changed = true;
}

void setCursorShape(CursorShape shape) {
    state().cursorShape = shape;
    changed = true;
}

void showScreen() {
    if (!drawn || !changed) return;
    console().show(memory);
    changed = false;
    postponeShowing();
}

void showScreenIfDue() {
    if (drawn && changed && Clock::now() - lastShown >= FRAME_TIME) showScreen();
}

void postponeShowing() {
    lastShown = Clock::now();
}

void leaveScreen() {
    if (drawn) console().leave();
    // The cells are kept, so the next write brings back the whole screen.
    drawn = false;
}

}  // namespace halvex::platform
