// The switches on the command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace halvex {

enum BatchFlag : uint16_t {
    BATCH_LISTINGS = 0x0001,
    BATCH_AUTOHURL = 0x0020,
    BATCH_KILL_MISSING = 0x0040,
    BATCH_ADD_ORPHANS = 0x0080,
    BATCH_ADJUST = 0x0100,
    BATCH_UPDATE_HEADERS = 0x0400,
    BATCH_SORT = 0x0800,
    BATCH_HELP = 0x4000,
};

struct CommandLine {
    uint16_t batchFlags = 0;   // any of them means a run without the menu
    uint16_t listingMask = 0;  // bit 0 for listing 1
    int64_t autoHurlArea = 0;
    bool tallScreen = false;
    std::optional<bool> monochrome;
    bool versionOnly = false;
    // Why the line is refused; empty when it is not. A refused line does no work at all.
    std::string refusal;
};

// Each argument begins with a slash and is split at its slashes, and every piece must be made of switches
// alone, so that /AK is /A /K while a path or a word is refused rather than read for the switch letters
// that it happens to hold.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

constexpr std::string_view USAGE_TEXT = R"(Use the following parameters to start:

    /M         Monochrome mode
    /C         Color mode
    /A         Adjust all lines
    /O         Add all Orphans
    /K         Kill all missing files
    /U         Update Headers
    /L:x       Perform File listing "x" (1 to 10)
    /H:x       Perform AutoHurl on files from area "x"

    /?         This text
)";

}  // namespace halvex
