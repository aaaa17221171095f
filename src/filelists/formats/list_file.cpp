#include "filelists/formats/list_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "areas/packages/fdb_files.h"
#include "areas/settings/program_config.h"
#include "filelists/formats/directory_scan.h"
#include "filelists/formats/formats.h"
#include "filelists/formats/list_targets.h"
#include "filelists/formats/text_list.h"
#include "platform/files/drives.h"
#include "platform/files/files.h"
#include "platform/files/new_file.h"
#include "platform/files/replacement_group.h"
#include "toolkit/files/paths.h"
#include "toolkit/text/format.h"
#include "toolkit/text/strings.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {
namespace {

enum class ListFormat { FILES_BBS, DIR_FILE, DATABASE };

ListFormat formatOf(int areaNumber) {
    if (programConfig.isPcboard()) return ListFormat::DIR_FILE;
    return programConfig.bbsType == BBS_RA_200 && areaNumber > 0 ? ListFormat::DATABASE
                                                                 : ListFormat::FILES_BBS;
}

LineSettings settingsOf(ListFormat format) {
    LineSettings settings{ListForm::DATABASE, INT_MAX, programConfig.descriptionLength,
                          continuationIndent() - NAME_COLUMN_WIDTH};
    // A description in the database is no line of a file.
    if (format == ListFormat::DATABASE) return settings;
    settings.longestLine = longestTextLine();
    settings.form = format == ListFormat::DIR_FILE ? ListForm::DIR_FILE
                    : programConfig.isProBoard()   ? ListForm::PROBOARD
                                                   : ListForm::FILES_BBS;
    return settings;
}

String absolute(std::string_view path) {
    return path.empty() ? "" : platform::absolutePath(path);
}

Load read(DescList& list, ReadingWindow& window) {
    switch (formatOf(list.areaNumber)) {
        case ListFormat::DIR_FILE: return readDirFile(list, window);
        case ListFormat::DATABASE: return readFdb(list, window);
        default: return readFilesBbs(list, window);
    }
}

Load readAndScan(DescList& list, unsigned mode, const FileArea& area) {
    ReadingWindow window(mode & LOAD_PROGRESS);
    if (const Load result = read(list, window); result != Load::DONE) return result;
    const bool scans = (mode & LOAD_SCAN) && !list.noFileCheck;
    // A line that became an entry has the entry's rooms, which are shorter in a DIR file.
    if (scans) adoptNamingLines(list, area);
    // What is too long for a line of the file goes on in continuation lines, as it will be written.
    list.fitLines(settingsOf(formatOf(list.areaNumber)));
    if (list.storageFailed) return Load::FAILED;
    list.endWithOneEmptyLine();

    const bool isDirFile = formatOf(list.areaNumber) == ListFormat::DIR_FILE;
    if (!scans) {
        for (DescLine& line : list.lines) line.set(line.isEntry() ? LINE_EXISTS : 0);
    } else if (!scanAreaDirectory(list, window, mode,
                                  isDirFile ? WhenMissing::FORGET_SIZE_AND_DATE : WhenMissing::KEEP)) {
        showNoSuchPath(list.areaPath);
        if (mode & LOAD_NEEDS_DIRECTORY || formatOf(list.areaNumber) == ListFormat::DATABASE)
            return Load::NOT_THERE;
    }
    return list.storageFailed ? Load::FAILED : Load::DONE;
}

// Never the continuation lines of an orphan that stays out, which would join the description above, and
// no empty lines at the end.
WrittenLines linesToWrite(const DescList& list, SaveMode mode) {
    const bool withOrphans = mode == SAVE_ORPHANS && programConfig.autoAddOrphans;
    WrittenLines written;
    for (DescLine* line = list.lines.head(); line;) {
        const bool staysOut = line->has(LINE_ORPHAN) && !withOrphans;
        if (!staysOut) written.push_back(line);
        line = staysOut ? lineAfterEntry(*line) : line->next;
    }
    while (!written.empty() && written.back()->text().empty()) written.pop_back();
    return written;
}

// Every entry takes the one shape that the format and the settings give it, whatever shape it had.
void shapeForWriting(DescList& list, ListFormat format) {
    const LineSettings settings = settingsOf(format);
    // The database unwraps, since what stayed behind would become a record of its own.
    const bool wraps =
        format == ListFormat::DIR_FILE
            ? list.wrapMode
            : format == ListFormat::FILES_BBS && (programConfig.isProBoard() || programConfig.isPcboard());
    // Without "Use AutoWrap", every line stays as it stands where it fits.
    if (programConfig.useAutoWrap) {
        if (wraps) {
            list.wrapAll(settings);
        } else if (format != ListFormat::DIR_FILE) {
            list.unwrapAll(settings);
        }
    }
    list.fitLines(settings);
}

struct FileBytes {
    String path;
    std::string bytes;
    uint64_t digest = 0;
};

std::vector<FileBytes> bytesOf(const WrittenLines& lines, ListFormat format, int areaNumber,
                               std::string_view path) {
    std::vector<FileBytes> files;
    switch (format) {
        case ListFormat::DIR_FILE: files.push_back({String(path), dirFileBytes(lines)}); break;
        case ListFormat::DATABASE: {
            FdbBytes database = fdbBytes(lines);
            files.push_back({fdbFilePath(FDB_HEADERS, areaNumber), std::move(database.headers)});
            files.push_back({fdbFilePath(FDB_TEXTS, areaNumber), std::move(database.texts)});
            files.push_back({fdbFilePath(FDB_INDEX, areaNumber), std::move(database.index)});
            break;
        }
        default: files.push_back({String(path), filesBbsBytes(lines)}); break;
    }
    for (FileBytes& file : files) file.digest = platform::digestOf(file.bytes);
    return files;
}

template <class List>
auto asReadIn(List& list, std::string_view path) -> decltype(&list.filesRead.front()) {
    const auto found = std::ranges::find_if(
        list.filesRead, [path](const FileAsRead& file) { return std::string_view(file.path) == path; });
    return found == list.filesRead.end() ? nullptr : &*found;
}

// Every file already holds these very bytes, so that writing would change nothing but its time. Only where
// the digest says so are the bytes read to make sure.
bool isOnDiskAlready(const DescList& list, const std::vector<FileBytes>& files) {
    return std::ranges::all_of(files, [&list](const FileBytes& file) {
        const FileAsRead* read = asReadIn(list, file.path);
        const bool sizeDiffers =
            read && read->versionKnown && read->version.size != static_cast<int64_t>(file.bytes.size());
        if (read && (sizeDiffers || read->digest != file.digest)) return false;
        // The same bytes as were read: where the file's time tells a change, the file is still those.
        if (read && read->versionKnown && !read->timeCannotTell)
            return platform::versionOf(file.path) == read->version;
        const platform::FileContents now = platform::readFile(file.path, platform::Sharing::DENY_NONE);
        return now && now.bytes == file.bytes;
    });
}

// Written over the files that it was read from, the list must be what they hold up to the moment that the
// new files take their place.
Saved replaceListFiles(std::vector<FileBytes>& files, const DescList& list, bool overItsOwnFiles) {
    std::function<bool()> unchanged;
    if (overItsOwnFiles) unchanged = [&list] { return fileChangedSinceRead(list).empty(); };
    if (files.size() == 1) {
        const platform::WriteResult written = platform::replaceFile(files[0].path, files[0].bytes, unchanged);
        if (written.changedOnDisk) return Saved::CHANGED_ON_DISK;
        if (!written) reportCannotWrite(files[0].path, written.error, KEPT_LIST);
        return written ? Saved::WRITTEN : Saved::FAILED;
    }
    platform::ReplacementGroup group;
    for (FileBytes& file : files) group.replace(file.path, std::move(file.bytes));
    group.setCheckBeforeCommit(unchanged);
    if (group.commit()) return Saved::WRITTEN;
    if (group.changedOnDisk()) return Saved::CHANGED_ON_DISK;
    reportUncommitted(group, KEPT_LIST);
    return Saved::FAILED;
}

// What was just written is what the list holds now. Its files are not looked at again unless the list is
// saved once more, and then their bytes tell.
void takeFilesAsWritten(DescList& list, const std::vector<FileBytes>& files) {
    for (const FileBytes& file : files) {
        if (FileAsRead* read = asReadIn(list, file.path)) *read = {file.path, {}, file.digest, true, false};
    }
}

// The file that stands for the list's files, for the runs to keep each other out.
String lockedPathOf(int areaNumber, std::string_view listFile) {
    return formatOf(areaNumber) == ListFormat::DATABASE ? fdbFilePath(FDB_HEADERS, areaNumber)
                                                        : absolute(listFile);
}

// A lock that cannot be made keeps no other run out, so the list is not changed either.
String whyNotLocked(const platform::ChangeLock& lock) {
    switch (lock.error()) {
        case 0: return heldByAnotherRun(lock.holder());
        case ENOLCK:
        case EINVAL:
        case EOPNOTSUPP:
        case ENOSYS: return "its file system cannot lock it";
        default: return formatString("cannot lock it: %s", platform::systemReason(lock.error()));
    }
}

platform::ChangeLock lockOrReport(const String& path,
                                  platform::Holding holding = platform::Holding::UNTIL_REPLACED) {
    platform::ChangeLock lock(path, holding);
    if (!lock.held())
        reportFailure("Cannot write %s (%s); %s", platform::absolutePath(path), whyNotLocked(lock),
                      KEPT_LIST);
    return lock;
}

// The database's files are the area's by its number; every other list goes where a path says, and that
// may name a file that is no list.
bool mayChangeListAt(int areaNumber, std::string_view areaName, ListFormat format, std::string_view path) {
    return format == ListFormat::DATABASE || mayWriteListAt(areaNumber, areaName, path);
}

// The lists that a batch operation or AutoHurl found to pass that check, by their paths, while it works on
// them.
std::multiset<std::string, std::less<>>& checkedLists() {
    static std::multiset<std::string, std::less<>> paths;
    return paths;
}

String nameOfListsArea(const DescList& list) {
    for (const FileArea& area : fileAreaList) {
        if (area.number == list.areaNumber &&
            (area.number > 0 || absolute(area.listFile) == list.listFilePath))
            return area.name;
    }
    return "";
}

Saved save(DescList& list, SaveMode mode, ListFormat format, std::string_view path) {
    if (!list.readWhole) return Saved::FAILED;
    if (!checkedLists().contains(path) &&
        !mayChangeListAt(list.areaNumber, nameOfListsArea(list), format, path))
        return Saved::FAILED;
    // Written over the files that it was read from, the list must be what they hold. Exported in another
    // format, it goes elsewhere.
    const bool overItsOwnFiles = format == formatOf(list.areaNumber);
    shapeForWriting(list, format);
    // In the editor the sysop has seen what did not fit and must be able to save the rest.
    if (list.storageFailed && !list.window) return Saved::FAILED;

    const WrittenLines lines = linesToWrite(list, mode);
    std::vector<FileBytes> files = bytesOf(lines, format, list.areaNumber, path);
    // A list that is as it was stays as it is, its file's time and all, for the board and for backups; and
    // another run need not be kept out of it.
    const bool untouched = overItsOwnFiles && isOnDiskAlready(list, files);
    Saved saved = Saved::WRITTEN;
    if (!untouched) {
        const platform::ChangeLock lock =
            overItsOwnFiles ? lockOrReport(lockedPathOf(list.areaNumber, path)) : platform::ChangeLock();
        saved =
            overItsOwnFiles && !lock.held() ? Saved::FAILED : replaceListFiles(files, list, overItsOwnFiles);
    }
    if (saved == Saved::WRITTEN) {
        for (DescLine* line : lines) line->clear(LINE_ORPHAN);
        list.endWithOneEmptyLine();
        if (overItsOwnFiles && !untouched) takeFilesAsWritten(list, files);
    }
    // A DIR file in wrap mode was written in the shape that the wrap mode shows, which wrapping keeps.
    const bool shownAsWritten = format == ListFormat::DIR_FILE && list.wrapsEntries();
    if (programConfig.useAutoWrap && !shownAsWritten) list.applyWrapMode();
    return saved;
}

}  // namespace

LineSettings lineSettingsOf(const DescList& list) {
    return settingsOf(formatOf(list.areaNumber));
}

String directoryOfArea(const FileArea& area) {
    return absolute(ensureTrailingBackslash(area.path));
}

String storedListPath(int areaNumber, std::string_view listFile) {
    return formatOf(areaNumber) == ListFormat::DATABASE ? fdbFilePath(FDB_HEADERS, areaNumber)
                                                        : String(listFile);
}

void showNoSuchPath(std::string_view directory) {
    // A directory that is there but cannot be entered, as behind a loop of links, is told with its reason.
    const int error = platform::directoryError(directory);
    if (error == 0 || error == ENOENT || error == ENOTDIR) {
        showMessage("No Such Path/Drive Not Ready: %s", directory);
    } else {
        showMessage("No Such Path/Drive Not Ready: %s (%s)", directory, platform::systemReason(error));
    }
}

Load loadDescList(DescList& list, unsigned mode, const FileArea& area) {
    list.lines.clear();
    list.clearAllTags();
    xmsHeap.compactAll();
    list.areaNumber = area.number;
    list.areaPath = directoryOfArea(area);
    list.listFilePath = absolute(area.listFile);
    list.noFileCheck = area.cdRom || area.path.empty();
    list.storageFailed = false;
    list.filesRead.clear();
    list.modified = Modified::NO;
    list.wrapMode = programConfig.wrapByDefault;
    list.linesWrapped = false;

    const Load result = readAndScan(list, mode, area);
    list.readWhole = result == Load::DONE;
    if (!list.readWhole) list.lines.clear();
    // Batch runs leave out the extra areas on drives that are not mapped, such as floppy drives; any other
    // area whose directory is gone is a failure of the run.
    if (result == Load::FAILED || result == Load::NOT_THERE) runHasFailed = true;
    return result;
}

Saved saveDescListIfUnchanged(DescList& list, SaveMode mode) {
    return save(list, mode, formatOf(list.areaNumber), list.listFilePath);
}

bool saveDescList(DescList& list, SaveMode mode) {
    const Saved saved = saveDescListIfUnchanged(list, mode);
    if (saved == Saved::CHANGED_ON_DISK) reportChangedOnDisk(list);
    return saved == Saved::WRITTEN;
}

void reportChangedOnDisk(const DescList& list) {
    const String changed = fileChangedSinceRead(list);
    reportFailure("Cannot write %s (changed on disk since it was read); the list on disk is kept",
                  platform::absolutePath(changed.empty() ? list.listFilePath : changed));
}

String fileChangedSinceRead(const DescList& list) {
    for (const FileAsRead& file : list.filesRead) {
        if (file.versionKnown && platform::versionOf(file.path) != file.version) return file.path;
        if (!file.timeCannotTell) continue;
        const platform::FileContents now = platform::readFile(file.path, platform::Sharing::DENY_NONE);
        if ((file.versionKnown && now.version != file.version) ||
            platform::digestOf(now.bytes) != file.digest)
            return file.path;
    }
    return "";
}

void takeFilesAsTheyAreNow(DescList& list) {
    for (FileAsRead& file : list.filesRead) {
        const platform::FileContents now = platform::readFile(file.path, platform::Sharing::DENY_NONE);
        file = fileAsRead(file.path, now.version, now.bytes);
    }
}

ListLock::ListLock(platform::ChangeLock lock, std::string path) : lock_(std::move(lock)) {
    if (!lock_.held()) return;
    path_ = std::move(path);
    checkedLists().insert(path_);
}

ListLock::ListLock(std::string path) : path_(std::move(path)) {
    checkedLists().insert(path_);
}

ListLock::ListLock(ListLock&& other) noexcept
    : lock_(std::move(other.lock_)), path_(std::exchange(other.path_, {})) {}

ListLock::~ListLock() {
    if (path_.empty()) return;
    if (const auto found = checkedLists().find(path_); found != checkedLists().end())
        checkedLists().erase(found);
}

namespace {

// A batch operation is refused an area whose list it may not write before it does any work on it: the
// list's path where it may, else none.
std::optional<std::string> changeableListOf(const FileArea& area) {
    const String path = absolute(area.listFile);
    if (!mayChangeListAt(area.number, area.name, formatOf(area.number), path)) return std::nullopt;
    return std::string(path);
}

}  // namespace

ListLock lockListOf(const FileArea& area, platform::Holding holding) {
    auto path = changeableListOf(area);
    if (!path) return {};
    return {lockOrReport(lockedPathOf(area.number, area.listFile), holding), std::move(*path)};
}

ListLock checkListOf(const FileArea& area) {
    auto path = changeableListOf(area);
    return path ? ListLock(std::move(*path)) : ListLock();
}

platform::ChangeLock holdListOf(const DescList& list) {
    return lockOrReport(lockedPathOf(list.areaNumber, list.listFilePath), platform::Holding::THROUGHOUT);
}

bool exportFilesBbs(DescList& list) {
    // Not over PCBoard's DIR file, which would lose its sizes and dates.
    const String path = programConfig.isPcboard() ? list.areaPath + "FILES.BBS" : list.listFilePath;
    return save(list, SAVE_ORPHANS, ListFormat::FILES_BBS, path) == Saved::WRITTEN;
}

}  // namespace halvex
