#include "platform/files/change_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>

#include "platform/files/earlier_runs.h"
#include "platform/files/host_file.h"
#include "platform/files/host_path.h"

namespace halvex::platform {
namespace {

constexpr std::chrono::milliseconds PAUSE{10};
constexpr size_t LONGEST_NOTE = 4096;
constexpr size_t LONGEST_DEVICE_AND_INODE = 64;
constexpr std::string_view LOCK_PREFIX = "/.halvex-lock-";
constexpr std::string_view TAKEN_PREFIX = "/.halvex-gone-";

std::chrono::milliseconds patience{10'000};

// A lock of this run, which one ChangeLock after the other may hold.
struct HeldLock {
    int count = 0;
    // Its maker holds an advisory lock on it as well, where the file system has them, so that a waiting
    // run knows it alive before its note is written.
    Descriptor file;
};

std::map<std::string, HeldLock>& heldHere() {
    static std::map<std::string, HeldLock> held;
    return held;
}

// The lock files of the paths that this run holds, so that holding one once more looks up nothing.
std::map<std::string, std::string, std::less<>>& heldByPath() {
    static std::map<std::string, std::string, std::less<>> held;
    return held;
}

std::optional<std::string> lockPathOf(std::string_view path) {
    if (const auto known = heldByPath().find(path); known != heldByPath().end()) {
        const auto lock = heldHere().find(known->second);
        if (lock != heldHere().end()) return known->second;
    }
    const auto target = settledHostPath(path);
    if (!target) return std::nullopt;
    return hostParentOf(*target) + std::string(LOCK_PREFIX) + hostNameOf(*target);
}

// "12467 /srv/bbs/c/HALVEX/.halvex-run-12467.1704..." : the run's process and its record.
std::string noteOfThisRun() {
    return std::to_string(getpid()) + ' ' + runRecordPath();
}

struct Note {
    int process = 0;
    std::string record;
};

std::optional<Note> readNote(const Descriptor& file) {
    std::string text(LONGEST_NOTE, '\0');
    const ssize_t count = pread(file.number(), text.data(), text.size(), 0);
    if (count <= 0) return std::nullopt;
    text.resize(static_cast<size_t>(count));
    Note note;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), note.process);
    if (error != std::errc() || note.process <= 0) return std::nullopt;
    const auto rest = static_cast<size_t>(end - text.data());
    if (rest < text.size() && text[rest] != ' ') return std::nullopt;  // the bytes of a new file
    if (rest < text.size()) note.record = text.substr(rest + 1);
    return note;
}

// A run's record is locked for as long as the run lives; one that nobody holds, or that is gone, is a dead
// run's. Where the record cannot be locked, the process tells.
bool isGone(const Note& note, const std::vector<std::string>& gone) {
    if (note.process == getpid()) return false;
    if (std::ranges::find(gone, note.record) != gone.end()) return true;
    if (!note.record.empty()) {
        const Descriptor record(note.record, O_RDONLY | O_NOFOLLOW);
        if (!record) return errno == ENOENT;
        if (flock(record.number(), LOCK_SH | LOCK_NB) == 0) return true;
        if (errno == EWOULDBLOCK) return false;
    }
    return kill(note.process, 0) != 0 && errno == ESRCH;
}

bool isOlderThanPatience(const Descriptor& file) {
    struct stat status {};
    timespec now{};
    if (fstat(file.number(), &status) != 0 || clock_gettime(CLOCK_REALTIME, &now) != 0) return false;
    return now.tv_sec - status.st_ctim.tv_sec >
           std::chrono::duration_cast<std::chrono::seconds>(patience).count();
}

// Abandoned: its note names a run that is gone; or nobody holds it, where it can be held, and it holds bytes
// that are no note, or nothing long after it was made.
bool isAbandoned(const Descriptor& file, const std::vector<std::string>& gone) {
    const bool lockable = flock(file.number(), LOCK_SH | LOCK_NB) == 0;
    if (!lockable && errno == EWOULDBLOCK) return false;
    if (const auto note = readNote(file)) return isGone(*note, gone);
    // Nobody holds it, yet it names no run: bytes that no run of this Halvex writes there (an earlier one
    // wrote a list's new bytes into its lock); or nothing at all, from a run killed as it made it, or one
    // that is about to write its note. Clearing up after the runs that are gone, the start takes it for
    // theirs; a waiting run gives it time.
    struct stat status {};
    if (!lockable || fstat(file.number(), &status) != 0) return false;
    return status.st_size > 0 || !gone.empty() || isOlderThanPatience(file);
}

std::optional<int> holderNamedIn(const Descriptor& file) {
    const auto note = readNote(file);
    return note ? std::optional(note->process) : std::nullopt;
}

// Moved aside under a name of this run's before it goes, so that a lock that another run made in its place
// meanwhile is not the one removed; that one is given its name back.
bool takeAbandoned(const std::string& lockPath, const Descriptor& seen) {
    const std::string aside = hostParentOf(lockPath) + std::string(TAKEN_PREFIX) + std::to_string(getpid()) +
                              '-' + hostNameOf(lockPath);
    if (std::rename(lockPath.c_str(), aside.c_str()) != 0) return errno == ENOENT;
    if (!isStillNamed(seen, aside) && link(aside.c_str(), lockPath.c_str()) != 0) return false;
    unlink(aside.c_str());
    return true;
}

// The process that holds an advisory lock on the file, as the kernel lists them: "1: FLOCK  ADVISORY  WRITE
// 12467 08:02:131073 0 EOF", the device in hexadecimal; a waiter's line has "->" in front.
int advisoryLockHolder(const std::string& hostPath) {
    const auto status = hostStatus(hostPath);
    const Descriptor locks("/proc/locks", O_RDONLY);
    const auto text = status && locks ? locks.readAll() : std::nullopt;
    if (!text) return 0;
    std::array<char, LONGEST_DEVICE_AND_INODE> file{};
    std::snprintf(file.data(), file.size(), "%02x:%02x:%llu", major(status->st_dev), minor(status->st_dev),
                  static_cast<unsigned long long>(status->st_ino));
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::array<std::string, 6> fields;  // number, kind, advisory, access, process, device and inode
        for (std::string& field : fields) words >> field;
        int process = 0;
        if (fields[1] == "FLOCK" && fields[5] == file.data() &&
            std::from_chars(fields[4].data(), fields[4].data() + fields[4].size(), process).ec == std::errc())
            return process;
    }
    return 0;
}

}  // namespace

ChangeLock::ChangeLock(std::string_view path) {
    const auto lockPath = lockPathOf(path);
    if (!lockPath) {
        error_ = ENOENT;
        return;
    }
    auto known = heldHere().find(*lockPath);
    if (known != heldHere().end()) {
        ++known->second.count;
        lockPath_ = *lockPath;
        held_ = true;
        return;
    }
    // So that the next start removes it if this run is killed before it can. Where the record takes no
    // note, this run makes no file there at all, and the write that follows says why.
    if (!noteWorkIn(hostParentOf(*lockPath))) {
        held_ = true;
        return;
    }
    const auto giveUpAt = std::chrono::steady_clock::now() + patience;
    for (;;) {
        // Nobody else can make the file while it is there, on any file system that makes files at all.
        if (Descriptor file(*lockPath, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW); file) {
            const std::string note = noteOfThisRun();
            // Where the file system cannot, the note alone tells that its run lives.
            [[maybe_unused]] const bool marked = flock(file.number(), LOCK_EX | LOCK_NB) == 0;
            // Its name alone holds the lock; without the note only the holder cannot be told.
            [[maybe_unused]] const ssize_t named = pwrite(file.number(), note.data(), note.size(), 0);
            HeldLock& held = heldHere()[*lockPath];
            held = {held.count + 1, std::move(file)};
            heldByPath()[std::string(path)] = *lockPath;
            lockPath_ = *lockPath;
            held_ = true;
            return;
        }
        // Where no file can be made by anyone, no list can be changed either: on a read-only file system, or
        // in a directory that is not there, which the reading then tells of.
        if (errno == EROFS || errno == ENOENT || errno == ENOTDIR || errno == ELOOP) {
            held_ = true;
            return;
        }
        if (errno != EEXIST) {
            error_ = errno;
            return;
        }
        const Descriptor other(*lockPath, O_RDONLY | O_NOFOLLOW);
        if (other) {
            // A lock that took its list's place just then holds a list's bytes and nobody's advisory lock,
            // like a killed run's: it is abandoned only if it still stands at the lock's name after that was
            // seen, for its holder lets go only once it is renamed.
            if (isAbandoned(other, {}) && isStillNamed(other, *lockPath) && takeAbandoned(*lockPath, other))
                continue;
            if (const auto process = holderNamedIn(other)) holder_ = *process;
        }
        if (std::chrono::steady_clock::now() >= giveUpAt) return;
        std::this_thread::sleep_for(PAUSE);
    }
}

ChangeLock::ChangeLock(ChangeLock&& other) noexcept
    : lockPath_(std::exchange(other.lockPath_, {})),
      held_(std::exchange(other.held_, false)),
      holder_(other.holder_),
      error_(other.error_) {}

ChangeLock& ChangeLock::operator=(ChangeLock&& other) noexcept {
    if (this != &other) {
        release();
        lockPath_ = std::exchange(other.lockPath_, {});
        held_ = std::exchange(other.held_, false);
        holder_ = other.holder_;
        error_ = other.error_;
    }
    return *this;
}

ChangeLock::~ChangeLock() {
    release();
}

void ChangeLock::release() {
    if (lockPath_.empty()) return;
    auto known = heldHere().find(lockPath_);
    lockPath_.clear();
    if (known == heldHere().end() || --known->second.count > 0) return;
    // Removed while still open and marked, so that whoever waits sees it gone and makes a new one. One
    // left behind names this run, which the next start or a waiting run finds gone: worth a second try.
    const std::string& path = known->first;
    if (unlink(path.c_str()) != 0 && errno != ENOENT) unlink(path.c_str());
    std::erase_if(heldByPath(), [&known](const auto& entry) { return entry.second == known->first; });
    heldHere().erase(known);
}

int changeLockHolder(std::string_view path) {
    const auto lockPath = lockPathOf(path);
    if (!lockPath) return 0;
    const Descriptor file(*lockPath, O_RDONLY | O_NOFOLLOW);
    const auto note = file ? readNote(file) : std::nullopt;
    if (note && !isGone(*note, {})) return note->process;
    // In the moment between making the lock and writing its note, the lock names nobody; its maker may
    // already hold the list's old file.
    const auto target = settledHostPath(path);
    return target ? advisoryLockHolder(*target) : 0;
}

void setChangeLockPatience(std::chrono::milliseconds newPatience) {
    patience = newPatience;
}

bool isAbandonedLock(const std::string& lockPath, const std::vector<std::string>& gone) {
    const Descriptor file(lockPath, O_RDONLY | O_NOFOLLOW);
    return file && isAbandoned(file, gone);
}

}  // namespace halvex::platform
