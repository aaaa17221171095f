// A host directory as DOS sees it: valid 8.3 names only, in any case.
#pragma once

#include <dirent.h>

#include <string>
#include <vector>

namespace halvex::platform {

struct HostName {
    std::string dos;
    std::string host;
};

// The visible names in DOS name order, one for each DOS name; null if the directory cannot be read.
// The result is valid until the next call of either function here.
const std::vector<HostName>* listHostDirectory(const std::string& directory);

// A directory opened once, for its listing and for looking at the files in it.
class HostListing {
public:
    // errno tells why where there are no names.
    explicit HostListing(const std::string& directory);
    ~HostListing();
    HostListing(const HostListing&) = delete;
    HostListing& operator=(const HostListing&) = delete;

    // As listHostDirectory gives them.
    const std::vector<HostName>* names() const { return names_; }
    int descriptor() const;

private:
    DIR* stream_ = nullptr;
    const std::vector<HostName>* names_ = nullptr;
};

// The host path of a canonical DOS name in a directory: that of the existing entry, or else the
// upper-case one that a new file would get. The caller who has just seen that no upper-case entry is
// there says so, and it is not looked for again.
std::string hostPathIn(const std::string& directory, const std::string& dosName,
                       bool upperCaseIsAbsent = false);

std::string hostPathJoin(const std::string& directory, const std::string& name);

// Whether the directory entry is there, be it a link that leads nowhere.
bool hostEntryExists(const std::string& path);

}  // namespace halvex::platform
