#include "platform/files/descriptor.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/screen/video.h"

namespace halvex::platform {
namespace {

constexpr mode_t NEW_FILE_MODE = 0666;
constexpr int LOCK_ATTEMPTS = 25;
constexpr useconds_t LOCK_PAUSE = 10'000;

bool lock(int descriptor, int kind) {
    for (int attempt = 0; attempt < LOCK_ATTEMPTS; ++attempt) {
        // A file system without locks cannot have another holder.
        if (flock(descriptor, kind | LOCK_NB) == 0 || errno != EWOULDBLOCK) return true;
        usleep(LOCK_PAUSE);
    }
    return false;
}

}  // namespace

// O_NONBLOCK keeps a named pipe from hanging the program and means nothing to a file.
Descriptor::Descriptor(const std::string& hostPath, int flags)
    : number_(open(hostPath.c_str(), flags | O_CLOEXEC | O_NONBLOCK, NEW_FILE_MODE)) {}

Descriptor::~Descriptor() {
    if (number_ >= 0) close(number_);
}

std::optional<size_t> Descriptor::read(std::span<char> buffer) const {
    showScreenIfDue();
    const ssize_t count = TEMP_FAILURE_RETRY(::read(number_, buffer.data(), buffer.size()));
    if (count < 0) return std::nullopt;
    return static_cast<size_t>(count);
}

std::optional<std::string> Descriptor::readAll() const {
    struct stat status {};
    if (fstat(number_, &status) != 0) return std::nullopt;
    return readAll(status.st_size);
}

std::optional<std::string> Descriptor::readAll(int64_t expectedSize) const {
    // One byte more than expected, so that the end is seen by the first read where the size was right.
    std::string bytes(static_cast<size_t>(std::max<int64_t>(expectedSize, 0)) + 1, '\0');
    for (size_t filled = 0;;) {
        if (filled == bytes.size()) bytes.resize(filled * 2);
        const auto count = read(std::span(bytes).subspan(filled));
        if (!count) return std::nullopt;
        if (*count == 0) {
            bytes.resize(filled);
            return bytes;
        }
        filled += *count;
    }
}

bool Descriptor::writeAll(std::string_view bytes) const {
    while (!bytes.empty()) {
        const ssize_t count = TEMP_FAILURE_RETRY(write(number_, bytes.data(), bytes.size()));
        if (count <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(count));
    }
    return true;
}

bool Descriptor::sync() const {
    return fsync(number_) == 0 || errno == EINVAL;  // EINVAL: the file system has no such thing
}

bool Descriptor::lockShared() const {
    return lock(number_, LOCK_SH);
}

bool Descriptor::lockExclusive() const {
    return lock(number_, LOCK_EX);
}

}  // namespace halvex::platform
