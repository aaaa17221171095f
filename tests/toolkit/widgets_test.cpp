/*
 * Runs the menu bar, the pick list and the help viewer on queued keys, and checks their answers
 * together with the pictures taken on the way. The help tests compile their topics with the real
 * help compiler first, so the compiler and the viewer are held to the same file format.
 */
#include "help_compiler/help_compiler.h"
#include "support/desk.h"
#include "toolkit/widgets/menu_bar.h"
#include "toolkit/widgets/pick_list.h"

namespace halvex::test {
namespace {

using namespace testing;

TEST(MenuBar, RunsActionsSkipsSeparatorsAndReturnsCodes) {
    Desk desk;
    int runs = 0;
    MenuBar bar;
    bar.addMenu("One", {{"Act", [&] { ++runs; }, ITEM_ENABLED, 0, "Acts"},
                        menuSeparator(),
                        {"Off", nullptr, ITEM_DISABLED}});
    bar.addMenu("Two", {{"Exit", nullptr, -2}, {"Plain", nullptr}});
    // Enter runs Act and the bar stays open. Down passes the separator to Off, where Enter does
    // nothing, so runs stays 1. Left wraps to the menu Two and Up wraps to its last item, Plain,
    // which has neither action nor code: item 2 of menu 2 answers 102.
    desk.press("<Look><Enter><Down><Enter><Left><Up><Enter>");
    EXPECT_EQ(bar.run(), 102);
    EXPECT_EQ(runs, 1);
    EXPECT_THAT(desk.look(),
                StartsWith("  One  Two" + std::string(60, ' ') + "■ F1=Help\n ┌─────┐\n │Act  │\n │─────│"));
    EXPECT_EQ(desk.looks[0].row(25), " Acts");
    desk.press("<Home><Enter><Esc><Esc>");
    EXPECT_EQ(bar.run(), -2);
    EXPECT_EQ(bar.run(), 0);
}

TEST(PickList, ScrollsPreselectsAndRefusesHeadings) {
    Desk desk;
    PickList list(0, 2, 2, 10, "T", 0);
    for (int line = 1; line <= 30; ++line)
        list.addItem(formatString("%s%d", line == 30 ? COLOUR(1) : "", line));
    int selection = 15;
    KeyCode key = 0;
    // Enter on the heading is refused and the list stays open; Up then moves to 29, and F5 ends
    // the run without a pick but reports the key and the line.
    desk.press("<Look><PgDn><PgDn><Look><Enter><Up><F5>");
    EXPECT_EQ(list.run(&selection, &key), NOTHING_PICKED);
    EXPECT_EQ(desk.looks[0].row(3), " │ 10       ↑");
    EXPECT_EQ(desk.looks[0].attrOf("15"), 0x4F);
    EXPECT_EQ(desk.looks[1].row(3), " │ 30       ↑");
    EXPECT_EQ(std::pair(selection, key), std::pair(29, KeyCode{KEY_F5}));

    list.removeAllItems();
    desk.press("<End><Enter><PgDn><Esc>");
    EXPECT_EQ(list.run(), NOTHING_PICKED);
}

TEST(Help, FollowsLinksAndGoesBack) {
    Desk desk;
    desk.write("H.HLP",
               compileHelp({{"a", "@topic 1 First\nOn help\n@topic 3 Third\n100% `å` {one|1} {five|5}\n"},
                            {"b", "@topic 5 Fifth\nThe end\n@topic 6 = 5\n"}}));
    openHelpFile("H.HLP");
    // Shift-Tab goes round to the last link, "five". Enter follows it, Alt-F1 returns to topic 3,
    // and Tab then lands on "one".
    desk.press("<Shift-Tab><Look><Enter><Look><Alt-F1><Tab><Look><Esc>");
    showHelp(3);
    EXPECT_THAT(desk.look(0), HasSubstr("│ 100% å one five "));
    EXPECT_EQ(desk.looks[0].attrOf("five"), 0x4F);
    EXPECT_THAT(desk.look(1), HasSubstr("[Fifth]"));
    EXPECT_EQ(desk.looks[2].attrOf("one"), 0x4F);
    EXPECT_EQ(Screen().text(), std::string(25, '\n'));

    // Topic 2 is a gap that the compiler fills; 0 and 99 lie outside the index of six entries, so
    // there the viewer has to fall back by itself.
    for (const auto& [topic, title] : {std::pair{2, "First"}, {0, "First"}, {99, "First"}, {6, "Fifth"}}) {
        desk.press("<Look><Esc>");
        showHelp(topic);
        EXPECT_THAT(desk.looks.back().text(), HasSubstr(title));
    }
    openHelpFile("NONE.HLP");
    desk.press("<Look><Esc>");
    showHelp(1);
    EXPECT_THAT(desk.looks.back().text(), HasSubstr("Sorry - the help file cannot be located"));
}

TEST(HelpCompiler, RefusesWhatTheViewerCouldNotShow) {
    const std::pair<std::string, const char*> cases[] = {
        {"{gone|7}", "t:2: there is no topic 7"},
        {std::string(76, 'x'), "t:2: the line is too long for the window"},
        {std::string(60, '%'), "t:2: the line is too long for the file"},
        {"{open", "t:2: a link or a highlight is not closed"},
    };
    for (const auto& refused : cases) {
        const auto compile = [&] { compileHelp({{"t", "@topic 1 T\n" + refused.first}}); };
        EXPECT_THAT(compile, ThrowsMessage<std::runtime_error>(StrEq(refused.second)));
    }
}

}  // namespace
}  // namespace halvex::test
