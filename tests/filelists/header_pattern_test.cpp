#include "filelists/operations/header_pattern.h"
#include "support/desk.h"

namespace halvex::test {
namespace {

using namespace testing;

const std::string BOX_TOP = "\xC9\xCD\xCD\xBB";

std::optional<size_t> lengthOf(const std::string& headerTemplate, const std::vector<String>& lines,
                               bool listEnds = false) {
    const Desk desk;
    desk.write("T.HVX", headerTemplate);
    FileArea area;
    area.name = "Games";
    area.number = 12;
    return headerLength(readTemplateLines("T.HVX"), area, lines, listEnds);
}

TEST(HeaderPattern, KnowsTheHeaderInTheShapeThatEachFormatGivesItBack) {
    const std::string indented(20, ' ');
    const std::string headerTemplate =
        "Files %F_ in %A___ #%N_\r\n" + indented + BOX_TOP + "\r\n| new %G_ at %T___ |%S\r\n";
    const std::pair<std::vector<String>, size_t> cases[] = {
        {{"Files   3 in Games #12", indented + BOX_TOP, "| new   0 at 12:30 |  0", "", "A.ZIP"}, 4},
        {{"Files 1234 in Games #12", "             " + BOX_TOP, "| new   0 at 12:30 |  0", "", ""}, 4},
        {{"Files   3 in Games #12 " + BOX_TOP, "             new   0 at 12:30 |  0", ""}, 3},
        {{"Files   3 in Games #12", "", "| new   0 at 12:30 |  0", ""}, 0},
        // The area was renamed or renumbered since: its fields match whatever fits their width.
        {{"Files   3 in Music #7", indented + BOX_TOP, "| new   0 at 12:30 |  0", ""}, 4},
        {{"Files   3 in  #12", indented + BOX_TOP, "| new   0 at 12:30 |  0", ""}, 4},
        {{"Files   3 in Arcade #12", indented + BOX_TOP, "| new   0 at 12:30 |  0", ""}, 0},
        {{"Files   3 in Games #x", indented + BOX_TOP, "| new   0 at 12:30 |  0", ""}, 0},
        {{"Files   3 in Games #12", indented + BOX_TOP, "| new   0 at 12:30 |255", ""}, 4},
        {{"Files   3 in Games #12", indented + BOX_TOP, "| new   0 at 12:30 |", ""}, 0},
        // Its empty lines at the end were left out where it was all that the file held, and the orphans
        // added since follow it at once.
        {{"Files   3 in Games #12", indented + BOX_TOP, "| new   0 at 12:30 |  0", "A.ZIP"}, 3},
        {{"Files many in Games #12", indented + BOX_TOP, "| new   0 at 12:30 |  0", ""}, 0},
    };
    for (const auto& [lines, length] : cases) {
        EXPECT_EQ(lengthOf(headerTemplate, lines).value_or(0), length) << PrintToString(lines);
    }
}

TEST(HeaderPattern, LetsTheEmptyLinesAtTheEndOfAListGo) {
    const std::string headerTemplate = BOX_TOP + "\r\n\r\n";
    EXPECT_EQ(lengthOf(headerTemplate, {BOX_TOP, ""}, true), 2U);
    EXPECT_EQ(lengthOf(headerTemplate, {BOX_TOP, ""}, false), std::nullopt);
    EXPECT_EQ(lengthOf(headerTemplate, {BOX_TOP, "", "", ""}, false), 3U);
    EXPECT_EQ(lengthOf(headerTemplate, {BOX_TOP, "", "A.ZIP"}, false), 2U) << "an entry added behind it";
    EXPECT_EQ(headerLength({}, FileArea(), {"", "A.ZIP"}, true), std::nullopt) << "no template";
}

// ProBoard joins a header's last line of blanks into the line above it; the sysop's own short line of
// blanks below the header is not that line.
TEST(HeaderPattern, TakesNoShortLineOfBlanksForAnIndentedOneOfTheTemplate) {
    const std::string headerTemplate = "Files %F_\r\n" + std::string(19, ' ');
    EXPECT_EQ(lengthOf(headerTemplate, {"Files   3", std::string(19, ' '), "  ", "A.ZIP"}), 2U);
    EXPECT_EQ(lengthOf(headerTemplate, {"Files   3 ", "  ", "A.ZIP"}), 1U);
    EXPECT_EQ(lengthOf(headerTemplate, {"Files   3", std::string(13, ' '), "A.ZIP"}), 2U);
    // Nor for the rest of a line that was cut after a figure.
    EXPECT_EQ(lengthOf("Files %F_", {"Files   3", std::string(22, ' '), "A.ZIP"}), 1U);
    EXPECT_EQ(lengthOf("Files %F_", {"Files", std::string(13, ' ') + "3", "A.ZIP"}), 2U);
}

}  // namespace
}  // namespace halvex::test
