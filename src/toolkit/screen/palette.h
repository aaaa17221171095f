// The 100 colours of the program. Every window takes a copy, and moves its own group of colours into the
// few slots with which it draws.
#pragma once

#include <array>

#include "platform/screen/video.h"

namespace halvex {

using platform::Attribute;
using Palette = std::array<Attribute, 100>;

enum Slot {
    SLOT_SCREEN_BACKGROUND = 1,
    SLOT_STATUS_TEXT = 3,
    SLOT_STATUS_HIGHLIGHT = 4,
    SLOT_STATUS_UNAVAILABLE = 5,

    // What a window draws with.
    SLOT_FRAME = 8,
    SLOT_TEXT = 9,
    SLOT_TITLE = 10,
    SLOT_MARKUP_1 = 13,
    SLOT_MARKUP_2 = 14,
    SLOT_MARKUP_3 = 15,
    SLOT_MARKUP_4 = 16,

    SLOT_FIELD = 19,
    SLOT_FIELD_HIGHLIGHT = 20,
    SLOT_FIELD_CHANGED = 21,

    SLOT_MENU_BORDER = 25,
    SLOT_MENU_TEXT,
    SLOT_MENU_LABEL,
    SLOT_MENU_HIGHLIGHT,
    SLOT_MENU_SELECTED,
    SLOT_MENU_UNAVAILABLE,
    SLOT_MENU_UNAVAILABLE_SELECTED,
    SLOT_MENU_LETTER,
    SLOT_MENU_LETTER_HIGHLIGHT,

    SLOT_POPUP_BORDER = 36,
    SLOT_POPUP_TEXT,
    SLOT_POPUP_LABEL,
    SLOT_POPUP_HIGHLIGHT,
    SLOT_POPUP_UNAVAILABLE,
    SLOT_POPUP_SELECTED,
    SLOT_POPUP_DISABLED,

    SLOT_SELECT_BORDER = 43,
    SLOT_SELECT_TEXT,
    SLOT_SELECT_LABEL,
    SLOT_SELECT_HIGHLIGHT,
    SLOT_SELECT_UNAVAILABLE,
    SLOT_SELECT_BUTTON,
    SLOT_SELECT_SELECTED,
    SLOT_SELECT_LETTER,
    SLOT_SELECT_LETTER_SELECTED,

    SLOT_HELP_BORDER = 52,
    SLOT_HELP_TEXT,
    SLOT_HELP_LABEL,
    SLOT_HELP_HIGHLIGHT,
    SLOT_HELP_LINK,
    SLOT_HELP_LINK_SELECTED = 58,

    SLOT_MESSAGE_BORDER = 59,
    SLOT_MESSAGE_TEXT,
    SLOT_MESSAGE_LABEL,

    SLOT_INFO_BORDER = 73,
    SLOT_INFO_TEXT,
    SLOT_INFO_LABEL,
    SLOT_INFO_HIGHLIGHT,
    SLOT_INFO_UNSELECTED,

    SLOT_DIALOG_BORDER = 78,
    SLOT_DIALOG_TEXT,
    SLOT_DIALOG_LABEL,
    SLOT_DIALOG_HIGHLIGHT,
    SLOT_DIALOG_UNAVAILABLE,

    SLOT_CONF_BORDER = 83,
    SLOT_CONF_TEXT,
    SLOT_CONF_LABEL,
    SLOT_CONF_HIGHLIGHT,
    SLOT_CONF_UNAVAILABLE,

    SLOT_EDIT_BORDER = 88,
    SLOT_EDIT_TEXT,
    SLOT_EDIT_LABEL,
    SLOT_EDIT_HIGHLIGHT,
    SLOT_EDIT_REVERSE,
    SLOT_EDIT_UNAVAILABLE,
    SLOT_EDIT_MISSING = 95,
    SLOT_EDIT_ORPHAN,
    SLOT_EDIT_DUPLICATE,
    SLOT_EDIT_DELETED,
};

// The slots from which a kind of window takes its colours.
struct ColourGroup {
    Slot frame;
    Slot text;
    Slot title;
    Slot markup1 = SLOT_MARKUP_1;
    Slot markup2 = SLOT_MARKUP_2;
};

constexpr ColourGroup POPUP_COLOURS{SLOT_POPUP_BORDER, SLOT_POPUP_TEXT, SLOT_POPUP_LABEL};
constexpr ColourGroup HELP_COLOURS{SLOT_HELP_BORDER, SLOT_HELP_TEXT, SLOT_HELP_LABEL, SLOT_HELP_HIGHLIGHT,
                                   SLOT_HELP_LINK};
constexpr ColourGroup MESSAGE_COLOURS{SLOT_MESSAGE_BORDER, SLOT_MESSAGE_TEXT, SLOT_MESSAGE_LABEL};
constexpr ColourGroup DIALOG_COLOURS{SLOT_DIALOG_BORDER, SLOT_DIALOG_TEXT, SLOT_DIALOG_LABEL,
                                     SLOT_DIALOG_HIGHLIGHT};

// clang-format off
constexpr Palette BUILT_IN_PALETTE = {
    0x00, 0x01, 0x09, 0x70, 0x7E, 0x7E, 0x00, 0x00, 0x70, 0x70,
    0x70, 0x7E, 0x78, 0x1E, 0x1F, 0x01, 0x01, 0x01, 0x01, 0x07,
    0x4F, 0x4F, 0x3E, 0x00, 0x00, 0x70, 0x70, 0x70, 0x7E, 0x4F,
    0x78, 0x48, 0x7E, 0x4E, 0x00, 0x00, 0x70, 0x70, 0x7F, 0x7E,
    0x78, 0x4F, 0x7F, 0x30, 0x30, 0x3F, 0x3E, 0x38, 0x3F, 0x4F,
    0x3E, 0x4E, 0x30, 0x30, 0x3F, 0x3F, 0x3E, 0x38, 0x1F, 0x4E,
    0x4F, 0x4E, 0x4E, 0x48, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x5F, 0x5F, 0x5E, 0x5E, 0x58, 0x1F, 0x17,
    0x1E, 0x1E, 0x18, 0x1F, 0x17, 0x1E, 0x1E, 0x18, 0x1F, 0x17,
    0x1E, 0x1E, 0x70, 0x18, 0x1E, 0x1C, 0x19, 0x1D, 0x1D, 0x00,
};
// clang-format on

// The colours in force: the built-in ones until the settings are loaded.
inline Palette defaultPalette = BUILT_IN_PALETTE;

constexpr Attribute YELLOW = 0x0E;
constexpr Attribute BRIGHT_WHITE = 0x0F;

constexpr Attribute withForeground(Attribute background, Attribute foreground) {
    return (background & 0xF0) | (foreground & 0x0F);
}

}  // namespace halvex
