/*
 * Builds the menu bar and keeps it running until the user leaves. The menus are tables that join a
 * title to a function, a state, a help topic and a line of explanation; the functions are handed
 * to the bar and nothing here calls them. Settings decide the state of the items that belong to
 * one BBS package. Leaving goes either through the Exit item or through confirmExit, which may ask
 * first.
 */
#include "shell/main_menu.h"

#include "areas/editors/editors.h"
#include "areas/help_topics.h"
#include "areas/screens/status_displays.h"
#include "areas/settings/program_config.h"
#include "areas/setup/setup.h"
#include "filelists/editor/editor.h"
#include "filelists/operations/hurl.h"
#include "shell/archive_runs.h"
#include "shell/backup.h"
#include "shell/duplicate_scan.h"
#include "shell/global_operations.h"
#include "shell/global_search.h"
#include "shell/listings/listing_run.h"
#include "toolkit/widgets/dialogs.h"
#include "toolkit/widgets/help_viewer.h"
#include "toolkit/widgets/menu_bar.h"

namespace halvex {
namespace {

// Stands in the Exit row where other rows have their state, and is what runMainMenu looks for in
// the result of bar.run. It must therefore differ from ITEM_ENABLED, ITEM_DISABLED and other
// results of the bar.
constexpr int EXIT_CHOSEN = -2;

// Fills an empty bar, and is called once, before the bar first runs. The states are plain numbers
// worked out during this call, so a row does not look at programConfig again by itself. A new
// command needs its function, state and help topic in this order.
void buildMainMenu(MenuBar& bar) {
    constexpr int ALWAYS = ITEM_ENABLED;
    // This asks for exactly one value of bbsType, so other RemoteAccess settings leave File Groups
    // disabled. The PCBoard test below goes through isPcboard instead.
    const int ifRa200 = programConfig.bbsType == BBS_RA_200 ? ITEM_ENABLED : ITEM_DISABLED;
    const int ifPcboard = programConfig.isPcboard() ? ITEM_ENABLED : ITEM_DISABLED;
    // clang-format off
    bar.addMenu("Editing", {
        {"File Descriptions", menuFileDescriptions, ALWAYS, HELP_MENU_DESCRIPTIONS,
         "Edit Files.Bbs descriptions, hurl and handle files"},
        {"File Areas", menuFileAreas, ALWAYS, HELP_MENU_AREAS,
         "Configure File Areas. Completely replaces RACONFIG!"},
        {"File Groups", menuFileGroups, ifRa200, HELP_MENU_GROUPS, "Configure File Groups for RemoteAccess 2.00"},
        {"Conferences", editConferences, ifPcboard, HELP_MENU_CONFERENCES, "Configure PCB Conferences"},
        menuSeparator(),
        {"Status", showCurrentStatus, ALWAYS, HELP_MENU_STATUS,
         "Displays some short status about the current invokation"},
        {"Exit", nullptr, EXIT_CHOSEN, HELP_MENU_EXIT, "Quit this program"},
    });
    // These three searches are offered for every package, so none of them uses ifRa200 or
    // ifPcboard.
    bar.addMenu("Search", {
        {"Scan text", menuScanText, ALWAYS, HELP_MENU_SCAN_TEXT,
         "Searches through all file areas for specified text"},
        {"Scan filename", menuScanFilename, ALWAYS, HELP_MENU_SCAN_FILENAME,
         "Searches through all file areas for specified file wildcard"},
        {"Scan Duplicates", scanDuplicates, ALWAYS, HELP_MENU_DUPLICATES,
         "Scans all file areas for duplicate filenames - excludes extension"},
    });
    // The separators are rows of the same table and split the menu into work on the lists, work on
    // missing and orphan files with the backup, and work that moves or processes files.
    bar.addMenu("Global", {
        {"Adjust Listing", adjustFileLists, ALWAYS, HELP_MENU_ADJUST,
         "Adjust the Files.Bbs according to the manual"},
        {"Update Header", updateHeaders, ALWAYS, HELP_MENU_UPDATE_HEADERS,
         "Update the header Halvex can put in the Files.Bbs to current status"},
        {"Update Counter", nullptr, ITEM_DISABLED, HELP_DOWNLOAD_COUNTS,
         "Update File DL Counters in tagged areas"},
        {"Sort Files.Bbs", sortFileLists, ALWAYS, HELP_MENU_SORT, "Sort the Files.Bbs files in all file areas"},
        menuSeparator(),
        {"Delete Missing files", deleteMissingFiles, ALWAYS, HELP_MENU_DELETE_MISSING,
         "Delete the descriptions for all missing files from Files.Bbs"},
        {"Add Orphans", addOrphans, ALWAYS, HELP_MENU_ADD_ORPHANS,
         "Automatically add all Orphan files to the Files.bbs"},
        {"Global Backup", backupFileLists, ALWAYS, HELP_MENU_BACKUP,
         "Backup all Files.Bbs in all areas to Files.BAK"},
        menuSeparator(),
        {"AutoHurl Files", autoHurlCommand, ALWAYS, HELP_MENU_AUTOHURL,
         "AutoHurl files from inbound directory into the BBS file areas"},
        {"Repack sel areas", mtaRepackSelectedAreas, ALWAYS, HELP_MENU_REPACK_AREAS,
         "Repack files in tagged areas"},
        {"Scan sel  areas", mtaScanSelectedAreas, ALWAYS, HELP_MENU_SCAN_AREAS, "Scan files in tagged areas"},
    });
    // A row has no place for a listing mask. That is why it names menuCreateListing, which asks
    // for a listing and builds the mask, and not createListings itself.
    bar.addMenu("Listings", {
        {"Create Listing", menuCreateListing, ALWAYS, HELP_MENU_CREATE_LISTING,
         "Create any of the defined listings interactively"},
    });
    // PCB Conference has the same condition as Conferences in the Editing menu, so the two are
    // enabled and disabled together. If the condition changes, change it in ifPcboard and not in
    // one row.
    bar.addMenu("Setup", {
        {"System", setupSystem, ALWAYS, HELP_MENU_SYSTEM, "BBS System and options"},
        {"Toggles", setupToggles, ALWAYS, HELP_MENU_TOGGLES, "Option Toggles and flags"},
        {"Control", setupStrings, ALWAYS, HELP_MENU_CONTROL, "Text Strings and Date formats"},
        menuSeparator(),
        {"Colors", setupColours, ALWAYS, HELP_MENU_COLOURS, "Configure the colors to use in Halvex"},
        {"Extra Areas", setupExtraAreas, ALWAYS, HELP_MENU_EXTRA_AREAS, "Define Extra areas to use within Halvex"},
        {"Setup Listing", setupListings, ALWAYS, HELP_MENU_SETUP_LISTING, "Define the listings that Halvex makes"},
        {"External Commands", setupExternalCommands, ALWAYS, HELP_MENU_COMMANDS,
         "Define the External commands used to view files"},
        {"Descriptions", setupDefaultDescriptions, ALWAYS, HELP_MENU_DEFAULT_DESCRIPTIONS,
         "Define the Default Descriptions used for Orphan files"},
        {"Pack Programs", setupPackers, ALWAYS, HELP_MENU_PACKERS,
         "Define Pack programs that Halvex uses to pack files"},
        {"Crap Files", setupCrapFiles, ALWAYS, HELP_MENU_CRAP_FILES,
         "Define unwanted files never to be added as Orphans"},
        {"Macro Text", setupMacros, ALWAYS, HELP_MENU_MACROS,
         "Define short-cut Macro strings invoked by Ctrl-F1 to Ctrl-F10"},
        {"PCB Conference", setupPcbConference, ifPcboard, HELP_SETUP_PCB_CONFERENCE,
         "Setup PCB mode conference defaults"},
        menuSeparator(),
        {"Automatic Hurls", setupAutoHurl, ALWAYS, HELP_MENU_AUTOHURL_RULES,
         "Define the Automatic Hurls that Halvex can make"},
        {"MTA Interface", setupMta, ALWAYS, HELP_MENU_MTA, "Define the MTA interface commands"},
    });
    // clang-format on
}

// With verifyOnExit off the answer is yes and no box appears, because the second half is not
// evaluated. Otherwise only button 1, "Exit", counts as yes; a cancelled box or another result
// keeps the program running.
bool confirmExit() {
    // Must be a named local: it lasts until the function returns, and so covers the time that the
    // question is on the screen.
    const HelpContext help(HELP_MENU_EXIT);
    return !programConfig.verifyOnExit || chooseButton("Exiting", {"Exit", "Cancel"}, "Exit Halvex?") == 1;
}

}  // namespace

// The Exit item ends the loop at once, without a question, because the left side of the condition
// is then false. With another result from the bar confirmExit decides, and a refusal runs the same
// bar again without rebuilding its menus.
void runMainMenu() {
    MenuBar bar;
    buildMainMenu(bar);
    while (bar.run() != EXIT_CHOSEN && !confirmExit()) continue;
}

}  // namespace halvex
