#include "platform/files/replacement_group.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "platform/files/earlier_runs.h"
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

bool exchangeNames(const std::string& one, const std::string& other) {
    return renameat2(AT_FDCWD, one.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE) == 0;
}

bool renameIn(const std::string& directory, const std::string& from, const std::string& to) {
    return std::rename((directory + '/' + from).c_str(), (directory + '/' + to).c_str()) == 0;
}

// Where the file system has no second names, a copy stands in for one.
bool secondName(const std::string& file, const std::string& name) {
    if (link(file.c_str(), name.c_str()) == 0) return true;
    if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK) return false;
    const Descriptor from(file, O_RDONLY);
    const auto bytes = from ? from.readAll() : std::nullopt;
    const Descriptor copy(name, O_WRONLY | O_CREAT | O_EXCL);
    if (bytes && copy && copy.writeAll(*bytes) && copy.sync()) return true;
    unlink(name.c_str());
    return false;
}

}  // namespace

// One attempt to commit a group; journal.h tells the plan.
class ReplacementGroup::Run {
public:
    explicit Run(ReplacementGroup& group) : group_(group) {}

    bool commit() {
        if (!std::ranges::all_of(group_.changes_, [this](const Change& change) { return plan(change); }) ||
            !planRemovals()) {
            group_.error_ = errno;
            return false;
        }
        if (journals_.empty()) return true;
        const bool prepared = writeJournals() &&
                              forEachStep([this](Step& step) { return writeDraft(step); }) &&
                              forEachStep(makeSecondNames) && passesCheck();
        const bool marked = prepared && markCommitted();
        const bool done = marked && (moveAllIn() || !withdrawCommit());
        // Taken before the journal is settled, whose calls may set errno again.
        if (!done) group_.error_ = errno;
        // A mark that could not be made may be there all the same; the next start tells which.
        const Settlement settled =
            prepared && !marked ? Settlement::UNKNOWN
                                : settleLockedJournal(journals_.begin()->first, journals_.begin()->second);
        if (settled != Settlement::SETTLED) leaveWorkForNextStart();
        if (settled != Settlement::UNKNOWN) return done;
        if (group_.error_ == 0) group_.error_ = errno;
        group_.culprit_ = group_.changes_.front().path;
        group_.leftForNextStart_ = true;
        return false;
    }

private:
    // The names are those within the directory; an empty one means that the change has no such step.
    struct Step {
        const Change* change;
        std::string directory;
        JournalStep aside;       // a second name of the file that this one replaces
        JournalStep in;          // the new file under its hidden name
        std::string source;      // of a move
        bool movedIn = false;    // by a rename, which took its hidden name
        bool exchanged = false;  // in by exchanges of visible names, which leave the hidden one as it was

        std::string pathOf(const std::string& name) const { return directory + '/' + name; }
    };

    // What the group takes away from a directory, and what it puts there.
    struct Names {
        std::set<std::string> vacated;
        std::set<std::string> filled;
    };

    bool plan(const Change& change) {
        group_.culprit_ = change.path;
        const auto settled = settledHostPath(change.path);
        const auto path = change.kind == Kind::REPLACE ? settled : hostPath(change.path);
        if (!path) return change.kind == Kind::REMOVE;  // what cannot be named is not there
        const bool exists = hostEntryExists(*path);
        if (!exists && change.kind != Kind::REPLACE) return true;

        const auto real = realHostDirectory(hostParentOf(*path));
        if (!real || (change.kind != Kind::MOVE && !mayBeReplaced(*path))) return false;
        const std::string& directory = *real;
        Journal& journal = journalOf(directory);
        Names& names = names_[directory];
        const std::string name = hostNameOf(*path);
        if (change.kind == Kind::REMOVE) {
            names.vacated.insert(name);
            return true;
        }
        Step step{&change, directory, {}, {}, {}};
        std::string target = name;
        if (change.kind == Kind::MOVE) {
            const auto to = hostPath(change.newPath);
            if (!to || hostParentOf(*to) != hostParentOf(*path)) return false;
            target = hostNameOf(*to);
            step.source = name;
            names.vacated.insert(name);
        }
        if (!names.filled.insert(target).second) return false;
        step.in = {target, journal.hiddenName("new-" + target)};
        if (hostEntryExists(step.pathOf(target))) {
            step.aside =
                journal.setAside.emplace_back(JournalStep{target, journal.hiddenName("old-" + target)});
        }
        journal.moveIn.push_back(step.in);
        steps_.push_back(std::move(step));
        return true;
    }

    Journal& journalOf(const std::string& directory) {
        return journals_.try_emplace(directory, Journal{token_, {}, {}, {}, {}}).first->second;
    }

    // A file moves only where the group makes room, and what it leaves empty goes once all is in.
    bool planRemovals() {
        for (const Step& step : steps_) {
            group_.culprit_ = step.change->path;
            if (step.change->kind == Kind::MOVE && !step.aside.visible.empty() &&
                !names_[step.directory].vacated.contains(step.in.visible)) {
                errno = EEXIST;
                return false;
            }
        }
        for (auto& [directory, names] : names_) {
            for (const std::string& name : names.vacated) {
                if (!names.filled.contains(name)) journalOf(directory).removals.push_back(name);
            }
        }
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
            return noteWorkIn(entry.first) && writeJournal(entry.first, entry.second);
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

    // Second names, so that nothing needs to leave its place before its successor takes it.
    static bool makeSecondNames(Step& step) {
        if (!step.aside.hidden.empty() &&
            !secondName(step.pathOf(step.aside.visible), step.pathOf(step.aside.hidden))) {
            return false;
        }
        return step.source.empty() || secondName(step.pathOf(step.source), step.pathOf(step.in.hidden));
    }

    bool passesCheck() {
        if (!group_.check_ || group_.check_()) return true;
        group_.changedOnDisk_ = true;
        errno = ESTALE;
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
        step.movedIn = renameIn(step.directory, step.in.hidden, step.in.visible);
        return step.movedIn;
    }

    // The new files take their places. Files that trade names (lists that trade numbers) are exchanged
    // where the file system can, so that each stands whole at a visible name all the while; a file that
    // moves on waits to be taken by its successor until it stands at its own new name.
    bool moveAllIn() {
        std::map<std::pair<std::string, std::string>, Step*> leaving;  // by directory and the name it leaves
        for (Step& step : steps_) {
            if (!step.source.empty()) leaving.emplace(std::pair(step.directory, step.source), &step);
        }
        const auto successor = [&](const Step& step) {
            const auto found = leaving.find(std::pair(step.directory, step.in.visible));
            return found == leaving.end() ? nullptr : found->second;
        };
        if (!exchangeSideBySide(cyclesAmong(successor))) return false;
        std::vector<Step*> pending;
        for (Step& step : steps_) {
            if (step.exchanged) {
                leaving.erase(std::pair(step.directory, step.source));
            } else {
                pending.push_back(&step);
            }
        }
        std::set<std::string> brokenRing;  // the directories in which a ring was broken so far
        for (size_t from = 0; !pending.empty(); from %= std::max<size_t>(pending.size(), 1)) {
            const size_t next = nextToMoveIn(pending, from, brokenRing, successor);
            Step& step = *pending[next];
            if (successor(step)) brokenRing.insert(step.directory);
            group_.culprit_ = step.change->path;
            if (!moveIn(step)) return false;
            if (!step.source.empty()) leaving.erase(std::pair(step.directory, step.source));
            pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(next));
            from = next;
        }
        return true;
    }

    // Each search goes on from the file last moved in, so that the next file of the same area (in the next
    // directory, for the files that the board reads together) follows it at once. A ring that could not be
    // exchanged is broken in the same place in each of its directories.
    static size_t nextToMoveIn(const std::vector<Step*>& pending, size_t from,
                               std::set<std::string>& brokenRing,
                               const std::function<Step*(const Step&)>& successor) {
        const Step& atFrom = *pending[from];
        if (!brokenRing.empty() && !brokenRing.contains(atFrom.directory) && successor(atFrom)) return from;
        brokenRing.clear();
        for (size_t look = 0; look < pending.size(); ++look) {
            const size_t at = (from + look) % pending.size();
            if (!successor(*pending[at])) return at;
        }
        return from;  // only rings that could not be exchanged are left
    }

    // Moves whose files pass their names round in a ring: each takes the name that the next one leaves.
    std::vector<std::vector<Step*>> cyclesAmong(const std::function<Step*(const Step&)>& successor) {
        std::vector<std::vector<Step*>> cycles;
        std::set<const Step*> seen;
        for (Step& first : steps_) {
            if (first.source.empty()) continue;
            std::vector<Step*> cycle;
            for (Step* step = &first; step && !seen.contains(step); step = successor(*step)) {
                seen.insert(step);
                cycle.push_back(step);
                if (successor(*step) == &first) {
                    cycles.push_back(cycle);
                    break;
                }
            }
        }
        return cycles;
    }

    // Each exchange puts one file at its new name for good. A file system that cannot exchange leaves
    // the ring to the renames; any other failure stops the commit, and its undoing puts all back. The rings
    // of several directories (an area's HDR, TXT and IDX) go side by side, one exchange of each in turn, so
    // that the files that the board reads together disagree only at the numbers of one exchange.
    bool exchangeSideBySide(const std::vector<std::vector<Step*>>& cycles) {
        std::vector<bool> exchanging(cycles.size(), true);
        size_t longest = 0;
        for (const std::vector<Step*>& cycle : cycles) longest = std::max(longest, cycle.size());
        for (size_t at = 0; at + 1 < longest; ++at) {
            for (size_t ring = 0; ring < cycles.size(); ++ring) {
                const std::vector<Step*>& cycle = cycles[ring];
                if (!exchanging[ring] || at + 1 >= cycle.size()) continue;
                const Step& first = *cycle.front();
                group_.culprit_ = cycle[at]->change->path;
                if (exchangeNames(first.pathOf(first.source), first.pathOf(cycle[at]->in.visible))) {
                    cycle[at]->exchanged = true;
                    continue;
                }
                if (at != 0 || (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)) return false;
                exchanging[ring] = false;
            }
        }
        for (size_t ring = 0; ring < cycles.size(); ++ring) {
            if (exchanging[ring]) cycles[ring].back()->exchanged = true;  // what the first name holds at last
        }
        return true;
    }

    // Gives each new file that is in its hidden name back, so that undoing and finishing both find what they
    // need. If even this fails the mark stays, and with it the promise that the next reader finds all new.
    bool withdrawCommit() {
        for (const Step& step : steps_) {
            if (step.movedIn && !secondName(step.pathOf(step.in.visible), step.pathOf(step.in.hidden)))
                return false;
        }
        return unlink(commitMark().c_str()) == 0;
    }

    ReplacementGroup& group_;
    const std::string token_ = newToken();
    std::map<std::string, Journal> journals_;  // by real directory, the order of locking
    std::map<std::string, Names> names_;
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
    leftForNextStart_ = false;
    changedOnDisk_ = false;
    if (changes_.size() == 1 && changes_[0].kind == Kind::REPLACE) {
        culprit_ = changes_[0].path;
        const WriteResult written = replaceFile(changes_[0].path, changes_[0].bytes, check_);
        error_ = written.error;
        changedOnDisk_ = written.changedOnDisk;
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
