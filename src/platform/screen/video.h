// Video memory: an array of cells that the console shows when the program waits, and now and then
// during long work. Rows and columns count from 1; whatever lies off the screen is ignored.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace halvex::platform {

constexpr int SCREEN_COLUMNS = 80;
constexpr int MAX_SCREEN_ROWS = 50;

// Foreground in the low four bits, background in the high four.
using Attribute = uint8_t;
constexpr Attribute GREY_ON_BLACK = 0x07;

struct Cell {
    char character = ' ';
    Attribute attr = GREY_ON_BLACK;

    bool operator==(const Cell&) const = default;
};

enum class CursorShape { HIDDEN, NORMAL, BLOCK };

struct Video {
    int rows = 0;
    bool monochrome = false;
    bool blinking = true;  // the top attribute bit makes text blink instead of brightening its background
    int cursorRow = 1;
    int cursorCol = 1;
    CursorShape cursorShape = CursorShape::NORMAL;
    std::array<std::array<Cell, SCREEN_COLUMNS>, MAX_SCREEN_ROWS> cells{};
};

const Video& video();

// A blank screen in the console's usual mode.
void resetVideo();
// The 50- or 43-row mode, if the console is high enough for either.
void selectTallMode();
void setMonochrome(bool monochrome);
void setBlinking(bool blinking);

Cell readCell(int row, int col);
void writeCell(int row, int col, Cell cell);

// Scrolls a rectangle up, or down for a negative count; a count of 0 blanks it.
void scrollCells(int top, int left, int bottom, int right, int lines, Attribute fill);

void placeCursor(int row, int col);
void setCursorShape(CursorShape shape);

// Brings the console up to date. The full screen is not entered until something has been drawn.
void showScreen();
// The same, but at most about 30 times a second; cheap enough to call at every step of long work.
void showScreenIfDue();
// Starts the wait for the next showScreenIfDue anew, so that a half-drawn answer to a key is not shown.
void postponeShowing();
// Gives the console back to ordinary output until something is drawn again.
void leaveScreen();

}  // namespace halvex::platform
