/*
 * Stands between the code under test and some C library calls by the linker's wrap convention: a
 * call arrives at `__wrap_name`, which consults the hooks in the shared `host`, then either sets
 * errno and returns -1 or goes on to `__real_name`. failAt and killAt put a counting hook in
 * `host.fault` and run the work under it. The directory and disk space wrappers fail nothing
 * themselves; they count, notify or alter the answer.
 */
#include "support/faults.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <csignal>
#include <cstdarg>

namespace halvex::test {

bool failAt(int step, const std::function<void()>& work) {
    int seen = 0;
    // A read is ruled out before the count moves, so reads take up no step: of write, read, fsync,
    // step 1 is the fsync. Calls after the failing one pass, as the count has gone by.
    host.fault = [&](const std::string& call) { return call != "read" && seen++ == step ? ENOSPC : 0; };
    work();
    // The hook refers to locals of this function, so it must be gone before the return.
    host.fault = nullptr;
    return seen > step;
}

bool killAt(int step, const std::function<void()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        // Set in the child's copy of `host`, so the parent's is untouched. The signal strikes
        // before the real call is made.
        host.fault = [&, seen = 0](const std::string& call) mutable {
            return call != "read" && seen++ == step ? raise(SIGKILL) : 0;
        };
        work();
        // _exit skips the exit handlers and stream flushes inherited from the parent, which would
        // otherwise run in both processes.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(status == 0 || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) << "step " << step;
    return WIFSIGNALED(status);
}

}  // namespace halvex::test

using halvex::test::host;

namespace {

std::string pathOf(int file) {
    std::array<char, PATH_MAX> path{};
    const ssize_t length =
        readlink(("/proc/self/fd/" + std::to_string(file)).c_str(), path.data(), path.size());
    return length > 0 ? std::string(path.data(), static_cast<size_t>(length)) : std::string();
}

std::string pathOf(const char* path) {
    return path;
}

int faultOf(const char* call, const auto& file) {
    const int error = host.fault ? host.fault(call) : 0;
    // An error from `host.fault` settles the matter; the path is looked up only if a hook wants
    // it.
    if (error != 0 || !host.faultOnFile) return error;
    return host.faultOnFile(call, pathOf(file));
}

}  // namespace

#define WRAP(Result, name, parameters, file, arguments) \
    extern "C" Result __real_##name parameters;         \
    extern "C" Result __wrap_##name parameters {        \
        const int error = faultOf(#name, file);         \
        if (error == 0) return __real_##name arguments; \
        errno = error;                                  \
        return -1;                                      \
    }

WRAP(ssize_t, read, (int file, void* bytes, size_t count), file, (file, bytes, count))
WRAP(ssize_t, write, (int file, const void* bytes, size_t count), file, (file, bytes, count))
WRAP(int, fsync, (int file), file, (file))
WRAP(int, rename, (const char* from, const char* to), from, (from, to))
WRAP(int, link, (const char* from, const char* to), from, (from, to))
WRAP(int, renameat2, (int fromDirectory, const char* from, int toDirectory, const char* to, unsigned flags),
     from, (fromDirectory, from, toDirectory, to, flags))
WRAP(int, unlink, (const char* path), path, (path))

extern "C" int __real_lstat(const char* path, struct stat* status);
extern "C" int __wrap_lstat(const char* path, struct stat* status) {
    const int error = host.faultOnFile ? host.faultOnFile("lstat", path) : 0;
    if (error == 0) return __real_lstat(path, status);
    errno = error;
    return -1;
}

extern "C" int __real_open(const char* path, int flags, ...);
extern "C" int __wrap_open(const char* path, int flags, ...) {
    const int error = host.faultOnFile ? host.faultOnFile("open", path) : 0;
    if (error != 0) {
        errno = error;
        return -1;
    }
    mode_t mode = 0;
    // The third argument may be read only if the caller passed one, which these flags require.
    // O_TMPFILE shares a bit with O_DIRECTORY, so its whole pattern is compared.
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list rest;
        va_start(rest, flags);
        mode = va_arg(rest, mode_t);
        va_end(rest);
    }
    return __real_open(path, flags, mode);
}

extern "C" int __real_flock(int file, int operation);
extern "C" int __wrap_flock(int file, int operation) {
    const int error = host.flockFault ? host.flockFault(pathOf(file)) : 0;
    if (error == 0) return __real_flock(file, operation);
    errno = error;
    return -1;
}

extern "C" DIR* __real_opendir(const char* path);
extern "C" DIR* __wrap_opendir(const char* path) {
    ++host.directoryListings;
    if (host.listing) host.listing(path);
    return __real_opendir(path);
}

extern "C" int __real_statvfs(const char* path, struct statvfs* disk);
extern "C" int __wrap_statvfs(const char* path, struct statvfs* disk) {
    const int result = __real_statvfs(path, disk);
    if (host.freeBytes) {
        // With a fragment size of 1, the number of free blocks is the number of free bytes.
        disk->f_frsize = 1;
        disk->f_bavail = static_cast<fsblkcnt_t>(*host.freeBytes);
    }
    return result;
}
