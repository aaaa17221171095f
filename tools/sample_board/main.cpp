// make-sample-board PACKAGE DIRECTORY: a small board of our own invention, on which every menu item has
// something to do. The directory is its drive C:. Needs zip and arj.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "platform/cp437.h"
#include "platform/files/text_file.h"
#include "sample_board/board_writer.h"

namespace halvex {
namespace {

namespace fs = std::filesystem;

// A lookup matches the whole name, case included. The error text in main spells these names out by
// hand, so a package added here has to be added there too.
constexpr std::pair<std::string_view, BbsType> PACKAGES[] = {
    {"ra200", BBS_RA_200},   {"ra111", BBS_RA_111},    {"pcb145", BBS_PCB_145},
    {"pcb150", BBS_PCB_150}, {"maximus", BBS_MAX_200}, {"proboard", BBS_PROBOARD},
};

struct SampleFile {
    std::string path;  // below FILES
    int daysOld;
    // Three cases hang on this pointer. The default empty string marks a plain file, such as
    // MODEMS.TXT; a text makes an archive with that text as FILE_ID.DIZ; null makes an archive
    // without one. An entry with a text or NONE needs a name in .ZIP or .ARJ, since makeFile packs
    // everything but .ZIP with arj.
    const char* diz = "";  // an archive's; none for an upload packed without one
};

constexpr const char* NONE = nullptr;

// Each directory here is that of an entry in AREAS. DISKMAP is there twice on purpose, as .ARJ in
// UTILS and as .ZIP in GAMES, so that one name turns up in two areas.
const SampleFile FILES[] = {
    {"UTILS/TINYED21.ZIP", 400, "TinyEd 2.1 - a text editor\nthat fits on any boot disk.\n"},
    {"UTILS/DISKMAP.ARJ", 210, "DiskMap draws your hard disk\nsector by sector.\n"},
    {"UTILS/BAUDTEST.ZIP", 12, "BaudTest 1.0\n"},
    {"UTILS/CLOCKSET.ZIP", 95, "ClockSet dials the time signal.\n"},
    {"UTILS/ANSIPAD.ZIP", 3, "AnsiPad 0.9 - draws log-on screens\nwith the keypad. Freeware.\n"},
    {"UTILS/MODEMS.TXT", 700},
    {"GAMES/MOLEWAR.ZIP", 150, "Mole War, a door for 2 to 8 players.\n"},
    {"GAMES/STARHAUL.ARJ", 20, "Star Haul - trade and smuggle.\n"},
    {"GAMES/FJORD.ZIP", 330, "Fjord, a text adventure.\n"},
    {"GAMES/DISKMAP.ZIP", 60, "DiskMap draws your hard disk.\n"},
    {"GAMES/HEXHUNT.ARJ", 1, "Hex Hunt - find the treasure\nbefore the tide comes in.\n"},
    {"PICS/HARBOUR.GIF", 45},
    {"PICS/SUNSET.GIF", 5},
    {"TEXTS/RULES.TXT", 900},
    {"TEXTS/HISTORY.TXT", 25},
    {"TEXTS/NODELIST.123", 2},
    {"UPLOAD/PUZZLE12.ZIP", 0, "Twelve sliding puzzles.\n"},
    {"UPLOAD/LAKE.GIF", 0},
    {"UPLOAD/LETTER.TXT", 0},
    {"UPLOAD/ROGUISH.ARJ", 0, "Roguish - ten levels of dungeon.\n"},
    // As most uploads come: Add Orphans gives them no description of their own.
    {"UPLOAD/SPRITES.ZIP", 0, NONE},
    {"UPLOAD/MAZES.ARJ", 0, NONE},
};

// The files above that have no line here are the orphans; OLDCOMM.ZIP and GONE.ZIP are missing.
const std::vector<BoardArea> AREAS = {
    {"Utilities",
     "FILES/UTILS",
     {"TINYED21.ZIP [41] TinyEd 2.1, a text editor that fits on",
      "             any boot disk. Two windows, macros and", "             a column mode.",
      "DISKMAP.ARJ  [17] Draws your hard disk sector by sector",
      "OLDCOMM.ZIP  [88] A terminal program that time forgot",
      "BAUDTEST.ZIP Measures what your line can really carry",
      "CLOCKSET.ZIP [03] Sets the clock from the time signal", "", " --- Reading matter ---",
      "MODEMS.TXT   [12] Init strings for forty modems",
      "BAUDTEST.ZIP [00] Line tester (listed twice by mistake)"}},
    {"Door Games",
     "FILES/GAMES",
     {"STARHAUL.ARJ [65] Star Haul: trade, smuggle and outrun", "             the customs cutter",
      "MOLEWAR.ZIP  [23] Mole War, for 2 to 8 players",
      "FJORD.ZIP    [09] Text adventure from Sm\x86land to Troms\x94",
      "GONE.ZIP     [02] [OFFLINE] Ask the sysop for this one",
      "DISKMAP.ZIP  [01] In the wrong area, and packed again"}},
    {"Pictures", "FILES/PICS", {"HARBOUR.GIF  [30] The harbour at dawn"}},
    {"Text Files",
     "FILES/TEXTS",
     {"RULES.TXT    [99] The rules of the house", "HISTORY.TXT  [14] How this board began"}},
    {"New Uploads",
     "FILES/UPLOAD",
     {"PUZZLE12.ZIP [00] Twelve sliding puzzles", "LAKE.GIF     [00] The lake behind my house",
      "LETTER.TXT   [00] A letter to the sysop"}},
};

// Lines end in LF alone, because a CR after /bin/sh would become part of the interpreter's name.
// The last line waits for Enter, which leaves the message on the screen until it has been read.
constexpr const char* STAND_IN =
    "#!/bin/sh\n"
    "echo \"The sample board has no real $(basename \"$0\"). In $PWD it would have been run with:\"\n"
    "echo \"  $*\"\n"
    "printf 'Press Enter. '\n"
    "read -r _\n";

std::string prose(const std::string& title) {
    std::string text;
    // The length depends on the title, so that files differ in size: RULES.TXT has 9 characters
    // and gets 45 lines, the last of them ending in 2025.
    for (size_t line = 1; line <= 5 * title.size(); ++line)
        text += title + ", line " + std::to_string(line * line) + "\r\n";
    return text;
}

// One colour, 320 by 200 with a single pixel drawn.
std::string picture() {
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes. Taken as a plain C string, the picture would end before
    // the first of them, after 9 bytes.
    return "GIF87a\x40\x01\xC8\x00\x80\0\0\0\0\x80\xFF\xFF\xFF,\0\0\0\0\1\0\1\0\0\2\2\x44\1\0;"s;
}

// Leaves one file below FILES with its age set. An archive is packed in the scratch directory WORK
// and then moved into place. The current directory changes on the way, so root has to be absolute.
void makeFile(const BoardWriter& writer, const fs::path& root, const SampleFile& file) {
    const std::string path = "FILES/" + file.path;
    const std::string name = fs::path(path).filename();
    // Null is tested first, as NONE must not be dereferenced; it goes to the branch that packs.
    if (file.diz && *file.diz == '\0') {
        writer.writeFile(path, name.ends_with(".GIF") ? picture() : prose(name));
    } else {
        std::string members = "README.TXT";
        writer.writeFile("WORK/README.TXT", prose(file.diz ? file.diz : name));
        if (file.diz) {
            writer.writeFile("WORK/FILE_ID.DIZ", platform::toDosText(file.diz));
            members.insert(0, "FILE_ID.DIZ ");
        }
        fs::current_path(root / "WORK");
        // Both commands move their members into the archive, which leaves nothing but the archive
        // in WORK. BAUDTEST.ZIP, for one, runs "zip -qm BAUDTEST.ZIP FILE_ID.DIZ README.TXT". The
        // names go to the shell unquoted and so must hold no spaces or special characters.
        const std::string pack =
            (name.ends_with(".ZIP") ? "zip -qm " : "arj m ") + name + ' ' + members + " >/dev/null";
        if (std::system(pack.c_str()) != 0) throw std::runtime_error("this failed: " + pack);
        // The rename creates no directories, and this may be the first file of its area.
        fs::create_directories((root / path).parent_path());
        fs::rename(name, root / path);
        fs::current_path(root);
        // This removes only an empty directory and throws otherwise, so it relies on the members
        // having been moved and the archive renamed.
        fs::remove(root / "WORK");
    }
    // Comes last, since writing or packing the file would set a new date.
    fs::last_write_time(root / path, fs::file_time_type::clock::now() - std::chrono::days(file.daysOld));
}

// The paths under C: match what makeBoard creates below root: BIN/MTA and the OFFLINE, DELETED and
// SHELF directories in FILES. Change them together.
ProgramConfig sampleSettings(const BoardWriter& writer) {
    ProgramConfig config = writer.settings(static_cast<int>(AREAS.size()));
    config.pauseAfterView = config.useMta = true;
    config.mtaPath = "C:\\BIN\\MTA";
    config.offlinePath = "C:\\FILES\\OFFLINE\\";
    config.deletedPath = "C:\\FILES\\DELETED\\";
    config.extraAreas[0] = {"Sysop's Shelf", "C:\\FILES\\SHELF\\", ""};
    config.macros = {"(shareware)", "(needs VGA)"};
    // The numbers fit the order of AREAS, counted from 1: 3 is Pictures, 2 Door Games and 4 Text
    // Files. LAKE.GIF, PUZZLE12.ZIP and LETTER.TXT in New Uploads each match one rule.
    config.autoHurlRules = {{{"*.GIF", 3}, {"PUZZLE*.*", 2}, {"*.TXT", 4}}};
    config.pcbNewConfDefaults = PROVIDE_DEFAULTS;
    config.pcbUploadDefs = OWN_FILES;
    return config;
}

void makeBoard(BbsType type, const fs::path& root) {
    // Under RemoteAccess 1.11 and ProBoard the last three areas keep their lists in a directory of their
    // own, as some boards do.
    const BoardWriter writer(root, type, 3);
    // The files have to exist before writeBoard runs, because the lists take their sizes and dates
    // from them.
    for (const SampleFile& file : FILES) makeFile(writer, root, file);
    writer.writeBoard(AREAS);
    for (const char* area : {"OFFLINE", "DELETED", "SHELF"})
        writer.writeFile(std::string("FILES/") + area + "/FILES.BBS", "");
    // The build puts the default templates beside this program, as beside Halvex.
    const fs::path built = fs::canonical("/proc/self/exe").parent_path();
    fs::create_directories(root / "HALVEX");
    // The names are split at white space, so a template's name cannot contain any.
    std::istringstream names(DEFAULT_TEMPLATES);
    for (std::string name; names >> name;)
        fs::copy_file(built / name, root / "HALVEX" / name, fs::copy_options::overwrite_existing);
    for (const char* program : {"BIN/MTA", "BIN/SILT"}) {
        writer.writeFile(program, STAND_IN);
        // Adds the one bit and keeps the rest; without the add option, the file would be left with
        // execute permission alone.
        fs::permissions(root / program, fs::perms::owner_exec, fs::perm_options::add);
    }
    writer.writeSettings(sampleSettings(writer));
}

}  // namespace
}  // namespace halvex

int main(int argc, char** argv) try {
    using halvex::PACKAGES;
    // A wrong number of arguments looks up the empty string, which no package has, and so ends in
    // the same message as an unknown name.
    const auto* package = std::ranges::find(PACKAGES, argc == 3 ? argv[1] : "",
                                            &std::pair<std::string_view, halvex::BbsType>::first);
    if (package == std::end(PACKAGES)) {
        throw std::runtime_error("The packages are: ra200 ra111 pcb145 pcb150 maximus proboard");
    }
    // Made absolute here, while the current directory is still the caller's; makeFile changes it
    // later.
    halvex::makeBoard(package->second, std::filesystem::absolute(argv[2]));
    return 0;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
