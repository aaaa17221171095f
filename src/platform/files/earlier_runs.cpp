#include "platform/files/earlier_runs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/files/change_lock.h"
#include "platform/files/descriptor.h"
#include "platform/files/files.h"
#include "platform/files/host_directory.h"
#include "platform/files/host_file.h"
#include "platform/files/host_path.h"
#include "platform/files/journal.h"
#include "platform/files/work_directory.h"

namespace halvex::platform {
namespace {

constexpr std::string_view HIDDEN = ".halvex-";
constexpr std::string_view RECORD = ".halvex-run-";
constexpr std::string_view JOURNAL = ".halvex-journal";
constexpr std::string_view NOTE = ".halvex-note-";
constexpr std::string_view LOCK = ".halvex-lock-";

struct RunRecord {
    pid_t owner = 0;  // a child that a test forks is a run of its own
    std::string path;
    Descriptor file;
    std::set<std::string> directories;
    bool workLeft = false;
    std::string programDirectory;
} record;

std::string pathIn(const std::string& directory, std::string_view name) {
    std::string path = directory;
    path += '/';
    path += name;
    return path;
}

std::vector<std::string> hiddenNamesIn(const std::string& directory) {
    std::vector<std::string> names;
    const auto close = [](DIR* stream) { closedir(stream); };
    const std::unique_ptr<DIR, decltype(close)> stream(opendir(directory.c_str()));
    if (!stream) return names;
    while (const dirent* entry = readdir(stream.get())) {
        if (std::string_view(entry->d_name).starts_with(HIDDEN)) names.emplace_back(entry->d_name);
    }
    return names;
}

// Nobody can take a lock that a living run holds; the lock of a run that is gone went with it.
bool takeIfAbandoned(const Descriptor& file) {
    return file && flock(file.number(), LOCK_EX | LOCK_NB) == 0;
}

std::vector<std::string> entriesOf(const std::string& bytes) {
    std::vector<std::string> entries;
    for (size_t start = 0; start < bytes.size();) {
        const size_t end = std::min(bytes.find('\0', start), bytes.size());
        entries.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    return entries;
}

// The directories noted in a record that nobody holds; the record stays locked until it is dropped.
std::optional<std::vector<std::string>> takeAbandoned(const std::string& recordPath,
                                                      std::vector<Descriptor>& held) {
    Descriptor file(recordPath, O_RDONLY | O_NOFOLLOW);
    if (!takeIfAbandoned(file) || !isStillNamed(file, recordPath)) return std::nullopt;
    const auto bytes = file.readAll();
    if (!bytes) return std::nullopt;
    held.push_back(std::move(file));
    return entriesOf(*bytes);
}

bool isCommitMark(const std::string& name) {
    return name.ends_with("-commit");
}

std::string newRecordName() {
    return std::string(RECORD) + std::to_string(getpid()) + '.' +
           std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
}

struct Unremoved {
    std::string hostPath;
    int error;
};
std::vector<Unremoved> unremoved;

}  // namespace

void noteUnremoved(const std::string& directory, const std::string& name, int error) {
    // It may be another run's, in a directory that this run's record did not name yet.
    std::ignore = noteWorkIn(directory);
    leaveWorkForNextStart();
    std::error_code gone;
    std::string path = pathIn(std::filesystem::weakly_canonical(directory, gone), name);
    if (std::ranges::none_of(unremoved, [&](const Unremoved& file) { return file.hostPath == path; }))
        unremoved.push_back({std::move(path), error});
}

std::vector<UnremovedFile> takeUnremovedFiles() {
    std::vector<UnremovedFile> files;
    // The journal of a group is removed again by the next group in its directory, which may have managed.
    for (const Unremoved& file : std::exchange(unremoved, {})) {
        if (hostEntryExists(file.hostPath))
            files.push_back(
                {giveDosPath(hostParentOf(file.hostPath)) + hostNameOf(file.hostPath), file.error});
    }
    return files;
}

namespace {

// Whether a hidden file is gone or stays rightly: a living run's lock, whether it is held by an advisory
// lock or by its note alone, a draft that is being written, which its writer locks, and a work directory
// in use.
bool removeIfAbandoned(const std::string& directory, const std::string& name,
                       const std::vector<std::string>& gone) {
    const std::string path = pathIn(directory, name);
    if (name.starts_with(LOCK))
        return !isAbandonedLock(path, gone) || unlink(path.c_str()) == 0 || errno == ENOENT;
    if (!takeIfAbandoned(Descriptor(path, O_RDONLY | O_NOFOLLOW))) return true;
    return isWorkDirectoryName(name) ? removeWorkDirectory(path)
                                     : unlink(path.c_str()) == 0 || errno == ENOENT;
}

}  // namespace

bool clearLeftovers(const std::vector<std::string>& directories, const std::vector<std::string>& gone) {
    // First every interrupted group is finished or undone, for its commit mark tells which.
    bool journalsRemain = false;
    bool filesRemain = false;
    for (const std::string& directory : directories) {
        if (hasOpenJournal(directory)) settleJournal(directory);
        journalsRemain = journalsRemain || hostEntryExists(pathIn(directory, JOURNAL));
    }
    for (const std::string& directory : directories) {
        // A group at work holds its directories.
        const Descriptor held(directory, O_RDONLY | O_DIRECTORY);
        if (!takeIfAbandoned(held)) continue;
        for (const std::string& name : hiddenNamesIn(directory)) {
            if (name == JOURNAL || name.starts_with(RECORD) || name.starts_with(NOTE) ||
                (journalsRemain && isCommitMark(name)))
                continue;
            if (!removeIfAbandoned(directory, name, gone)) {
                noteUnremoved(directory, name, errno);
                filesRemain = true;
            }
        }
    }
    return !journalsRemain && !filesRemain;
}

int beginRunRecord(const std::string& programDirectory) {
    endRunRecord();
    // Whole, for the locks that name the record to other runs, whatever their current directories.
    std::error_code unknown;
    std::string recordDirectory = std::filesystem::absolute(programDirectory, unknown);
    if (unknown) recordDirectory = programDirectory;
    for (;;) {
        const std::string path = pathIn(recordDirectory, newRecordName());
        Descriptor file(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
        if (!file) return errno;
        if (!file.lockExclusive()) {
            const int error = errno;
            unlink(path.c_str());
            return error;
        }
        // Someone who cleared up just then may have taken it for one of the dead.
        if (!isStillNamed(file, path)) continue;
        record = {getpid(), path, std::move(file), {}, false, programDirectory};
        break;
    }
    std::vector<Descriptor> held;
    std::vector<std::string> abandoned;
    std::vector<std::string> directories;
    for (const std::string& name : hiddenNamesIn(recordDirectory)) {
        const std::string path = pathIn(recordDirectory, name);
        if (!name.starts_with(RECORD) || path == record.path) continue;
        if (auto noted = takeAbandoned(path, held)) {
            abandoned.push_back(path);
            directories.insert(directories.end(), noted->begin(), noted->end());
        }
    }
    std::ranges::sort(directories);
    directories.erase(std::unique(directories.begin(), directories.end()), directories.end());
    // A record whose work could not be settled stays for the next start to try again.
    if (clearLeftovers(directories, abandoned)) {
        for (const std::string& path : abandoned) unlink(path.c_str());
    }
    return 0;
}

std::string runRecordPath() {
    return record.owner == getpid() ? record.path : std::string();
}

bool noteWorkIn(const std::string& directory) {
    if (!record.file || record.owner != getpid() || record.directories.contains(directory)) return true;
    std::string entry = directory;
    entry.push_back('\0');
    if (!record.file.writeAll(entry)) return false;
    record.directories.insert(directory);
    return true;
}

bool WorkNote::add(std::string_view entry) {
    if (!file_) {
        if (record.programDirectory.empty() || record.owner != getpid()) return true;  // nobody to finish it
        const std::string path =
            pathIn(record.programDirectory, std::string(NOTE) + newRecordName().substr(RECORD.size()));
        Descriptor file(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
        if (!file || !file.lockExclusive()) return false;
        path_ = path;
        file_ = std::move(file);
    }
    std::string bytes(entry);
    bytes.push_back('\0');
    return file_.writeAll(bytes) && file_.sync();
}

void WorkNote::drop() {
    if (file_ && unlink(path_.c_str()) == 0) file_ = Descriptor();
}

void AbandonedNote::finished() const {
    unlink(path_.c_str());
}

std::vector<AbandonedNote> takeAbandonedNotes() {
    std::vector<AbandonedNote> notes;
    if (record.programDirectory.empty()) return notes;
    for (const std::string& name : hiddenNamesIn(record.programDirectory)) {
        if (!name.starts_with(NOTE)) continue;
        std::string path = pathIn(record.programDirectory, name);
        Descriptor file(path, O_RDONLY | O_NOFOLLOW);
        if (!takeIfAbandoned(file) || !isStillNamed(file, path)) continue;
        const auto bytes = file.readAll();
        if (bytes) notes.emplace_back(std::move(path), std::move(file), entriesOf(*bytes));
    }
    return notes;
}

void leaveWorkForNextStart() {
    record.workLeft = true;
}

void endRunRecord() {
    if (record.file && record.owner == getpid() && !record.workLeft) unlink(record.path.c_str());
    record = {};
}

}  // namespace halvex::platform
