// Sorting by "Default Sort". Only the entries of existing files move, each with the lines that continue it;
// they change places among themselves, and every other line keeps its place between them.
#include <algorithm>
#include <string_view>
#include <vector>

#include "areas/settings/program_config.h"
#include "filelists/model/desc_list.h"
#include "toolkit/text/strings.h"
#include "toolkit/widgets/progress.h"

namespace halvex {
namespace {

constexpr int DESCRIPTION_KEY_COLUMN = 15;

struct Block {
    DescLine* entry;
    int lineCount;
    String descriptionKey;
};

bool comesBefore(const Block& a, const Block& b, int sortKey) {
    const bool descending = sortKey > SORT_DESCENDING;
    const Block& low = descending ? b : a;
    const Block& high = descending ? a : b;
    switch (sortKey % SORT_DESCENDING) {
        case SORT_BY_DATE: return DateTime::less(low.entry->dateTime, high.entry->dateTime);
        case SORT_BY_SIZE: return low.entry->size < high.entry->size;
        case SORT_BY_DESCRIPTION:
            // Entries without a description come first in both directions.
            if (a.descriptionKey.empty() || b.descriptionKey.empty()) return !b.descriptionKey.empty();
            return compareNoCase(low.descriptionKey, high.descriptionKey) < 0;
        default: return low.entry->name.view() < high.entry->name.view();
    }
}

Block blockAt(DescLine& entry, int sortKey) {
    Block block{&entry, 1, {}};
    for (const DescLine* line = entry.next; line && line->has(LINE_CONTINUATION); line = line->next)
        ++block.lineCount;
    if (sortKey % SORT_DESCENDING == SORT_BY_DESCRIPTION)
        block.descriptionKey = substr(entry.text(), DESCRIPTION_KEY_COLUMN);
    return block;
}

// Every entry of a file that is there moves, a second entry of the same name too: left in its place, it
// would stand elsewhere after each sort.
class EntriesThatMove {
public:
    // Only the names of entries that are not marked as there are looked up: most lists have few of them.
    explicit EntriesThatMove(const DescList& list) {
        std::vector<std::string_view> unmarked;
        for (const DescLine& line : list.lines) {
            if (line.isEntry() && !line.isExistingFile()) unmarked.push_back(line.name.view());
        }
        if (unmarked.empty()) return;
        std::ranges::sort(unmarked);
        for (const DescLine& line : list.lines) {
            if (line.isExistingFile() && std::ranges::binary_search(unmarked, line.name.view()))
                there_.push_back(line.name.view());
        }
        std::ranges::sort(there_);
    }

    bool operator()(const DescLine& line) const {
        return line.isExistingFile() ||
               (line.isEntry() && !there_.empty() && std::ranges::binary_search(there_, line.name.view()));
    }

private:
    std::vector<std::string_view> there_;  // names of files that are there, which an unmarked entry names too
};

// Unwrapping takes lines away: the range ends in front of the same line as before, not at the same position,
// or it would take in lines behind it (the orphans, which are then written among entries). Returns the last
// position anew.
int unwrapKeepingRange(DescList& list, int last) {
    const DescLine* behind = last > 0 && last < list.lines.count() ? list.lines.at(last) : nullptr;
    while (behind && behind->isContinuation()) behind = behind->next;
    list.unwrapAll(UNLIMITED_ROOMS);
    if (last == 0) return 0;
    return behind ? list.lines.indexOf(*behind) : list.lines.count();
}

}  // namespace

void DescList::markContinuations() {
    for (bool inEntry = false; DescLine & line : lines) {
        const bool continues = inEntry && line.isPlainText() &&
                               (line.text().length() > NAME_COLUMN_WIDTH || line.isContinuation());
        continues ? line.set(LINE_CONTINUATION) : line.clear(LINE_CONTINUATION);
        inEntry = continues || line.isEntry();
    }
}

void DescList::sortRange(int first, int last) {
    const Working working;
    markContinuations();
    if (wrapsEntries()) last = unwrapKeepingRange(*this, last);
    if (first < 1 || first >= lines.count()) first = 1;
    if (last == 0) last = lines.count();
    if (last > lines.count() || last <= first) last = first + 1;

    // The range as a row of places, each either a line that stays or null for a block.
    const int sortKey = programConfig.defaultSort;
    std::vector<DescLine*> places;
    std::vector<Block> blocks;
    const EntriesThatMove moves(*this);
    DescLine* line = lines.at(first - 1);
    for (int position = first; line && position <= last;) {
        places.push_back(moves(*line) ? nullptr : line);
        const int lineCount = places.back() ? 1 : blocks.emplace_back(blockAt(*line, sortKey)).lineCount;
        for (int step = 0; step < lineCount; ++step, ++position) line = line->next;
    }
    std::ranges::stable_sort(
        blocks, [sortKey](const Block& a, const Block& b) { return comesBefore(a, b, sortKey); });

    DescLine* behindRange = line;
    for (auto block = blocks.begin(); DescLine * staying : places) {
        DescLine* moving = staying ? staying : block->entry;
        for (int left = staying ? 1 : (block++)->lineCount; left > 0; --left) {
            place(behindRange, lines.extract(*std::exchange(moving, moving->next)));
        }
    }
}

}  // namespace halvex
