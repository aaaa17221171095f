// Keeps the other Halvex runs from changing a file between this run's reading it and replacing it, so that
// neither replaces what the other wrote. The lock is a hidden file beside the one it guards, which only one
// run can make and which names that run; where the file is replaced whole, the lock file becomes the new
// file and takes its place. A lock that a killed run left behind is taken from it.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/descriptor.h"

namespace halvex::platform {

class ChangeLock {
public:
    ChangeLock() = default;
    // Waits a while for another run that holds it. Holding it already, this run holds it once more.
    explicit ChangeLock(std::string_view path);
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
    void release();

    std::string lockPath_;
    bool held_ = false;
    int holder_ = 0;
    int error_ = 0;
};

// The process of the run that holds the file now, or 0 when none does or it cannot be told.
int changeLockHolder(std::string_view path);

// How long a run waits for another: long enough for the work on one area. Tests shorten it.
void setChangeLockPatience(std::chrono::milliseconds patience);

// A lock file that a run which is gone left behind, and that nobody can hold any more. The runs of the
// records `gone` are known to be gone.
bool isAbandonedLock(const std::string& lockPath, const std::vector<std::string>& gone = {});

}  // namespace halvex::platform
