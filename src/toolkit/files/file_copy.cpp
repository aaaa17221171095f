#include "toolkit/files/file_copy.h"

#include <array>
#include <optional>
#include <tuple>

#include "platform/files/files.h"
#include "platform/files/new_file.h"
#include "toolkit/files/paths.h"
#include "toolkit/text/strings.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {
namespace {

constexpr size_t COPY_BUFFER_SIZE = 8192;
constexpr int64_t FREE_SPACE_MARGIN = 2048;

std::optional<int64_t> copyFile(std::string_view source, std::string_view target) {
    const platform::InputFile input(source, platform::Sharing::DENY_ALL);
    if (input.status() != platform::FileStatus::OK) return std::nullopt;
    if (freeDiskBytes(target) < input.size() + FREE_SPACE_MARGIN) return std::nullopt;

    platform::NewFile output(target);
    output.setModified(input.modified());
    std::array<char, COPY_BUFFER_SIZE> buffer{};
    for (int64_t total = 0; output.good();) {
        const auto count = input.read(buffer);
        if (!count) break;
        if (*count == 0) return output.commit() ? std::optional(total) : std::nullopt;
        output.write({buffer.data(), *count});
        total += static_cast<int64_t>(*count);
    }
    return std::nullopt;
}

TransferResult moveByCopying(std::string_view source, std::string_view target) {
    const auto file = platform::findFile(source);
    if (!file || file->readOnly) return {};
    const bool targetIsNew = !platform::findFile(target);
    const auto bytes = copyFile(source, target);
    if (!bytes) return {};
    if (platform::deleteFile(source)) return {TransferResult::COPIED, *bytes};
    if (targetIsNew) std::ignore = platform::deleteFile(target);
    return {};
}

}  // namespace

TransferResult copyOrMoveFile(std::string_view source, std::string_view target, Transfer transfer) {
    if (!platform::isDirectory(driveAndDir(target))) {
        showMessage("Path %s does not exist", driveAndDir(target));
        return {TransferResult::NO_DIRECTORY};
    }
    if (platform::isSameFile(source, target)) return {};

    if (transfer == Transfer::COPY) {
        const auto bytes = copyFile(source, target);
        return bytes ? TransferResult{TransferResult::COPIED, *bytes} : TransferResult{};
    }
    if (equalsNoCase(driveOf(source), driveOf(target))) {
        const platform::MoveResult result = platform::moveOver(source, target);
        if (result == platform::MoveResult::MOVED) return {TransferResult::RENAMED};
        if (result == platform::MoveResult::FAILED) return {};
    }
    return moveByCopying(source, target);
}

// Of the directory, not of the drive's root: the sysop may have mounted another disk there.
int64_t freeDiskBytes(std::string_view path) {
    return platform::freeBytes(driveAndDir(path));
}

}  // namespace halvex
