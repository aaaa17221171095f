#include "platform/signals.h"

#include <unistd.h>

#include <array>
#include <csignal>

namespace halvex::platform {
namespace {

constexpr int EXIT_DIVISION_BY_ZERO = 3;

// A signal handler may not allocate or call curses, so all it needs is laid out here beforehand.
std::array<char, 256> rescueBytes;
size_t rescueLength = 0;
termios rescueModes;
volatile std::sig_atomic_t armed = 0;

std::array<char, size_t{64} * 1024> handlerStack;

void onFatalSignal(int signal) {
    if (armed) {
        [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, rescueBytes.data(), rescueLength);
        tcsetattr(STDIN_FILENO, TCSANOW, &rescueModes);
    }
    if (signal == SIGFPE) _exit(EXIT_DIVISION_BY_ZERO);
    raise(signal);
}

}  // namespace

void catchFatalSignals() {
    stack_t stack{};
    sigaltstack(nullptr, &stack);
    if (stack.ss_flags & SS_DISABLE) {
        stack = {.ss_sp = handlerStack.data(), .ss_flags = 0, .ss_size = handlerStack.size()};
        sigaltstack(&stack, nullptr);
    }

    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    action.sa_flags = static_cast<int>(SA_RESETHAND | SA_NODEFER | SA_ONSTACK);
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) {
        struct sigaction before {};
        sigaction(signal, nullptr, &before);
        if (before.sa_handler == SIG_DFL) sigaction(signal, &action, nullptr);  // nohup's choice stands
    }
    // A file-size limit is to be a failed write like any other.
    std::signal(SIGXFSZ, SIG_IGN);
}

void armTerminalRescue(std::string_view resetSequence, const termios& modes) {
    rescueLength = resetSequence.copy(rescueBytes.data(), rescueBytes.size());
    rescueModes = modes;
    armed = 1;
}

void disarmTerminalRescue() {
    armed = 0;
}

}  // namespace halvex::platform
