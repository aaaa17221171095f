#include "support/faults.h"

#include <dirent.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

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

WRAP(ssize_t, read, (int file, void* bytes, size_t count), (file, bytes, count))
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
