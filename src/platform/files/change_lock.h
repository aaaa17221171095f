// Keeps the other Halvex runs from changing a file between this run's reading it and replacing it, so that
// neither replaces what the other wrote. The lock is a hidden file beside the one it guards, which names
// the run that holds it; a run that ends or is killed lets go of it.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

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

    // False when another run held the file all the while. Where no lock can be made beside the file, as
    // in a directory that is not ours to write, nobody else can hold one either, and this is true.
    bool held() const { return held_; }
    // That run's process, or 0 when it cannot be told.
    int holder() const { return holder_; }

private:
    void release();

    std::string lockPath_;
    Descriptor file_;
    bool held_ = false;
    bool nested_ = false;
    int holder_ = 0;
};

// The process of the run that holds the file now, or 0 when none does or it cannot be told.
int changeLockHolder(std::string_view path);

// How long a run waits for another: long enough for the work on one area. Tests shorten it.
void setChangeLockPatience(std::chrono::milliseconds patience);

}  // namespace halvex::platform
