/*
 * Lets the sysop move over fileAreaList in a grid, to pick one area or to flag several. The
 * pickers loop on the grid's step, which mends the position, draws, reads a key and acts on digits
 * and movement keys; the picker then deals with Enter, Esc and its other keys. The position is
 * shared by the grids through areaListTop and areaListSelection, so it may not fit the list at
 * hand until step has clamped it.
 */
#include "areas/screens/area_picker.h"

#include <algorithm>
#include <functional>

#include "areas/area_list.h"
#include "areas/help_topics.h"
#include "areas/packages/pcboard_dir_list.h"
#include "areas/settings/program_config.h"
#include "toolkit/screen/screen_state.h"
#include "toolkit/screen/window_output.h"
#include "toolkit/text/scanner.h"
#include "toolkit/widgets/help_viewer.h"

namespace halvex {
namespace {

constexpr int WIDE_WINDOW = 73;
constexpr int MOST_COLUMNS = MOST_AREA_COLUMNS;
// Indexed by the number of columns less one. With two columns a cell is 73 / 2 = 36 wide: 7 for
// the bracketed number and its blanks, 28 for the name, 1 blank.
constexpr int NAME_WIDTHS[MOST_COLUMNS] = {40, 28, 17, 10};
// Covers the longest text put there: "[Scan: ]" with three digits takes 11.
constexpr int TYPED_NUMBER_ROOM = 14;

constexpr ColourGroup COLOURS{SLOT_POPUP_TEXT, SLOT_POPUP_TEXT, SLOT_POPUP_LABEL, SLOT_POPUP_SELECTED};

TextWindow makeWindow(int columns, std::string_view title) {
    const int height = screenState.rows - 7;
    return {columns == 1 ? WindowPlace{3, 15, height, 50} : WindowPlace{3, 3, height, WIDE_WINDOW}, title,
            WIN_DIALOG, COLOURS};
}

// A number that no area has leaves the selection where it is.
int findAreaByNumber(std::string_view digits) {
    const auto area = std::ranges::find(fileAreaList, leadingNumber(digits), &FileArea::number);
    return area == fileAreaList.end() ? areaListSelection : fileAreaList.indexOf(*area);
}

// The areas in columns, with the keys that move over them.
class AreaGrid {
public:
    // Keeps a reference to the window, which must therefore outlive the grid.
    AreaGrid(TextWindow& window, int columns, int maxDigits, int helpTopic)
        : window_(window), columns_(columns), maxDigits_(maxDigits), helpTopic_(helpTopic) {
        window.open();
    }

    static FileArea* selected() { return fileAreaList.at(areaListSelection); }

    // Draws, reads a key, acts on it if it is one of the grid's own, and returns it.
    KeyCode step(const std::function<String(const FileArea&)>& cellText) {
        clamp();
        draw(cellText);
        const KeyCode key = readKey();
        if (key == KEY_F1) showHelp(helpTopic_);
        if (key == KEY_BACKSPACE || (key >= '0' && key <= '9')) type(key);
        move(key);
        return key;
    }

    // May leave the selection at -1 or past the end; the next step clamps it before anything is
    // drawn. Enter moves nothing, so the area a picker then finds is the highlighted one.
    void move(KeyCode key) {
        const int count = fileAreaList.count();
        int& top = areaListTop;
        int& selection = areaListSelection;
        switch (key) {
            case KEY_LEFT: --selection; return;
            case KEY_RIGHT: ++selection; return;
            case KEY_UP: selection -= columns_; break;
            // Moves only if there is a cell right below. With 10 areas in 3 columns, index 6 goes
            // to 9, but 8 stays instead of being clamped to 9.
            case KEY_DOWN: selection += selection < count - columns_ ? columns_ : 0; break;
            case KEY_HOME:
            case KEY_CTRL_PGUP: selection = 0; break;
            case KEY_END:
            case KEY_CTRL_PGDN:
                top = count - page();
                selection = count - 1;
                break;
            case KEY_PGUP:
                top -= page();
                selection -= page();
                break;
            case KEY_PGDN:
                if (top <= count - page()) top = std::min(count - page(), top + page());
                selection += page();
                break;
            default: return;
        }
        typed_ = "";
    }

private:
    int page() const { return window_.height * columns_; }

    // The top is always the start of a row, and the selection always in view.
    void clamp() const {
        // The inner max keeps the upper bound from being -1 for an empty list, as std::clamp needs
        // bounds in order.
        const int selection = areaListSelection =
            std::clamp(areaListSelection, 0, std::max(fileAreaList.count() - 1, 0));
        // The smallest top that still shows the selection, unless the present one is already
        // further down.
        const int top = std::max({areaListTop, selection - page() + 1, 0});
        // Rounds up to the start of a row, but never past the selection's own row, which also
        // scrolls the view up. With 10 areas, 3 columns and a page of 6, End asks for top 4; that
        // becomes 6, and the view shows 6 to 9.
        areaListTop = std::min((top + columns_ - 1) / columns_, selection / columns_) * columns_;
    }

    void draw(const std::function<String(const FileArea&)>& cellText) const {
        // Cells past the last area are drawn too, so that nothing of an earlier view stays there.
        for (int cell = 0; cell < page(); ++cell) {
            const FileArea* area = fileAreaList.at(areaListTop + cell);
            const bool highlighted = area && areaListTop + cell == areaListSelection;
            window_.attr = window_.palette[highlighted ? SLOT_MARKUP_1 : SLOT_TEXT];
            putMarkup(window_, cell / columns_ + 1, WIDE_WINDOW / columns_ * (cell % columns_) + 1,
                      area ? cellText(*area) : CLEAR_REST);
        }
        TextWindow frame = window_.frameSurface();
        frame.palette[SLOT_MARKUP_1] = YELLOW;
        putText(frame, frame.height, 3, repeatChar(GLYPH_HORIZONTAL, TYPED_NUMBER_ROOM));
        if (!typed_.empty()) printfAt(frame, frame.height, 3, "[Scan: " INKED("%s") "]", typed_);
    }

    void type(KeyCode key) {
        // Backspace drops the whole number and returns to this place. With nothing typed, the
        // place is the present selection, so Backspace then changes nothing.
        if (typed_.empty()) selectionBeforeTyping_ = areaListSelection;
        if (key == KEY_BACKSPACE) {
            typed_ = "";
            areaListSelection = selectionBeforeTyping_;
        } else if (typed_.length() < maxDigits_) {
            typed_ += static_cast<char>(key);
            areaListSelection = findAreaByNumber(typed_);
        }
    }

    TextWindow& window_;
    int columns_;
    int maxDigits_;
    int helpTopic_;
    String typed_;
    int selectionBeforeTyping_ = 0;
};

int areaColumns() {
    // A reference, so a value out of range is mended in the settings themselves and the next save
    // writes it so.
    int16_t& columns = programConfig.areaColumns;
    if (columns < 1 || columns > MOST_COLUMNS) columns = 1;
    return columns;
}

}  // namespace

TextWindow makeAreaWindow() {
    return makeWindow(areaColumns(), "Fileareas in " + areaListTitle);
}

FileArea* pickArea(TextWindow& window) {
    const int columns = areaColumns();
    const auto cellText = [columns](const FileArea& area) {
        const int width = NAME_WIDTHS[columns - 1];
        return formatString(" [%3d] %-*.*s%s", area.number, width, width, area.name,
                            columns == 1 ? "  " : " ");
    };
    for (AreaGrid grid(window, columns, 3, HELP_PICK_AREA);;) {
        const KeyCode key = grid.step(cellText);
        FileArea* area = AreaGrid::selected();
        if (key == KEY_ESC) return nullptr;
        // Enter on an area without a name is ignored; in an empty list it returns null, just as
        // Esc does.
        if (key == KEY_ENTER && (!area || !area->name.empty())) return area;
    }
}

FileArea* chooseArea() {
    if (programConfig.isPcboard()) {
        const Conference* conference = pickConference(2 * CONFERENCE_LIST_COLUMN);
        if (!conference) return nullptr;
        if (loadConferenceAreas(fileAreaList, *conference)) appendExtraAreas(fileAreaList);
    }
    TextWindow window = makeAreaWindow();
    return pickArea(window);
}

bool selectAreas(int flagBit, std::string_view title) {
    const auto cellText = [flagBit](const FileArea& area) {
        return formatString(" [%3d]" INKED("%c") " %-28.28s ", area.number,
                            area.testFlag(flagBit) ? GLYPH_SQUARE : ' ', area.name);
    };
    TextWindow window = makeWindow(2, title);
    for (AreaGrid grid(window, 2, 2, HELP_SELECT_AREAS);;) {
        const KeyCode key = grid.step(cellText);
        if (key == KEY_F10 || key == KEY_ESC) return key == KEY_F10;
        if (FileArea* area = AreaGrid::selected(); area && (key == KEY_ENTER || key == ' ')) {
            // The flag changes in the area itself, and Esc does not undo it. Moving right
            // afterwards lets repeated presses flag one area after another.
            area->testFlag(flagBit) ? area->clearFlag(flagBit) : area->setFlag(flagBit);
            grid.move(KEY_RIGHT);
        }
    }
}

void clearFlagInAllAreas(int flagBit) {
    for (FileArea& area : fileAreaList) area.clearFlag(flagBit);
}

ConferencePicker::ConferencePicker(int col, unsigned listFlags)
    : list(listFlags, 4, col, screenState.rows - 8, "Conferences", HELP_PICK_CONFERENCE) {
    for (const Conference& conference : conferenceList) {
        list.addItem(formatString("%3d %-10s", conference.number, conference.name));
    }
}

const Conference* ConferencePicker::pick() {
    // The items stand in conferenceList's order and run counts them from 1, so that list must not
    // change between construction and pick.
    return conferenceList.at(list.run() - 1);
}

}  // namespace halvex
