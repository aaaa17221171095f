/*
 * Runs a shell in a private tmux server, whose socket lies in the sandbox's root, and talks to it
 * by running the tmux client once per request. Keys go in by send-keys and the screen comes back
 * as text, so shows() has to poll for output. The Tmux must end before its Sandbox does.
 */
#include "support/tmux.h"

#include <unistd.h>

namespace halvex::test {
namespace {

constexpr int ATTEMPTS = 600;
constexpr useconds_t PAUSE = 50'000;

}  // namespace

Tmux::Tmux(const Sandbox& sandbox, int columns, int rows) : socket_(sandbox.host("../tmux")) {
    sandbox.write("../tmux.conf", "set -g status off\nset -g default-terminal tmux-256color\n");
    tmux("-f " + sandbox.host("../tmux.conf").string() + " new-session -d -c " + sandbox.host().string() +
         " -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
         " env LANG=C LC_ALL=C PS1='ready$ ' sh");
    // Waits for the prompt, so that keys are not sent before the shell is ready.
    EXPECT_TRUE(shows("ready$"));
}

Tmux::~Tmux() {
    tmux("kill-server");
}

void Tmux::run(const std::string& command) const {
    // -l sends the text literally, so a word like "Enter" is not taken for a key. The command
    // stands in single quotes and so cannot contain one.
    tmux("send-keys -l '" + command + "' \\; send-keys Enter");
}

void Tmux::press(const std::string& keys) const {
    tmux("send-keys " + keys);
}

void Tmux::resize(int columns, int rows) const {
    tmux("resize-window -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

::testing::AssertionResult Tmux::shows(const std::string& text) const {
    // 600 attempts 50 ms apart give the text about 30 seconds.
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        if (screen().find(text) != std::string::npos) return ::testing::AssertionSuccess();
        usleep(PAUSE);
    }
    return ::testing::AssertionFailure() << '"' << text << "\" is not on\n" << screen();
}

std::string Tmux::tmux(const std::string& arguments) const {
    FILE* pipe = popen(("env -u TMUX LC_ALL=C.UTF-8 tmux -u -S " + socket_ + ' ' + arguments).c_str(), "r");
    std::string output;
    for (int c = 0; (c = fgetc(pipe)) != EOF;) output += static_cast<char>(c);
    pclose(pipe);
    return output;
}

}  // namespace halvex::test
