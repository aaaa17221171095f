// Where each setting stands in HALVEX.CFG.
#pragma once

#include <string>
#include <string_view>

#include "areas/settings/program_config.h"

namespace halvex {

constexpr size_t CONFIG_SIZE = 14414;
constexpr int16_t CONFIG_VERSION = 7;
constexpr int32_t CONFIG_HEADER = 299;

ProgramConfig decodeConfig(std::string_view bytes);

// The reserved bytes are taken from `asRead`, and are zero where that has none.
std::string encodeConfig(ProgramConfig config, std::string asRead = {});

}  // namespace halvex
