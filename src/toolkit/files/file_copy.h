// Copying and moving a file. Whatever fails, neither the source nor an existing target is lost.
#pragma once

#include <cstdint>
#include <string_view>

namespace halvex {

enum class Transfer { COPY, MOVE };

struct TransferResult {
    enum Outcome { RENAMED, COPIED, FAILED, NO_DIRECTORY };

    Outcome outcome = FAILED;
    int64_t bytesCopied = 0;

    bool done() const { return outcome == RENAMED || outcome == COPIED; }
};

// Only a missing target directory is reported here; other failures are the caller's to tell.
[[nodiscard]] TransferResult copyOrMoveFile(std::string_view source, std::string_view target,
                                            Transfer transfer);

int64_t freeDiskBytes(std::string_view path);

}  // namespace halvex
