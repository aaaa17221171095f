// The setup screens that hold single settings.
#include "areas/setup/setup.h"
#include "areas/setup/setup_screen.h"

namespace halvex {
namespace {

// mendSettings accepts the formats from DATE_YYMMDD to DATE_DD_MM_YY. One added here has to lie in
// that range too, or it is turned back into DATE_YY_MM_DD.
constexpr ChoiceEntry DATE_CHOICES[] = {
    {"YY-MM-DD", DATE_YY_MM_DD}, {"MM-DD-YY", DATE_MM_DD_YY}, {"DD-MM-YY", DATE_DD_MM_YY},
    {"YYMMDD", DATE_YYMMDD},     {"MMDDYY", DATE_MMDDYY},     {"DDMMYY", DATE_DDMMYY},
};

// A descending order is the key plus 10, so "Dec FileSize" is 3 + 10 = 13. mendSettings takes the
// sum apart in the same way.
constexpr ChoiceEntry SORT_CHOICES[] = {
    {"Inc FileName", SORT_BY_NAME},           {"Dec FileName", SORT_BY_NAME + SORT_DESCENDING},
    {"Inc FileDate", SORT_BY_DATE},           {"Dec FileDate", SORT_BY_DATE + SORT_DESCENDING},
    {"Inc FileSize", SORT_BY_SIZE},           {"Dec FileSize", SORT_BY_SIZE + SORT_DESCENDING},
    {"Inc Description", SORT_BY_DESCRIPTION}, {"Dec Description", SORT_BY_DESCRIPTION + SORT_DESCENDING},
};

// The values start at 1. New settings hold 0, which is neither of these.
constexpr ChoiceEntry DEFAULTS_CHOICES[] = {{"No Defaults", NO_DEFAULTS},
                                            {"Provide Defaults", PROVIDE_DEFAULTS}};
// Shares its three values with FILE_CHOICES below but words them differently: OWN_FILES is "Create
// New" here and "Copy From Main board" there.
constexpr ChoiceEntry UPLOAD_CHOICES[] = {
    {"Copy Main board", AS_MAIN_BOARD}, {"Create New", OWN_FILES}, {"Leave Blank", LEAVE_BLANK}};
constexpr ChoiceEntry FILE_CHOICES[] = {
    {"Use Main board", AS_MAIN_BOARD}, {"Copy From Main board", OWN_FILES}, {"Leave Blank", LEAVE_BLANK}};

}  // namespace

// The fields point straight into programConfig, with no working copy as in editListing. F10
// decides whether the file is written; leaving the form another way puts no earlier values back.
void setupToggles() {
    ProgramConfig& config = programConfig;
    SetupScreen screen("Setup: Toggles", {-5, 10, 10, 60}, HELP_SETUP_TOGGLES);
    // Two columns share the rows, at 2 and 32. The second ends at row 4, so there is room for more
    // toggles before the window has to grow.
    screen.addFields({
        {2, 2, 1, "AutoKill Missing       %c", &config.autoKillMissing, FIELD_YESNO},
        {3, 2, 1, "AutoAdd Orphans        %c", &config.autoAddOrphans, FIELD_YESNO},
        {4, 2, 1, "Pause after View       %c", &config.pauseAfterView, FIELD_YESNO},
        {5, 2, 1, "Use AutoWrap           %c", &config.useAutoWrap, FIELD_YESNO},
        {6, 2, 1, "Wrap by Default        %c", &config.wrapByDefault, FIELD_YESNO},
        {7, 2, 1, "Auto FILE_ID orphans   %c", &config.autoFileIdOrphans, FIELD_YESNO},
        {8, 2, 1, "Verify when Exiting    %c", &config.verifyOnExit, FIELD_YESNO},
        {9, 2, 1, "Edit Statusline help   %c", &config.editStatusHelp, FIELD_YESNO},
        {2, 32, 1, "Allow '-' in filename  %c", &config.allowDashInName, FIELD_YESNO},
        {3, 32, 1, "Short FileSize in List %c", &config.shortFileSize, FIELD_YESNO},
        {4, 32, 1, "PCB: Strip HeaderName  %c", &config.pcbStripHeaderName, FIELD_YESNO},
    });
    screen.editAndSave();
}

// A longer counter format also raises the least line length: going from "[00]" to "[000]" takes
// PCBoard from 59 to 60.
void setupStrings() {
    ProgramConfig& config = programConfig;
    SetupScreen screen("Setup: Strings", {-6, 4, 12, 72}, HELP_SETUP_STRINGS);
    // A choice is stored as a number but shown by its label, hence %s for dateFormat and
    // defaultSort. The width in each entry is repeated in its format and has to be changed in
    // both. Only the file name is put in upper case; the texts keep their case.
    screen.addFields({
        {2, 2, 20, "Counter Format       %-20s", &config.counterFormat, FIELD_TEXT},
        {3, 2, 20, "Date Format          %-20s", &config.dateFormat, FIELD_CHOICE, 0, DATE_CHOICES},
        {4, 2, 20, "Default Sort         %-20s", &config.defaultSort, FIELD_CHOICE, 0, SORT_CHOICES},
        {6, 2, 40, "Made-OFFLINE String  %-40s", &config.madeOfflineText, FIELD_TEXT},
        {7, 2, 40, "Made-DELETED String  %-40s", &config.madeDeletedText, FIELD_TEXT},
        {8, 2, 40, "Off-Line String      %-40s", &config.offlineText, FIELD_TEXT},
        {9, 2, 40, "FREQ available       %-40s", &config.freqAvailableText, FIELD_TEXT},
        {10, 2, 40, "FREQ unavailable     %-40s", &config.freqUnavailableText, FIELD_TEXT},
        {12, 2, 40, "BADFILES.CTL         %-40s", &config.badFilesCtl, FIELD_TEXT, EDIT_UPPER},
    });
    screen.editAndSave();
}

// The fields differ in their choices: the first has two, the uploads have their own wording, and
// the other five share FILE_CHOICES.
void setupPcbConference() {
    ProgramConfig& config = programConfig;
    SetupScreen screen("Setup: PCB Conference", {-5, 5, 10, 70}, HELP_SETUP_PCB_CONFERENCE);
    screen.addFields({
        {2, 2, 30, "New Conf defaults %-30s", &config.pcbNewConfDefaults, FIELD_CHOICE, 0, DEFAULTS_CHOICES},
        {4, 2, 30, "UL Definitions    %-30s", &config.pcbUploadDefs, FIELD_CHOICE, 0, UPLOAD_CHOICES},
        {5, 2, 30, "DOORS file def    %-30s", &config.pcbDoorsDef, FIELD_CHOICE, 0, FILE_CHOICES},
        {6, 2, 30, "BULLETIN file def %-30s", &config.pcbBulletinDef, FIELD_CHOICE, 0, FILE_CHOICES},
        {7, 2, 30, "SCRIPT file def   %-30s", &config.pcbScriptDef, FIELD_CHOICE, 0, FILE_CHOICES},
        {8, 2, 30, "DIR listing file  %-30s", &config.pcbDirListDef, FIELD_CHOICE, 0, FILE_CHOICES},
        {9, 2, 30, "DownLoad Path def %-30s", &config.pcbDlPathDef, FIELD_CHOICE, 0, FILE_CHOICES},
    });
    screen.editAndSave();
}

void setupMta() {
    ProgramConfig& config = programConfig;
    SetupScreen screen("Setup: MTA options", {-6, 8, 12, 65}, HELP_SETUP_MTA);
    // Printed straight into the window, on rows 10 and 11. The fields end at row 8, so they don't
    // overwrite it.
    screen.print(10, 11, INKED("MTA is a trademark of its owner."));
    screen.print(11, 11, INKED("Please register MTA if you use it frequently."));
    // The program's path is put in upper case, while the parameters keep theirs, as case can
    // matter in switches. The manual parameters are for display only, so this form can't change
    // them.
    screen.addFields({
        {2, 2, 1, "Use MTA to scan/pack  %c", &config.useMta, FIELD_YESNO},
        {4, 2, 40, "MTA Path and Name     %-40s", &config.mtaPath, FIELD_TEXT, EDIT_UPPER},
        {5, 2, 40, "MTA REPACK params     %-40s", &config.mtaRepackParams, FIELD_TEXT},
        {6, 2, 40, "MTA REPACK ALL params %-40s", &config.mtaRepackAllParams, FIELD_TEXT},
        {7, 2, 40, "MTA SCAN params       %-40s", &config.mtaScanParams, FIELD_TEXT},
        {8, 2, 40, "MTA Manual params     %-40s", &config.mtaManualParams, FIELD_TEXT, EDIT_DISPLAY_ONLY},
    });
    screen.editAndSave();
}

}  // namespace halvex
