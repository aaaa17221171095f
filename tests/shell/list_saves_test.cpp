// Generated lists of every format, under every setting that shapes lines: a list that Halvex has saved once
// is saved again byte for byte, keeps its words in order, each line read as it stands, cuts or glues none,
// and keeps to its limit but for a line that holds one word.
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>

#include "areas/area_list.h"
#include "shell/global_operations.h"
#include "support/line_settings.h"
#include "support/lists.h"
#include "support/seed.h"

namespace halvex::test {
namespace {

using namespace testing;

constexpr int CASES_PER_FORMAT = 30;
constexpr int ADJUSTED_CASES_PER_FORMAT = 4;
constexpr size_t HEADER_SIZE = 194;
constexpr size_t NO_LIMIT = SIZE_MAX;
const std::string DATABASE_TEXTS = "BBS/FDB/TXT/FDB1.TXT";
const std::string DATABASE_INDEX = "BBS/FDB/IDX/FDB1.IDX";

constexpr uint32_t SEED = 21;

// Makes up lists as sysops and other programs leave them.
class Generator {
public:
    Generator(unsigned seed, int index) {
        std::seed_seq both{seed, static_cast<unsigned>(index)};
        random_.seed(both);
    }

    int number(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }
    bool chance(int percent) { return number(1, 100) <= percent; }
    template <class T>
    T oneOf(const std::vector<T>& choices) {
        return choices[static_cast<size_t>(number(0, static_cast<int>(choices.size()) - 1))];
    }

    LineSettings settings() {
        LineSettings settings;
        settings.autoWrap = chance(50);
        settings.wrapMode = chance(50);
        settings.maxLineLength = chance(30) ? 1000 : chance(50) ? number(40, 100) : number(40, 1000);
        settings.descriptionLength = number(40, 50);
        settings.counterFormat = chance(50) ? "[00]" : "";
        return settings;
    }

    std::string letters(int length) {
        static const std::string LETTERS =
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,!-()\x84";
        std::string text;
        const int last = static_cast<int>(LETTERS.size()) - 1;
        for (int i = 0; i < length; ++i) text += LETTERS[static_cast<size_t>(number(0, last))];
        return text;
    }

    // Words as the lists of a CD hold them: mostly short, and now and then an address, a path or a name
    // with dashes, up to 120 characters long.
    std::string word() {
        const int kind = number(1, 100);
        if (kind <= 80) return letters(number(1, 10));
        if (kind <= 85) return letters(number(20, 150));
        std::string text;
        const int length = number(12, 120);
        const char* separator = kind <= 90 ? "/" : kind <= 95 ? "\\" : "-";
        if (kind <= 88) text = oneOf<std::string>({"http://", "ftp://", "www."});
        if (kind > 90 && kind <= 93) text = "C:\\BBS\\";
        while (std::ssize(text) < length) text += letters(number(1, 12)) + separator;
        text.resize(static_cast<size_t>(length));
        return text;
    }

    // Mostly one blank between words, sometimes more, now and then a tab.
    std::string words(int count) {
        std::string text;
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                text += chance(5)    ? "\t"
                        : chance(10) ? std::string(static_cast<size_t>(number(2, 3)), ' ')
                                     : " ";
            text += word();
        }
        return text;
    }

    std::string description() {
        const int shape = number(1, 10);
        return words(shape <= 2   ? 0
                     : shape <= 7 ? number(1, 12)
                     : shape <= 9 ? number(10, 60)
                                  : number(60, 300));
    }

    std::string name() {
        std::string text = upperCase(word().substr(0, 8)).c_str();
        std::erase_if(text, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        if (text.empty() || !std::isalnum(static_cast<unsigned char>(text[0]))) text.insert(0, "F");
        text = text.substr(0, 8);
        if (chance(80)) text += oneOf<std::string>({".ZIP", ".TXT", ".A", ".LZH"});
        if (chance(10)) text = lowerCase(text);
        names.push_back(text);
        return text;
    }

    // A line of exactly `length` characters, as a sysop types one that fills a room: `front`, then words.
    std::string exactly(const std::string& front, size_t length) {
        std::string line = front;
        while (line.size() < length) {
            if (!line.empty() && line.back() != ' ') line += ' ';
            line += word();
        }
        line.resize(std::max(length, front.size()));
        if (!line.empty() && line.back() == ' ') line.back() = 'x';
        return line;
    }

    // The length of a room that a line behind `prefix` may fill in the file: the limit's, or the wrapped
    // shape's, or one more or less.
    size_t roomLength(size_t prefix, bool entry) {
        const int limit =
            std::min(std::max<int>(lineLengthLimit, leastMaxLineLength(programConfig)) - 1, 999);
        const int counter =
            programConfig.counterFormat.empty() ? 0 : programConfig.counterFormat.length() + 1;
        const int wrapped = entry ? 13 + programConfig.descriptionLength
                                  : static_cast<int>(prefix) + programConfig.descriptionLength - counter;
        const int length = oneOf<int>({limit, limit, wrapped, wrapped, limit - 1, wrapped + 1});
        // Every line holds one character behind its prefix, however short the limit.
        const int least = static_cast<int>(prefix) + 1;
        return static_cast<size_t>(std::clamp(length, least, std::max(limit, least)));
    }

    std::string indent(int least, int most) {
        return std::string(static_cast<size_t>(number(least, most)), ' ');
    }

    // What stands at the top of many lists: comments, and headings whose first word names a file too.
    Lines top() {
        Lines lines;
        for (int count = chance(40) ? number(1, 3) : 0; count > 0; --count)
            lines.push_back(oneOf<std::string>({"* ", "; ", "-- "}) + words(number(1, 12)));
        if (chance(40)) lines.push_back(oneOf(HEADINGS));
        for (int count = chance(30) ? number(1, 3) : 0; count > 0; --count)
            lines.push_back(oneOf(SYSOP_LINES));
        return lines;
    }

    static inline const Lines HEADINGS = {
        "Beehive communication files", "Name           Size      Date    Description",
        "Files for the Beehive and its terminals", "NAME SIZE DATE DESCRIPTION"};
    static inline const Lines HEADING_FILES = {"BEEHIVE", "NAME", "FILES"};
    // The lines at the top of a list on a CD: who made the collection, and where it came from.
    static inline const Lines SYSOP_LINES = {"  Welcome to my area", "  --- uploads are checked ---",
                                             "  SIMTEL collection, path \\MSDOS\\UTIL", "  =============="};

    std::vector<std::string> header() {
        return {"\xC9" + std::string(30, '\xCD') + "\xBB",
                "\xBA Area " + std::to_string(number(1, 99)) + " files \xBA",
                "\xC8" + std::string(30, '\xCD') + "\xBC"};
    }

    Lines filesBbs(bool proBoard) {
        Lines lines = top();
        if (chance(30)) std::ranges::copy(header(), std::back_inserter(lines));
        for (int count = number(0, 12); count > 0; --count) {
            const int kind = number(1, 10);
            if (kind <= 6) {
                const std::string name = this->name();
                const std::string front =
                    name + (chance(80) ? std::string(13 - std::min<size_t>(name.size(), 12), ' ') : " ");
                lines.push_back(chance(20) ? exactly(front, roomLength(front.size(), true))
                                           : front + description());
                for (int more = chance(40) ? number(1, 4) : 0; more > 0; --more) {
                    const int form = number(1, 4);
                    const std::string prefix = form == 1 || (form == 2 && !proBoard) ? std::string(32, ' ')
                                               : form == 2 ? oneOf<std::string>({"+", " +", "+ "})
                                                           : indent(13, 40);
                    lines.push_back(chance(25) ? exactly(prefix, roomLength(prefix.size(), false))
                                               : prefix + description());
                }
            } else if (kind == 7) {
                lines.push_back(oneOf<std::string>({"*", "=", "**"}) + " " + words(number(1, 30)));
            } else if (kind == 8) {
                lines.push_back(indent(1, 12) + words(number(1, 8)));
            } else if (kind == 9) {
                lines.push_back(chance(50) ? "" : indent(1, 40));
            } else {
                lines.push_back((proBoard ? "+" : std::string(32, ' ')) + words(number(1, 5)));
            }
        }
        return lines;
    }

    Lines dirFile() {
        Lines lines = top();
        if (chance(30)) std::ranges::copy(header(), std::back_inserter(lines));
        if (chance(30)) lines.push_back("Filename       Size      Date    Description of File Contents");
        for (int count = number(0, 12); count > 0; --count) {
            const int kind = number(1, 10);
            if (kind <= 6) {
                const std::string front =
                    formatString("%-12s %8d  %02d-%02d-%02d  ", name().c_str(), number(0, 9999999),
                                 number(1, 12), number(1, 28), number(80, 99))
                        .c_str();
                lines.push_back(chance(20) ? exactly(front, roomLength(front.size(), true) + 20)
                                           : front + description());
                for (int more = chance(40) ? number(1, 4) : 0; more > 0; --more) {
                    const std::string prefix =
                        chance(60) ? std::string(31, ' ') + "| " : indent(0, 20) + "|" + indent(0, 30);
                    lines.push_back(chance(25) ? exactly(prefix, roomLength(prefix.size(), false))
                                               : prefix + description());
                }
            } else if (kind == 7) {
                lines.push_back(oneOf<std::string>({"*", "=", "**"}) + " " + words(number(1, 30)));
            } else if (kind == 8) {
                lines.push_back(indent(1, 40) + words(number(1, 8)));  // a heading
            } else {
                lines.push_back(chance(50) ? "" : indent(1, 40));
            }
        }
        return lines;
    }

    // Names and descriptions of the records; a record without a name holds a line that is no entry.
    std::vector<std::pair<std::string, std::string>> database() {
        std::vector<std::pair<std::string, std::string>> records;
        for (int count = number(0, 12); count > 0; --count) {
            const int kind = number(1, 10);
            if (kind <= 7) {
                std::string text = chance(20)
                                       ? exactly("", static_cast<size_t>(programConfig.descriptionLength))
                                       : description();
                if (chance(10)) text += "\r\n" + words(number(1, 5));
                records.emplace_back(name(), text);
            } else if (kind == 8) {
                records.emplace_back("", std::string(13, ' ') + words(number(1, 20)));
            } else if (kind == 9) {
                records.emplace_back("", "* " + words(number(1, 10)));
            } else {
                records.emplace_back("", "");
            }
        }
        return records;
    }

    std::vector<std::string> names;  // of the entries drawn so far

    // Control bytes as lists from other programs hold them: now and then one stands for a blank between
    // two words (a CR alone only where a blank follows it, so that the line it begins is no entry), and a
    // Ctrl-Z at the end. A record's text takes neither a NUL, which ends it, nor a CR alone.
    std::string sprinkled(std::string text, bool lineEnds) {
        const auto isBlank = [&text](size_t at) {
            return std::string_view(" \r\n").find(text[at]) != std::string_view::npos;
        };
        for (size_t at = 1; at + 1 < text.size(); ++at) {
            if (text[at] != ' ' || isBlank(at - 1) || isBlank(at + 1) || !chance(8)) continue;
            const std::string control = oneOf<std::string>(
                lineEnds ? std::vector<std::string>{"\t", "\v", "\f", "\x1A", {"\0", 1}, "\r "}
                         : std::vector<std::string>{"\t", "\v", "\f", "\x1A"});
            text.replace(at, 1, control);
            at += control.size() - 1;
        }
        return text + (lineEnds ? oneOf<std::string>({"", "", "\x1A", "\r\n\x1A", "\x1A\x1A\r\n"}) : "");
    }

    // A header template with every field, its pieces on lines of their own or run together, and with the
    // bytes that templates from other editors end in. Every header made from it holds `HEADER_MARK` once.
    std::string headerTemplate() {
        const auto field = [this](char code, int least, int most) {
            return "%" + std::string(1, code) +
                   std::string(static_cast<size_t>(number(least, most) - 2), '_');
        };
        const std::vector<std::string> pieces = {
            "* " + HEADER_MARK + " Area " + field('A', 4, 20),
            "* No. " + field('N', 3, 5),
            "* Level " + field('S', 3, 5),
            "* Files " + field('F', 3, 6),
            "* New " + field('G', 3, 6),
            "* Bytes " + field('B', 6, 14),
            "* NewBytes " + field('C', 6, 14),
            "* On " + field('D', 6, 12),
            "* At " + field('T', 5, 5),
            "* " + words(2),
        };
        std::string text;
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (i > 0)
                text += chance(50) ? oneOf<std::string>({"\r\n", "\r", "\n", " \f\r\n"})
                                   : oneOf<std::string>({" ", " ", "\t", "\v", "\f", "\x1A"});
            text += pieces[i];
        }
        if (chance(30)) text += "\r\n" + oneOf<std::string>({"  \t\v", {"\0", 1}, "   \r", ""});
        return text + oneOf<std::string>({"\r\n", "", "\r\n\x1A", "\x1A\r\n\x1A\x1A"});
    }
    static inline const std::string HEADER_MARK = "#HDR#";

    // A FILE_ID.DIZ, whose text goes as far as its first line of blanks.
    std::string diz() {
        std::string text = sprinkled(words(number(2, 5)), true);
        for (int count = number(0, 2); count > 0; --count)
            text +=
                oneOf<std::string>({"\r\n", "\r", {"\r\0", 2}, "\n"}) + sprinkled(words(number(1, 4)), true);
        return text + oneOf<std::string>({"\r\n", "\r\n\r\nnot this\r\n", "\x1A", "\r\n\f\r\nnor this"});
    }

private:
    static std::string lowerCase(std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

    std::mt19937 random_;
};

std::string databaseHeaders(const std::vector<std::pair<std::string, std::string>>& records,
                            std::string& texts) {
    std::string headers;
    for (const auto& [name, text] : records) {
        headers += recordWith(HEADER_SIZE, {{0, std::string(1, static_cast<char>(name.size())) + name},
                                            {170, littleEndian(static_cast<uint32_t>(texts.size()), 4)}});
        texts += text + '\0';
    }
    return headers;
}

using Words = std::vector<std::string>;

// One blank, a tab, a zero byte, a form feed, a vertical tab or a Ctrl-Z, or an end of line, are all the
// same: what counts is the words in between. A DIR file's reader puts the names of entries into upper case
// and gives them a dot.
void addWords(Words& words, std::string_view text, bool upper) {
    constexpr std::string_view BLANKS(" \t\r\n\0\v\f\x1A", 8);
    for (size_t at = 0, start = 0; (start = text.find_first_not_of(BLANKS, at)) != std::string_view::npos;) {
        const size_t end = std::min(text.find_first_of(BLANKS, start), text.size());
        const std::string_view word = text.substr(start, end - start);
        words.push_back(upper ? std::string(upperCase(word).view()) : std::string(word));
        at = end;
    }
}

enum class Format { FILES_BBS, PROBOARD, DIR_FILE, DATABASE };

struct FormatUnderTest {
    Format format;
    BbsType type;
    const char* name;
};

constexpr FormatUnderTest FORMATS[] = {
    {Format::FILES_BBS, BBS_RA_111, "FILES.BBS"},
    {Format::FILES_BBS, BBS_MAX_200, "Maximus FILES.BBS"},
    {Format::PROBOARD, BBS_PROBOARD, "ProBoard's FILES.BBS"},
    {Format::DIR_FILE, BBS_PCB_150, "PCBoard DIR file"},
    {Format::DIR_FILE, BBS_PCB_145, "PCBoard 14.5 DIR file"},
    {Format::DATABASE, BBS_RA_200, "RemoteAccess 2.00 file database"},
};

// A line as the readers take it: a zero byte, a vertical tab, a form feed and a Ctrl-Z stand for a blank
// each, and tabs go to every eighth column.
std::string asRead(std::string line) {
    std::ranges::replace_if(
        line, [](char c) { return c == '\0' || c == '\v' || c == '\f' || c == '\x1A'; }, ' ');
    return std::string(expandTabs(line, 8).view());
}

// Whether a line of a file holds one word, behind the blanks and the mark of a continuation line.
bool holdsOneWord(std::string line) {
    line = asRead(line);
    const size_t first = std::min(line.find_first_not_of(' '), line.size());
    if (first < line.size() && (line[first] == '|' || line[first] == '+')) line[first] = ' ';
    Words words;
    addWords(words, line, false);
    return words.size() == 1;
}

// The words of a list file, each line read as it stands, without the marks that begin continuation lines.
Words wordsOfList(Format format, const std::string& file, const std::string& texts) {
    Words words;
    if (format == Format::DATABASE) {
        const auto recordAt = [&](size_t at) {
            uint32_t offset = 0;
            std::memcpy(&offset, &file[at + 170], sizeof offset);
            return std::pair(file.substr(at + 1, static_cast<unsigned char>(file[at])),
                             std::string(texts.c_str() + offset));
        };
        for (size_t at = 0; at + HEADER_SIZE <= file.size(); at += HEADER_SIZE) {
            const auto [name, text] = recordAt(at);
            addWords(words, name, false);
            addWords(words, text, false);
            // The database holds a description of any length: none is cut, and no record is glued to the one
            // above it.
        }
        return words;
    }
    const char mark = format == Format::PROBOARD ? '+' : format == Format::DIR_FILE ? '|' : '\0';
    // A CR alone ends a line as CR LF does: the line in front of it may fill its room as well.
    Lines lines;
    for (const std::string& line : linesOf(file)) {
        size_t start = 0;
        for (size_t end = 0; (end = line.find('\r', start)) != std::string::npos; start = end + 1)
            lines.push_back(line.substr(start, end - start));
        lines.push_back(line.substr(start));
    }
    for (std::string line : lines) {
        const size_t first = std::min(line.find_first_not_of(' '), line.size());
        if (first < line.size() && line[first] == mark) line[first] = ' ';
        addWords(words, line, format == Format::DIR_FILE);
    }
    return words;
}

// The same words in the same order: none lost, cut or glued to another. A name that the DIR reader gives a
// dot comes back with it.
std::string wordsDiffer(const Words& before, const Words& after, bool dotted) {
    size_t next = 0;
    for (const std::string& word : before) {
        if (next < after.size() && (after[next] == word || (dotted && after[next] == word + '.'))) {
            ++next;
            continue;
        }
        return "lost, cut or glued: " + word + (next < after.size() ? " at " + after[next] : "");
    }
    return next == after.size() ? "" : "added: " + after[next];
}

// Where two files part, line by line.
std::string differences(const std::string& first, const std::string& second) {
    const Lines a = linesOf(first), b = linesOf(second);
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    const auto lineAt = [at](const Lines& lines) {
        return at < lines.size() ? "'" + lines[at] + "'" : "none";
    };
    return formatString("from line %d on, first %s, then %s", static_cast<int>(at + 1), lineAt(a).c_str(),
                        lineAt(b).c_str())
        .c_str();
}

struct Saved {
    std::string list;
    std::string texts;
    std::string index;
    bool operator==(const Saved&) const = default;
};

class ListSaves {
public:
    // The list is that of the first area; the others stay empty.
    explicit ListSaves(FormatUnderTest format, size_t areas = 1)
        : format_(format), board_(format.type, std::vector<Lines>(areas)) {}

    void write(Generator& generator) {
        texts_.clear();
        if (format_.format == Format::DATABASE) {
            auto records = generator.database();
            if (sprinkle_) {
                for (auto& record : records) record.second = generator.sprinkled(record.second, false);
            }
            list_ = databaseHeaders(records, texts_);
            board_.write(DATABASE_TEXTS, texts_);
        } else {
            list_ = dosText(format_.format == Format::DIR_FILE
                                ? generator.dirFile()
                                : generator.filesBbs(format_.format == Format::PROBOARD));
            if (sprinkle_) list_ = generator.sprinkled(list_, true);
        }
        board_.write(board_.listPath(1), list_);
    }

    Saved saved() const {
        if (format_.format != Format::DATABASE) return {board_.read(board_.listPath(1)), "", ""};
        return {board_.read(board_.listPath(1)), board_.read(DATABASE_TEXTS), board_.read(DATABASE_INDEX)};
    }

    bool loadAndSave() const {
        Loaded list(number_, 0);
        return list.result == Load::DONE && saveDescList(list, SAVE_NO_ORPHANS);
    }

    // What a line may be long in the file.
    size_t longestLine() const {
        const int limit = std::max(lineLengthLimit, leastMaxLineLength(programConfig));
        return format_.format == Format::DATABASE ? NO_LIMIT : static_cast<size_t>(std::min(limit - 1, 999));
    }

    // Empty where every line keeps to the limit, or holds one word that no line holds. Blanks at a line's end
    // may pass the limit: they are those of a run that the line breaks in.
    std::string linesPastTheLimit(const std::string& list) const {
        if (format_.format == Format::DATABASE) return "";
        for (const std::string& line : linesOf(list)) {
            if (line.find_last_not_of(' ') + 1 <= longestLine()) continue;
            if (!holdsOneWord(line))
                return formatString("a line of %d characters", static_cast<int>(line.size())).c_str();
        }
        return "";
    }

    // Empty if all is well.
    std::string check(const Saved& first) const {
        if (!loadAndSave()) return "not saved again";
        const Saved second = saved();
        if (second.list != first.list)
            return "the second save differs " + differences(first.list, second.list);
        if (second.texts != first.texts || second.index != first.index)
            return "the second save differs in texts";
        return linesPastTheLimit(first.list);
    }

    std::string run(Generator& generator) {
        write(generator);
        if (!loadAndSave()) return "not saved";
        const Saved first = saved();
        const std::string words = wordsDiffer(wordsOfList(format_.format, list_, texts_),
                                              wordsOfList(format_.format, first.list, first.texts),
                                              format_.format == Format::DIR_FILE);
        if (!words.empty()) return words + ", " + differences(list_, first.list);
        return check(first);
    }

    std::string adjust(Generator& generator) {
        write(generator);
        adjustFileLists();
        const Saved first = saved();
        adjustFileLists();
        if (saved() != first)
            return "a second Adjust Listing differs " + differences(first.list, saved().list);
        return check(first);
    }

    std::string given() const { return list_ + texts_; }

    std::string bytes() const {
        const Saved now = saved();
        return now.list + now.texts;
    }

    const FormatUnderTest format_;
    Board board_;
    int number_ = 1;         // that the list's area has now
    bool sprinkle_ = false;  // control bytes among the words
    std::string list_;
    std::string texts_;
};

// Runs `one` on each drawn case of every format; a format stops at its first fault, told with the seed and
// the case. `one` returns the fault, empty where there is none, and says in `what` what it ran.
template <typename Saves, typename One>
void forEachDrawnCase(int cases, const char* counted, One one) {
    const uint32_t seed = propertySeed(SEED);
    for (const FormatUnderTest& format : FORMATS) {
        Saves saves(format);
        int run = 0;
        for (int index = 0; index < cases; ++index) {
            if (propertyOnlyCase() >= 0 && index != propertyOnlyCase()) continue;
            ++run;
            std::string what;
            const std::string fault = one(saves, seed, index, what);
            if (!fault.empty()) {
                ADD_FAILURE() << format.name << ", HALVEX_SEED=" << seed << ", case " << index << ", " << what
                              << ": " << fault << "\nthe list given: " << PrintToString(saves.given())
                              << "\nthe list now: " << PrintToString(saves.bytes());
                break;
            }
        }
        std::printf("%s: %d %s\n", format.name, run, counted);
    }
}

TEST(GeneratedLists, AreWrittenTheSameBySecondSave) {
    const int generated = propertyCases(CASES_PER_FORMAT);
    const int adjustedToo = generated + generated * ADJUSTED_CASES_PER_FORMAT / CASES_PER_FORMAT;
    forEachDrawnCase<ListSaves>(adjustedToo, "generated lists",
                                [&](ListSaves& saves, uint32_t seed, int index, std::string& what) {
                                    Generator generator(seed, index);
                                    const LineSettings settings = generator.settings();
                                    apply(settings);
                                    const bool adjusted = index >= generated;
                                    what = (adjusted ? "Adjust Listing, " : "") + describe(settings);
                                    return adjusted ? saves.adjust(generator) : saves.run(generator);
                                });
}

// Drawn sequences of operations, batch and editor, on lists whose entries name files that are there or not.
enum class Operation { LOAD_AND_SAVE, ADJUST, SORT, ORPHANS, KILL, HEADER, F10, ALT_A, ALT_W, TYPING };
constexpr const char* OPERATION_NAMES[] = {"load and save", "/A",    "/S",    "/O",    "/K", "/U",
                                           "F10",           "Alt-A", "Alt-W", "typing"};

class Sequences : public ListSaves {
public:
    // With a second area, so that the list's area can move and be numbered anew.
    explicit Sequences(FormatUnderTest format)
        : ListSaves(format, 2), areaName_(Board::area(1).name.c_str()) {}

    void prepare(Generator& generator) {
        for (const std::string& name : board_.files(1))
            std::filesystem::remove(board_.host(board_.directory(1) + '/' + name));
        generator.names.clear();
        sprinkle_ = generator.chance(50);
        write(generator);
        for (const std::string& name : generator.names) {
            if (generator.chance(70)) board_.addFile(1, std::string(upperCase(name).view()), "x");
        }
        for (const std::string& name : Generator::HEADING_FILES) board_.addFile(1, name, "x");
        allowed_.clear();
        if (generator.chance(50)) addOrphan(generator);
        board_.write("HALVEX/INFBBS.HVX", generator.headerTemplate());
        if (areaChanged_) {
            if (number_ != 1) swapAreas();
            Board::area(1).name = areaName_.c_str();
            Board::area(1).security = 0;
            saveAreas();
            areaChanged_ = false;
        }
        headerWritten_ = false;
        keepWords(generator.names);
        for (const std::string& word : wordsIn(board_.read("HALVEX/INFBBS.HVX"))) allow(word);
        for (const std::string& name : AREA_NAMES) {
            for (const std::string& word : wordsIn(name)) {
                for (size_t length = 1; length <= word.size(); ++length) allow(word.substr(0, length));
            }
        }
        for (const std::string& word : wordsOfList(format_.format, list_, texts_)) allow(word);
        for (const char* word : {"\xC9", "AREA", "(NEW", "FILE)", "ORPHAN.ZIP", "TYPED.ZIP"}) allow(word);
        for (const std::string& name : Generator::HEADING_FILES) allow(name);
        inputLines_ = linesOf(list_);
    }

    Operation draw(Generator& generator) const {
        const int last = format_.format == Format::DATABASE ? static_cast<int>(Operation::TYPING) - 1
                                                            : static_cast<int>(Operation::TYPING);
        return static_cast<Operation>(generator.number(0, last));
    }

    // Typing happens only once; later runs of the sequence save in its place.
    void run(Operation operation, Generator& generator, bool firstRun) {
        switch (operation) {
            case Operation::LOAD_AND_SAVE: EXPECT_TRUE(loadAndSave()); break;
            case Operation::ADJUST: adjustFileLists(); break;
            case Operation::SORT: sortFileLists(); break;
            case Operation::ORPHANS: addOrphans(); break;
            case Operation::KILL: deleteMissingFiles(); break;
            case Operation::HEADER:
                updateHeaders();
                headerWritten_ = true;
                break;
            case Operation::F10: edit(board_, number_, "<F10><Alt-X>"); break;
            case Operation::ALT_A: edit(board_, number_, "<Alt-A><F10><Alt-X>"); break;
            case Operation::ALT_W: edit(board_, number_, "<Alt-W><F10><Alt-X>"); break;
            case Operation::TYPING:
                if (firstRun) {
                    const std::string text = generator.words(generator.number(1, 6));
                    // Tab moves the cursor to the description column: the sysop types a blank. The editor
                    // takes no other control key as text, so none is typed.
                    std::string typed;
                    for (const char c : text) {
                        const auto code = static_cast<unsigned char>(c);
                        if (c == '\t') typed += ' ';
                        if (c != '<' && c != '>' && code >= ' ' && code < 0x80) typed += c;
                    }
                    // The editor takes no more keys once the line is as long as a line may be: the last
                    // word typed may stop short.
                    const std::vector<std::string> typedWords = wordsIn(typed);
                    for (const std::string& word : typedWords) {
                        for (size_t length = 1; length <= word.size(); ++length)
                            allow(word.substr(0, length));
                    }
                    // Behind the last line, or as a new entry at the end: never into a word that was cut.
                    const std::string place = generator.chance(50) ? "<Ctrl-End><Up><End> " + typed
                                                                   : "<Ctrl-End>TYPED.ZIP " + typed;
                    edit(board_, number_, place + "<F10><Alt-X>");
                } else {
                    edit(board_, number_, "<F10><Alt-X>");
                }
                break;
        }
    }

    // Renamed, given another security, or moved behind the other area and so numbered anew, as the sysop may
    // do between two runs. Whether it moves is drawn apart, so that the other draws stay as they were. A
    // database area keeps its number, since its files are named by it, and so does a Maximus area, whose
    // board reads the areas as they were last compiled.
    void changeArea(Generator& generator, Generator& moves) {
        FileArea& area = Board::area(number_);
        area.name = generator.oneOf(AREA_NAMES).c_str();
        area.security = generator.oneOf<int32_t>({0, 5, 100, 32000});
        const bool moving = format_.format != Format::DATABASE && format_.type != BBS_MAX_200;
        if (moving && moves.chance(50)) swapAreas();
        saveAreas();
        areaChanged_ = true;
        board_.useXms(programConfig.xmsKb);  // as the next run reads them
        std::string path(Board::area(number_).path.view());
        if (path.ends_with('\\')) path.pop_back();
        EXPECT_THAT(path, EndsWith("\\A1")) << "the area of the list moved";
    }

    void swapAreas() {
        fileAreaList.append(fileAreaList.extract(*fileAreaList.head()));
        number_ = 3 - number_;
    }

    // Without compiling them anew, where the package asks.
    void saveAreas() {
        if (format_.type == BBS_MAX_200) board_.press("<Esc>");
        EXPECT_TRUE(saveFileAreas());
    }

    // Empty if all is well.
    std::string checkWritten() const {
        const Saved now = saved();
        const Lines lines = linesOf(now.list);
        // An operation that had nothing to do leaves the list as it was given, with its over-long lines: only
        // what was written is held to the limit.
        if (now.list != list_) {
            if (const std::string fault = linesPastTheLimit(now.list); !fault.empty()) return fault;
        }
        size_t headers = 0;
        for (size_t at = 0;
             (at = (now.list + now.texts).find(Generator::HEADER_MARK, at)) != std::string::npos; ++at)
            ++headers;
        if (headers != (headerWritten_ ? 1U : 0U))
            return formatString("%d headers", static_cast<int>(headers)).c_str();
        std::set<std::string> found;
        for (const std::string& word : wordsOfList(format_.format, now.list, now.texts)) {
            if (!allowed(word)) return "a word that was not there: " + word;
            found.insert(std::string(upperCase(word).view()));
        }
        return lost(found);
    }

private:
    static inline const std::vector<std::string> AREA_NAMES = {
        "Games", "Door Games & More", "Utilities (DOS)", "A really long name for an area", "1994"};

    static std::vector<std::string> wordsIn(const std::string& text) {
        Words words;
        addWords(words, text, false);
        std::vector<std::string> found;
        for (const std::string& word : words) found.push_back(word);
        return found;
    }

    // An orphan with a FILE_ID.DIZ, or one without.
    void addOrphan(Generator& generator) {
        programConfig.autoFileIdOrphans = true;
        diz_.clear();
        if (!generator.chance(40)) {
            board_.addFile(1, "ORPHAN.ZIP", "x");
            return;
        }
        const std::string diz = generator.diz();
        for (const std::string& word : wordsIn(diz)) allow(word);
        // What is read of it: the lines up to the first one of blanks, a CR alone ending a line too.
        std::string line;
        for (size_t at = 0; at <= diz.size(); ++at) {
            if (at < diz.size() && diz[at] != '\n' && diz[at] != '\r') {
                line += diz[at];
                continue;
            }
            if (wordsIn(line).empty()) break;
            std::ranges::copy(wordsIn(line), std::back_inserter(diz_));
            line.clear();
            if (at + 1 < diz.size() && diz[at] == '\r' && diz[at + 1] == '\n') ++at;
        }
        board_.write("../d/file_id.diz", diz);
        board_.shell("../d",
                     "zip -q ORPHAN.ZIP file_id.diz && mv ORPHAN.ZIP ../c/FILES/A1 && rm file_id.diz");
    }

    // The words that no operation may lose: all but those of the entries of files that are not there, which
    // /K may remove, and those of a box at the top, which /U may take for a header: with its corner in line 1
    // or 2, all that stands above the first entry or empty line.
    void keepWords(const std::vector<std::string>& names) {
        keep_.clear();
        skipping_ = false;
        names_ = names;
        if (format_.format == Format::DATABASE) {
            for (size_t at = 0; at + HEADER_SIZE <= list_.size(); at += HEADER_SIZE) {
                const std::string name = list_.substr(at + 1, static_cast<unsigned char>(list_[at]));
                uint32_t offset = 0;
                std::memcpy(&offset, &list_[at + 170], sizeof offset);
                keepLine(name.empty() ? std::string(texts_.c_str() + offset)
                                      : name + ' ' + (texts_.c_str() + offset));
            }
            return;
        }
        const Lines lines = linesOf(list_);
        bool boxed = std::ranges::any_of(
            lines.begin(), lines.begin() + std::min<ptrdiff_t>(2, std::ssize(lines)),
            [](const std::string& line) { return line.find('\xC9') != std::string::npos; });
        for (std::string line : lines) {
            if (line.ends_with("<no CR LF>")) line.resize(line.size() - 10);
            const std::vector<std::string> words = wordsIn(line);
            if (boxed &&
                (words.empty() || (line[0] != ' ' && std::ranges::find(names, words[0]) != names.end())))
                boxed = false;
            if (!boxed) keepLine(line);
        }
    }

    // A line's words, unless it belongs to the entry of a file that is not there, or to a box.
    void keepLine(std::string line) {
        const std::vector<std::string> words = wordsIn(line);
        if (words.empty()) return;
        const size_t first = line.find_first_not_of(' ');
        const bool continues = first >= 13 || line[first] == '+' || line[first] == '|';
        if (!continues) skipping_ = first == 0 && isMissing(words[0]);
        if (skipping_ || std::string_view("\xC9\xBA\xC8").find(line[first]) != std::string_view::npos) return;
        if (line[first] == '+' || line[first] == '|') line[first] = ' ';
        // Sizes and dates are the files' own, and a DIR file's are written anew.
        for (const std::string& word : wordsIn(line)) {
            if (word.find_first_not_of("0123456789-") != std::string::npos)
                keep_.emplace_back(upperCase(word).view());
        }
    }

    // Whether it is the name of an entry, and no file of that name is there.
    bool isMissing(const std::string& name) const {
        const std::string upper(upperCase(name).view());
        return std::ranges::find(names_, name) != names_.end() &&
               std::ranges::none_of(board_.files(1), [&upper](const std::string& file) {
                   return std::string(upperCase(file).view()) == upper;
               });
    }

    // Empty if every word that must stay is there, whole.
    std::string lost(const std::set<std::string>& found) const {
        std::vector<std::string> words = keep_;
        if (found.contains("ORPHAN.ZIP")) {
            for (const std::string& word : diz_) words.emplace_back(upperCase(word).view());
        }
        for (const std::string& word : words) {
            if (!found.contains(word) && !found.contains(word + '.')) return "a word was lost: " + word;
        }
        return "";
    }

    void allow(const std::string& word) {
        const std::string upper(upperCase(word).view());
        allowed_.insert(upper);
        allowed_.insert(upper + '.');
    }

    bool allowed(const std::string& word) const {
        const std::string upper(upperCase(word).view());
        if (allowed_.contains(upper)) return true;
        // Counters, sizes, dates and times, and the header's numbers.
        if (upper.find_first_not_of("0123456789-[]:/,.") == std::string::npos) return true;
        return std::ranges::any_of(board_.files(1), [&](const std::string& file) {
            return upper == std::string(upperCase(file).view()) ||
                   upper == std::string(upperCase(file).view()) + '.';
        });
    }

    std::set<std::string> allowed_;
    Lines inputLines_;
    const std::string areaName_;
    bool headerWritten_ = false;
    bool areaChanged_ = false;
    std::vector<std::string> keep_;
    bool skipping_ = false;           // the lines of an entry that /K may remove
    std::vector<std::string> names_;  // of the entries
    std::vector<std::string> diz_;    // the words that an orphan's FILE_ID.DIZ gives it
};

TEST(GeneratedLists, KeepWhatAnotherOperationWrote) {
    constexpr int SEQUENCES_PER_PACKAGE = 6;
    constexpr int LENGTH = 4;
    const std::string counted = formatString("sequences of %d operations", LENGTH).c_str();
    forEachDrawnCase<Sequences>(
        propertyCases(SEQUENCES_PER_PACKAGE * 5) / 5, counted.c_str(),
        [&](Sequences& sequences, uint32_t seed, int index, std::string& what) {
            Generator generator(seed + 1, index);
            Generator moves(seed + 2, index);
            const LineSettings settings = generator.settings();
            apply(settings);
            sequences.prepare(generator);
            std::vector<Operation> drawn;
            for (int step = 0; step < LENGTH; ++step) drawn.push_back(sequences.draw(generator));
            what = describe(settings);
            for (size_t step = 0; step < drawn.size(); ++step)
                what += std::string(", ") + OPERATION_NAMES[static_cast<int>(drawn[step])];

            std::string fault;
            std::string before;
            for (int pass = 1; pass <= 3 && fault.empty(); ++pass) {
                for (size_t step = 0; step < drawn.size() && fault.empty(); ++step) {
                    // The header's date and time are those of the run: each operation runs at the same
                    // moment.
                    sequences.board_.millisecondsWaited = 0;
                    sequences.run(drawn[step], generator, pass == 1);
                    if (!sequences.board_.allKeysUsed()) fault = "keys left unused";
                    if (pass == 1 && generator.chance(30)) sequences.changeArea(generator, moves);
                    if (fault.empty()) fault = sequences.checkWritten();
                    if (!fault.empty())
                        fault = formatString("pass %d, after %s: ", pass,
                                             OPERATION_NAMES[static_cast<int>(drawn[step])])
                                    .c_str() +
                                fault;
                }
                // Once everything has been done, the sequence does nothing more.
                if (fault.empty() && pass == 3 && sequences.bytes() != before)
                    fault = "a third run of the sequence differs " + differences(before, sequences.bytes());
                before = sequences.bytes();
            }
            return fault;
        });
}

// Drawn lists, an operation under one set of settings, then another under another set: no word is lost, cut
// or glued, and the second operation run again under the second set changes nothing.
TEST(GeneratedLists, KeepTheirWordsWhenTheSettingsChangeBetweenRuns) {
    constexpr int CASES_PER_PACKAGE = 8;
    forEachDrawnCase<Sequences>(
        propertyCases(CASES_PER_PACKAGE * 5) / 5, "lists under two sets of settings",
        [&](Sequences& sequences, uint32_t seed, int index, std::string& what) {
            Generator generator(seed + 3, index);
            const LineSettings first = generator.settings();
            apply(first);
            sequences.prepare(generator);
            const Operation one = sequences.draw(generator);
            // Switching wrap mode twice is no fixed point of its own.
            Operation two = sequences.draw(generator);
            if (two == Operation::ALT_W) two = Operation::F10;
            const LineSettings second = generator.settings();
            what = std::string(OPERATION_NAMES[static_cast<int>(one)]) + " under " + describe(first) + ", " +
                   OPERATION_NAMES[static_cast<int>(two)] + " under " + describe(second);
            sequences.board_.millisecondsWaited = 0;
            sequences.run(one, generator, true);
            std::string fault = sequences.checkWritten();
            // A run that has nothing to do under the second set leaves the lines of the first, which are held
            // to the first set's limit.
            sequences.list_ = sequences.saved().list;
            std::string before;
            for (int pass = 1; pass <= 2 && fault.empty(); ++pass) {
                apply(second);
                sequences.board_.useXms(programConfig.xmsKb);
                sequences.board_.millisecondsWaited = 0;
                sequences.run(two, generator, false);
                if (!sequences.board_.allKeysUsed()) fault = "keys left unused";
                if (fault.empty()) fault = sequences.checkWritten();
                if (fault.empty() && pass == 2 && sequences.bytes() != before)
                    fault = "a third run differs " + differences(before, sequences.bytes());
                before = sequences.bytes();
            }
            return fault;
        });
}

}  // namespace
}  // namespace halvex::test
