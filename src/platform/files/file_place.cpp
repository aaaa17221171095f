#include "platform/files/file_place.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

#include "platform/files/host_file.h"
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

std::optional<FilePlace> placeOfHost(const std::string& host) {
    FilePlace place;
    // A file that is there lies where its links lead; one yet to be made, in the real directory of its name.
    std::optional<std::string> real = realPathOf(host);
    if (const auto status = real ? hostStatus(*real) : std::nullopt) {
        place.device = status->st_dev;
        place.inode = status->st_ino;
        place.names = status->st_nlink;
    } else {
        const auto directory = realPathOf(hostParentOf(host));
        if (!directory) return std::nullopt;
        real = *directory + '/' + hostNameOf(host);
    }
    const auto directory = hostStatus(hostParentOf(*real));
    if (!directory) return std::nullopt;
    place.directoryDevice = directory->st_dev;
    place.directoryInode = directory->st_ino;
    place.name = upperCased(hostNameOf(*real));
    return place;
}

}  // namespace

std::optional<FilePlace> placeOf(std::string_view dosPath) {
    const auto host = hostPath(dosPath);
    return host ? placeOfHost(*host) : std::nullopt;
}

std::optional<FilePlace> placeOfProgram() {
    return placeOfHost("/proc/self/exe");
}

}  // namespace halvex::platform
