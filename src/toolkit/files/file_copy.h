// Copying and moving a file. Whatever fails, neither the source nor an existing target is lost.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/new_file.h"

namespace halvex {

enum class Transfer { COPY, MOVE };

struct TransferResult {
    enum Outcome { RENAMED, COPIED, FAILED, NO_DIRECTORY };

    Outcome outcome = FAILED;
    int64_t bytesCopied = 0;

    bool done() const { return outcome == RENAMED || outcome == COPIED; }
};

// A copy or move done up to its last step, so that what can fail for want of room or a bad disk fails
// before anyone is told of the file at its new place: a copied file stands beside the target under an
// invisible name until finish(). A move within a drive is only a rename, and leaves it all to finish().
class PreparedTransfer {
public:
    // Only a missing target directory is reported here; other failures are the caller's to tell.
    PreparedTransfer(std::string_view source, std::string_view target, Transfer transfer);

    // The failure met while preparing, or nothing.
    const std::optional<TransferResult>& failure() const { return failure_; }
    // Puts the file in place; once only.
    [[nodiscard]] TransferResult finish();

private:
    // Leaves failure_ empty once the copy stands under its invisible name.
    void prepareCopy();

    std::string source_;
    std::string target_;
    Transfer transfer_;
    std::optional<TransferResult> failure_;
    std::optional<platform::NewFile> copy_;
    int64_t bytes_ = 0;
    bool targetIsNew_ = false;
};

// The same in one step.
[[nodiscard]] TransferResult copyOrMoveFile(std::string_view source, std::string_view target,
                                            Transfer transfer);

int64_t freeDiskBytes(std::string_view path);

}  // namespace halvex
