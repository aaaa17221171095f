// What stands behind the screen and the keyboard: a terminal, nothing at all, or a test's script.
// The program itself uses keyboard.h and video.h.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/screen/bios_key.h"
#include "platform/screen/video.h"

namespace halvex::platform {

constexpr int FOREVER = -1;

// The program waits for a key that can never come.
struct NoKeyboard : std::runtime_error {
    NoKeyboard() : std::runtime_error("Halvex needs a key here, but it has no terminal to read one from.") {}
};

struct ConsoleSize {
    int rows = 25;
    int columns = SCREEN_COLUMNS;
};

// As it stands, this is the run without a terminal.
class Console {
public:
    virtual ~Console() = default;

    virtual ConsoleSize size() { return {}; }
    virtual bool hasColours() { return true; }

    virtual void show(const Video& /*video*/) {}
    virtual void leave() {}

    // The keys that have come in, after waiting at most that many milliseconds for the first.
    virtual std::vector<BiosKey> readKeys(int timeout);
    virtual void delay(int milliseconds) { waited_ += milliseconds; }

    // A clock for time-outs that never goes back. Where waits pass at once, it moves on by what they
    // stand for, so that a time-out still ends.
    virtual int64_t milliseconds() { return waited_; }

    // Ordinary output and its counterpart for errors.
    virtual void print(std::string_view text);
    virtual void printError(std::string_view text);

    // Told of every message box, since without a terminal nobody would see it.
    virtual void noteMessage(std::string_view text);

    // Around a child program, with the full screen left.
    virtual void clearForChild() {}
    virtual void pauseAfterChild(std::string_view prompt);

private:
    int64_t waited_ = 0;
};

// The terminal when standard input and output are one, else the plain Console.
Console& console();

// Puts another console in its place; null brings the real one back.
void useConsole(Console* other);

// Leaves the full screen and writes ordinary output.
void printToConsole(std::string_view text);
void printErrorToConsole(std::string_view text);

// Shows the screen and waits.
void delay(int milliseconds);

// The console's clock, for measuring a time-out.
int64_t monotonicMilliseconds();

}  // namespace halvex::platform
