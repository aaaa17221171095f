#include "areas/settings/config_file.h"

#include <algorithm>

#include "areas/file_area.h"
#include "areas/settings/config_layout.h"
#include "platform/files/files.h"
#include "toolkit/files/paths.h"
#include "toolkit/screen/screen_state.h"
#include "toolkit/text/strings.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {
namespace {

std::string bytesAsRead;

String configPath() {
    return replaceFileName(programConfig.programDir, "HALVEX.CFG");
}

void handToToolkit() {
    dateStyle = static_cast<DateStyle>(programConfig.dateFormat);
    screenState.explodeOn = programConfig.explodeWindows != 0;
    screenState.explodeSpeed = programConfig.explodeWindows;
}

void takeOver(ProgramConfig config) {
    config.programDir = programConfig.programDir;
    programConfig = config;
    defaultPalette = config.colours;
    handToToolkit();
}

bool checkConfigVersion(std::string_view bytes) {
    if (decodeConfig(bytes).version == CONFIG_VERSION) return true;
    showMessage("Cannot read old config file. Creating new!");
    return false;
}

void setConfigDefaults() {
    bytesAsRead.clear();
    takeOver(defaultConfig());
}

}  // namespace

bool loadConfig() {
    const platform::FileContents file = platform::readFile(configPath());
    if (!file || !checkConfigVersion(file.bytes)) {
        setConfigDefaults();
        // Settings that merely cannot be read just now are not ours to overwrite.
        if (file.status == platform::FileStatus::UNREADABLE) {
            reportCannotOpen(configPath());
        } else {
            saveConfig();
        }
        return false;
    }

    // What a short file lacks comes from the defaults; zeros would mean black on black.
    bytesAsRead = encodeConfig(defaultConfig()).replace(0, file.bytes.size(), file.bytes);
    ProgramConfig config = decodeConfig(bytesAsRead);
    trimLeftC(trimRightC(config.counterFormat.data()));
    mendSettings(config);
    takeOver(config);
    // A stored setting too short for the package's lines counts as the least that is not.
    lineLengthLimit = std::max<int>(config.maxLineLength, leastMaxLineLength(config));
    return true;
}

bool saveConfig() {
    for (const FileArea& area : fileAreaList) area.storeFlags();
    programConfig.colours = defaultPalette;
    handToToolkit();
    return writeOrReport(configPath(), encodeConfig(programConfig, bytesAsRead), KEPT_SETTINGS);
}

}  // namespace halvex
