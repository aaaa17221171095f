#include "platform/files/host_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>

#include "platform/files/host_directory.h"
#include "platform/files/host_path.h"
#include "platform/files/journal.h"

namespace halvex::platform {
namespace {

constexpr int MAX_LINK_DEPTH = 16;
constexpr auto SAME_OWNER = static_cast<uid_t>(-1);

// Step by step, because the last link may point at a file that does not exist yet. One call a step: what is
// no link, or not there, says so.
std::string followLinks(std::string path) {
    std::string target(PATH_MAX, '\0');
    for (int depth = 0; depth < MAX_LINK_DEPTH; ++depth) {
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<size_t>(length) == target.size()) break;
        path = std::filesystem::path(hostParentOf(path)) / target.substr(0, static_cast<size_t>(length));
    }
    return path;
}

}  // namespace

std::optional<struct stat> hostStatus(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return std::nullopt;
    return status;
}

bool isHostLink(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

bool isSameInode(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool isStillNamed(const Descriptor& file, const std::string& path) {
    struct stat opened {};
    const auto named = hostStatus(path);
    return named && fstat(file.number(), &opened) == 0 && isSameInode(opened, *named);
}

bool isReadOnly(const struct stat& status) {
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool mayBeReplaced(const std::string& path) {
    const auto status = hostStatus(path);
    if (!status) return !hostEntryExists(path);
    // errno tells the caller why not.
    if (!S_ISREG(status->st_mode)) {
        errno = S_ISDIR(status->st_mode) ? EISDIR : EINVAL;
        return false;
    }
    if (isReadOnly(*status)) {
        errno = EACCES;
        return false;
    }
    return access(path.c_str(), W_OK) == 0;
}

std::optional<std::string> settledHostPath(std::string_view dosPath, bool& leftOpen,
                                           std::optional<struct stat>* itsStatus) {
    for (bool settledOnce = false;; settledOnce = true) {
        std::optional<struct stat> seen;
        const auto path = hostPath(dosPath, seen);
        if (!path) return std::nullopt;
        if (seen && S_ISLNK(seen->st_mode)) seen.reset();
        std::string file = seen ? *path : followLinks(*path);
        if (itsStatus) *itsStatus = seen;
        leftOpen = hasOpenJournal(hostParentOf(file));
        if (settledOnce || !leftOpen) return file;
        settleJournal(hostParentOf(file));  // which may bring the file back in another spelling
    }
}

std::optional<std::string> settledHostPath(std::string_view dosPath) {
    bool leftOpen = false;
    return settledHostPath(dosPath, leftOpen);
}

std::optional<Descriptor> claimForReplacement(const std::string& path, std::optional<bool> journalLeftOpen) {
    if (!mayBeReplaced(path)) return std::nullopt;
    if (journalLeftOpen ? *journalLeftOpen : hasOpenJournal(hostParentOf(path))) {
        errno = EBUSY;
        return std::nullopt;
    }
    Descriptor old(path, O_WRONLY);
    if (old && !old.lockExclusive()) return std::nullopt;
    return old;
}

void inheritOwnership(const Descriptor& newFile, const std::string& oldPath) {
    const auto old = hostStatus(oldPath);
    if (!old) return;
    if (fchown(newFile.number(), old->st_uid, old->st_gid) != 0) {
        [[maybe_unused]] const int groupOnly = fchown(newFile.number(), SAME_OWNER, old->st_gid);
    }
    fchmod(newFile.number(), old->st_mode & ACCESSPERMS);
}

void syncHostDirectory(const std::string& directory) {
    // The change itself is done by now, and there is nothing to do about a failure here.
    [[maybe_unused]] const bool synced = Descriptor(directory, O_RDONLY | O_DIRECTORY).sync();
}

}  // namespace halvex::platform
