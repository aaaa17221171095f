#include "areas/settings/config_file.h"
#include "areas/setup/setup.h"
#include "support/board.h"
#include "support/faults.h"

namespace halvex::test {
namespace {

using namespace testing;
using namespace std::string_literals;

constexpr const char* CFG = "HALVEX/HALVEX.CFG";

std::string textAt(const std::string& bytes, size_t offset) {
    return bytes.c_str() + offset;
}

TEST(Settings, AFirstStartWritesTheDefaultsAtTheirPlaces) {
    Board board(BBS_RA_111, {});
    EXPECT_FALSE(loadConfig());
    const std::string file = board.read(CFG);
    ASSERT_EQ(file.size(), 14414);
    EXPECT_EQ(file.substr(0, 84), recordWith(84, {{0, "\x2B\1\0\0\7"s},
                                                  {22, "\1\0\2\0\1"s},
                                                  {32, "\x0F\0\1\0\0\0\1"s},
                                                  {56, "\1\0\0\0\xE8\3\0\2"s},
                                                  {74, "\1"},
                                                  {80, "\x2D"}}));
    const std::pair<size_t, const char*> texts[] = {
        {654, "[00]"},
        {680, "\x70"},
        {1022, "DIR.*"},
        {2074, "[OFFLINE]"},
        {2126, "<OFFLINE>"},
        {2178, "[DELETED]"},
        {2282, "-- Freq NOT available from this area --"},
        {2348, "MTA.EXE"},
        {2468, "/MAR /SIM"},
        {2924, "[00] %G (new picture)"},
        {4202, "*.*"},
        {4368, "C:\\FILES\\UPLOAD\\PFILES.BBS"},
        {4676, "B:\\"},
        {6364, "Newslist"},
        {6514, "TOT_TN.HVX"},
        {6574, "AREA_HN.HVX"},
        {6602, "\x12"},
        {6604, "\x1E"},
        {11546, "grasprt %F"},
        {12106, "list %F"},
        {12256, "pkzip.exe -m %O @%F"},
        {12281, "pkunzip.exe"},
        {14298, "C:\\HALVEX\\"},
    };
    for (const auto& [offset, text] : texts) EXPECT_EQ(textAt(file, offset), text) << offset;
}

TEST(Settings, ReservedBytesSurviveAndNonsenseIsMended) {
    Board board(BBS_RA_111, {{}});
    board.write(CFG, recordWith(14414, {{4, "\7"},
                                        {12, "\x23"},
                                        {26, "\x63"},
                                        {38, "\x07"},
                                        {90, "mine"},
                                        {654, "  [0]  "},
                                        {2074, std::string(52, 'x')},
                                        {14298, "D:\\OLD\\"}}));
    EXPECT_TRUE(loadConfig());
    EXPECT_EQ(programConfig.counterFormat.view(), "[0]");
    EXPECT_EQ(programConfig.madeOfflineText.length(), 51);
    EXPECT_EQ(
        std::tuple(dateStyle, programConfig.defaultSort, programConfig.descriptionLength, lineLengthLimit),
        std::tuple(DATE_YY_MM_DD, 1, 45, 1000));
    board.area(1).flags = 0x0802;
    EXPECT_TRUE(saveConfig());
    EXPECT_EQ(textAt(board.read(CFG), 90) + textAt(board.read(CFG), 13300), "mine\x02\x08");
}

TEST(Settings, AnotherVersionIsReplacedButAFileThatCannotBeReadIsNot) {
    Board board(BBS_RA_111, {});
    board.write(CFG, recordWith(100, {{4, "\6"}}));
    host.fault = [](const std::string& call) { return call == "read" ? EIO : 0; };
    loadConfig();
    host.fault = nullptr;
    EXPECT_EQ(board.read(CFG).size(), 100);
    loadConfig();
    EXPECT_EQ(board.read(CFG).size(), 14414);
    EXPECT_EQ(board.read("HALVEX/HALVEX.BAD"), recordWith(100, {{4, "\6"}}));
    board.makeReadOnly(CFG);
    EXPECT_FALSE(saveConfig());
    EXPECT_THAT(
        board.messages,
        ElementsAre("Cannot open C:\\HALVEX\\HALVEX.CFG, please check!",
                    "Cannot read old config file C:\\HALVEX\\HALVEX.CFG (its version is 6, where 7 "
                    "belongs). It is kept as C:\\HALVEX\\HALVEX.BAD; creating new!",
                    "Cannot write C:\\HALVEX\\HALVEX.CFG (Permission denied); the old settings are kept"));
}

TEST(Settings, DamagedOnesAreKeptAsHalvexBadBeforeTheDefaultsAreWritten) {
    const std::pair<std::string, const char*> cases[] = {
        {"", "it is empty"},
        {"\x2B\1\0"s, "it is 3 bytes long"},
        {std::string(100, '\xA7'), "its version is -22617, where 7 belongs"},
    };
    for (const auto& [bytes, damage] : cases) {
        Board board(BBS_RA_111, {});
        board.write(CFG, bytes);
        EXPECT_FALSE(loadConfig());
        EXPECT_EQ(board.read("HALVEX/HALVEX.BAD"), bytes) << damage;
        EXPECT_EQ(board.read(CFG).substr(4, 2), "\7\0"s) << damage;
        EXPECT_THAT(board.messages,
                    ElementsAre("Cannot read old config file C:\\HALVEX\\HALVEX.CFG ("s + damage +
                                "). It is kept as C:\\HALVEX\\HALVEX.BAD; creating new!"));
    }
    // Where it cannot be kept, it stays where it is.
    Board board(BBS_RA_111, {});
    board.write(CFG, "odd");  // three bytes
    host.fault = [](const std::string& call) { return call == "write" ? ENOSPC : 0; };
    EXPECT_FALSE(loadConfig());
    host.fault = nullptr;
    EXPECT_EQ(board.read(CFG), "odd");
    EXPECT_FALSE(board.exists("HALVEX/HALVEX.BAD"));
    EXPECT_THAT(
        board.messages,
        ElementsAre("Cannot make C:\\HALVEX\\HALVEX.BAD (No space left on device)",
                    "Cannot read old config file C:\\HALVEX\\HALVEX.CFG (it is 3 bytes long), nor keep it "
                    "as C:\\HALVEX\\HALVEX.BAD. It stays as it is until settings are saved"));
}

TEST(Settings, EachDamageIsKeptBesideTheCopiesOfEarlierOnes) {
    Board board(BBS_RA_111, {});
    const std::string first = "first", second(100, '\xA7');
    board.write(CFG, first);
    EXPECT_FALSE(loadConfig());
    board.write(CFG, second);
    EXPECT_FALSE(loadConfig());
    EXPECT_EQ(board.read("HALVEX/HALVEX.BAD"), first);
    EXPECT_EQ(board.read("HALVEX/HALVEX1.BAD"), second);
    // The same damage once more, as when the new settings could not be written: its copy is there already.
    board.write(CFG, first);
    EXPECT_FALSE(loadConfig());
    EXPECT_FALSE(board.exists("HALVEX/HALVEX2.BAD"));
    EXPECT_THAT(board.messages, ElementsAre(HasSubstr("It is kept as C:\\HALVEX\\HALVEX.BAD;"),
                                            HasSubstr("It is kept as C:\\HALVEX\\HALVEX1.BAD;"),
                                            HasSubstr("It is kept as C:\\HALVEX\\HALVEX.BAD;")));
}

TEST(SystemSetup, ANewPackageTakesEffectAtOnce) {
    Board board(BBS_RA_111, {{}, {}});
    const Environment ra("RA", "c:\\bbs");
    programConfig.bbsType = BBS_NONE;
    programConfig.bbsPath = "";
    fileAreaList.clear();
    board.press("<Enter><Enter><Enter><Look><F10>");
    setupSystem();
    EXPECT_THAT(board.messages, ElementsAre("Description Length & FileSize updated with defaults"));
    EXPECT_THAT(board.look(),
                AllOf(HasSubstr("BBS Path      C:\\BBS\\"), HasSubstr("Description Length        47")));
    EXPECT_EQ(fileAreaList.count(), 2);
    EXPECT_EQ(textAt(board.read(CFG), 12) + textAt(board.read(CFG), 174), "\x23"
                                                                          "C:\\BBS\\");
}

TEST(SystemSetup, RefusesANumberThatASettingCannotTakeAndSaysWhatItTakes) {
    const std::string tooShort = "Max line length must be at least 53";
    const std::string tooLong = "Max line length takes a number from 53 to 32767";
    for (const auto& [typed, stored, message] :
         {std::tuple{"40", "\xE8\x03", tooShort}, std::tuple{"52", "\xE8\x03", tooShort},
          std::tuple{"53", "\x35\x00", ""s}, std::tuple{"40000", "\xE8\x03", tooLong},
          std::tuple{"32767", "\xFF\x7F", ""s}}) {
        Board board(BBS_RA_111, {{}});
        board.press("<Up><Up>"s + typed + "<Enter><F10>");
        setupSystem();
        EXPECT_EQ(board.read(CFG).substr(60, 2), std::string(stored, 2)) << typed;
        EXPECT_EQ(board.messages, message.empty() ? Lines{} : Lines{message}) << typed;
    }
    // The settings that take less than their variables hold say so too.
    const std::tuple<std::string, std::string> narrowed[] = {
        {"<Up>51<Enter><F10>", "Description Length takes a number from 40 to 50"},
        {"<Down><Down>-1<Enter><F10>", "Explode Windows takes a number from 0 to 999"},
        {"<Down><Down><Down><Down>5<Enter><F10>", "FileArea Columns takes a number from 1 to 4"},
        {"<Up><Up><Up>70000<Enter><F10>", "XMS kB to use takes a number from 0 to 65535"},
    };
    for (const auto& [keys, message] : narrowed) {
        Board board(BBS_RA_111, {{}});
        board.press(keys);
        setupSystem();
        EXPECT_THAT(board.messages, ElementsAre(message)) << keys;
    }
}

struct Entered {
    void (*screen)();
    std::string keys;
    size_t offset;
    std::string stored;
};

TEST(SetupScreens, StoreWhatIsEnteredWhereItBelongsAtEveryHeight) {
    const Entered cases[] = {
        {setupSystem, "<Up><Up><Up>40000<Enter><F10>", 62, "\x40\x9C"},
        {setupSystem, "<Up>60<Enter><F10>", 80, "\x2D"},
        {setupSystem, "<Up><Up><Up><Up><Enter> <Esc><F10>", 13300, "\xFE\x13\xFE\x1B"},
        {setupToggles, "<Up>y<Enter><F10>", 82, "\1"},
        {setupStrings, "<Down><Enter><End><Enter><F10>", 26, "\4"},
        {setupStrings, "12345678901234567890<Enter><F10>", 654, "1234567890123456789"},
        {setupPcbConference, "<Up><Enter><End><Enter><F10>", 54, "\3"},
        {setupMta, "<Up><End>!<Enter><F10>", 2468, "/MAR /SIM!"},
        {setupCrapFiles, times(10, "<Tab>") + "*.tmp<Enter><F10>", 1134, "*.TMP"},
        {setupExtraAreas, "<Up><Down><Down><Down><Tab>d:\\x<Enter><F10>", 4308, "D:\\X\\"},
        {setupDefaultDescriptions, "<Tab><Up><Up>x<Enter><F10>", 4140, "x"},
        {setupMacros, "<Up>ten<Enter><F10>", 1994, "ten"},
        {setupPackers, "<Shift-Tab>lha e<Enter><F10>", 12873, "lha e"},
        {setupAutoHurl, "<Down><Tab><Enter><End><Enter><F10>", 12932, "\2"},
        {setupExternalCommands, "<Shift-Tab>more %F<Enter><F10>", 12106, "more %F"},
        {setupListings, "<End><Enter><Down>Ten<Enter><F10><Esc>", 8332, "Ten"},
        {setupListings, "<End><Enter><Up><Enter><Right> <F10><F10><Esc>", 13302, "\xFE\x1F"},
        {setupColours, "<Down><Enter><Down><Left><Enter><Esc>", 680, "\x8F"},
    };
    for (const int rows : {24, 25, 50}) {
        for (const Entered& entered : cases) {
            Board board(BBS_RA_200, {{}, {}}, rows);
            board.press(entered.keys);
            entered.screen();
            EXPECT_EQ(textAt(board.read(CFG), entered.offset), entered.stored) << entered.keys;
        }
    }
}

TEST(ListingSetup, QuittingKeepsTheOldDefinition) {
    Board board(BBS_RA_200, {{}});
    board.press("<Enter><Down>x<Enter><Esc><Right><Enter><Esc>");
    setupListings();
    EXPECT_EQ(programConfig.listingDefs[0].name.view(), "Filelist");
    EXPECT_FALSE(board.exists(CFG));
}

}  // namespace
}  // namespace halvex::test
