/*
 * Turns DOS paths into host paths and answers from the host file system: what is there, in which
 * state, and whether it can be read, moved or removed. Finding a path may rest on what this run
 * found earlier, so lookups that miss forget the remembered path and try once more, while
 * operations that change a name drop what was remembered around it. Reading goes through a settled
 * path, an open descriptor and a lock, in that order, and the status, size and version then
 * describe the opened descriptor. Versions and digests let callers tell whether a file has changed
 * since they last looked.
 */
#include "platform/files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/files/dos_name.h"
#include "platform/files/host_directory.h"
#include "platform/files/host_file.h"
#include "platform/files/host_path.h"
#include "platform/files/journal.h"

namespace halvex::platform {
namespace {

// The process's umask takes its bits away from this.
constexpr mode_t NEW_DIRECTORY_MODE = 0777;
constexpr int MAX_OPENINGS = 3;

// Always from a look taken now: where finding the path did not look, because this run found it before, it
// is looked at here, and found anew if it is gone from where it was.
std::optional<struct stat> statusOf(std::string_view path) {
    // Two passes at most. The second comes only when the path was remembered rather than looked
    // at, the look failed with ENOENT, and there was something to forget. A link seen while
    // finding is looked at again, since the caller wants what it leads to.
    for (bool foundAnew = false;; foundAnew = true) {
        const auto found = findHostPath(path);
        if (!found) return std::nullopt;
        if (found->seen && !S_ISLNK(found->seen->st_mode)) return found->seen;
        errno = 0;
        auto status = hostStatus(found->host);
        if (status || found->seen || foundAnew || errno != ENOENT || !forgetHostPath(path)) return status;
    }
}

// A file of 5 GB is reported as 4294967295 bytes, the most that 32 bits hold.
FileInfo infoOf(std::string name, const struct stat& status) {
    return {std::move(name), std::min<int64_t>(status.st_size, UINT32_MAX), toDosTime(status.st_mtime),
            isReadOnly(status)};
}

// A shared lock lets other DENY_WRITE readers in beside this one; DENY_ALL takes the exclusive
// lock, which admits neither them nor another of its kind.
bool lockFor(const Descriptor& file, Sharing sharing) {
    if (sharing == Sharing::DENY_NONE) return true;
    return sharing == Sharing::DENY_WRITE ? file.lockShared() : file.lockExclusive();
}

FileVersion versionFrom(const struct stat& status) {
    constexpr int64_t NANOSECONDS = 1'000'000'000;
    const auto nanoseconds = [](const timespec& time) { return time.tv_sec * NANOSECONDS + time.tv_nsec; };
    return {status.st_dev, status.st_ino, status.st_size, nanoseconds(status.st_mtim)};
}

}  // namespace

// The one who asks holds the file's lock, and has looked for a replacement left open beside it when it read
// the file; so only the file is looked at.
FileVersion versionOf(std::string_view path) {
    // The default version has size -1, so a missing file never equals an empty one, whose size is
    // 0.
    const auto status = statusOf(path);
    return status ? versionFrom(*status) : FileVersion{};
}

// True means that an equal version proves nothing yet. A stamp on a whole second is taken for a
// coarse one: looked at 2 seconds later it still gives true, after 4 seconds false. A stamp with a
// fraction is trusted after 50 ms. An unreadable clock or a stamp in the future gives true, the
// cautious answer.
bool timeCannotTellChanges(const FileVersion& version) {
    constexpr int64_t NANOSECONDS = 1'000'000'000;
    // The stamps of a file system that keeps no fractions of a second may be two seconds apart; others
    // stamp by the kernel's tick.
    constexpr int64_t COARSE_STEP = 3 * NANOSECONDS;
    constexpr int64_t FINE_STEP = NANOSECONDS / 20;
    if (version.size < 0) return false;
    timespec now{};
    if (clock_gettime(CLOCK_REALTIME, &now) != 0) return true;
    const int64_t step = version.modified % NANOSECONDS == 0 ? COARSE_STEP : FINE_STEP;
    return now.tv_sec * NANOSECONDS + now.tv_nsec - version.modified <= step;
}

uint64_t digestOf(std::string_view bytes) {
    // Each eight bytes mixed into one of four lanes by a multiplication and a rotation, the lanes then into
    // one another: lists are digested whole, when read and when written.
    constexpr uint64_t FACTOR = 0x9E37'79B9'7F4A'7C15U;
    constexpr int ROTATION = 29;
    static constexpr size_t WORD = sizeof(uint64_t);
    const auto mix = [](uint64_t lane, uint64_t word) { return std::rotl((lane ^ word) * FACTOR, ROTATION); };
    const auto wordAt = [&bytes](size_t at) {
        uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, WORD);
        return word;
    };
    // The length seeds the first lane, so that contents which differ only in zero bytes at the end
    // do not start alike, although the last word is padded with zeros. Of 45 bytes, 32 go through
    // the four lanes, 8 more into the first, and the last 5, padded, into the second.
    uint64_t first = bytes.size();
    uint64_t second = 1;
    uint64_t third = 2;
    uint64_t fourth = 3;
    size_t at = 0;
    for (; at + 4 * WORD <= bytes.size(); at += 4 * WORD) {
        first = mix(first, wordAt(at));
        second = mix(second, wordAt(at + WORD));
        third = mix(third, wordAt(at + 2 * WORD));
        fourth = mix(fourth, wordAt(at + 3 * WORD));
    }
    for (; at + WORD <= bytes.size(); at += WORD) first = mix(first, wordAt(at));
    if (at < bytes.size()) {
        uint64_t rest = 0;
        std::memcpy(&rest, bytes.data() + at, bytes.size() - at);
        second = mix(second, rest);
    }
    // Folded one after another, so that the same words in different lanes give different digests.
    const uint64_t digest = mix(mix(mix(mix(0, first), second), third), fourth);
    return digest ^ (digest >> ROTATION);
}

std::optional<FileInfo> findFile(std::string_view path) {
    const auto status = statusOf(path);
    if (!status || !S_ISREG(status->st_mode)) return std::nullopt;
    // Without a backslash or colon, find_last_of gives npos, and npos + 1 wraps to 0: the whole
    // path is the name.
    return infoOf(canonicalName(path.substr(path.find_last_of("\\:") + 1)), *status);
}

std::optional<std::vector<FileInfo>> findFiles(std::string_view directory) {
    const auto host = hostPath(directory);
    if (!host) return std::nullopt;
    // The names belong to the one listing that host_directory.cpp keeps, and the next directory
    // listed overwrites them; nothing called in the loop below may list another.
    std::optional<HostListing> listing(std::in_place, *host);
    if (!listing->names() && errno == ENOENT && forgetHostPath(directory)) {
        const auto anew = hostPath(directory);
        if (!anew) return std::nullopt;
        listing.emplace(*anew);
    }
    if (!listing->names()) return std::nullopt;

    std::vector<FileInfo> files;
    files.reserve(listing->names()->size());
    for (const HostName& name : *listing->names()) {
        struct stat status {};
        // Asked relative to the open directory, and with links followed, so a link to a regular
        // file counts as one. A name that vanished since the listing, or a link that leads
        // nowhere, is passed over.
        if (fstatat(listing->descriptor(), name.host.c_str(), &status, 0) == 0) {
            if (S_ISREG(status.st_mode)) files.push_back(infoOf(name.dos, status));
        } else if (errno != ENOENT && errno != ELOOP && errno != ENOTDIR) {
            return std::nullopt;  // a file that cannot be looked at must not pass for a missing one
        }
    }
    return files;
}

bool isDirectory(std::string_view path) {
    const auto status = statusOf(path);
    return status && S_ISDIR(status->st_mode);
}

int directoryError(std::string_view path) {
    const auto host = hostPath(path);
    if (!host) return ENOENT;
    // Set beforehand, so that a failure which leaves errno alone still reports an error and not 0.
    errno = ENOENT;
    const auto status = hostStatus(*host);
    if (!status) return errno;
    return S_ISDIR(status->st_mode) ? 0 : ENOTDIR;
}

bool isLink(std::string_view path) {
    const auto host = hostPath(path);
    return host && isHostLink(*host);
}

bool isSameFile(std::string_view a, std::string_view b) {
    const auto first = statusOf(a);
    const auto second = statusOf(b);
    // Inodes decide when both are there; otherwise two paths are the same only if they lead to one
    // host path, as for a file yet to be made.
    if (first && second) return isSameInode(*first, *second);
    const auto host = hostPath(a);
    return host && host == hostPath(b);
}

int64_t freeBytes(std::string_view directory) {
    const auto host = hostPath(directory);
    struct statvfs disk {};
    if (!host || statvfs(host->c_str(), &disk) != 0) return 0;
    // Counts the blocks open to ordinary users, not those reserved for root: 1000 blocks of 4096
    // bytes give 4096000. A failure reads as a full disk.
    return static_cast<int64_t>(disk.f_bavail * disk.f_frsize);
}

InputFile::InputFile(std::string_view path, Sharing sharing) {
    // A file that this run found before may have gone from there, and come back in another spelling.
    for (bool foundAnew = false;; foundAnew = true) {
        // Each call sets status and error anew, so nothing of a first failed try survives into the
        // second.
        open(path, sharing);
        if (status_ != FileStatus::ABSENT || foundAnew || !forgetHostPath(path)) return;
    }
}

void InputFile::open(std::string_view path, Sharing sharing) {
    status_ = FileStatus::ABSENT;
    error_ = 0;
    bool journalLeftOpen = false;
    const auto host = settledHostPathToRead(path, journalLeftOpen);
    if (!host) return;
    // From here on each early return means UNREADABLE, unless it says otherwise.
    status_ = FileStatus::UNREADABLE;
    if (journalLeftOpen) {
        error_ = UNFINISHED_CHANGE;
        return;
    }

    Descriptor file;
    struct stat status {};
    // Waiting for the lock may outlast a replacement by rename, and the lock then holds a file
    // that no longer has the name. So the name is checked after locking and the file opened again,
    // three times at most; the last one opened is then used.
    for (int opened = 0; opened == 0 || (opened < MAX_OPENINGS && !isStillNamed(status, *host)); ++opened) {
        file = Descriptor(*host, O_RDONLY);
        if (!file) {
            error_ = errno;
            // A link that leads nowhere also gives ENOENT, but something does stand at that name,
            // so it stays UNREADABLE. The error is saved first because isLink may change errno.
            if ((errno == ENOENT || errno == ENOTDIR) && !isLink(path)) status_ = FileStatus::ABSENT;
            return;
        }
        if (fstat(file.number(), &status) != 0) {
            error_ = errno;
            return;
        }
        if (!S_ISREG(status.st_mode)) {
            error_ = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
            return;
        }
        if (!lockFor(file, sharing)) {
            error_ = HELD_BY_ANOTHER_RUN;
            return;
        }
    }

    file_ = std::move(file);
    status_ = FileStatus::OK;
    size_ = status.st_size;
    modified_ = status.st_mtim;
    version_ = versionFrom(status);
}

FileContents readFile(std::string_view path, Sharing sharing) {
    const InputFile file(path, sharing);
    if (file.status() != FileStatus::OK) return {file.status(), {}, {}, file.error()};
    auto bytes = file.readAll();
    // A read can fail without an errno; EIO then keeps the error from being 0.
    if (!bytes) return {FileStatus::UNREADABLE, {}, file.version(), errno != 0 ? errno : EIO};
    return {FileStatus::OK, std::move(*bytes), file.version()};
}

bool makeDirectory(std::string_view path) {
    const auto host = hostPath(path);
    return host && mkdir(host->c_str(), NEW_DIRECTORY_MODE) == 0;
}

bool setFileTime(std::string_view path, DosTime time) {
    const auto host = hostPath(path);
    // UTIME_OMIT leaves the time of last access as it is.
    const timespec times[] = {{0, UTIME_OMIT}, {fromDosTime(time), 0}};
    return host && utimensat(AT_FDCWD, host->c_str(), times, 0) == 0;
}

bool deleteFile(std::string_view path) {
    const auto host = hostPath(path);
    // findFile looks behind a link, so a link to a read-only file is kept too, and one that leads
    // nowhere is not deleted.
    const auto file = findFile(path);
    if (!host || !file || file->readOnly || unlink(host->c_str()) != 0) return false;
    forgetHostPathsIn(*host);
    return true;
}

bool purgeFile(std::string_view path) {
    // Each pass removes one spelling, LIST.TXT and then list.txt, until the path finds nothing.
    // The remembered path must be forgotten each time, or the next pass would not see the other
    // spelling.
    for (;;) {
        const auto host = hostPath(path);
        if (!host || !hostEntryExists(*host)) return true;
        forgetHostPathsIn(*host);
        if (std::remove(host->c_str()) != 0) return false;
    }
}

bool renameFile(std::string_view from, std::string_view to) {
    const auto source = hostPath(from);
    const auto target = hostPath(to);
    // This check must stay ahead of the plain rename below, which would replace a target.
    if (!source || !target || !findFile(from) || hostEntryExists(*target)) return false;
    forgetHostPathsIn(*source);
    if (renameat2(AT_FDCWD, source->c_str(), AT_FDCWD, target->c_str(), RENAME_NOREPLACE) == 0) return true;
    return errno == EINVAL &&
           std::rename(source->c_str(), target->c_str()) == 0;  // the flag is unknown there
}

MoveResult moveOver(std::string_view from, std::string_view to) {
    const auto source = hostPath(from);
    const auto target = hostPath(to);
    if (!source || !target || !findFile(from) || !mayBeReplaced(*target)) return MoveResult::FAILED;
    // A moved link may point nowhere from its new place, and a link in the way is to stay one.
    if (isHostLink(*source) || isHostLink(*target)) return MoveResult::NEEDS_COPY;
    // Forgotten before the rename, whatever its outcome: a failure only costs finding the paths
    // again.
    forgetHostPathsIn(*source);
    forgetHostPathsIn(*target);
    if (std::rename(source->c_str(), target->c_str()) == 0) return MoveResult::MOVED;
    // A rename cannot cross file systems, so the caller has to copy.
    return errno == EXDEV ? MoveResult::NEEDS_COPY : MoveResult::FAILED;
}

}  // namespace halvex::platform
