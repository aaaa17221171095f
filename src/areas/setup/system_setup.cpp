// The screen on which the sysop says which package the board runs, and where.
#include <cstdint>
#include <cstdlib>

#include "areas/area_list.h"
#include "areas/screens/area_picker.h"
#include "areas/settings/config_file.h"
#include "areas/setup/setup.h"
#include "areas/setup/setup_screen.h"
#include "platform/machine.h"
#include "toolkit/files/paths.h"
#include "toolkit/text/strings.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {
namespace {

// Width set for BBS_RA_111 alone; the rest of its family gets USUAL_DESCRIPTION_LENGTH.
constexpr int16_t RA_111_DESCRIPTION_LENGTH = 47;

// Runs once the new choice is in programConfig, which is why the field itself is ignored. Within
// the RA family it overwrites both the description length and the file size switch: BBS_RA_111
// gives 47 and true, another member the usual length and false. Any other family leaves both as
// they were.
HookResult onBbsSystemEdited(Field& /*field*/) {
    if (familyOf(programConfig.bbsType) != BBS_FAMILY_RA) return HOOK_REDRAW;
    const bool isOld = programConfig.bbsType == BBS_RA_111;
    programConfig.shortFileSize = isOld;
    programConfig.descriptionLength = isOld ? RA_111_DESCRIPTION_LENGTH : USUAL_DESCRIPTION_LENGTH;
    showMessage("Description Length & FileSize updated with defaults");
    return HOOK_REDRAW;
}

// Gives an empty text for a package of none of these three kinds, and onBbsPathEdited then falls
// back on the program's directory.
String pathFromEnvironment() {
    if (programConfig.usesFilesRa()) return platform::environmentValue("RA");
    if (programConfig.isPcboard()) return platform::environmentValue("PCB");
    return programConfig.isMaximus() ? platform::environmentValue("MAX") : "";
}

// Only an emptied path is filled in, first from the environment, then from the program's
// directory. The second step relies on ensureTrailingBackslash leaving an empty text empty.
HookResult onBbsPathEdited(Field& /*field*/) {
    ProgramConfig& config = programConfig;
    if (config.bbsPath.empty()) config.bbsPath = ensureTrailingBackslash(pathFromEnvironment());
    if (config.bbsPath.empty()) config.bbsPath = config.programDir.view();
    if (config.isPcboard()) config.wrapByDefault = config.useAutoWrap = true;
    // The field's EDIT_UPPER covers what is typed; this also covers a path taken from the
    // environment or the program's directory.
    config.bbsPath = upperCase(config.bbsPath);
    return HOOK_REDRAW;
}

// The field itself refuses what is no number or does not fit its variable; this says what the lines take.
HookResult onMaxLineLengthEdited(Field& field) {
    // The lower limit depends on the current settings, so the field has this hook instead of a
    // fixed takeOnly range.
    const int least = leastMaxLineLength(programConfig);
    const long long typed = std::atoll(field.editBuffer.c_str());
    if (typed > INT16_MAX) {
        showMessage("Max line length takes a number from %d to %d", least, INT16_MAX);
        return HOOK_REFUSE;
    }
    if (typed >= least) return HOOK_ACCEPT;
    showMessage("Max line length must be at least %d", least);
    return HOOK_REFUSE;
}

// The area picker opens only when the switch has just been left on. Turning it off touches no
// area's flag here.
HookResult onFreqToggleEdited(Field& /*field*/) {
    if (programConfig.useFreqInfo) selectAreas(AREA_FLAG_FREQ, "FREQ Available areas");
    return HOOK_REFUSE;
}

}  // namespace

// The fields point straight into programConfig, so an edit takes effect at once and there is no
// copy to go back to. Only the writing of the file and the reload of the board depend on the
// answer to the save question.
void setupSystem() {
    ProgramConfig& config = programConfig;
    if (!conferenceList.empty()) loadAreasForOperation();  // the selections below are for those
    SetupScreen screen("Setup: System", {-6, 9, 13, 62}, HELP_SETUP_SYSTEM);
    screen.print(2, 41, "(" INKED("ENTER") "=Change)");
    screen.addField({2, 2, 20, "BBS System    %-20.20s", &config.bbsType, FIELD_CHOICE, 0, BBS_TYPES})
        .afterStore = onBbsSystemEdited;
    screen.addField({3, 2, 40, "BBS Path      %-40.20s", &config.bbsPath, FIELD_DIR_TEXT, EDIT_UPPER})
        .afterStore = onBbsPathEdited;
    screen.addField({7, 2, 3, "Explode Windows        %3d", &config.explodeWindows, FIELD_INT})
        .takeOnly(0, MOST_EXPLODE_SPEED);
    screen.addField({8, 2, 1, "Use EMS for swapping   %c", &config.useEmsSwap, FIELD_YESNO});
    screen.addField({9, 2, 1, "FileArea Columns       %d", &config.areaColumns, FIELD_INT})
        .takeOnly(1, MOST_AREA_COLUMNS);
    screen.addField({10, 2, 1, "Use FREQ info in list >%c", &config.useFreqInfo, FIELD_YESNO}).afterStore =
        onFreqToggleEdited;
    screen.addAreaButton(11, "Limited Action Areas  >%-1.1s", AREA_FLAG_HEADER,
                         "Areas to perform HeaderUpdate in", HOOK_REFUSE);
    screen.addAreaButton(12, "Orphan/Missing check  >%-1.1s", AREA_FLAG_CHECK, "Areas to check in",
                         HOOK_REFUSE);
    screen.addField({6, 32, 5, "XMS kB to use          %5d", &config.xmsKb, FIELD_INT});
    screen.addField({7, 32, 5, "Max line length        %5d", &config.maxLineLength, FIELD_INT}).validate =
        onMaxLineLengthEdited;
    screen.addField({8, 32, 5, "Description Length     %5d", &config.descriptionLength, FIELD_INT})
        .takeOnly(LEAST_DESCRIPTION_LENGTH, MOST_DESCRIPTION_LENGTH);

    const bool save = screen.edit();
    // What was entered is in force even when it is not saved: the next list opened is laid out by it.
    mendSettings(config);
    // Comes after mendSettings, so that the limit is taken from settings already put right.
    takeLineLengthLimit(config);
    if (!save) return;
    saveConfig();
    loadBoard();
}

}  // namespace halvex
