// Loading and saving an area's description list in the format of the board's package.
#pragma once

#include <string_view>

#include "filelists/model/desc_list.h"

namespace halvex {

enum LoadMode : unsigned {
    LOAD_PROGRESS = 0x01,
    LOAD_SCAN = 0x02,             // compare with the directory; without it every entry counts as existing
    LOAD_DUPLICATES = 0x04,       // after the scan
    LOAD_NEEDS_DIRECTORY = 0x20,  // fail if the scan cannot be done, rather than find every file missing
    LOAD_BARE_ORPHANS = 0x40,     // nobody will read the orphans' descriptions, so spare the work
};
constexpr unsigned LOAD_FOR_EDITING = LOAD_PROGRESS | LOAD_SCAN | LOAD_DUPLICATES;

enum class Load {
    DONE,  // an absent list file is an empty list
    NOT_THERE,
    FAILED,
    ABORTED,
};

// Whatever goes wrong is reported here, and leaves a list that saveDescList refuses.
[[nodiscard]] Load loadDescList(DescList& list, unsigned mode, const FileArea& area);

enum SaveMode {
    SAVE_NO_ORPHANS,
    SAVE_ORPHANS,  // if "AutoAdd Orphans" is on
};

// Replaces the list's file as a whole. A failure is reported here, and leaves the orphan marks as they were.
[[nodiscard]] bool saveDescList(DescList& list, SaveMode mode);

// Those of the list's format, which wrapping and unwrapping keep to.
LineRooms lineRoomsOf(const DescList& list);
// How wide the wrapped shape breaks lines, "Description Length" wide, within the rooms of a format.
LineRooms wrappedRooms(LineRooms rooms);

// The same as FILES.BBS text, whatever the list's own format.
bool exportFilesBbs(DescList& list);

// Absolute and ending in a backslash, or empty for an area without a path.
String directoryOfArea(const FileArea& area);

// The file that really holds an area's list, which under RemoteAccess 2.00 is not the one it names.
String storedListPath(int areaNumber, std::string_view listFile);

void showNoSuchPath(std::string_view directory);

}  // namespace halvex
