// The list of colour items, and the picker that shows every foreground on every background.
#include "areas/help_topics.h"
#include "areas/settings/config_file.h"
#include "areas/setup/setup.h"
#include "toolkit/screen/screen_state.h"
#include "toolkit/screen/window_output.h"
#include "toolkit/widgets/help_viewer.h"
#include "toolkit/widgets/pick_list.h"

namespace halvex {
namespace {

// Counts both foregrounds and backgrounds, so the picker has 16 * 16 = 256 cells.
constexpr int COLOURS = 16;
constexpr char GLYPH_FACE = '\x02';

struct ColourItem {
    std::string_view label;
    Slot slot;
};

// The order here is the order on the screen, and setupColours finds the entry by its position.
// Label and slot stand together, so entries can be moved without a label changing the wrong
// colour.
constexpr ColourItem COLOUR_ITEMS[] = {
    {" Screen Background", SLOT_SCREEN_BACKGROUND},
    {" Status Line Normal", SLOT_STATUS_TEXT},
    {"*Status Line Highlight", SLOT_STATUS_HIGHLIGHT},
    {"*Status Line Unavailable", SLOT_STATUS_UNAVAILABLE},
    {" Field Normal", SLOT_FIELD},
    {" Field Highlight", SLOT_FIELD_HIGHLIGHT},
    {" Field Changed", SLOT_FIELD_CHANGED},
    {" Menu Border", SLOT_MENU_BORDER},
    {" Menu Normal", SLOT_MENU_TEXT},
    {" Menu Label", SLOT_MENU_LABEL},
    {"*Menu Highligt", SLOT_MENU_HIGHLIGHT},
    {" Menu Select", SLOT_MENU_SELECTED},
    {"*Menu Unavailable", SLOT_MENU_UNAVAILABLE},
    {"*Menu Unavailable Select", SLOT_MENU_UNAVAILABLE_SELECTED},
    {"*Menu Letter", SLOT_MENU_LETTER},
    {"*Menu Letter Highlight", SLOT_MENU_LETTER_HIGHLIGHT},
    {" Popup Window Border", SLOT_POPUP_BORDER},
    {" Popup Window Normal", SLOT_POPUP_TEXT},
    {" Popup Window Label", SLOT_POPUP_LABEL},
    {"*Popup Window Highlight", SLOT_POPUP_HIGHLIGHT},
    {"*Popup Window Unavailable", SLOT_POPUP_UNAVAILABLE},
    {"*Popup Window Selected", SLOT_POPUP_SELECTED},
    {"*Popup Window Disabled", SLOT_POPUP_DISABLED},
    {" Select Window Border", SLOT_SELECT_BORDER},
    {" Select Window Normal", SLOT_SELECT_TEXT},
    {" Select Window Label", SLOT_SELECT_LABEL},
    {" Select Window Highlight", SLOT_SELECT_HIGHLIGHT},
    {" Select Window Unavailable", SLOT_SELECT_UNAVAILABLE},
    {" Select Window Disabled", SLOT_SELECT_BUTTON},
    {" Select Window Selected", SLOT_SELECT_SELECTED},
    {"*Select Window letter", SLOT_SELECT_LETTER},
    {"*Select Window letter Sel", SLOT_SELECT_LETTER_SELECTED},
    {" Info Window Border", SLOT_INFO_BORDER},
    {" Info Window Normal", SLOT_INFO_TEXT},
    {" Info Window Label", SLOT_INFO_LABEL},
    {"*Info Window High", SLOT_INFO_HIGHLIGHT},
    {"*Info Window Unselected", SLOT_INFO_UNSELECTED},
    {" Dialog Window Border", SLOT_DIALOG_BORDER},
    {" Dialog Window Normal", SLOT_DIALOG_TEXT},
    {" Dialog Window Label", SLOT_DIALOG_LABEL},
    {"*Dialog Window Highlight", SLOT_DIALOG_HIGHLIGHT},
    {"*Dialog Window Unavailable", SLOT_DIALOG_UNAVAILABLE},
    {" Conf Window Border", SLOT_CONF_BORDER},
    {" Conf Window Normal", SLOT_CONF_TEXT},
    {" Conf Window Label", SLOT_CONF_LABEL},
    {"*Conf Window Highlight", SLOT_CONF_HIGHLIGHT},
    {"*Conf Window Unavailable", SLOT_CONF_UNAVAILABLE},
    {" Help Window Border", SLOT_HELP_BORDER},
    {" Help Window Normal", SLOT_HELP_TEXT},
    {" Help Window Label", SLOT_HELP_LABEL},
    {"*Help Window Highlight", SLOT_HELP_HIGHLIGHT},
    {"*Help Window Link", SLOT_HELP_LINK},
    {" Help Window Link Selected", SLOT_HELP_LINK_SELECTED},
    {" Edit Window Border", SLOT_EDIT_BORDER},
    {" Edit Window Normal", SLOT_EDIT_TEXT},
    {" Edit Window Label", SLOT_EDIT_LABEL},
    {" Edit Window Highlight", SLOT_EDIT_HIGHLIGHT},
    {" Edit Window Reverse", SLOT_EDIT_REVERSE},
    {"*Edit Window Unavailable", SLOT_EDIT_UNAVAILABLE},
    {"*Edit Window MISSING", SLOT_EDIT_MISSING},
    {"*Edit Window ORPHAN", SLOT_EDIT_ORPHAN},
    {"*Edit Window DUPLICATE", SLOT_EDIT_DUPLICATE},
    {"*Edit Window DELETED", SLOT_EDIT_DELETED},
};

// The background goes into the upper four bits and the foreground into the lower four. Masking
// makes each wrap round by itself: from 0x1F, one step right gives foreground 16, which becomes 0,
// so the result is 0x10 and not 0x20. A step up from background 0 gives -1, which becomes 15.
Attribute attributeOf(int background, int foreground) {
    return static_cast<Attribute>((background & 0x0F) << 4 | (foreground & 0x0F));
}

// Redraws all the cells on each call, which also turns the previously chosen one back into a
// square.
void drawPicker(TextWindow& window, Attribute chosen) {
    for (int attr = 0; attr < COLOURS * COLOURS; ++attr) {
        window.attr = static_cast<Attribute>(attr);
        // Backgrounds run down and foregrounds across, both from 2 on: 0x1E is drawn at row 1 + 2
        // = 3 and column 14 + 2 = 16. The last cell is at 17, 17.
        window.putCharacter(attr / COLOURS + 2, attr % COLOURS + 2,
                            attr == chosen ? GLYPH_FACE : GLYPH_SQUARE);
    }
    // The loop leaves the window in colour 0xFF, so the chosen one has to be set again before the
    // sample is printed.
    window.attr = chosen;
    putText(window, 19, 6, " Sample ");
    window.setCursorMode(CursorShape::NORMAL);
    // Placed after all drawing, by the same sum as the cells, so that the cursor rests on the
    // chosen one.
    window.gotoRowCol(chosen / COLOURS + 2, chosen % COLOURS + 2);
}

}  // namespace

bool pickColour(Attribute& attr) {
    // The row centres the window roughly: on a screen of 25 rows it is 12 - 10 = 2. Height and
    // width have to grow with the grid, whose cells reach row and column 17.
    TextWindow window({screenState.rows / 2 - 10, 45, 19, 18}, "Colors", WIN_DIALOG, POPUP_COLOURS);
    window.open();
    statusPrintf(INKED("ENTER") "-Select  " INKED("Esc") "-Quit");
    // Works on a copy, so that `attr` changes on Enter alone. The loop has no condition, and just
    // Enter and Esc leave it.
    for (Attribute chosen = attr;;) {
        drawPicker(window, chosen);
        const KeyCode key = readKey();
        // Hidden before the key is acted on, so that neither the help nor the caller finds the
        // picker's cursor showing. drawPicker turns it on again in the next round.
        window.setCursorMode(CursorShape::HIDDEN);
        const int background = chosen / COLOURS;
        const int foreground = chosen % COLOURS;
        switch (key) {
            case KEY_ENTER: attr = chosen; return true;
            case KEY_ESC: return false;
            case KEY_F1: showHelp(HELP_PICK_COLOUR); break;
            // The arrows need no check at the edges, because attributeOf wraps the value. The
            // break leaves the switch, and the next round draws the new choice.
            case KEY_UP: chosen = attributeOf(background - 1, foreground); break;
            case KEY_DOWN: chosen = attributeOf(background + 1, foreground); break;
            case KEY_LEFT: chosen = attributeOf(background, foreground - 1); break;
            case KEY_RIGHT: chosen = attributeOf(background, foreground + 1); break;
            default: break;
        }
    }
}

void setupColours() {
    PickList list(PICK_KEEP_OPEN, 4, 5, 15, "Colors", HELP_COLOUR_LIST);
    for (const ColourItem& item : COLOUR_ITEMS) list.addItem(item.label);
    // Lives outside the rounds, so the list comes back with the item last chosen.
    for (int selection = 0;;) {
        // Printed in each round, because pickColour puts its own text on the status line.
        statusPrintf(INKED("ENTER") "-Choose Color  " INKED("Esc") "-Exit");
        if (list.run(&selection) == NOTHING_PICKED) return;
        // Items are numbered from 1, so item 1 is entry 0 of the table. The palette entry itself
        // is handed over, and Enter in the picker changes it directly.
        pickColour(defaultPalette[COLOUR_ITEMS[selection - 1].slot]);
        // Runs after Esc as well, when the palette is still as it was. saveConfig fetches the
        // colours from the palette, so none are copied into programConfig here.
        saveConfig();
    }
}

}  // namespace halvex
