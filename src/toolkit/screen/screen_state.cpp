#include "toolkit/screen/screen_state.h"

#include "platform/machine.h"
#include "toolkit/screen/window_output.h"

namespace halvex {

ScreenState screenState;
TextWindow desktop;

namespace {

constexpr uint16_t MONOCHROME_SEGMENT = 0xB000;
constexpr uint16_t COLOUR_SEGMENT = 0xB800;
constexpr int USUAL_EXPLODE_SPEED = 14;

}  // namespace

void ScreenState::readVideo() {
    const platform::Video& video = platform::video();
    explodeOn = false;
    explodeSpeed = USUAL_EXPLODE_SPEED;
    startAttr = platform::GREY_ON_BLACK;
    rows = video.rows;
    setMonochrome(video.monochrome);
}

void ScreenState::setMonochrome(bool monochrome) {
    platform::setMonochrome(monochrome);
    if (!underDesqview) videoSegment = monochrome ? MONOCHROME_SEGMENT : COLOUR_SEGMENT;
}

void ScreenState::detectDesqview() {
    const auto& multitasker = platform::machine.multitasker;
    if (!multitasker) return;
    desqviewMajor = multitasker->major;
    desqviewMinor = multitasker->minor;
    underDesqview = multitasker->videoSegment.has_value();
    videoSegment = multitasker->videoSegment.value_or(videoSegment);
}

void ScreenState::idle() const {
    if (underDesqview && platform::machine.multitasker) platform::machine.multitasker->giveUpTimeSlice();
}

void ScreenState::saveStatusLine() {
    savedStatusLine = readScreenRect({rows, 1, 1, SCREEN_COLUMNS});
}

void ScreenState::restoreStatusLine() const {
    writeScreenRect({rows, 1, 1, SCREEN_COLUMNS}, savedStatusLine);
}

void initScreen(bool explodeOn) {
    screenState.detectDesqview();
    setBlinkOff();
    screenState.explodeOn = explodeOn;
    desktop.height = screenState.rows;
    desktop.flags |= WIN_OPEN;
    desktop.setCursorMode(CursorShape::HIDDEN);
}

void restoreScreen() {
    setBlinkOn();
    desktop.attr = screenState.startAttr;
    fillRect(desktop, 0, 0, 0, 0, ' ');
    desktop.setCursorMode(CursorShape::NORMAL);
    desktop.gotoRowCol(1, 1);
    platform::leaveScreen();
}

void setBlinkOff() {
    platform::setBlinking(false);
}

void setBlinkOn() {
    platform::setBlinking(true);
}

std::vector<Cell> readScreenRect(const WindowPlace& rect) {
    std::vector<Cell> cells;
    for (int row = rect.row; row < rect.row + rect.height; ++row) {
        for (int col = rect.col; col < rect.col + rect.width; ++col)
            cells.push_back(platform::readCell(row, col));
    }
    return cells;
}

void writeScreenRect(const WindowPlace& rect, std::span<const Cell> cells) {
    auto cell = cells.begin();
    for (int row = rect.row; row < rect.row + rect.height; ++row) {
        for (int col = rect.col; col < rect.col + rect.width && cell != cells.end(); ++col) {
            platform::writeCell(row, col, *cell++);
        }
    }
}

void putStatusRow(int row, std::string_view text) {
    Palette& palette = desktop.palette;
    desktop.attr = palette[SLOT_STATUS_TEXT];
    palette[SLOT_MARKUP_1] = palette[SLOT_STATUS_HIGHLIGHT];
    palette[SLOT_MARKUP_2] = withForeground(palette[SLOT_STATUS_HIGHLIGHT], BRIGHT_WHITE);
    printfAt(desktop, row, 1, " %s" CLEAR_REST, text);
}

}  // namespace halvex
