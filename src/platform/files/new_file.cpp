#include "platform/files/new_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/files/change_lock.h"
#include "platform/files/earlier_runs.h"
#include "platform/files/host_file.h"
#include "platform/files/host_path.h"

namespace halvex::platform {
namespace {

constexpr size_t WRITE_SIZE = size_t{32} * 1024;

}  // namespace

std::string systemReason(int error) {
    return std::strerror(error);
}

NewFile::NewFile(std::string_view path) {
    bool journalLeftOpen = false;
    const auto target = settledHostPath(path, journalLeftOpen, &oldStatus_);
    if (!target) {
        // An unmapped drive, or a name that no file can have.
        error_ = ENOENT;
        return;
    }
    target_ = *target;
    // The draft is the lock file, or else always the same name, so that what a killed run left behind is
    // used up by the next.
    open(journalLeftOpen);
}

NewFile::NewFile(std::string target, std::string draft)
    : target_(std::move(target)), draft_(std::move(draft)) {
    open();
}

NewFile::NewFile(NewFile&& other) noexcept
    : target_(std::move(other.target_)),
      draft_(std::move(other.draft_)),
      oldStatus_(other.oldStatus_),
      oldFile_(std::move(other.oldFile_)),
      draftFile_(std::move(other.draftFile_)),
      lockDraft_(std::exchange(other.lockDraft_, nullptr)),
      noteLeft_(other.noteLeft_),
      check_(std::move(other.check_)),
      changedOnDisk_(other.changedOnDisk_),
      pending_(std::move(other.pending_)),
      written_(other.written_),
      modified_(other.modified_),
      good_(other.good_),
      error_(other.error_) {}

NewFile::~NewFile() {
    if (draftFile_) unlink(draft_.c_str());
    if (lockDraft_) lockFileKept(draft_);
}

// Every path to a failure leaves errno telling why, so that the sysop can be told.
void NewFile::fail() {
    if (error_ == 0) error_ = errno != 0 ? errno : EIO;
    good_ = false;
}

void NewFile::open(std::optional<bool> journalLeftOpen) {
    auto claim = claimForReplacement(target_, journalLeftOpen, oldStatus_);
    if (!claim) return fail();
    oldFile_ = std::move(*claim);
    if (draft_.empty()) {
        std::string lockPath;
        if (const Descriptor* lock = lockFileToReplace(target_, lockPath, noteLeft_)) {
            // Written over its note and cut to the new file's length at the end: the lock holds no empty
            // moment, and it is made already.
            lockDraft_ = lock;
            draft_ = std::move(lockPath);
            inheritOwnership(*lockDraft_, target_, oldStatus_);
            good_ = true;
            return;
        }
        draft_ = hostParentOf(target_) + "/.halvex-new-" + hostNameOf(target_);
    }
    if (!noteWorkIn(hostParentOf(draft_))) return fail();
    Descriptor draft(draft_, O_WRONLY | O_CREAT | O_NOFOLLOW);
    if (!draft || !draft.lockExclusive()) return fail();
    if (!isStillNamed(draft, draft_)) {
        errno = EAGAIN;
        return fail();
    }
    draftFile_ = std::move(draft);
    inheritOwnership(draftFile_, target_, oldStatus_);
    good_ = ftruncate(draftFile_.number(), 0) == 0;
    if (!good_) fail();
}

void NewFile::write(std::string_view bytes) {
    if (pending_.size() + bytes.size() < WRITE_SIZE) {
        pending_ += bytes;
        return;
    }
    flush();
    if (good_ && !draft().writeAll(bytes)) fail();
    written_ += bytes.size();
}

void NewFile::flush() {
    if (good_ && !draft().writeAll(pending_)) fail();
    written_ += pending_.size();
    pending_.clear();
}

bool NewFile::finishDraft() {
    flush();
    // What is left of the note behind the new bytes.
    if (good_ && lockDraft_ && written_ < noteLeft_ &&
        ftruncate(lockDraft_->number(), static_cast<off_t>(written_)) != 0)
        fail();
    if (good_ && modified_) {
        const timespec times[] = {{0, UTIME_OMIT}, *modified_};
        futimens(draft().number(), times);
    }
    if (good_ && !draft().sync()) fail();
    return good_;
}

bool NewFile::commit() {
    if (finishDraft() && check_ && !check_()) {
        changedOnDisk_ = true;
        errno = ESTALE;
        fail();
    }
    if (good_ && std::rename(draft_.c_str(), target_.c_str()) != 0) fail();
    if (!good_) return false;
    if (lockDraft_) lockFileTookItsPlace(draft_);
    lockDraft_ = nullptr;
    draftFile_ = {};
    oldFile_ = {};
    syncHostDirectory(hostParentOf(target_));
    return true;
}

WriteResult replaceFile(std::string_view path, std::string_view bytes, const std::function<bool()>& check) {
    NewFile file(path);
    file.setCheckBeforeReplacing(check);
    file.write(bytes);
    if (file.commit()) return {};
    return {file.error(), file.changedOnDisk()};
}

}  // namespace halvex::platform
