// The walk over the areas that the operations of the Global and Search menus share.
#pragma once

#include <functional>
#include <string_view>

#include "filelists/formats/list_file.h"
#include "toolkit/widgets/progress.h"

namespace halvex {

// The areas of the package's own file, as against the extra ones and PCBoard's upload areas.
inline bool isBoardArea(const FileArea& area) {
    return area.number > 0;
}

inline bool isAnyArea(const FileArea& /*area*/) {
    return true;
}

using AreaFilter = std::function<bool(const FileArea&)>;

// Looks for Esc before each area that the filter takes. False if that, or a visit's false, stopped the walk.
bool walkAreas(const AreaFilter& takes, const std::function<bool(FileArea&)>& visit);

struct ListWalk {
    AreaFilter takes;
    std::function<String(const FileArea&)> announcement;
    unsigned loadMode;
    std::string_view whenUnreadable;
};

// The same with each area's list loaded, one at a time, and a line in the log for it.
bool walkLists(TextWindow& log, const ListWalk& walk, const std::function<void(DescList&, FileArea&)>& work);

// The same for work that changes the lists. No other Halvex run changes a list between its reading and its
// saving; should it have changed on disk all the same (the board writes lists too), it is read again and the
// work done anew on what is there. The work says how its save ended, and logs it unless the list changed.
bool walkListsToChange(TextWindow& log, const ListWalk& walk,
                       const std::function<Saved(DescList&, FileArea&)>& work);

constexpr int OPERATION_LOG_COLUMN = 15;
constexpr int SEARCH_LOG_COLUMN = 20;

// An operation that changes lists must never take a directory that is not there for an empty one.
constexpr unsigned LOAD_FOR_OPERATION = LOAD_PROGRESS | LOAD_SCAN | LOAD_NEEDS_DIRECTORY;

constexpr std::string_view NOT_WRITTEN = " NOT SAVED!";

String announceScanning(const FileArea& area);

// The last words in the log, and time to read them.
void closeLog(TextWindow& log, std::string_view lastWords);

// Opens the editor on a line of an area's list as that is read, with its entries unwrapped.
void editAtLine(FileArea& area, int lineNumber);

}  // namespace halvex
