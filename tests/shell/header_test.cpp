// Update Header (/U) and the editor's Alt-H, whatever the sysop has drawn in the header template.
#include <optional>
#include <random>

#include "support/faults.h"
#include "support/line_settings.h"
#include "support/program.h"
#include "support/seed.h"

namespace halvex::test {
namespace {

using namespace testing;

using UpdateHeader = EachFormat;
INSTANTIATE_TEST_SUITE_P(, UpdateHeader, ValuesIn(ONE_PACKAGE_PER_FORMAT), nameOfPackage);

const char* const TEMPLATE_FILE = "HALVEX/INFBBS.HVX";

// All that an area's list is kept in, byte for byte.
std::string stored(const Board& board, int area) {
    std::string bytes = board.read(board.listPath(area));
    if (programConfig.bbsType != BBS_RA_200) return bytes;
    for (const std::string kind : {"TXT", "IDX"})
        bytes += board.read("BBS/FDB/" + kind + "/FDB" + std::to_string(area) + "." + kind);
    return bytes;
}

Lines loaded(int area) {
    return textsOf(Loaded(area));
}

// The program leaves no areas behind.
int runAndReload(Board& board, const Lines& switches) {
    const int exitCode = runProgram(board, switches);
    board.useXms(programConfig.xmsKb);
    return exitCode;
}

// As an earlier run wrote it.
void writeOnTop(int area, const Lines& header) {
    Loaded list(area);
    DescLine* first = list.lines.head();
    for (const std::string& text : header) list.insertPlainLine(first, text);
    EXPECT_TRUE(saveDescList(list, SAVE_NO_ORPHANS));
}

bool endsWith(const Lines& lines, const Lines& end) {
    return lines.size() >= end.size() && std::equal(end.rbegin(), end.rend(), lines.rbegin());
}

TEST_P(UpdateHeader, ChangesNoListWhoseHeaderCouldNotBeRead) {
    const std::vector<Lines> lists = {{"ONE.ZIP      one"}, {"TWO.ZIP      two"}};
    Board done(GetParam(), lists);
    done.write(TEMPLATE_FILE, "Files %F_ of %A_____\r\n");
    EXPECT_EQ(runProgram(done, {"/U"}), 0);
    for (int failing = 1;; ++failing) {
        Board board(GetParam(), lists);
        board.write(TEMPLATE_FILE, "Files %F_ of %A_____\r\n");
        const std::string before[] = {stored(board, 1), stored(board, 2)};
        int reads = 0;
        host.faultOnFile = [&](const std::string& call, const std::string& path) {
            return call == "read" && path.ends_with("/INFBBS.HVX") && ++reads == failing ? EIO : 0;
        };
        const int exitCode = runProgram(board, {"/U"});
        host.faultOnFile = nullptr;
        if (reads < failing) break;
        EXPECT_EQ(exitCode, 1) << failing;
        EXPECT_THAT(board.messages, Contains("Cannot open C:\\HALVEX\\infbbs.hvx, please check!")) << failing;
        int unchanged = 0;
        for (int area = 1; area <= 2; ++area) {
            unchanged += stored(board, area) == before[area - 1];
            EXPECT_THAT(stored(board, area), AnyOf(before[area - 1], stored(done, area))) << failing;
        }
        EXPECT_GE(unchanged, 1) << failing;
    }
}

TEST_P(UpdateHeader, ReplacesTheWholeHeaderWhereverItsEmptyLinesAndNamesStand) {
    // The sysop's own lines at the top are no header, and stay below it.
    const Lines list = {" a comment", "", "ONE.ZIP      one", "TWO.ZIP      two"};
    const std::pair<std::string, Lines> cases[] = {
        {"\xC9\xCD\xBB\r\n\r\n", {"\xC9\xCD\xBB", "", ""}},
        {"Files %F_ of %A_____\r\n", {"Files   2 of Area 1 ", ""}},
        {"\xC9 top\r\n\r\n bottom\r\n", {"\xC9 top", "", " bottom", ""}},
    };
    for (const auto& [headerTemplate, header] : cases) {
        Board board(GetParam(), {list});
        board.write(TEMPLATE_FILE, headerTemplate);
        EXPECT_EQ(runAndReload(board, {"/U"}), 0);
        Lines expected = header;
        expected.insert(expected.end(), list.begin(), list.end());
        EXPECT_EQ(board.joinedList(1), expected);
        const std::string once = stored(board, 1);
        EXPECT_EQ(runAndReload(board, {"/U"}), 0);
        EXPECT_EQ(stored(board, 1), once) << headerTemplate;

        // A header without the box corner is a header all the same.
        const Lines before = loaded(1);
        edit(board, 1, "<Alt-H><Alt-X>");
        edit(board, 1, "<Alt-H><Alt-H><Alt-X>");
        EXPECT_EQ(loaded(1), Lines(before.end() - 5, before.end())) << headerTemplate;
        edit(board, 1, "<Alt-H><Alt-X>");
        EXPECT_EQ(stored(board, 1), once) << headerTemplate;
    }
}

// One piece of a template line: text as it stands, or a field of this width.
struct Piece {
    std::string text;
    char code = 0;  // as written: upper or lower case, or none for a '%' at the line's end
    int width = 0;
};
using TemplateLine = std::vector<Piece>;

std::string leftAligned(const std::string& text, int width) {
    std::string value = text.substr(0, static_cast<size_t>(width));
    value.resize(static_cast<size_t>(width), ' ');
    return value;
}

std::string rightAligned(const std::string& text, int width) {
    return std::string(static_cast<size_t>(std::max(0, width - static_cast<int>(text.size()))), ' ') + text;
}

std::string grouped(int64_t number) {
    std::string digits = std::to_string(number);
    for (auto at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), ",");
    return digits;
}

// Sysops' templates: boxes of double lines or of ASCII, lines that begin like a file name, bare fields, and
// empty and blank lines anywhere. Some figures outgrow their fields.
class Generator {
public:
    // PCBoard reads a line of a word and a number, such as "12:30     20", as the entry of a file, and
    // writes it back as one; there a line of fields begins with a blank.
    // `longLines` adds lines that begin like a file name and are longer than a wrapped entry may be.
    Generator(unsigned seed, bool forDirFile, bool longLines = false)
        : random_(seed), fieldsAtStart_(forDirFile ? " " : ""), longLines_(longLines) {}

    std::vector<TemplateLine> headerTemplate() {
        std::vector<TemplateLine> lines;
        bool drawsSomething = false;
        for (int count = upTo(6) + 1, line = 0; line < count || !drawsSomething; ++line) {
            const int kind = upTo(10);
            drawsSomething = drawsSomething || kind >= 2;
            lines.push_back(templateLine(kind));
        }
        return lines;
    }

    bool chance(int percent) { return upTo(100) < percent; }

    // Entries with their continuation lines, comments and empty lines, in any order.
    Lines list() {
        Lines lines;
        int files = 0;
        for (int count = upTo(7), line = 0; line < count; ++line) {
            const bool follows = !lines.empty() && lines.back().find(".ZIP") != std::string::npos;
            switch (upTo(5)) {
                case 0:
                    lines.push_back(leftAligned("A" + std::to_string(++files) + ".ZIP", 13) + "file");
                    break;
                case 1: lines.push_back(follows ? MORE + "more" : " note"); break;
                case 2: lines.push_back(pick<std::string>({"-- cut --", "*** stars", "  "})); break;
                default: lines.emplace_back(); break;
            }
        }
        return lines;
    }

    // What an earlier run wrote, at another time and with other figures.
    Lines earlierHeader(const std::vector<TemplateLine>& headerTemplate, const FileArea& area) {
        Lines lines;
        for (const TemplateLine& line : headerTemplate) {
            std::string text;
            for (const Piece& piece : line) text += piece.width == 0 ? piece.text : earlierValue(piece, area);
            lines.push_back(text);
        }
        return lines;
    }

private:
    int upTo(int end) { return std::uniform_int_distribution<int>(0, end - 1)(random_); }

    template <class T>
    T pick(std::initializer_list<T> choices) {
        return *(choices.begin() + upTo(static_cast<int>(choices.size())));
    }

    std::string indent() { return std::string(static_cast<size_t>(pick({0, 0, 1, 8, 13, 20})), ' '); }
    std::string across(const char* line) { return std::string(static_cast<size_t>(upTo(30) + 1), *line); }

    Piece field() {
        const char code = pick({'A', 'a', 'N', 'S', 'F', 'G', 'g', 'B', 'C', 'D', 'd', 'T', 'Z'});
        return {"", code, 3 + upTo(12)};
    }

    TemplateLine templateLine(int kind) {
        const std::string word = pick<std::string>({"Files", "Area", "new", "1996", "Total:", "7days"});
        switch (kind) {
            case 0: return {};
            case 1: return {{std::string(static_cast<size_t>(upTo(20) + 1), ' ')}};
            case 2: return {{indent() + "\xC9" + across("\xCD") + "\xBB"}};
            case 3: return {{indent() + "\xBA "}, field(), {" \xBA"}};
            case 4: return {{indent() + "+" + across("-") + "+"}};
            case 5: return {{indent() + "| " + word + " "}, field(), {" |"}};
            case 6: return {{word + " in "}, field(), {" of "}, field()};
            case 7: return {{fieldsAtStart_}, field(), {"  "}, field()};
            case 8:
                if (longLines_ && chance(50))
                    return {{word + " 100 of all the files that stand in this area, and more "},
                            field(),
                            {" to come"}};
                return {{word + " 100"}, {"", 0, 3}};
            default: return {{indent() + "\xC8" + across("\xCD") + "\xBC"}};
        }
    }

    std::string earlierValue(const Piece& field, const FileArea& area) {
        const int width = field.width;
        switch (upperCase(field.code)) {
            case 'A': return leftAligned(area.name.c_str(), width);
            case 'N': return rightAligned(std::to_string(area.number), width);
            case 'S': return rightAligned(std::to_string(area.security), width);
            case 'F':
            case 'G': return rightAligned(std::to_string(pick({0, 7, 123, 98765})), width);
            case 'B':
            case 'C': {
                const int64_t bytes = pick<int64_t>({0, 1234, 1234567, 2'000'000'000});
                const std::string text = grouped(bytes);
                return static_cast<int>(text.size()) <= width ? rightAligned(text, width)
                                                              : std::to_string(bytes);
            }
            case 'D': return leftAligned("950102 03:04", width);
            case 'T': return leftAligned("03:04", width);
            default: return leftAligned("Invalid Format Character", width);
        }
    }

    std::mt19937 random_;
    std::string fieldsAtStart_;
    bool longLines_;
};

std::string templateText(const std::vector<TemplateLine>& lines, bool endsWithLineEnd) {
    std::string text;
    for (size_t line = 0; line < lines.size(); ++line) {
        if (line > 0) text += "\r\n";
        for (const Piece& piece : lines[line]) {
            if (piece.width == 0)
                text += piece.text;
            else
                text += piece.code == 0
                            ? "%"
                            : '%' + std::string(1, piece.code) + std::string(piece.width - 2, '_');
        }
    }
    return endsWithLineEnd ? text + "\r\n" : text;
}

// A list without a header loses what stands above its first entry or empty line, and that empty line.
Lines withoutTopComments(const Lines& texts) {
    auto first = std::ranges::find_if(texts, [](const std::string& text) {
        return text.empty() || std::isalnum(static_cast<unsigned char>(text[0]));
    });
    if (first != texts.end() && first->empty()) ++first;
    return first == texts.end() ? Lines{""} : Lines(first, texts.end());
}

constexpr int CASES = 20;
constexpr int SHAPED_CASES = 20;
constexpr uint32_t SEED = 1996;

LineSettings drawShape(std::mt19937& random) {
    const auto number = [&random](int low, int high) {
        return std::uniform_int_distribution(low, high)(random);
    };
    LineSettings shape;
    shape.autoWrap = number(1, 100) <= 80;
    shape.wrapMode = number(1, 2) == 1;
    shape.maxLineLength = number(1, 10) <= 3 ? 1000 : number(1, 2) == 1 ? number(40, 100) : number(40, 1000);
    shape.descriptionLength = number(40, 50);
    shape.counterFormat = number(1, 2) == 1 ? "[00]" : "";
    return shape;
}

// Area 1 has a header that an earlier run made, area 2 has none, and area 3 has one for the editor. Under
// settings that shape lines, the lists are first as Halvex writes them, since the writers change the shape
// of lists of other programs once.
void checkCase(BbsType type, Generator& generate, const std::optional<LineSettings>& shape,
               const std::string& trace) {
    std::vector<TemplateLine> headerTemplate = generate.headerTemplate();
    const bool endsWithLineEnd = generate.chance(75);
    const std::string text = templateText(headerTemplate, endsWithLineEnd);
    // The reader gives one more line, an empty one.
    if (endsWithLineEnd) headerTemplate.emplace_back();
    const Lines own = generate.list();
    SCOPED_TRACE(testing::Message() << trace << (shape ? "\n" + describe(*shape) : "") << "\ntemplate:\n"
                                    << PrintToString(text) << "\nlist: " << PrintToString(own));

    Board board(type, {own, own, own});
    if (shape) {
        apply(*shape);
        // In the shape that the editor gives a list: PCBoard's writer wraps a list in wrap mode but never
        // unwraps one, which the editor does when it opens a list outside wrap mode.
        for (const int area : {1, 2, 3}) {
            Loaded list(area);
            list.applyWrapMode();
            EXPECT_TRUE(saveDescList(list, SAVE_NO_ORPHANS));
        }
    }
    board.write(TEMPLATE_FILE, text);
    for (const int area : {1, 3}) writeOnTop(area, generate.earlierHeader(headerTemplate, Board::area(area)));
    const Lines ownLines = loaded(2);

    edit(board, 2, "<Alt-H><Alt-H><Alt-X>");
    EXPECT_EQ(loaded(2), ownLines) << "Alt-H twice";
    edit(board, 2, "<Alt-H><Alt-X>");
    edit(board, 2, "<Alt-H><Alt-X>");
    EXPECT_EQ(loaded(2), ownLines) << "Alt-H, saved, and Alt-H again";
    edit(board, 3, "<Alt-H><Alt-X>");
    EXPECT_EQ(loaded(3), ownLines) << "Alt-H on an earlier header";

    EXPECT_EQ(runAndReload(board, {"/U"}), 0);
    const std::string once[] = {stored(board, 1), stored(board, 2), stored(board, 3)};
    const Lines lines[] = {loaded(1), loaded(2), loaded(3)};
    EXPECT_PRED2(endsWith, lines[0], ownLines) << "/U on an earlier header";
    if (!shape) {
        EXPECT_LE(lines[0].size(), ownLines.size() + headerTemplate.size());
    }
    for (const int area : {2, 3}) EXPECT_PRED2(endsWith, lines[area - 1], withoutTopComments(ownLines));

    EXPECT_EQ(runAndReload(board, {"/U"}), 0);
    for (const int area : {1, 2, 3})
        EXPECT_EQ(stored(board, area), once[area - 1]) << "/U twice, area " << area;
    EXPECT_THAT(board.messages, IsEmpty());
}

TEST_P(UpdateHeader, IsAFixedPointForAnyTemplateAndAnyList) {
    const uint32_t seed = propertySeed(SEED);
    const int cases = propertyCases(CASES);
    const bool forDirFile = familyOf(GetParam()) == BBS_FAMILY_PCB;
    for (int run = 1; run <= cases && !HasFailure(); ++run) {
        if (!propertyCaseRuns(run)) continue;
        Generator generate(caseSeed(seed, run), forDirFile);
        checkCase(GetParam(), generate, std::nullopt,
                  formatString("HALVEX_SEED=%u HALVEX_CASE=%d, of %d cases", seed, run, cases).c_str());
    }
}

// The same with "Use AutoWrap" on or off, the list's wrap mode on or off, and the lengths and the counter
// that shape the lines: a header line may come back cut into several lines, or joined with the one below.
TEST_P(UpdateHeader, IsAFixedPointWhereverTheWritersWrapOrCutItsLines) {
    const uint32_t seed = propertySeed(SEED);
    const int cases = propertyCases(SHAPED_CASES);
    const bool forDirFile = familyOf(GetParam()) == BBS_FAMILY_PCB;
    for (int run = 1; run <= cases && !HasFailure(); ++run) {
        if (!propertyCaseRuns(run)) continue;
        Generator generate(caseSeed(seed + 1, run), forDirFile, true);
        std::mt19937 shapes(caseSeed(seed, run));
        checkCase(
            GetParam(), generate, drawShape(shapes),
            formatString("HALVEX_SEED=%u HALVEX_CASE=%d, of %d shaped cases", seed, run, cases).c_str());
    }
}

}  // namespace
}  // namespace halvex::test
