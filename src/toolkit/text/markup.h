// The markup bytes that a text may carry on its way to a window, and the line-drawing characters.
#pragma once

#include <string_view>

// For string constants, where a hexadecimal escape would swallow the digit behind it.
#define CENTRED "\xF9"
#define CLEAR_REST "\xFA"
#define COLOUR(digit) "\xFB" #digit
#define INK(digit) "\xFC" #digit
#define COLOURED(text) COLOUR(1) text COLOUR(0)
#define INKED(text) INK(1) text INK(0)

namespace halvex {

constexpr char MARKUP_CENTRE = CENTRED[0];
constexpr char MARKUP_CLEAR_EOL = CLEAR_REST[0];
// These two take a digit: 1 to 9 for one of the window's markup colours, 0 for the colour at the start.
constexpr char MARKUP_COLOUR = COLOUR(0)[0];
constexpr char MARKUP_FOREGROUND = INK(0)[0];

constexpr std::string_view ALL_MARKUP = "\xF9\xFA\xFB\xFC";

constexpr char GLYPH_ARROW_UP = '\x18';
constexpr char GLYPH_ARROW_DOWN = '\x19';
constexpr char GLYPH_SHADE = '\xB0';
constexpr char GLYPH_VERTICAL = '\xB3';
constexpr char GLYPH_DOUBLE_VERTICAL = '\xBA';
constexpr char GLYPH_DOUBLE_BOTTOM_LEFT = '\xC8';
constexpr char GLYPH_HORIZONTAL = '\xC4';
constexpr char GLYPH_DOUBLE_TOP_LEFT = '\xC9';
constexpr char GLYPH_DOUBLE_HORIZONTAL = '\xCD';
constexpr char GLYPH_BLOCK = '\xDB';
constexpr char GLYPH_SQUARE = '\xFE';

// The number of columns that a text takes on the screen.
constexpr int displayLength(std::string_view text) {
    int length = 0;
    for (const char c : text) {
        if (c == MARKUP_COLOUR || c == MARKUP_FOREGROUND) {
            --length;  // for the digit that follows
        } else if (c != MARKUP_CENTRE && c != MARKUP_CLEAR_EOL) {
            ++length;
        }
    }
    return length;
}

}  // namespace halvex
