/*
 * Shows lines in a scrolling window and lets the user pick one. run settles the height, places the
 * starting line, then draws and reads keys until one ends the list; keys it has no use for itself
 * go to move. Lines count from 0 inside and from 1 in what run takes and returns. top_ is the
 * first line in view, and preselect and move adjust it to keep the selected line visible.
 */
#include "toolkit/widgets/pick_list.h"

#include <algorithm>

#include "toolkit/screen/window_output.h"
#include "toolkit/widgets/help_viewer.h"

namespace halvex {
namespace {

constexpr int NARROWEST = 10;
constexpr int LAST_TEXT_COLUMN = 76;

}  // namespace

PickList::PickList(unsigned listFlags, int atRow, int atCol, int maxHeight, std::string_view titleText,
                   int helpTopic, unsigned windowFlags)
    : TextWindow({atRow, atCol, 1, std::max(NARROWEST, static_cast<int>(titleText.size()) + 4)}, titleText,
                 windowFlags,
                 {SLOT_POPUP_BORDER, SLOT_POPUP_TEXT, SLOT_POPUP_LABEL, SLOT_POPUP_UNAVAILABLE,
                  SLOT_POPUP_HIGHLIGHT}),
      listFlags_(listFlags),
      helpTopic_(helpTopic),
      maxHeight_(std::max(maxHeight, 1)) {}

void PickList::addItem(std::string_view text) {
    items_.append(std::make_unique<PickListItem>(text));
    // At column 10 the width is held to 66, where a line of 70 characters would want 72.
    const int wanted = std::min(std::max(width, displayLength(text) + 2), LAST_TEXT_COLUMN - col);
    if (wanted != width) close();  // what it has saved of the screen is for the old width
    width = wanted;
}

void PickList::draw() {
    for (int shown = 0; shown < height; ++shown) {
        // Rows past the last line have no item and are drawn blank: with 7 lines in 5 rows, PgDn
        // from the top shows the last two lines and three empty rows.
        const PickListItem* item = items_.at(top_ + shown);
        attr = palette[item && top_ + shown == selected_ ? SLOT_POPUP_SELECTED : SLOT_TEXT];
        printfAt(*this, shown + 1, 1, " %s " CLEAR_REST, item ? item->text.view() : "");
    }
    drawScrollMarks(*this, top_ > 0, top_ < items_.count() - height);
}

void PickList::preselect(int line) {
    const int count = items_.count();
    if (line < 1 || line > count) {
        top_ = selected_ = 0;
        return;
    }
    selected_ = line - 1;
    if (selected_ >= top_ && selected_ < top_ + height) return;
    if (selected_ < height) {
        top_ = 0;
    } else {
        // With 20 lines in 5 rows, index 9 is centred by top_ 7; index 18 would leave an empty row
        // that way and gets top_ 15.
        top_ = selected_ > count - height ? count - height : selected_ - height / 2;
    }
}

void PickList::move(KeyCode key) {
    const int last = std::max(items_.count() - 1, 0);
    switch (key) {
        case KEY_HOME: selected_ = 0; break;
        case KEY_UP: --selected_; break;
        case KEY_DOWN: ++selected_; break;
        case KEY_END:
            selected_ = last;
            // The clamp below raises this to the last full page: 20 lines in 5 rows give 15.
            top_ = 0;
            break;
        case KEY_PGUP:
            top_ -= height;
            selected_ -= height;
            break;
        case KEY_PGDN:
            if (top_ < items_.count() - height) top_ += height;
            selected_ += height;
            break;
        default: break;
    }
    selected_ = std::clamp(selected_, 0, last);
    top_ = std::clamp(top_, std::max(selected_ - height + 1, 0), selected_);
}

bool PickList::canChoose() const {
    const PickListItem* item = items_.at(selected_);
    return item && !item->text.view().starts_with(COLOUR(1)) && !item->text.view().starts_with(INK(1));
}

int PickList::run(int* selection, KeyCode* key) {
    // preselect works with the height, so it is settled first; a window kept open retains the
    // height it had.
    if (!isOpen()) height = std::clamp(items_.count(), 1, maxHeight_);
    preselect(selection ? *selection : 0);
    open();
    for (;;) {
        draw();
        const KeyCode pressed = readKey();
        // The window stays open on this way out, and selection and key are not written.
        if (listFlags_ & PICK_ONE_KEY) return pressed;
        if (pressed == KEY_F1) {
            showHelp(helpTopic_);
        } else if (pressed == KEY_ESC || isFunctionKey(pressed) || (pressed == KEY_ENTER && canChoose())) {
            if (!(listFlags_ & PICK_KEEP_OPEN)) close();
            if (key) *key = pressed;
            if (selection && pressed != KEY_ESC) *selection = selected_ + 1;
            return pressed == KEY_ENTER ? selected_ + 1 : NOTHING_PICKED;
        } else {
            move(pressed);
        }
    }
}

}  // namespace halvex
