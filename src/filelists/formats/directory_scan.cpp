/*
 * Compares the entries of a list with the files in its area's directory. Entries are matched by
 * canonical name and take size and date from the disk; files that no entry names are appended as
 * orphans, which may get a description from their archive or from a default pattern. Matching
 * comes before appending, and marking duplicates after it, so that the marks cover the new lines
 * too. Comment lines that name a file on disk can be turned into entries by a separate pass.
 */
#include "filelists/formats/directory_scan.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "areas/packages/bbs_info.h"
#include "areas/settings/program_config.h"
#include "platform/files/dos_name.h"
#include "platform/files/files.h"
#include "toolkit/files/paths.h"
#include "toolkit/text/scanner.h"
#include "toolkit/widgets/dialogs.h"
#include "toolkit/widgets/progress.h"

namespace halvex {
namespace {

// A bare orphan is its name padded to 13 columns, so one with fewer than two characters of
// description still counts as undescribed.
constexpr int SHORTEST_DESCRIBED_LINE = 15;

void takeSizeAndDate(DescLine& line, const platform::FileInfo& file) {
    line.size = file.size;
    line.dateTime = DateTime::fromDos(file.time);
}

// Fills in a missing upload date from the line's file date, so takeSizeAndDate() must have run
// before. A date that is already stored stays.
void fillInUploadDate(DescLine& line) {
    ExtendedInfo info = line.readExtra();
    if (!info.uploadDate.isZero()) return;
    info.uploadDate = line.dateTime;
    line.writeExtra(info);
    line.owner->modified = Modified::BY_LOADING;
}

bool mayBeOrphan(const DescList& list, std::string_view name) {
    return isDownloadName(name) && !list.storageFailed;
}

// Whether the description was taken from the archive or there was none to take; if not, a run of the
// command line says why, or it would pass for done. On the screen the sysop sees the orphan undescribed and
// can adopt its FILE_ID.DIZ by hand, which tells what goes wrong. A work directory that cannot be made has
// been told already.
bool tookFileIdDiz(const DescLine& line, int result) {
    if (result >= 0) return true;
    // Outside the command line this is false without a message, and describeOrphan() keeps the
    // line all the same.
    if (programConfig.batchFlags == 0 || result == DIZ_NO_WORK_DIRECTORY) return false;
    const String archive = line.filePath().value_or("");
    if (result == DIZ_UNREADABLE) {
        reportFailure("Cannot read FILE_ID.DIZ out of %s (%s), please check!", archive, fileIdDizReason());
    } else if (result == DIZ_CANNOT_START) {
        reportFailure("Cannot take FILE_ID.DIZ out of %s: its extractor cannot be started", archive);
    } else {
        // A failed extractor's exit code arrives negated: a result of -3 is reported as exit code
        // 3.
        reportFailure("Cannot take FILE_ID.DIZ out of %s: the extractor ended with exit code %d", archive,
                      -result);
    }
    return false;
}

// False if the orphan had better stay one: a run of the command line would write it without the
// description that its archive holds, and the next run would not look for it again.
bool describeOrphan(DescLine& line) {
    if (programConfig.autoFileIdOrphans) {
        if (!tookFileIdDiz(line, line.owner->adoptFileIdDiz(line)) && programConfig.batchFlags != 0)
            return false;
        line.applyStoredCounter();
    }
    // Read only now, so that a description just adopted from the archive counts and no default is
    // put behind it.
    const String text = line.text();
    if (text.length() >= SHORTEST_DESCRIBED_LINE) return true;
    for (const DefaultDescription& description : programConfig.defaultDescriptions) {
        // The first mask that matches wins, so the order of the configured descriptions matters.
        if (!matchFileSpec(line.name, description.mask)) continue;
        line.setText(text + expandDefaultDescription(line, description.text));
        return true;
    }
    return true;
}

// Appends the file at the end of the list, or returns null if no line could be inserted. The
// upload date is today's, while size and time are the file's own.
DescLine* appendOrphan(DescList& list, const platform::FileInfo& file) {
    DescLine* line = list.insertLine(nullptr, formatString("%-12s ", ensureDot(file.name)));
    if (!line) return nullptr;
    line->set(LINE_ORPHAN | LINE_EXISTS);
    takeSizeAndDate(*line, file);
    ExtendedInfo info;
    info.uploadDate = DateTime::now().dateOnly();
    info.uploader = bbsInfo.sysopName;
    line->writeExtra(info);
    return line;
}

// Returns for each file whether an entry names it. Only the first such entry counts as existing.
std::vector<bool> matchEntries(DescList& list, const std::vector<platform::FileInfo>& files,
                               WhenMissing whenMissing) {
    // The result runs parallel to the files, which must be sorted by name, as the binary search
    // below relies on it.
    std::vector<bool> described(files.size());
    for (DescLine& line : list.lines) {
        if (!line.isEntry()) continue;
        const std::string name = platform::canonicalName(line.name);
        const auto file = std::ranges::lower_bound(files, name, {}, &platform::FileInfo::name);
        if (file == files.end() || file->name != name) {
            if (whenMissing == WhenMissing::FORGET_SIZE_AND_DATE)
                std::tie(line.size, line.dateTime) = std::tuple(0, DateTime{});
            continue;
        }
        // Later entries of the same name get size and date too, but neither LINE_EXISTS nor an
        // upload date.
        takeSizeAndDate(line, *file);
        const auto index = static_cast<size_t>(file - files.begin());
        if (described[index]) continue;
        described[index] = true;
        line.set(LINE_EXISTS);
        if (programConfig.bbsType == BBS_RA_200 && list.areaNumber > 0) fillInUploadDate(line);
    }
    return described;
}

// The value of one code in a default description; only C uses the numbers in front of it.
String codeValue(const DescLine& line, char code, std::string_view numbers) {
    switch (upperCase(code)) {
        case 'D': return formatDateTime(line.dateTime.dateOnly(), DATE_YYMMDD);
        case 'T': return formatTime(line.dateTime);
        case 'G': return gifInfo(line);
        case 'V': {
            // Drops the name's first character and keeps the digits of the rest, extension
            // included: AB12C3.ZIP gives 123.
            std::string digits(substrStatic(line.name, 1));
            std::erase_if(digits, [](char c) { return !isDigit(c); });
            return digits;
        }
        case 'C': {
            Scanner scanner(numbers);
            const auto within = [](std::optional<int64_t> number) {
                return static_cast<int>(std::min<int64_t>(number.value_or(0), INT16_MAX));
            };
            const int start = within(scanner.number());
            // Start, counted from 1, and length: "1,4" on DOOR.ZIP gives DOOR. Without the comma
            // the code yields nothing.
            return scanner.take(',') ? substr(line.name, start, within(scanner.number())) : "";
        }
        // Also reached with a zero character, when the pattern ends before a code letter.
        default: return "(Bad!)";
    }
}

}  // namespace

void adoptNamingLines(DescList& list, const FileArea& area) {
    bool anyNamingLine = false;
    for (const DescLine& line : list.lines) anyNamingLine = anyNamingLine || line.has(LINE_COMMENT);
    if (!anyNamingLine) return;

    // The names of all entries are gathered before any comment is looked at, so a comment does not
    // become a second entry for a file that is described further down.
    std::unordered_set<std::string> named;
    for (const DescLine& line : list.lines)
        if (line.isEntry()) named.insert(platform::canonicalName(line.name));
    DescLine* line = list.lines.head();
    // The area's header is skipped: its lines stay comments even where they name a file.
    for (size_t header = list.headerLength(area); line && header > 0; --header) line = line->next;
    for (; line; line = line->next) {
        if (!line->has(LINE_COMMENT)) continue;
        // Parsing is a trial: only afterwards can the line tell whether it is an entry and where
        // its file would be. If the name is taken or the file is not found, makeComment() turns it
        // back.
        line->parseName();
        const auto path = line->isEntry() ? line->filePath() : std::nullopt;
        if (path && !named.contains(platform::canonicalName(line->name)) && platform::findFile(*path)) {
            named.insert(platform::canonicalName(line->name));
        } else {
            line->makeComment();
        }
    }
}

// A name that cannot begin an entry would be an orphan again after every save.
bool isDownloadName(std::string_view name) {
    const auto matches = [name](std::string_view mask) { return matchFileSpec(name, mask); };
    return beginsLikeEntry(name) && std::ranges::none_of(programConfig.crapMasks, matches);
}

bool scanAreaDirectory(DescList& list, ReadingWindow& window, unsigned mode, WhenMissing whenMissing) {
    window.say("Preparing to scan filenames...");
    // If the directory cannot be read, the scan ends before any line of the list has been changed.
    const auto files = platform::findFiles(list.areaPath);
    if (!files) return false;
    window.startBar("Scanning filenames");
    const std::vector<bool> described = matchEntries(list, *files, whenMissing);

    std::optional<Working> working;
    for (size_t index = 0; index < files->size(); ++index) {
        const platform::FileInfo& file = (*files)[index];
        DescLine* orphan =
            !described[index] && mayBeOrphan(list, file.name) ? appendOrphan(list, file) : nullptr;
        if (orphan && !(mode & LOAD_BARE_ORPHANS)) {
            // Created at the first orphan that needs it and kept until the scan returns, so it
            // does not come and go with each file.
            if (programConfig.autoFileIdOrphans && !working) working.emplace("Getting Description");
            // Removed, the file has no entry in the list, so the next run finds it as an orphan
            // again and retries.
            if (!describeOrphan(*orphan)) list.removeLine(*orphan);
        }
        window.advance(index + 1, files->size());
    }
    if (mode & LOAD_DUPLICATES) {
        window.say("Checking Duplicates...");
        markDuplicateEntries(list);
    }
    list.endWithOneEmptyLine();
    return true;
}

void markDuplicateEntries(DescList& list) {
    std::unordered_map<std::string, DescLine*> firstOfName(static_cast<size_t>(list.lines.count()));
    for (DescLine& line : list.lines) {
        line.clear(LINE_DUPLICATE);
        if (!line.isEntry()) continue;
        // try_emplace keeps the line already stored under a name, so this is the first entry of
        // that name, or the line itself if the name is new.
        DescLine& first = *firstOfName.try_emplace(platform::canonicalName(line.name), &line).first->second;
        if (&first == &line) continue;
        // The first entry stands earlier in the list, so its old mark was cleared before and this
        // one is not wiped by a later pass of the loop.
        first.set(LINE_DUPLICATE);
        line.clear(LINE_EXISTS);
        // Existence, size and date are copied from the first entry, so that all entries of one
        // name agree.
        line.set(LINE_DUPLICATE | (first.flags & LINE_EXISTS));
        line.size = first.size;
        line.dateTime = first.dateTime;
    }
}

// Replaces each % code, with its optional numbers, by its value. For DOOR.ZIP, "New %1,4C!" gives
// "New ", then DOOR for the numbers "1,4" and code C, and the remaining "!" is added at the end.
String expandDefaultDescription(const DescLine& line, std::string_view pattern) {
    String text;
    for (size_t at = 0; (at = pattern.find('%')) != std::string_view::npos;) {
        const size_t code = std::min(pattern.find_first_not_of("0123456789,", at + 1), pattern.size());
        text += pattern.substr(0, at);
        text += codeValue(line, code < pattern.size() ? pattern[code] : '\0',
                          pattern.substr(at + 1, code - at - 1));
        // The limit matters for a pattern that ends in % or in digits, where there is no code
        // letter to drop.
        pattern.remove_prefix(std::min(code + 1, pattern.size()));
    }
    return text + pattern;
}

}  // namespace halvex
