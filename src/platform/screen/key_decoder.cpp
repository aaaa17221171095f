/*
 * Cuts the held bytes into keystrokes from the front. Both feed and pause run decode, which asks
 * match for a length and a key until the bytes run out or the length is 0; what is left stays in
 * pending_ for the next call. The first two bytes decide between characters, sequences, reports
 * and Alt keys. A pause turns a lone Esc into a key, but a sequence that has parameters and no
 * final byte stays held even then.
 */
#include "platform/screen/key_decoder.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <optional>

#include "platform/cp437.h"

namespace halvex::platform {
namespace {

constexpr size_t NOWHERE = std::string_view::npos;
constexpr char ESC = '\x1B';
constexpr uint8_t BACKSPACE = 0x08;
constexpr uint8_t RUBOUT = 0x7F;
constexpr uint8_t SCAN_TAB = 0x0F;

// As xterm counts them, less one.
enum Modifier { SHIFT = 1, ALT = 2, CTRL = 4, META = 8 };

enum Scan : uint8_t {
    F1 = 0x3B,
    SHIFT_F1 = 0x54,
    CTRL_F1 = 0x5E,
    ALT_F1 = 0x68,
    INS = 0x52,
    DEL = 0x53,
};

// A key is named by the final letter of its sequence, or by the number in front of a "~".
struct CursorKey {
    // In this table 0 means that the key has no such letter, number or Ctrl scan code.
    char letter;
    uint8_t number;
    uint8_t otherNumber;
    uint8_t scan;
    uint8_t ctrlScan;
};
constexpr CursorKey CURSOR_KEYS[] = {
    {'A', 0, 0, 0x48, 0},     // Up
    {'B', 0, 0, 0x50, 0},     // Down
    {'C', 0, 0, 0x4D, 0x74},  // Right
    {'D', 0, 0, 0x4B, 0x73},  // Left
    {'H', 1, 7, 0x47, 0x77},  // Home
    {'F', 4, 8, 0x4F, 0x75},  // End
    {0, 5, 0, 0x49, 0x84},    // PgUp
    {0, 6, 0, 0x51, 0x76},    // PgDn
    {0, 2, 0, INS, 0},        // Ins
    {0, 3, 0, DEL, 0},        // Del
};
// The position counts, not the number, as the numbering has gaps: 17 stands at index 5 and so
// gives F6, scan 0x3B + 5 = 0x40.
constexpr int FUNCTION_NUMBERS[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21};
constexpr int SHIFTED_FUNCTION_NUMBERS[] = {25, 26, 28, 29, 31, 32, 33, 34};  // the Linux console's

struct KeyRow {
    std::string_view keys;
    // Scan codes run on along a row, so Alt-E, at index 2 of the first row, is 0x10 + 2 = 0x12.
    uint8_t firstAltScan;
};
constexpr KeyRow KEY_ROWS[] = {
    {"qwertyuiop", 0x10}, {"asdfghjkl", 0x1E}, {"zxcvbnm", 0x2C}, {"1234567890", 0x78}};

// What the bytes at the front stand for; a length of 0 asks for more of them.
struct Match {
    size_t length = 0;
    // Empty beside a length above 0 means that the bytes are dropped without a keystroke.
    std::optional<BiosKey> key;
};
// Takes the Esc alone, so that the bytes after it are matched afresh.
constexpr Match ESCAPE{1, BiosKey{ESC}};

BiosKey functionKey(long index, int modifiers) {
    // Later tests overrule earlier ones: Alt wins over Ctrl, and Ctrl over Shift. Ctrl with index
    // 2, F3, gives 0x5E + 2 = 0x60.
    uint8_t first = F1;
    if (modifiers & SHIFT) first = SHIFT_F1;
    if (modifiers & CTRL) first = CTRL_F1;
    if (modifiers & (ALT | META)) first = ALT_F1;
    return {0, static_cast<uint8_t>(first + index)};
}

std::optional<BiosKey> cursorKey(const CursorKey& key, int modifiers) {
    if (modifiers & (ALT | META)) return std::nullopt;
    if (!(modifiers & CTRL)) return BiosKey{0, key.scan, (modifiers & SHIFT) != 0, false};
    // With Ctrl, these two are known by the keypad's characters.
    if (key.scan == INS) return BiosKey{'0', INS, false, true};
    if (key.scan == DEL) return BiosKey{'.', DEL, false, true};
    if (key.ctrlScan == 0) return std::nullopt;
    return BiosKey{0, key.ctrlScan, false, true};
}

std::optional<BiosKey> numberedKey(int number, int modifiers) {
    if (const int* at = std::ranges::find(FUNCTION_NUMBERS, number); at != std::end(FUNCTION_NUMBERS)) {
        return functionKey(at - FUNCTION_NUMBERS, modifiers);
    }
    if (const int* at = std::ranges::find(SHIFTED_FUNCTION_NUMBERS, number);
        at != std::end(SHIFTED_FUNCTION_NUMBERS)) {
        return functionKey(at - SHIFTED_FUNCTION_NUMBERS, modifiers | SHIFT);
    }
    for (const CursorKey& key : CURSOR_KEYS) {
        // Without the test for 0, a sequence with no number would match the unused fields of the
        // table.
        if (number != 0 && (number == key.number || number == key.otherNumber))
            return cursorKey(key, modifiers);
    }
    return std::nullopt;
}

std::optional<BiosKey> letteredKey(char letter, int modifiers) {
    if (letter >= 'P' && letter <= 'S') return functionKey(letter - 'P', modifiers);
    if (letter == 'Z') return BiosKey{0, SCAN_TAB, true, false};
    for (const CursorKey& key : CURSOR_KEYS) {
        if (letter == key.letter) return cursorKey(key, modifiers);
    }
    return std::nullopt;
}

int numberIn(std::string_view text) {
    // from_chars stops at the first character that is no digit and leaves the 0 alone when it
    // finds no number or one too large: "5;3" gives 5, "" gives 0.
    int number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

std::optional<BiosKey> sequenceKey(char introducer, std::string_view parameters, char final, int modifiers) {
    // Parameters with other characters, such as "?", belong to a terminal's answers and not to
    // keys.
    if (parameters.find_first_not_of("0123456789;") != NOWHERE) return std::nullopt;
    const int first = numberIn(parameters);
    const size_t semicolon = parameters.find(';');
    // "1;5" gives 5 - 1 = 4, which is CTRL. The max keeps a missing number from becoming -1, which
    // would set every modifier bit.
    if (semicolon != NOWHERE) modifiers |= std::max(numberIn(parameters.substr(semicolon + 1)) - 1, 0);
    switch (final) {
        case '~': return numberedKey(first, modifiers);
        case '$': return numberedKey(first, modifiers | SHIFT);
        case '^': return numberedKey(first, modifiers | CTRL);
        default: break;
    }
    // The limit on the first number keeps a cursor position report such as Esc [24;80R from
    // passing for F3.
    if (introducer == '[') return first <= 1 ? letteredKey(final, modifiers) : std::nullopt;
    if (final == 'M') return BiosKey{'\r'};  // the keypad's Enter
    // After "O" a single number is the modifier itself: Esc O5P gives 5 - 1 = 4, so Ctrl-F1.
    return letteredKey(final, semicolon == NOWHERE ? modifiers | std::max(first - 1, 0) : modifiers);
}

// The bytes begin with Esc and "[" or "O".
Match matchSequence(std::string_view bytes, int modifiers) {
    // Tested before the loop, which would take the second "[" for the final byte.
    if (bytes.substr(1, 2) == "[[") {  // the Linux console's F1 to F5
        if (bytes.size() < 4) return {};
        if (bytes[3] < 'A' || bytes[3] > 'E') return {4, {}};
        return {4, functionKey(bytes[3] - 'A', modifiers)};
    }
    for (size_t at = 2; at < bytes.size(); ++at) {
        const auto c = static_cast<unsigned char>(bytes[at]);
        // The offending byte is left out of the length and starts the next match: Esc [1 followed
        // by Esc [A loses three bytes and still gives Up.
        if (c < ' ' || c >= RUBOUT) return {at, {}};  // broken off
        // A "$" is final only right after a single parameter byte, as in Esc [3$; elsewhere the
        // scan goes on past it.
        if (c >= '@' || (c == '$' && at == 3)) {
            return {at + 1, sequenceKey(bytes[1], bytes.substr(2, at - 2), bytes[at], modifiers)};
        }
    }
    return {};
}

Match matchCharacter(std::string_view bytes, bool paused) {
    const auto lead = static_cast<uint8_t>(bytes[0]);
    if (lead == 0) return {1, {}};
    if (lead == RUBOUT) return {1, BiosKey{BACKSPACE}};
    if (lead == '\n') return {1, BiosKey{'\r'}};
    if (lead < 0x80) return {1, BiosKey{lead}};

    // The leading one bits of a UTF-8 lead byte give the length: 0xC3 is 11000011, so 2 bytes. A
    // stray continuation byte counts as 1.
    const auto wanted = static_cast<size_t>(std::countl_one(lead));
    size_t length = 1;
    while (length < std::min(wanted, bytes.size()) && (bytes[length] & 0xC0) == 0x80) ++length;
    // Only a character cut off by the end of the input is worth waiting for, and not after a
    // pause.
    if (length < wanted && length == bytes.size() && !paused) return {};
    const auto character = fromUtf8(bytes.substr(0, length));
    if (!character) return {length, {}};
    return {length, BiosKey{static_cast<uint8_t>(character->front())}};
}

// The bytes begin with Esc and the key that went with Alt.
Match matchAltKey(std::string_view bytes, bool paused) {
    if (bytes[1] == '\t') return {2, BiosKey{0, SCAN_TAB, true, false}};  // the Linux console's Shift-Tab
    const auto letter = static_cast<char>(std::tolower(static_cast<unsigned char>(bytes[1])));
    for (const KeyRow& row : KEY_ROWS) {
        if (const size_t at = row.keys.find(letter); at != NOWHERE) {
            return {2, BiosKey{0, static_cast<uint8_t>(row.firstAltScan + at)}};
        }
    }
    // Measures the whole character, so that an unknown Alt key in UTF-8 is dropped with all its
    // bytes; 0 still asks for more.
    const size_t length = matchCharacter(bytes.substr(1), paused).length;
    return {length == 0 ? 0 : length + 1, {}};
}

// A terminal's report, closed by a bell or by Esc and a backslash.
size_t lengthOfReport(std::string_view bytes) {
    const size_t end = bytes.find_first_of("\a\x1B", 2);
    if (end == NOWHERE) return 0;
    if (bytes[end] == '\a') return end + 1;
    // When Esc is the last byte, substr gives an empty view, and the report counts as not closed.
    return bytes.substr(end + 1, 1) == "\\" ? end + 2 : 0;
}

bool introducesSequence(char c) {
    return c == '[' || c == 'O';
}

// Some terminals send Alt with a function key as Esc and its sequence; with any other key it is two keys.
Match matchDoubleEscape(std::string_view bytes, bool paused) {
    if (bytes.size() > 2 && !introducesSequence(bytes[2])) return ESCAPE;
    const Match withAlt = bytes.size() > 2 ? matchSequence(bytes.substr(1), ALT) : Match{};
    if (withAlt.length == 0) return paused ? ESCAPE : Match{};
    // Alt with a cursor key gives no key, so Esc Esc [A becomes Esc and then Up, while Esc Esc OP
    // is Alt-F1. The 1 added is for the first Esc.
    return withAlt.key ? Match{withAlt.length + 1, withAlt.key} : ESCAPE;
}

Match match(std::string_view bytes, bool paused) {
    if (bytes[0] != ESC) return matchCharacter(bytes, paused);
    if (bytes.size() == 1) return paused ? ESCAPE : Match{};
    if (bytes[1] == ESC) return matchDoubleEscape(bytes, paused);
    // Two bytes alone wait for a third until the pause, and then count as an Alt key: Esc O is
    // Alt-O, scan 0x10 + 8 = 0x18.
    if (introducesSequence(bytes[1]) && (bytes.size() > 2 || !paused)) return matchSequence(bytes, 0);
    if (std::string_view("]P_^").find(bytes[1]) != NOWHERE) {
        const size_t length = lengthOfReport(bytes);
        if (length != 0 || !paused) return {length, {}};
    }
    return matchAltKey(bytes, paused);
}

}  // namespace

std::vector<BiosKey> KeyDecoder::feed(std::string_view bytes) {
    pending_ += bytes;
    return decode(false);
}

std::vector<BiosKey> KeyDecoder::pause() {
    return decode(true);
}

std::vector<BiosKey> KeyDecoder::decode(bool paused) {
    std::vector<BiosKey> keys;
    std::string_view rest = pending_;
    while (!rest.empty()) {
        const Match found = match(rest, paused);
        if (found.length == 0) break;
        if (found.key) keys.push_back(*found.key);
        rest.remove_prefix(found.length);
    }
    // Erased only after the loop, because rest is a view into pending_.
    pending_.erase(0, pending_.size() - rest.size());
    return keys;
}

}  // namespace halvex::platform
