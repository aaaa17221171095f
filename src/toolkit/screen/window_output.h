// Writing into a window, at a position or, where that is 0, at its cursor. What passes the right edge is cut.
#pragma once

#include <string_view>

#include "toolkit/screen/window.h"
#include "toolkit/text/format.h"
#include "toolkit/text/markup.h"

namespace halvex {

// Follows the markup of markup.h, and line feeds. False if the window is not open.
bool putMarkup(TextWindow& window, int row, int col, std::string_view text);

template <class... Values>
void printfAt(TextWindow& window, int row, int col, Format<sizeof...(Values)> format,
              const Values&... values) {
    putMarkup(window, row, col, formatString(format, values...));
}

// Every byte as its own character.
void putText(TextWindow& window, int row, int col, std::string_view text);

// The cursor stays.
void clearToEndOfLine(const TextWindow& window);

}  // namespace halvex
