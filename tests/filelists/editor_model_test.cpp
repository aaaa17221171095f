// The editor against a model of its text that is written apart from it: a string and an offset, to which
// each key does what it does in a plain text field. Key scripts are drawn from a seed, on every format, at
// the least Max line length that a board takes, at 80 and at 1000, in wrap mode and out of it.
#include <random>

#include "filelists/editor/commands.h"
#include "filelists/editor/editor_frame.h"
#include "filelists/editor/key_tables.h"
#include "filelists/editor/line_room.h"
#include "filelists/editor/text_field.h"
#include "support/line_settings.h"
#include "support/lists.h"
#include "support/seed.h"

namespace halvex::test {
namespace {

using namespace testing;

// In the texts below: between two texts of the editor. LINE_BREAK stands where the sysop pressed Enter inside
// a description that wraps.
constexpr char BOUNDARY = '\r';

struct Place {
    std::string text;  // all the list's texts, BOUNDARY between two
    size_t offset = 0;
    int beyond = 0;
    bool atLineEnd = false;  // where the layout broke a line: overwrite inserts there
};

// What the editor holds, read through its own fields.
Place editorPlace(DescList& list) {
    const int row = list.cursorRow;
    const int col = list.cursorCol;
    Place place;
    for (int first = 0; first < list.lines.count();) {
        list.cursorRow = first;
        list.cursorCol = 1;
        const TextField field = fieldAtCursor(list);
        if (first > 0) place.text += BOUNDARY;
        const int count = static_cast<int>(field.pieces.size());
        if (row >= first && row < first + count) {
            list.cursorRow = row;
            list.cursorCol = col;
            const TextField at = fieldAtCursor(list);
            place.offset = place.text.size() + at.offset;
            place.beyond = at.beyond;
            place.atLineEnd = at.atLineEnd(at.offset);
        }
        place.text += field.text;
        first += count;
    }
    list.cursorRow = row;
    list.cursorCol = col;
    return place;
}

// The lines of a list as they stand, BOUNDARY between two.
std::string linesOf(const DescList& list) {
    std::string text;
    for (const DescLine& line : list.lines) {
        if (&line != list.lines.head()) text += BOUNDARY;
        text += line.text().view();
    }
    return text;
}

bool isBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// The model. Its text holds what the editor's does; it asks the editor only where the moves lead, where
// the layout broke a line and, outside wrap mode, how long a line may be.
struct Model {
    std::string text;
    size_t offset = 0;
    int beyond = 0;
    bool insert = true;
    bool wraps = false;
    std::string clipboard;
    // Where overwrite last inserted at a line's end, as the text then was.
    std::string insertedText;
    size_t insertedOffset = std::string::npos;

    size_t segmentStart(std::string_view separators) const {
        const size_t at = offset == 0 ? std::string::npos : text.find_last_of(separators, offset - 1);
        return at == std::string::npos ? 0 : at + 1;
    }
    size_t segmentEnd(std::string_view separators) const {
        return std::min(text.find_first_of(separators, offset), text.size());
    }
    std::string_view segment() const {
        const size_t start = segmentStart(std::string_view(&BOUNDARY, 1));
        return std::string_view(text).substr(start, segmentEnd(std::string_view(&BOUNDARY, 1)) - start);
    }
    void pad() {
        text.insert(offset, static_cast<size_t>(beyond), ' ');
        offset += static_cast<size_t>(std::exchange(beyond, 0));
    }

    // False where the key is refused.
    bool type(char c, bool atLineEnd, int room) {
        const bool goesOn = insertedOffset == offset && insertedText == text;
        const bool replaces = !insert && beyond == 0 && offset < text.size() && text[offset] != BOUNDARY &&
                              !atLineEnd && !goesOn;
        if (!wraps && !replaces && static_cast<int>(segment().size()) + beyond + 1 > room) return false;
        pad();
        if (replaces) {
            text[offset] = c;
        } else {
            text.insert(offset, 1, c);
        }
        ++offset;
        insertedOffset = !insert && !replaces ? offset : std::string::npos;
        insertedText = text;
        return true;
    }

    void enter() {
        beyond = 0;
        if (wraps) {
            // A blank in front of the cursor becomes the break; inside a word, one is put in.
            if (offset > 0 && text[offset - 1] == ' ')
                text[offset - 1] = LINE_BREAK;
            else
                text.insert(offset++, 1, LINE_BREAK);
            return;
        }
        // Outside wrap mode, the rest of a description goes on in a continuation line.
        const size_t start = segmentStart(std::string_view(&BOUNDARY, 1));
        const std::string rest = text.substr(offset, segmentEnd(std::string_view(&BOUNDARY, 1)) - offset);
        const std::string indent(static_cast<size_t>(continuationIndent()), ' ');
        const bool isEntry = text[start] != ' ';
        const size_t name = std::min(text.find(' ', start), text.size()) - start;
        const bool continues = isEntry ? offset - start > name : !isBlank(text.substr(start, offset - start));
        if (!continues) {
            text.insert(offset++, 1, BOUNDARY);
            return;
        }
        const size_t kept = std::min(rest.find_first_not_of(' '), rest.size());
        text.replace(offset, kept, std::string(1, BOUNDARY) + indent);
        offset += 1 + indent.size();
    }

    void deleteChar(bool atLineEnd) {
        if (offset >= text.size()) return;
        const bool joins = beyond > 0;
        pad();
        if (!joins || atLineEnd || text[offset] == BOUNDARY) text.erase(offset, 1);
    }

    void backspace() {
        if (beyond > 0) {
            --beyond;
        } else if (offset > 0) {
            text.erase(--offset, 1);
        }
    }

    // Blanks behind an Enter would read as the next line's indent: they stand in front of it instead, and the
    // cursor among them goes behind them.
    void blanksAboveBreaks() {
        for (size_t at = 0; (at = text.find(LINE_BREAK, at)) != std::string::npos;) {
            size_t blanks = 0;
            while (at + 1 + blanks < text.size() && text[at + 1 + blanks] == ' ') ++blanks;
            text.erase(at, 1);
            text.insert(at + blanks, 1, LINE_BREAK);
            if (offset > at && offset <= at + blanks + 1) offset = at + blanks + 1;
            at += blanks + 1;
        }
    }

    // False where the paste is refused.
    bool paste(int room) {
        if (!wraps && segment().size() + clipboard.size() > static_cast<size_t>(room)) return false;
        text.insert(offset, clipboard);
        beyond = 0;
        return true;
    }
};

// The texts of the entries as a list reads them back, each with its continuation lines behind the blanks
// that lead them, its breaks read as blanks, every other blank as it stands.
constexpr size_t NAME_COLUMN = 13;

Lines entriesOf(std::string_view text) {
    Lines entries;
    for (size_t at = 0; at <= text.size();) {
        const size_t end = std::min(text.find(BOUNDARY, at), text.size());
        std::string line(text.substr(at, end - at));
        std::ranges::replace(line, LINE_BREAK, ' ');
        if (!isBlank(line)) {
            if (line.front() == ' ' && !entries.empty()) {
                entries.back() += ' ' + line.substr(line.find_first_not_of(' '));
            } else {
                // The blanks behind the name are the name column.
                const size_t name = std::min(line.find(' '), line.size());
                const size_t description = std::min(line.find_first_not_of(' ', name), line.size());
                entries.push_back(line.substr(0, name) +
                                  std::string(NAME_COLUMN - std::min(name, NAME_COLUMN), ' ') +
                                  line.substr(description));
            }
        }
        at = end + 1;
    }
    for (std::string& entry : entries) entry.erase(entry.find_last_not_of(' ') + 1);
    return entries;
}

std::string shown(std::string_view text) {
    std::string out(text);
    std::ranges::replace(out, BOUNDARY, '|');
    std::ranges::replace(out, LINE_BREAK, '/');
    return out;
}

struct Case {
    BbsType type;
    int maxLineLength;  // 0 for the least that the board takes
    bool wrapMode;
};

std::string describe(const Case& c) {
    return formatString("%s, Max line length %d, counter \"%s\", wrap mode %s",
                        nameOfPackage({c.type, 0}).c_str(), lineLengthLimit,
                        std::string(programConfig.counterFormat.view()).c_str(), c.wrapMode ? "on" : "off")
        .c_str();
}

class Script {
public:
    Script(uint32_t seed, const Case& c) : random_(seed), case_(c) {}

    std::string word() {
        std::string w;
        const int length = pick(1, 9);
        for (int i = 0; i < length; ++i) w += static_cast<char>('a' + pick(0, 25));
        return w;
    }
    Lines list() {
        Lines lines;
        for (const char* name : {"AAA.ZIP", "BBB.ZIP", "CCC.ZIP"}) {
            std::string line = std::string(name) + "      ";
            const int words = pick(1, 14);
            for (int i = 0; i < words; ++i) line += (i == 0 ? "" : " ") + word();
            lines.push_back(line);
        }
        return lines;
    }
    int pick(int least, int most) { return std::uniform_int_distribution<int>(least, most)(random_); }

    void run() {
        DescList list;
        ASSERT_EQ(loadDescList(list, LOAD_FOR_EDITING, Board::area(1)), Load::DONE);
        shapeForEditing(list);
        openEditorWindow(list, Board::area(1));
        list.cursorRow = list.topRow = 0;
        list.cursorCol = list.leftCol = 1;
        editorClipboard = "";
        Model model;
        model.wraps = case_.wrapMode;
        Place start = editorPlace(list);
        model.text = start.text;
        for (int step = 0; step < KEYS && !testing::Test::HasFatalFailure(); ++step) {
            pressOne(list, model);
            const Place now = editorPlace(list);
            ASSERT_EQ(shown(now.text), shown(model.text)) << trail();
            ASSERT_EQ(now.offset, model.offset) << trail();
            ASSERT_EQ(now.beyond, model.beyond) << trail();
        }
        list.clearBlock();
        ASSERT_EQ(saveDescListIfUnchanged(list, SAVE_ORPHANS), Saved::WRITTEN) << trail();
        list.window.reset();
        // As the list file holds it: files that no entry describes any longer are no part of it.
        DescList again;
        ASSERT_EQ(loadDescList(again, 0, Board::area(1)), Load::DONE);
        shapeForEditing(again);
        EXPECT_EQ(entriesOf(linesOf(again)), entriesOf(model.text)) << trail();
    }

private:
    static constexpr int KEYS = 40;
    static constexpr int NAME_COLUMNS = 13;  // and the blank behind them: no key here changes a line's kind

    std::string trail() const { return describe(case_) + "\nkeys: " + keys_; }

    void press(DescList& list, KeyCode key, const char* name) {
        keys_ += name;
        if (!handleViewKey(list, key)) handleEditingKey(list, Board::area(1), key);
        list.closeTagGaps();
        list.scrollToCursor();
    }

    void follow(DescList& list, Model& model) {
        const Place now = editorPlace(list);
        model.offset = now.offset;
        model.beyond = now.beyond;
    }

    void pressOne(DescList& list, Model& model) {
        const Place now = editorPlace(list);
        const bool inText = list.cursorCol > NAME_COLUMNS && !isBlank(model.segment());
        const int room = typingRoomOf(list, list.currentLine());
        const int kind = pick(0, 99);
        if (kind < 35) {
            const char c =
                kind < 15 ? ' ' : static_cast<char>(pick(0, 3) == 0 ? pick('!', '@') : pick('a', 'z'));
            if (!inText) return;
            const std::string name(1, c);
            model.type(c, now.atLineEnd, room);
            press(list, static_cast<KeyCode>(static_cast<unsigned char>(c)), name.c_str());
        } else if (kind < 40) {
            const size_t rest = model.segmentEnd(std::string(1, BOUNDARY) + LINE_BREAK);
            const std::string_view behind =
                std::string_view(model.text).substr(model.offset, rest - model.offset);
            const size_t start = model.segmentStart(std::string(1, BOUNDARY));
            const bool before = model.wraps || !isBlank(model.text.substr(start, model.offset - start));
            if (!inText || isBlank(behind) || !before) return;
            model.enter();
            press(list, KEY_ENTER, "<Enter>");
        } else if (kind < 47) {
            const bool joinsTwo = model.offset < model.text.size() && model.text[model.offset] == BOUNDARY;
            if (!inText || (joinsTwo && model.wraps)) return;
            model.deleteChar(now.atLineEnd);
            press(list, KEY_DEL, "<Del>");
        } else if (kind < 54) {
            const bool joinsTwo = model.offset > 0 && model.text[model.offset - 1] == BOUNDARY;
            if (model.beyond == 0 && (list.cursorCol <= NAME_COLUMNS + 1 || joinsTwo)) return;
            model.backspace();
            press(list, KEY_BACKSPACE, "<Backspace>");
        } else if (kind < 90) {
            static constexpr std::pair<KeyCode, const char*> MOVES[] = {
                {KEY_LEFT, "<Left>"}, {KEY_RIGHT, "<Right>"}, {KEY_UP, "<Up>"},
                {KEY_DOWN, "<Down>"}, {KEY_HOME, "<Home>"},   {KEY_END, "<End>"},
            };
            const auto& [key, name] = MOVES[static_cast<size_t>(pick(0, 5))];
            for (int times = kind < 80 ? 1 : pick(2, 20); times > 0; --times) press(list, key, name);
            follow(list, model);
        } else if (kind < 93) {
            model.insert = !model.insert;
            press(list, KEY_INS, "<Ins>");
        } else if (kind < 97) {
            // A block within the row, cut.
            if (!inText) return;
            const size_t from = now.offset;
            for (int times = pick(1, 6); times > 0; --times)
                press(list, KEY_RIGHT | KEY_SHIFTED, "<Shift-Right>");
            const size_t to = editorPlace(list).offset;
            model.clipboard = model.text.substr(from, to - from);
            model.text.erase(from, to - from);
            model.offset = from;
            model.beyond = 0;
            press(list, KEY_SHIFT_DEL, "<Shift-Del>");
        } else {
            if (!inText) return;
            model.paste(room);
            press(list, KEY_SHIFT_INS, "<Shift-Ins>");
        }
        if (model.wraps) model.blanksAboveBreaks();
    }

    std::mt19937 random_;
    Case case_;
    std::string keys_;
};

TEST(EditorModel, EveryKeyDoesToTheTextWhatItDoesInAPlainTextField) {
    const uint32_t seed = propertySeed(2901);
    const int perCase = propertyCases(3);
    std::vector<Case> cases;
    for (const BbsType type : ONE_PACKAGE_PER_FORMAT) {
        for (const int maxLineLength : {0, 80, 1000}) {
            for (const bool wrapMode : {false, true}) cases.push_back({type, maxLineLength, wrapMode});
        }
    }
    int index = 0;
    for (const Case& c : cases) {
        for (int round = 0; round < perCase; ++round, ++index) {
            if (!propertyCaseRuns(index)) continue;
            SCOPED_TRACE(formatString("HALVEX_SEED=%u HALVEX_CASE=%d", seed, index).c_str());
            Script script(caseSeed(seed, index), c);
            Board board(c.type, {script.list()});
            programConfig.useAutoWrap = true;
            programConfig.wrapByDefault = c.wrapMode;
            programConfig.descriptionLength = 45;
            programConfig.counterFormat = round % 2 == 0 ? "" : "[00]";
            const int limit = c.maxLineLength == 0 ? leastMaxLineLength(programConfig) : c.maxLineLength;
            lineLengthLimit = programConfig.maxLineLength = static_cast<int16_t>(limit);
            board.useXms(programConfig.xmsKb);
            script.run();
            if (HasFatalFailure()) return;
        }
    }
}

}  // namespace
}  // namespace halvex::test
