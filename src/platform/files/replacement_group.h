// Changes to files that belong together. After a failure the files are all as they were; after a kill at
// any moment the next run finds them all old or all new.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace halvex::platform {

class ReplacementGroup {
public:
    void replace(std::string_view path, std::string bytes);

    // Renames within one directory. The target must be free, or be moved or removed by this group too.
    // A source that does not exist is passed over, here and in remove().
    void move(std::string_view from, std::string_view to);
    void remove(std::string_view path);

    // Asked once every new file is written, just before the group takes effect: false leaves all as it was.
    void setCheckBeforeCommit(std::function<bool()> check) { check_ = std::move(check); }

    [[nodiscard]] bool commit();
    // The check said no.
    bool changedOnDisk() const { return changedOnDisk_; }

    // After a failed commit: the file at which it failed, whether that was to be renamed (and to what),
    // and the host's errno.
    const std::string& culprit() const { return culprit_; }
    const std::string& culpritRenamedTo() const { return renamedTo_; }
    int error() const { return error_; }
    // The commit could not be settled either way, for the system would not say or do what it had to: the
    // group stays, half done, for the next start, which finishes or undoes it. The run must end at once.
    bool leftForNextStart() const { return leftForNextStart_; }

private:
    class Run;

    enum class Kind { REPLACE, MOVE, REMOVE };
    struct Change {
        Kind kind;
        std::string path;
        std::string newPath;
        std::string bytes;
    };

    std::vector<Change> changes_;
    std::function<bool()> check_;
    bool changedOnDisk_ = false;
    std::string culprit_;
    std::string renamedTo_;
    int error_ = 0;
    bool leftForNextStart_ = false;
};

}  // namespace halvex::platform
