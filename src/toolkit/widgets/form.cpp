#include "toolkit/widgets/form.h"

#include <algorithm>

#include "toolkit/widgets/dialogs.h"
#include "toolkit/widgets/help_viewer.h"

namespace halvex {
namespace {

constexpr int MOVING_KEYS[] = {KEY_UP, KEY_DOWN, KEY_PGUP, KEY_PGDN, KEY_HOME, KEY_END};

}  // namespace

Field& Form::addField(const FieldDefinition& definition) {
    return fields.append(std::make_unique<Field>(definition));
}

void Form::addFields(std::initializer_list<FieldDefinition> definitions) {
    for (const FieldDefinition& definition : definitions) addField(definition);
}

void Form::showAll(TextWindow& window) const {
    for (const Field& field : fields) field.show(window);
}

Field& Form::step(Field& from, Direction direction, int count) const {
    Field* field = &from;
    while (count > 0) {
        if (direction == Direction::FORWARD) {
            field = field->next ? field->next : fields.head();
        } else {
            field = field->prev ? field->prev : fields.tail();
        }
        if (field->isEditable()) --count;
    }
    return *field;
}

bool Form::endsOnMove(int key) const {
    return flags & FORM_EXIT_ON_MOVE && std::ranges::count(MOVING_KEYS, key) != 0;
}

KeyCode Form::editFields(TextWindow& window, Field& first) {
    bool changed = false;
    for (Field* field = &first;;) {
        int result = field->edit(window);
        if (result == EDIT_NOT_ALLOWED) result = readKey();  // so that there is a way off the field
        if (endsOnMove(result)) return static_cast<KeyCode>(result);
        changed = changed || result == KEY_ENTER || result == EDIT_STAY || result == EDIT_REDRAW;

        switch (result) {
            case KEY_ENTER:
                if (field->flags & EDIT_ENDS_FORM) return flags & FORM_EXIT_ON_MOVE ? KEY_ENTER : KEY_F10;
                [[fallthrough]];
            case KEY_TAB: field = &step(*field, Direction::FORWARD); break;
            case KEY_SHIFT_TAB: field = &step(*field, Direction::BACK); break;
            case KEY_DOWN: field = &step(*field, Direction::FORWARD, field->downSkip); break;
            case KEY_UP: field = &step(*field, Direction::BACK, field->upSkip); break;
            case KEY_F1: showHelp(HELP_CONTEXT); break;
            case EDIT_REDRAW:
                showAll(window);
                field = &step(*field, Direction::FORWARD);
                break;
            case KEY_PGUP:
            case KEY_PGDN:
            case KEY_HOME:
            case KEY_END:
            case EDIT_STAY:
            case EDIT_AGAIN: break;
            case KEY_ESC: {
                const SaveAnswer answer = changed ? askToSave() : SaveAnswer::QUIT;
                if (answer == SaveAnswer::CANCEL) break;
                return answer == SaveAnswer::SAVE ? KEY_F10 : KEY_ESC;
            }
            default: return static_cast<KeyCode>(result);
        }
    }
}

KeyCode Form::run(TextWindow& window) {
    showAll(window);
    const auto first = std::ranges::find_if(fields, &Field::isEditable);
    if (first == fields.end()) return KEY_ESC;

    const HelpContext help(helpTopic_);
    return editFields(window, *first);
}

}  // namespace halvex
