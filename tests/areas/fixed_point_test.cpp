// What a save of the package's area files writes, the next load and save write again byte for byte,
// whatever odd texts and bytes the files held before. The files are made up from a seed; set
// HALVEX_SEED and HALVEX_CASE to run a failing case again.
#include <map>
#include <random>

#include "areas/packages/file_groups.h"
#include "areas/packages/maximus_areas.h"
#include "areas/packages/pcboard_conferences.h"
#include "areas/packages/pcboard_dir_list.h"
#include "support/board.h"
#include "support/seed.h"
#include "toolkit/files/record.h"

namespace halvex::test {
namespace {

using namespace testing;

// These are the defaults handed to propertyCases and propertySeed, which settle the values that a
// run uses.
constexpr int CASES = 60;
constexpr uint32_t SEED = 1995;

// Texts in which brackets, blanks, control characters and code page 437 letters are common.
class Maker {
public:
    // The same seed gives the same draws in the same order. Adding or removing a draw anywhere in
    // a generator therefore changes what follows it, and an old failing seed then makes a
    // different file.
    explicit Maker(uint32_t seed) : random_(seed) {}

    // Both ends are included, and low must not be above high.
    int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    // The draw is from 1 to 100, so 20 is true for twenty values in a hundred, and 100 is always
    // true.
    bool chance(int percent) { return number(1, 100) <= percent; }

    char character() {
        // Each of the first five kinds comes once in ten draws, and plain letters and digits take
        // the other half. A zero byte is never made, because it would end a text early.
        switch (number(0, 9)) {
            case 0: return pick("[]()<>{}");
            case 1: return ' ';
            case 2: return static_cast<char>(number(1, 31));
            case 3: return static_cast<char>(number(128, 255));
            case 4: return pick("\\:.%-_*?\"|/=");
            default: return pick("ABCXYZabcxyz0189");
        }
    }

    // Without blanks or control characters.
    char printable() {
        // Starting from 0 makes the loop draw at least once. The cast matters: where char is
        // signed, the characters from 128 up would be negative, and none of them would pass.
        char c = 0;
        while (static_cast<unsigned char>(c) <= ' ') c = character();
        return c;
    }

    // The result may be empty. The cut comes after the insertion, so a text of 28 characters with
    // "[DOS]" put in front becomes 33 and loses its last three at a limit of 30.
    std::string text(int longest) {
        std::string text;
        for (int length = number(0, longest); static_cast<int>(text.size()) < length;) text += character();
        if (chance(20)) text.insert(chance(50) ? 0 : text.size(), "[DOS]");
        return text.substr(0, static_cast<size_t>(longest));
    }

    // Never empty, unlike text, since the length is drawn from 1.
    std::string word(int longest) {
        std::string word;
        for (int length = number(1, longest); static_cast<int>(word.size()) < length;) word += printable();
        return word;
    }

    // Zero bytes are possible here, so records filled this way hold leftovers that the loader has
    // to cope with.
    std::string bytes(size_t count) {
        std::string bytes(count, '\0');
        for (char& c : bytes) c = static_cast<char>(number(0, 255));
        return bytes;
    }

    // A length byte that may claim more than the field has room for. The characters that it counts are
    // there, since a zero byte among them makes the file damaged.
    std::string counted(int room) {
        std::string text = this->text(room);
        // One time in ten the length byte has nothing to do with the text. With a room of 40, a
        // length of 200 fills the text up to 40 characters and claims 160 more; a length of 3
        // leaves surplus characters behind the counted ones.
        const int length = chance(10) ? number(0, 255) : static_cast<int>(text.size());
        while (static_cast<int>(text.size()) < std::min(length, room)) text += character();
        return static_cast<char>(length) + text;
    }

    // The set must not be empty, since the highest index would then be -1.
    char pick(std::string_view from) { return from[static_cast<size_t>(number(0, int(from.size()) - 1))]; }

private:
    std::mt19937 random_;
};

// Overwrites in place, and keeps the record's length as long as the bytes fit. Bytes that reach
// past the end would lengthen it, and an offset past the end throws.
void put(std::string& record, size_t offset, const std::string& bytes) {
    record.replace(offset, bytes.size(), bytes);
}

// One file in five gets a tail of at least one byte and less than a whole record, as a cut-off
// write would leave it.
std::string withPartialRecord(Maker& make, std::string file, size_t recordSize) {
    return make.chance(20) ? file + make.bytes(static_cast<size_t>(make.number(1, int(recordSize) - 1)))
                           : file;
}

// RemoteAccess 2.00 has records of 168 bytes with the name at 4; the other types here have 126
// with the name at 0. No records at all is a valid outcome.
std::string filesRa(Maker& make, BbsType type, int groupCount = 0) {
    const bool isNew = type == BBS_RA_200;
    const size_t size = isNew ? 168 : 126;
    std::string file;
    for (int records = make.number(0, 12); records > 0; --records) {
        std::string record = make.chance(20) ? zeroBytes(size) : make.bytes(size);
        // The single zero byte makes an empty name but leaves the bytes behind it, so unused
        // records with odd contents come up too.
        put(record, isNew ? 4 : 0, make.chance(15) ? std::string(1, '\0') : make.counted(isNew ? 40 : 30));
        const std::string drive = make.chance(50) ? "c:" : "";
        put(record, isNew ? 46 : 32, make.chance(10) ? make.counted(40) : counted(drive + make.text(30)));
        if (isNew) {
            // The references go up to two past the last group, so some name a group that does not
            // exist. They are put in after the random filling, which would otherwise give mostly
            // senseless numbers.
            for (const size_t group : {111, 148, 150, 152})
                put(record, group, littleEndian(static_cast<uint32_t>(make.number(0, groupCount + 2)), 2));
        }
        file += record;
    }
    return file;
}

std::string fileGroups(Maker& make, int count) {
    std::string file;
    for (int group = 0; group < count; ++group) {
        std::string record = make.bytes(153);
        put(record, 2, make.counted(40));
        file += record;
    }
    return file;
}

std::string conferenceFile(Maker& make) {
    // The record length varies from file to file and is written in front, so the part beyond the
    // first 548 bytes has to survive as well.
    const size_t size = static_cast<size_t>(make.number(548, 700));
    std::string file = littleEndian(static_cast<uint32_t>(size), 2);
    for (int records = make.number(1, 8); records > 0; --records) {
        std::string record = make.chance(20) ? zeroBytes(size) : make.bytes(size);
        // These texts end with a zero byte, and what follows in the field stays random. The room
        // leaves space for that byte: 13 characters and the zero fill offsets 0 to 13.
        for (const auto& [offset, room] :
             {std::pair{0, 13}, {156, 28}, {185, 25}, {212, 28}, {241, 25}, {482, 32}})
            put(record, static_cast<size_t>(offset), make.text(room) + '\0');
        file += record;
    }
    return withPartialRecord(make, file, size);
}

// A record is 95 bytes of text filled up with blanks and one last byte. One in ten is random
// throughout that text.
std::string dirList(Maker& make) {
    std::string file;
    for (int records = make.number(0, 10); records > 0; --records) {
        if (make.chance(10)) {
            file += make.bytes(95) + static_cast<char>(make.number(0, 5));
            continue;
        }
        std::string record(95, ' ');
        put(record, 0, make.word(make.chance(90) ? 20 : 30));
        // An empty word puts nothing in, so the directory field stays blank.
        put(record, 30, make.chance(10) ? std::string() : make.word(30));
        if (make.chance(10)) put(record, 24, make.word(6) + ' ');  // a second word, which is not read
        put(record, 60, make.text(35));
        file += record + static_cast<char>(make.number(0, 5));
    }
    return file;
}

// Maximus's own compiler, as far as FILEAREA.CTL goes: a keyword and its value on each line, the value
// from the first character that is not a blank.
class AreaCompiler {
public:
    // A line such as "  FileAccess      Hidden" becomes the keyword FileAccess and the value
    // Hidden. Blank lines and those that begin with % are skipped.
    void compile(const std::string& controlFile) {
        for (const std::string& line : linesOf(controlFile)) {
            const size_t start = line.find_first_not_of(' ');
            if (start == std::string::npos || line[start] == '%') continue;
            // The minimum turns a search without a result into the end of the line, so a keyword
            // that stands alone gets an empty value and substr does not throw. Blanks at the end
            // of a value are kept.
            const size_t end = std::min(line.find(' ', start), line.size());
            const std::string value = line.substr(std::min(line.find_first_not_of(' ', end), line.size()));
            take(line.substr(start, end - start), value);
        }
    }

    std::string areas;
    std::string index;

private:
    // Goes from name to number by trying the name of each level, so it needs no table of its own.
    // An unknown name fails the test, and the 0 is there just to let it go on.
    static int levelNamed(const std::string& name) {
        for (int level = LOWEST_PRIVILEGE; level <= HIDDEN_PRIVILEGE; ++level) {
            if (privilegeName(level) == name) return level;
        }
        ADD_FAILURE() << "no such level: " << name;
        return 0;
    }

    // Area begins a fresh record, the keywords after it fill that in, and End adds it to both
    // files. Text before the first Area would have no record to go into.
    void take(const std::string& keyword, const std::string& value) {
        if (keyword == "Area") {
            record_ = recordWith(1120, {{0, "ADAT"}, {8, value}});
        } else if (keyword == "FileAccess") {
            put(record_, 798, littleEndian(static_cast<uint16_t>(levelNamed(value)), 2));
        } else if (keyword == "FileOverride") {
            // Overrides take 8 bytes each from 980, with the level first and the key at the sixth
            // byte. "Z Disgrace" as the second one puts the level at 988 and Z at 994. The count
            // goes up in the second put, so that both use the same entry.
            put(record_, 980 + 8 * overrides_,
                littleEndian(
                    static_cast<uint16_t>(levelNamed(value.substr(std::min<size_t>(2, value.size())))), 2));
            put(record_, 986 + 8 * overrides_++, value.substr(0, 1));
        } else if (keyword == "End") {
            // The index entry holds the offset at which the record is about to begin, 0 for the
            // first and 1120 for the second, so it must be made before the record is added.
            index += recordWith(14, {{0, littleEndian(static_cast<uint32_t>(areas.size()), 4)},
                                     {4, std::string(RecordReader(record_).terminatedText(8, 10))}});
            areas += record_;
            // Without this the next area's overrides would go on after the last area's entries.
            overrides_ = 0;
        } else {
            // An unknown keyword is a failure and not skipped, so a keyword that the save starts
            // to write has to be added to the table.
            const auto field = TEXT_FIELDS.find(keyword);
            if (field == TEXT_FIELDS.end())
                ADD_FAILURE() << "no such keyword: " << keyword;
            else
                put(record_, field->second, value);
        }
    }

    // The offsets are those at which writeMaximusAreas puts the same fields; the two must be
    // changed together.
    inline static const std::map<std::string, size_t> TEXT_FIELDS = {
        {"FileInfo", 718},      {"Download", 398},     {"Upload", 478},
        {"FileBarricade", 558}, {"FileMenuname", 815}, {"Filelist", 638},
    };

    std::string record_;
    size_t overrides_ = 0;
};

// A value that begins with a blank, or with a control character, which is written as one, would lose it
// in any reader of keyword lines; such texts are not made here.
std::string maximusText(Maker& make, int longest) {
    // An empty text is left as it is, and just the first character is replaced, so blanks and
    // control characters can still come later.
    std::string text = make.text(longest);
    if (!text.empty()) text[0] = make.printable();
    return text;
}

// SILT reads one word for a path or a menu name; now and then one has a blank, which the save refuses.
std::string maximusWord(Maker& make, int longest) {
    // Kept rare, because one such word makes the save refuse the whole file, and that case then
    // checks nothing more.
    if (make.chance(1)) return maximusText(make, longest);
    return make.chance(20) ? "" : make.word(longest);
}

void writeMaximusAreas(Maker& make, Board& board) {
    std::string areas;
    std::string index;
    for (int records = make.number(1, 8); records > 0; --records) {
        const std::string tag =
            make.chance(10) ? make.word(3) + make.pick(" \t") + make.word(3) : make.word(10);
        // The record with the wrong mark is never the first, so at least one good one is there.
        // The x behind the area's description keeps it from being empty or ending in a blank.
        std::string record =
            // Not one area record would be a damaged AREA.DAT, which is refused.
            recordWith(1120, {{0, make.chance(5) && !areas.empty() ? "ADAX" : "ADAT"},
                              {8, tag},
                              {398, maximusWord(make, 60)},
                              {478, maximusWord(make, 60)},
                              {558, maximusWord(make, 60)},
                              {638, make.chance(30) ? "c:\\lists\\a.lst" : maximusWord(make, 60)},
                              {718, maximusText(make, 70) + "x"},
                              {798, littleEndian(static_cast<uint16_t>(make.number(-4, 14)), 2)},
                              {815, maximusWord(make, 40)}});
        // There is room for 16 overrides, and about one in five is filled, so gaps between them
        // are common. The control file has no gaps, which means that the entries move together on
        // the way through the compiler.
        for (size_t entry = 0; entry < 16; ++entry) {
            if (!make.chance(20)) continue;
            put(record, 980 + 8 * entry, littleEndian(static_cast<uint16_t>(make.number(-3, 12)), 2));
            put(record, 986 + 8 * entry, std::string(1, make.chance(1) ? ' ' : make.printable()));
        }
        // An extra index entry with a blank tag and offset 0 comes before the real one now and
        // then, so entries and records do not always pair up by position.
        if (make.chance(10)) index += recordWith(14, {{4, " "}});
        // The offset is taken before the record is added. The tag is cut to the 10 characters that
        // the entry has after its 4 bytes of offset.
        index += recordWith(
            14, {{0, littleEndian(static_cast<uint32_t>(areas.size()), 4)}, {4, tag.substr(0, 10)}});
        areas += record;
    }
    board.write("BBS/AREA.DAT", areas);
    board.write("BBS/AREA.NDX", index);
}

// Runs every case, and stops at the first that fails.
void forEachCase(const std::function<void(Maker&)>& check) {
    const uint32_t seed = propertySeed(SEED);
    const int cases = propertyCases(CASES);
    // HasFailure looks at the whole current test, so in a test that calls this for several types,
    // a failure in one also stops the cases of the next.
    for (int number = 1; number <= cases && !Test::HasFailure(); ++number) {
        if (!propertyCaseRuns(number)) continue;
        SCOPED_TRACE(formatString("HALVEX_SEED=%u HALVEX_CASE=%d, of %d cases", seed, number, cases).view());
        // The generator starts afresh from the seed and the case number, not from where the last
        // case ended. That is what lets a single case be run by itself.
        Maker make(caseSeed(seed, number));
        check(make);
    }
}

std::string loadAndSaveFilesRa(Board& board) {
    // The save is not tried when the load has failed, so a refused file is not overwritten.
    EXPECT_TRUE(loadFileAreas(AreaLoad::FOR_EDITING) && saveFileAreas());
    return board.read("BBS/FILES.RA");
}

TEST(FixedPoint, FilesRaOfEachVersion) {
    for (const BbsType type : {BBS_RA_111, BBS_RA_200, BBS_PROBOARD}) {
        Board board(type, {});
        forEachCase([&](Maker& make) {
            board.write("BBS/FILES.RA", filesRa(make, type));
            // The first save may well differ from the made file, since odd bytes are put in order
            // there. The property is that a second round changes nothing more.
            const std::string first = loadAndSaveFilesRa(board);
            EXPECT_EQ(loadAndSaveFilesRa(board), first) << type;
        });
    }
}

std::string loadAndSaveGroups(Board& board) {
    // The areas have to be loaded before the groups are written, because they hold references to
    // the groups. Both files are returned together, so a change in either one is noticed.
    EXPECT_TRUE(loadFileAreas(AreaLoad::FOR_EDITING));
    DList<FileGroup> groups;
    EXPECT_TRUE(readFileGroups(groups) && writeFileGroups(groups));
    return board.read("BBS/FGROUPS.RA") + board.read("BBS/FILES.RA");
}

TEST(FixedPoint, FileGroupsWithTheirAreas) {
    Board board(BBS_RA_200, {});
    forEachCase([&](Maker& make) {
        const int groups = make.number(0, 6);
        // The areas get the same number of groups as the file below, so that most references name
        // a group that exists.
        board.write("BBS/FILES.RA", filesRa(make, BBS_RA_200, groups));
        board.write("BBS/FGROUPS.RA", fileGroups(make, groups));
        const std::string first = loadAndSaveGroups(board);
        EXPECT_EQ(loadAndSaveGroups(board), first);
    });
}

std::string loadAndSaveConferences(Board& board) {
    ConferenceFile file;
    // A file that loads but cannot be edited also fails here, since the made records are meant to
    // be accepted.
    EXPECT_TRUE(loadConferenceFile(file) && file.isEditable() && saveConferenceFile(file));
    return board.read("BBS/MAIN/CNAMES.@@@");
}

TEST(FixedPoint, ConferenceFile) {
    Board board(BBS_PCB_150, {});
    forEachCase([&](Maker& make) {
        board.write("BBS/MAIN/CNAMES.@@@", conferenceFile(make));
        const std::string first = loadAndSaveConferences(board);
        EXPECT_EQ(loadAndSaveConferences(board), first);
    });
}

std::string loadAndSaveDirList(Board& board) {
    Conference conference;
    conference.name = "Club";
    conference.dirListFile = "C:\\BBS\\CLUB\\DIR.LST";
    // The areas go into the global list, which saveFileAreas then writes without being told the
    // file.
    EXPECT_TRUE(loadConferenceAreas(fileAreaList, conference) && saveFileAreas());
    return board.read("BBS/CLUB/DIR.LST");
}

TEST(FixedPoint, DirListKeepsEveryDescription) {
    Board board(BBS_PCB_150, {});
    forEachCase([&](Maker& make) {
        board.write("BBS/CLUB/DIR.LST", dirList(make));
        // Damaged and doubled words may be put in order by the first save, and from then on the
        // file has to stay the same.
        const std::string first = loadAndSaveDirList(board);
        EXPECT_EQ(loadAndSaveDirList(board), first);
    });
}

// What SILT reads as one word, and a key override's one character, hold no blank or control character.
bool siltTakesEveryArea() {
    // The cast keeps the characters from 128 up from counting as control characters. An empty text
    // passes, since it has nothing in it to split.
    const auto isWord = [](std::string_view text) {
        return std::ranges::none_of(text, [](char c) { return static_cast<unsigned char>(c) <= ' '; });
    };
    return std::ranges::all_of(fileAreaList, [&](const FileArea& area) {
        // Part of the words are members of the area, and the rest are in its Maximus record. The
        // two together have to cover what the save refuses, or the expectation below would be
        // wrong.
        const MaximusAreaRecord record = readMaximusRecord(area);
        return isWord(area.tag) && isWord(area.path) && isWord(area.listFile) && isWord(record.uploadPath) &&
               isWord(record.barricade) && isWord(record.menuName) &&
               std::ranges::all_of(record.overrides,
                                   [&](const KeyOverride& entry) { return isWord(entry.key); });
    });
}

// FILEAREA.CTL as it is written from AREA.DAT, or nothing when the save is refused.
std::string loadAndWriteControlFile(Board& board) {
    EXPECT_TRUE(loadFileAreas(AreaLoad::FOR_EDITING));
    // Without this, a save that wrote nothing would go unnoticed, as the file of the last round
    // would be read again.
    std::filesystem::remove(board.host("BBS/FILEAREA.CTL"));
    if (!siltTakesEveryArea()) {
        EXPECT_FALSE(saveFileAreas());
        // The board is kept from case to case and its messages pile up, so the last one is the one
        // that belongs to this save.
        EXPECT_THAT(board.messages.back(), AllOf(StartsWith("Not saved. Area "), HasSubstr(" has a blank ")));
        return "";
    }
    board.press("<Esc>");  // to the question whether SILT is to run
    EXPECT_TRUE(saveFileAreas());
    const std::string text = board.read("BBS/FILEAREA.CTL");
    // Other control characters must have become blanks by now, since one inside a value would not
    // survive a reader of lines.
    EXPECT_TRUE(std::ranges::none_of(
        text, [](char c) { return c != '\r' && c != '\n' && static_cast<unsigned char>(c) < ' '; }));
    return text;
}

TEST(FixedPoint, FileAreaControlFileThroughItsCompiler) {
    Board board(BBS_MAX_200, {});
    // Some of the made areas name this list, so it has to be there, even if empty.
    board.write("LISTS/A.LST", "");
    forEachCase([&](Maker& make) {
        writeMaximusAreas(make, board);
        const std::string first = loadAndWriteControlFile(board);
        // A refused save has no control file to compile, and the helper has already checked the
        // refusal.
        if (first.empty()) return;
        AreaCompiler compiler;
        compiler.compile(first);
        // The compiled files replace the made ones, so the second load sees what the control file
        // said and nothing else. Any value that it left out or altered comes back as a difference
        // in the text.
        board.write("BBS/AREA.DAT", compiler.areas);
        board.write("BBS/AREA.NDX", compiler.index);
        EXPECT_EQ(loadAndWriteControlFile(board), first);
    });
}

}  // namespace
}  // namespace halvex::test
