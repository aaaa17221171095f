#include "platform/screen/terminal_style.h"

namespace halvex::platform {
namespace {

constexpr int GREEN = 2;
constexpr int BRIGHT = 8;
constexpr short ANSI_BLACK = 0;
constexpr short ANSI_WHITE = 7;

// The nearest of the fixed 240 colours, which no theme changes, to each VGA colour.
constexpr short VGA_IN_256[] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
constexpr short VGA_IN_8[] = {0, 4, 2, 6, 1, 5, 3, 7};

// Cyan, green, brown and grey: the backgrounds that look light.
bool isLight(int colour) {
    return (colour & GREEN) != 0;
}

}  // namespace

TerminalStyle terminalStyle(Attribute attr, int terminalColours) {
    const int foreground = attr & 0x0F;
    const int background = attr >> 4;
    if (terminalColours >= 256) return {VGA_IN_256[foreground], VGA_IN_256[background]};

    // Dark grey on a light ground is how a disabled item shows. With 8 colours it is the bold black.
    const bool greyed = foreground == BRIGHT && isLight(background);
    if (terminalColours < 8) return {0, 0, foreground > BRIGHT, isLight(background), greyed};
    const bool bold = foreground > BRIGHT || greyed;

    TerminalStyle style{VGA_IN_8[foreground & ~BRIGHT], VGA_IN_8[background & ~BRIGHT], bold};
    // Two colours that differ only in brightness would melt into one.
    if (style.foreground == style.background && foreground != background) {
        style.foreground = isLight(background) ? ANSI_BLACK : ANSI_WHITE;
    }
    return style;
}

}  // namespace halvex::platform
