// Makes the host's calls fail, or kills the process at one of them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace halvex::test {

struct Host {
    // Asked before each read, write, fsync, rename, renameat2, link and unlink; an errno makes the call fail.
    std::function<int(const std::string& call)> fault;
    // The same, told the file: a read's, write's or fsync's, a rename's or link's source, what unlink, lstat
    // and open are given. Asked of open and lstat as well.
    std::function<int(const std::string& call, const std::string& path)> faultOnFile;
    std::optional<int64_t> freeBytes;
    // Asked of each advisory lock, told the file: an errno makes it fail, as on a share without locks.
    std::function<int(const std::string& path)> flockFault;
    int directoryListings = 0;
    // Told of each directory listed, with its host path, before it is listed: a test may change the disk
    // here, as the board does while a run works.
    std::function<void(const std::string& path)> listing;
};
inline Host host;

// These count the calls that change the disk, from 0, and return false once `work` makes too few of them
// to reach the step: `for (int step = 0; failAt(step, work); ++step) check();`
bool failAt(int step, const std::function<void()>& work);
// The work runs in a process of its own.
bool killAt(int step, const std::function<void()>& work);

}  // namespace halvex::test
