#include "shell/area_walk.h"

#include <algorithm>

#include "areas/settings/program_config.h"
#include "filelists/editor/editor.h"
#include "platform/files/drives.h"
#include "platform/screen/console.h"
#include "toolkit/temporarily.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {
namespace {

constexpr int CLOSING_PAUSE = 2000;
constexpr int MOST_READINGS = 3;  // of a list that keeps changing on disk while it is worked on

// The package's default extra areas stand for floppy drives, which a board on Linux seldom has; a night's
// run would otherwise tell of them every time.
bool isLeftOut(const FileArea& area) {
    return programConfig.batchFlags != 0 && !isBoardArea(area) && !platform::isOnMappedDrive(area.path);
}

}  // namespace

bool walkAreas(const AreaFilter& takes, const std::function<bool(FileArea&)>& visit) {
    return std::ranges::all_of(fileAreaList, [&](FileArea& area) {
        return !takes(area) || isLeftOut(area) || (!checkEscAbort() && visit(area));
    });
}

bool walkLists(TextWindow& log, const ListWalk& walk, const std::function<void(DescList&, FileArea&)>& work) {
    DescList list;
    return walkAreas(walk.takes, [&](FileArea& area) {
        logPrintf(log, "%s", walk.announcement(area));
        const Load result = loadDescList(list, walk.loadMode, area);
        if (result == Load::DONE) {
            work(list, area);
        } else {
            logPrintf(log, "%s", walk.whenUnreadable);
        }
        return result != Load::ABORTED;
    });
}

bool walkListsToChange(TextWindow& log, const ListWalk& walk,
                       const std::function<Saved(DescList&, FileArea&)>& work) {
    DescList list;
    return walkAreas(walk.takes, [&](FileArea& area) {
        logPrintf(log, "%s", walk.announcement(area));
        // Read without the list's lock: a save that has something to write takes it, and finds the list
        // changed if another run wrote it meanwhile, which then is read again.
        const ListLock checked = checkListOf(area);
        if (!checked.checked()) {
            logPrintf(log, "%s", NOT_WRITTEN);
            return true;
        }
        for (int reading = 1;; ++reading) {
            const Load result = loadDescList(list, walk.loadMode, area);
            if (result != Load::DONE) {
                logPrintf(log, "%s", walk.whenUnreadable);
                return result != Load::ABORTED;
            }
            if (work(list, area) != Saved::CHANGED_ON_DISK) return true;
            if (reading == MOST_READINGS) {
                reportChangedOnDisk(list);
                logPrintf(log, "%s", NOT_WRITTEN);
                return true;
            }
        }
    });
}

String announceScanning(const FileArea& area) {
    return formatString("\n Scanning %-25.25s", area.name);
}

void closeLog(TextWindow& log, std::string_view lastWords) {
    logPrintf(log, "%s", lastWords);
    platform::delay(CLOSING_PAUSE);
}

void editAtLine(FileArea& area, int lineNumber) {
    const Temporarily unwrapped(programConfig.wrapByDefault, false);
    DescList list;
    editAreaDescriptions(list, area, lineNumber);
}

}  // namespace halvex
