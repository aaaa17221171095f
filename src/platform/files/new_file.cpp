#include "platform/files/new_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/files/earlier_runs.h"
#include "platform/files/host_file.h"
#include "platform/files/host_path.h"

namespace halvex::platform {
namespace {

constexpr size_t WRITE_SIZE = size_t{32} * 1024;

}  // namespace

NewFile::NewFile(std::string_view path) {
    const auto target = settledHostPath(path);
    if (!target) return;
    target_ = *target;
    // Always the same name, so that what a killed run left behind is used up by the next.
    draft_ = hostParentOf(target_) + "/.halvex-new-" + hostNameOf(target_);
    open();
}

NewFile::NewFile(std::string target, std::string draft)
    : target_(std::move(target)), draft_(std::move(draft)) {
    open();
}

NewFile::~NewFile() {
    if (draftFile_) unlink(draft_.c_str());
}

void NewFile::open() {
    auto claim = claimForReplacement(target_);
    if (!claim) return;
    oldFile_ = std::move(*claim);
    noteWorkIn(hostParentOf(draft_));
    Descriptor draft(draft_, O_WRONLY | O_CREAT | O_NOFOLLOW);
    if (!draft || !draft.lockExclusive() || !isStillNamed(draft, draft_)) return;
    draftFile_ = std::move(draft);
    inheritOwnership(draftFile_, target_);
    good_ = ftruncate(draftFile_.number(), 0) == 0;
}

void NewFile::write(std::string_view bytes) {
    if (pending_.size() + bytes.size() < WRITE_SIZE) {
        pending_ += bytes;
        return;
    }
    flush();
    good_ = good_ && draftFile_.writeAll(bytes);
}

void NewFile::flush() {
    good_ = good_ && draftFile_.writeAll(pending_);
    pending_.clear();
}

bool NewFile::finishDraft() {
    flush();
    if (good_ && modified_) {
        const timespec times[] = {{0, UTIME_OMIT}, *modified_};
        futimens(draftFile_.number(), times);
    }
    good_ = good_ && draftFile_.sync();
    return good_;
}

bool NewFile::commit() {
    good_ = finishDraft() && std::rename(draft_.c_str(), target_.c_str()) == 0;
    if (!good_) return false;
    draftFile_ = {};
    oldFile_ = {};
    syncHostDirectory(hostParentOf(target_));
    return true;
}

bool replaceFile(std::string_view path, std::string_view bytes) {
    NewFile file(path);
    file.write(bytes);
    return file.commit();
}

}  // namespace halvex::platform
