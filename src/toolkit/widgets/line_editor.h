// The one-line editor under every form field and input box.
#pragma once

#include <optional>

#include "toolkit/screen/keys.h"
#include "toolkit/screen/window.h"

namespace halvex {

enum EditFlag : unsigned {
    EDIT_CLEAR_ON_TYPE = 0x001,   // typing first of all replaces the whole text
    EDIT_EXIT_WHEN_FULL = 0x002,  // typing into the last column is as good as Enter
    EDIT_UPPER = 0x004,
    EDIT_LOWER = 0x008,
    EDIT_PASSWORD = 0x010,
    EDIT_OVERWRITE = 0x020,
    EDIT_DISPLAY_ONLY = 0x040,
    EDIT_NO_NAVIGATION = 0x100,
    EDIT_CAPITALISE = 0x200,
    EDIT_ENDS_FORM = 0x400,  // for a form's field: Enter here ends the form
};

// Edits `text`, or what the screen shows there if that is null, and returns the key that ended editing.
// Every ending but Tab stores the text. It may grow to the width of the field or to its own length at the
// start, whichever is more, unless `maxLength` says otherwise; what the field cannot show scrolls.
KeyCode editLine(TextWindow& window, int row, int col, int width, String* text, unsigned flags,
                 std::optional<int> maxLength = std::nullopt);

}  // namespace halvex
