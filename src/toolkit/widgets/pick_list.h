// A scrolling list of lines in a window, of which the user chooses one.
#pragma once

#include <string_view>

#include "toolkit/dlist.h"
#include "toolkit/screen/keys.h"
#include "toolkit/screen/window.h"

namespace halvex {

enum PickFlag : unsigned {
    PICK_ONE_KEY = 0x01,  // run() returns the first key
    PICK_KEEP_OPEN = 0x10,
};

constexpr int NOTHING_PICKED = -1;

// A line that begins in markup colour 1 is a heading and cannot be chosen.
struct PickListItem : DListNode<PickListItem> {
    explicit PickListItem(std::string_view line) : text(line) {}
    String text;
};

class PickList : public TextWindow {
public:
    // The width follows the title and the lines, and the height is at most `maxHeight`.
    PickList(unsigned listFlags, int atRow, int atCol, int maxHeight, std::string_view titleText,
             int helpTopic, unsigned windowFlags = WIN_POPUP);

    void addItem(std::string_view text);
    void removeAllItems() { items_.clear(); }

    void draw();

    // The number of the line chosen with Enter, counted from 1; NOTHING_PICKED for Esc and for F2 to F10.
    // `selection` names the line to start on and gets the one that was highlighted, unless it was Esc.
    int run(int* selection = nullptr, KeyCode* key = nullptr);

private:
    void preselect(int line);
    void move(KeyCode key);
    bool canChoose() const;

    DList<PickListItem> items_;
    int selected_ = 0;
    int top_ = 0;
    unsigned listFlags_;
    int helpTopic_;
    int maxHeight_;
};

}  // namespace halvex
