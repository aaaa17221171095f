#include "platform/files/journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>

#include "platform/files/host_directory.h"
#include "platform/files/host_file.h"

namespace halvex::platform {
namespace {

// The journal is a row of texts, each ended by a zero byte: the token, then keywords with their values.
constexpr std::string_view DIRECTORY = "directory";
constexpr std::string_view SET_ASIDE = "aside";
constexpr std::string_view MOVE_IN = "in";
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
    add({END});
    return bytes;
}

// Whoever wrote the journal, it can only move this group's hidden files, and only within its directory.
bool staysAtHome(const Journal& journal, const JournalStep& step) {
    return step.hidden.starts_with(journal.hiddenName("")) &&
           (step.visible + step.hidden).find('/') == std::string::npos;
}

std::optional<Journal> decode(const std::string& bytes) {
    std::istringstream stream(bytes);
    const auto next = [&stream] {
        std::string text;
        std::getline(stream, text, '\0');
        return text;
    };
    Journal journal{next(), {}, {}, {}};
    for (std::string keyword = next(); keyword != END; keyword = next()) {
        if (keyword == DIRECTORY) {
            journal.directories.push_back(next());
            continue;
        }
        const JournalStep step{next(), next()};
        if ((keyword != SET_ASIDE && keyword != MOVE_IN) || !staysAtHome(journal, step)) return std::nullopt;
        (keyword == SET_ASIDE ? journal.setAside : journal.moveIn).push_back(step);
    }
    if (journal.directories.empty() || journal.token.find('/') != std::string::npos) return std::nullopt;
    return journal;
}

std::optional<std::string> readJournalBytes(const std::string& directory) {
    return Descriptor(journalPath(directory), O_RDONLY | O_NOFOLLOW).readAll();
}

bool settleDirectory(const std::string& directory, const std::string& token, bool committed) {
    if (!hostEntryExists(journalPath(directory))) return true;
    const auto bytes = readJournalBytes(directory);
    if (!bytes) return false;
    const auto journal = decode(*bytes);
    if (!journal || journal->token != token) return true;

    const std::string prefix = directory + '/';
    for (const JournalStep& step : committed ? journal->moveIn : journal->setAside) {
        const std::string hidden = prefix + step.hidden;
        if (hostEntryExists(hidden) && std::rename(hidden.c_str(), (prefix + step.visible).c_str()) != 0) {
            return false;
        }
    }
    for (const JournalStep& step : journal->moveIn) unlink((prefix + step.hidden).c_str());
    for (const JournalStep& step : journal->setAside) unlink((prefix + step.hidden).c_str());
    syncHostDirectory(directory);
    return unlink(journalPath(directory).c_str()) == 0;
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

void settleJournal(const std::string& directory) {
    std::optional<Journal> journal;
    {
        const Descriptor lock = lockDirectory(directory);
        const auto bytes = readJournalBytes(directory);
        if (!bytes) return;
        journal = decode(*bytes);
        if (!journal) {  // cut short while it was written, so nothing else had begun
            unlink(journalPath(directory).c_str());
            return;
        }
    }
    // Everybody locks in the order of the real paths, so that no two wait for each other.
    std::set<std::string> directories;
    for (const std::string& other : journal->directories) {
        std::error_code gone;
        directories.insert(std::filesystem::canonical(std::filesystem::path(directory) / other, gone));
    }
    std::vector<Descriptor> locks;
    locks.reserve(directories.size());
    for (const std::string& other : directories) locks.push_back(lockDirectory(other));
    settleLockedJournal(directory, *journal);
}

void settleLockedJournal(const std::string& directory, const Journal& journal) {
    const std::string mark = journal.commitMark(directory);
    const bool committed = hostEntryExists(mark);
    bool settled = true;
    for (const std::string& other : journal.directories) {
        settled =
            settleDirectory(std::filesystem::path(directory) / other, journal.token, committed) && settled;
    }
    if (settled && committed) unlink(mark.c_str());
}

}  // namespace halvex::platform
