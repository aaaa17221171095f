// Keeps the other Halvex runs from changing a file between this run's reading it and replacing it, so that
// neither replaces what the other wrote. The lock is a hidden file beside the one it guards, which only one
// run can make and which names that run. Where the file is replaced whole, the lock file becomes the new
// file and takes its place, and that ends the lock. A lock that a killed run left behind is taken from it.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/descriptor.h"

namespace halvex::platform {

// How long a holder needs the file kept from the other runs.
enum class Holding {
    // Until the file is replaced, which ends the lock. Should the holder replace it once more, that takes the
    // lock again and waits for another run that got it meanwhile; and the replacement then finds the file
    // changed, if that run changed it.
    UNTIL_REPLACED,
    // For as long as the holder lives, across its replacements: what it does after one of them (a file moved
    // into the directory that the new list describes) must not meet another run's change either. The new
    // file is then written beside the lock.
    THROUGHOUT,
};

class ChangeLock {
public:
    ChangeLock() = default;
    // Waits a while for another run that holds it. Holding it already, this run holds it once more.
    explicit ChangeLock(std::string_view path, Holding holding = Holding::UNTIL_REPLACED);
    ChangeLock(ChangeLock&& other) noexcept;
    ChangeLock& operator=(ChangeLock&& other) noexcept;
    ~ChangeLock();

    // False when another run held the file all the while, or when no lock could be made where files can
    // be made: then nothing keeps another run out, and the file must not be changed.
    bool held() const { return held_; }
    // The process of the run that held it, or 0 when that could not be told.
    int holder() const { return holder_; }
    // Why no lock could be made beside the file, as an errno; 0 where another run holds it.
    int error() const { return error_; }

private:
    std::optional<Descriptor> make(const std::string& lockPath);
    void release();

    std::string lockPath_;
    Holding holding_ = Holding::UNTIL_REPLACED;
    bool held_ = false;
    int holder_ = 0;
    int error_ = 0;
};

// The process of the run that holds the file now, or 0 when none does or it cannot be told.
int changeLockHolder(std::string_view path);

// How long a run waits for another: long enough for the work on one area. Tests shorten it.
void setChangeLockPatience(std::chrono::milliseconds patience);

// For the writer that replaces the host file `target` whole: the lock file, to be written with the new bytes
// and renamed over the target, where this run holds the target's lock and no holder needs it beyond the
// replacement; else null. The descriptor stays the lock's; it holds `noteLength` bytes of its note.
const Descriptor* lockFileToReplace(const std::string& target, std::string& lockPath, size_t& noteLength);
// The lock file has taken the target's place, and with its name the lock is gone.
void lockFileTookItsPlace(const std::string& lockPath);
// The replacement failed or was given up: the lock file names its run again, as the lock it still is.
void lockFileKept(const std::string& lockPath);

// A lock file that a run which is gone left behind, and that nobody can hold any more. The runs of the
// records `gone` are known to be gone.
bool isAbandonedLock(const std::string& lockPath, const std::vector<std::string>& gone = {});

}  // namespace halvex::platform
