/*
 * Builds the record of a new conference from its name, the main board's record and the settings.
 * Home derives a directory from the name and fills fields according to a setting: leave them
 * blank, share the main board's path, or use a file of its own copied from the main board.
 * Directories and copies are made on the way, not when the record is saved. Home also remembers
 * whether a path did not fit, so the report has to come after the last field.
 */
#include "areas/editors/new_conference.h"

#include <tuple>

#include "areas/settings/program_config.h"
#include "platform/files/dos_name.h"
#include "toolkit/files/directories.h"
#include "toolkit/files/file_copy.h"
#include "toolkit/files/paths.h"
#include "toolkit/text/strings.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {
namespace {

// Drops each character that a DOS name cannot hold, raises the rest to upper case and cuts the
// result to the length of a base name: "a/b" gives "AB". If nothing is left the name is "CONF".
// Different conferences can therefore get the same directory.
String directoryNameFor(std::string_view conferenceName) {
    String name;
    for (const char c : conferenceName) {
        if (platform::isValidDosName({&c, 1})) name += upperCase(c);
    }
    return name.empty() ? "CONF" : substr(name, 1, LONGEST_BASE_NAME);
}

// The directory of the new conference.
class Home {
public:
    // The closing backslash lets file names and subdirectories simply be appended.
    explicit Home(std::string_view conferenceName)
        : directory_(driveAndDir(programConfig.bbsPath) + directoryNameFor(conferenceName) + '\\') {}
    Home(const Home&) = delete;
    Home& operator=(const Home&) = delete;

    void reportLongPaths() const {
        if (anyTooLong_) showMessage("Paths too long for their fields were left blank");
    }

    // A path that was cut would name some other file.
    template <size_t N>
    void name(FixedText<N>& field, std::string_view fileName) {
        const String path = directory_ + fileName;
        // A path of exactly MAX_LENGTH still fits. Once set, the flag stays set through later
        // paths that fit.
        anyTooLong_ = anyTooLong_ || path.length() > field.MAX_LENGTH;
        field = path.length() > field.MAX_LENGTH ? "" : path.view();
    }

    // A subdirectory is passed with its closing backslash; without one the conference's own
    // directory is made.
    void make(std::string_view subdirectory = "") const { makeDirectoryOf(directory_ + subdirectory); }

    // LEAVE_BLANK keeps the field as it is, OWN_FILES sets up a file in the new directory, and any
    // other setting shares the main board's path.
    template <size_t N>
    void fill(FixedText<N>& field, int setting, const FixedText<N>& ofMainBoard, std::string_view fileName) {
        if (setting == LEAVE_BLANK) return;
        if (setting != OWN_FILES) {
            field = ofMainBoard;
            return;
        }
        name(field, fileName);
        // The directory has to exist before the copy below.
        make();
        // Another conference whose name begins alike may live here already, and keeps its files.
        if (fileExists(directory_ + fileName)) return;
        // The original is looked up by its standard name under MAIN, not by the path in the main
        // board's record. bbsPath must end in a backslash for this.
        const String original = String(programConfig.bbsPath) + "MAIN\\" + fileName;
        // A failed copy is ignored: the field keeps its path and the remaining fields are still
        // filled.
        std::ignore = copyOrMoveFile(original, directory_ + fileName, Transfer::COPY);
    }

    // Menu and list follow the same setting. "BLT" gives the menu file BLT and the list file
    // BLT.LST.
    void fill(MenuAndList& files, int setting, const MenuAndList& ofMainBoard, const String& fileName) {
        fill(files.menu, setting, ofMainBoard.menu, fileName);
        fill(files.list, setting, ofMainBoard.list, fileName + ".LST");
    }

private:
    String directory_;
    bool anyTooLong_ = false;
};

void fillUploads(ConferenceRecord& conference, const ConferenceRecord& mainBoard, Home& home) {
    if (programConfig.pcbUploadDefs == LEAVE_BLANK) return;
    // The two menus are shared with the main board even when the uploads get directories of their
    // own.
    conference.usersMenu = mainBoard.usersMenu;
    conference.sysopMenu = mainBoard.sysopMenu;
    if (programConfig.pcbUploadDefs != OWN_FILES) {
        conference.publicUpload = mainBoard.publicUpload;
        conference.privateUpload = mainBoard.privateUpload;
        return;
    }
    // The empty name comes first because the conference's directory must exist before its
    // subdirectories.
    for (const char* directory : {"", "UPLOAD\\", "PRIVUPLD\\"}) home.make(directory);
    home.name(conference.publicUpload.dirFile, "UPLD");
    home.name(conference.publicUpload.location, "UPLOAD\\");
    home.name(conference.privateUpload.dirFile, "PRIVATE");
    home.name(conference.privateUpload.location, "PRIVUPLD\\");
}

}  // namespace

ConferenceRecord makeNewConference(std::string_view name, const ConferenceRecord& mainBoard) {
    const ProgramConfig& config = programConfig;
    Home home(name);
    ConferenceRecord conference;
    conference.name = name;
    conference.isPublic = true;
    conference.requiredSecurity = 10;
    conference.additionalTime = 2;
    conference.messageBlocks = 4;
    home.name(conference.messageFile, "MSGS");
    home.name(conference.newsFile, "NEWS");
    fillUploads(conference, mainBoard, home);
    home.fill(conference.doors, config.pcbDoorsDef, mainBoard.doors, "DOORS");
    home.fill(conference.bulletins, config.pcbBulletinDef, mainBoard.bulletins, "BLT");
    home.fill(conference.scripts, config.pcbScriptDef, mainBoard.scripts, "SCRIPT");
    home.fill(conference.directories, config.pcbDirListDef, mainBoard.directories, "DIR");
    home.fill(conference.downloadPaths, config.pcbDlPathDef, mainBoard.downloadPaths, "DLPATH.LST");
    // One message covers all the fields, however many were left blank.
    home.reportLongPaths();
    return conference;
}

}  // namespace halvex
