#include "platform/files/host_directory.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <optional>

#include "platform/cp437.h"
#include "platform/files/dos_name.h"

namespace halvex::platform {
namespace {

// File systems stamp their directories coarsely, some to two seconds: a second change that soon after
// the first may leave the stamp as it is.
constexpr long long NANOSECONDS = 1'000'000'000;
constexpr long long FINE_STAMP_STEP = NANOSECONDS / 20;
constexpr long long COARSE_STAMP_STEP = 3 * NANOSECONDS;

// The last listing is kept, so that looking again and again for a file that is not there, as the editor
// does at each keystroke, costs nothing in a large directory.
struct Listing {
    std::string directory;
    std::vector<HostName> names;
    std::optional<long long> settledStamp;  // none while a change could still go unnoticed
} last;

long long nanosecondsOf(const timespec& time) {
    return time.tv_sec * NANOSECONDS + time.tv_nsec;
}

std::optional<long long> settledStampOf(const struct stat& status) {
    timespec now{};
    if (clock_gettime(CLOCK_REALTIME, &now) != 0) return std::nullopt;
    const long long stamp = nanosecondsOf(status.st_ctim);
    const long long step = status.st_ctim.tv_nsec == 0 ? COARSE_STAMP_STEP : FINE_STAMP_STEP;
    return nanosecondsOf(now) - stamp > step ? std::optional(stamp) : std::nullopt;
}

bool comesFirst(const HostName& a, const HostName& b) {
    if (const int order = a.dos.compare(b.dos); order != 0) return order < 0;
    const std::string upperCase = toUtf8(a.dos);
    if (a.host == upperCase || b.host == upperCase) return b.host != upperCase;
    return a.host < b.host;
}

std::optional<std::string> findInLastListing(const std::string& directory, const std::string& dosName) {
    if (last.directory != directory) return std::nullopt;
    const auto found = std::ranges::lower_bound(last.names, dosName, {}, &HostName::dos);
    if (found == last.names.end() || found->dos != dosName) return std::nullopt;
    std::string path = hostPathJoin(directory, found->host);
    return hostEntryExists(path) ? std::optional(path) : std::nullopt;
}

std::optional<long long> settledStampOf(const std::string& directory) {
    struct stat status {};
    if (stat(directory.c_str(), &status) != 0) return std::nullopt;
    return settledStampOf(status);
}

bool lastListingIsCurrent(const std::string& directory) {
    return last.directory == directory && last.settledStamp && last.settledStamp == settledStampOf(directory);
}

// The stamp is taken before the names are read, so that a change while they are read is not passed over.
const std::vector<HostName>* listStream(const std::string& directory, DIR* stream) {
    last.directory.clear();
    last.names.clear();
    struct stat status {};
    last.settledStamp = stream && fstat(dirfd(stream), &status) == 0 ? settledStampOf(status) : std::nullopt;
    if (!stream) return nullptr;
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(stream);
        if (!entry && errno != 0) return nullptr;
        if (!entry) break;
        if (auto name = dosNameOfHostName(entry->d_name))
            last.names.push_back({std::move(*name), entry->d_name});
    }
    std::ranges::sort(last.names, comesFirst);
    const auto areTwins = [](const HostName& a, const HostName& b) { return a.dos == b.dos; };
    last.names.erase(std::unique(last.names.begin(), last.names.end(), areTwins), last.names.end());
    last.directory = directory;
    return &last.names;
}

}  // namespace

const std::vector<HostName>* listHostDirectory(const std::string& directory) {
    const HostListing listing(directory);
    return listing.names();
}

HostListing::HostListing(const std::string& directory) : stream_(opendir(directory.c_str())) {
    const int error = errno;
    names_ = listStream(directory, stream_);
    if (!stream_) errno = error;
}

HostListing::~HostListing() {
    if (stream_) closedir(stream_);
}

int HostListing::descriptor() const {
    return stream_ ? dirfd(stream_) : -1;
}

std::string hostPathIn(const std::string& directory, const std::string& dosName, bool upperCaseIsAbsent) {
    std::string upperCase = hostPathJoin(directory, toUtf8(dosName));
    if (!upperCaseIsAbsent && hostEntryExists(upperCase)) return upperCase;
    // Ahead of the lower-case guess, so that a name opens the very file that the search showed.
    if (auto listed = findInLastListing(directory, dosName)) return *listed;
    std::string lowerCase = hostPathJoin(directory, toUtf8(lowerCaseName(dosName)));
    if (hostEntryExists(lowerCase)) return lowerCase;
    if (lastListingIsCurrent(directory) || !listHostDirectory(directory)) return upperCase;
    return findInLastListing(directory, dosName).value_or(upperCase);
}

std::string hostPathJoin(const std::string& directory, const std::string& name) {
    return directory == "/" ? directory + name : directory + '/' + name;
}

bool hostEntryExists(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}

}  // namespace halvex::platform
