// Finding a program on the host. The current directory is never searched: it is often an upload area.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace halvex::platform {

// The host path of the program that a command's first word names: a host path, a DOS path, or a bare
// name that is looked up on PATH in any case, and then without its DOS extension.
std::optional<std::string> findProgram(std::string_view name);

// A run looks each bare name up on PATH once; this makes the next run look again.
void forgetProgramsFound();

// The host directory of our own program. A link to the program is not followed.
std::string hostDirectoryOfProgram(std::string_view argument0);

}  // namespace halvex::platform
