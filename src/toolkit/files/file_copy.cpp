#include "toolkit/files/file_copy.h"

#include <array>
#include <optional>
#include <tuple>
#include <utility>

#include "platform/files/files.h"
#include "platform/files/new_file.h"
#include "toolkit/files/paths.h"
#include "toolkit/text/strings.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {
namespace {

constexpr size_t COPY_BUFFER_SIZE = 8192;
constexpr int64_t FREE_SPACE_MARGIN = 2048;

// Writes the copy under its invisible name, to the disk; what remains is the rename.
std::optional<int64_t> copyFile(std::string_view source, std::string_view target,
                                std::optional<platform::NewFile>& output) {
    const platform::InputFile input(source, platform::Sharing::DENY_ALL);
    if (input.status() != platform::FileStatus::OK) return std::nullopt;
    if (freeDiskBytes(target) < input.size() + FREE_SPACE_MARGIN) return std::nullopt;

    output.emplace(target);
    output->setModified(input.modified());
    std::array<char, COPY_BUFFER_SIZE> buffer{};
    for (int64_t total = 0; output->good();) {
        const auto count = input.read(buffer);
        if (!count) break;
        if (*count == 0) return output->finishDraft() ? std::optional(total) : std::nullopt;
        output->write({buffer.data(), *count});
        total += static_cast<int64_t>(*count);
    }
    return std::nullopt;
}

}  // namespace

PreparedTransfer::PreparedTransfer(std::string_view source, std::string_view target, Transfer transfer)
    : source_(source), target_(target), transfer_(transfer) {
    if (!platform::isDirectory(driveAndDir(target))) {
        showMessage("Path %s does not exist", driveAndDir(target));
        failure_ = TransferResult{TransferResult::NO_DIRECTORY};
        return;
    }
    if (platform::isSameFile(source, target)) {
        failure_ = TransferResult{};
        return;
    }
    if (transfer == Transfer::MOVE && equalsNoCase(driveOf(source), driveOf(target))) return;
    prepareCopy();
}

void PreparedTransfer::prepareCopy() {
    failure_ = TransferResult{};
    // A file that may not be removed cannot move.
    const auto file = platform::findFile(source_);
    if (!file || (transfer_ == Transfer::MOVE && file->readOnly)) return;
    targetIsNew_ = !platform::findFile(target_);
    const auto bytes = copyFile(source_, target_, copy_);
    if (!bytes) {
        copy_.reset();
        return;
    }
    bytes_ = *bytes;
    failure_.reset();
}

TransferResult PreparedTransfer::finish() {
    if (failure_) return *failure_;
    failure_ = TransferResult{};
    if (!copy_) {
        const platform::MoveResult result = platform::moveOver(source_, target_);
        if (result == platform::MoveResult::MOVED) return {TransferResult::RENAMED};
        if (result == platform::MoveResult::FAILED) return {};
        // The drive's directories lie on more than one disk: the file is copied after all.
        prepareCopy();
        if (failure_) return {};
    }
    if (!copy_->commit()) return {};
    if (transfer_ == Transfer::COPY || platform::deleteFile(source_)) return {TransferResult::COPIED, bytes_};
    if (targetIsNew_) std::ignore = platform::deleteFile(target_);
    return {};
}

TransferResult copyOrMoveFile(std::string_view source, std::string_view target, Transfer transfer) {
    return PreparedTransfer(source, target, transfer).finish();
}

// Of the directory, not of the drive's root: the sysop may have mounted another disk there.
int64_t freeDiskBytes(std::string_view path) {
    return platform::freeBytes(driveAndDir(path));
}

}  // namespace halvex
