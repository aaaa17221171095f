// The one way to end the run from deep inside a screen.
#pragma once

namespace halvex {

enum FatalCode { FATAL_OUT_OF_MEMORY = 1, FATAL_QUIT = 10 };

struct FatalJump {
    FatalCode code;
};

[[noreturn]] inline void fatalJump(FatalCode code) {
    throw FatalJump{code};
}

}  // namespace halvex
