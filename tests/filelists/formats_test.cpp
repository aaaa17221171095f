/*
 * Puts hand-written list files on a test board, loads them, saves them and compares what is then
 * on disk, for FILES.BBS, the DIR file and the database with its headers, texts and index. Later
 * tests take descriptions out of real archives, and run a save in each format while its steps fail
 * or are killed. A list is read when Loaded is constructed, so the Board, the settings and the
 * file must be in place before that. Many tests save twice or more, because a layout that moves a
 * little with each save shows only then.
 */
#include "support/faults.h"
#include "support/lists.h"

namespace halvex::test {
namespace {

using namespace testing;
using namespace std::string_literals;

// The start of a continuation line in a DIR file. These 32 characters and one blank reach the
// column where the description begins, behind 33 characters of name, size and date.
const std::string BAR = std::string(31, ' ') + '|';

// The expectation inside marks the running test as failed if the save is refused, but lets it go
// on to compare the file.
void loadAndSave(int area, unsigned mode = LOAD_FOR_EDITING) {
    Loaded list(area, mode);
    EXPECT_TRUE(saveDescList(list, SAVE_NO_ORPHANS));
}

TEST(FilesBbs, IsReadAndWrittenAsTheFormatHasIt) {
    const Board board(BBS_MAX_200, {{"ONE.ZIP"}});
    programConfig.counterFormat = "[00]";
    // A tab, a NUL and a Ctrl-Z inside a line are read as blanks, and a bare line feed ends a
    // line. The Ctrl-Z does not end the file, since "junk" behind it is still read, but a last
    // line of nothing else is dropped.
    board.write(board.listPath(1),
                "one.zip\tfirst\n" + std::string(40, ' ') + "more\r\n a\0b\0\r\n\r\n\x1Ajunk\r\n\x1A\r\n"s);
    EXPECT_THAT(textsOf(Loaded(1)),
                ElementsAre("one.zip first", std::string(18, ' ') + "more", " a b ", "", " junk", ""));
    loadAndSave(1);
    // In memory the continuation line is indented by 18, the name's columns and the counter's; in
    // the file it gets 32 blanks whatever it had, here 40.
    EXPECT_EQ(board.read(board.listPath(1)),
              "one.zip first\r\n" + std::string(32, ' ') + "more\r\n a b \r\n\r\n junk\r\n");
}

TEST(FilesBbs, ProBoardReadsPlusLinesAsTheyStandAndWrapsThem) {
    const Board board(BBS_PROBOARD, {{"ONE.ZIP"}});
    programConfig.useAutoWrap = true;
    board.write(board.listPath(1),
                dosText({"ONE.ZIP      " + words(7), " +and more", " comment", "+goes on"}));
    EXPECT_THAT(textsOf(Loaded(1)),
                ElementsAre("ONE.ZIP      " + words(7), MORE + "and more", " comment", MORE + "goes on", ""));
    // The seven words take 41 characters, so " and" fills the description to 45 and "more" has to
    // go on. The "+" line behind the comment stays there, as it has no entry directly above it to
    // flow into.
    loadAndSave(1);
    EXPECT_THAT(board.lines(board.listPath(1)),
                ElementsAre("ONE.ZIP      " + words(7) + " and", "+more", " comment", "+goes on"));
}

TEST(FilesBbs, LosesNoWordToTheLimitsOnALinesLength) {
    for (const int limit : {1000, 100}) {
        // The 400 words are 3089 characters long, so the first line has to be cut under both
        // limits, while the lines of 60 words, 422 characters with their indent, are too long for
        // the limit of 100 alone.
        Lines lines = {"ONE.ZIP      " + words(400)};
        lines.insert(lines.end(), 3, MORE + words(60));
        const Board board(BBS_RA_111, {lines});
        programConfig.useAutoWrap = true;
        lineLengthLimit = programConfig.maxLineLength = static_cast<int16_t>(limit);
        // The continuation lines are joined for the comparison, so the places of the breaks may
        // differ but the words may not.
        const Lines before = board.joinedList(1);
        for (int round = 0; round < 3; ++round) loadAndSave(1);
        EXPECT_EQ(board.joinedList(1), before);
    }
}

// Words of nine characters, so that the places of the cuts can be counted.
std::string nines(int first, int count) {
    // A run of n words is 10n - 1 characters long. The count must be at least 1, because substr(1)
    // throws on an empty string.
    std::string text;
    for (int word = first; word < first + count; ++word) text += " word" + std::to_string(10000 + word);
    return text.substr(1);
}

TEST(FilesBbs, CutsALineTooLongForMaxLineLengthAtBlanksAndOnlyOnce) {
    for (const bool autoWrap : {false, true}) {
        const Board board(BBS_RA_111, {{"ONE.ZIP      " + nines(0, 11)}});
        programConfig.useAutoWrap = autoWrap;
        lineLengthLimit = programConfig.maxLineLength = 80;
        loadAndSave(1);
        const std::string once = board.read(board.listPath(1));
        // Behind the name's 13 columns six words reach 72 and a seventh would reach 82. Behind 32
        // blanks four words reach 71 and a fifth would reach 81, so the eleventh stands alone.
        EXPECT_EQ(once, dosText({"ONE.ZIP      " + nines(0, 6), std::string(32, ' ') + nines(6, 4),
                                 std::string(32, ' ') + nines(10, 1)}))
            << autoWrap;
        loadAndSave(1);
        EXPECT_EQ(board.read(board.listPath(1)), once) << autoWrap;
    }
}

TEST(FilesBbs, KeepsAnEmptyContinuationLineThatSetsOffTheRest) {
    const Board board(BBS_RA_111, {{"ONE.ZIP"}});
    programConfig.useAutoWrap = true;
    programConfig.counterFormat = "[00]";  // which makes an empty continuation line 18 blanks long
    // The empty line goes in with 13 blanks and comes out with 32. The second round reads it in
    // that longer form, which must still count as an empty continuation line and keep "b" apart
    // from "a".
    board.write(board.listPath(1), dosText({"ONE.ZIP      a", MORE, std::string(32, ' ') + "b"}));
    for (int round = 0; round < 2; ++round) {
        loadAndSave(1);
        EXPECT_EQ(board.read(board.listPath(1)),
                  dosText({"ONE.ZIP      a", std::string(32, ' '), std::string(32, ' ') + "b"}))
            << round;
    }
}

// Without "Use AutoWrap" a continuation line stays a line of its own, a "+" line once written, and so does a
// "+" line that a sysop indented: each is read as it stands.
TEST(FilesBbs, ProBoardKeepsAContinuationLineALineOfItsOwn) {
    const Board board(BBS_PROBOARD, {{"ONE.ZIP", "TWO.ZIP", "TINYED21.ZIP"}});
    board.write(board.listPath(1), dosText({"ONE.ZIP      first", std::string(32, ' ') + "more",
                                            "TWO.ZIP      " + nines(0, 11), "TINYED21.ZIP first part",
                                            std::string(32, ' ') + "spaced continuation", "+ ZCPR3"}));
    lineLengthLimit = programConfig.maxLineLength = 80;
    for (int round = 0; round < 2; ++round) {
        loadAndSave(1);
        // Behind a "+" the five words left over take 1 + 49 = 50 characters, so they stay on one
        // line, where an indent of 32 would hold four. The blank in "+ ZCPR3" belongs to the text.
        EXPECT_EQ(board.read(board.listPath(1)),
                  dosText({"ONE.ZIP      first", "+more", "TWO.ZIP      " + nines(0, 6), "+" + nines(6, 5),
                           "TINYED21.ZIP first part", "+spaced continuation", "+ ZCPR3"}))
            << round;
    }
}

TEST(FilesBbs, MovesAWordThatFitsTheNextLineThereWholeAlsoBehindAShortName) {
    const Board board(BBS_PROBOARD, {{"ONE.ZIP"}});
    lineLengthLimit = programConfig.maxLineLength = 80;
    // The line is 10 + 75 = 85 characters long, past the limit of 80, while "+" and the long word
    // take 76. The single blank behind the name is not widened to the usual column.
    board.write(board.listPath(1), dosText({"ONE.ZIP a " + std::string(75, 'x')}));
    loadAndSave(1);
    EXPECT_EQ(board.read(board.listPath(1)), dosText({"ONE.ZIP a", "+" + std::string(75, 'x')}));
}

TEST(FilesBbs, GivesUpBlanksInFrontOfADescriptionRatherThanCutItsFirstWord) {
    const Board board(BBS_PROBOARD, {{"ONE.ZIP"}});
    programConfig.useAutoWrap = programConfig.wrapByDefault = true;
    lineLengthLimit = programConfig.maxLineLength = 60;
    // Behind the usual 13 columns the word would end at 63, past the limit of 60. With one blank
    // behind the name it ends at 58, and " and" would make 62, so the rest goes to the next line.
    const std::string word(50, 'w');
    board.write(board.listPath(1), dosText({"ONE.ZIP      ", "+" + word + " and more"}));
    loadAndSave(1);
    EXPECT_EQ(board.read(board.listPath(1)), dosText({"ONE.ZIP " + word, "+and more"}));
}

TEST(DirFile, KeepsAnIndentedHeadingAsTheCommentItIs) {
    for (const bool autoWrap : {false, true}) {
        const Board board(BBS_PCB_150, {{"ONE.ZIP"}});
        programConfig.useAutoWrap = autoWrap;
        // The second line is indented but has no bar, so it is not a continuation of ONE.ZIP and
        // must not be joined to it or get a bar when saved.
        const std::string file =
            dosText({"ONE.ZIP             7  01-02-95  A fine file", std::string(20, ' ') + "New uploads"});
        board.write(board.listPath(1), file);
        loadAndSave(1);
        EXPECT_EQ(board.read(board.listPath(1)), file) << autoWrap;
    }
}

TEST(DirFile, WrapsAllOfALineThatIsLongerThanALineCanBeRead) {
    const Board board(BBS_PCB_150, {{"ONE.ZIP"}});
    programConfig.useAutoWrap = programConfig.wrapByDefault = true;
    board.write(board.listPath(1), dosText({"ONE.ZIP             7  01-02-95  " + words(300)}));
    loadAndSave(1);
    // 33 columns of name, size and date, then the 45 of a description. The 300 words are 2289
    // characters long, so many lines are needed.
    EXPECT_THAT(board.lines(board.listPath(1)), Each(SizeIs(Le(33 + 45))));
    EXPECT_THAT(board.joinedList(1), ElementsAre("ONE.ZIP      " + words(300)));
}

TEST(DirFile, KeepsHeadingsColumnsAndIndents) {
    const Board board(BBS_PCB_150, {{"ONE.ZIP"}});
    programConfig.useAutoWrap = true;
    programConfig.counterFormat = "[00]";
    // The size of GONE.ZIP has ten digits and pushes the rest of its line two columns to the
    // right. The last four lines hold numbers or a time where an entry could have them, yet are
    // headings and must stay as typed.
    Lines file = {"Filename       Size      Date    Description of File Contents",
                  "ONE.ZIP         12345  11-30-93  A fine file",
                  BAR + "      indented",
                  BAR + " ",
                  "GONE.ZIP     2000000000  02-29-28  Too big for its column",
                  "Top 100 files",
                  "Volume         2 of the texts",
                  "Total:              0 of     0",
                  "12:30     20"};
    board.write(board.listPath(1), dosText(file));
    // Mode 0 leaves out the scan of the directory, so sizes and dates are written back as the file
    // had them.
    loadAndSave(1, 0);
    EXPECT_EQ(board.lines(board.listPath(1)), file) << "without the scan";

    // With the scan they come from the disk: the file of ONE.ZIP has 7 bytes, and GONE.ZIP, which
    // is not there, gets zeros.
    file[1] = "ONE.ZIP             7  01-02-95  A fine file";
    file[4] = "GONE.ZIP            0  00-00-00  Too big for its column";
    loadAndSave(1);
    EXPECT_EQ(board.lines(board.listPath(1)), file);
}

// A continuation line that holds one word too long for any line, and ends in a blank of the run in front of
// the next line's word: laid out on its own, it keeps that blank, or the two lines would read one blank
// closer each time they are saved.
TEST(DirFile, KeepsTheBlankThatEndsALineTooLongForItsRoom) {
    const std::string longWord = "yDYyS1()argqL24.nbZ,ATv-wCEf0";
    for (const bool wrapMode : {false, true}) {
        const Board board(BBS_PCB_150, {{"ONE.ZIP"}});
        programConfig.useAutoWrap = true;
        programConfig.wrapByDefault = wrapMode;
        programConfig.counterFormat = "[00]";
        lineLengthLimit = programConfig.maxLineLength = 55;
        // The text begins behind 38 columns, and the word's 29 characters end at 67, past the
        // limit of 55 wherever the line is broken.
        const Lines file = {"ONE.ZIP             7  01-02-95  [00] 8", BAR + "      " + longWord + " ",
                            BAR + "      -Ky12rY5s oh"};
        board.write(board.listPath(1), dosText(file));
        for (int round = 0; round < 2; ++round) loadAndSave(1);
        EXPECT_EQ(board.lines(board.listPath(1)), file) << wrapMode;
        // Of the two blanks behind the long word one is the blank that ends its line, the other
        // comes from joining the lines.
        EXPECT_THAT(board.joinedList(1), ElementsAre("ONE.ZIP      [00] 8 " + longWord + "  -Ky12rY5s oh"));
    }
}

TEST(Database, KeepsEveryFieldOfEveryKindOfRecord) {
    const Board board(BBS_RA_200, {{}});
    const std::string description = words(300);
    // Two DOS stamps, time before date, low byte first. 0x1C25 is year 14 from 1980, month 1, day
    // 5, the upload on 5 January 1994; 0x605D is 29 February 2028, the date of the file.
    const std::string dates = "\1\2\x25\x1C\3\4\x5D\x60\0\0\0\0"s;
    const std::string headers =
        recordWith(194, {{0, "\7ONE.ZIP"},
                         {13, "\x39\x30\0\0CRC!\3Ann"s},
                         {57, dates},
                         {69, "\5\0\x85\2pw"s},
                         {104, "\3abc"},
                         {168, "\x09"}}) +
        recordWith(
            194,
            {{0, "\6%A.ZIP"}, {13, "\1"}, {21, "\3Bob"}, {170, littleEndian(description.size() + 1, 4)}}) +
        recordWith(194, {{170, littleEndian(description.size() + 5, 4)}});
    // The texts end in a NUL, and the field at 170 tells where a record's text begins. "odd" thus
    // starts one past the description's length, and the third text four further on. That third
    // record has no name, so it is read as a comment.
    const std::string texts = description + "\0odd\0Utilities for everybody\0"s;
    board.write(board.listPath(1), headers);
    board.write("BBS/FDB/TXT/FDB1.TXT", texts);
    programConfig.useAutoWrap = true;

    Loaded list(1, 0);
    EXPECT_THAT(textsOf(list), ElementsAre("ONE.ZIP      " + description, "%A.ZIP       odd",
                                           "Utilities for everybody", ""));
    EXPECT_EQ(list.lines.head()->readExtra().uploadDate.dateOnly(), DateTime::of(94, 1, 5));
    EXPECT_EQ(list.lines.head()->dateTime.dateOnly(), DateTime::of(128, 2, 29));
    // Wrapping spreads the long description over several lines, which the save has to join again
    // for the text file to match byte for byte.
    list.wrapAll();
    ASSERT_TRUE(saveDescList(list, SAVE_NO_ORPHANS));
    // The records must come back whole, including bytes that the list does not show as text, so
    // what a record held has to travel with its line.
    EXPECT_EQ(board.read(board.listPath(1)), headers);
    EXPECT_EQ(board.read("BBS/FDB/TXT/FDB1.TXT"), texts);
    // The index repeats the name and the upload stamp of the record. In the expected bytes the
    // number at 21 is laid over the run of 0xFF that starts at 17.
    EXPECT_EQ(board.read("BBS/FDB/IDX/FDB1.IDX").substr(0, 41),
              recordWith(41, {{0, "\7ONE.ZIP"},
                              {13, "\1\2\x25\x1C"},
                              {17, std::string(20, '\xFF')},
                              {21, littleEndian(0x90CC5557, 4)}}));
}

TEST(Database, KeepsTheSpellingOfANameWithoutExtension) {
    const Board board(BBS_RA_200, {{}});
    const std::string headers =
        recordWith(194, {{0, "\6README"}}) + recordWith(194, {{0, "\7Mix.Zip"}, {170, "\1"}});
    board.write(board.listPath(1), headers);
    // Two empty texts, one NUL each, so the second record points to offset 1.
    board.write("BBS/FDB/TXT/FDB1.TXT", std::string(2, '\0'));
    Loaded list(1, 0);
    ASSERT_TRUE(saveDescList(list, SAVE_NO_ORPHANS));
    EXPECT_EQ(board.read(board.listPath(1)), headers);
}

// Once a line is put into normal form, as a counter does, its record names the file as the entry does.
TEST(Database, NamesTheFileInUpperCaseWithItsDotOnceTheLineIsNormalised) {
    const Board board(BBS_RA_200, {{}});
    board.write(board.listPath(1),
                recordWith(194, {{0, "\5NOEXT"}}) + recordWith(194, {{0, "\13harbour.gif"}, {170, "\1"}}));
    board.write("BBS/FDB/TXT/FDB1.TXT", std::string(2, '\0'));
    Loaded list(1, 0);
    for (DescLine& line : list.lines) line.normalize();
    ASSERT_TRUE(saveDescList(list, SAVE_NO_ORPHANS));
    // The first byte is the length of the name and grows from 5 to 6 with the dot. "\13" is octal
    // for the 11 characters of HARBOUR.GIF.
    EXPECT_EQ(board.read(board.listPath(1)),
              recordWith(194, {{0, "\6NOEXT."}}) + recordWith(194, {{0, "\13HARBOUR.GIF"}, {170, "\1"}}));
}

// The record's size field is signed: a file past it gets the most that it holds.
TEST(Database, GivesAFileOf3GbTheLargestSizeThatItsRecordHolds) {
    const Board board(BBS_RA_200, {{"BIG.ISO      disc"}});
    board.shell("FILES/A1", "truncate -s 3000000000 BIG.ISO");
    Loaded list(1);
    EXPECT_EQ(list.lines.head()->size, 3'000'000'000);
    ASSERT_TRUE(saveDescList(list, SAVE_NO_ORPHANS));
    // 3,000,000,000 is past 2,147,483,647, so the field gets that largest value, 0x7FFFFFFF, low
    // byte first. The line in memory keeps the true size.
    EXPECT_EQ(board.read(board.listPath(1)).substr(13, 4), "\xFF\xFF\xFF\x7F");
}

TEST(Database, JoinsBrokenLinesAndFillsInUploadDates) {
    const Board board(BBS_RA_200, {{"ONE.ZIP"}});
    // The offset 0xFFFFFFFF stands for no text, and GONE comes out with an empty description. The
    // other text lacks its NUL and is read up to the end of the file.
    board.write(board.listPath(1), recordWith(194, {{0, "\7ONE.ZIP"}}) +
                                       recordWith(194, {{0, "\4GONE"}, {170, "\xFF\xFF\xFF\xFF"}}));
    board.write("BBS/FDB/TXT/FDB1.TXT", "first\r\nsecond");
    // Even without the scan the list counts as modified, since the text in memory no longer has
    // the line break that the file has.
    EXPECT_EQ(Loaded(1, 0).modified, Modified::YES);
    const Loaded list(1);
    EXPECT_THAT(textsOf(list), ElementsAre("ONE.ZIP      first second", "GONE         ", ""));
    EXPECT_EQ(list.lines.head()->readExtra().uploadDate, DateTime::of(95, 1, 2, 3, 4));
}

TEST(Database, HasNoUploadDatesToFillInForAnExtraArea) {
    const Board board(BBS_RA_200, {{"ONE.ZIP"}});
    board.write("FILES/A1/FILES.BBS", dosText({"ONE.ZIP      first"}));
    // With this number the area's list is the FILES.BBS in its directory. That format has no field
    // for an upload date, so the load must not report a change that a save could not keep.
    Board::area(1).number = EXTRA_AREA_NUMBER;
    EXPECT_EQ(Loaded(1).modified, Modified::NO);
}

TEST(Scan, MarksWhatIsThereMissingTwiceAndUndescribed) {
    const Board board(BBS_RA_111, {{"ONE.ZIP a", "GONE.ZIP b", "one.zip c", "readme d", "\x86sa.zip e"}});
    for (const char* name : {"ReadMe", "ÅSA.ZIP", "NODELIST.001", "new.txt", "OLD.BAK", "%ODD.ZIP"})
        board.addFile(1, name, "12");
    Board::area(1).path = "c:\\files\\a1";
    const Loaded list(1);
    std::vector<int> flags;
    for (const DescLine& line : list.lines) flags.push_back(line.flags);
    // Bit 1 marks a line with a name, 2 a file that is there, 4 a name listed twice, 8 a file
    // added by the scan. ONE.ZIP has 1 + 2 + 4 = 7 on both its lines, GONE.ZIP just 1. Two files
    // are added behind an empty line; OLD.BAK and %ODD.ZIP get no line.
    EXPECT_THAT(flags, ElementsAre(0x07, 0x01, 0x07, 0x03, 0x03, 0, 0x0B, 0x0B, 0));
    EXPECT_THAT(textsOf(list),
                IsSupersetOf({"NEW.TXT      [00] (new file)", "NODELIST.001 [00] Fidonet Nodelist"}));
    EXPECT_EQ(list.lines.at(6)->readExtra().uploader.view(), "Maja Lind");
}

// The fixture is a Board itself, so its tests call write, shell and names directly. The
// description is made in a directory beside drive C and ends at its empty line, so "not this" must
// not turn up. Without default descriptions an orphan's text can come from its archive alone.
struct FileIdDiz : Test, Board {
    FileIdDiz() : Board(BBS_RA_111, {{}}) {
        programConfig.autoFileIdOrphans = true;
        programConfig.defaultDescriptions = {};
        write("../d/file_id.diz", "one\r\n  two\r\nthree\r\n\r\nnot this\r\n");
    }
};

TEST_F(FileIdDiz, ComesOutOfRealArchivesInBothShapes) {
    // One archive holds the name in lower case, the other in upper case. The "&", backquotes and
    // "$" in the first one's name mean something to a shell, and must reach the unpacker as they
    // are.
    shell("../d",
          "zip -q A.ZIP file_id.diz && mv file_id.diz FILE_ID.DIZ && arj a -2d B.ARJ FILE_ID.DIZ && mv A.ZIP "
          "'../c/FILES/A1/A&`ID`$X.ZIP' && mv B.ARJ ../c/FILES/A1");
    EXPECT_THAT(textsOf(Loaded(1)), ElementsAre("", "A&`ID`$X.ZIP one", MORE + "two", MORE + "three",
                                                "B.ARJ        one", MORE + "two", MORE + "three", ""));
    loadAndSave(1);
    EXPECT_EQ(read(listPath(1)), "") << "no part of an orphan is written";
    programConfig.useAutoWrap = true;
    // The second line of the description begins with two blanks. Joined, they stand behind the
    // blank of the join, which makes three.
    EXPECT_THAT(textsOf(Loaded(1)), Contains("B.ARJ        one   two three"));
    EXPECT_THAT(names(), ElementsAre("BBS", "FILES", "HALVEX"));
}

TEST_F(FileIdDiz, IsNotALeftoverALinkOrAQuestion) {
    // None of the three has a description to give: one is encrypted, one holds a symbolic link
    // stored as a link, and one holds the text under another name.
    shell(
        "../d",
        "zip -qP secret LOCKED.ZIP file_id.diz && mv file_id.diz secret && ln -s $PWD/secret FILE_ID.DIZ && "
        "zip -qy LINK.ZIP FILE_ID.DIZ && arj a NONE.ARJ secret && mv *.ZIP *.ARJ ../c/FILES/A1");
    write("File_Id.Diz", "left over\r\n");
    EXPECT_THAT(textsOf(Loaded(1)), ElementsAre("", "LINK.ZIP     ", "LOCKED.ZIP   ", "NONE.ARJ     ", ""));

    programConfig.packerDefs[1].extractCommand = "true";  // finds nothing, and calls that a success
    write("File_Id.Diz", "left over\r\n");
    EXPECT_THAT(textsOf(Loaded(1)), Each(Not(HasSubstr("left over"))));
}

// The work directory is shared with the sysop and other programs: what stands there is theirs.
TEST_F(FileIdDiz, IsTakenFromTheArchiveAloneAndLeavesTheWorkDirectoryAsItWas) {
    shell("../d", "zip -q A.ZIP file_id.diz && mv A.ZIP ../c/FILES/A1");
    makeDirectory("TEMP/FILE_ID.DIZ");
    write("FILE_ID.DIZ", "the sysop's own\r\n");
    // The first directory already has an entry called FILE_ID.DIZ, the second does not exist, and
    // the description must be found either way.
    for (const char* temporary : {"C:\\TEMP", "C:\\NOWHERE"}) {
        const Environment variable("TMP", temporary);
        EXPECT_THAT(textsOf(Loaded(1)), Contains("A.ZIP        one")) << temporary;
    }
    EXPECT_THAT(names("TEMP"), ElementsAre("FILE_ID.DIZ"));
    EXPECT_THAT(names(), ElementsAre("BBS", "FILES", "FILE_ID.DIZ", "HALVEX", "TEMP"));
    EXPECT_EQ(read("FILE_ID.DIZ"), "the sysop's own\r\n");
}

// The words of the entry that begins with `first`, each followed by a blank.
std::string wordsOf(const Board& board, const std::string& first) {
    // Joined lines make the result independent of where the list was cut. If no entry begins that
    // way, the result is empty.
    const Lines lines = board.joinedList(1);
    const auto entry =
        std::ranges::find_if(lines, [&](const std::string& line) { return line.starts_with(first); });
    std::string words;
    std::istringstream stream(entry == lines.end() ? "" : *entry);
    for (std::string word; stream >> word;) words += word + ' ';
    return words;
}

// A line longer than any that a reader takes at once comes in whole, and is cut where the list's lines are.
TEST_F(FileIdDiz, AndAMergedFileTakeALongLineWhole) {
    // 2 + 100 * 10 = 1002 characters.
    std::string longLine = "qq";
    for (int word = 0; word < 100; ++word) longLine += " abcdefghi";
    write("../d/file_id.diz", longLine + "\r\n");
    shell("../d", "zip -q A.ZIP file_id.diz && mv A.ZIP ../c/FILES/A1 && rm file_id.diz");
    addFile(1, "MORE.TXT", longLine + "\r\n");
    for (const bool autoWrap : {false, true}) {
        programConfig.useAutoWrap = autoWrap;
        programConfig.autoFileIdOrphans = programConfig.autoAddOrphans = true;
        write(listPath(1), "");
        {
            Loaded list(1);
            EXPECT_TRUE(saveDescList(list, SAVE_ORPHANS));
        }
        EXPECT_EQ(wordsOf(*this, "A.ZIP"), "A.ZIP " + longLine + ' ') << "AutoWrap " << autoWrap;

        write(listPath(1), "MORE.TXT     text\r\n");
        // A.ZIP is still in the area, so the orphan settings go off before the editor loads the
        // list with MORE.TXT alone.
        programConfig.autoFileIdOrphans = programConfig.autoAddOrphans = false;
        edit(*this, 1, command(4, 1) + "<Alt-X>");
        EXPECT_EQ(wordsOf(*this, "qq"), longLine + ' ') << "AutoWrap " << autoWrap;
    }
}

using Lists = EachFormat;
// The tests of this suite run once for each package given here, which GetParam() returns as the
// type for the Board.
INSTANTIATE_TEST_SUITE_P(, Lists, ValuesIn(ONE_PACKAGE_PER_FORMAT), nameOfPackage);

TEST_P(Lists, LoseNothingThatWasTypedIntoTheNamesColumns) {
    const Board board(GetParam(), {{"ONE.ZIP"}});
    Loaded list(1);
    // The description starts in column 9, inside the columns kept for the name. The formats place
    // it differently when they write it, so its end is compared and not its column.
    list.lines.head()->setText("ONE.ZIP typed early");
    list.insertLine(list.lines.tail(), "AVERYLONGNAME.ZIP x");
    ASSERT_TRUE(saveDescList(list, SAVE_NO_ORPHANS));
    EXPECT_THAT(board.list(1), ElementsAre(EndsWith(" typed early"), "AVERYLONGNAME.ZIP x"));
}

TEST_P(Lists, AreAllOldOrAllNewWhateverStepOfASaveFailsOrIsKilled) {
    const Lines before = {"ONE.ZIP      first", ""};
    const Lines after = {"ONE.ZIP      first", "", "NEW.ZIP      [00] (new file)", ""};
    for (const auto interrupt : {failAt, killAt}) {
        // Each round starts from a fresh board and interrupts the save one step later. The round
        // whose step is no longer reached is a save that ran to its end; it is checked too and
        // then ends the loop.
        for (int step = 0;; ++step) {
            const Board board(GetParam(), {{before[0]}});
            board.addFile(1, "NEW.ZIP", "");
            programConfig.autoAddOrphans = true;
            Loaded list(1);
            bool saved = false;
            const bool reached = interrupt(step, [&] { saved = saveDescList(list, SAVE_ORPHANS); });
            // A save that returned true must have left the new list, and one that failed the old
            // list. After a kill the new list may stand there although the save never returned.
            // The empty Lines matches nothing, as a loaded list has at least its tail line.
            EXPECT_THAT(textsOf(Loaded(1, 0)),
                        AnyOf(Eq(saved ? after : before), Eq(interrupt == killAt ? after : Lines{})))
                << step;
            // The added line loses its orphan mark with a successful save and not before, so after
            // a failure it still counts as unsaved.
            EXPECT_EQ(list.lines.at(2)->has(LINE_ORPHAN), !saved);
            EXPECT_EQ(board.messages.size(), interrupt == failAt && !saved ? 1 : 0);
            if (!reached) break;
        }
    }
}

TEST_P(Lists, ThatWereNotReadWholeAreNeverWritten) {
    Board board(GetParam(), {Lines(40, "ONE.ZIP      text")});
    const std::string before = board.read(board.listPath(1));
    programConfig.batchFlags = 1;
    board.useXms(4);
    Loaded tooLong(1);
    EXPECT_EQ(tooLong.result, Load::FAILED);
    // The database of RemoteAccess 2.00 is named, not a FILES.BBS that its area may have.
    std::string list = "list C:\\" + board.listPath(1);
    std::ranges::replace(list, '/', '\\');
    if (GetParam() == BBS_RA_200) list = "database C:\\BBS\\FDB\\HDR\\FDB1.HDR";
    EXPECT_THAT(board.messages,
                ElementsAre("Cannot write Text info! The " + list +
                            " does not fit in the 4 kB of \"XMS kB to use\" (Setup / System)."));

    host.fault = [](const std::string& call) { return call == "read" ? EIO : 0; };
    Loaded unreadable(1);
    // The fault is lifted before the saves, so that their refusal comes from the failed load and
    // not from a disk that still cannot be read.
    host.fault = nullptr;
    EXPECT_EQ(unreadable.result, Load::FAILED);
    EXPECT_FALSE(saveDescList(tooLong, SAVE_NO_ORPHANS) || saveDescList(unreadable, SAVE_NO_ORPHANS));
    EXPECT_EQ(board.read(board.listPath(1)), before);
}

TEST(FullHeap, LeavesALineItsOldTextAndTheFileAlone) {
    Board board(BBS_RA_111, {{"ONE.ZIP      " + words(30), "TWO.ZIP", "SIX.ZIP"}});
    board.useXms(1);
    Loaded list(1, 0);
    const Lines before = textsOf(list);
    // The 689 characters find no room in a heap of 1 kB that already holds this line's 212 and the
    // other lines. The call reports that, and the line must keep its old text.
    EXPECT_FALSE(list.lines.head()->setText(words(100)));
    list.wrapAll();
    EXPECT_EQ(textsOf(list), before);
    // The save is refused although the texts are as they were loaded, because a change to the list
    // was lost.
    EXPECT_FALSE(saveDescList(list, SAVE_NO_ORPHANS));
}

}  // namespace
}  // namespace halvex::test
