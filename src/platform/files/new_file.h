// Writing a file whole or not at all. The new contents grow beside the file under an invisible name and
// take its place in one step; until then, and whatever fails, the old file is untouched.
#pragma once

#include <sys/stat.h>

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/descriptor.h"

namespace halvex::platform {

// How a write ended: done, or the host's reason why not.
struct WriteResult {
    int error = 0;               // an errno, 0 when written
    bool changedOnDisk = false;  // and so not written; error is ESTALE then

    explicit operator bool() const { return error == 0; }
};

// The system's own words for an errno, such as "No space left on device".
std::string systemReason(int error);

class NewFile {
public:
    explicit NewFile(std::string_view path);
    NewFile(NewFile&& other) noexcept;
    NewFile& operator=(NewFile&&) = delete;
    ~NewFile();

    // False from the first failure on. Writing may simply go on: commit() has the last word.
    bool good() const { return good_; }
    // The errno of the first failure, or 0.
    int error() const { return error_; }
    void write(std::string_view bytes);
    void setModified(std::timespec time) { modified_ = time; }
    // Asked just before the new file takes the old one's place: false leaves the old file as it is.
    void setCheckBeforeReplacing(std::function<bool()> check) { check_ = std::move(check); }
    // The check found the file changed since it was read.
    bool changedOnDisk() const { return changedOnDisk_; }

    // All of the work but the last step: the bytes stand on the disk under the invisible name, so that what
    // can fail for want of room fails here. commit() begins with it.
    [[nodiscard]] bool finishDraft();
    [[nodiscard]] bool commit();

private:
    friend class ReplacementGroup;

    NewFile(std::string target, std::string draft);
    void open(std::optional<bool> journalLeftOpen = std::nullopt);
    void flush();
    void fail();
    const Descriptor& draft() const { return lockDraft_ ? *lockDraft_ : draftFile_; }

    std::string target_;
    std::string draft_;
    std::optional<struct stat> oldStatus_;  // as finding the target saw it just now, where it saw it
    Descriptor oldFile_;
    Descriptor draftFile_;  // open for as long as the draft is ours to remove
    // Where this run holds the target's change lock up to the replacement, the lock file is the draft; it
    // stays the lock's.
    const Descriptor* lockDraft_ = nullptr;
    size_t noteLeft_ = 0;  // the bytes of its note that it holds
    std::function<bool()> check_;
    bool changedOnDisk_ = false;
    std::string pending_;
    size_t written_ = 0;
    std::optional<std::timespec> modified_;
    bool good_ = false;
    int error_ = 0;
};

// With a check, as NewFile::setCheckBeforeReplacing.
[[nodiscard]] WriteResult replaceFile(std::string_view path, std::string_view bytes,
                                      const std::function<bool()>& check = {});

}  // namespace halvex::platform
