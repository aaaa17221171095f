// A real terminal for a test: a shell in a tmux server of its own, with the test's environment.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/sandbox.h"

namespace halvex::test {

class Tmux {
public:
    Tmux(const Sandbox& sandbox, int columns, int rows);
    ~Tmux();

    // Types a line for the shell.
    void run(const std::string& command) const;
    // Keys by tmux's names: "Down Enter M-x".
    void press(const std::string& keys) const;
    void resize(int columns, int rows) const;

    // Waits for the text to appear, and fails with the screen if it does not.
    ::testing::AssertionResult shows(const std::string& text) const;
    std::string screen() const { return tmux("capture-pane -p"); }
    std::string screenWithColours() const { return tmux("capture-pane -p -e"); }
    // One of tmux's formats, such as "#{alternate_on}".
    std::string state(const std::string& format) const { return tmux("display -p '" + format + "'"); }

private:
    std::string tmux(const std::string& arguments) const;

    std::string socket_;
};

}  // namespace halvex::test
