// The editor against a model of its text that is written apart from it: a string and an offset, to which
// each key does what it does in a plain text field, and the model's own layout of that string into lines.
// Key scripts are drawn from a seed, on every format, at the least Max line length that a board takes, at 80
// and at 1000, in wrap mode and out of it. After every key the editor's lines and cursor must be those of
// the model's layout; the model reads from the editor only where Up, Down, Home and End lead and, outside
// wrap mode, how long a line may grow. Its layout takes each line's room from roomOf, the one measure of it.
#include <random>

#include "filelists/editor/commands.h"
#include "filelists/editor/editor_frame.h"
#include "filelists/editor/key_tables.h"
#include "filelists/editor/line_room.h"
#include "support/line_settings.h"
#include "support/lists.h"
#include "support/seed.h"

namespace halvex::test {
namespace {

using namespace testing;

// In the model's text: between two texts, which are lines of the list or, in wrap mode, descriptions.
constexpr char BOUNDARY = '\r';
// Where the sysop pressed Enter inside a description that wraps.
constexpr char BREAK = '\n';
constexpr size_t NAME_COLUMNS = 13;  // the name column and the blank behind it
constexpr size_t LONGEST_NAME = 12;

bool isBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

// A name of eight characters at most, and a dot and three at most behind it.
bool isDosName(std::string_view name) {
    const size_t dot = std::min(name.find('.'), name.size());
    return dot <= 8 && (dot == name.size() ||
                        (name.size() - dot - 1 <= 3 && name.find('.', dot + 1) == std::string_view::npos));
}

// Where the first word ends: at a blank, or where the sysop pressed Enter.
size_t firstBlank(std::string_view text) {
    return std::min(text.find_first_of(std::string_view(" \n")), text.size());
}

// One line on the screen, as the model lays its text out.
struct Row {
    std::string shown;  // the line's text as the editor holds it
    size_t field = 0;   // the index of the text it shows
    size_t start = 0;   // of what it shows, in the model's text
    size_t length = 0;
    int column = 1;  // of its first character of text
};

// One line of a paragraph, where it stands in the paragraph.
struct Laid {
    size_t start;
    size_t length;
};

// Greedy: a word goes on the line behind the blanks in front of it where it fits there, else one blank of
// that run is the break, the rest of the run ends the line above and the word begins the next line. A line
// is measured up to its last word. The first word behind the front may take the first line's whole room,
// and where it does not fit behind the blanks in front of it but behind one, those blanks are one
// (`collapse` says how many go). A word begins a line of its own however long it is.
std::vector<Laid> layParagraph(std::string_view text, size_t front, LineRoom first, LineRoom next,
                               size_t& collapse) {
    collapse = 0;
    const size_t seen = text.find_last_not_of(' ') + 1;
    if (seen <= first.wrapped && (front > 0 || !text.starts_with(' '))) return {{0, text.size()}};
    std::vector<Laid> lines;
    Laid line{0, std::min(front, text.size())};
    bool onlyFront = true;
    for (size_t at = line.length;;) {
        const size_t word = text.find_first_not_of(' ', at);
        if (word == std::string_view::npos) break;
        const size_t end = std::min(text.find(' ', word), text.size());
        const size_t blanks = word - at;
        const size_t width = end - word;
        const LineRoom& room = lines.empty() ? first : next;
        const auto fits = [&](size_t separator) {
            const size_t grown = line.length + separator + width;
            return grown <= room.wrapped || (onlyFront && grown <= room.room);
        };
        if (isBlank(text.substr(line.start, line.length))) {
            line = {word, width};
        } else if (fits(blanks)) {
            line.length = end - line.start;
        } else if (onlyFront && fits(1)) {
            collapse = blanks - 1;
            line.length = end - line.start;
        } else {
            line.length = word - 1 - line.start;
            lines.push_back(line);
            line = {word, width};
        }
        onlyFront = false;
        at = end;
    }
    line.length = text.size() - line.start;
    lines.push_back(line);
    return lines;
}

// Where an entry's name and counter end: they stay on its first line.
size_t frontOf(std::string_view text) {
    const size_t name = firstBlank(text);
    const std::string_view counter = programConfig.counterFormat.view();
    const size_t start = std::min(text.find_first_not_of(' ', name), text.size());
    const size_t close = start + counter.size() - 1;
    if (counter.empty() || close >= text.size() || text[start] != '[' || text[close] != ']') return name;
    for (size_t at = start + 1; at < close; ++at) {
        if (text[at] < '0' || text[at] > '9') return name;
    }
    return close + 1;
}

struct Model {
    std::string text;
    size_t offset = 0;
    int shift = 0;  // columns behind the end of the cursor's line (or, below 0, into a line's indent)
    bool insert = true;
    bool wraps = false;
    halvex::LineSettings settings;
    std::string clipboard;
    // Where overwrite last inserted at a line's end, as the text then was.
    std::string insertedText;
    size_t insertedOffset = std::string::npos;

    int beyond() const { return std::max(shift, 0); }
    size_t fieldStart() const {
        const size_t at = offset == 0 ? std::string::npos : text.rfind(BOUNDARY, offset - 1);
        return at == std::string::npos ? 0 : at + 1;
    }
    size_t fieldEnd() const { return std::min(text.find(BOUNDARY, offset), text.size()); }
    std::string_view field() const {
        return std::string_view(text).substr(fieldStart(), fieldEnd() - fieldStart());
    }
    static bool isEntry(std::string_view field) { return !field.empty() && field.front() != ' '; }
    bool fieldWraps(std::string_view field) const { return wraps && isEntry(field); }

    // The model's own layout of its text. Where the blanks behind an entry's name become one, the text loses
    // the others, and the cursor stays where it was in what is left.
    std::vector<Row> layOut() {
        for (;;) {
            std::vector<Row> rows;
            size_t lost = 0;
            size_t lostAt = 0;
            size_t index = 0;
            for (size_t start = 0; start <= text.size() && lost == 0; ++index) {
                const size_t end = std::min(text.find(BOUNDARY, start), text.size());
                lost = layField(rows, index, start, end, lostAt);
                start = end + 1;
            }
            if (lost == 0) return rows;
            text.erase(lostAt, lost);
            if (offset > lostAt) offset = std::max(lostAt, offset - lost);
        }
    }

    size_t layField(std::vector<Row>& rows, size_t index, size_t start, size_t end, size_t& lostAt) const {
        const std::string_view whole = std::string_view(text).substr(start, end - start);
        if (!fieldWraps(whole)) {
            rows.push_back({std::string(whole), index, start, whole.size(), 1});
            return 0;
        }
        const LineRoom next = roomOf(settings, LineKind::CONTINUATION);
        const std::string indent(static_cast<size_t>(continuationIndent()), ' ');
        for (size_t at = start; at <= end;) {
            const size_t stop = std::min(text.find(BREAK, at), end);
            const std::string_view paragraph = std::string_view(text).substr(at, stop - at);
            const bool first = at == start;
            size_t collapse = 0;
            const std::vector<Laid> lines =
                layParagraph(paragraph, first ? frontOf(paragraph) : 0,
                             first ? roomOf(settings, LineKind::ENTRY) : next, next, collapse);
            if (collapse > 0) {
                lostAt = at + frontOf(paragraph) + 1;
                return collapse;
            }
            for (const Laid& line : lines) {
                const std::string piece(paragraph.substr(line.start, line.length));
                const bool entryLine = first && line.start == 0;
                rows.push_back({entryLine ? piece : indent + piece, index, at + line.start, line.length,
                                entryLine ? 1 : static_cast<int>(indent.size()) + 1});
            }
            at = stop + 1;
        }
        return 0;
    }

    size_t rowOfCursor(const std::vector<Row>& rows) const {
        const auto field = static_cast<size_t>(
            std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), BOUNDARY));
        size_t row = 0;
        while (rows[row].field != field) ++row;
        while (row + 1 < rows.size() && rows[row + 1].field == field && rows[row + 1].start <= offset) ++row;
        return row;
    }
    std::pair<int, int> cursor(const std::vector<Row>& rows) const {
        const size_t row = rowOfCursor(rows);
        return {static_cast<int>(row), rows[row].column + static_cast<int>(offset - rows[row].start) + shift};
    }
    void placeAt(const std::vector<Row>& rows, int row, int col) {
        const Row& at = rows.at(static_cast<size_t>(row));
        const int inText = col - at.column;
        offset = at.start + static_cast<size_t>(std::clamp(inText, 0, static_cast<int>(at.length)));
        shift = col - at.column - static_cast<int>(offset - at.start);
    }
    // Whether a line that the layout broke ends at the offset: there stands the blank it broke at, or BREAK.
    static bool atBreak(const std::vector<Row>& rows, size_t at) {
        for (size_t row = 0; row + 1 < rows.size(); ++row) {
            if (rows[row + 1].field == rows[row].field && rows[row].start + rows[row].length == at)
                return true;
        }
        return false;
    }

    void pad() {
        text.insert(offset, static_cast<size_t>(beyond()), ' ');
        offset += static_cast<size_t>(beyond());
        shift = 0;
    }

    // False where the key is refused.
    bool type(char c, bool onBreak, int room) {
        const bool goesOn = insertedOffset == offset && insertedText == text;
        const bool replaces = !insert && beyond() == 0 && offset < fieldEnd() && !onBreak && !goesOn;
        if (!fieldWraps(field()) && !replaces && static_cast<int>(field().size()) + beyond() + 1 > room)
            return false;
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

    // Enter parts the line where nothing but blanks follows, on an entry's name and in front of a text;
    // inside a description that wraps it makes one break at the cursor.
    void enter(const Row& row) {
        const size_t start = fieldStart();
        const std::string_view rest = std::string_view(text).substr(offset, fieldEnd() - offset);
        const bool onName = isEntry(field()) && offset - start < firstBlank(field());
        if (fieldWraps(field()) && offset > start && !onName && !isBlank(rest)) {
            // A blank in front of the cursor becomes the break; inside a word, one is put in.
            if (text[offset - 1] == ' ')
                text[offset - 1] = BREAK;
            else
                text.insert(offset++, 1, BREAK);
            shift = 0;
            return;
        }
        // Otherwise the cursor's line is parted. The rest of a description, and of any line that begins with
        // blanks, goes on in a continuation line.
        const bool continues = !isBlank(rest) && (isEntry(field()) ? !onName && row.start == start
                                                                   : offset > start && text[start] == ' ');
        shift = 0;
        if (!continues) {
            text.insert(offset++, 1, BOUNDARY);
            return;
        }
        const size_t kept = std::min(rest.find_first_not_of(' '), rest.size());
        const std::string indent(static_cast<size_t>(continuationIndent()), ' ');
        text.replace(offset, kept, std::string(1, BOUNDARY) + indent);
        offset += 1 + indent.size();
    }

    void deleteChar(bool onBreak) {
        if (offset >= text.size()) return;
        // Behind a line's end, the blanks up to the cursor join the next line's text to it; at the end of a
        // text the next one is joined.
        const bool joins = beyond() > 0;
        pad();
        if (!joins || onBreak || text[offset] == BOUNDARY) text.erase(offset, 1);
    }

    void backspace() {
        if (shift > 0) {
            --shift;
        } else if (offset > 0) {
            text.erase(--offset, 1);
            shift = 0;
        }
    }

    // Blanks behind an Enter would read as the next line's indent: they stand in front of it instead, and the
    // cursor among them goes behind them. Behind an empty line they go on up, to the last line with a word.
    void blanksAboveBreaks() {
        for (bool moved = true; moved;) {
            moved = false;
            for (size_t at = 0; (at = text.find(BREAK, at)) != std::string::npos; ++at) {
                if (at + 1 >= text.size() || text[at + 1] != ' ') continue;
                std::swap(text[at], text[at + 1]);
                if (offset == at + 1) offset = at + 2;
                moved = true;
            }
        }
    }

    // False where the paste is refused.
    bool paste(int room) {
        if (!fieldWraps(field()) && field().size() + clipboard.size() > static_cast<size_t>(room))
            return false;
        text.insert(offset, clipboard);
        shift = 0;
        return true;
    }
};

// The texts of the entries as a list reads them back: each line of a text of its own (a description's in
// wrap mode, between two breaks) joined to the entry above one blank apart behind the blanks that lead it. A
// line of blanks adds nothing, and ends the paragraph above at its last word. With `dosNames`, as in a DIR
// file, a name is written in upper case and with its dot.
Lines entriesOf(std::string_view text, bool wraps, bool dosNames = false) {
    struct Entry {
        std::string name;
        std::string description;
    };
    std::vector<Entry> entries;
    const auto trimmed = [](std::string& words) { words.erase(words.find_last_not_of(' ') + 1); };
    for (size_t at = 0; at <= text.size();) {
        const size_t end = std::min(text.find_first_of(std::string{BOUNDARY, BREAK}, at), text.size());
        std::string line(text.substr(at, end - at));
        const bool continues = wraps && at > 0 && text[at - 1] == BREAK;
        if (isBlank(line)) {
            // A line of blanks ends a paragraph, and the writer lays each paragraph out up to its last word.
            if (!entries.empty()) trimmed(entries.back().description);
        } else if ((continues || line.front() == ' ') && !entries.empty()) {
            std::string& description = entries.back().description;
            if (!description.empty()) description += ' ';
            description += line.substr(line.find_first_not_of(' '));
        } else {
            // The blanks behind the name are the name column.
            const size_t name = firstBlank(line);
            std::string file = line.substr(0, name);
            if (dosNames && !file.empty()) {
                for (char& c : file) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                if (file.find('.') == std::string::npos) file += '.';
            }
            entries.push_back({file, line.substr(std::min(line.find_first_not_of(' ', name), line.size()))});
        }
        at = end + 1;
    }
    Lines texts;
    for (Entry& entry : entries) {
        trimmed(entry.description);
        texts.push_back(entry.name +
                        std::string(NAME_COLUMNS - std::min(entry.name.size(), NAME_COLUMNS), ' ') +
                        entry.description);
    }
    return texts;
}

std::string shown(std::string_view text) {
    std::string out(text);
    std::ranges::replace(out, BOUNDARY, '|');
    std::ranges::replace(out, BREAK, '/');
    return out;
}

Lines shownRows(const std::vector<Row>& rows) {
    Lines lines;
    for (const Row& row : rows) lines.push_back(row.shown);
    return lines;
}

Lines editorRows(const DescList& list) {
    Lines lines;
    for (const DescLine& line : list.lines) lines.emplace_back(line.text().view());
    return lines;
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
        model_.wraps = case_.wrapMode;
        model_.settings = lineSettingsOf(list);
        model_.text = textOf(list);
        for (int step = 0; step < KEYS && !testing::Test::HasFatalFailure(); ++step) {
            pressOne(list);
            const std::vector<Row> rows = model_.layOut();
            ASSERT_EQ(editorRows(list), shownRows(rows)) << trail();
            const auto [row, col] = model_.cursor(rows);
            ASSERT_EQ(list.cursorRow, row) << trail();
            ASSERT_EQ(list.cursorCol, col) << trail();
        }
        list.clearBlock();
        ASSERT_EQ(saveDescListIfUnchanged(list, SAVE_ORPHANS), Saved::WRITTEN) << trail();
        list.window.reset();
        // As the list file holds it: files that no entry describes any longer are no part of it.
        DescList again;
        ASSERT_EQ(loadDescList(again, 0, Board::area(1)), Load::DONE);
        std::string lines;
        for (const DescLine& line : again.lines) lines += std::string(line.text().view()) + BOUNDARY;
        EXPECT_EQ(entriesOf(lines, false),
                  entriesOf(model_.text, case_.wrapMode, model_.settings.form == ListForm::DIR_FILE))
            << trail() << "\nread: " << shown(lines);
    }

private:
    static constexpr int KEYS = 40;

    // The model's text as the list stands when the editor opens: in wrap mode each entry's lines one blank
    // apart, behind the indent of its continuation lines.
    std::string textOf(const DescList& list) const {
        std::string text;
        const auto indent = static_cast<size_t>(continuationIndent());
        bool inEntry = false;
        for (const DescLine& line : list.lines) {
            const String held = line.text();
            const std::string_view view = held.view();
            if (case_.wrapMode && inEntry && !view.empty() && view.front() == ' ' && !isBlank(view)) {
                text += ' ';
                text += view.substr(std::min(view.find_first_not_of(' '), indent));
                continue;
            }
            if (&line != list.lines.head()) text += BOUNDARY;
            text += view;
            inEntry = Model::isEntry(view);
        }
        return text;
    }

    std::string trail() const {
        return describe(case_) + "\nmodel: " + shown(model_.text) + "\nkeys: " + keys_;
    }

    void press(DescList& list, KeyCode key, const char* name) {
        keys_ += name;
        if (!handleViewKey(list, key)) handleEditingKey(list, Board::area(1), key);
        list.closeTagGaps();
        list.scrollToCursor();
    }

    // The editor's cursor taken where a move leads through the layout.
    void follow(const DescList& list, const std::vector<Row>& rows) {
        model_.placeAt(rows, list.cursorRow, list.cursorCol);
    }

    // Left and Right go along the row: Right on into the blanks behind its end, up to Max line length.
    void step(KeyCode key, const std::vector<Row>& rows) {
        const auto [row, col] = model_.cursor(rows);
        const int to = key == KEY_LEFT ? std::max(col - 1, 1) : col < lineLengthLimit ? col + 1 : col;
        model_.placeAt(rows, row, to);
    }

    // Whether the list may stand so: each entry's name is a DOS name of letters, digits and a dot, beginning
    // with no dot,
    // every other line a continuation line or blanks, and in wrap mode every text a description or blanks,
    // as the keys below keep it.
    bool keepsKinds(const Model& model) const {
        for (size_t at = 0; at <= model.text.size();) {
            const size_t end = std::min(model.text.find(BOUNDARY, at), model.text.size());
            const std::string_view field = std::string_view(model.text).substr(at, end - at);
            const std::string_view name = field.substr(0, std::min(field.find_first_of(" \n"), field.size()));
            if (Model::isEntry(field) &&
                (name.empty() || name.size() > LONGEST_NAME || name.front() == '.' || !isDosName(name) ||
                 name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.") !=
                     std::string_view::npos))
                return false;
            if (model.wraps && !Model::isEntry(field) && !isBlank(field)) return false;
            // A line led by blanks other than a continuation line's indent: the editor takes it for a line
            // of its own, every reader for a continuation line.
            const size_t lead = std::min(field.find_first_not_of(' '), field.size());
            if (lead > 0 && lead != static_cast<size_t>(continuationIndent()) && !isBlank(field))
                return false;
            at = end + 1;
        }
        return true;
    }

    // Runs the key on the model and presses it, unless it would leave the list in a shape that keepsKinds
    // does not draw.
    template <class Change>
    void pressIf(DescList& list, KeyCode key, const char* name, Change change) {
        Model after = model_;
        change(after);
        if (after.wraps) after.blanksAboveBreaks();
        if (!keepsKinds(after)) return;
        model_ = std::move(after);
        press(list, key, name);
    }

    void pressOne(DescList& list) {
        Model& model = model_;
        const std::vector<Row> rows = model.layOut();
        const auto [row, col] = model.cursor(rows);
        const Row& here = rows.at(static_cast<size_t>(row));
        const int room = typingRoomOf(list, list.currentLine());
        const bool onBreak = Model::atBreak(rows, model.offset);
        const int kind = pick(0, 99);
        if (kind < 35) {
            const char c =
                kind < 15 ? ' ' : static_cast<char>(pick(0, 3) == 0 ? pick('!', '@') : pick('a', 'z'));
            const std::string key(1, c);
            pressIf(list, static_cast<KeyCode>(static_cast<unsigned char>(c)), key.c_str(),
                    [&](Model& m) { m.type(c, onBreak, room); });
        } else if (kind < 41) {
            pressIf(list, KEY_ENTER, "<Enter>", [&](Model& m) { m.enter(here); });
        } else if (kind < 48) {
            pressIf(list, KEY_DEL, "<Del>", [&](Model& m) { m.deleteChar(onBreak); });
        } else if (kind < 55) {
            pressIf(list, KEY_BACKSPACE, "<Backspace>", [&](Model& m) { m.backspace(); });
        } else if (kind < 88) {
            static constexpr std::pair<KeyCode, const char*> MOVES[] = {
                {KEY_LEFT, "<Left>"}, {KEY_RIGHT, "<Right>"}, {KEY_UP, "<Up>"},
                {KEY_DOWN, "<Down>"}, {KEY_HOME, "<Home>"},   {KEY_END, "<End>"},
            };
            const auto& [key, keyName] = MOVES[static_cast<size_t>(pick(0, 5))];
            for (int times = kind < 78 ? 1 : pick(2, 20); times > 0; --times) {
                press(list, key, keyName);
                if (key == KEY_LEFT || key == KEY_RIGHT)
                    step(key, rows);
                else
                    follow(list, rows);
            }
        } else if (kind < 91) {
            model.insert = !model.insert;
            press(list, KEY_INS, "<Ins>");
        } else if (kind < 95) {
            markAndTake(list, rows);
        } else if (model.clipboard.find('\n') != std::string::npos) {
            // In wrap mode the lines go in front of a whole text only.
            if (!model.wraps || rows[static_cast<size_t>(row)].start == model.fieldStart())
                pressIf(list, KEY_SHIFT_INS, "<Shift-Ins>", [&](Model& m) { pasteLines(m, rows, row, col); });
        } else {
            pressIf(list, KEY_SHIFT_INS, "<Shift-Ins>", [&](Model& m) { m.paste(room); });
        }
        if (model.wraps) model.blanksAboveBreaks();
    }

    // A block marked with the shifted cursor keys, within the row or over rows, then copied or cut.
    void markAndTake(DescList& list, const std::vector<Row>& rows) {
        Model& model = model_;
        const auto [row, col] = model.cursor(rows);
        const bool cut = pick(0, 1) == 0;
        if (pick(0, 2) == 0) {
            // Rows are taken whole. Outside wrap mode each is a text of its own; in wrap mode only whole
            // texts are cut.
            const KeyCode key = pick(0, 1) == 0 ? KEY_UP : KEY_DOWN;
            const int times = pick(1, 3);
            const int last =
                std::clamp(key == KEY_UP ? row - times : row + times, 0, static_cast<int>(rows.size()) - 1);
            const auto [first, end] = std::minmax(row, last);
            const auto fieldOf = [&](int index) { return rows[static_cast<size_t>(index)].field; };
            const bool wholeTexts =
                (first == 0 || fieldOf(first - 1) != fieldOf(first)) &&
                (end + 1 == static_cast<int>(rows.size()) || fieldOf(end + 1) != fieldOf(end));
            // The whole list is never cut: a list keeps a line.
            if (first == end ||
                (cut && (!wholeTexts || fieldOf(end) - fieldOf(first) + 1 >= rows.back().field + 1)))
                return;
            for (int step = 0; step < times; ++step)
                press(list, key | KEY_SHIFTED, key == KEY_UP ? "<Shift-Up>" : "<Shift-Down>");
            std::string taken;
            for (int at = first; at <= end; ++at)
                taken += (at == first ? "" : "\n") + rows[static_cast<size_t>(at)].shown;
            model.clipboard = taken;
            if (!cut) {
                model.placeAt(rows, last, col);
                press(list, KEY_CTRL_INS, "<Ctrl-Ins>");
                return;
            }
            Lines fields = fieldsOf(model.text);
            const auto from = static_cast<std::ptrdiff_t>(fieldOf(first));
            fields.erase(fields.begin() + from,
                         fields.begin() + static_cast<std::ptrdiff_t>(fieldOf(end)) + 1);
            model.text = joined(fields);
            const std::vector<Row> left = model.layOut();
            model.placeAt(left, std::min(row, static_cast<int>(left.size()) - 1), 1);
            // A text that wraps is laid out anew, and the cursor stands in its text.
            if (model.fieldWraps(model.field())) model.shift = std::max(model.shift, 0);
            press(list, KEY_SHIFT_DEL, "<Shift-Del>");
            return;
        }
        const KeyCode key = pick(0, 2) == 0 ? KEY_LEFT : KEY_RIGHT;
        const int times = pick(1, 6);
        const int to = key == KEY_LEFT ? std::max(col - times, 1)
                                       : std::max(std::min(col + times, lineLengthLimit), col);
        const auto [from, end] = std::minmax(col, to);
        Model after = model;
        after.placeAt(rows, row, end);
        const size_t stop = after.offset;
        after.placeAt(rows, row, from);
        const size_t start = after.offset;
        after.clipboard = after.text.substr(start, stop - start);
        if (cut) {
            after.text.erase(start, stop - start);
            after.offset = start;
            after.shift = 0;
        } else {
            after.placeAt(rows, row, to);
        }
        if (!keepsKinds(after)) return;
        for (int step = 0; step < times; ++step)
            press(list, key | KEY_SHIFTED, key == KEY_LEFT ? "<Shift-Left>" : "<Shift-Right>");
        model = std::move(after);
        press(list, cut ? KEY_SHIFT_DEL : KEY_CTRL_INS, cut ? "<Shift-Del>" : "<Ctrl-Ins>");
    }

    static Lines fieldsOf(std::string_view text) {
        Lines fields;
        for (size_t at = 0; at <= text.size();) {
            const size_t end = std::min(text.find(BOUNDARY, at), text.size());
            fields.emplace_back(text.substr(at, end - at));
            at = end + 1;
        }
        return fields;
    }
    static std::string joined(const Lines& fields) {
        std::string text;
        for (const std::string& field : fields)
            text += (text.empty() && &field == &fields.front() ? "" : std::string(1, BOUNDARY)) + field;
        return text;
    }

    // Each line of the clipboard becomes a line of its own in front of the cursor's, where the cursor then
    // stands, in its column.
    static void pasteLines(Model& model, const std::vector<Row>& rows, int row, int col) {
        std::string lines = model.clipboard;
        std::ranges::replace(lines, '\n', BOUNDARY);
        const size_t start = rows[static_cast<size_t>(row)].start;
        model.text.insert(start, lines + BOUNDARY);
        model.placeAt(model.layOut(), row, col);
    }

    std::mt19937 random_;
    Case case_;
    Model model_;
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
