// The pull-down menu bar on the top row.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "toolkit/dlist.h"
#include "toolkit/screen/keys.h"
#include "toolkit/screen/window.h"

namespace halvex {

// What choosing an item without an action makes MenuBar::run return; any other code is returned as it is.
constexpr int ITEM_DISABLED = 0;  // cannot be chosen
constexpr int ITEM_ENABLED = 1;   // menu index * 100 + item index + 1

struct MenuEntry {
    std::string_view text;
    std::function<void()> action;
    int code = ITEM_ENABLED;
    int helpTopic = 0;
    std::string_view statusText = {};
};

inline MenuEntry menuSeparator() {
    return {"\xC4", nullptr};
}

struct MenuItem : DListNode<MenuItem>, MenuEntry {
    explicit MenuItem(const MenuEntry& entry) : MenuEntry(entry) {}
    bool isSeparator() const { return text.starts_with(menuSeparator().text); }
};

struct Menu : DListNode<Menu> {
    explicit Menu(std::string_view menuName) : name(menuName) {}

    void draw(int row, int col);
    void closePulldown() { pulldown.reset(); }
    void moveSelection(KeyCode key);

    DList<MenuItem> items;
    String name;
    int selected = 0;
    std::optional<TextWindow> pulldown;

private:
    void step(int direction);
    TextWindow& openPulldown(int row, int col);
};

class MenuBar {
public:
    // The entries' texts must outlive the bar.
    void addMenu(std::string_view name, std::initializer_list<MenuEntry> entries = {});
    void addItem(const MenuEntry& entry);

    // Runs the actions of the items chosen until one without an action is; 0 for Esc on the closed bar.
    int run();

private:
    int drawBar() const;
    MenuItem* browse();

    DList<Menu> menus_;
    int selected_ = 0;
};

}  // namespace halvex
