// The keyboard buffer.
//
// A terminal line delivers keys in bursts that say nothing about how fast they were typed. So a burst that
// ends a wait is let into the buffer one key at a time, and only what came in while the program was busy
// counts as typed ahead.
#pragma once

#include <optional>

#include "platform/screen/bios_key.h"

namespace halvex::platform {

// True when a key is ready; waits at most that many milliseconds, or FOREVER.
bool waitForKey(int timeout);

// Waits for a key and takes it.
BiosKey takeKey();

// The next key, left in the buffer, if it was typed ahead.
std::optional<BiosKey> peekTypedAhead();

// Takes the first key that was typed while the program was busy. Never waits.
std::optional<BiosKey> takeTypedAhead();

void emptyKeyboardBuffer();

}  // namespace halvex::platform
