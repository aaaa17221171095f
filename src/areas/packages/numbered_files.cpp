/*
 * Compares each area's place in the list, counted from 1, with its old number and queues removals
 * and moves; nothing is renamed here.
 */
#include "areas/packages/numbered_files.h"

#include <set>

namespace halvex {

void followRenumbering(const AreaList& list, std::initializer_list<NumberedFile> kinds,
                       platform::ReplacementGroup& changes) {
    std::set<int> stillOwned;
    for (const FileArea& area : list) stillOwned.insert(area.numberBeforeEdit);
    for (int number = 0; const FileArea& area : list) {
        if (area.numberBeforeEdit == ++number) continue;
        for (const NumberedFile& fileOf : kinds) {
            const String target = fileOf(number);
            // If old numbers 1 and 3 are left, nobody owns 2, so its file goes before 3 becomes 2.
            if (!stillOwned.contains(number)) changes.remove(target);
            if (area.numberBeforeEdit != 0) changes.move(fileOf(area.numberBeforeEdit), target);
        }
    }
}

}  // namespace halvex
