// The commands that tag lines.
#include "areas/help_topics.h"
#include "filelists/editor/commands.h"
#include "toolkit/screen/screen_state.h"
#include "toolkit/widgets/form.h"

namespace halvex {

// Does nothing if tags are set, so a command that calls this first can work on the tagged lines in
// either case.
void tagCurrentLineIfNone(DescList& list) {
    // A continuation line stands for its entry: by itself it would be torn out of the description.
    DescLine* entry = entryOf(list.currentLine());
    if (list.tagCount == 0) list.tag(entry ? *entry : list.currentLine());
}

std::vector<DescLine*> takeTaggedOrCurrent(DescList& list) {
    tagCurrentLineIfNone(list);
    return list.takeTagged(LineOrder::AS_LISTED);
}

// The cursor moves on after each change, so repeating the key tags a run of lines.
void toggleTag(DescList& list) {
    DescLine& line = list.currentLine();
    line.tagNumber != 0 ? list.untag(line) : list.tag(line);
    list.cursorDown();
}

// The old tags go first, so that the lines are tagged anew in the order of the list.
void tagAll(DescList& list) {
    list.clearAllTags();
    for (DescLine& line : list.lines) list.tag(line);
}

void tagByDates(DescList& list) {
    TextWindow window({screenState.rows / 2 - 2, 28, 4, 24}, "Dates for Tag", WIN_DIALOG);
    window.open();
    statusPrintf(CENTRED INKED("F10") "-Use Date  " INKED("Esc") "-Abort");
    DateTime first;
    DateTime last;
    Form form(HELP_TAGS);
    form.addFields({
        {2, 2, 8, "First date  %-8s", &first, FIELD_DATE, EDIT_UPPER},
        {3, 2, 8, "Last date   %-8s", &last, FIELD_DATE, EDIT_UPPER},
    });
    // Only Esc abandons the range; any other key that ends the form tags by the dates as they then
    // stand.
    if (form.run(window) != KEY_ESC) list.tagDateRange(first, last);
}

}  // namespace halvex
