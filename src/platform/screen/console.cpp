/*
 * Sends output, keys, delays and the clock through one current console: the one set by useConsole,
 * else the real one, which is made on first need. The free output functions leave the full screen
 * before they write. The base class serves a run without a terminal, where waits only add to
 * waited_.
 */
#include "platform/screen/console.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/cp437.h"
#include "platform/screen/terminal.h"

namespace halvex::platform {
namespace {

Console* otherConsole = nullptr;

// The text may quote a file, whose control bytes must not reach a terminal as commands.
void writeTo(std::FILE* stream, std::string_view text) {
    std::string safe(text);
    // Taken as unsigned, since bytes from 0x80 up would be negative in a signed char and be
    // blanked as control bytes.
    std::ranges::replace_if(
        safe, [](unsigned char c) { return (c < ' ' && c != '\n') || c == 0x7F; }, ' ');
    std::fputs(toUtf8(safe).c_str(), stream);
    std::fflush(stream);
}

}  // namespace

std::vector<BiosKey> Console::readKeys(int timeout) {
    // Such a wait would never end, and adding FOREVER, which is -1, would turn the clock back.
    if (timeout == FOREVER) throw NoKeyboard();
    waited_ += timeout;
    return {};
}

void Console::print(std::string_view text) {
    writeTo(stdout, text);
}

void Console::printError(std::string_view text) {
    writeTo(stderr, text);
}

void Console::noteMessage(std::string_view text) {
    printError(std::string(text) + '\n');
}

void Console::pauseAfterChild(std::string_view prompt) {
    print(prompt);
    readKeys(FOREVER);
}

Console& console() {
    // Tested first, so that a console set before the first call keeps the terminal from being
    // opened.
    if (otherConsole) return *otherConsole;
    static const std::unique_ptr<Console> real = [] {
        auto terminal = openTerminal();
        return terminal ? std::move(terminal) : std::make_unique<Console>();
    }();
    return *real;
}

void useConsole(Console* other) {
    otherConsole = other;
}

void printToConsole(std::string_view text) {
    leaveScreen();
    console().print(text);
}

void printErrorToConsole(std::string_view text) {
    leaveScreen();
    console().printError(text);
}

void delay(int milliseconds) {
    showScreen();
    console().delay(milliseconds);
    postponeShowing();
}

int64_t monotonicMilliseconds() {
    return console().milliseconds();
}

}  // namespace halvex::platform
