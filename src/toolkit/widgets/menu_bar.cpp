/*
 * Runs a bar of pull-down menus until an item without an action is chosen or Esc is pressed on the
 * closed bar. run calls browse, which redraws bar, open menu and status line before it reads a key
 * and in the end returns the chosen item. run then performs the item's action and browses again,
 * or turns the item into a number. The selections are kept between rounds, so the bar comes back
 * where the user left it.
 */
#include "toolkit/widgets/menu_bar.h"

#include <algorithm>

#include "toolkit/screen/keys.h"
#include "toolkit/screen/screen_state.h"
#include "toolkit/screen/window_output.h"
#include "toolkit/text/strings.h"
#include "toolkit/widgets/help_viewer.h"

namespace halvex {
namespace {

constexpr int HELP_HINT_COLUMN = 71;
constexpr int CODES_PER_MENU = 100;

void showStatus(std::string_view text) {
    statusPrintf("%s", text.empty() ? CENTRED COLOURED("F1") "-Help " COLOURED("ESC") "-Exit" : text);
}

Slot colourOf(const MenuItem& item, bool highlighted) {
    if (item.code == ITEM_DISABLED)
        return highlighted ? SLOT_MENU_UNAVAILABLE_SELECTED : SLOT_MENU_UNAVAILABLE;
    return highlighted ? SLOT_MENU_SELECTED : SLOT_MENU_TEXT;
}

}  // namespace

TextWindow& Menu::openPulldown(int row, int col) {
    int widest = 0;
    for (const MenuItem& item : items) widest = std::max(widest, displayLength(item.text));
    // The size comes from the items present at opening; ones added later count once the menu has
    // been closed and opened again.
    TextWindow& window =
        pulldown.emplace(WindowPlace{row, col, items.count(), widest + 2}, "", WIN_POPUP,
                         ColourGroup{SLOT_MENU_BORDER, SLOT_MENU_TEXT, SLOT_MENU_LABEL, SLOT_MENU_HIGHLIGHT});
    window.open(Animation::NONE);
    return window;
}

void Menu::draw(int row, int col) {
    TextWindow& window = pulldown ? *pulldown : openPulldown(row, col);
    for (int index = 0; const MenuItem& item : items) {
        const bool highlighted = index++ == selected;
        window.attr = window.palette[colourOf(item, highlighted)];
        putMarkup(window, index, 1,
                  item.isSeparator() ? repeatChar(GLYPH_HORIZONTAL, window.width) : String(item.text));
        if (highlighted) showStatus(item.statusText);
    }
}

void Menu::step(int direction) {
    // Counting the tries ends the loop in a menu of nothing but separators and skips it in an
    // empty one, where the modulo would divide by zero. Going up from item 0 of 4 gives (0 - 1 +
    // 4) % 4 = 3.
    for (int tried = 0; tried < items.count(); ++tried) {
        selected = (selected + direction + items.count()) % items.count();
        if (!items.at(selected)->isSeparator()) return;
    }
}

void Menu::moveSelection(KeyCode key) {
    if (key == KEY_UP || key == KEY_DOWN) step(key == KEY_UP ? -1 : 1);
    if (key == KEY_HOME || key == KEY_PGUP) selected = 0;
    if (key == KEY_END || key == KEY_PGDN) selected = std::max(items.count() - 1, 0);
}

void MenuBar::addMenu(std::string_view name, std::initializer_list<MenuEntry> entries) {
    menus_.append(std::make_unique<Menu>(name));
    for (const MenuEntry& entry : entries) addItem(entry);
}

void MenuBar::addItem(const MenuEntry& entry) {
    if (Menu* last = menus_.tail()) last->items.append(std::make_unique<MenuItem>(entry));
}

// Returns the column at which the selected menu begins.
int MenuBar::drawBar() const {
    const Attribute normal = desktop.palette[SLOT_MENU_TEXT];
    int selectedColumn = 0;
    desktop.attr = normal;
    putMarkup(desktop, 1, 1, " ");
    for (int index = 0; const Menu& menu : menus_) {
        const bool isSelected = index++ == selected_;
        // Taken before the name is printed, so it is the column of the blank in front of it.
        if (isSelected) selectedColumn = desktop.curCol;
        desktop.attr = isSelected ? desktop.palette[SLOT_MENU_SELECTED] : normal;
        printfAt(desktop, 0, 0, " %s ", menu.name);
    }
    desktop.attr = normal;
    clearToEndOfLine(desktop);
    printfAt(desktop, 1, HELP_HINT_COLUMN, "%c F1=Help", GLYPH_SQUARE);
    return selectedColumn;
}

// Until an item is chosen, or null for Esc on the closed bar.
MenuItem* MenuBar::browse() {
    for (bool open = true;;) {
        Menu& menu = *menus_.at(selected_);
        const int column = drawBar();
        // Null while the menu is closed; F1 then falls back on HELP_ON_HELP.
        MenuItem* item = open ? menu.items.at(menu.selected) : nullptr;
        if (open) {
            menu.draw(2, column);
        } else {
            showStatus("");
        }

        const KeyCode key = readKey();
        if (key == KEY_F1) {
            showHelp(item ? item->helpTopic : HELP_ON_HELP);
        } else if (key == KEY_LEFT || key == KEY_RIGHT) {
            // open keeps its value, so a menu that was down is replaced by its neighbour in the
            // next round. Adding the count lets Left from menu 0 of 5 reach (0 + 5 - 1) % 5 = 4.
            menu.closePulldown();
            selected_ = (selected_ + menus_.count() + (key == KEY_LEFT ? -1 : 1)) % menus_.count();
        } else if (!open) {
            if (key == KEY_ESC) return nullptr;
            open = key == KEY_ENTER || key == KEY_UP || key == KEY_DOWN;
        } else if (key == KEY_ESC) {
            menu.closePulldown();
            open = false;
        } else if (key == KEY_ENTER && item && item->code != ITEM_DISABLED) {
            menu.closePulldown();
            return item;
        } else {
            // Enter on a disabled item also ends up here and has no effect.
            menu.moveSelection(key);
        }
    }
}

int MenuBar::run() {
    while (!menus_.empty()) {
        const std::vector<Cell> topRow = desktop.readCells(1, 1, SCREEN_COLUMNS);
        const MenuItem* item = browse();
        if (!item) break;
        // The row that the bar covered is put back first, so the action starts without the bar on
        // the screen.
        desktop.writeCells(1, 1, topRow);
        if (!item->action) {
            // The fifth item of the third menu gives 2 * 100 + 4 + 1 = 205. The numbers stay
            // distinct while no menu has more than 100 items.
            return item->code == ITEM_ENABLED
                       ? selected_ * CODES_PER_MENU + menus_.at(selected_)->selected + 1
                       : item->code;
        }
        const HelpContext help(item->helpTopic);
        item->action();
    }
    return 0;
}

}  // namespace halvex
