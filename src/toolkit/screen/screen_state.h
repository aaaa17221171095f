// What the program knows of the screen, the window that covers all of it, and the status line.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "toolkit/screen/window.h"
#include "toolkit/text/format.h"
#include "toolkit/text/markup.h"

namespace halvex {

struct ScreenState {
    ScreenState() { readVideo(); }

    // Takes over the screen's mode, which also turns the opening animation off.
    void readVideo();
    void setMonochrome(bool monochrome);
    void detectDesqview();
    void idle() const;

    void saveStatusLine();
    void restoreStatusLine() const;

    uint16_t videoSegment = 0;
    bool underDesqview = false;
    int desqviewMajor = 0;
    int desqviewMinor = 0;
    int rows = 0;
    Attribute startAttr = 0;
    bool explodeOn = false;
    int explodeSpeed = 0;  // the animation's length in hundredths of a second
    std::vector<Cell> savedStatusLine;
};

extern ScreenState screenState;
extern TextWindow desktop;

// Called once before anything is drawn.
void initScreen(bool explodeOn);

// Clears the screen and gives it back to ordinary output.
void restoreScreen();

// Off: the top attribute bit gives bright backgrounds.
void setBlinkOff();
void setBlinkOn();

// Cells off the screen read as blanks and are not written.
std::vector<Cell> readScreenRect(const WindowPlace& rect);
void writeScreenRect(const WindowPlace& rect, std::span<const Cell> cells);

// In the status colours; markup colour 1 is their highlight, and 2 bright white.
void putStatusRow(int row, std::string_view text);

template <class... Values>
void statusPrintf(Format<sizeof...(Values)> format, const Values&... values) {
    putStatusRow(screenState.rows, formatString(format, values...));
}

template <class... Values>
void statusPrintfAbove(Format<sizeof...(Values)> format, const Values&... values) {
    putStatusRow(screenState.rows - 1, formatString(format, values...));
}

// Puts a screen row back as it was, at the end of the scope.
class SavedRow {
public:
    explicit SavedRow(int row) : row_(row), cells_(desktop.readCells(row, 1, SCREEN_COLUMNS)) {}
    SavedRow(const SavedRow&) = delete;
    SavedRow& operator=(const SavedRow&) = delete;
    ~SavedRow() { desktop.writeCells(row_, 1, cells_); }

private:
    int row_;
    std::vector<Cell> cells_;
};

}  // namespace halvex
