#include "platform/files/change_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <map>
#include <optional>
#include <thread>
#include <utility>

#include "platform/files/earlier_runs.h"
#include "platform/files/host_file.h"
#include "platform/files/host_path.h"

namespace halvex::platform {
namespace {

constexpr std::chrono::milliseconds PAUSE{10};
constexpr size_t LONGEST_PROCESS_NUMBER = 16;

std::chrono::milliseconds patience{10'000};

// What this run holds, by lock file, and how many times.
std::map<std::string, int>& heldHere() {
    static std::map<std::string, int> held;
    return held;
}

std::optional<std::string> lockPathOf(std::string_view path) {
    const auto target = settledHostPath(path);
    if (!target) return std::nullopt;
    return hostParentOf(*target) + "/.halvex-lock-" + hostNameOf(*target);
}

int processNamedIn(const Descriptor& file) {
    std::string text(LONGEST_PROCESS_NUMBER, '\0');
    const ssize_t count = pread(file.number(), text.data(), text.size(), 0);
    int process = 0;
    if (count > 0) std::from_chars(text.data(), text.data() + count, process);
    return process;
}

}  // namespace

ChangeLock::ChangeLock(std::string_view path) {
    const auto lockPath = lockPathOf(path);
    if (!lockPath) {
        held_ = true;
        return;
    }
    if (auto known = heldHere().find(*lockPath); known != heldHere().end()) {
        ++known->second;
        lockPath_ = *lockPath;
        held_ = nested_ = true;
        return;
    }
    // So that the next start removes it if this run is killed before it can. Where the record takes no note,
    // no hidden file may be made there, and the write that follows says why it cannot be made either.
    if (!noteWorkIn(hostParentOf(*lockPath))) {
        held_ = true;
        return;
    }
    const auto giveUpAt = std::chrono::steady_clock::now() + patience;
    for (;;) {
        Descriptor file(*lockPath, O_RDWR | O_CREAT | O_NOFOLLOW);
        if (!file) {
            held_ = true;  // the directory takes no new files, so no run can change any there
            return;
        }
        if (flock(file.number(), LOCK_EX | LOCK_NB) == 0) {
            // The holder before us may have removed it between our opening and our locking it.
            if (!isStillNamed(file, *lockPath)) continue;
            const std::string process = std::to_string(getpid());
            // Held all the same if this fails; only the holder cannot be told.
            [[maybe_unused]] const bool named = ftruncate(file.number(), 0) == 0 &&
                                                pwrite(file.number(), process.data(), process.size(), 0) > 0;
            file_ = std::move(file);
            lockPath_ = *lockPath;
            heldHere()[lockPath_] = 1;
            held_ = true;
            return;
        }
        if (errno != EWOULDBLOCK) {
            held_ = true;  // a file system without locks cannot have another holder
            return;
        }
        if (std::chrono::steady_clock::now() >= giveUpAt) {
            holder_ = processNamedIn(file);
            return;
        }
        std::this_thread::sleep_for(PAUSE);
    }
}

ChangeLock::ChangeLock(ChangeLock&& other) noexcept
    : lockPath_(std::move(other.lockPath_)),
      file_(std::move(other.file_)),
      held_(std::exchange(other.held_, false)),
      nested_(std::exchange(other.nested_, false)),
      holder_(other.holder_) {
    other.lockPath_.clear();
}

ChangeLock& ChangeLock::operator=(ChangeLock&& other) noexcept {
    if (this != &other) {
        release();
        lockPath_ = std::exchange(other.lockPath_, {});
        file_ = std::move(other.file_);
        held_ = std::exchange(other.held_, false);
        nested_ = std::exchange(other.nested_, false);
        holder_ = other.holder_;
    }
    return *this;
}

ChangeLock::~ChangeLock() {
    release();
}

void ChangeLock::release() {
    if (lockPath_.empty()) return;
    auto known = heldHere().find(lockPath_);
    if (known != heldHere().end() && --known->second == 0) heldHere().erase(known);
    // Removed while still locked, so that whoever waits for it sees that it is gone and makes a new one.
    // One left behind is harmless, as nobody holds it, but litter in the board's directory until the next
    // start clears it away: worth a second try.
    if (!nested_ && file_ && unlink(lockPath_.c_str()) != 0 && errno != ENOENT) unlink(lockPath_.c_str());
    file_ = {};
    lockPath_.clear();
}

int changeLockHolder(std::string_view path) {
    const auto lockPath = lockPathOf(path);
    if (!lockPath) return 0;
    const Descriptor file(*lockPath, O_RDONLY | O_NOFOLLOW);
    if (!file || flock(file.number(), LOCK_SH | LOCK_NB) == 0 || errno != EWOULDBLOCK) return 0;
    return processNamedIn(file);
}

void setChangeLockPatience(std::chrono::milliseconds newPatience) {
    patience = newPatience;
}

}  // namespace halvex::platform
