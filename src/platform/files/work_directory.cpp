#include "platform/files/work_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>

#include "platform/files/earlier_runs.h"
#include "platform/files/host_file.h"
#include "platform/files/host_path.h"

namespace halvex::platform {
namespace {

constexpr std::string_view PREFIX = ".halvex-work-";
constexpr mode_t PRIVATE = 0700;

std::string newName() {
    static unsigned made = 0;
    return std::string(PREFIX) + std::to_string(getpid()) + '.' +
           std::to_string(std::chrono::system_clock::now().time_since_epoch().count()) + '.' +
           std::to_string(++made);
}

}  // namespace

WorkDirectory::WorkDirectory(const std::string& parent) {
    // The next start must know where to look if this run is killed while the directory stands.
    if (!noteWorkIn(parent)) {
        error_ = errno;
        return;
    }
    for (;;) {
        path_ = parent + '/' + newName();
        if (mkdir(path_.c_str(), PRIVATE) != 0) {
            error_ = errno;
            return;
        }
        Descriptor lock(path_, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
        if (!lock || !lock.lockExclusive()) {
            error_ = errno;
            removeWorkDirectory(path_);
            return;
        }
        // A start that cleared up just then may have taken it for a killed run's.
        if (isStillNamed(lock, path_)) {
            lock_ = std::move(lock);
            return;
        }
    }
}

WorkDirectory::~WorkDirectory() {
    if (made() && !removeWorkDirectory(path_)) noteUnremoved(hostParentOf(path_), hostNameOf(path_), errno);
}

bool isWorkDirectoryName(const std::string& name) {
    return name.starts_with(PREFIX);
}

bool removeWorkDirectory(const std::string& path) {
    // What a child left there is removed as it stands: a link goes, not what it leads to.
    std::error_code error;
    std::filesystem::remove_all(path, error);
    if (error) errno = error.value();
    return !error;
}

}  // namespace halvex::platform
