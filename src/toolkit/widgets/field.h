// One field of a form: a label, and a variable that it shows and edits.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "toolkit/dlist.h"
#include "toolkit/widgets/field_variable.h"
#include "toolkit/widgets/line_editor.h"

namespace halvex {

enum FieldType {
    FIELD_HEADING,  // the label alone, never edited
    FIELD_INT,      // this and the other numbers are blank when 0, unless their name says otherwise
    FIELD_BYTE,
    FIELD_INT_SHOW_ZERO,
    FIELD_LONG,
    FIELD_FLOAT,
    FIELD_FLOAT_SHOW_ZERO,
    FIELD_TEXT,
    FIELD_STRING,
    FIELD_DIR_TEXT,          // gets its last backslash
    FIELD_DIR_TEXT_CHECKED,  // and is offered for creation if it does not exist
    FIELD_DIR_STRING,
    FIELD_DIR_STRING_CHECKED,
    FIELD_DATE,
    FIELD_TIME,
    FIELD_TIME_BLANK,
    FIELD_NONE,
    FIELD_YESNO,
    FIELD_YESNO_BYTE,
    FIELD_CHOICE,
    FIELD_PASSWORD,
};

struct ChoiceEntry {
    std::string_view text;
    int value;
};

// What Field::edit returns in place of a key.
enum EditResult {
    EDIT_NOT_ALLOWED = 0,
    EDIT_STAY = -1,    // the form counts as changed and stays on the field
    EDIT_REDRAW = -2,  // the form counts as changed, is shown anew, and goes on to the next field
    EDIT_AGAIN = -3,
};

enum HookResult { HOOK_REFUSE, HOOK_ACCEPT, HOOK_REDRAW, HOOK_AGAIN };

struct Field;
using FieldHook = std::function<HookResult(Field&)>;

struct FieldDefinition {
    int row;
    int col;
    int width;
    std::string_view text;  // the label, then from its first "%" on the format of the value
    FieldVariable variable;
    FieldType type;
    unsigned flags = 0;  // the line editor's
    std::span<const ChoiceEntry> choices = {};
    int upSkip = 1;  // how many fields Up and Down move
    int downSkip = 1;
};

struct Field : DListNode<Field>, FieldDefinition {
    explicit Field(const FieldDefinition& definition);

    bool isEditable() const { return type != FIELD_HEADING && !(flags & EDIT_DISPLAY_ONLY); }
    void show(TextWindow& window) const;

    // Edits the value once and stores it on Enter or F10, if it was changed. Returns the key or an
    // EditResult.
    int edit(TextWindow& window);

    // Counted from 0; the number of choices if none has the value.
    int choiceIndex(int64_t value) const;

    // Narrows what a number field takes below what its variable holds.
    Field& takeOnly(int64_t least, int64_t most);

    String label;
    String format;
    int valueCol;
    String editBuffer;
    int64_t least = 0;  // what a number field takes
    int64_t most = 0;

    FieldHook beforeEdit;
    FieldHook validate;  // sees the new text in editBuffer before it is stored
    FieldHook afterStore;

private:
    String valueText() const;
    String shownValue() const;
    KeyCode editText(TextWindow& window);
    KeyCode editChoice(TextWindow& window, int& picked);
    bool store();
    bool storeNumber();
    void storeDirectory(bool changed);
};

}  // namespace halvex
