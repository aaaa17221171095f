/*
 * Turns a DOS path into the host file behind it and claims that file for a writer who will replace
 * it. Settling comes first: it finds the path, follows links, and has an interrupted change in the
 * file's directory finished or undone. The path, the status seen on the way and whether a journal
 * still stands open can then be handed to the claim, which checks the file's kind and permission
 * bits and locks it. No state is kept here between calls.
 */
#include "platform/files/host_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>

#include "platform/files/files.h"
#include "platform/files/host_directory.h"
#include "platform/files/host_path.h"
#include "platform/files/journal.h"

namespace halvex::platform {
namespace {

constexpr int MAX_LINK_DEPTH = 16;
// To fchown this value means that the owner stays as it is.
constexpr auto SAME_OWNER = static_cast<uid_t>(-1);

// Step by step, because the last link may point at a file that does not exist yet. One call a step: what is
// no link, or not there, says so.
std::string followLinks(std::string path) {
    std::string target(PATH_MAX, '\0');
    // A ring of links ends here too: after 16 steps the path reached so far is returned, though it
    // may still name a link.
    for (int depth = 0; depth < MAX_LINK_DEPTH; ++depth) {
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        // readlink cuts a long target short without an error, so a full buffer counts as
        // unreadable and the path stays at this link.
        if (length < 0 || static_cast<size_t>(length) == target.size()) break;
        // A relative target counts from the link's own directory: /c/A.TXT pointing at old/b.txt
        // gives /c/old/b.txt. An absolute one replaces the parent altogether.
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

// Inode numbers are unique only within one device.
bool isSameInode(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool isStillNamed(const Descriptor& file, const std::string& path) {
    struct stat opened {};
    return fstat(file.number(), &opened) == 0 && isStillNamed(opened, path);
}

bool isStillNamed(const struct stat& opened, const std::string& path) {
    const auto named = hostStatus(path);
    return named && isSameInode(opened, *named);
}

// One write bit for anybody is enough: 0444 is read-only, 0464 is not.
bool isReadOnly(const struct stat& status) {
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

namespace {

// Whether the kind of file and its permission bits allow it; errno tells the caller why not.
bool mayBeReplacedByItsStatus(const std::string& path, bool& exists,
                              const std::optional<struct stat>& seen = std::nullopt) {
    const auto status = seen ? seen : hostStatus(path);
    exists = status.has_value();
    // A link that leads nowhere has no status but still has an entry, so it is refused.
    if (!status) return !hostEntryExists(path);
    if (!S_ISREG(status->st_mode)) {
        errno = S_ISDIR(status->st_mode) ? EISDIR : EINVAL;
        return false;
    }
    if (isReadOnly(*status)) {
        errno = EACCES;
        return false;
    }
    return true;
}

}  // namespace

bool mayBeReplaced(const std::string& path) {
    bool exists = false;
    return mayBeReplacedByItsStatus(path, exists) && (!exists || access(path.c_str(), W_OK) == 0);
}

namespace {

std::optional<std::string> settle(std::string_view dosPath, bool& leftOpen, bool lookNow,
                                  std::optional<struct stat>* itsStatus) {
    // Two rounds at most. If a journal is still open in the second, the path is returned all the
    // same and leftOpen stays true.
    for (bool settledOnce = false;; settledOnce = true) {
        const auto found = findHostPath(dosPath, lookNow);
        if (!found) return std::nullopt;
        const bool isNoLink = found->isLink.has_value() && !*found->isLink;
        std::string file = isNoLink ? found->host : followLinks(found->host);
        // The status seen of a link is the link's own, not its target's, so it is withheld.
        if (itsStatus) *itsStatus = isNoLink ? found->seen : std::nullopt;
        leftOpen = hasOpenJournal(hostParentOf(file));
        if (settledOnce || !leftOpen) return file;
        settleJournal(hostParentOf(file));  // which may bring the file back in another spelling
    }
}

}  // namespace

std::optional<std::string> settledHostPath(std::string_view dosPath, bool& leftOpen,
                                           std::optional<struct stat>* itsStatus) {
    return settle(dosPath, leftOpen, true, itsStatus);
}

std::optional<std::string> settledHostPathToRead(std::string_view dosPath, bool& leftOpen) {
    return settle(dosPath, leftOpen, false, nullptr);
}

std::optional<std::string> settledHostPath(std::string_view dosPath) {
    bool leftOpen = false;
    return settle(dosPath, leftOpen, false, nullptr);
}

std::optional<Descriptor> claimForReplacement(const std::string& path, std::optional<bool> journalLeftOpen,
                                              const std::optional<struct stat>& seen) {
    bool exists = false;
    if (!mayBeReplacedByItsStatus(path, exists, seen)) return std::nullopt;
    if (journalLeftOpen ? *journalLeftOpen : hasOpenJournal(hostParentOf(path))) {
        errno = UNFINISHED_CHANGE;
        return std::nullopt;
    }
    // Opening it for writing asks what a look at whether it may be written would ask.
    Descriptor old(path, O_WRONLY);
    // A missing file is no failure if none was seen before: the claim is then an empty descriptor,
    // not nullopt.
    if (!old && (exists || errno != ENOENT)) return std::nullopt;
    if (old && !old.lockExclusive()) return std::nullopt;
    return old;
}

void inheritOwnership(const Descriptor& newFile, const std::string& oldPath,
                      const std::optional<struct stat>& seen) {
    const auto old = seen ? seen : hostStatus(oldPath);
    if (!old) return;
    // Giving a file to another owner usually needs privileges, so at least the group is tried.
    if (fchown(newFile.number(), old->st_uid, old->st_gid) != 0) {
        [[maybe_unused]] const int groupOnly = fchown(newFile.number(), SAME_OWNER, old->st_gid);
    }
    // Only the nine permission bits pass: 0104755 becomes 0755.
    fchmod(newFile.number(), old->st_mode & ACCESSPERMS);
}

void syncHostDirectory(const std::string& directory) {
    // The change itself is done by now, and there is nothing to do about a failure here.
    [[maybe_unused]] const bool synced = Descriptor(directory, O_RDONLY | O_DIRECTORY).sync();
}

}  // namespace halvex::platform
