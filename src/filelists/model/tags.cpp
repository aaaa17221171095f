// The tags of a list: the numbers 1 to tagCount, in the order of tagging.
#include <algorithm>

#include "filelists/model/desc_list.h"

namespace halvex {
namespace {

void sortByTag(std::vector<DescLine*>& tagged) {
    std::ranges::sort(tagged, {}, &DescLine::tagNumber);
}

}  // namespace

void DescList::tag(DescLine& line) {
    untag(line);
    line.tagNumber = ++tagCount;
    taggedBytes += line.size;
}

// Closing the gap is put off, so that removing many tagged lines does not take a walk for each.
void DescList::untag(DescLine& line) {
    tagsHaveGaps = tagsHaveGaps || line.tagNumber != 0;
    line.tagNumber = 0;
}

void DescList::closeTagGaps() {
    if (!tagsHaveGaps) return;
    std::vector<DescLine*> tagged;
    for (DescLine& line : lines) {
        if (line.tagNumber != 0) tagged.push_back(&line);
    }
    sortByTag(tagged);
    clearAllTags();
    for (DescLine* line : tagged) tag(*line);
}

void DescList::clearAllTags() {
    for (DescLine& line : lines) line.tagNumber = 0;
    tagCount = 0;
    taggedBytes = 0;
    tagsHaveGaps = false;
}

void DescList::tagDateRange(DateTime first, DateTime last) {
    for (DescLine& line : lines) {
        const bool tooLate = !last.isZero() && DateTime::greater(line.dateTime, last);
        if (line.isExistingFile() && !DateTime::less(line.dateTime, first) && !tooLate) tag(line);
    }
}

std::vector<DescLine*> DescList::takeTagged(LineOrder order) {
    std::vector<DescLine*> tagged;
    for (DescLine* line = lines.head(); line;
         line = line->tagNumber != 0 ? lineAfterEntry(*line) : line->next) {
        if (line->tagNumber != 0) tagged.push_back(line);
    }
    if (order == LineOrder::AS_TAGGED) sortByTag(tagged);
    clearAllTags();
    return tagged;
}

}  // namespace halvex
