/*
 * Runs a packer or MTA over the tagged files of an area and then corrects the list by what the
 * directory holds. Each operation settles its questions first, takes the tagged lines, which
 * clears the tags, builds a command line and runs it. The names reach the program through a
 * response file in the area's directory or, for a packer command with %R, one run at a time.
 * Afterwards entries are renamed or removed according to which files are still there.
 */
#include "filelists/operations/archives.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "areas/help_topics.h"
#include "filelists/formats/directory_scan.h"
#include "filelists/operations/external_view.h"
#include "platform/child.h"
#include "platform/files/dos_name.h"
#include "platform/files/files.h"
#include "toolkit/files/directories.h"
#include "toolkit/files/paths.h"
#include "toolkit/screen/external_command.h"
#include "toolkit/screen/screen_state.h"
#include "toolkit/text/strings.h"
#include "toolkit/widgets/dialogs.h"
#include "toolkit/widgets/help_viewer.h"
#include "toolkit/widgets/line_editor.h"
#include "toolkit/widgets/pick_list.h"

namespace halvex {
namespace {

using Entries = std::vector<DescLine*>;

// A line without a file name would hand the program the whole directory.
Entries takeTaggedFiles(DescList& list) {
    // This clears the tags of the whole list, also of the lines dropped next, so whatever depends
    // on tag numbers has to be read before.
    Entries entries = list.takeTagged(LineOrder::AS_LISTED);
    std::erase_if(entries, [](const DescLine* line) { return !line->filePath(); });
    return entries;
}

String responseFileOf(const DescList& list) {
    return list.areaPath + "RespFile.@@@";
}

// Gives the program's exit code, or CANNOT_START if the response file could not be written. A file
// listed twice is named once; the set holds views into the entries' names, which must not change
// during the loop.
int runWithResponseFile(const DescList& list, const Entries& entries, std::string_view commandLine) {
    std::string names;
    std::set<std::string_view> listed;
    for (const DescLine* entry : entries) {
        if (listed.insert(entry->name).second)
            names.append(list.areaPath + entry->name).append(platform::LINE_END);
    }
    if (!writeOrReport(responseFileOf(list), names, "nothing is run")) return platform::CANNOT_START;
    const int result = runExternalCommand(commandLine, Pause::NONE);
    // The program has to be finished with the file by now. A failed deletion does not alter the
    // result.
    std::ignore = platform::deleteFile(responseFileOf(list));
    return result;
}

// A packer without an extension is passed over, or it would match an archive name typed without
// one. If none matches the user picks, so the result can be null.
const PackerDef* packerFor(std::string_view archiveName) {
    for (const PackerDef& packer : programConfig.packerDefs) {
        if (!packer.ext.empty() && equalsNoCase(packer.ext, extOf(archiveName))) return &packer;
    }
    return pickPacker();
}

// True if every run of the packer succeeded.
bool runPacker(const DescList& list, const Entries& entries, std::string_view command,
               std::string_view archiveName) {
    const auto commandLine = [&](char listMacro, const String& files) {
        return expandMacros(command, [&](char macro, String& line) {
            if (upperCase(macro) == 'O') line += list.areaPath + archiveName;
            if (upperCase(macro) == listMacro) line += files;
        });
    };
    // Without %R one run gets all files through the response file; with it there is a run for each
    // entry.
    if (findNoCase(command, "%R") == 0)
        return runWithResponseFile(list, entries, commandLine('F', responseFileOf(list))) == 0;
    bool succeeded = true;
    for (const DescLine* entry : entries) {
        const int result = runExternalCommand(commandLine('R', list.areaPath + entry->name), Pause::NONE);
        // A program that cannot start ends the loop, while a bad exit code only spoils the result
        // and the remaining files still get their run.
        if (result == platform::CANNOT_START) return false;
        succeeded = succeeded && result == 0;
    }
    return succeeded;
}

// False if MTA could not be started.
bool runMta(const DescList& list, const Entries& entries, std::string_view parameters,
            std::string_view ending) {
    const String commandLine = formatString("%s %s /F /W%s /@%s%s", programConfig.mtaPath, parameters,
                                            list.areaPath, responseFileOf(list), ending);
    SavedDirectory saved;
    // With no entries nothing runs and that counts as success. So does any exit code of MTA
    // itself; only a failure to enter the directory, write the response file or start the program
    // gives false.
    return entries.empty() || (enterAreaDirectory(saved, list) &&
                               runWithResponseFile(list, entries, commandLine) != platform::CANNOT_START);
}

// Renames only when the old file is gone: with extension ZIP, GAME.ARJ becomes GAME.ZIP, but stays
// as it is while GAME.ARJ is on disk. True if the entry was renamed.
bool followToNewArchive(DescLine& entry, const PackerDef& packer) {
    if (packer.ext.empty() || fileExists(entry.owner->areaPath + entry.name)) return false;
    entry.renameEntry(nameOf(entry.name) + '.' + packer.ext);
    return true;
}

}  // namespace

const PackerDef* pickPacker() {
    PickList list(0, screenState.rows / 2 - 4, 20, 10, "Packer Program", HELP_PICK_PACKER);
    // Runs parallel to the rows, because nameless packers are skipped. Rows count from 1: if the
    // second of three packers has no name, row 2 is shown[1], the third packer.
    std::vector<const PackerDef*> shown;
    for (const PackerDef& packer : programConfig.packerDefs) {
        if (packer.name.empty()) continue;
        list.addItem(formatString("%s %s", packer.ext, packer.name));
        shown.push_back(&packer);
    }
    const int row = list.run();
    return row == NOTHING_PICKED ? nullptr : shown[static_cast<size_t>(row - 1)];
}

bool isMtaSetUp() {
    if (!programConfig.useMta) showMessage("MTA is not set up. Please run Setup");
    return programConfig.useMta;
}

void packTaggedFiles(DescList& list) {
    const HelpContext help(HELP_CREATE_ARCHIVE);
    String name;
    if (inputBox(screenState.rows / 2, 5, LONGEST_FILE_NAME, name, EDIT_UPPER, "Archive Name") != KEY_ENTER ||
        name.empty())
        return;
    const PackerDef* packer = packerFor(name);
    if (!packer) return;
    const String typed = name;
    // Cutting at the dot keeps a name typed as "GAMES." from getting two; it becomes GAMES.ZIP,
    // just as "GAMES" does.
    if (extOf(name).empty())
        name = substr(name.view().substr(0, name.view().find('.')), 1, LONGEST_BASE_NAME) + '.' + packer->ext;
    // Checked with the extension in place, and before the tags are taken, so a bad name leaves
    // them standing.
    if (!platform::isValidDosName(name)) {
        showMessage("%s is not a file name", typed);
        return;
    }

    // The lowest tag number wins, so gaps in the numbering do no harm: of 4 and 7 it is 4. This
    // has to come before takeTaggedFiles, which sets the numbers to 0.
    DescLine* first = nullptr;
    for (DescLine& line : list.lines) {
        if (line.tagNumber != 0 && line.filePath() && (!first || line.tagNumber < first->tagNumber))
            first = &line;
    }
    Entries entries = takeTaggedFiles(list);
    if (!first) return;
    const bool succeeded = runPacker(list, entries, packer->packCommand, name);
    // The packer may have deleted what it packed; the LINE_EXISTS tests below need the state after
    // the run.
    for (DescLine* entry : entries) entry->refresh();
    if (!fileExists(list.areaPath + name)) return;

    // An archive from before says nothing of a run that failed.
    if (succeeded || !first->has(LINE_EXISTS)) {
        if (first->name.view() != name.view()) first->freeExtra();
        first->renameEntry(name);
        first->clear(LINE_ORPHAN | LINE_DUPLICATE);
        first->refresh();
    }
    // What remains are the entries whose files went into the archive and are gone. If A, B and C
    // were tagged in that order and only C was deleted, only C's entry is removed; A's now stands
    // for the archive.
    std::erase_if(entries,
                  [first](const DescLine* entry) { return entry == first || entry->has(LINE_EXISTS); });
    list.removeEntries(entries);
    markDuplicateEntries(list);  // the archive may have had an entry already
}

bool mtaRepackTagged(DescList& list, const PackerDef* packer) {
    if (!isMtaSetUp()) return false;
    // Esc returns before the tags are taken, so they survive it.
    if (!packer) packer = pickPacker();
    if (!packer) return false;
    const Entries entries = takeTaggedFiles(list);
    if (!runMta(list, entries, programConfig.mtaRepackParams, formatString(" /%s", packer->ext)))
        return false;
    for (DescLine* entry : entries) {
        // LINE_EXISTS has not been refreshed since the run and still tells of the time before it.
        // An entry whose file was missing already keeps its name.
        if (entry->has(LINE_EXISTS) && followToNewArchive(*entry, *packer)) entry->refresh();
    }
    return true;
}

bool mtaScanTagged(DescList& list, const PackerDef* packer) {
    if (!isMtaSetUp()) return false;
    const Entries entries = takeTaggedFiles(list);
    if (!runMta(list, entries, programConfig.mtaScanParams, "")) return false;
    for (DescLine* entry : entries) {
        if (packer) followToNewArchive(*entry, *packer);
    }
    return true;
}

}  // namespace halvex
