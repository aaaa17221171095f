// A console for tests: scripted keys, a clock that only moves when the program waits, and the screen as text.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/screen/console.h"
#include "support/sandbox.h"

namespace halvex::test {

// What the screen held at one moment, in UTF-8.
class Screen {
public:
    explicit Screen(const platform::Video& video = platform::video()) : video_(video) {}

    // Without the blanks at the end.
    std::string row(int number) const;
    std::string text() const;
    int attr(int row, int col) const;
    // Of the first character of the text's first appearance.
    int attrOf(const std::string& text) const;
    std::pair<int, int> cursor() const { return {video_.cursorRow, video_.cursorCol}; }

private:
    platform::Video video_;
};

// Keys are written as "abc<Enter><Shift-Up><Alt-X><Ctrl-F1>". "<Look>" is no key: it adds the screen to
// `looks`. The program gets each key when it waits for one. A wait with the script used up fails the test.
class Bench : public platform::Console {
public:
    static constexpr const char* START_TIME = "1996-03-15 12:30";

    explicit Bench(int rows = 25);
    ~Bench() override;

    void press(const std::string& keys);
    // Keys that are in the buffer already when the program next looks.
    void typeAhead(const std::string& keys);
    bool allKeysUsed();

    // Message boxes time out by themselves unless this is set.
    bool messagesTakeKeys = false;
    // Then the keys reach a wait with a time-out one in so many milliseconds, as from a held key.
    int keyInterval = 0;

    std::vector<Screen> looks;
    Lines messages;
    std::string printed;
    int millisecondsWaited = 0;

    platform::ConsoleSize size() override { return {rows_}; }
    std::vector<platform::BiosKey> readKeys(int timeout) override;
    void delay(int milliseconds) override { millisecondsWaited += milliseconds; }
    int64_t milliseconds() override { return millisecondsWaited; }
    void print(std::string_view text) override { printed += text; }
    void printError(std::string_view text) override { printed += text; }
    void noteMessage(std::string_view text) override { messages.emplace_back(text); }

private:
    void takeLooks();

    int rows_;
    int nextKeyAt_ = 0;
    std::deque<std::optional<platform::BiosKey>> script_;  // none stands for a look
    std::vector<platform::BiosKey> typedAhead_;
};

}  // namespace halvex::test
