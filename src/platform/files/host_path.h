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

// The DOS path of a host directory, with its last backslash. A directory that has none becomes the
// root of the last free drive.
std::string giveDosPath(const std::string& hostDirectory);

std::string hostParentOf(const std::string& path);
std::string hostNameOf(const std::string& path);

}  // namespace halvex::platform
