// The whole run of the program, from the banner to the goodbye line.
#pragma once

#include <string>
#include <vector>

namespace halvex {

enum class Build {
    OVERLAID,  // halvex, which says at start whether it uses EMS
    SOLID,     // halvex-solid
};

enum ExitCode { EXIT_NORMAL = 0, EXIT_WORK_FAILED = 1, EXIT_NO_MEMORY = 2 };

// The first argument is the program itself.
ExitCode runHalvex(const std::vector<std::string>& arguments, Build build);

}  // namespace halvex
