// Wrapping the entry under the cursor anew while it is edited. Wrapping moves only blanks, so the cursor's
// place in the text is the number of other characters in front of it.
#include <algorithm>

#include "areas/settings/program_config.h"
#include "filelists/model/desc_list.h"
#include "toolkit/text/strings.h"

namespace halvex {
namespace {

struct Place {
    int row;
    int col;

    bool operator==(const Place&) const = default;
};

int countNonBlanks(std::string_view text) {
    return static_cast<int>(text.size()) - static_cast<int>(std::ranges::count(text, ' '));
}

// Of the character that is number `count` of those that are not blanks, from the entry's start.
Place placeOfNonBlank(const DescLine& entry, int entryRow, int count) {
    Place place{entryRow, 0};
    int row = entryRow;
    for (const DescLine* line = &entry; line && count > 0; line = line->next, ++row) {
        const String text = line->text();
        for (int index = 0; index < text.length() && count > 0; ++index) {
            if (text[index] == ' ') continue;
            --count;
            place = {row, index + 1};
        }
    }
    return place;
}

}  // namespace

int DescList::rewrapEntry(Typing typing) {
    const DescLine& current = currentLine();
    DescLine* entry = wrapsEntries() ? entryOf(currentLine()) : nullptr;
    if (!entry) return 0;
    int entryRow = cursorRow;
    int count = countNonBlanks(substrStatic(current.text(), 0, cursorCol - 1));
    for (const DescLine* line = entry; line != &current; line = line->next, --entryRow)
        count += countNonBlanks(line->text());
    const Place before = placeOfNonBlank(*entry, entryRow, count);
    const int blanksBehind = before.row == cursorRow ? cursorCol - before.col - 1 : 1;

    const int pieces = wrapEntry(*entry, typing);

    const Place after = placeOfNonBlank(*entry, entryRow, count);
    const DescLine& line = *lines.at(after.row);
    const bool goesOnBelow =
        line.next && line.next->isContinuation() && after.col == trimRight(line.text()).length();
    if (blanksBehind > 0 && goesOnBelow) {
        // In the indent, on its way back to the line above, the cursor stays where it is.
        if (cursorRow == after.row + 1 && after == before) return pieces;
        cursorRow = after.row + 1;
        cursorCol = continuationIndent() + 1;
    } else {
        cursorRow = after.row;
        cursorCol = after.col + blanksBehind + 1;
    }
    return pieces;
}

}  // namespace halvex
