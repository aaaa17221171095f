// A rectangle of the screen with its own cursor and colours, and perhaps a frame, a shadow and a title.
// It saves what it covers and puts that back, so windows close in the reverse order of their opening.
// Positions count from 1: `row` and `col` on the screen, all others within the interior.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "toolkit/screen/palette.h"
#include "toolkit/text/string.h"

namespace halvex {

using platform::Cell;
using platform::CursorShape;
using platform::SCREEN_COLUMNS;

enum WindowFlag : unsigned {
    WIN_OPEN = 0x01,
    WIN_SHADOW = 0x02,
    WIN_BORDER = 0x04,
    WIN_DOUBLE_BORDER = 0x08,
    WIN_CURSOR_ON = 0x10,
    WIN_NO_CLEAR = 0x20,
    WIN_CENTRED_TITLE = 0x40,
};
constexpr unsigned WIN_POPUP = WIN_SHADOW | WIN_BORDER;
constexpr unsigned WIN_DIALOG = WIN_POPUP | WIN_CENTRED_TITLE;

enum FrameStyle { FRAME_SINGLE, FRAME_DOUBLE, FRAME_SINGLE_DOUBLE, FRAME_DOUBLE_SINGLE, FRAME_BLANK };
enum class Animation { NONE, EXPLODE };
enum class Scroll { UP, DOWN };

// The outer top-left corner, and the size of the interior.
struct WindowPlace {
    int row = 1;
    int col = 1;
    int height = 0;
    int width = 0;
};

class TextWindow : public WindowPlace {
public:
    // The whole screen.
    TextWindow();
    // A window with a frame or a shadow is cut down until it fits on the screen.
    TextWindow(WindowPlace place, std::string_view titleText, unsigned windowFlags);
    TextWindow(WindowPlace place, std::string_view titleText, unsigned windowFlags,
               const ColourGroup& colours);
    TextWindow(TextWindow&& other) noexcept;
    TextWindow& operator=(TextWindow&&) = delete;
    ~TextWindow() { close(); }

    static TextWindow withHelpColours(WindowPlace place, std::string_view titleText, unsigned windowFlags);
    void useColours(const ColourGroup& colours);

    // False if the window was open, or closed, already.
    bool open(Animation animation = Animation::EXPLODE);
    bool close();
    bool isOpen() const { return (flags & WIN_OPEN) != 0; }

    void setTitle(std::string_view text);

    void saveUnder();
    bool restoreUnder();

    // The cells from a position on, as far as they lie inside; readText gives their characters alone.
    std::vector<Cell> readCells(int atRow, int atCol, int count) const;
    String readText(int atRow, int atCol, int count) const;
    bool writeCells(int atRow, int atCol, std::span<const Cell> cells) const;
    // In `attr`; nothing outside the interior.
    void putCharacter(int atRow, int atCol, char character) const;

    void setCursorMode(CursorShape shape);
    // A 0 keeps the row or column.
    void gotoRowCol(int newRow, int newCol);

    // The window with its frame as the interior of another, for writing on the frame.
    TextWindow frameSurface() const;

    // How far the interior lies inside the outer corner: 1 with a frame, else 0.
    int inset() const { return flags & WIN_BORDER ? 1 : 0; }

    Attribute attr = 0;
    unsigned flags = 0;
    int curRow = 1;
    int curCol = 1;
    Palette palette = defaultPalette;
    String title;

private:
    bool contains(int atRow, int atCol) const;
    void explode() const;
    void drawShadow() const;

    WindowPlace underPlace_;
    std::vector<Cell> underCells_;
};

// A count of 0 blanks the interior.
void scrollLines(const TextWindow& window, Scroll direction, int count);

// A 0 for the position means 1, and for the size all of the interior.
void fillRect(const TextWindow& window, int row, int col, int height, int width, char character);

// The far corner is at row + height and col + width.
bool drawFrame(const TextWindow& window, FrameStyle style, int row, int col, int height, int width);

// The arrows on the right border that tell of more lines above and below.
void drawScrollMarks(const TextWindow& window, bool moreAbove, bool moreBelow);

}  // namespace halvex
