#include "filelists/formats/list_file.h"

#include <cerrno>
#include <climits>

#include "areas/packages/fdb_files.h"
#include "areas/settings/program_config.h"
#include "filelists/formats/directory_scan.h"
#include "filelists/formats/formats.h"
#include "filelists/formats/text_list.h"
#include "platform/files/drives.h"
#include "platform/files/files.h"
#include "platform/files/new_file.h"
#include "toolkit/files/paths.h"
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

Load readAndScan(DescList& list, unsigned mode) {
    ReadingWindow window(mode & LOAD_PROGRESS);
    if (const Load result = read(list, window); result != Load::DONE) return result;
    // What is too long for a line of the file goes on in continuation lines, as it will be written.
    list.fitLines(settingsOf(formatOf(list.areaNumber)));
    if (list.storageFailed) return Load::FAILED;
    list.endWithOneEmptyLine();

    const bool isDirFile = formatOf(list.areaNumber) == ListFormat::DIR_FILE;
    if (!(mode & LOAD_SCAN) || list.noFileCheck) {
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

bool write(const WrittenLines& lines, ListFormat format, int areaNumber, std::string_view path) {
    switch (format) {
        case ListFormat::DIR_FILE: return writeDirFile(lines, path);
        case ListFormat::DATABASE: return writeFdb(lines, areaNumber);
        default: return writeFilesBbs(lines, path);
    }
}

// The file that stands for the list's files, for the runs to keep each other out.
String lockedPathOf(int areaNumber, std::string_view listFile) {
    return formatOf(areaNumber) == ListFormat::DATABASE ? fdbFilePath(FDB_HEADERS, areaNumber)
                                                        : absolute(listFile);
}

platform::ChangeLock lockOrReport(const String& path) {
    platform::ChangeLock lock(path);
    if (!lock.held()) {
        reportFailure("Cannot write %s (%s); %s", platform::absolutePath(path),
                      heldByAnotherRun(lock.holder()), KEPT_LIST);
    }
    return lock;
}

Saved save(DescList& list, SaveMode mode, ListFormat format, std::string_view path) {
    if (!list.readWhole) return Saved::FAILED;
    // Written over the files that it was read from, the list must be what they hold. Exported in another
    // format, it goes elsewhere.
    const bool overItsOwnFiles = format == formatOf(list.areaNumber);
    const platform::ChangeLock lock =
        overItsOwnFiles ? lockOrReport(lockedPathOf(list.areaNumber, path)) : platform::ChangeLock();
    if (overItsOwnFiles && !lock.held()) return Saved::FAILED;
    if (overItsOwnFiles && !fileChangedSinceRead(list).empty()) return Saved::CHANGED_ON_DISK;

    shapeForWriting(list, format);
    // In the editor the sysop has seen what did not fit and must be able to save the rest.
    if (list.storageFailed && !list.window) return Saved::FAILED;

    const WrittenLines lines = linesToWrite(list, mode);
    const bool written = write(lines, format, list.areaNumber, path);
    if (written) {
        for (DescLine* line : lines) line->clear(LINE_ORPHAN);
        list.endWithOneEmptyLine();
        // What was just written is what the list holds now.
        if (overItsOwnFiles) takeFilesAsTheyAreNow(list);
    }
    // A DIR file in wrap mode was written in the shape that the wrap mode shows, which wrapping keeps.
    const bool shownAsWritten = format == ListFormat::DIR_FILE && list.wrapsEntries();
    if (programConfig.useAutoWrap && !shownAsWritten) list.applyWrapMode();
    return written ? Saved::WRITTEN : Saved::FAILED;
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

    const Load result = readAndScan(list, mode);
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
        if (platform::versionOf(file.path) != file.version) return file.path;
    }
    return "";
}

void takeFilesAsTheyAreNow(DescList& list) {
    for (FileAsRead& file : list.filesRead) file.version = platform::versionOf(file.path);
}

platform::ChangeLock lockListOf(const FileArea& area) {
    return lockOrReport(lockedPathOf(area.number, area.listFile));
}

bool exportFilesBbs(DescList& list) {
    // Not over PCBoard's DIR file, which would lose its sizes and dates.
    const String path = programConfig.isPcboard() ? list.areaPath + "FILES.BBS" : list.listFilePath;
    return save(list, SAVE_ORPHANS, ListFormat::FILES_BBS, path) == Saved::WRITTEN;
}

}  // namespace halvex
