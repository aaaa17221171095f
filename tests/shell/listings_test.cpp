/*
 * Checks the listings that the program writes, mostly line by line and to the column, on a sandbox
 * board with known files, dates and templates. The fixture builds three areas and the template
 * files, and its helper sets the type of the first listing definition, runs the program with /L:1
 * and reads FILELIST.TXT back. Settings live in the global programConfig, so a test changes them
 * after the board is made and before the run. Later tests cover failed writes, unreadable or
 * absent templates, wrapping, control bytes and sizes past 32 bits.
 */
#include "platform/cp437.h"
#include "shell/listings/listing.h"
#include "support/faults.h"
#include "support/program.h"

namespace halvex::test {
namespace {

using namespace testing;

Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Area 1 has a new file, an old one, a missing one and an orphan; area 2 only an old file; area 3 nothing.
struct Listings : Test, Board {
    explicit Listings(BbsType type = BBS_RA_111)
        : Board(type, {{" header", "", "NEW.ZIP      " + words(9), MORE + "more", "% note",
                        "OLD.ZIP      old", "GONE.ZIP     lost"},
                       {"TWO.ZIP"},
                       {}}) {
        // The clock stands at 96-03-15 12:30, exactly 31 days after OLD.ZIP's time. NEW.ZIP is one
        // minute younger, so it counts as new and OLD.ZIP does not; moving either time by a minute
        // can change the result.
        addFile(1, "NEW.ZIP", std::string(12345, 'x'), "1996-02-13 12:31");
        addFile(1, "OLD.ZIP", "old", "1996-02-13 12:30");
        addFile(1, "ORPHAN.ZIP", "1");
        // A field is as wide as its percent sign, letter and underscores together: %D with 12
        // underscores holds the 14 characters of "96-03-15 12:30".
        write("HALVEX/HEADER.TXT", "Top %D____________");
        write("HALVEX/AREA_H.HVX", "%N_ %A____ %S____ %F_ %G_ %B____ %C____");
        write("HALVEX/TOT_T.HVX", "End %A_ %E_ %F_ %G_ %B____ %C____");
        write("HALVEX/AREA_HN.HVX", "%N_ %A____ %G_ %C____");
        write("HALVEX/TOT_TN.HVX", "End %G_ %C____");
    }

    // Changes only the type, so the news types too are written with the templates and output file
    // of definition 1.
    Lines listing(int type) {
        programConfig.listingDefs[0].type = static_cast<int16_t>(type);
        EXPECT_EQ(runProgram(*this, {"/L:1"}), 0);
        return linesOf(platform::toUtf8(read("FILELIST.TXT")));
    }
};

const Lines TOP = {"Top 96-03-15 12:30"};
// Only entries whose file is there count: NEW.ZIP and OLD.ZIP make 2 files and 12,345 + 3 = 12,348
// bytes. GONE.ZIP and the orphan add nothing.
const Lines AREA_1 = {"  1 Area 1     20   2   1 12,348 12,345", ""};
// TWO.ZIP has no description, yet the two blanks before the text stay at the line's end.
const Lines AREA_2 = {"  2 Area 2     20   1   0      7      0", "", "TWO.ZIP              7 95-01-02  ", ""};
// The star marks a new file. Text starts after 33 columns and may fill 45: word0 to word6 take 41,
// and word7 would make it 47, so it wraps.
const std::string NEW_FILE = "NEW.ZIP         12,345 96-02-13 *word0 word1 word2 word3 word4 word5 word6";
const std::string NEW_FILE_REST = "                                 word7 word8";
const Lines OLD_FILES = {"OLD.ZIP              3 96-02-13  old", "GONE.ZIP              <OFFLINE>  lost"};

// Takes the finished area rows and the tail of the TOTAL line, from its first column bar on; the
// frame is the same for all areas and for news.
Lines summary(const Lines& rows, const std::string& total) {
    return Lines{" ╔═══════════════════════════════════════════════════════════════════════════╗",
                 " ║                          Area Summary Report                              ║",
                 " ╚═══════════════════════════════════════════════════════════════════════════╝",
                 "  ───────────────────────────────────────────────────────────────────────────",
                 "   F   Nr Areaname                                Files   News       TotSize",
                 "  ───────┬──────────────────────────────────────┬──────┬──────┬──────────────"} +
           rows +
           Lines{"  ───────┴──────────────────────────────────────┼──────┼──────┼──────────────",
                 "   TOTAL                                        " + total,
                 "  ──────────────────────────────────────────────┴──────┴──────┴──────────────", ""};
}

TEST_F(Listings, OfEveryTypeAreExactToTheColumn) {
    const Lines rows = {"        1│Area 1                                │     2│     1│       12,348",
                        "        2│Area 2                                │     1│     0│            7",
                        "        3│Area 3                                │     0│     0│            0"};
    const Lines allAreas = summary(rows, "│     3│     1│       12,355");
    // The news summary leaves out areas without new files, and its total covers only the rows
    // shown: 2 files, not 3.
    const Lines newAreas = summary({rows[0]}, "│     2│     1│       12,348");
    // Area 3 has no files and so gets no header here.
    const Lines files = AREA_1 + Lines{NEW_FILE, NEW_FILE_REST, std::string(33, ' ') + "more", "% note"} +
                        OLD_FILES + Lines{"", ""} + AREA_2;
    const Lines news = AREA_1 + Lines{NEW_FILE, NEW_FILE_REST, ""};
    // Only the second number, the count of areas written, differs between types. The others cover
    // the whole board, even when the listing shows no files.
    const auto end = [](const std::string& written) {
        return Lines{"End   3   " + written + "   3   1 12,355 12,345"};
    };

    EXPECT_EQ(listing(LISTING_FILE), TOP + files + end("2"));
    EXPECT_EQ(listing(LISTING_FILE_SUMMARY), TOP + files + allAreas + end("2"));
    // The short form keeps the first line of each entry and drops wrapped text, continuation lines
    // and the note.
    EXPECT_EQ(listing(LISTING_FILE_SHORT),
              TOP + AREA_1 + Lines{NEW_FILE} + OLD_FILES + Lines{""} + AREA_2 + end("2"));
    EXPECT_EQ(listing(LISTING_NEWS), TOP + news + end("1"));
    EXPECT_EQ(listing(LISTING_NEWS_SUMMARY), TOP + news + newAreas + end("1"));
    EXPECT_EQ(listing(LISTING_NEWS_SHORT), TOP + AREA_1 + Lines({NEW_FILE, ""}) + end("1"));
    EXPECT_EQ(listing(LISTING_AREA_SUMMARY), TOP + allAreas + end("0"));
    EXPECT_EQ(listing(LISTING_FREQ),
              TOP + Lines({"C:\\FILES\\A1\\", "C:\\FILES\\A2\\", "C:\\FILES\\A3\\"}) + end("0"));
    // This type writes the header template alone, without the closing one.
    EXPECT_EQ(listing(LISTING_NONE), TOP);
}

TEST_F(Listings, FollowTheSettings) {
    programConfig.useFreqInfo = programConfig.shortFileSize = programConfig.pcbStripHeaderName = true;
    programConfig.listingDefs[0].includeOrphans = true;
    programConfig.counterFormat = "[00]";
    programConfig.dateFormat = DATE_DDMMYY;
    // The table is indexed by area number, so only area 1 gets the mark in the summary.
    programConfig.areaFlagTable[1] |= 1 << AREA_FLAG_FREQ;
    const Lines lines = listing(LISTING_FILE_SUMMARY);
    // Now the orphan counts too: 3 files and 12,348 + 1 = 12,349 bytes.
    EXPECT_THAT(lines, IsSupersetOf(Lines{
                           std::string(21, ' ') + "-- Freq available from this area --",
                           std::string(19, ' ') + "-- Freq NOT available from this area --",
                           "NEW.ZIP         12345  130296 *word0 word1 word2 word3 word4 word5 word6",
                           std::string(36, ' ') + "word7 word8", "GONE.ZIP            <OFFLINE>  lost",
                           "ORPHAN.ZIP          1  020195  [00] (new file)",
                           "   *    1│Area 1                                │     3│     1│       12,349",
                           "   * signals that FREQ is available in this area"}));
    EXPECT_THAT(lines, Not(Contains("% note")));
}

TEST_F(Listings, CountBytesPast4GbForAnyAreaNumber) {
    // Puts 300 empty records of 126 bytes first, which makes area 1 area 301.
    write("BBS/FILES.RA", std::string(126 * 300, '\0') + read("BBS/FILES.RA"));
    programConfig.areaFlagTable[301] = 1 << 1;
    // Each size fits in 31 bits, but the sum does not fit in 32. The orphan is needed for that:
    // two files make 4,000,000,000, still below 4,294,967,296.
    shell("FILES/A1", "truncate -s 2000000000 NEW.ZIP OLD.ZIP ORPHAN.ZIP");
    programConfig.listingDefs[0].includeOrphans = true;
    EXPECT_THAT(listing(LISTING_AREA_SUMMARY),
                Contains(AllOf(StartsWith("      301│"), EndsWith("│6,000,000,000"))));
}

TEST_F(Listings, NeverCutAByteTotal) {
    addFile(2, "TWO.ZIP", std::string(1'234'567, 'x'));
    // The field has room for 6 characters. The total loses its commas, and its 7 digits are still
    // written in full, pushing the rest of the line right.
    EXPECT_THAT(listing(programConfig.listingDefs[0].type), Contains(HasSubstr("   0 1234567 ")));
}

TEST(DatabaseListings, KeepAnEntryWithLineEndsOnItsLine) {
    Board board(BBS_RA_200, {{"ONE.ZIP      a\nb\rc"}});
    // The templates must exist, even if empty, or the run would fail for want of them.
    for (const char* name : {"HEADER.TXT", "AREA_H.HVX", "TOT_T.HVX"})
        board.write(std::string("HALVEX/") + name, "");
    EXPECT_EQ(runProgram(board, {"/L:1"}), 0);
    EXPECT_THAT(board.lines("FILELIST.TXT"), Contains(EndsWith("  a b c")));
}

TEST_F(Listings, ThatCannotBeWrittenAreReportedAndNotReady) {
    write("FILELIST.TXT", "old");
    // A fault function returns the error for the call to fail with, or 0 to let it through.
    test::host.fault = [](const std::string& call) { return call == "write" ? ENOSPC : 0; };
    runMenuItem(*this, 3, 0, "<Enter>");
    test::host.fault = nullptr;
    EXPECT_EQ(read("FILELIST.TXT"), "old");
    programConfig.listingDefs[0].outFile = "Q:\\LIST.TXT";
    // The first listing fails and makes the exit code 1, but the second is still written.
    EXPECT_EQ(runProgram(*this, {"/L:1", "/L:2"}), 1);
    EXPECT_TRUE(exists("NEWSLIST.TXT"));
    runMenuItem(*this, 3, 0, "<Down><Enter>");
    // The exact list also proves that the failed menu run never said "Ready!".
    EXPECT_THAT(
        messages,
        ElementsAre("Cannot write C:\\FILELIST.TXT (No space left on device); the old listing is kept",
                    "Cannot make Q:\\LIST.TXT (No such file or directory)", "Ready!"));
}

TEST_F(Listings, WithATemplateThatCannotBeReadAreNotWritten) {
    const std::tuple<const char*, const char*, int> cases[] = {
        {"open", "/HALVEX/HEADER.TXT", EACCES},
        {"read", "/HALVEX/HEADER.TXT", EIO},
        {"read", "/HALVEX/AREA_H.HVX", EIO},
        {"read", "/HALVEX/TOT_T.HVX", EIO},
    };
    for (const auto& [call, file, error] : cases) {
        write("FILELIST.TXT", "old");
        write("NEWSLIST.TXT", "old");
        messages.clear();
        // Fails only the named call on the named file, so output files can still be written and an
        // "old" one was left alone on purpose.
        test::host.faultOnFile = [&](const std::string& made, const std::string& path) {
            return made == call && path.ends_with(file) ? error : 0;
        };
        EXPECT_EQ(runProgram(*this, {"/L:1/L:2"}), 1) << file;
        test::host.faultOnFile = nullptr;
        EXPECT_EQ(read("FILELIST.TXT"), "old") << file;
        // The other listing has its own templates, which are there.
        EXPECT_EQ(read("NEWSLIST.TXT") == "old", std::string(file).ends_with("HEADER.TXT")) << file;
        // Dropping 8 characters removes "/HALVEX/" and leaves the bare file name.
        EXPECT_THAT(messages,
                    Contains("Cannot open C:\\HALVEX\\" + std::string(file).substr(8) + ", please check!"))
            << file;
    }
}

TEST_F(Listings, TakeATemplateNamedWithAFolderFromTheProgramsFolderWhereTheFolderHasNone) {
    programConfig.listingDefs[0].header = "C:\\NOPE\\HEADER.TXT";
    EXPECT_THAT(listing(LISTING_FILE_SUMMARY), Contains("Top 96-03-15 12:30"));
    programConfig.listingDefs[0].header = "C:\\NOPE\\NONE.TXT";
    EXPECT_EQ(runProgram(*this, {"/L:1"}), 1);
    // The exact list also shows that the first run fell back to the program's folder without a
    // message.
    EXPECT_THAT(messages, ElementsAre("Listing 1 needs C:\\NOPE\\NONE.TXT, which is neither there nor in "
                                      "C:\\HALVEX\\; the old listing is kept"));
}

TEST_F(Listings, CutAWordOnlyWhenTheyMustAndAnEntryOnlyAt2400) {
    // A word longer than a line is cut at column 78: 33 + 45 characters, with the last 5 below.
    EXPECT_EQ(
        formatListingEntry(DescLine(nullptr, "A.ZIP " + std::string(50, 'x')), false, false),
        "A.ZIP                 <OFFLINE>  " + std::string(45, 'x') + '\n' + std::string(33, ' ') + "xxxxx");
    // 900 words make some 7,000 characters. The result may pass 2400 by less than one more line.
    EXPECT_THAT(formatListingEntry(DescLine(nullptr, "A.ZIP " + words(900)), false, false).length(),
                AllOf(Gt(2400), Lt(2480)));
    EXPECT_THAT(messages, ElementsAre("Line too long, cannot wrap! Truncating."));
}

// A bell, an escape sequence and a line end in an area's name would act in a listing.
TEST(AreaNames, AreWrittenWithBlanksForTheirControlBytes) {
    Board board(BBS_RA_200, {{"ONE.ZIP      one"}});
    std::string areas = board.read("BBS/FILES.RA");
    // The first byte is the name's length, 12, and 12 characters follow, so the 13 bytes replaced
    // keep all later fields in place. A name starting with A to F would be read as part of the
    // \x0C escape.
    areas.replace(4, 13, "\x0CUtil\a\x1B[2J\r\nX");
    board.write("BBS/FILES.RA", areas);
    for (const char* name : {"HEADER.TXT", "TOT_T.HVX"}) board.write(std::string("HALVEX/") + name, "");
    board.write("HALVEX/AREA_H.HVX", "[%A__________________]");
    EXPECT_EQ(runProgram(board, {"/L:1"}), 0);
    EXPECT_THAT(board.lines("FILELIST.TXT"), Contains(StartsWith("[Util  [2J  X")));
}

struct MaximusListings : Listings {
    MaximusListings() : Listings(BBS_MAX_200) {}
};

TEST_F(MaximusListings, ShowTagsAndPrivileges) {
    // Here the tag F2 stands where the area number would, and the privilege is a word instead of a
    // number.
    EXPECT_THAT(listing(LISTING_FILE_SUMMARY),
                AllOf(Contains(StartsWith(" F2 Area 2 Normal ")), Contains(StartsWith("       F3│"))));
}

struct PcboardListings : Listings {
    PcboardListings() : Listings(BBS_PCB_150) {}
};

// A file past the largest 32-bit signed size keeps its size in its DIR line, the header and the listing.
TEST_F(PcboardListings, AndTheListsShowAFileOf3GbWithItsSize) {
    // Resizing changes the file's time, so touch must come after it to keep the date expected
    // below.
    shell("FILES/A1", "truncate -s 3000000000 OLD.ZIP && touch -d '1996-02-13 12:30' OLD.ZIP");
    EXPECT_EQ(runProgram(*this, {"/A"}), 0);
    EXPECT_THAT(lines(listPath(1)), Contains("OLD.ZIP      3000000000  02-13-96  old"));
    write("HALVEX/INFBBS.HVX", "Bytes %B____________\r\n");
    EXPECT_EQ(runProgram(*this, {"/U"}), 0);
    // 3,000,000,000 + 12,345 bytes.
    EXPECT_THAT(lines(listPath(1)), Contains("Bytes  3,000,012,345"));
    // The size with commas is too wide for its column and moves the date 4 places right instead of
    // being cut.
    EXPECT_THAT(
        listing(LISTING_FILE_SUMMARY),
        AllOf(Contains("OLD.ZIP      3,000,000,000 96-02-13  old"),
              Contains(EndsWith("\u2502Area 1                                \u2502     2\u2502     1\u2502"
                                "3,000,012,345"))));
}

}  // namespace
}  // namespace halvex::test
