/*
 * Draws a window of memory and system figures, and the status line on the desktop's top row. Both
 * read the state of the heap and the screen at the moment they are called and keep nothing for
 * later.
 */
#include "areas/screens/status_displays.h"

#include "areas/file_area.h"
#include "platform/far_heap.h"
#include "toolkit/fatal_jump.h"
#include "toolkit/screen/screen_state.h"
#include "toolkit/screen/window_output.h"
#include "toolkit/version.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {
namespace {

constexpr int BYTES_PER_AREA = 58;
constexpr int BYTES_PER_AREA_LIST = 30;
constexpr int VERSION_END_COLUMN = 71;

}  // namespace

void showCurrentStatus() {
    TextWindow window(
        {screenState.rows / 2 - 6, 10, 12, 60}, "Current Status", WIN_POPUP,
        {SLOT_HELP_BORDER, SLOT_HELP_TEXT, SLOT_HELP_BORDER, SLOT_HELP_HIGHLIGHT, SLOT_HELP_LINK});
    window.open();
    // Done before the block is looked at, so that the XMS figures are those after compaction.
    xmsHeap.compactAll();
    const XmsBlock none;
    // Without any block, the default one supplies the figures; it is a named local so that the
    // reference stays valid.
    const XmsBlock& xms = xmsHeap.blocks().empty() ? none : xmsHeap.blocks().front();
    const String multitasker =
        screenState.underDesqview
            ? formatString("DESQview v%d.%02d\n", screenState.desqviewMajor, screenState.desqviewMinor)
            : "None.";

    printfAt(window, 2, 2, "Halvex int.version     : " INKED("%s") " (rev " INKED("%s") ")", programVersion,
             programRevision);
    printfAt(window, 3, 2, "       Compiled at     : " INKED("%s %s"), __DATE__, __TIME__);
    printfAt(window, 5, 2, "Free Low Memory        : " INKED("%6ld"), platform::heapBytesFree());
    // Worked out from the count, not measured: 10 areas show as 10 * 58 + 30 = 610.
    printfAt(window, 6, 2, "Used by File Areas     : " INKED("%6ld"),
             fileAreaList.count() * BYTES_PER_AREA + BYTES_PER_AREA_LIST);
    printfAt(window, 7, 2, "XMS memory Alloc/Used  : " INKED("%6ld") "/" INKED("%-6ld"), xms.sizeKb * 1024,
             xms.used);
    printfAt(window, 9, 2, "Multitasker        : " INKED("%s"), multitasker);
    printfAt(window, 10, 2, "Screen Base        : " INKED("%X") " ", screenState.videoSegment);
    showMessage("Press ENTER to continue");
}

void drawTopStatusLine() {
    // Checked at each redraw, before any text is formatted.
    if (!platform::heapIsSound()) fatalJump(FATAL_OUT_OF_MEMORY);
    desktop.attr = desktop.palette[SLOT_STATUS_TEXT];
    // Set on the desktop itself and not put back, so later marked-up text there takes this colour
    // too.
    desktop.palette[SLOT_MARKUP_1] = desktop.palette[SLOT_STATUS_HIGHLIGHT];
    printfAt(desktop, 1, 1, " " INKED("F1") "-Help %c Memory: " COLOURED("%7ld") " %c" CLEAR_REST,
             GLYPH_SQUARE, platform::heapBytesFree(), GLYPH_SQUARE);
    // A longer version starts further left, so the end stays put: with 4 characters the text
    // starts at column 67, and its 14 characters end at 80.
    printfAt(desktop, 1, VERSION_END_COLUMN - static_cast<int>(programVersion.size()),
             "%c Halvex " INKED("%s") " ", GLYPH_VERTICAL, programVersion);
}

}  // namespace halvex
