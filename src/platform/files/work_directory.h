// A directory of a run's own, for what a child program leaves behind, hidden in a directory that others use
// too (the one that TMP names, say): no file of anyone else's there is read or removed, and no two runs
// meet. It is locked while it lives and goes with everything in it; one that a killed run left is
// cleared at the next start, with the rest of that run's leftovers. For this layer only.
#pragma once

#include <string>

#include "platform/files/descriptor.h"

namespace halvex::platform {

class WorkDirectory {
public:
    // Makes it in the host directory.
    explicit WorkDirectory(const std::string& parent);
    WorkDirectory(const WorkDirectory&) = delete;
    WorkDirectory& operator=(const WorkDirectory&) = delete;
    ~WorkDirectory();

    // False, with error(), when it could not be made.
    bool made() const { return static_cast<bool>(lock_); }
    int error() const { return error_; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    Descriptor lock_;
    int error_ = 0;
};

// Whether a hidden name of a run's leftovers is that of a work directory.
bool isWorkDirectoryName(const std::string& name);

// A work directory left by a run that is gone, with all in it. False, with errno, when not all of it went.
bool removeWorkDirectory(const std::string& path);

}  // namespace halvex::platform
