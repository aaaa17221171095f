/*
 * Queues the keys that the console hands over and marks those fetched with a timeout of 0 as typed
 * ahead. waitForKey asks the console only when the queue is empty, and takeKey relies on it for a
 * key at the front, while takeTypedAhead polls at each call.
 */
#include "platform/screen/keyboard.h"

#include <algorithm>
#include <deque>

#include "platform/screen/console.h"

namespace halvex::platform {
namespace {

struct Keystroke {
    BiosKey key;
    bool typedAhead;
};

std::deque<Keystroke> buffer;

void receive(int timeout) {
    for (const BiosKey key : console().readKeys(timeout)) buffer.push_back({key, timeout == 0});
}

}  // namespace

bool waitForKey(int timeout) {
    showScreenIfDue();
    if (buffer.empty()) receive(0);
    while (buffer.empty() && timeout != 0) {
        showScreen();
        receive(timeout);
        postponeShowing();
        // A limited wait gets one pass; FOREVER goes round again if no key came of it.
        if (timeout != FOREVER) break;
    }
    return !buffer.empty();
}

BiosKey takeKey() {
    waitForKey(FOREVER);
    const BiosKey key = buffer.front().key;
    buffer.pop_front();
    return key;
}

std::optional<BiosKey> peekTypedAhead() {
    if (buffer.empty() || !buffer.front().typedAhead) return std::nullopt;
    return buffer.front().key;
}

std::optional<BiosKey> takeTypedAhead() {
    showScreenIfDue();
    receive(0);
    // Keys that ended a wait may stand in front; they are passed over and keep their place.
    const auto found = std::ranges::find(buffer, true, &Keystroke::typedAhead);
    if (found == buffer.end()) return std::nullopt;
    const BiosKey key = found->key;
    buffer.erase(found);
    return key;
}

void emptyKeyboardBuffer() {
    buffer.clear();
}

}  // namespace halvex::platform
