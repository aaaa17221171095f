// The settings that shape the lines of a list as it is written and read, for the tests that draw them.
#pragma once

#include <string>

#include "areas/settings/program_config.h"
#include "toolkit/text/format.h"

namespace halvex::test {

struct LineSettings {
    bool autoWrap = false;
    bool wrapMode = false;  // of the lists that are loaded under these settings
    int maxLineLength = 1000;
    int descriptionLength = 45;
    std::string counterFormat;
};

inline void apply(const LineSettings& settings) {
    programConfig.useAutoWrap = settings.autoWrap;
    programConfig.wrapByDefault = settings.wrapMode;
    lineLengthLimit = programConfig.maxLineLength = static_cast<int16_t>(settings.maxLineLength);
    programConfig.descriptionLength = static_cast<int16_t>(settings.descriptionLength);
    programConfig.counterFormat = settings.counterFormat.c_str();
}

inline std::string describe(const LineSettings& settings) {
    return formatString(
               "AutoWrap %d, wrap mode %d, Max line length %d, Description Length %d, counter \"%s\"",
               settings.autoWrap, settings.wrapMode, settings.maxLineLength, settings.descriptionLength,
               settings.counterFormat.c_str())
        .c_str();
}

}  // namespace halvex::test
