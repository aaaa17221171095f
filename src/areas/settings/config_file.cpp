#include "areas/settings/config_file.h"

#include <algorithm>
#include <optional>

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

constexpr size_t VERSION_END = 6;  // the version word ends there
constexpr int LAST_DAMAGED_COPY = 99;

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

// What makes bytes that were read no settings of this program, if anything.
std::optional<String> damageOf(std::string_view bytes) {
    if (bytes.empty()) return String("it is empty");
    if (bytes.size() < VERSION_END) return formatString("it is %d bytes long", bytes.size());
    if (const int version = decodeConfig(bytes).version; version != CONFIG_VERSION)
        return formatString("its version is %d, where %d belongs", version, CONFIG_VERSION);
    return std::nullopt;
}

// Where a damaged HALVEX.CFG is kept: HALVEX.BAD, or beside the copies of earlier damage HALVEX1.BAD to
// HALVEX99.BAD, for each may hold settings that the sysop still wants. A copy of the same bytes is the
// one kept already. Empty when all the names are taken.
String pathForDamaged(std::string_view bytes) {
    for (int copy = 0; copy <= LAST_DAMAGED_COPY; ++copy) {
        String path = replaceFileName(configPath(),
                                      copy == 0 ? String("HALVEX.BAD") : formatString("HALVEX%d.BAD", copy));
        if (!platform::findFile(path)) return path;
        const platform::FileContents kept = platform::readFile(path);
        if (kept && kept.bytes == bytes) return path;
    }
    return "";
}

// Settings that cannot be read are still the sysop's: nobody else knows the paths and areas in them.
bool keepDamaged(const platform::FileContents& file, std::string_view damage, DamagedSettings whenDamaged) {
    if (whenDamaged == DamagedSettings::LEAVE) {
        reportFailure(
            "Cannot read old config file %s (%s). It is left as it is; start Halvex without switches "
            "to create new settings",
            configPath(), damage);
        return false;
    }
    const String badPath = pathForDamaged(file.bytes);
    if (badPath.empty()) {
        reportFailure("Cannot read old config file %s (%s), nor keep it: HALVEX.BAD to HALVEX%d.BAD are all "
                      "taken. It stays as it is until settings are saved",
                      configPath(), damage, LAST_DAMAGED_COPY);
        return false;
    }
    if (!platform::findFile(badPath) && !writeOrReport(badPath, file.bytes, "")) {
        reportFailure("Cannot read old config file %s (%s), nor keep it as %s. It stays as it is until "
                      "settings are saved",
                      configPath(), damage, badPath);
        return false;
    }
    showMessage("Cannot read old config file %s (%s). It is kept as %s; creating new!", configPath(), damage,
                badPath);
    return true;
}

void setConfigDefaults() {
    bytesAsRead.clear();
    takeOver(defaultConfig());
}

}  // namespace

bool loadConfig(DamagedSettings whenDamaged) {
    const platform::FileContents file = platform::readFile(configPath());
    const std::optional<String> damage = file ? damageOf(file.bytes) : std::nullopt;
    if (!file || damage) {
        setConfigDefaults();
        // Settings that merely cannot be read just now are not ours to overwrite.
        if (file.status == platform::FileStatus::UNREADABLE) {
            reportCannotOpen(configPath());
        } else if (!damage || keepDamaged(file, *damage, whenDamaged)) {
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
    takeLineLengthLimit(config);
    return true;
}

bool saveConfig() {
    for (const FileArea& area : fileAreaList) area.storeFlags();
    programConfig.colours = defaultPalette;
    handToToolkit();
    return writeOrReport(configPath(), encodeConfig(programConfig, bytesAsRead), KEPT_SETTINGS);
}

}  // namespace halvex
