// The one way to end the run from deep inside a screen.
#pragma once

namespace halvex {

// FATAL_UNFINISHED: files were left for the next start to settle, and the run must not touch them again.
enum FatalCode { FATAL_OUT_OF_MEMORY = 1, FATAL_QUIT = 10, FATAL_UNFINISHED = 11 };

struct FatalJump {
    FatalCode code;
};

[[noreturn]] inline void fatalJump(FatalCode code) {
    throw FatalJump{code};
}

}  // namespace halvex
