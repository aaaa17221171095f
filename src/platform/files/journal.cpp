#include "platform/files/journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>

#include "platform/files/earlier_runs.h"
#include "platform/files/host_directory.h"
#include "platform/files/host_file.h"
#include "platform/files/host_path.h"

namespace halvex::platform {
namespace {

// The journal is a row of texts, each ended by a zero byte: the token, then keywords with their values.
constexpr std::string_view DIRECTORY = "directory";
constexpr std::string_view SET_ASIDE = "aside";
constexpr std::string_view MOVE_IN = "in";
constexpr std::string_view REMOVAL = "remove";
constexpr std::string_view END = "end";

std::string journalPath(const std::string& directory) {
    return directory + "/.halvex-journal";
}

std::string encode(const Journal& journal) {
    std::string bytes;
    const auto add = [&bytes](std::initializer_list<std::string_view> texts) {
        for (const std::string_view text : texts) bytes.append(text).push_back('\0');
    };
    add({journal.token});
    for (const std::string& directory : journal.directories) add({DIRECTORY, directory});
    for (const JournalStep& step : journal.setAside) add({SET_ASIDE, step.visible, step.hidden});
    for (const JournalStep& step : journal.moveIn) add({MOVE_IN, step.visible, step.hidden});
    for (const std::string& name : journal.removals) add({REMOVAL, name});
    add({END});
    return bytes;
}

// Whoever wrote the journal, it can only move this group's hidden files, and only within its directory.
bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

bool staysAtHome(const Journal& journal, const JournalStep& step) {
    return step.hidden.starts_with(journal.hiddenName("")) && isPlainName(step.visible) &&
           isPlainName(step.hidden);
}

std::optional<Journal> decode(const std::string& bytes) {
    std::istringstream stream(bytes);
    const auto next = [&stream] {
        std::string text;
        std::getline(stream, text, '\0');
        return text;
    };
    Journal journal{next(), {}, {}, {}, {}};
    for (std::string keyword = next(); keyword != END; keyword = next()) {
        if (keyword == DIRECTORY) {
            journal.directories.push_back(next());
            continue;
        }
        if (keyword == REMOVAL) {
            journal.removals.push_back(next());
            if (!isPlainName(journal.removals.back())) return std::nullopt;
            continue;
        }
        const JournalStep step{next(), next()};
        if ((keyword != SET_ASIDE && keyword != MOVE_IN) || !staysAtHome(journal, step)) return std::nullopt;
        (keyword == SET_ASIDE ? journal.setAside : journal.moveIn).push_back(step);
    }
    if (journal.directories.empty() || journal.token.find('/') != std::string::npos) return std::nullopt;
    return journal;
}

// What a directory tells of the group: its part of the journal, nothing when that is gone (it was settled
// already, or never written), or that the system could not say.
struct PartOfGroup {
    bool known = true;
    std::optional<Journal> journal;
};

PartOfGroup journalOfGroup(const std::string& directory, const std::string& token) {
    const Descriptor file(journalPath(directory), O_RDONLY | O_NOFOLLOW);
    if (!file) return {errno == ENOENT || errno == ENOTDIR, std::nullopt};
    const auto bytes = file.readAll();
    if (!bytes) return {false, std::nullopt};
    auto journal = decode(*bytes);
    if (!journal || journal->token != token) return {};
    return {true, std::move(journal)};
}

// Whether the commit mark is there; nothing when the system cannot tell, and then nobody may guess.
std::optional<bool> isMarked(const std::string& mark) {
    struct stat status {};
    if (lstat(mark.c_str(), &status) == 0) return true;
    if (errno == ENOENT || errno == ENOTDIR) return false;
    return std::nullopt;
}

bool isSameHostFile(const std::string& a, const std::string& b) {
    const auto first = hostStatus(a);
    const auto second = hostStatus(b);
    return first && second && isSameInode(*first, *second);
}

bool renameIfThere(const std::string& from, const std::string& to) {
    return !hostEntryExists(from) || std::rename(from.c_str(), to.c_str()) == 0;
}

// Each rename takes the place of what was there in one step, so the names stay whole all the while.
bool moveEverythingIn(const std::string& directory, const Journal& journal) {
    const std::string prefix = directory + '/';
    return std::ranges::all_of(journal.moveIn, [&](const JournalStep& step) {
        return renameIfThere(prefix + step.hidden, prefix + step.visible);
    });
}

bool putBackWhatWasReplaced(const std::string& directory, const Journal& journal) {
    const std::string prefix = directory + '/';
    bool undone = true;
    for (const JournalStep& step : journal.setAside)
        undone = renameIfThere(prefix + step.hidden, prefix + step.visible) && undone;
    // A new file where there was none, and only our own: one that a withdrawn commit had moved in.
    for (const JournalStep& step : journal.moveIn) {
        const bool hadOne = std::ranges::any_of(
            journal.setAside, [&](const JournalStep& aside) { return aside.visible == step.visible; });
        if (!hadOne && isSameHostFile(prefix + step.visible, prefix + step.hidden))
            undone = unlink((prefix + step.visible).c_str()) == 0 && undone;
    }
    return undone;
}

// A hidden name that stays is no part of the group any more, but it holds on to the old file's space: the
// run's record keeps its directory for the next start to clear.
void removeHidden(const std::string& directory, const std::string& name) {
    if (unlink((directory + '/' + name).c_str()) != 0 && errno != ENOENT)
        noteUnremoved(directory, name, errno);
}

bool clearAway(const std::string& directory, const Journal& journal, bool committed) {
    const std::string prefix = directory + '/';
    if (committed) {
        for (const std::string& name : journal.removals) {
            forgetHostPathsIn(prefix + name);
            if (unlink((prefix + name).c_str()) != 0 && errno != ENOENT) return false;
        }
    }
    for (const JournalStep& step : journal.moveIn) removeHidden(directory, step.hidden);
    for (const JournalStep& step : journal.setAside) removeHidden(directory, step.hidden);
    syncHostDirectory(directory);
    if (unlink(journalPath(directory).c_str()) == 0) return true;
    noteUnremoved(directory, hostNameOf(journalPath(directory)), errno);
    return false;
}

}  // namespace

std::string Journal::commitMark(const std::string& directory) const {
    return directory + '/' + directories.front() + '/' + hiddenName("commit");
}

bool writeJournal(const std::string& directory, const Journal& journal) {
    const Descriptor file(journalPath(directory), O_WRONLY | O_CREAT | O_EXCL);
    if (!file) return false;
    if (file.writeAll(encode(journal)) && file.sync()) return true;
    unlink(journalPath(directory).c_str());
    return false;
}

bool hasOpenJournal(const std::string& directory) {
    if (!hostEntryExists(journalPath(directory))) return false;
    const Descriptor probe(directory, O_RDONLY | O_DIRECTORY);
    const bool inWork = flock(probe.number(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    return !inWork && hostEntryExists(journalPath(directory));
}

Descriptor lockDirectory(const std::string& directory) {
    Descriptor lock(directory, O_RDONLY | O_DIRECTORY);
    if (lock) TEMP_FAILURE_RETRY(flock(lock.number(), LOCK_EX));
    return lock;
}

Settlement settleJournal(const std::string& directory) {
    std::optional<Journal> journal;
    {
        const Descriptor lock = lockDirectory(directory);
        const Descriptor file(journalPath(directory), O_RDONLY | O_NOFOLLOW);
        if (!file) return errno == ENOENT ? Settlement::SETTLED : Settlement::UNKNOWN;
        const auto bytes = file.readAll();
        if (!bytes) return Settlement::UNKNOWN;
        journal = decode(*bytes);
        if (!journal) {  // cut short while it was written, so nothing else had begun
            unlink(journalPath(directory).c_str());
            return Settlement::SETTLED;
        }
    }
    // Everybody locks in the order of the real paths, so that no two wait for each other.
    std::set<std::string> directories;
    for (const std::string& other : journal->directories)
        directories.insert(realHostDirectory(std::filesystem::path(directory) / other).value_or(""));
    std::vector<Descriptor> locks;
    locks.reserve(directories.size());
    for (const std::string& other : directories) locks.push_back(lockDirectory(other));
    return settleLockedJournal(directory, *journal);
}

Settlement settleLockedJournal(const std::string& directory, const Journal& journal) {
    const std::string mark = journal.commitMark(directory);
    const std::optional<bool> committed = isMarked(mark);
    if (!committed) return Settlement::UNKNOWN;
    std::vector<std::pair<std::string, Journal>> parts;
    for (const std::string& other : journal.directories) {
        std::string path = std::filesystem::path(directory) / other;
        PartOfGroup part = journalOfGroup(path, journal.token);
        // A part passed over would be left old while the others are new, or the other way round.
        if (!part.known) return Settlement::UNKNOWN;
        if (part.journal) parts.emplace_back(std::move(path), std::move(*part.journal));
    }
    // Nothing is removed before every new file is in, for the old area file may still name it.
    bool settled = true;
    for (const auto& [path, part] : parts) {
        settled = (*committed ? moveEverythingIn(path, part) : putBackWhatWasReplaced(path, part)) && settled;
    }
    if (!settled) return Settlement::LEFT;
    for (const auto& [path, part] : parts) settled = clearAway(path, part, *committed) && settled;
    // The mark goes last: as long as it is there, whoever settles what is left finishes the group.
    if (settled && *committed && unlink(mark.c_str()) != 0 && errno != ENOENT) {
        noteUnremoved(hostParentOf(mark), hostNameOf(mark), errno);
        settled = false;
    }
    return settled ? Settlement::SETTLED : Settlement::LEFT;
}

}  // namespace halvex::platform
