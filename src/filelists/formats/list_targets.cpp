#include "filelists/formats/list_targets.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "areas/packages/bbs_info.h"
#include "areas/packages/fdb_files.h"
#include "areas/packages/files_ra.h"
#include "areas/packages/pcboard_conferences.h"
#include "areas/settings/program_config.h"
#include "filelists/formats/directory_scan.h"
#include "filelists/formats/list_file.h"
#include "filelists/model/desc_list.h"
#include "platform/files/drives.h"
#include "platform/files/file_place.h"
#include "toolkit/files/paths.h"
#include "toolkit/files/template_reader.h"
#include "toolkit/text/format.h"
#include "toolkit/text/markup.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {
namespace {

constexpr std::string_view PACKAGE_FILE = "a file of the board's package";
constexpr std::string_view OWN_FILE = "a file of Halvex's own";
constexpr std::string_view PROGRAM;  // looked up by the system, not by a path

struct KnownFile {
    String path;
    platform::FilePlace place;
    std::string_view what;
};

struct AreaDirectory {
    platform::FilePlace place;
    const FileArea* area;
};

// The files that no list may replace, and the areas' directories, found once for as long as the settings
// and the areas that name them stay the same. Every save asks, so this must not cost a look at the disk
// for each area each time. Who asks brings it up to date first, once for all of a question's parts.
class KnownFiles {
public:
    void refresh() {
        std::string key = settingsKey();
        if (key == key_) return;
        key_ = std::move(key);
        files_.clear();
        wholeDirectories_.clear();
        directories_.clear();
        places_.clear();
        for (const FileArea& area : fileAreaList) {
            if (area.path.empty()) continue;
            if (const auto place = platform::placeOf(directoryOfArea(area)))
                directories_.push_back({*place, &area});
        }
        addPackageFiles();
        addOwnFiles();
    }

    // By the real place of its name: a file that is replaced keeps that, not its inode, which may go to
    // another file then. Only a file with names elsewhere is looked up anew.
    const KnownFile* find(const platform::FilePlace& place) {
        for (const KnownFile& file : files_) {
            if (file.place.isAtSameName(place)) return &file;
        }
        for (const KnownFile& directory : wholeDirectories_) {
            if (place.isIn(directory.place)) return &directory;
        }
        if (place.names <= 1) return nullptr;
        for (const KnownFile& file : files_) {
            const auto now = file.path.empty() ? platform::placeOfProgram() : platform::placeOf(file.path);
            if (now && now->isSameFile(place)) return &file;
        }
        return nullptr;
    }

    // Where a path was found to lie, for as long as the settings that name files stay the same: every list
    // is asked about when a batch operation takes it and again when it is saved. A path that leads nowhere
    // is looked for again.
    std::optional<platform::FilePlace> placeOf(std::string_view path) {
        std::string absolute = platform::absolutePath(path);
        if (const auto known = places_.find(absolute); known != places_.end()) return known->second;
        auto place = platform::placeOf(path);
        if (place) places_.insert_or_assign(std::move(absolute), *place);
        return place;
    }

    const FileArea* areaHolding(const platform::FilePlace& place) {
        for (const AreaDirectory& directory : directories_) {
            if (place.isIn(directory.place)) return directory.area;
        }
        return nullptr;
    }

private:
    // Whatever names a file that is kept here, or the areas' directories.
    static std::string settingsKey() {
        std::string key = std::to_string(programConfig.bbsType);
        const auto append = [&key](std::string_view text) { key.append(text).push_back('\x01'); };
        // The same paths on other drives, as when the drives are mapped anew, are other files.
        append(std::to_string(platform::driveMappings()));
        for (const std::string_view text :
             {programConfig.bbsPath.view(), bbsInfo.areaFilePath.view(), bbsInfo.areaAuxPath.view(),
              bbsInfo.fdbPath.view(), programConfig.programDir.view(), templateDirectory.view(),
              currentDirListPath.view()})
            append(text);
        // The areas by their nodes as well, which the directories found keep.
        for (const FileArea& area : fileAreaList) {
            append(std::to_string(area.number));
            append(area.path);
            append(std::to_string(reinterpret_cast<uintptr_t>(&area)));
        }
        for (const Conference& conference : conferenceList) append(conference.dirListFile);
        for (const ListingDef& listing : programConfig.listingDefs) {
            for (const std::string_view name : {listing.header.view(), listing.trailer.view(),
                                                listing.areaHeader.view(), listing.areaTrailer.view()})
                append(name);
        }
        return key;
    }

    void add(std::string_view path, std::string_view what) {
        if (path.empty()) return;
        if (const auto place = platform::placeOf(path)) files_.push_back({String(path), *place, what});
    }

    void addPackageFiles() {
        const String bbsPath = programConfig.bbsPath.view();
        if (programConfig.bbsType == 0) return;
        add(bbsConfigFile(programConfig.bbsType, bbsPath), PACKAGE_FILE);
        if (programConfig.usesFilesRa()) {
            add(filesRaPath(), PACKAGE_FILE);
            add(replaceFileName(bbsPath, "FGROUPS.RA"), PACKAGE_FILE);
        }
        if (programConfig.bbsType == BBS_RA_200) {
            // Lists too, but of the database's own shape, named by the areas' numbers, which move: every
            // file in its directories is the database's.
            for (const std::string_view kind : {FDB_HEADERS, FDB_TEXTS, FDB_INDEX}) {
                const String directory = ensureTrailingBackslash(bbsInfo.fdbPath) + kind;
                if (const auto place = platform::placeOf(directory))
                    wholeDirectories_.push_back({directory, *place, PACKAGE_FILE});
            }
        }
        if (programConfig.isPcboard()) {
            add(conferenceFilePath(), PACKAGE_FILE);
            add(currentDirListPath, PACKAGE_FILE);
            for (const Conference& conference : conferenceList) add(conference.dirListFile, PACKAGE_FILE);
        }
        if (programConfig.isMaximus()) {
            add(bbsInfo.areaFilePath, PACKAGE_FILE);
            add(bbsInfo.areaAuxPath, PACKAGE_FILE);
            add(replaceFileName(bbsInfo.areaFilePath, "FILEAREA.CTL"), PACKAGE_FILE);
        }
    }

    // Where the template reader finds it: as named, or a bare name in the template directory.
    void addTemplate(std::string_view name) {
        if (name.empty()) return;
        const bool bare = name.find_first_of(":\\") == std::string_view::npos;
        add(bare ? replaceFileName(templateDirectory, name) : String(name), OWN_FILE);
    }

    void addOwnFiles() {
        const String directory = programConfig.programDir.view();
        for (const std::string_view name : {"HALVEX.CFG", "HALVEX.BAD", "HALVEX.HLP"})
            add(replaceFileName(directory, name), OWN_FILE);
        if (const auto program = platform::placeOfProgram()) files_.push_back({PROGRAM, *program, OWN_FILE});
        addTemplate(HEADER_TEMPLATE);
        for (const ListingDef& listing : programConfig.listingDefs) {
            for (const std::string_view name : {listing.header.view(), listing.trailer.view(),
                                                listing.areaHeader.view(), listing.areaTrailer.view()})
                addTemplate(name);
        }
    }

    std::string key_;
    std::vector<KnownFile> files_;
    std::vector<KnownFile> wholeDirectories_;
    std::vector<AreaDirectory> directories_;
    std::unordered_map<std::string, platform::FilePlace> places_;
};

KnownFiles knownFiles;

// Extra areas have no number, and their names begin with a mark for the area lists.
String labelOf(int areaNumber, std::string_view areaName) {
    if (areaNumber > 0) return formatString("%d (%s)", areaNumber, areaName);
    constexpr char MARKS[] = {GLYPH_SQUARE, ' ', '\0'};
    areaName.remove_prefix(std::min(areaName.find_first_not_of(MARKS), areaName.size()));
    return {areaName};
}

bool mayWriteAt(std::string_view written, int areaNumber, std::string_view areaName, std::string_view path) {
    const String what = whatFileIsThere(path);
    if (what.empty()) return true;
    reportFailure("Cannot write the %s of area %s over %s, %s; that file is kept", written,
                  labelOf(areaNumber, areaName), platform::absolutePath(path), what);
    return false;
}

}  // namespace

String whatFileIsThere(std::string_view path) {
    knownFiles.refresh();
    const auto place = knownFiles.placeOf(path);
    // What cannot be found cannot be written either, and its writer says so.
    if (!place) return "";
    if (const KnownFile* file = knownFiles.find(*place)) return file->what;
    // The scan of that area would take the file for one of its downloads, described or not.
    const FileArea* area = knownFiles.areaHolding(*place);
    if (area && isDownloadName(place->name))
        return String("a file of area ") + labelOf(area->number, area->name);
    return "";
}

bool mayWriteListAt(int areaNumber, std::string_view areaName, std::string_view path) {
    return mayWriteAt("list", areaNumber, areaName, path);
}

bool mayWriteBackupAt(const FileArea& area, std::string_view path) {
    return mayWriteAt("backup", area.number, area.name, path);
}

}  // namespace halvex
