#include "filelists/operations/header_pattern.h"
#include "support/desk.h"

namespace halvex::test {
namespace {

using namespace testing;

std::optional<size_t> lengthOf(const std::string& headerTemplate, const std::vector<String>& lines,
                               bool listEnds = false) {
    const Desk desk;
    desk.write("T.HVX", headerTemplate);
    FileArea area;
    area.name = "Games";
    area.number = 12;
    area.security = 20;
    return headerLength(readTemplateLines("T.HVX"), area, lines, listEnds);
}

TEST(HeaderPattern, Debug) {
    EXPECT_EQ(lengthOf("new 100%", {"new 100Inv", "x"}), 1U);
    EXPECT_EQ(lengthOf("new 100%\r\n | Files %D_______ |", {"new 100Inv", " | Files 950102 03 |", "x"}), 2U);
    const std::string box = "\xC9\xCD\xCD\xBB";
    EXPECT_EQ(lengthOf("new 100%\r\n | Files %D_______ |\r\n             " + box + "\r\n                    +---+",
                       {"new 100Inv", " | Files 950102 03 |", "             " + box, "             +---+", " note"}),
              4U);
}

}  // namespace
}  // namespace halvex::test
