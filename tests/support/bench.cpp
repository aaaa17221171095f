#include "support/bench.h"

#include <algorithm>
#include <map>

#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/far_heap.h"
#include "platform/screen/key_decoder.h"
#include "platform/screen/keyboard.h"
#include "support/faults.h"

namespace halvex::test {
namespace {

// As xterm sends them; the modifiers go in front of the last character.
const std::map<std::string, std::string> SEQUENCES = {
    {"Up", "1A"},  {"Down", "1B"}, {"Right", "1C"}, {"Left", "1D"}, {"Home", "1H"},
    {"End", "1F"}, {"Ins", "2~"},  {"Del", "3~"},   {"PgUp", "5~"}, {"PgDn", "6~"},
    {"F1", "11~"}, {"F2", "12~"},  {"F3", "13~"},   {"F4", "14~"},  {"F5", "15~"},
    {"F6", "17~"}, {"F7", "18~"},  {"F8", "19~"},   {"F9", "20~"},  {"F10", "21~"}};
const std::map<std::string, std::string> PLAIN_KEYS = {
    {"Enter", "\r"}, {"Esc", "\x1B"}, {"Tab", "\t"}, {"Shift-Tab", "\x1B[Z"}, {"Backspace", "\x7F"}};
const std::map<std::string, std::string> MODIFIERS = {
    {"", ";1"}, {"Shift-", ";2"}, {"Alt-", ";3"}, {"Ctrl-", ";5"}};

std::string bytesOf(const std::string& name) {
    if (PLAIN_KEYS.contains(name)) return PLAIN_KEYS.at(name);
    const std::string modifier = name.substr(0, name.find('-') + 1);
    const std::string key = name.substr(modifier.size());
    if (key.size() == 1)
        return modifier == "Alt-" ? "\x1B" + key : std::string(1, static_cast<char>(key[0] & 0x1F));
    std::string sequence = SEQUENCES.at(key);
    return "\x1B[" + sequence.insert(sequence.size() - 1, MODIFIERS.at(modifier));
}

std::vector<std::optional<platform::BiosKey>> parse(const std::string& script) {
    std::vector<std::optional<platform::BiosKey>> keys;
    for (size_t at = 0; at < script.size(); ++at) {
        if (script[at] != '<') {
            keys.emplace_back(platform::BiosKey{static_cast<uint8_t>(script[at])});
            continue;
        }
        const std::string name = script.substr(at + 1, script.find('>', at) - at - 1);
        at += name.size() + 1;
        platform::KeyDecoder decoder;
        if (name == "Look") {
            keys.emplace_back();
        } else {
            const auto decoded = decoder.feed(bytesOf(name));
            keys.emplace_back((decoded.empty() ? decoder.pause() : decoded).at(0));
        }
    }
    return keys;
}

std::string shown(char c) {
    const std::map<char, std::string> arrows = {{'\x18', "↑"}, {'\x19', "↓"}};
    return arrows.contains(c) ? arrows.at(c) : platform::toUtf8({&c, 1});
}

}  // namespace

std::string Screen::row(int number) const {
    std::string text;
    for (const platform::Cell cell : video_.cells.at(number - 1)) text += shown(cell.character);
    return text.erase(text.find_last_not_of(' ') + 1);
}

std::string Screen::text() const {
    std::string text;
    for (int number = 1; number <= video_.rows; ++number) text += row(number) + '\n';
    return text;
}

int Screen::attr(int row, int col) const {
    return video_.cells.at(row - 1).at(col - 1).attr;
}

int Screen::attrOf(const std::string& text) const {
    for (int number = 1; number <= video_.rows; ++number) {
        const std::string line = row(number);
        const size_t at = line.find(text);
        if (at == std::string::npos) continue;
        const auto beginsCharacter = [](char c) { return (c & 0xC0) != 0x80; };
        return attr(number,
                    1 + static_cast<int>(std::count_if(line.data(), line.data() + at, beginsCharacter)));
    }
    return -1;
}

Bench::Bench(int rows) : rows_(rows) {
    platform::useConsole(this);
    platform::useClock([this] { return momentOf(START_TIME) + millisecondsWaited / 1000; });
    platform::resetVideo();
    platform::emptyKeyboardBuffer();
}

Bench::~Bench() {
    EXPECT_TRUE(allKeysUsed()) << script_.size() << " keys were left over";
    EXPECT_TRUE(platform::heapIsSound());
    host = {};
    platform::resetVideo();
    platform::useClock(nullptr);
    platform::useConsole(nullptr);
}

void Bench::press(const std::string& keys) {
    for (const auto& key : parse(keys)) script_.push_back(key);
}

void Bench::typeAhead(const std::string& keys) {
    for (const auto& key : parse(keys)) typedAhead_.push_back(key.value());
}

bool Bench::allKeysUsed() {
    takeLooks();
    return script_.empty();
}

void Bench::takeLooks() {
    for (; !script_.empty() && !script_.front(); script_.pop_front()) looks.emplace_back();
}

std::vector<platform::BiosKey> Bench::readKeys(int timeout) {
    if (timeout == 0) return std::exchange(typedAhead_, {});
    if (timeout != platform::FOREVER && (!messagesTakeKeys || allKeysUsed())) {
        delay(timeout);
        return {};
    }
    if (allKeysUsed()) throw std::runtime_error("the program waits for more keys at\n" + Screen().text());
    if (timeout != platform::FOREVER) {
        const int arrival = std::max(nextKeyAt_, millisecondsWaited);
        if (arrival > millisecondsWaited + timeout) {
            delay(timeout);
            return {};
        }
        delay(arrival - millisecondsWaited);
        nextKeyAt_ = millisecondsWaited + keyInterval;
    }
    const platform::BiosKey key = *script_.front();
    script_.pop_front();
    return {key};
}

}  // namespace halvex::test
