// Held by a run while it uses a directory that every run shares under one fixed name of a file, such as the
// FILE_ID.DIZ that an extractor leaves in the work directory: another run then neither uses the name too
// nor takes the file for one that a killed run left behind.
#pragma once

#include <string_view>

#include "platform/files/descriptor.h"

namespace halvex::platform {

class WorkDirectoryLock {
public:
    // Waits a moment for another holder.
    explicit WorkDirectoryLock(std::string_view directory);

    bool held() const { return held_; }

private:
    Descriptor directory_;
    bool held_ = false;
};

}  // namespace halvex::platform
