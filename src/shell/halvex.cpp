/*
 * Takes the program from its arguments to its exit code. A refused line or a plain question is
 * answered at once; otherwise the platform, screen and settings are brought up, the display is
 * chosen, a BBS type is made sure of, interrupted moves are finished, and either the batch
 * operation or the main menu runs. The steps share programConfig, screenState and runHasFailed,
 * from which the goodbye works out the exit code. Fatal conditions arrive as exceptions in the
 * outermost function, while a failed allocation ends the process from the new handler.
 */
#include "shell/halvex.h"

#include <cstdlib>
#include <new>
#include <optional>

#include "areas/area_list.h"
#include "areas/settings/config_file.h"
#include "areas/settings/program_config.h"
#include "areas/setup/setup.h"
#include "filelists/editor/commands.h"
#include "filelists/model/desc_list.h"
#include "filelists/operations/interrupted_moves.h"
#include "platform/far_heap.h"
#include "platform/files/new_file.h"
#include "platform/machine.h"
#include "platform/screen/console.h"
#include "shell/batch.h"
#include "shell/main_menu.h"
#include "toolkit/fatal_jump.h"
#include "toolkit/files/paths.h"
#include "toolkit/files/template_reader.h"
#include "toolkit/heap_log.h"
#include "toolkit/screen/screen_state.h"
#include "toolkit/spawn.h"
#include "toolkit/version.h"
#include "toolkit/widgets/dialogs.h"
#include "toolkit/widgets/help_viewer.h"

namespace halvex {
namespace {

using platform::printToConsole;

constexpr uint16_t ALL_SWAP_KINDS = 0xFF;
constexpr int NO_EMS_PAUSE = 2000;
constexpr int DESQVIEW_PAUSE = 1000;

void giveEverythingBack() {
    xmsHeap.release();
    restoreScreen();
}

ExitCode reportMemory(Format<2> figures) {
    // Measured before the capacity is lifted, which would falsify the figure. The same count fills
    // both places of the format.
    const size_t bytesFree = platform::heapBytesFree();
    platform::setHeapCapacity(SIZE_MAX);  // the report itself needs some
    // The screen is restored before the first line is printed, so that the report is not wiped out
    // by it.
    giveEverythingBack();
    printToConsole("Internal Memory Allocation Error\n\nNo more memory available with \"new\" "
                   "operator\nExiting program.\n\n");
    printToConsole(formatString(figures, bytesFree, bytesFree));
    printToConsole("\nGenerating Debug file MEMORY.LOG...");
    writeHeapLog();
    printToConsole(" Ready!\n");
    return EXIT_NO_MEMORY;
}

[[noreturn]] void onOutOfMemory() {
    // The report allocates too. Should that fail, this second handler leaves at once instead of
    // entering the report again, and _Exit runs no destructors that might ask for memory.
    std::set_new_handler([] { std::_Exit(EXIT_NO_MEMORY); });
    std::exit(reportMemory("Coreleft:    %ld\nFarCoreLeft: %ld\n"));
}

void printBanner() {
    printToConsole(formatString("Halvex %s.\n", programVersion));
}

// False when the run may not write, and has said why.
bool startUp(std::string_view argument0, DamagedSettings whenDamaged) {
    const String programDir = platform::startUp(argument0);
    if (const int error = platform::runRecordError()) {
        // Nothing would clear up after a run killed while it writes, so this one writes nothing.
        platform::printErrorToConsole(
            formatString("Cannot make the run record in %s (%s); Halvex changes no file without it.\n",
                         programDir, platform::systemReason(error)));
        return false;
    }
    initScreen(false);
    // Installed once the screen is set up, as the handler's report restores it.
    std::set_new_handler(onOutOfMemory);
    spawnInit("c:\\", ALL_SWAP_KINDS);
    openHelpFile(replaceFileName(programDir, "HALVEX.HLP"));
    editorClipboard = "";
    printBanner();
    programConfig.programDir = templateDirectory = programDir;
    loadConfig(whenDamaged);
    // Has to follow loadConfig, or the desktop would get the colours from before the settings were
    // read.
    desktop.palette = programConfig.colours;
    // Cleared after loading, so that the flags come from this run's command line alone; run() sets
    // them later.
    programConfig.batchFlags = 0;
    return true;
}

void selectDisplay(const CommandLine& commandLine) {
    if (commandLine.tallScreen) {
        platform::selectTallMode();
        // The mode switch changes the number of rows, so the screen state is read anew before the
        // desktop takes its height from it.
        screenState.readVideo();
        desktop.height = screenState.rows;
    }
    // An empty value means that the line made no choice, and the current setting stays.
    if (commandLine.monochrome) screenState.setMonochrome(*commandLine.monochrome);
}

void announceMachine(Build build) {
    if (build == Build::OVERLAID) {
        const bool usesEms = programConfig.useEmsSwap && platform::machine.hasEms;
        printToConsole(usesEms ? "Swapping to EMS memory\n" : "Not using EMS memory for swapping\n");
        // The pause depends on the setting, not on the machine: with EMS swapping switched on but
        // no EMS present, the message appears without a wait.
        if (!programConfig.useEmsSwap) platform::delay(NO_EMS_PAUSE);
    }
    if (screenState.underDesqview) {
        printToConsole(formatString("Running under DESQview v%d.%02d\n", screenState.desqviewMajor,
                                    screenState.desqviewMinor));
        platform::delay(DESQVIEW_PAUSE);
    }
}

// The editor's field refuses such a value; one written into HALVEX.CFG otherwise must not pass unremarked.
void tellOfRaisedLineLength() {
    if (programConfig.maxLineLength >= lineLengthLimit) return;
    platform::printErrorToConsole(formatString(
        "Max line length is %d in Setup / System, too short for the lines of %s; this run takes %d.\n",
        programConfig.maxLineLength, packageName(programConfig.bbsType), lineLengthLimit));
}

// Compares with the rows of the chosen mode, so it must run after selectDisplay.
bool fitsTheTerminal() {
    const platform::ConsoleSize size = platform::console().size();
    if (size.rows >= screenState.rows && size.columns >= SCREEN_COLUMNS) return true;
    platform::printErrorToConsole(formatString(
        "Halvex needs a terminal of at least 80x24; this one has %dx%d.\n", size.columns, size.rows));
    return false;
}

bool ensureBbsIsSetUp() {
    if (programConfig.bbsType != BBS_NONE) return true;
    appendExtraAreas(fileAreaList);
    showMessage("BBS Program and System not setup. Press ENTER.");
    setupSystem();
    if (programConfig.bbsType == BBS_NONE)
        showMessage("Must set up BBS program. Please restart and try again");
    // Asked again, since the setup may have been left without a choice; the caller then ends the
    // run.
    return programConfig.bbsType != BBS_NONE;
}

ExitCode sayGoodbye() {
    // What the clearing up after earlier runs, and this run's own, could not remove: told at the end, when
    // every group of the run has had its try at them.
    reportUnremovedFiles();
    giveEverythingBack();
    printToConsole(formatString("Goodbye from Halvex %s\n\n", programVersion));
    // A failure shows in the exit code of a batch run only; a run with the menu returns
    // EXIT_NORMAL here whatever runHasFailed says.
    return programConfig.batchFlags != 0 && runHasFailed ? EXIT_WORK_FAILED : EXIT_NORMAL;
}

// A line that asks for no work, or that is refused, is answered before a file is read or written.
std::optional<ExitCode> answerAtOnce(const CommandLine& commandLine) {
    // A refusal goes first, so that a faulty line which also asks for help still returns
    // EXIT_WORK_FAILED.
    if (!commandLine.refusal.empty()) {
        printBanner();
        platform::printErrorToConsole(commandLine.refusal + '\n');
        platform::printErrorToConsole(USAGE_TEXT);
        return EXIT_WORK_FAILED;
    }
    // Help overrides the work beside it: flags of 0x4100, which are help and adjust, print the
    // text and adjust nothing.
    if (commandLine.versionOnly || commandLine.batchFlags & BATCH_HELP) {
        printBanner();
        if (commandLine.batchFlags & BATCH_HELP) printToConsole(USAGE_TEXT);
        return EXIT_NORMAL;
    }
    return std::nullopt;
}

ExitCode run(const std::vector<std::string>& arguments, Build build) {
    const CommandLine commandLine = parseCommandLine(arguments);
    if (const std::optional<ExitCode> answer = answerAtOnce(commandLine)) return *answer;
    const bool isBatch = commandLine.batchFlags != 0;
    if (!startUp(arguments.empty() ? "" : arguments[0],
                 isBatch ? DamagedSettings::LEAVE : DamagedSettings::REPLACE))
        return EXIT_WORK_FAILED;
    // Without the sysop's settings a batch run would work on the lists in shapes and ways of nobody's choice.
    const bool hasSettings = !runHasFailed;
    // A size of 0 means that no XMS is wanted. If a size is set but cannot be had, the run ends
    // instead of going on without it.
    if (programConfig.xmsKb != 0 && !xmsHeap.init(programConfig.xmsKb)) {
        printToConsole(formatString("\nCannot allocate%dkB of XMS!\n", programConfig.xmsKb));
        return EXIT_NO_MEMORY;
    }
    // Must stand before the first sayGoodbye, which reads these flags. A batch run without
    // settings leaves two lines below with runHasFailed set and flags other than 0, and so returns
    // EXIT_WORK_FAILED.
    programConfig.batchFlags = commandLine.batchFlags;
    selectDisplay(commandLine);
    if (isBatch && !hasSettings) return sayGoodbye();
    // Only the menu needs a terminal of a certain size; a batch run goes on in a smaller one.
    if (commandLine.batchFlags == 0 && !fitsTheTerminal()) return EXIT_WORK_FAILED;
    announceMachine(build);

    if (!ensureBbsIsSetUp()) return sayGoodbye();
    // Comes before both branches, so that neither starts on lists or files that an earlier run
    // left half moved.
    finishInterruptedMoves();
    if (commandLine.batchFlags != 0) {
        tellOfRaisedLineLength();
        runBatchOperation(commandLine);
    } else {
        loadBoard();
        runMainMenu();
    }
    return sayGoodbye();
}

// Whichever way the run ends here, it leaves nothing that the next start would have to clear up.
struct RunEnd {
    RunEnd() = default;
    // A copy would wind up a second time when it is destroyed.
    RunEnd(const RunEnd&) = delete;
    RunEnd& operator=(const RunEnd&) = delete;
    ~RunEnd() { platform::windUp(); }
};

}  // namespace

ExitCode runHalvex(const std::vector<std::string>& arguments, Build build) {
    // Declared outside the try block, so its destructor runs after the handlers too, when the
    // goodbye or the error has been printed.
    const RunEnd end;
    try {
        return run(arguments, build);
    } catch (const FatalJump& jump) {
        if (jump.code == FATAL_OUT_OF_MEMORY) return reportMemory("Coreleft    : %ld\nFarCoreLeft : %ld\n");
        // The goodbye is said for every other code, and its result stands unless the jump reports
        // unfinished work, which counts as a failure even in a run with the menu.
        const ExitCode code = sayGoodbye();
        return jump.code == FATAL_UNFINISHED ? EXIT_WORK_FAILED : code;
    } catch (const platform::NoKeyboard& noKeyboard) {
        // Done first, so that the message lands on the restored screen.
        giveEverythingBack();
        platform::printErrorToConsole(formatString("%s\n", noKeyboard.what()));
        return EXIT_WORK_FAILED;
    }
}

}  // namespace halvex
