// How a PC text attribute looks on a terminal with 256 colours, with 8, or with none.
#pragma once

#include "platform/screen/video.h"

namespace halvex::platform {

struct TerminalStyle {
    short foreground = 0;  // the terminal's colour numbers
    short background = 0;
    bool bold = false;
    bool reverse = false;
    bool dim = false;

    bool operator==(const TerminalStyle&) const = default;
};

TerminalStyle terminalStyle(Attribute attr, int terminalColours);

}  // namespace halvex::platform
