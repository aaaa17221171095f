/*
 * Finds the command for a key in constant tables and calls it on the list. Keys that move or show
 * go through handleViewKey, which tries the cursor moves with Shift masked out, then the other
 * view keys, and tells whether it knew the key. The rest go through handleEditingKey, which does
 * not look at the view tables. It tries the commands that need the marked block first, then ends
 * the block and tries the others, the header key, the macro keys and at last plain characters.
 */
#include "filelists/editor/key_tables.h"

#include <algorithm>

#include "filelists/editor/commands.h"
#include "filelists/formats/list_file.h"
#include "filelists/operations/external_view.h"
#include "toolkit/widgets/dialogs.h"
#include "toolkit/widgets/help_viewer.h"

namespace halvex {
namespace {

// The distance between the codes of neighbouring function keys, by which a key's place in its row
// is worked out.
constexpr int FUNCTION_KEY_STEP = KEY_F2 - KEY_F1;

struct Binding {
    KeyCode key;
    // A plain function pointer, so a lambda in the tables cannot capture anything. A command that
    // needs more than the list, as toggleHeader needs the area, has to be called outside the
    // tables.
    void (*command)(DescList&);
};

// With Shift these extend the block; without, they end it.
constexpr Binding MARKING_MOVES[] = {
    {KEY_UP, [](DescList& list) { list.cursorUp(); }},
    {KEY_DOWN, [](DescList& list) { list.cursorDown(); }},
    {KEY_LEFT, [](DescList& list) { list.cursorLeft(); }},
    {KEY_RIGHT, [](DescList& list) { list.cursorRight(); }},
    {KEY_HOME, [](DescList& list) { list.cursorCol = 1; }},
    {KEY_END, [](DescList& list) { list.cursorCol = list.currentLine().text().length() + 1; }},
};

// These are looked up with the Shift bit still in the key, unlike the moves above.
constexpr Binding VIEW_KEYS[] = {
    {KEY_CTRL_HOME, goToTop},
    {KEY_CTRL_PGUP, goToTop},
    {KEY_CTRL_END, goToBottom},
    {KEY_CTRL_PGDN, goToBottom},
    {KEY_PGUP, pageUp},
    {KEY_PGDN, pageDown},
    {KEY_CTRL_LEFT, wordLeft},
    {KEY_CTRL_RIGHT, wordRight},
    {KEY_F1, [](DescList&) { showHelp(HELP_CONTEXT); }},
};

// These find the block as it was.
constexpr Binding BLOCK_COMMANDS[] = {
    {KEY_INS, [](DescList& list) { list.insertMode = !list.insertMode; }},
    {KEY_CTRL_INS, copyBlock},
    {KEY_SHIFT_DEL, cutBlock},
    {KEY_CTRL_E, [](DescList&) { runCommandMenu(); }},
    {KEY_ALT_E, [](DescList&) { runCommandMenu(); }},
};

// The block is already ended when one of these runs, so a command that needs it belongs in
// BLOCK_COMMANDS. Codes from the command menu stand here beside real keys and are found the same
// way.
constexpr Binding COMMANDS[] = {
    {KEY_ENTER, splitLine},
    {KEY_DEL, deleteChar},
    {KEY_BACKSPACE, backspaceChar},
    {KEY_CTRL_Y, deleteLine},
    {KEY_SHIFT_INS, pasteClipboard},
    {KEY_TAB, [](DescList& list) { list.cursorCol = NAME_COLUMN_WIDTH + 1; }},
    {KEY_ALT_I, insertColourCode},
    {KEY_ALT_F, findText},
    {KEY_CTRL_F, findNext},

    {KEY_F2, toggleTag},
    {KEY_ALT_F2, tagAll},
    {KEY_F3, [](DescList& list) { list.clearAllTags(); }},
    {COMMAND_TAG_DATE, tagByDates},
    {KEY_F4, moveTaggedLines},
    {KEY_F9, sortTaggedRange},
    {KEY_ALT_O, adoptOrphans},
    {KEY_ALT_M, killMissing},
    {KEY_ALT_A, adjustAllLines},
    {KEY_ALT_W, toggleWrapMode},
    {KEY_ALT_C, applyCountersTagged},
    {KEY_ALT_D, toggleSizeDateTagged},
    {KEY_ALT_G, toggleGifInfo},
    {KEY_ALT_J, editExtendedInfo},
    {COMMAND_UPDATE_DOWNLOADS, syncCounters},

    {KEY_F5, hurlTagged},
    {KEY_F6, copyTagged},
    {KEY_F7, deleteTagged},
    {KEY_SHIFT_F7, offlineTagged},
    {KEY_ALT_F7, unwantedTagged},
    {KEY_ALT_T, touchTagged},
    {KEY_ALT_N, renameFile},
    {KEY_F8, [](DescList& list) { externalView(list, list.currentLine()); }},
    {KEY_ALT_P, createArchiveCommand},
    {KEY_ALT_S, mtaScanCommand},
    {KEY_ALT_R, mtaRepackCommand},
    {COMMAND_SHELL, [](DescList& list) { dosShell(list); }},
    {COMMAND_FILE_ID, adoptFileIdDizTagged},
    {COMMAND_MERGE, mergeTextFile},
    {COMMAND_EXPORT, [](DescList& list) { exportFilesBbs(list); }},
    {COMMAND_IMPORT, [](DescList&) {}},
    {COMMAND_SCAN_DOWNLOADS, [](DescList&) { showMessage("Not Yet Implemented"); }},
};

// The first match wins, so a key listed twice in a table would only reach its first command. Null
// means that the table does not have the key.
const Binding* find(std::span<const Binding> table, KeyCode key) {
    const auto found = std::ranges::find(table, key, &Binding::key);
    return found == table.end() ? nullptr : &*found;
}

// True means that the key was found and its command called, not that the command changed anything.
bool runFrom(std::span<const Binding> table, DescList& list, KeyCode key) {
    const Binding* binding = find(table, key);
    if (binding) binding->command(list);
    return binding != nullptr;
}

}  // namespace

bool handleViewKey(DescList& list, KeyCode key) {
    const Binding* move = find(MARKING_MOVES, key & ~KEY_SHIFTED);
    if (!move) return runFrom(VIEW_KEYS, list, key);
    const bool shifted = key & KEY_SHIFTED;
    // This must come before the move, so that a new block begins where the cursor stood and not
    // where it arrives.
    shifted ? list.startBlock() : list.clearBlock();
    move->command(list);
    return true;
}

void handleEditingKey(DescList& list, const FileArea& area, KeyCode key) {
    if (runFrom(BLOCK_COMMANDS, list, key)) return;
    // Reached by any key that is not a block command, so even one that nothing below knows ends
    // the block.
    list.clearBlock();
    if (runFrom(COMMANDS, list, key)) return;
    if (key == KEY_ALT_H) {
        toggleHeader(list, area);
    } else if (key >= KEY_CTRL_F1 && key <= KEY_CTRL_F10) {
        // Gives the macro's number counted from zero: Ctrl-F1 is 0, Ctrl-F3 is 2 and Ctrl-F10 is
        // 9.
        insertMacro(list, (key - KEY_CTRL_F1) / FUNCTION_KEY_STEP);
    } else if (key <= UINT8_MAX) {
        typeCharacter(list, static_cast<char>(key));
    }
}

}  // namespace halvex
