// Turns the bytes that a terminal sends into BIOS keystrokes. It knows the sequences of xterm, tmux, screen,
// rxvt and the Linux console all at once, since what arrives often is not what TERM promises.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/screen/bios_key.h"

namespace halvex::platform {

class KeyDecoder {
public:
    // The keys that these bytes complete. An unknown sequence gives none.
    std::vector<BiosKey> feed(std::string_view bytes);

    // Bytes are held back that may be a key of their own, such as Esc, or the start of a sequence.
    bool isUndecided() const { return !pending_.empty(); }

    // Nothing more has come for a moment: the keys that the held bytes stand for by themselves.
    std::vector<BiosKey> pause();

private:
    std::vector<BiosKey> decode(bool paused);

    std::string pending_;
};

}  // namespace halvex::platform
