#include "platform/files/file_place.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <unordered_map>

#include "platform/files/host_path.h"

namespace halvex::platform {
namespace {

// The path with every link resolved; none where it is not there.
std::optional<std::string> realPathOf(const std::string& path) {
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
    if (!real) return std::nullopt;
    return std::string(real.get());
}

struct DirectoryIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
};

// A directory keeps its identity until it is removed or renamed: what was found is kept for the run, and
// dropped whenever this run forgets what finding paths found. A directory that another process swaps for
// another while the run works is not seen.
std::unordered_map<std::string, DirectoryIdentity>& knownDirectories() {
    static std::unordered_map<std::string, DirectoryIdentity> known;
    static uint64_t knownSince = 0;
    if (knownSince != hostPathForgettings()) {
        known.clear();
        knownSince = hostPathForgettings();
    }
    return known;
}

std::optional<DirectoryIdentity> identityOf(const std::string& directory) {
    auto& known = knownDirectories();
    if (const auto found = known.find(directory); found != known.end()) return found->second;
    struct stat status {};
    if (stat(directory.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return std::nullopt;
    return known[directory] = {status.st_dev, status.st_ino};
}

std::string upperCased(std::string name) {
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::toupper(c); });
    return name;
}

// One call for a name at most, since every save asks, and none where finding its path looked at the name
// already: the directory's identity follows any links on the way, and only a name that is itself a link is
// followed the long way.
std::optional<FilePlace> placeOfHost(const std::string& host, const std::optional<struct stat>& seen = {}) {
    const auto directory = identityOf(hostParentOf(host));
    if (!directory) return std::nullopt;
    std::string name = hostNameOf(host);
    struct stat status {};
    if (seen) status = *seen;
    const bool exists = seen || lstat(host.c_str(), &status) == 0;
    if (exists && S_ISLNK(status.st_mode)) {
        // A link that leads nowhere is written through, to a file of its own name where it points; that is
        // beyond what a list may name, so the link's own place stands for it.
        if (const auto real = realPathOf(host); real && *real != host) return placeOfHost(*real);
    }
    // An area's directory is asked about, and then the lists in it.
    if (exists && S_ISDIR(status.st_mode)) knownDirectories()[host] = {status.st_dev, status.st_ino};
    FilePlace place;
    if (exists) {
        place.device = status.st_dev;
        place.inode = status.st_ino;
        place.names = status.st_nlink;
    }
    place.directoryDevice = directory->device;
    place.directoryInode = directory->inode;
    place.name = upperCased(std::move(name));
    return place;
}

}  // namespace

std::optional<FilePlace> placeOf(std::string_view dosPath) {
    std::optional<struct stat> seen;
    const auto host = hostPath(dosPath, seen);
    return host ? placeOfHost(*host, seen) : std::nullopt;
}

std::optional<FilePlace> placeOfProgram() {
    return placeOfHost("/proc/self/exe");
}

}  // namespace halvex::platform
