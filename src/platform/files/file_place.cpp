#include "platform/files/file_place.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

#include "platform/files/host_path.h"

namespace halvex::platform {
namespace {

// The path with every link resolved; none where it is not there.
std::optional<std::string> realPathOf(const std::string& path) {
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
    if (!real) return std::nullopt;
    return std::string(real.get());
}

std::string upperCased(std::string name) {
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::toupper(c); });
    return name;
}

// Two calls for a name at most, since every save asks, and one where finding its path looked at the name
// already: the directory's status follows any links on the way, and only a name that is itself a link is
// followed the long way.
std::optional<FilePlace> placeOfHost(const std::string& host, const std::optional<struct stat>& seen = {}) {
    struct stat directoryStatus {};
    if (stat(hostParentOf(host).c_str(), &directoryStatus) != 0 || !S_ISDIR(directoryStatus.st_mode))
        return std::nullopt;
    std::string name = hostNameOf(host);
    struct stat status {};
    if (seen) status = *seen;
    const bool exists = seen || lstat(host.c_str(), &status) == 0;
    if (exists && S_ISLNK(status.st_mode)) {
        // A link that leads nowhere is written through, to a file of its own name where it points; that is
        // beyond what a list may name, so the link's own place stands for it.
        if (const auto real = realPathOf(host); real && *real != host) return placeOfHost(*real);
    }
    FilePlace place;
    if (exists) {
        place.device = status.st_dev;
        place.inode = status.st_ino;
        place.names = status.st_nlink;
    }
    place.directoryDevice = directoryStatus.st_dev;
    place.directoryInode = directoryStatus.st_ino;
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
