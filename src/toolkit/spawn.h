// Running outside programs. Each returns the child's exit code, or -1 if it cannot be started.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/child.h"

namespace halvex {

// The host has memory enough for a child, so nothing is swapped out and there is nothing to prepare.
inline void spawnInit(std::string_view /*swapDirectory*/, uint16_t /*swapKinds*/) {}

// The first word is the program. It gets no input, and its output is thrown away.
[[nodiscard]] inline int spawnProgram(const std::vector<std::string>& words) {
    return platform::runProgram(words, platform::ChildStreams::SILENCED);
}

[[nodiscard]] inline int spawnCommand(std::string_view commandLine) {
    return platform::runCommandLine(commandLine);
}

}  // namespace halvex
