// Loading and saving an area's description list in the format of the board's package.
#pragma once

#include <string>
#include <string_view>

#include "filelists/model/desc_list.h"
#include "platform/files/change_lock.h"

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
// A list whose file changed on disk since it was read is not written, and that is reported as well.
[[nodiscard]] bool saveDescList(DescList& list, SaveMode mode);

enum class Saved { WRITTEN, FAILED, CHANGED_ON_DISK };

// The same for a caller that deals with a list changed on disk itself; that alone is not reported here.
[[nodiscard]] Saved saveDescListIfUnchanged(DescList& list, SaveMode mode);

// The file of those that the list was read from that is no longer as it was then, or "".
String fileChangedSinceRead(const DescList& list);
// "Cannot write ... (changed on disk since it was read); the list on disk is kept"
void reportChangedOnDisk(const DescList& list);
// Takes the files as they are now for those that the list was read from: the next save replaces them.
void takeFilesAsTheyAreNow(DescList& list);

// A list found to be one that may be written there, so that a save while this lives need not ask again;
// with the list's lock where one was taken.
class ListLock {
public:
    ListLock() = default;
    ListLock(platform::ChangeLock lock, std::string path);
    // Checked, but not locked: the save takes the lock, if it has anything to write.
    explicit ListLock(std::string path);
    ListLock(ListLock&& other) noexcept;
    ListLock& operator=(ListLock&&) = delete;
    ~ListLock();

    bool held() const { return lock_.held(); }
    bool checked() const { return !path_.empty(); }

private:
    platform::ChangeLock lock_;
    std::string path_;  // empty where not checked, or where the lock was not got
};

// Asks once whether the area's list may be written where its path says, before any work on it; the saves
// while the result lives do not ask again. Refused, that is reported and the result is not checked().
[[nodiscard]] ListLock checkListOf(const FileArea& area);

// Keeps the other Halvex runs from changing the area's list while it lives, or until this run saves the list,
// as `holding` says. When another run holds it all the while, that is reported and the result is not held().
[[nodiscard]] ListLock lockListOf(const FileArea& area,
                                  platform::Holding holding = platform::Holding::UNTIL_REPLACED);

// Keeps the other Halvex runs from changing the list's file for as long as the result lives, across its
// saves: for a move, whose file follows its description into the list. When another run holds it all the
// while, that is reported and the result is not held().
[[nodiscard]] platform::ChangeLock holdListOf(const DescList& list);

// What the line rule measures the list's lines by: its format and the settings of this run.
LineSettings lineSettingsOf(const DescList& list);

// The same as FILES.BBS text, whatever the list's own format.
bool exportFilesBbs(DescList& list);

// Absolute and ending in a backslash, or empty for an area without a path.
String directoryOfArea(const FileArea& area);

// The file that really holds an area's list, which under RemoteAccess 2.00 is not the one it names.
String storedListPath(int areaNumber, std::string_view listFile);

void showNoSuchPath(std::string_view directory);

}  // namespace halvex
