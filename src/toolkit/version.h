// The version that the program shows, and writes into the files that it makes.
#pragma once

#include <string_view>

namespace halvex {

constexpr std::string_view programVersion = "3.01";
constexpr std::string_view programRevision = "A";

}  // namespace halvex
