// What RemoteAccess 2.00's file database knows of a file besides its description. Lines of the other
// formats can have it too, but there it is not written.
#pragma once

#include <array>
#include <cstdint>

#include "toolkit/datetime.h"
#include "toolkit/text/fixed_text.h"

namespace halvex {

// The bits of `attributes`.
enum FileAttribute {
    FILE_DELETED,
    FILE_UNLISTED,
    FILE_FREE,
    FILE_LOCKED,
    FILE_NOT_AVAILABLE,
    FILE_MISSING,
    FILE_NO_TIME
};

struct ExtendedInfo {
    uint32_t crc32 = 0;
    DateTime uploadDate;
    DateTime lastDownload;
    uint16_t downloads = 0;
    uint16_t cost = 0;
    FixedText<36> uploader;
    FixedText<16> password;
    std::array<FixedText<16>, 5> keywords;
    uint8_t attributes = 0;
};

}  // namespace halvex
