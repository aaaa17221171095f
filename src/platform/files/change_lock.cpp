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
constexpr std::chrono::microseconds MAKERS_PAUSE{200};
constexpr int MAKERS_ATTEMPTS = 50;
constexpr size_t LONGEST_NOTE = 4096;
constexpr size_t LONGEST_DEVICE_AND_INODE = 64;
constexpr std::string_view LOCK_PREFIX = "/.halvex-lock-";
constexpr std::string_view TAKEN_PREFIX = "/.halvex-gone-";

std::chrono::milliseconds patience{10'000};

// A lock of this run, which one ChangeLock after the other may hold.
struct HeldLock {
    int count = 0;
    int throughout = 0;  // of those, the holders that need it across replacements
    // The lock file, while it stands at its name as this run's. Its maker holds an advisory lock on it as
    // well, where the file system has them, so that a waiting run knows it alive while it holds no note:
    // before the note is written, and while it is written with the new file's bytes.
    Descriptor file;
    size_t noteLength = 0;
    bool marked = false;
    bool standing = false;  // false once it took its target's place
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

// "12467 /srv/bbs/c/HALVEX/.halvex-run-12467.1704...\0": the run's process and its record. The zero byte
// ends it, so that a note that its maker is still writing is not taken for a whole one.
std::string noteOfThisRun() {
    return std::to_string(getpid()) + ' ' + runRecordPath() + '\0';
}

struct Note {
    int process = 0;
    std::string record;
};

// What a lock file holds: a whole note; or the bytes of a new file, whose lines end in line ends, and which
// may well begin with a number; or else nothing yet, or a note in the making.
struct Reading {
    std::optional<Note> note;
    bool newFileBytes = false;
};

Reading readNote(const Descriptor& file) {
    std::string text(LONGEST_NOTE, '\0');
    const ssize_t count = pread(file.number(), text.data(), text.size(), 0);
    if (count <= 0) return {};
    text.resize(static_cast<size_t>(count));
    if (text.find_first_of("\r\n") != std::string::npos) return {std::nullopt, true};
    const size_t end = text.find('\0');
    if (end == std::string::npos) return {};
    text.resize(end);
    Note note;
    const auto [last, error] = std::from_chars(text.data(), text.data() + text.size(), note.process);
    const auto rest = static_cast<size_t>(last - text.data());
    if (error != std::errc() || note.process <= 0 || (rest < text.size() && text[rest] != ' '))
        return {std::nullopt, true};
    if (rest < text.size()) note.record = text.substr(rest + 1);
    return {note};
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

// Abandoned: its note names a run that is gone; or nobody holds it, where it can be held, and it holds the
// bytes of a new file, or no whole note long after it was made.
bool isAbandoned(const Descriptor& file, const std::vector<std::string>& gone) {
    const bool lockable = flock(file.number(), LOCK_SH | LOCK_NB) == 0;
    if (!lockable && errno == EWOULDBLOCK) return false;
    // At once, for its maker may be about to lock it.
    if (lockable) [[maybe_unused]]
        const int unlocked = flock(file.number(), LOCK_UN);
    const Reading reading = readNote(file);
    if (reading.note) return isGone(*reading.note, gone);
    // Nobody holds it, yet it names no run: the bytes of a new file, from a run killed as it wrote them or
    // one that has just renamed it over its target (which its caller tells by the name); or no whole note,
    // from a run killed as it made it, or one that is writing it. Clearing up after the runs that are gone,
    // the start takes it for theirs; a waiting run gives it time.
    if (!lockable) return false;
    return reading.newFileBytes || !gone.empty() || isOlderThanPatience(file);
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

// A waiting run that looks at the lock holds it a moment itself.
bool lockForItsMaker(const Descriptor& file) {
    for (int attempt = 0; attempt < MAKERS_ATTEMPTS; ++attempt) {
        if (flock(file.number(), LOCK_EX | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK) return false;
        std::this_thread::sleep_for(MAKERS_PAUSE);
    }
    return false;
}

// From its note, or while it holds the bytes of a new file instead, from the advisory lock that its maker
// holds on it then.
int holderOf(const Descriptor& file, const std::string& lockPath) {
    if (const auto note = readNote(file).note) return note->process;
    return advisoryLockHolder(lockPath);
}

}  // namespace

ChangeLock::ChangeLock(std::string_view path, Holding holding) : holding_(holding) {
    const auto lockPath = lockPathOf(path);
    if (!lockPath) {
        error_ = ENOENT;
        return;
    }
    auto known = heldHere().find(*lockPath);
    // A lock whose file took its target's place is this run's no more: it is taken again as by any run.
    if (known == heldHere().end() || !known->second.standing) {
        std::optional<Descriptor> file = make(*lockPath);
        if (!file) return;
        held_ = true;
        if (!*file) return;  // where no lock file can be made, nothing needs one
        const std::string note = noteOfThisRun();
        // Where the file system cannot, the note alone tells that its run lives.
        const bool marked = lockForItsMaker(*file);
        // Its name alone holds the lock; without the note only the holder cannot be told.
        [[maybe_unused]] const ssize_t named = pwrite(file->number(), note.data(), note.size(), 0);
        known = heldHere().try_emplace(*lockPath).first;
        known->second.file = std::move(*file);
        known->second.noteLength = note.size();
        known->second.marked = marked;
        known->second.standing = true;
        heldByPath()[std::string(path)] = *lockPath;
    }
    ++known->second.count;
    if (holding_ == Holding::THROUGHOUT) ++known->second.throughout;
    lockPath_ = *lockPath;
    held_ = true;
}

// The lock file, or none where none is needed, or nothing where another run held it all the while or
// none could be made.
std::optional<Descriptor> ChangeLock::make(const std::string& lockPath) {
    // So that the next start removes it if this run is killed before it can. Where the record takes no
    // note, this run makes no file there at all, and the write that follows says why.
    if (!noteWorkIn(hostParentOf(lockPath))) return Descriptor();
    const auto giveUpAt = std::chrono::steady_clock::now() + patience;
    for (;;) {
        // Nobody else can make the file while it is there, on any file system that makes files at all.
        if (Descriptor file(lockPath, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW); file) return file;
        // Where no file can be made by anyone, no list can be changed either: on a read-only file system, or
        // in a directory that is not there, which the reading then tells of.
        if (errno == EROFS || errno == ENOENT || errno == ENOTDIR || errno == ELOOP) return Descriptor();
        if (errno != EEXIST) {
            error_ = errno;
            return std::nullopt;
        }
        const Descriptor other(lockPath, O_RDONLY | O_NOFOLLOW);
        if (other) {
            // A lock that took its target's place just then holds a new file's bytes and nobody's advisory
            // lock, like a killed run's: it is abandoned only if it still stands at the lock's name after
            // that was seen, for its holder lets go only once it is renamed.
            if (isAbandoned(other, {}) && isStillNamed(other, lockPath) && takeAbandoned(lockPath, other))
                continue;
            if (const int process = holderOf(other, lockPath)) holder_ = process;
        }
        if (std::chrono::steady_clock::now() >= giveUpAt) return std::nullopt;
        std::this_thread::sleep_for(PAUSE);
    }
}

ChangeLock::ChangeLock(ChangeLock&& other) noexcept
    : lockPath_(std::exchange(other.lockPath_, {})),
      holding_(other.holding_),
      held_(std::exchange(other.held_, false)),
      holder_(other.holder_),
      error_(other.error_) {}

ChangeLock& ChangeLock::operator=(ChangeLock&& other) noexcept {
    if (this != &other) {
        release();
        lockPath_ = std::exchange(other.lockPath_, {});
        holding_ = other.holding_;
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
    if (known == heldHere().end()) return;
    HeldLock& held = known->second;
    if (holding_ == Holding::THROUGHOUT) --held.throughout;
    if (--held.count > 0) return;
    // Removed while still open and marked, so that whoever waits sees it gone and makes a new one. One
    // left behind names this run, which the next start or a waiting run finds gone: worth a second try.
    const std::string& path = known->first;
    if (held.standing && unlink(path.c_str()) != 0 && errno != ENOENT) unlink(path.c_str());
    std::erase_if(heldByPath(), [&known](const auto& entry) { return entry.second == known->first; });
    heldHere().erase(known);
}

int changeLockHolder(std::string_view path) {
    const auto lockPath = lockPathOf(path);
    if (!lockPath) return 0;
    const Descriptor file(*lockPath, O_RDONLY | O_NOFOLLOW);
    const auto note = file ? readNote(file).note : std::nullopt;
    if (note && !isGone(*note, {})) return note->process;
    // In the moment between making the lock and writing its note, the lock names nobody; its maker may
    // already hold the list's old file.
    const auto target = settledHostPath(path);
    return target ? advisoryLockHolder(*target) : 0;
}

void setChangeLockPatience(std::chrono::milliseconds newPatience) {
    patience = newPatience;
}

const Descriptor* lockFileToReplace(const std::string& target, std::string& lockPath, size_t& noteLength) {
    lockPath = hostParentOf(target) + std::string(LOCK_PREFIX) + hostNameOf(target);
    const auto known = heldHere().find(lockPath);
    // Without an advisory lock on it, its note alone tells a waiting run that its holder lives.
    if (known == heldHere().end() || !known->second.standing || !known->second.marked ||
        known->second.throughout > 0)
        return nullptr;
    noteLength = known->second.noteLength;
    return &known->second.file;
}

void lockFileTookItsPlace(const std::string& lockPath) {
    if (const auto known = heldHere().find(lockPath); known != heldHere().end()) {
        known->second.standing = false;
        known->second.file = Descriptor();
    }
}

void lockFileKept(const std::string& lockPath) {
    const auto known = heldHere().find(lockPath);
    if (known == heldHere().end() || !known->second.standing) return;
    const std::string note = noteOfThisRun();
    const int number = known->second.file.number();
    // Held all the while by its advisory lock, the file names nobody only for this moment. From its start
    // again, for the next writer.
    [[maybe_unused]] const bool named = ftruncate(number, 0) == 0 && lseek(number, 0, SEEK_SET) == 0 &&
                                        pwrite(number, note.data(), note.size(), 0) > 0;
    known->second.noteLength = note.size();
}

bool isAbandonedLock(const std::string& lockPath, const std::vector<std::string>& gone) {
    const Descriptor file(lockPath, O_RDONLY | O_NOFOLLOW);
    return file && isAbandoned(file, gone);
}

}  // namespace halvex::platform
