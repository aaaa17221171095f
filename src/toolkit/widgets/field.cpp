#include "toolkit/widgets/field.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <tuple>

#include "toolkit/files/directories.h"
#include "toolkit/files/paths.h"
#include "toolkit/screen/screen_state.h"
#include "toolkit/screen/window_output.h"
#include "toolkit/text/scanner.h"
#include "toolkit/widgets/dialogs.h"
#include "toolkit/widgets/help_viewer.h"
#include "toolkit/widgets/pick_list.h"

namespace halvex {
namespace {

constexpr int DATE_AND_TIME_LENGTH = 14;

enum class Kind { NOTHING, NUMBER, REAL, TEXT, DIRECTORY, DATE, TIME, YES_NO, CHOICE };

struct Traits {
    Kind kind;
    unsigned addedFlags = 0;
    bool blankWhenZero = false;
};

Traits traitsOf(FieldType type) {
    switch (type) {
        case FIELD_INT:
        case FIELD_LONG: return {Kind::NUMBER, EDIT_CLEAR_ON_TYPE, true};
        case FIELD_BYTE: return {Kind::NUMBER, 0, true};
        case FIELD_INT_SHOW_ZERO: return {Kind::NUMBER, EDIT_CLEAR_ON_TYPE};
        case FIELD_FLOAT: return {Kind::REAL, EDIT_CLEAR_ON_TYPE, true};
        case FIELD_FLOAT_SHOW_ZERO: return {Kind::REAL, EDIT_CLEAR_ON_TYPE};
        case FIELD_TEXT:
        case FIELD_STRING: return {Kind::TEXT};
        case FIELD_PASSWORD: return {Kind::TEXT, EDIT_PASSWORD};
        case FIELD_DIR_TEXT:
        case FIELD_DIR_TEXT_CHECKED:
        case FIELD_DIR_STRING:
        case FIELD_DIR_STRING_CHECKED: return {Kind::DIRECTORY};
        case FIELD_DATE: return {Kind::DATE};
        case FIELD_TIME: return {Kind::TIME};
        case FIELD_TIME_BLANK: return {Kind::TIME, 0, true};
        case FIELD_YESNO: return {Kind::YES_NO, EDIT_CLEAR_ON_TYPE | EDIT_UPPER};
        case FIELD_YESNO_BYTE: return {Kind::YES_NO};
        case FIELD_CHOICE: return {Kind::CHOICE};
        default: return {Kind::NOTHING};
    }
}

String formatOne(std::string_view format, FormatValue value) {
    return formatValues(format, {&value, 1});
}

float parseReal(std::string_view text) {
    const String number = trimLeft(replacedAll(text, ",", "."));
    float value = 0;
    std::from_chars(number.c_str(), number.c_str() + number.length(), value);
    return value;
}

// A drive letter, a colon and the root: where the directory lies does not depend on where a program
// stands, and a name without it is no place that the board can find.
bool isWholePath(std::string_view directory) {
    return directory.size() >= 3 && std::isalpha(static_cast<unsigned char>(directory[0])) &&
           directory[1] == ':' && directory[2] == '\\';
}

// False if the sysop would rather have no directory at all.
bool offerToCreate(std::string_view directory) {
    enum { CREATE = 1, DONT_CREATE };
    const int answer = chooseButton("Warning", {"Create", "DontCreate", "Skip"},
                                    formatString("Directory %s does not exist", directory));
    if (answer == CREATE && !(isWholePath(directory) && makeDirectoryOf(directory)))
        showMessage("Could not make dir %s", directory);
    return answer == CREATE || answer == DONT_CREATE;
}

}  // namespace

Field::Field(const FieldDefinition& definition)
    : FieldDefinition(definition),
      label(text.substr(0, text.find('%'))),
      format(substrStatic(text, label.length())),
      valueCol(col + displayLength(label)) {
    text = {};  // it need not outlive the call
    std::tie(least, most) = variable.numberRange();
}

Field& Field::takeOnly(int64_t leastTaken, int64_t mostTaken) {
    least = std::max(least, leastTaken);
    most = std::min(most, mostTaken);
    return *this;
}

int Field::choiceIndex(int64_t value) const {
    return static_cast<int>(std::ranges::find(choices, value, &ChoiceEntry::value) - choices.begin());
}

// The whole value, whatever the format would show of it.
String Field::valueText() const {
    const Traits traits = traitsOf(type);
    switch (traits.kind) {
        case Kind::NUMBER:
            return traits.blankWhenZero && variable.number() == 0 ? ""
                                                                  : formatString("%d", variable.number());
        case Kind::REAL:
            return traits.blankWhenZero && variable.real() == 0
                       ? ""
                       : trim(formatOne(format, double{variable.real()}));
        case Kind::TEXT:
        case Kind::DIRECTORY: return variable.text();
        case Kind::DATE: return formatDateTime(variable.dateTime(), dateStyle);
        case Kind::TIME:
            return traits.blankWhenZero && variable.dateTime().time == 0 ? ""
                                                                         : formatTime(variable.dateTime());
        case Kind::YES_NO: return variable.number() != 0 ? "Y" : "N";
        case Kind::CHOICE: {
            const auto index = static_cast<size_t>(choiceIndex(variable.number()));
            return index < choices.size() ? choices[index].text : "";
        }
        default: return "";
    }
}

String Field::shownValue() const {
    const Kind kind = traitsOf(type).kind;
    if (kind == Kind::NOTHING) return "";
    const String value = valueText();
    String shown;
    if (kind == Kind::REAL && !value.empty()) {
        shown = formatOne(format, double{variable.real()});
    } else {
        // A long text stops at the end of its field; a number is never cut.
        const int room = kind == Kind::NUMBER || width == 0 ? TO_THE_END : width;
        shown = formatOne(format,
                          substr(type == FIELD_PASSWORD ? repeatChar('X', value.length()) : value, 1, room));
    }
    return padRight(shown, width);
}

void Field::show(TextWindow& window) const {
    const Attribute before = window.attr;
    const Attribute normal = window.palette[SLOT_TEXT];
    window.attr = normal;
    putMarkup(window, row, col, label);
    window.attr =
        flags & EDIT_DISPLAY_ONLY ? withForeground(normal, BRIGHT_WHITE) : window.palette[SLOT_FIELD];
    putText(window, row, valueCol, shownValue());
    window.attr = before;
}

KeyCode Field::editText(TextWindow& window) {
    const Traits traits = traitsOf(type);
    editBuffer = valueText();
    int maxLength = std::max(width, editBuffer.length());
    if (traits.kind == Kind::DATE) maxLength = DATE_AND_TIME_LENGTH;
    const int columns = traits.kind == Kind::NUMBER ? shownValue().length() : width;
    return editLine(window, row, valueCol, columns, &editBuffer, flags | traits.addedFlags,
                    std::min(maxLength, variable.maxTextLength()));
}

KeyCode Field::editChoice(TextWindow& window, int& picked) {
    const KeyCode key = editLine(window, row, valueCol, width, nullptr, flags | EDIT_DISPLAY_ONLY);
    if (key == KEY_END || key == KEY_HOME || key == KEY_LEFT || key == KEY_RIGHT) return KEY_DOWN;
    if (key != KEY_ENTER) return key;

    PickList list(0, 5, 20, screenState.rows - 8, trim(label), HELP_CONTEXT);
    for (const ChoiceEntry& choice : choices) list.addItem(choice.text);
    int selection = choiceIndex(variable.number()) + 1;
    picked = list.run(&selection);
    return KEY_ENTER;
}

void Field::storeDirectory(bool changed) {
    const String directory = ensureTrailingBackslash(trimRight(editBuffer));
    const bool checked = type == FIELD_DIR_TEXT_CHECKED || type == FIELD_DIR_STRING_CHECKED;
    if (checked && !directory.empty() && !(isWholePath(directory) && checkDirectory(directory)) &&
        !offerToCreate(directory)) {
        variable.setText("");
    } else if (changed) {
        variable.setText(directory);
    }
}

// A number that the variable cannot hold would come back as another one, and a text that is no number
// as 0: both are refused with the range that the field takes. An empty field is 0.
bool Field::storeNumber() {
    const String typed = trim(editBuffer);
    int64_t value = 0;
    const char* end = typed.c_str() + typed.length();
    const char* digits = typed.c_str() + (typed[0] == '+' ? 1 : 0);
    const auto [stop, error] = std::from_chars(digits, end, value);
    if (!typed.empty() && (stop != end || error != std::errc() || value < least || value > most)) {
        showMessage("%s takes a number from %d to %d", trim(label), least, most);
        return false;
    }
    variable.setNumber(value);
    return true;
}

// False if the text is no value of the field's type.
bool Field::store() {
    const Kind kind = traitsOf(type).kind;
    const bool changed = editBuffer != valueText();
    if (kind == Kind::DIRECTORY) storeDirectory(changed);
    if (!changed) return true;
    switch (kind) {
        case Kind::NUMBER: return storeNumber();
        case Kind::REAL: variable.real() = parseReal(editBuffer); break;
        case Kind::TEXT: variable.setText(editBuffer); break;
        case Kind::TIME: variable.dateTime() = parseTime(editBuffer); break;
        case Kind::YES_NO: variable.setNumber(upperCase(editBuffer[0]) == 'Y' ? 1 : 0); break;
        case Kind::DATE:
            if (!parseDateTime(editBuffer).isValid()) return false;
            variable.dateTime() = parseDateTime(editBuffer);
            break;
        default: break;
    }
    return true;
}

int Field::edit(TextWindow& window) {
    const auto ask = [this](const FieldHook& hook) { return hook ? hook(*this) : HOOK_ACCEPT; };
    const auto finish = [&](int result) {
        show(window);
        return result;
    };
    if (ask(beforeEdit) == HOOK_REFUSE) return EDIT_NOT_ALLOWED;
    show(window);

    int picked = NOTHING_PICKED;
    const KeyCode key = type == FIELD_CHOICE ? editChoice(window, picked) : editText(window);
    // F10 saves the form with what is typed into this field, which it stores as Enter would.
    const bool storesBeforeSaving = key == KEY_F10 && type != FIELD_CHOICE && editBuffer != valueText();
    if (key != KEY_ENTER && !storesBeforeSaving) return finish(key);

    const HookResult verdict = ask(validate);
    if (verdict == HOOK_REFUSE) return finish(EDIT_STAY);
    if (verdict == HOOK_AGAIN) return finish(EDIT_AGAIN);
    int result = verdict == HOOK_REDRAW ? int{EDIT_REDRAW} : int{KEY_ENTER};

    if (picked != NOTHING_PICKED) {
        variable.setNumber(choices[static_cast<size_t>(picked - 1)].value);
        result = EDIT_STAY;
    } else if (!store()) {
        return finish(EDIT_STAY);
    }
    show(window);

    const HookResult reaction = ask(afterStore);
    if (reaction == HOOK_REFUSE) return finish(EDIT_STAY);
    if (storesBeforeSaving) return finish(KEY_F10);
    return finish(reaction == HOOK_REDRAW ? EDIT_REDRAW : result);
}

}  // namespace halvex
