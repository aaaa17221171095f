// A line's file name, and its normal form.
#include <algorithm>

#include "areas/settings/program_config.h"
#include "filelists/model/desc_list.h"
#include "platform/files/dos_name.h"
#include "platform/files/files.h"
#include "toolkit/files/paths.h"
#include "toolkit/text/strings.h"

namespace halvex {
namespace {

constexpr std::string_view NAME_SIGNS = "_$@?!#(){}~";

}  // namespace

bool beginsLikeEntry(std::string_view text) {
    if (text.empty()) return false;
    const char c = text[0];
    return isAlphanumeric(c) || isLetter(c) || NAME_SIGNS.find(c) != std::string_view::npos ||
           (c == '-' && programConfig.allowDashInName);
}

int continuationIndent() {
    // A DIR file lines its continuation lines up behind the counter only where they are wrapped.
    const bool behindCounter =
        !programConfig.counterFormat.empty() && (programConfig.useAutoWrap || !programConfig.isPcboard());
    // The indent takes in the format's own characters and the blank behind the counter: a
    // counterFormat of five characters puts the text six columns further right.
    return NAME_COLUMN_WIDTH + (behindCounter ? programConfig.counterFormat.length() + 1 : 0);
}

String continuationText(std::string_view text) {
    return repeatChar(' ', continuationIndent()) + text;
}

std::string_view textBehindIndent(std::string_view text) {
    const size_t blanks = std::min(text.find_first_not_of(' '), text.size());
    // At most the indent is taken off, and further blanks belong to the text: with an indent of
    // 19, a line beginning with 21 blanks keeps two.
    return text.substr(std::min(blanks, static_cast<size_t>(continuationIndent())));
}

bool blankInNameColumns(std::string_view text) {
    // A line of blanks alone passes too if it is long enough, as find_first_not_of then gives
    // npos, the largest value.
    return text.size() >= NAME_COLUMN_WIDTH && text.find_first_not_of(' ') >= NAME_COLUMN_WIDTH;
}

bool DescLine::isContinuation() const {
    return !isEntry() && !has(LINE_HEADING) && blankInNameColumns(text());
}

std::optional<String> DescLine::filePath() const {
    if (!owner || owner->areaPath.empty() || !platform::isValidDosName(name)) return std::nullopt;
    return owner->areaPath + name;
}

void DescLine::parseName() {
    parseName(text());
}

void DescLine::parseName(std::string_view lineText) {
    if (beginsLikeEntry(lineText)) {
        // The cut comes first: of a longer word, the first LONGEST_FILE_NAME characters become the
        // name. hasNameColumn therefore measures the word in the text as well.
        name = upperCase(ensureDot(firstWordOf(lineText.substr(0, LONGEST_FILE_NAME))));
        set(LINE_ENTRY);
        clear(LINE_CONTINUATION | LINE_COMMENT | LINE_ODD_NAME | LINE_HEADING);
        return;
    }
    name = "";
    clear(LINE_ENTRY | LINE_EXISTS | LINE_DUPLICATE | LINE_ORPHAN | LINE_COMMENT);
    if (firstWordOf(lineText).empty()) clear(LINE_ODD_NAME);
}

void DescLine::refresh() {
    const auto nameBefore = name;
    // Noted before parseName, which clears the flag.
    const bool wasComment = has(LINE_COMMENT);
    parseName();
    if (has(LINE_ODD_NAME)) return;
    const bool mayLook = !owner || !owner->noFileCheck;
    // Without a look at the disk, an unchanged name keeps the size, date and flags it had.
    if (!mayLook && isEntry() && name.view() == nameBefore.view()) return;

    const auto path = mayLook ? filePath() : std::nullopt;
    if (const auto file = path ? platform::findFile(*path) : std::nullopt) {
        size = file->size;
        dateTime = DateTime::fromDos(file->time);
        set(LINE_EXISTS);
        return;
    }
    size = 0;
    clear(LINE_EXISTS | LINE_DUPLICATE);
    // An entry whose file was looked for and not found keeps its date, though its size becomes 0.
    if (!mayLook || !isEntry()) dateTime = {};
    // A comment becomes an entry only when it comes to name a file that is there.
    if (wasComment && isEntry()) makeComment();
}

void DescLine::makeComment() {
    name = "";
    // Assigned, not added: the entry flag and all others go at once.
    flags = LINE_COMMENT;
}

String descriptionOf(std::string_view lineText) {
    // The description begins at the first character behind the name, but no later than the name
    // column's end: "A.ZIP Text" gives offset 6, while blanks beyond NAME_COLUMN_WIDTH stay part
    // of the description.
    const size_t start = lineText.find_first_not_of(' ', firstWordOf(lineText).size());
    return substrStatic(lineText, static_cast<int>(std::min<size_t>(start, NAME_COLUMN_WIDTH)));
}

String DescLine::description() const {
    return descriptionOf(text());
}

bool DescLine::hasNameColumn() const {
    return isEntry() && name.length() <= LONGEST_FILE_NAME && hasNameColumn(text());
}

bool DescLine::hasNameColumn(std::string_view lineText) const {
    return isEntry() && name.length() <= LONGEST_FILE_NAME &&
           firstWordOf(lineText).size() <= LONGEST_FILE_NAME;
}

void DescLine::setDescription(std::string_view newDescription) {
    // The name as it is spelled in the list, which the format keeps.
    const String oldText = text();
    String newText(firstWordOf(oldText));
    newText = padRight(newText, NAME_COLUMN_WIDTH) + newDescription;
    if (newText.view() == oldText.view()) return;
    setText(newText);
}

void DescLine::normalize() {
    if (hasNameColumn()) setDescription(trimLeft(description()));
}

void DescLine::renameEntry(std::string_view newName) {
    const String whole = text();
    // Measured with the same cut as in parseName, so what a longer word has beyond it moves into
    // the description.
    const auto oldNameLength =
        static_cast<int>(firstWordOf(whole.view().substr(0, LONGEST_FILE_NAME)).size());
    const String newText = String(newName) + ' ' + substrStatic(whole, oldNameLength);
    if (!setText(newText)) return;
    // parseName comes first, as normalize goes by the new name and the entry flag when it lines
    // the description up again.
    parseName();
    normalize();
}

}  // namespace halvex
