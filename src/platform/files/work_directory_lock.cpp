/*
 * Opens the directory itself, not a file in it, and locks that descriptor; a failed step leaves
 * held() false.
 */
#include "platform/files/work_directory_lock.h"

#include <fcntl.h>

#include "platform/files/host_path.h"

namespace halvex::platform {

WorkDirectoryLock::WorkDirectoryLock(std::string_view directory) {
    const auto host = hostPath(directory);
    if (!host) return;
    directory_ = Descriptor(*host, O_RDONLY | O_DIRECTORY);
    held_ = directory_ && directory_.lockExclusive();
}

}  // namespace halvex::platform
