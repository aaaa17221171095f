#include "platform/files/replacement_group.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>

#include "platform/files/host_directory.h"
#include "platform/files/host_file.h"
#include "platform/files/host_path.h"
#include "platform/files/journal.h"
#include "platform/files/new_file.h"

namespace halvex::platform {
namespace {

namespace fs = std::filesystem;

std::string newToken() {
    return std::to_string(getpid()) + '.' +
           std::to_string(std::chrono::system_clock::now().time_since_epoch().count());
}

bool renameIn(const std::string& directory, const std::string& from, const std::string& to) {
    return std::rename((directory + '/' + from).c_str(), (directory + '/' + to).c_str()) == 0;
}

}  // namespace

// One attempt to commit a group; journal.h tells the plan.
class ReplacementGroup::Run {
public:
    explicit Run(ReplacementGroup& group) : group_(group) {}

    bool commit() {
        if (!std::ranges::all_of(group_.changes_, [this](const Change& change) { return plan(change); })) {
            group_.error_ = errno;
            return false;
        }
        if (steps_.empty()) return true;
        const bool done = writeJournals() && forEachStep([this](Step& step) { return writeDraft(step); }) &&
                          forEachStep(setAside) && forEachStep(hasRoom) && markCommitted() &&
                          (forEachStep(moveIn) || !withdrawCommit());
        // Taken before the journal is settled, whose calls may set errno again.
        if (!done) group_.error_ = errno;
        settleLockedJournal(journals_.begin()->first, journals_.begin()->second);
        return done;
    }

private:
    // The names are those within the directory; an empty one means that the change has no such step.
    struct Step {
        const Change* change;
        std::string directory;
        JournalStep aside;
        JournalStep in;
        bool movedIn = false;

        std::string pathOf(const std::string& name) const { return directory + '/' + name; }
        bool overwrites() const { return change->kind == Kind::REPLACE && !aside.hidden.empty(); }
    };

    bool plan(const Change& change) {
        group_.culprit_ = change.path;
        const auto settled = settledHostPath(change.path);
        const auto path = change.kind == Kind::REPLACE ? settled : hostPath(change.path);
        if (!path) return change.kind == Kind::REMOVE;  // what cannot be named is not there
        const bool exists = hostEntryExists(*path);
        if (!exists && change.kind != Kind::REPLACE) return true;

        std::error_code missing;
        Step step{&change, fs::canonical(hostParentOf(*path), missing), {}, {}};
        if (missing || (change.kind != Kind::MOVE && !mayBeReplaced(*path))) return false;
        Journal& journal = journals_.try_emplace(step.directory, Journal{token_, {}, {}, {}}).first->second;
        const std::string name = hostNameOf(*path);
        if (exists)
            step.aside = journal.setAside.emplace_back(JournalStep{name, journal.hiddenName("old-" + name)});
        if (change.kind == Kind::REPLACE) step.in = {name, journal.hiddenName("new-" + name)};
        if (change.kind == Kind::MOVE) {
            const auto target = hostPath(change.newPath);
            if (!target || hostParentOf(*target) != hostParentOf(*path)) return false;
            step.in = {hostNameOf(*target), step.aside.hidden};
        }
        if (!step.in.hidden.empty()) journal.moveIn.push_back(step.in);
        steps_.push_back(std::move(step));
        return true;
    }

    bool writeJournals() {
        for (auto& [directory, journal] : journals_) {
            locks_.push_back(lockDirectory(directory));
            for (const auto& other : journals_) {
                journal.directories.push_back(fs::path(other.first).lexically_relative(directory));
            }
        }
        return std::ranges::all_of(journals_, [this](auto& entry) {
            // The journal has a hidden name; the sysop is told of a file of the group in its directory, one
            // that is written where there is one.
            const auto inDirectory = [&](const Step& step) { return step.directory == entry.first; };
            const auto written = [&](const Step& step) {
                return inDirectory(step) && step.change->kind == Kind::REPLACE;
            };
            auto culprit = std::ranges::find_if(steps_, written);
            if (culprit == steps_.end()) culprit = std::ranges::find_if(steps_, inDirectory);
            if (culprit != steps_.end()) group_.culprit_ = culprit->change->path;
            return writeJournal(entry.first, entry.second);
        });
    }

    bool forEachStep(const std::function<bool(Step&)>& action) {
        return std::ranges::all_of(steps_, [&](Step& step) {
            group_.culprit_ = step.change->path;
            return action(step);
        });
    }

    bool writeDraft(Step& step) {
        if (step.change->kind != Kind::REPLACE) return true;
        NewFile& draft =
            drafts_.emplace_back(NewFile(step.pathOf(step.in.visible), step.pathOf(step.in.hidden)));
        draft.write(step.change->bytes);
        const bool written = draft.finishDraft();
        // From here on the draft is the journal's to remove; only its lock stays with us.
        locks_.push_back(std::move(draft.draftFile_));
        return written;
    }

    static bool setAside(Step& step) {
        if (step.aside.hidden.empty()) return true;
        // Where it can be, a file that is being replaced stays in view for the board all the while.
        const std::string hidden = step.pathOf(step.aside.hidden);
        if (step.overwrites() && link(step.pathOf(step.aside.visible).c_str(), hidden.c_str()) == 0)
            return true;
        return renameIn(step.directory, step.aside.visible, step.aside.hidden);
    }

    static bool hasRoom(Step& step) {
        if (step.change->kind != Kind::MOVE || !hostEntryExists(step.pathOf(step.in.visible))) return true;
        errno = EEXIST;
        return false;
    }

    std::string commitMark() const { return journals_.begin()->second.commitMark(journals_.begin()->first); }

    bool markCommitted() {
        for (const auto& entry : journals_) syncHostDirectory(entry.first);
        if (!Descriptor(commitMark(), O_WRONLY | O_CREAT | O_EXCL)) return false;
        syncHostDirectory(journals_.begin()->first);
        return true;
    }

    static bool moveIn(Step& step) {
        step.movedIn = !step.in.hidden.empty() && renameIn(step.directory, step.in.hidden, step.in.visible);
        return step.movedIn || step.in.hidden.empty();
    }

    // If even this fails the mark stays, and with it the promise that the next reader finds all new.
    bool withdrawCommit() {
        for (const Step& step : steps_) {
            if (step.movedIn && !step.overwrites() &&
                !renameIn(step.directory, step.in.visible, step.in.hidden)) {
                return false;
            }
        }
        return unlink(commitMark().c_str()) == 0;
    }

    ReplacementGroup& group_;
    const std::string token_ = newToken();
    std::map<std::string, Journal> journals_;  // by real directory, the order of locking
    std::vector<Step> steps_;
    std::vector<NewFile> drafts_;
    std::vector<Descriptor> locks_;
};

void ReplacementGroup::replace(std::string_view path, std::string bytes) {
    changes_.push_back({Kind::REPLACE, std::string(path), {}, std::move(bytes)});
}

void ReplacementGroup::move(std::string_view from, std::string_view to) {
    changes_.push_back({Kind::MOVE, std::string(from), std::string(to), {}});
}

void ReplacementGroup::remove(std::string_view path) {
    changes_.push_back({Kind::REMOVE, std::string(path), {}, {}});
}

bool ReplacementGroup::commit() {
    error_ = 0;
    renamedTo_.clear();
    if (changes_.size() == 1 && changes_[0].kind == Kind::REPLACE) {
        culprit_ = changes_[0].path;
        error_ = replaceFile(changes_[0].path, changes_[0].bytes).error;
        return error_ == 0;
    }
    if (Run(*this).commit()) return true;
    if (error_ == 0) error_ = EIO;
    for (const Change& change : changes_) {
        if (change.kind == Kind::MOVE && change.path == culprit_) renamedTo_ = change.newPath;
    }
    return false;
}

}  // namespace halvex::platform
