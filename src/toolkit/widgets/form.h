// A data-entry form. Each field stores into its variable on Enter, however the form is left afterwards.
#pragma once

#include <initializer_list>

#include "toolkit/widgets/field.h"

namespace halvex {

// The cursor keys end the form instead of moving between its fields.
constexpr unsigned FORM_EXIT_ON_MOVE = 0x01;

class Form {
public:
    explicit Form(int helpTopic = 0) : helpTopic_(helpTopic) {}

    // Tab and Enter go through the fields in the order in which they were added.
    Field& addField(const FieldDefinition& definition);
    void addFields(std::initializer_list<FieldDefinition> definitions);

    void showAll(TextWindow& window) const;

    // The key that ended the form. F10 means "save", and is what Esc turns into when answered with Save.
    KeyCode run(TextWindow& window);

    DList<Field> fields;
    unsigned flags = 0;

private:
    enum class Direction { BACK, FORWARD };

    Field& step(Field& from, Direction direction, int count = 1) const;
    KeyCode editFields(TextWindow& window, Field& first);
    bool endsOnMove(int key) const;

    int helpTopic_;
};

}  // namespace halvex
