// Between DOS paths and the host's. For this layer only: nothing above it knows a host path.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

namespace halvex::platform {

// Where the file or directory is or would be created. None for an unmapped drive, an invalid name,
// and a path that climbs out of its drive.
std::optional<std::string> hostPath(std::string_view dosPath);
// Also what stands at the path, not followed if it is a link, where finding the path has looked at it
// on the way; else none, and the caller looks itself.
std::optional<std::string> hostPath(std::string_view dosPath, std::optional<struct stat>& seen);

// What finding a path found: where it is, and what stands there where the finding looked at it now, not
// followed if it is a link. A path that this run found before is not looked at again unless asked: then
// only whether it was a link is known, as it was then.
struct FoundPath {
    std::string host;
    std::optional<struct stat> seen;
    std::optional<bool> isLink;  // none where nothing was looked at, or nothing was there
};
std::optional<FoundPath> findHostPath(std::string_view dosPath, bool lookNow = false);

// This run has made, removed or renamed something in the directory, or found a name missing that it knew:
// what finding paths found there is found anew.
void forgetHostPathsIn(const std::string& hostDirectory);
// For one who found nothing at the path: true where what this run found of it may be out of date, the path
// itself or a directory on its way that is gone now; that is then forgotten, with all that lies under it.
bool forgetHostPath(std::string_view dosPath);
// How often something was forgotten, so that what was found on the way can be told to be out of date.
uint64_t hostPathForgettings();

// The directory with every link on its way resolved; none where it is not there. Kept for the run, and
// forgotten with what finding paths found.
std::optional<std::string> realHostDirectory(const std::string& directory);

// The DOS path of a host directory, with its last backslash. A directory that has none becomes the
// root of the last free drive.
std::string giveDosPath(const std::string& hostDirectory);

std::string hostParentOf(const std::string& path);
std::string hostNameOf(const std::string& path);

}  // namespace halvex::platform
