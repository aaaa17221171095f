/*
 * Fills and saves the global fileAreaList, handing each step to the reader or writer of the
 * package that programConfig names. loadBoard() comes first, as it reads the package's
 * configuration into bbsInfo. Under PCBoard it loads only the conferences; the areas of one of
 * them follow through loadFileAreas() or loadAreasForOperation(). The loaders share the flag
 * runHasFailed: it is cleared before a load, so that a failure already reported can be told from a
 * silent one, and afterwards joined with its earlier value.
 */
#include "areas/area_list.h"

#include <utility>

#include "areas/packages/bbs_info.h"
#include "areas/packages/files_ra.h"
#include "areas/packages/maximus_areas.h"
#include "areas/packages/pcboard_conferences.h"
#include "areas/packages/pcboard_dir_list.h"
#include "areas/screens/area_picker.h"
#include "areas/settings/config_file.h"
#include "areas/settings/program_config.h"
#include "platform/files/drives.h"
#include "platform/files/files.h"
#include "toolkit/files/paths.h"
#include "toolkit/text/markup.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {
namespace {

void appendExtraArea(AreaList& list, std::string_view name, std::string_view path,
                     std::string_view listFile = "") {
    FileArea& area = appendArea(list, EXTRA_AREA_NUMBER);
    area.name = String(GLYPH_SQUARE, 1) + name;
    area.path = path;
    area.listFile = listFile.empty() ? replaceFileName(path, "FILES.BBS") : String(listFile);
}

// The mode matters only to FILES.RA. A package that has neither kind of file gives false.
bool loadAreaFile(AreaLoad mode) {
    if (programConfig.usesFilesRa()) return loadFilesRa(fileAreaList, mode);
    return programConfig.isMaximus() && loadMaximusAreas(fileAreaList);
}

// Names the file for a message only. The last case relies on bbsInfo, so the configuration must
// have been read.
String areaFileOfBoard() {
    if (programConfig.usesFilesRa()) return filesRaPath();
    return programConfig.isPcboard() ? conferenceFilePath() : bbsInfo.areaFilePath;
}

// Tells a file that is there but of no use from one that cannot be opened, so that the message
// fits.
bool opens(std::string_view path) {
    return static_cast<bool>(platform::readFile(path, platform::Sharing::DENY_NONE));
}

// A file that opens but cannot be used is named with what is wrong with it, for the package set up.
void reportUnreadConfig(ConfigRead outcome) {
    // With no BBS Path the file was looked for in the current directory, which the sysop has to be told.
    const String path(platform::absolutePath(bbsConfigFile(programConfig.bbsType, programConfig.bbsPath)));
    const std::string_view package = packageName(programConfig.bbsType);
    switch (outcome) {
        case ConfigRead::TOO_SHORT: reportFailure("%s is too short for %s!", path, package); break;
        case ConfigRead::OTHER_VERSION:
            reportFailure(
                "%s is of another version than %s uses: its first line lacks \"%s\", it holds \"%s\"", path,
                package, PCBOARD_VERSION_MARK, firstLineOfPcboardDat(path));
            break;
        case ConfigRead::NO_CONFERENCE_LINE:
            reportFailure("%s has no line %d, which names the conference file!", path,
                          PCBOARD_CONFERENCE_FILE_LINE);
            break;
        default: reportCannotOpen(path); break;
    }
}

void reportUnreadConferenceFile() {
    const String path = conferenceFilePath();
    if (opens(path)) {
        reportFailure("%s holds no %s conferences!", path, packageName(programConfig.bbsType));
    } else {
        reportCannotOpen(path);
    }
}

// Only FILES.RA takes part in the group; the other writers leave `together` untouched.
bool writeAreaFile(platform::ReplacementGroup& together) {
    if (programConfig.usesFilesRa()) return saveFilesRa(fileAreaList, together);
    if (programConfig.isPcboard()) return saveConferenceAreas(fileAreaList);
    return programConfig.isMaximus() && writeFileAreaCtl(fileAreaList);
}

}  // namespace

bool loadBoard() {
    bbsInfo = {};  // or a wrong path would leave the board of before in its place
    // Cleared for the time of this load, so that below the flag means "this load has failed and
    // said so". The old value is joined in again at the end, or an earlier failure of the run
    // would be forgotten.
    const bool hadFailed = std::exchange(runHasFailed, false);
    const ConfigRead config = readBbsConfig(bbsInfo, programConfig.bbsType, programConfig.bbsPath);
    // Emptied even when the configuration could not be read, so no area or conference of the
    // previous board stays on.
    fileAreaList.clear();
    conferenceList.clear();
    bool loaded = false;
    if (config == ConfigRead::DONE) {
        loaded =
            programConfig.isPcboard() ? loadConferenceList(conferenceList) : loadAreaFile(AreaLoad::NORMAL);
        // A loader that has set the flag has given its own reason; a second message would only
        // blur it.
        if (!loaded && !runHasFailed && programConfig.isPcboard()) {
            reportUnreadConferenceFile();
        } else if (!loaded && !runHasFailed) {
            reportCannotOpen(areaFileOfBoard());
        }
    } else if (config != ConfigRead::NOT_SET_UP) {
        // Without it the area file would be looked for in the current directory, and a stray one found.
        reportUnreadConfig(config);
    }
    // Added after a failure as well: the extra areas come from the program's own settings and need
    // no package.
    appendExtraAreas(fileAreaList);
    runHasFailed = runHasFailed || hadFailed;
    return loaded;
}

bool loadFileAreas(AreaLoad mode) {
    bool loaded = false;
    if (programConfig.isPcboard()) {
        // Null where no conference was picked: the function then gives false and leaves
        // fileAreaList as it was.
        const Conference* conference = pickConference(CONFERENCE_LIST_COLUMN);
        loaded = conference && loadConferenceAreas(fileAreaList, *conference);
    } else {
        loaded = loadAreaFile(mode);
    }
    // When editing, the list stands for the records of the package's file, and the extra areas are
    // not among them.
    if (loaded && mode == AreaLoad::NORMAL) appendExtraAreas(fileAreaList);
    return loaded;
}

bool loadAreasForOperation() {
    // For the other packages loadBoard() has dealt with the areas itself.
    if (!programConfig.isPcboard()) return true;
    const Conference* first = conferenceList.head();
    const bool hadFailed = std::exchange(runHasFailed, false);
    const bool loaded = first && loadConferenceAreas(fileAreaList, *first);
    const bool toldWhy = runHasFailed;
    runHasFailed = runHasFailed || hadFailed;
    if (loaded) return true;
    // An operation must not go on with areas left from before or with half a conference.
    fileAreaList.clear();
    if (toldWhy) return false;  // the DIR list is damaged, and has said so
    if (first) {
        reportCannotOpen(first->dirListFile);
    } else {
        reportUnreadConferenceFile();
    }
    return false;
}

bool saveFileAreas(platform::ReplacementGroup together) {
    if (!writeAreaFile(together)) return false;
    // Numbers change only once the file is written. An upload area of a conference keeps its
    // number and uses none up: upload, A, B makes A 1 and B 2.
    for (int number = 0; FileArea & area : fileAreaList) {
        if (!area.isConferenceUpload) area.number = ++number;
    }
    saveConfig();
    return true;
}

bool reportNoAreasInBatch(std::string_view areaFile) {
    // No batch flags means the sysop is at the screen, where an empty list is fine.
    if (programConfig.batchFlags == 0) return true;
    reportFailure("%s holds no file areas", platform::absolutePath(areaFile));
    return false;
}

void appendExtraAreas(AreaList& list) {
    for (const ExtraArea& extra : programConfig.extraAreas) {
        if (!extra.name.empty()) appendExtraArea(list, extra.name, extra.path, extra.listFile);
    }
    // appendExtraArea() adds a square too, so these two names begin with two, which sets them
    // apart from the extra areas of the settings.
    const String mark(GLYPH_SQUARE, 1);
    if (!programConfig.offlinePath.empty())
        appendExtraArea(list, mark + " OFFLINE area", programConfig.offlinePath);
    if (!programConfig.deletedPath.empty())
        appendExtraArea(list, mark + " DELETED area", programConfig.deletedPath);
}

ConferenceSetAside::ConferenceSetAside() {
    exchange();
}

ConferenceSetAside::~ConferenceSetAside() {
    exchange();
}

// Its own inverse: the first call leaves the globals with the empty members, the second brings
// back what was there. Swapping the list, not copying it, keeps its areas where they are. The
// package must not change between the two calls, or only one of them would swap.
void ConferenceSetAside::exchange() {
    if (!programConfig.isPcboard()) return;
    areas_.swap(fileAreaList);
    std::swap(title_, areaListTitle);
    std::swap(dirListPath_, currentDirListPath);
    std::swap(top_, areaListTop);
    std::swap(selection_, areaListSelection);
}

}  // namespace halvex
