/*
 * Drives windows, markup, keys, dialogs, progress boxes and external commands on a simulated
 * machine, and checks what lands on the screen cell by cell. Each test sets up a Desk or a type
 * derived from it, queues keys with press or typeAhead, calls the toolkit, and then reads either
 * the present Screen or the pictures that <Look> keys left in desk.looks. Keys must be queued
 * before the call that reads them, because the call runs to its end on them. Time is counted in
 * desk.millisecondsWaited, so waits can be compared exactly. Rows and columns count from 1.
 */
#include "platform/machine.h"
#include "support/desk.h"
#include "support/faults.h"
#include "toolkit/screen/external_command.h"
#include "toolkit/screen/window_output.h"
#include "toolkit/temporarily.h"
#include "toolkit/widgets/progress.h"

namespace halvex::test {
namespace {

using namespace testing;

TEST(Window, DrawsFrameTitleAndShadowAndPutsTheScreenBack) {
    const Desk desk;
    desktop.attr = 0x1F;
    fillRect(desktop, 1, 1, 6, 30, '.');
    const Screen before;
    {
        // The size is that of the inside: 20 columns lie between the corners in columns 5 and 26.
        // The bracketed title takes 12 of them, and the eight left over are split into three
        // before it and five after.
        TextWindow window({2, 5, 1, 20}, "0123456789", WIN_DIALOG);
        window.open();
        // Column 15 of 20 leaves six cells, so only "cut at" is seen.
        putText(window, 1, 15, "cut at the edge");
        EXPECT_EQ(Screen().row(2), "....┌───[0123456789]─────┐....");
        EXPECT_EQ(Screen().row(3), "....│              cut at│....");
        // The frame ends in column 26, so column 27 is shadow: its dot stays and only the
        // attribute changes. Row 5, below the frame, is not yet shadow in column 5.
        EXPECT_EQ(Screen().attr(3, 27), 0x07);
        EXPECT_EQ(Screen().attr(5, 5), 0x1F);
    }
    // The window goes with the block, without an explicit close. text() holds characters only, so
    // the attribute needs a check of its own.
    EXPECT_EQ(Screen().text(), before.text());
    EXPECT_EQ(Screen().attr(3, 27), 0x1F);
}

TEST(Window, IsCutToTheScreenAndExplodesInItsTime) {
    const Desk desk;
    // The top frame is in row 20 and the bottom frame may be no lower than 25, which leaves rows
    // 21 to 24.
    EXPECT_EQ(TextWindow({20, 10, 10, 75}, "", WIN_BORDER).height, 4);
    EXPECT_EQ(TextWindow({15, 10, 12, 75}, "", WIN_SHADOW).width, 69);
    screenState.explodeOn = true;
    TextWindow({5, 5, 10, 40}, "", WIN_POPUP).open();
    EXPECT_EQ(desk.millisecondsWaited, 19 * 7);
}

// The terminal's view of the screen: what it was last sent.
struct Terminal : Desk {
    // The test reads shown and not the present screen, since text may be drawn but not yet sent.
    void show(const platform::Video& video) override { shown = Screen(video).text(); }
    std::string shown;
};

// The work that it stands for follows at once, before the screen would next be sent of itself.
TEST(Working, ReachesTheTerminalWithItsTextBeforeTheWorkBegins) {
    for (const bool explode : {false, true}) {
        Terminal terminal;
        screenState.explodeOn = explode;
        // Nothing between this and the check reads a key or waits, so the constructor itself has
        // to send the finished box, even after exploding.
        const Working working("Rearranging FDB files");
        EXPECT_THAT(terminal.shown, HasSubstr("│  Rearranging FDB files  │")) << explode;
    }
}

TEST(Window, LeavesNoTraceWhateverItsPlaceAndText) {
    const Desk desk;
    screenState.explodeOn = true;
    const std::string text = CENTRED + std::string(200, 'x') + "\n\n" CENTRED "y" CLEAR_REST "\xFB";
    // These hang over the top left corner, hang over the bottom right one, lie wholly outside,
    // have no size, and fit.
    for (const WindowPlace place :
         {WindowPlace{-3, -5, 9, 9}, {24, 78, 9, 9}, {40, 90, 2, 2}, {3, 3, 0, 0}, {5, 5, 2, 9}}) {
        for (const unsigned flags : {0U, WIN_POPUP, WIN_DIALOG}) {
            TextWindow window(place, text, flags);
            window.open();
            for (const int at : {-2, 1, 99}) putMarkup(window, at, at, text);
            fillRect(window, 1, 1, 99, 99, '#');
        }
    }
    // Rows lose their trailing blanks, so an empty screen is just 25 newlines and one character
    // left behind by a window would show.
    EXPECT_EQ(Screen().text(), std::string(25, '\n'));
}

TEST(Markup, ColoursCentresAndScrolls) {
    const Desk desk;
    TextWindow window({1, 1, 2, 40}, "", 0);
    window.open();
    window.attr = 0x20;
    putMarkup(window, 1, 1, "gone\n" CENTRED "0123456789");
    // Position 0, 0 goes on where the last text ended, here in the window's last row. The newline
    // therefore scrolls: "gone" leaves, the digits move up to row 1 and the new text takes row 2.
    putMarkup(window, 0, 0, "\na" COLOURED("b") "c" INK(2) "d\xFBz");
    EXPECT_EQ(Screen().row(1), "              0123456789");
    EXPECT_EQ(Screen().row(2), "abcd√z");
    // After the coloured b the window's own 0x20 is back for c. INK changes only the foreground,
    // so d keeps background 2.
    EXPECT_THAT((std::array{Screen().attr(2, 2), Screen().attr(2, 3), Screen().attr(2, 4)}),
                ElementsAre(0x1E, 0x20, 0x2F));
}

TEST(Keys, TypedAheadMovementIsDroppedButTextStays) {
    Desk desk;
    desk.typeAhead("<Down><Down><F5>a<Shift-Home>");
    desk.press("<Shift-Home><Ctrl-Ins><Shift-Del>");
    // A pushed-back key comes before everything typed, so 0x4400 is read first. Of the two Downs
    // one comes through; the other and F5 are dropped, but the letter a is kept.
    pushedBackKey = KEY_F10;
    for (const KeyCode expected : {0x4400, 0x5000, 0x0061, 0x4701, 0x5101, 0x5301})
        EXPECT_EQ(readKey(), expected);
}

TEST(Multitasker, GetsItsBufferUsedAndItsTimeSliceBack) {
    // Declared first so that it outlives the callback, which refers to it.
    int slices = 0;
    const Temporarily machine(platform::machine.multitasker,
                              platform::Multitasker{2, 42, 0x9000, [&] { ++slices; }});
    Desk desk;
    desk.press("x");
    readKey();
    EXPECT_EQ(screenState.videoSegment, 0x9000);
    EXPECT_EQ(slices, 1);
}

TEST(Dialogs, AMessageCountsDownFromTenSeconds) {
    Desk desk;
    // With this off, messages are simply collected in desk.messages, as other tests expect; here
    // the box itself has to run and read keys.
    desk.messagesTakeKeys = true;
    desk.press("x<Look>");
    // The x does not close the box. When the time is up it answers as if Enter had been pressed,
    // and the percent sign in the argument is not taken for a format.
    EXPECT_EQ(showMessage("%s\n", "100% full"), KEY_ENTER);
    EXPECT_THAT(desk.look(), AllOf(HasSubstr("100% full"), HasSubstr("TimeOut (10)")));
    EXPECT_EQ(desk.millisecondsWaited, 10'000);
    desk.press("<Esc>");
    EXPECT_EQ(showMessage("again"), KEY_ESC);
}

TEST(Dialogs, AMessageTooLongForALineGoesOnInTheNextAtABlank) {
    Desk desk;
    desk.messagesTakeKeys = true;
    desk.press("<Look><Enter><Look><Enter>");
    // A line holds 66 characters. Up to "the" there are 63, and " old" would make 67, so the break
    // falls at the blank before it.
    showMessage("Cannot write C:\\FILES\\A1\\FILES.BBS (Read-only file system); the old list is kept");
    EXPECT_THAT(desk.looks[0].row(19), HasSubstr("[ ! ]"));
    EXPECT_THAT(desk.looks[0].row(20),
                HasSubstr("  Cannot write C:\\FILES\\A1\\FILES.BBS (Read-only file system); the  "));
    EXPECT_THAT(desk.looks[0].row(21), HasSubstr("   old list is kept   "));
    EXPECT_THAT(desk.looks[0].row(22), HasSubstr("TimeOut (10)"));

    // Without a blank to break at, 150 characters become 66 + 66 + 18. The box grows upward: its
    // title moves from row 19 to 18 while the countdown stays in row 22.
    showMessage("%s", std::string(150, 'x'));
    EXPECT_THAT(desk.looks[1].row(18), HasSubstr("[ ! ]"));
    EXPECT_THAT(desk.looks[1].row(19), HasSubstr(std::string(66, 'x')));
    EXPECT_THAT(desk.looks[1].row(20), HasSubstr(std::string(66, 'x')));
    EXPECT_THAT(desk.looks[1].row(21), HasSubstr(" " + std::string(18, 'x') + " "));
    EXPECT_THAT(desk.looks[1].row(22), HasSubstr("TimeOut (10)"));
}

TEST(Dialogs, AFailedWriteNamesItsFileTheReasonAndWhatIsKept) {
    Desk desk;
    desk.write("LISTS/ONE", "one");
    desk.write("LISTS/B", "b");
    desk.write("OLD.CFG", "old");
    // The hook gets the name of a call and returns the error it should fail with, or 0 to let it
    // pass. All four operations below, the append included, depend on a rename, so this one fault
    // stops each of them.
    host.fault = [](const std::string& call) { return call == "rename" ? EROFS : 0; };
    platform::ReplacementGroup group;
    group.move("LISTS\\ONE", "LISTS\\TWO");
    EXPECT_FALSE(commitOrReport(group, "the old areas are kept"));
    EXPECT_FALSE(writeOrReport("OLD.CFG", "new", "the old settings are kept"));
    // There was no such file before, so the message says "make" and leaves out the part about what
    // is kept.
    EXPECT_FALSE(writeOrReport("NEW.CFG", "new", "the old settings are kept"));
    EXPECT_FALSE(appendOrReport("LISTS\\B", "more", "the old list is kept"));
    host.fault = nullptr;
    EXPECT_THAT(
        desk.messages,
        ElementsAre("Cannot rename C:\\LISTS\\ONE to TWO (Read-only file system); the old areas are kept",
                    "Cannot write C:\\OLD.CFG (Read-only file system); the old settings are kept",
                    "Cannot make C:\\NEW.CFG (Read-only file system)",
                    "Cannot write C:\\LISTS\\B (Read-only file system); the old list is kept"));
    EXPECT_EQ(desk.read("LISTS/ONE") + desk.read("OLD.CFG") + desk.read("LISTS/B"), "oneoldb");
    EXPECT_FALSE(desk.exists("NEW.CFG"));
}

// Kept out by a change of several files that stands open beside it, a write says so as a read does.
TEST(Dialogs, AWriteKeptOutByAnUnfinishedChangeSaysSo) {
    Desk desk;
    desk.write("UP/FILES.BBS", "list");
    // The directory alone, with nothing in it, is enough to mark a change as unfinished.
    desk.makeDirectory("UP/.halvex-journal");
    EXPECT_FALSE(writeOrReport("UP\\FILES.BBS", "new", "the old list is kept"));
    EXPECT_THAT(desk.messages,
                ElementsAre("Cannot write C:\\UP\\FILES.BBS (a change there that Halvex could not "
                            "finish stands in the way); the old list is kept"));
    EXPECT_EQ(desk.read("UP/FILES.BBS"), "list");
}

TEST(Dialogs, AMessageClosesTenSecondsAfterItOpenedHoweverFastKeysCome) {
    for (const int interval : {30, 100, 249, 400}) {
        Desk desk;
        desk.messagesTakeKeys = true;
        desk.keyInterval = interval;
        // The key must fall between 9 and 10 seconds. At 400 ms this is 22 + 2 = 24, which means
        // 9,200 ms if the first key comes at once and 9,600 ms if it comes after one interval.
        const int lastSecond = 9'000 / interval + 2;  // the key after which the box says 1
        for (int key = 1; key <= 20'000 / interval; ++key) desk.press(key == lastSecond ? "x<Look>" : "x");
        EXPECT_EQ(showMessage("held"), KEY_ENTER);
        EXPECT_EQ(desk.millisecondsWaited, 10'000) << interval;
        EXPECT_THAT(desk.look(), HasSubstr("TimeOut ( 1)")) << interval;
        // Keys for 20 seconds were queued but the box closes after 10, so the rest are read away
        // before this desk goes.
        desk.messagesTakeKeys = false;
        while (!desk.allKeysUsed()) readKey();
    }
}

TEST(Dialogs, ButtonsWrapAndEscAbortsLongWork) {
    Desk desk;
    // Left from the first button wraps to the last, so Enter gives 2. Buttons count from 1, which
    // leaves 0 for Esc.
    desk.press("<Left><Look><Enter><Esc>");
    EXPECT_EQ(chooseButton("Title", {"Yes", "No"}, "Well?"), 2);
    EXPECT_EQ(desk.looks[0].row(22), "                   │                Yes     No              │");
    EXPECT_EQ(chooseButton("Title", {"Yes", "No"}, "Well?"), 0);

    desk.typeAhead("x<F1>");
    EXPECT_FALSE(checkEscAbort());
    desk.typeAhead("<Esc>");
    EXPECT_TRUE(checkEscAbort());
    EXPECT_THAT(desk.messages, ElementsAre("Aborted"));
}

TEST(Progress, TheLogFillsFromTheBottomAndWorkingGoesAway) {
    const Desk desk;
    TextWindow log = openLogWindow(3, 30, 2, "Log");
    logPrintf(log, "one\ntwo");
    EXPECT_THAT(Screen().row(4), HasSubstr("│one"));
    // The wider box comes first: if the next call only drew over it, its ends would stick out on
    // both sides of "Working".
    showWorking("A rather long text");
    showWorking();
    EXPECT_EQ(Screen().row(21), std::string(34, ' ') + "│  Working  │");
    hideWorking();
    EXPECT_EQ(Screen().row(21), "");
}

TEST(ExternalCommand, BringsTheScreenBackAndReportsWhatCannotStart) {
    Desk desk;
    desk.addProgram("viewer", "exit 3");
    statusPrintf("status");
    desk.press("x");
    EXPECT_EQ(runExternalCommand("viewer", Pause::FOR_A_KEY), 3);
    EXPECT_EQ(desk.printed, "Press ENTER to return: ");
    // -1 means that the program never started. The message names it without its arguments, and the
    // reason depends on whether a path was given or the PATH was searched.
    EXPECT_EQ(runExternalCommand("no-such-program %F", Pause::NONE), -1);
    EXPECT_EQ(runExternalCommand("C:\\TOOLS\\LIST.EXE x", Pause::NONE), -1);
    EXPECT_THAT(desk.messages, ElementsAre("Cannot run no-such-program: it was not found on the PATH",
                                           "Cannot run C:\\TOOLS\\LIST.EXE: it was not found"));
    EXPECT_EQ(Screen().row(25), " status");
}

}  // namespace
}  // namespace halvex::test
