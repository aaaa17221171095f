// The editor's pull-down menu. Each item stands for a key.
#include "areas/help_topics.h"
#include "filelists/editor/commands.h"
#include "filelists/editor/key_tables.h"
#include "toolkit/text/markup.h"
#include "toolkit/widgets/menu_bar.h"

namespace halvex {
namespace {

// An entry carries a key code and no action of its own, so a command chosen here takes the same
// way as one typed. The text comes as a view; the literals passed below last as long as the
// program.
MenuEntry item(std::string_view text, KeyCode key, HelpTopic helpTopic) {
    return {text, nullptr, key, helpTopic};
}

// The key named in an item's text is only for the eye; the code beside it is what counts. To move
// a command to another key, change both here as well as the key tables. Entries without a key of
// their own carry a COMMAND_ code. The blanks are set by hand: in this menu the label and the key,
// where one is shown, add up to 23 characters.
void buildCommandMenu(MenuBar& bar) {
    // clang-format off
    bar.addMenu("File", {
        item("Hurl File(s)     " INK(1) "    F5", KEY_F5, HELP_HURL),
        item("Copy File(s)     " INK(1) "    F6", KEY_F6, HELP_COPY),
        item("Delete File(s)   " INK(1) "    F7", KEY_F7, HELP_DELETE),
        item("Rename File      " INK(1) " Alt-N", KEY_ALT_N, HELP_RENAME),
        item("Sort File(s)     " INK(1) "    F9", KEY_F9, HELP_SORT),
        menuSeparator(),
        item("Tag current line " INK(1) "    F2", KEY_F2, HELP_TAGS),
        item("Tag all lines    " INK(1) "Alt-F2", KEY_ALT_F2, HELP_TAGS),
        item("Tag Date                 ", COMMAND_TAG_DATE, HELP_TAGS),
        item("UnTag all lines  " INK(1) "    F3", KEY_F3, HELP_TAGS),
        menuSeparator(),
        item("Mark OFFLINE      " INK(1) "Sh-F7", KEY_SHIFT_F7, HELP_OFFLINE),
        item("Mark DELETED     " INK(1) "Alt-F7", KEY_ALT_F7, HELP_UNWANTED),
        menuSeparator(),
        item("DOS Shell", COMMAND_SHELL, HELP_SHELL),
        item("Save & Exit      " INK(1) " Alt-X", KEY_ALT_X, HELP_SAVE_AND_EXIT),
    });
    // Lined up to 23 characters like the menu before it, so the longer "Ctrl-Ins" takes two blanks
    // from its label: 15 and 8 instead of 17 and 6.
    bar.addMenu("Edit", {
        item("Cut              " INK(1) "Sh-Del", KEY_SHIFT_DEL, HELP_CLIPBOARD),
        item("Copy           " INK(1) "Ctrl-Ins", KEY_CTRL_INS, HELP_CLIPBOARD),
        item("Paste            " INK(1) "Sh-Ins", KEY_SHIFT_INS, HELP_CLIPBOARD),
        menuSeparator(),
        item("Search            " INK(1) "Alt-F", KEY_ALT_F, HELP_FIND),
        item("Search again     " INK(1) "Ctrl-F", KEY_CTRL_F, HELP_FIND),
        menuSeparator(),
        item("Edit FDB info     " INK(1) "Alt-J", KEY_ALT_J, HELP_EXTENDED_INFO),
        item("Kill Missing      " INK(1) "Alt-M", KEY_ALT_M, HELP_KILL_MISSING),
        item("Adopt Orphans     " INK(1) "Alt-O", KEY_ALT_O, HELP_ADOPT_ORPHANS),
    });
    // The labels are one character wider from here on, 19 and 5 for the key, so an item moved over
    // from the first two menus needs its blanks counted again.
    bar.addMenu("Adjust", {
        item("Adjust Listing     " INK(1) "Alt-A", KEY_ALT_A, HELP_ADJUST),
        item("Insert DL Counter  " INK(1) "Alt-C", KEY_ALT_C, HELP_INSERT_COUNTER),
        item("Update Header      " INK(1) "Alt-H", KEY_ALT_H, HELP_HEADER),
        menuSeparator(),
        item("Toggle File Date   " INK(1) "Alt-D", KEY_ALT_D, HELP_SIZE_DATE),
        item("Toggle GIF Info    " INK(1) "Alt-G", KEY_ALT_G, HELP_GIF_INFO),
        item("Toggle Header      " INK(1) "Alt-H", KEY_ALT_H, HELP_HEADER),
        item("Toggle Wrap mode   " INK(1) "Alt-W", KEY_ALT_W, HELP_WRAP),
    });
    bar.addMenu("External", {
        item("ExternalView       " INK(1) "   F8", KEY_F8, HELP_VIEW),
        item("Scan file(s)       " INK(1) "Alt-S", KEY_ALT_S, HELP_MTA_SCAN),
        item("Repack file(s)     " INK(1) "Alt-R", KEY_ALT_R, HELP_MTA_REPACK),
        item("Create Archive     " INK(1) "Alt-P", KEY_ALT_P, HELP_CREATE_ARCHIVE),
    });
    // None of these has a key to show, so five blanks stand in the key's place and keep the menu's
    // width at 25.
    bar.addMenu("Imp/Exports", {
        item("Adopt FILE_ID.DIZ   " INK(1) "     ", COMMAND_FILE_ID, HELP_FILE_ID),
        item("Merge text file     " INK(1) "     ", COMMAND_MERGE, HELP_MERGE),
        item("Export to FILES.BBS " INK(1) "     ", COMMAND_EXPORT, HELP_EXPORT),
        item("Imp from FILES.BBS  " INK(1) "     ", COMMAND_IMPORT, HELP_IMPORT),
        menuSeparator(),
        item("Scan Downloads      " INK(1) "     ", COMMAND_SCAN_DOWNLOADS, HELP_DOWNLOAD_COUNTS),
        item("Update Downloads    " INK(1) "     ", COMMAND_UPDATE_DOWNLOADS, HELP_DOWNLOAD_COUNTS),
    });
    // clang-format on
}

}  // namespace

// Runs no command itself. The choice is left as the next key, so "Sort File(s)" acts as if F9 had
// been pressed, and it is handled only after this function has returned and its menu bar is gone.
void runCommandMenu() {
    MenuBar bar;
    buildCommandMenu(bar);
    // Stored without a test, so whatever run returns when the menu is left without a choice lands
    // here too.
    pushedBackKey = static_cast<KeyCode>(bar.run());
}

}  // namespace halvex
