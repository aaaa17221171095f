// Lists, FILE_ID.DIZ files and header templates as a real CD holds them: zeros, tabs, form feeds and
// vertical tabs among the words, lines that end in CR alone, a Ctrl-Z in the middle and at the end, and the
// sysop's own lines at the top. Through saves and Update Header, with the area renamed, renumbered and given
// another security in between, no text is lost, the header stands once, and the sysop's lines stay.
#include <random>

#include "support/program.h"
#include "support/seed.h"

namespace halvex::test {
namespace {

using namespace testing;
using namespace std::literals;

using MessyLists = EachFormat;
INSTANTIATE_TEST_SUITE_P(, MessyLists, ValuesIn(ONE_PACKAGE_PER_FORMAT), nameOfPackage);

constexpr int CASES = 25;
constexpr uint32_t SEED = 1994;
const std::string MARK = "#HDR#";  // in the template's first piece, so that every header shows it once

// What is left of a text when blanks count for nothing: every byte that a reader may make a blank or a line
// end goes.
std::string visible(std::string_view text) {
    std::string kept;
    for (const char c : text) {
        if (std::string_view(" \t\v\f\r\n\x1A\0"sv).find(c) == std::string_view::npos) kept += c;
    }
    return kept;
}

std::string visible(const Lines& lines) {
    std::string kept;
    for (const std::string& line : lines) kept += visible(line);
    return kept;
}

size_t countOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++count;
    return count;
}

class Generator {
public:
    explicit Generator(uint32_t seed) : random_(seed) {}

    int upTo(int count) { return std::uniform_int_distribution(0, count - 1)(random_); }
    bool chance(int percent) { return upTo(100) < percent; }
    template <class T>
    T pick(std::initializer_list<T> choices) {
        return *(choices.begin() + upTo(static_cast<int>(choices.size())));
    }

    // What stands between two words. `lineEnds` allows a CR alone, which a record's text has no use for.
    std::string between(bool lineEnds) {
        if (!chance(35)) return " ";
        switch (upTo(lineEnds ? 9 : 8)) {
            case 0: return "\t";
            case 1: return " \t  ";
            case 2: return "\v";
            case 3: return "\f";
            case 4: return lineEnds ? " \0 "s : " ";
            case 5: return "\x1A";
            case 6: return " \x01";
            case 7: return "\x1F ";
            default: return "\r";
        }
    }

    // Never only digits, so that no piece of a line reads as the size or date of a DIR entry, and never
    // beginning with a mark of a continuation line.
    std::string word() {
        return pick(
            {"alpha", "Beta", "g4mma", "(delta)", "eps-ilon", "ZETA!", "\x80\x81x", "th\xE9ta", "iota."});
    }

    std::string words(int count, bool lineEnds) {
        std::string text = word();
        for (int i = 1; i < count; ++i) text += between(lineEnds) + word();
        return text;
    }

    // The lines at the top of a list on a CD: who made the collection, and where it came from.
    Lines topLines() {
        Lines lines;
        for (int count = upTo(4), i = 0; i < count; ++i) {
            lines.push_back(pick<std::string>({"  Welcome to my area", "  --- uploads are checked ---",
                                               "SIMTEL collection, path \\MSDOS\\UTIL",
                                               "==============", "-- Files for " + words(2, false) + " --"}));
        }
        return lines;
    }

    std::string headerTemplate() {
        const auto field = [this](char code, int least, int most) {
            return "%" + std::string(1, code) +
                   std::string(static_cast<size_t>(least + upTo(most - least + 1) - 2), '_');
        };
        std::vector<std::string> pieces = {
            "* " + MARK + " Area " + field('A', 4, 20),
            "* No." + field('N', 3, 5),
            "* Level " + field('S', 3, 5),
            "* Files " + field('F', 3, 6),
            "* New " + field('G', 3, 6),
            "* Bytes " + field('B', 6, 14),
            "* NewBytes " + field('C', 6, 14),
            "* On " + field('D', 6, 12),
            "* At " + field('T', 5, 5),
            "* " + words(2, false),
        };
        std::string text;
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (i > 0)
                text += chance(50) ? pick<std::string>({"\r\n", "\r", "\n", " \x0C\r\n"}) : between(false);
            text += pieces[i];
        }
        if (chance(30)) text += "\r\n" + pick<std::string>({"  \t\v", "\0"s, "   \r", ""});
        return text + pick<std::string>({"\r\n", "", "\r\n\x1A", "\x1A\r\n\x1A\x1A"});
    }

    // A DIZ's visible text goes as far as its first line of blanks.
    std::string diz() {
        std::string text = words(2 + upTo(4), true);
        for (int count = upTo(3), i = 0; i < count; ++i)
            text += pick<std::string>({"\r\n", "\r", "\r\0"s, "\n"}) + words(1 + upTo(4), true);
        return text + pick<std::string>({"\r\n", "\r\n\r\nnot this\r\n", "\x1A", "\r\n\x0C\r\nnor this"});
    }

    std::mt19937 random_;
};

// The lines up to the first blank one, as a FILE_ID.DIZ is read.
std::string dizText(std::string_view bytes) {
    std::string text;
    std::string line;
    const auto lineIsBlank = [&line] { return visible(line).empty(); };
    for (size_t at = 0; at <= bytes.size(); ++at) {
        const bool ends = at == bytes.size() || bytes[at] == '\n' || bytes[at] == '\r';
        if (!ends) {
            line += bytes[at];
            continue;
        }
        if (lineIsBlank()) break;
        text += visible(line);
        line.clear();
        if (at < bytes.size() && bytes[at] == '\r') {
            size_t after = at;
            while (after < bytes.size() && bytes[after] == '\r') ++after;
            if (after < bytes.size() && bytes[after] == '\n') at = after;
        }
    }
    return text;
}

struct Entry {
    std::string name;
    std::string description;
};

// One list in the bytes of the board's format, and what of it must be there for good.
struct MessyList {
    Lines top;
    std::vector<Entry> entries;
    Lines comments;  // below the entries

    std::string mustKeep() const {
        std::string kept = visible(top);
        for (const Entry& entry : entries) kept += entry.name + visible(entry.description);
        return kept + visible(comments);
    }
};

MessyList drawList(Generator& generate, bool isDatabase) {
    MessyList list{generate.topLines(), {}, {}};
    for (int count = 1 + generate.upTo(5), i = 0; i < count; ++i) {
        std::string description = generate.words(1 + generate.upTo(8), !isDatabase);
        // The board breaks a record's description into lines with CR LF.
        if (isDatabase && generate.chance(30)) description = generate.word() + "\r\n" + description;
        list.entries.push_back({"FILE" + std::to_string(i) + ".ZIP", description});
    }
    if (generate.chance(40)) list.comments.push_back("-- end of " + generate.words(2, !isDatabase));
    return list;
}

std::string leftAligned(std::string text, size_t width) {
    if (text.size() < width) text.resize(width, ' ');
    return text;
}

void writeTextList(const Board& board, const MessyList& list, Generator& generate) {
    std::string bytes;
    const auto lineEnd = [&generate] { return generate.pick<std::string>({"\r\n", "\r\n", "\n", "\r"}); };
    for (const std::string& line : list.top) bytes += line + lineEnd();
    for (const Entry& entry : list.entries) {
        if (programConfig.isPcboard()) {
            bytes += leftAligned(entry.name, 12) + "       12  01-02-95  " + entry.description + lineEnd();
        } else {
            bytes += leftAligned(entry.name, 13) + entry.description + lineEnd();
        }
    }
    for (const std::string& line : list.comments) bytes += line + lineEnd();
    bytes += generate.pick<std::string>({"", "\x1A", "\r\n\x1A", "\x1A\x1A\r\n"});
    board.write(board.listPath(1), bytes);
}

void writeDatabase(const Board& board, const MessyList& list) {
    std::string headers;
    std::string texts;
    const auto add = [&](const std::string& name, const std::string& text) {
        headers += recordWith(194, {{0, counted(name)}, {170, littleEndian(texts.size(), 4)}});
        texts += text + '\0';
    };
    for (const std::string& line : list.top) add("", line);
    for (const Entry& entry : list.entries) {
        add(entry.name, entry.description);
    }
    for (const std::string& line : list.comments) add("", line);
    board.write(board.listPath(1), headers);
    board.write("BBS/FDB/TXT/FDB1.TXT", texts);
}

enum class Step { SAVE, UPDATE_HEADER, CHANGE_AREA };

std::string stored(const Board& board) {
    std::string bytes = board.read(board.listPath(1));
    if (programConfig.bbsType == BBS_RA_200) bytes += board.read("BBS/FDB/TXT/FDB1.TXT");
    return bytes;
}

// As Update Header does it, one area.
void updateHeader() {
    Loaded list(1, LOAD_PROGRESS | LOAD_SCAN);
    ASSERT_EQ(list.result, Load::DONE);
    list.removeHeader(Board::area(1));
    list.updateHeader(Board::area(1));
    EXPECT_TRUE(saveDescList(list, SAVE_NO_ORPHANS));
}

void checkCase(BbsType type, Generator& generate, const std::string& trace) {
    const bool isDatabase = type == BBS_RA_200;
    const MessyList list = drawList(generate, isDatabase);
    const std::string headerTemplate = generate.headerTemplate();
    const bool withDiz = generate.chance(30);
    const std::string diz = withDiz ? generate.diz() : "";
    const bool autoWrap = generate.chance(40);

    Board board(type, {{}});
    programConfig.useAutoWrap = programConfig.wrapByDefault = autoWrap;
    programConfig.autoFileIdOrphans = programConfig.autoAddOrphans = withDiz;
    programConfig.defaultDescriptions = {};
    isDatabase ? writeDatabase(board, list) : writeTextList(board, list, generate);
    board.write("HALVEX/INFBBS.HVX", headerTemplate);
    if (withDiz) {
        board.write("../d/file_id.diz", diz);
        board.shell("../d", "zip -q NEW.ZIP file_id.diz && mv NEW.ZIP ../c/FILES/A1 && rm file_id.diz");
    }
    SCOPED_TRACE(testing::Message() << trace << "\ntemplate: " << PrintToString(headerTemplate)
                                    << "\nlist file: " << PrintToString(stored(board))
                                    << "\nDIZ: " << PrintToString(diz) << (autoWrap ? "\nUse AutoWrap" : ""));

    std::string mustKeep = list.mustKeep();
    bool hasHeader = false;
    bool dizWritten = false;
    for (int count = 2 + generate.upTo(5), step = 0; step < count && !testing::Test::HasFailure(); ++step) {
        const auto kind = static_cast<Step>(generate.upTo(3));
        switch (kind) {
            case Step::SAVE: {
                Loaded loaded(1);
                EXPECT_TRUE(saveDescList(loaded, SAVE_ORPHANS));
                if (withDiz && !dizWritten) mustKeep += "NEW.ZIP" + dizText(diz);
                dizWritten = withDiz;
                break;
            }
            case Step::UPDATE_HEADER: {
                updateHeader();
                const std::string once = stored(board);
                updateHeader();
                EXPECT_EQ(stored(board), once) << "Update Header twice";
                hasHeader = true;
                break;
            }
            case Step::CHANGE_AREA: {
                FileArea& area = Board::area(1);
                area.name = generate.pick<std::string>({"Games", "Door Games & More", "", "Utilities (DOS)",
                                                        "A really long name for an area", "1994"});
                // The database's files are named after the number.
                if (!isDatabase) area.number = generate.pick({1, 7, 42, 999});
                area.security = generate.pick({0, 5, 100, 32000});
                break;
            }
        }
        const std::string now = visible(textsOf(Loaded(1, 0)));
        EXPECT_EQ(countOf(now, MARK), hasHeader ? 1U : 0U) << "after step " << step << ": " << now;
        EXPECT_TRUE(now.ends_with(mustKeep)) << "after step " << step << ":\n"
                                             << now << "\nmust end in\n"
                                             << mustKeep;
    }
    EXPECT_THAT(board.messages, IsEmpty());
}

TEST_P(MessyLists, LoseNoTextAndKeepOneHeaderWhateverTheyHold) {
    const uint32_t seed = propertySeed(SEED);
    const int cases = propertyCases(CASES);
    Generator generate(seed);
    for (int run = 1; run <= cases && !HasFailure(); ++run)
        checkCase(GetParam(), generate,
                  formatString("HALVEX_SEED=%u, case %d of %d", seed, run, cases).c_str());
}

}  // namespace
}  // namespace halvex::test
