#include "toolkit/screen/window.h"

#include <algorithm>
#include <utility>

#include "platform/screen/console.h"
#include "toolkit/screen/screen_state.h"
#include "toolkit/screen/window_output.h"

namespace halvex {
namespace {

struct FrameCharacters {
    char vertical, horizontal, topLeft, topRight, bottomLeft, bottomRight;
};
constexpr FrameCharacters FRAMES[] = {
    {'\xB3', '\xC4', '\xDA', '\xBF', '\xC0', '\xD9'},
    {'\xBA', '\xCD', '\xC9', '\xBB', '\xC8', '\xBC'},
    {'\xB3', '\xCD', '\xD5', '\xB8', '\xD4', '\xBE'},
    {'\xBA', '\xC4', '\xD6', '\xB7', '\xD3', '\xBD'},
    {' ', ' ', ' ', ' ', ' ', ' '},
};

constexpr Attribute DARK_GREY = 0x08;

FrameStyle frameStyleOf(const TextWindow& window) {
    return window.flags & WIN_DOUBLE_BORDER ? FRAME_DOUBLE : FRAME_SINGLE;
}

void darken(int row, int col) {
    Cell cell = platform::readCell(row, col);
    cell.attr = cell.attr & DARK_GREY ? cell.attr & platform::GREY_ON_BLACK : DARK_GREY;
    platform::writeCell(row, col, cell);
}

}  // namespace

TextWindow::TextWindow() : TextWindow({1, 1, screenState.rows, SCREEN_COLUMNS}, "", 0) {}

TextWindow::TextWindow(WindowPlace place, std::string_view titleText, unsigned windowFlags)
    : WindowPlace(place), attr(defaultPalette[SLOT_FRAME]), flags(windowFlags & ~WIN_OPEN), title(titleText) {
    if (flags & WIN_DOUBLE_BORDER) flags |= WIN_BORDER;
    if (!(flags & WIN_POPUP)) return;
    const int rows = screenState.rows;
    if (row + height > rows || (flags & WIN_SHADOW && row + height >= rows - 1)) height = rows - row - 1;
    width = std::min(width, SCREEN_COLUMNS - 1 - col);
}

TextWindow::TextWindow(WindowPlace place, std::string_view titleText, unsigned windowFlags,
                       const ColourGroup& colours)
    : TextWindow(place, titleText, windowFlags) {
    useColours(colours);
}

TextWindow::TextWindow(TextWindow&& other) noexcept
    : WindowPlace(other),
      attr(other.attr),
      flags(std::exchange(other.flags, 0)),
      curRow(other.curRow),
      curCol(other.curCol),
      palette(other.palette),
      title(std::move(other.title)),
      underPlace_(other.underPlace_),
      underCells_(std::move(other.underCells_)) {}

TextWindow TextWindow::withHelpColours(WindowPlace place, std::string_view titleText, unsigned windowFlags) {
    TextWindow window(place, titleText, windowFlags, HELP_COLOURS);
    window.palette[SLOT_MARKUP_2] = withForeground(window.palette[SLOT_HELP_TEXT], BRIGHT_WHITE);
    return window;
}

void TextWindow::useColours(const ColourGroup& colours) {
    palette[SLOT_FRAME] = palette[colours.frame];
    palette[SLOT_TEXT] = palette[colours.text];
    palette[SLOT_TITLE] = palette[colours.title];
    palette[SLOT_MARKUP_1] = palette[colours.markup1];
    palette[SLOT_MARKUP_2] = palette[colours.markup2];
}

TextWindow TextWindow::frameSurface() const {
    TextWindow surface({row, col, height + 2 * inset(), width + 2 * inset()}, "", 0);
    surface.flags = WIN_OPEN;
    surface.palette = palette;
    surface.attr = palette[SLOT_FRAME];
    return surface;
}

bool TextWindow::open(Animation animation) {
    if (isOpen()) return false;
    saveUnder();
    if (animation == Animation::EXPLODE && screenState.explodeOn) explode();
    attr = palette[SLOT_TEXT];
    if (!(flags & WIN_NO_CLEAR)) fillRect(*this, 0, 0, 0, 0, ' ');
    flags |= WIN_OPEN;
    if (flags & WIN_SHADOW) drawShadow();
    setTitle(title);
    setCursorMode(CursorShape::HIDDEN);
    gotoRowCol(1, 1);
    return true;
}

bool TextWindow::close() {
    if (!isOpen()) return false;
    restoreUnder();
    flags &= ~WIN_OPEN;
    return true;
}

void TextWindow::setTitle(std::string_view text) {
    title = text;
    if (!isOpen() || !(flags & WIN_BORDER)) return;
    TextWindow surface = frameSurface();
    drawFrame(surface, frameStyleOf(*this), 1, 1, height + 1, width + 1);

    const int length = displayLength(title);
    if (length <= 0) return;
    const bool centred = flags & WIN_CENTRED_TITLE;
    const int start = centred ? std::max(surface.width / 2 - length / 2, 3) : 2;
    surface.height = 1;
    surface.width -= 1;  // a title that is too long stops short of the corner
    if (centred) {
        surface.putCharacter(1, start - 1, '[');
        surface.putCharacter(1, start + length, ']');
    }
    surface.attr = palette[SLOT_TITLE];
    putMarkup(surface, 1, start, title);
}

void TextWindow::saveUnder() {
    const int extra = 2 * inset() + (flags & WIN_SHADOW ? 1 : 0);
    underPlace_ = {row, col, height + extra, width + extra};
    underCells_ = readScreenRect(underPlace_);
}

bool TextWindow::restoreUnder() {
    if (underCells_.empty()) return false;
    writeScreenRect(underPlace_, std::exchange(underCells_, {}));
    return true;
}

void TextWindow::drawShadow() const {
    const int outerHeight = height + 2 * inset();
    const int outerWidth = width + 2 * inset();
    for (int i = 1; i < outerHeight; ++i) darken(row + i, col + outerWidth);
    for (int i = 1; i <= outerWidth; ++i) darken(row + outerHeight, col + i);
}

// A frame grows from the centre, by one cell a step along the longer side.
void TextWindow::explode() const {
    const int longer = std::max(height, width);
    if (screenState.explodeSpeed <= 0 || longer <= 0) return;
    const int stepDelay = screenState.explodeSpeed * 100 / (longer * 10 / 2);
    const int rowsPercent = height * 100 / longer;
    const int colsPercent = width * 100 / longer;
    const TextWindow surface = frameSurface();
    for (int step = 1; step < longer / 2; ++step) {
        const int top = 1 + height / 2 - step * rowsPercent / 100;
        const int left = 1 + width / 2 - step * colsPercent / 100;
        const int high = std::max(1, 2 * step * rowsPercent / 100);
        const int wide = std::max(1, 2 * step * colsPercent / 100);
        drawFrame(surface, FRAME_BLANK, top + 1, left + 1, high - 2, wide - 2);
        drawFrame(surface, FRAME_SINGLE, top, left, high, wide);
        platform::delay(stepDelay);
    }
}

bool TextWindow::contains(int atRow, int atCol) const {
    return atRow >= 1 && atRow <= height && atCol >= 1 && atCol <= width;
}

std::vector<Cell> TextWindow::readCells(int atRow, int atCol, int count) const {
    if (!contains(atRow, atCol)) return {};
    return readScreenRect(
        {row + inset() + atRow - 1, col + inset() + atCol - 1, 1, std::min(count, width - atCol + 1)});
}

String TextWindow::readText(int atRow, int atCol, int count) const {
    String text;
    for (const Cell cell : readCells(atRow, atCol, count)) text += cell.character;
    return text;
}

bool TextWindow::writeCells(int atRow, int atCol, std::span<const Cell> cells) const {
    if (!contains(atRow, atCol)) return false;
    const int count = std::min(static_cast<int>(cells.size()), width - atCol + 1);
    writeScreenRect({row + inset() + atRow - 1, col + inset() + atCol - 1, 1, count}, cells);
    return true;
}

void TextWindow::putCharacter(int atRow, int atCol, char character) const {
    if (contains(atRow, atCol))
        platform::writeCell(row + inset() + atRow - 1, col + inset() + atCol - 1, {character, attr});
}

void TextWindow::setCursorMode(CursorShape shape) {
    platform::setCursorShape(shape);
    flags = shape == CursorShape::HIDDEN ? flags & ~WIN_CURSOR_ON : flags | WIN_CURSOR_ON;
    gotoRowCol(0, 0);
}

void TextWindow::gotoRowCol(int newRow, int newCol) {
    if (newRow != 0) curRow = newRow;
    if (newCol != 0) curCol = newCol;
    if (flags & WIN_CURSOR_ON) {
        platform::placeCursor(row + inset() + curRow - 1, col + inset() + curCol - 1);
    } else {
        platform::placeCursor(screenState.rows + 1, 1);
    }
}

void scrollLines(const TextWindow& window, Scroll direction, int count) {
    const int top = window.row + window.inset();
    const int left = window.col + window.inset();
    platform::scrollCells(top, left, top + window.height - 1, left + window.width - 1,
                          direction == Scroll::UP ? count : -count, window.attr);
}

void fillRect(const TextWindow& window, int row, int col, int height, int width, char character) {
    const int top = row == 0 ? 1 : row;
    const int left = col == 0 ? 1 : col;
    for (int r = 0; r < (height == 0 ? window.height : height); ++r) {
        for (int c = 0; c < (width == 0 ? window.width : width); ++c)
            window.putCharacter(top + r, left + c, character);
    }
}

bool drawFrame(const TextWindow& window, FrameStyle style, int row, int col, int height, int width) {
    if (!window.isOpen() || height < 0 || width < 0) return false;
    const FrameCharacters& frame = FRAMES[style];
    for (int c = col; c < col + width; ++c) {
        window.putCharacter(row, c, frame.horizontal);
        window.putCharacter(row + height, c, frame.horizontal);
    }
    for (int r = row + 1; r < row + height; ++r) {
        window.putCharacter(r, col, frame.vertical);
        window.putCharacter(r, col + width, frame.vertical);
    }
    window.putCharacter(row, col, frame.topLeft);
    window.putCharacter(row, col + width, frame.topRight);
    window.putCharacter(row + height, col, frame.bottomLeft);
    window.putCharacter(row + height, col + width, frame.bottomRight);
    return true;
}

void drawScrollMarks(const TextWindow& window, bool moreAbove, bool moreBelow) {
    if (!(window.flags & WIN_BORDER)) return;
    TextWindow surface = window.frameSurface();
    const auto mark = [&](int row, bool more, char arrow) {
        const Attribute frame = window.palette[SLOT_FRAME];
        surface.attr = more ? withForeground(frame, YELLOW) : frame;
        surface.putCharacter(row, surface.width, more ? arrow : FRAMES[frameStyleOf(window)].vertical);
    };
    mark(2, moreAbove, GLYPH_ARROW_UP);
    mark(window.height + 1, moreBelow, GLYPH_ARROW_DOWN);
}

}  // namespace halvex
