#include "platform/files/files.h"

#include <unistd.h>

#include "platform/files/drives.h"
#include "platform/files/new_file.h"
#include "platform/files/text_file.h"
#include "platform/machine.h"
#include "support/faults.h"
#include "support/sandbox.h"

namespace halvex::test {
namespace {

using namespace platform;
using namespace testing;
using namespace std::literals;
namespace fs = std::filesystem;

Lines namesIn(const char* directory) {
    Lines names;
    const auto files = findFiles(directory);
    for (const FileInfo& file : files.value()) names.push_back(file.name);
    return names;
}

// The check of a list changed on disk rests on it: any one byte changed, at any place of texts of every
// length up to past a few of its strides, or one byte more, gives another digest.
TEST(Digest, TellsEveryByteAndTheLength) {
    for (size_t length = 0; length <= 80; ++length) {
        const std::string text(length, 'a');
        const uint64_t digest = digestOf(text);
        EXPECT_NE(digestOf(text + 'a'), digest) << length;
        EXPECT_NE(digestOf(text + '\0'), digest) << length;
        for (size_t at = 0; at < length; ++at) {
            std::string changed = text;
            changed[at] = 'b';
            EXPECT_NE(digestOf(changed), digest) << length << " at " << at;
        }
    }
}

TEST(Files, NamesMatchInAnyCaseAndKeepTheirHostSpelling) {
    Sandbox c;
    c.write("Files/ReadMe", "mixed");
    c.write("Files/åsa.txt", "swedish");
    EXPECT_EQ(readFile("c:\\FILES\\readme.").bytes, "mixed");
    EXPECT_EQ(readFile("FILES\\\x8FSA.TXT").bytes, "swedish");
    EXPECT_TRUE(replaceFile("\\files\\README", "new"));
    EXPECT_TRUE(replaceFile("\\files\\fresh.txt", "new"));
    EXPECT_THAT(c.names("Files"), ElementsAre("FRESH.TXT", "ReadMe", "åsa.txt"));
}

// A path is looked at whole first where it may stand in upper case all along; the directories that do not
// are then spelt one by one, and a new file goes into the directory that is there in whatever case.
TEST(Files, EveryLevelOfAPathTakesItsOwnSpelling) {
    struct Case {
        const char* host;
        const char* newFile;  // where "C:\\ONE\\TWO\\NEW.TXT" is made
    };
    for (const Case& layout :
         {Case{"ONE/TWO/LIST.TXT", "ONE/TWO/NEW.TXT"}, Case{"ONE/TWO/list.txt", "ONE/TWO/NEW.TXT"},
          Case{"one/TWO/LIST.TXT", "one/TWO/NEW.TXT"}, Case{"ONE/two/LIST.TXT", "ONE/two/NEW.TXT"},
          Case{"One/Two/List.Txt", "One/Two/NEW.TXT"}}) {
        Sandbox c;
        c.write(layout.host, layout.host);
        EXPECT_EQ(readFile("C:\\ONE\\TWO\\LIST.TXT").bytes, layout.host);
        EXPECT_EQ(readFile("C:\\one\\two\\list.txt").bytes, layout.host);
        EXPECT_TRUE(replaceFile("C:\\ONE\\TWO\\NEW.TXT", "new")) << layout.host;
        EXPECT_EQ(c.read(layout.newFile), "new") << layout.host;
    }
}

// Of twin directories the upper-case one owns the name, be the file in the other.
TEST(Files, AnUpperCaseDirectoryHidesItsTwinsFiles) {
    Sandbox c;
    c.write("one/two/LIST.TXT", "lower");
    c.makeDirectory("ONE/two");
    EXPECT_FALSE(findFile("C:\\ONE\\TWO\\LIST.TXT"));
    EXPECT_TRUE(replaceFile("C:\\ONE\\TWO\\LIST.TXT", "new"));
    EXPECT_EQ(c.read("ONE/two/LIST.TXT"), "new");
    EXPECT_EQ(c.read("one/two/LIST.TXT"), "lower");
}

TEST(Files, OfTwinsTheUpperCaseOneWinsAndElseTheFirst) {
    Sandbox c;
    for (const char* name : {"a.zip", "A.ZIP", "A.Zip", "b.zip", "B.zip"}) c.write(name, name);
    EXPECT_THAT(namesIn("C:\\"), ElementsAre("A.ZIP", "B.ZIP"));
    EXPECT_EQ(readFile("a.zip").bytes, "A.ZIP");
    EXPECT_EQ(readFile("b.zip").bytes, "B.zip");
}

TEST(Files, ASearchShowsOnlyRegularFilesWithDosNames) {
    Sandbox c;
    for (const char* name :
         {"z.txt", "long-name.txt", "a.b.c", ".hidden", "a b", "a.text", "dot.", "日本", "SUB/X"}) {
        c.write(name, "x");
    }
    fs::create_symlink("z.txt", c.host("link.txt"));
    fs::create_symlink("nowhere", c.host("broken"));
    EXPECT_THAT(namesIn("C:\\"), ElementsAre("LINK.TXT", "Z.TXT"));
    EXPECT_FALSE(deleteFile("long-name.txt"));
    EXPECT_FALSE(findFiles("C:\\NONE\\"));
}

// A link is looked at where it leads: its target's size, kind and replacement; one that leads nowhere is
// no file.
TEST(Files, ALinkIsTakenForWhatItLeadsTo) {
    Sandbox c;
    c.write("DATA/LIST.TXT", "12345");
    fs::create_symlink("DATA/LIST.TXT", c.host("LINK.TXT"));
    fs::create_symlink("DATA", c.host("AREA"));
    fs::create_symlink("NOWHERE", c.host("BROKEN.TXT"));
    EXPECT_EQ(findFile("LINK.TXT").value().size, 5);
    EXPECT_FALSE(findFile("BROKEN.TXT"));
    EXPECT_FALSE(findFile("AREA"));
    EXPECT_TRUE(isDirectory("AREA") && !isDirectory("LINK.TXT"));
    EXPECT_TRUE(isSameFile("LINK.TXT", "AREA\\LIST.TXT"));
    const FileVersion before = versionOf("LINK.TXT");
    EXPECT_EQ(before, versionOf("DATA\\LIST.TXT"));
    EXPECT_TRUE(replaceFile("LINK.TXT", "new"));
    EXPECT_TRUE(fs::is_symlink(c.host("LINK.TXT")));
    EXPECT_EQ(c.read("DATA/LIST.TXT"), "new");
    EXPECT_NE(versionOf("LINK.TXT"), before);
}

TEST(Files, ThereIsNoWayOutOfADrive) {
    Sandbox c;
    c.write("../SECRET", "x");
    c.write("SUB/X", "inside");
    for (const char* path :
         {"..\\SECRET", "C:\\SUB\\..\\..\\SECRET", "../SECRET", "SUB/X", "SUB\\*", "Q:\\X"}) {
        EXPECT_FALSE(readFile(path)) << path;
        EXPECT_FALSE(replaceFile(path, "")) << path;
    }
    EXPECT_EQ(readFile("\\SUB\\..\\SUB\\.\\X").bytes, "inside");
}

TEST(Files, OpeningListsNoDirectoryForUpperOrLowerCaseAndASearchListsOnce) {
    Sandbox c;
    c.write("files/ONE.ZIP", "1");
    c.write("files/two.zip", "2");
    host.directoryListings = 0;
    EXPECT_TRUE(readFile("\\FILES\\one.zip") && readFile("\\Files\\TWO.ZIP"));
    EXPECT_EQ(host.directoryListings, 0);
    EXPECT_THAT(namesIn("\\FILES\\"), SizeIs(2));
    EXPECT_EQ(host.directoryListings, 1);
}

TEST(Files, AFileThatTurnsUpAfterAMissIsFound) {
    Sandbox c;
    usleep(100'000);  // long enough for the directory's listing to be kept
    EXPECT_FALSE(findFile("LATE.ZIP"));
    c.write("Late.Zip", "x");
    EXPECT_TRUE(findFile("LATE.ZIP"));
}

// A run keeps what it found of a path, so that each list is looked up once; what another process does to
// the files between two looks is seen all the same.
TEST(Files, WhatAnotherProcessDoesBetweenTwoLooksIsSeen) {
    Sandbox c;
    c.write("AREA/LIST.TXT", "first");
    c.write("AREA/GONE.ZIP", "1");
    const char* const list = "C:\\AREA\\LIST.TXT";
    EXPECT_EQ(readFile(list).bytes, "first");
    const FileVersion first = versionOf(list);
    EXPECT_TRUE(findFile("C:\\AREA\\GONE.ZIP"));
    EXPECT_FALSE(findFile("C:\\AREA\\LATE.ZIP"));

    c.write("AREA/NEXT", "second");
    fs::rename(c.host("AREA/NEXT"), c.host("AREA/LIST.TXT"));
    EXPECT_NE(versionOf(list), first);
    EXPECT_EQ(readFile(list).bytes, "second");

    // The sysop puts a link in the list's place: it stays a link.
    c.write("OTHER/REAL.TXT", "real");
    fs::remove(c.host("AREA/LIST.TXT"));
    fs::create_symlink("../OTHER/REAL.TXT", c.host("AREA/LIST.TXT"));
    EXPECT_TRUE(replaceFile(list, "fourth"));
    EXPECT_TRUE(fs::is_symlink(c.host("AREA/LIST.TXT")));
    EXPECT_EQ(c.read("OTHER/REAL.TXT"), "fourth");

    fs::remove(c.host("AREA/LIST.TXT"));
    c.write("AREA/list.txt", "third!");
    EXPECT_EQ(readFile(list).bytes, "third!");
    EXPECT_EQ(versionOf(list).size, 6);

    fs::remove(c.host("AREA/GONE.ZIP"));
    c.write("AREA/late.zip", "x");
    EXPECT_FALSE(findFile("C:\\AREA\\GONE.ZIP"));
    EXPECT_EQ(readFile("C:\\AREA\\GONE.ZIP").status, FileStatus::ABSENT);
    EXPECT_TRUE(findFile("C:\\AREA\\LATE.ZIP"));
    EXPECT_THAT(namesIn("C:\\AREA\\"), ElementsAre("LATE.ZIP", "LIST.TXT"));

    // The directory moves away, and another takes its name in another case.
    fs::rename(c.host("AREA"), c.host("OLD"));
    c.write("area/LIST.TXT", "fifth");
    EXPECT_EQ(readFile(list).bytes, "fifth");
    EXPECT_TRUE(replaceFile(list, "sixth"));
    EXPECT_EQ(c.read("area/LIST.TXT"), "sixth");
    EXPECT_EQ(c.read("OTHER/REAL.TXT"), "fourth");
}

TEST(Files, ReadOnlyHoldsForRootAndRenameNeverReplaces) {
    Sandbox c;
    c.write("KEEP", "keep");
    c.write("other", "other");
    c.makeReadOnly("KEEP");
    EXPECT_FALSE(deleteFile("KEEP") || replaceFile("KEEP", "") || appendText("KEEP", "x"));
    EXPECT_FALSE(renameFile("KEEP", "OTHER"));
    EXPECT_EQ(c.read("KEEP") + c.read("other"), "keepother");
    EXPECT_TRUE(renameFile("other", "third"));
    EXPECT_THAT(c.names(), ElementsAre("KEEP", "THIRD"));
}

TEST(Files, AReaderKeepsWritersOut) {
    Sandbox c;
    c.write("LIST", "old");
    {
        const InputFile reader("LIST", Sharing::DENY_WRITE);
        EXPECT_TRUE(readFile("LIST"));
        EXPECT_FALSE(replaceFile("LIST", "new"));
    }
    const NewFile writer("LIST");
    EXPECT_EQ(readFile("LIST").status, FileStatus::UNREADABLE);
    EXPECT_EQ(readFile("NONE").status, FileStatus::ABSENT);
}

TEST(Files, TimesAreLocalAndLimitedLikeSizes) {
    Sandbox c;
    const Environment zone("TZ", "CET-1");
    tzset();
    c.write("A", "");
    c.shell("", "touch -d '1994-01-05 12:45:10 UTC' A && truncate -s 5G OLD && touch -d 1975-06-01 OLD");
    EXPECT_EQ(findFile("A")->time, (DosTime{0x6DA5, 0x1C25}));
    EXPECT_EQ(findFile("OLD")->time, (DosTime{0, 0x0021}));
    EXPECT_EQ(findFile("OLD")->size, UINT32_MAX);
    EXPECT_TRUE(setFileTime("OLD", {0x6DA0, 0x1C25}));
    EXPECT_EQ(findFile("OLD")->time, (DosTime{0x6DA0, 0x1C25}));
}

TEST(Drives, TheRunStartsWhereTheHostIsAndTheProgramGetsADrive) {
    Sandbox c;
    c.makeDirectory("../d/bbs/ra");
    c.addProgram("halvex", "");
    const fs::path before = fs::current_path();
    fs::current_path(c.host("../d/bbs"));
    EXPECT_EQ(startUp("ra/halvex"), "D:\\BBS\\RA\\");
    EXPECT_EQ(absolutePath("x\\y"), "D:\\BBS\\x\\y");
    fs::current_path(before);
    EXPECT_EQ(startUp("halvex"), "Z:\\");
    EXPECT_TRUE(findFile("Z:\\HALVEX"));
    EXPECT_EQ(currentDirectory(), "C:\\");
}

Lines linesOf(std::string_view bytes, size_t maxLength = std::string_view::npos) {
    TextReader reader(bytes);
    Lines lines;
    while (!reader.eof()) lines.emplace_back(reader.readLine(maxLength));
    return lines;
}

TEST(TextFiles, TakeEveryLineEnd) {
    EXPECT_THAT(linesOf("one\r\ntwo\n12345\r\n123456\nlast", 5),
                ElementsAre("one", "two", "12345", "12345", "6", "last"));
    // A CR alone ends a line, also in front of a zero or another control byte; CRs in front of a line feed
    // are one line end with it.
    EXPECT_THAT(linesOf("a\rb\r\0c\r\x0C\r\r\nd\r\re"s),
                ElementsAre("a", "b", std::string("\0c", 2), "\x0C", "d", "", "e"));
    EXPECT_THAT(linesOf("a\r"), ElementsAre("a", ""));
}

TEST(TextFiles, KeepTextBehindCtrlZ) {
    // Only a Ctrl-Z that nothing but line ends, blanks (and what reads as blanks) and more Ctrl-Zs follow
    // closes the text.
    EXPECT_THAT(linesOf("FOO.ZIP before\x1A after\r\nBAR.ZIP b\r\n\x1A"),
                ElementsAre("FOO.ZIP before\x1A after", "BAR.ZIP b", ""));
    EXPECT_THAT(linesOf("last\x1A \r\n\x1A\x1A\n "), ElementsAre("last"));
    EXPECT_THAT(linesOf("last\r\n\x1A\0\x0C\t\v\0"s), ElementsAre("last", ""));
    EXPECT_THAT(linesOf("last\0\x0C"s), ElementsAre("last\0\x0C"s));
    EXPECT_THAT(linesOf("\x1A\x1Ajunk"), ElementsAre("\x1A\x1Ajunk"));
    EXPECT_THAT(linesOf("\x1A"), ElementsAre(""));
}

TEST(TextFiles, AppendedTextStartsItsOwnLineInFrontOfCtrlZ) {
    Sandbox c;
    c.write("A", "open line\x1A");
    EXPECT_TRUE(appendText("A", "more\n") && appendText("B", "first\n") && appendText("B", "second\n"));
    EXPECT_EQ(c.read("A"), "open line\r\nmore\r\n\x1A");
    EXPECT_EQ(c.read("B"), "first\r\nsecond\r\n");
    // Not in front of one that text follows.
    c.write("C", "one\x1Atwo\x1A\r\n");
    EXPECT_TRUE(appendText("C", "three\n"));
    EXPECT_EQ(c.read("C"), "one\x1Atwo\r\nthree\r\n\x1A\r\n");
}

}  // namespace
}  // namespace halvex::test
