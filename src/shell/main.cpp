/*
 * Passes all arguments, program name included, to runHalvex and returns its result.
 */
#include "shell/halvex.h"

int main(int argc, char** argv) {
    return halvex::runHalvex({argv, argv + argc}, halvex::Build::HALVEX_BUILD);
}
