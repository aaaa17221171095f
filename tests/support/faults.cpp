#include "support/faults.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdarg>

namespace halvex::test {

bool failAt(int step, const std::function<void()>& work) {
    int seen = 0;
    host.fault = [&](const std::string& call) { return call != "read" && seen++ == step ? ENOSPC : 0; };
    work();
    host.fault = nullptr;
    return seen > step;
}

bool killAt(int step, const std::function<void()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        host.fault = [&, seen = 0](const std::string& call) mutable {
            return call != "read" && seen++ == step ? raise(SIGKILL) : 0;
        };
        work();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(status == 0 || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) << "step " << step;
    return WIFSIGNALED(status);
}

}  // namespace halvex::test

using halvex::test::host;

#define WRAP(Result, name, parameters, arguments)             \
    extern "C" Result __real_##name parameters;               \
    extern "C" Result __wrap_##name parameters {              \
        const int error = host.fault ? host.fault(#name) : 0; \
        if (error == 0) return __real_##name arguments;       \
        errno = error;                                        \
        return -1;                                            \
    }

namespace {

int fileFault(const char* call, const std::string& path) {
    return host.fileFault ? host.fileFault(call, path) : 0;
}

std::string pathOf(int file) {
    std::string path(PATH_MAX, '\0');
    const ssize_t length =
        readlink(("/proc/self/fd/" + std::to_string(file)).c_str(), path.data(), path.size());
    path.resize(length < 0 ? 0 : static_cast<size_t>(length));
    return path;
}

}  // namespace

extern "C" ssize_t __real_read(int file, void* bytes, size_t count);
extern "C" ssize_t __wrap_read(int file, void* bytes, size_t count) {
    int error = host.fault ? host.fault("read") : 0;
    if (error == 0 && host.fileFault) error = fileFault("read", pathOf(file));
    if (error == 0) return __real_read(file, bytes, count);
    errno = error;
    return -1;
}

extern "C" int __real_open(const char* path, int flags, ...);
extern "C" int __wrap_open(const char* path, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const auto mode = static_cast<mode_t>(va_arg(rest, int));
    va_end(rest);
    if (const int error = fileFault("open", path)) {
        errno = error;
        return -1;
    }
    return __real_open(path, flags, mode);
}
WRAP(ssize_t, write, (int file, const void* bytes, size_t count), (file, bytes, count))
WRAP(int, fsync, (int file), (file))
WRAP(int, rename, (const char* from, const char* to), (from, to))
WRAP(int, link, (const char* from, const char* to), (from, to))
WRAP(int, unlink, (const char* path), (path))

extern "C" DIR* __real_opendir(const char* path);
extern "C" DIR* __wrap_opendir(const char* path) {
    ++host.directoryListings;
    return __real_opendir(path);
}

extern "C" int __real_statvfs(const char* path, struct statvfs* disk);
extern "C" int __wrap_statvfs(const char* path, struct statvfs* disk) {
    const int result = __real_statvfs(path, disk);
    if (host.freeBytes) {
        disk->f_frsize = 1;
        disk->f_bavail = static_cast<fsblkcnt_t>(*host.freeBytes);
    }
    return result;
}
