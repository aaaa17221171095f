// Files and directories by their DOS paths: finding, reading, renaming, deleting.
// Writing is in new_file.h and replacement_group.h.
#pragma once

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/files/descriptor.h"

namespace halvex::platform {

struct FileInfo {
    std::string name;  // canonical
    int64_t size = 0;  // at most the most that DOS's 32 bits hold
    DosTime time;
    bool readOnly = false;
};

// A regular file, or a link to one.
std::optional<FileInfo> findFile(std::string_view path);

// The regular files of a directory in name order; none if it cannot be searched.
std::optional<std::vector<FileInfo>> findFiles(std::string_view directory);

// A hidden file of a run's work that could not be removed: the next start of Halvex tries again.
struct UnremovedFile {
    std::string path;
    int error = 0;
};
// Those found since the last call, this run's own and those that earlier runs left.
std::vector<UnremovedFile> takeUnremovedFiles();

bool isDirectory(std::string_view path);
// 0 for a directory; else why the path is none, as an errno (ENOTDIR for another kind of file).
int directoryError(std::string_view path);
bool isLink(std::string_view path);
bool isSameFile(std::string_view a, std::string_view b);
int64_t freeBytes(std::string_view directory);

// What a reader denies to others for as long as it has the file open.
enum class Sharing { DENY_NONE, DENY_WRITE, DENY_ALL };

enum class FileStatus { OK, ABSENT, UNREADABLE };

// Tells one state of a file from the next: replacing it, or writing to it, gives another. Not the time of
// its last change of name, since a group that is undone gives a file back whole under its own name.
struct FileVersion {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = -1;     // -1: no file was there
    int64_t modified = 0;  // in nanoseconds

    bool operator==(const FileVersion&) const = default;
};

// What stands at the path now, behind any link.
FileVersion versionOf(std::string_view path);

// File systems stamp files coarsely, some to two seconds: a file changed so soon after its last change that
// its time may have stayed as it was. For a file that was changed a moment ago.
bool timeCannotTellChanges(const FileVersion& version);

// Tells one content from another, all but surely; where it must be sure, the bytes are compared.
uint64_t digestOf(std::string_view bytes);

// The errno that a reader sets when another Halvex run kept a file to itself for longer than it waited.
constexpr int HELD_BY_ANOTHER_RUN = EWOULDBLOCK;
// The errno that a reader and a writer set where a change of several files in the directory stands open:
// another run's, under way, or one that could not be finished or undone.
constexpr int UNFINISHED_CHANGE = EBUSY;

class InputFile {
public:
    InputFile(std::string_view path, Sharing sharing);

    FileStatus status() const { return status_; }
    int64_t size() const { return size_; }
    std::timespec modified() const { return modified_; }
    // Of the file that was opened; of none while it is ABSENT.
    const FileVersion& version() const { return version_; }
    // Why it is UNREADABLE: an errno, HELD_BY_ANOTHER_RUN or UNFINISHED_CHANGE.
    int error() const { return error_; }

    // The number of bytes read, 0 at the end.
    [[nodiscard]] std::optional<size_t> read(std::span<char> buffer) const { return file_.read(buffer); }
    [[nodiscard]] std::optional<std::string> readAll() const { return file_.readAll(size_); }

private:
    void open(std::string_view path, Sharing sharing);

    Descriptor file_;
    FileStatus status_ = FileStatus::ABSENT;
    int64_t size_ = 0;
    std::timespec modified_{};
    FileVersion version_;
    int error_ = 0;
};

struct FileContents {
    FileStatus status = FileStatus::ABSENT;
    std::string bytes;
    FileVersion version;
    int error = 0;  // why it is UNREADABLE

    explicit operator bool() const { return status == FileStatus::OK; }
};

[[nodiscard]] FileContents readFile(std::string_view path, Sharing sharing = Sharing::DENY_WRITE);

[[nodiscard]] bool makeDirectory(std::string_view path);
[[nodiscard]] bool setFileTime(std::string_view path, DosTime time);

// A read-only file is not deleted. A link is deleted itself, not what it points at.
[[nodiscard]] bool deleteFile(std::string_view path);

// Deletes whatever has this name, read-only or not, in every spelling; true if nothing is left.
[[nodiscard]] bool purgeFile(std::string_view path);

// Never replaces the target.
[[nodiscard]] bool renameFile(std::string_view from, std::string_view to);

enum class MoveResult { MOVED, NEEDS_COPY, FAILED };

// A rename that takes the place of an existing target in one step.
[[nodiscard]] MoveResult moveOver(std::string_view from, std::string_view to);

}  // namespace halvex::platform
