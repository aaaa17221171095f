// Makes the host's calls fail, or kills the process at one of them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace halvex::test {

struct Host {
    // Asked before each read, write, fsync, rename, link and unlink; an errno makes the call fail.
    std::function<int(const std::string& call)> fault;
    // Asked before each open and read with the file's host path; an errno makes the call fail.
    std::function<int(const std::string& call, const std::string& path)> fileFault;
    std::optional<int64_t> freeBytes;
    int directoryListings = 0;
};
inline Host host;

// These count the calls that change the disk, from 0, and return false once `work` makes too few of them
// to reach the step: `for (int step = 0; failAt(step, work); ++step) check();`
bool failAt(int step, const std::function<void()>& work);
// The work runs in a process of its own.
bool killAt(int step, const std::function<void()>& work);

}  // namespace halvex::test
