/*
 * Reads topic sources line by line into a map ordered by number, then builds the help file: a
 * signature, an index with an entry for every number up to the highest, and the topics with their
 * lines scrambled. Links are only collected while reading, since they may point forward or into
 * another source, so all sources must be read before write checks them. Both halves keep place_ up
 * to date, and the first mistake throws with it, so no partial file is returned.
 */
#include "help_compiler/help_compiler.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "platform/cp437.h"
#include "toolkit/files/record.h"
#include "toolkit/text/format.h"
#include "toolkit/text/markup.h"
#include "toolkit/text/scanner.h"
#include "toolkit/widgets/help_file.h"
#include "toolkit/widgets/help_viewer.h"

namespace halvex {
namespace {

using namespace help_file;

constexpr int LAST_TOPIC = 9999;
constexpr int LONGEST_TITLE = MAX_LINE_COLUMNS - 3;
constexpr std::string_view SIGNATURE = "Halvex help file\r\n\x1A";

struct Topic {
    String title;
    std::vector<std::string> lines;
    // 0 for a topic with lines of its own; otherwise the number it stands for, with title and
    // lines left empty.
    int sameAs = 0;
};

class Compiler {
public:
    void read(const HelpSource& source) {
        // A topic ends with its source, so text at the top of the next one is not added to it.
        current_ = nullptr;
        platform::TextReader reader(source.text);
        for (int number = 1; !reader.exhausted(); ++number) {
            place_ = source.fileName + ':' + std::to_string(number);
            const auto line = platform::fromUtf8(reader.readLine());
            if (!line) refuse("a character that code page 437 does not have");
            if (line->starts_with("@topic ")) {
                beginTopic(*line);
            } else if (current_) {
                addLine(*line);
            } else if (!line->empty()) {
                // Blank lines may stand here. Text below an "@topic 13 = 12" line also ends up
                // here, because such a topic has no lines of its own.
                refuse("text outside any topic");
            }
        }
    }

    std::string write() {
        // Gaps in the numbering are pointed at this topic, so it is demanded as if something
        // linked to it. That also makes sure that topics_ is not empty when rbegin() is used
        // below.
        references_.emplace_back("help", HELP_ON_HELP);
        for (const auto& [place, number] : references_) {
            place_ = place;
            if (!topics_.contains(number)) refuse("there is no topic " + std::to_string(number));
        }
        auto count = static_cast<uint16_t>(topics_.rbegin()->first);
        // The index takes its full room first, so that file.size() below is each topic's final
        // offset.
        std::string file = zeroBytes(INDEX_OFFSET + INDEX_ENTRY_SIZE * static_cast<size_t>(count));
        file.replace(0, SIGNATURE.size(), SIGNATURE);
        std::map<int, uint32_t> offsets;
        for (auto& [number, topic] : topics_) {
            if (topic.sameAs != 0) continue;
            offsets[number] = static_cast<uint32_t>(file.size());
            file += encode(number, topic);
        }

        RecordWriter writer(file);
        writer.word(TOPIC_COUNT_OFFSET, count);
        for (int number = 1; number <= count; ++number) {
            // An empty entry would end all help for the run.
            int shown = topics_.contains(number) ? number : HELP_ON_HELP;
            // Only one step is followed. With 6 = 5 and 7 = 6, topic 6 finds the offset of 5, but
            // 7 arrives at 6, which has no offset, and is refused.
            if (topics_[shown].sameAs != 0) shown = topics_[shown].sameAs;
            if (!offsets.contains(shown))
                refuse("topic " + std::to_string(number) + " stands for another stand-in");
            writer.dword(INDEX_OFFSET + INDEX_ENTRY_SIZE * static_cast<size_t>(number - 1), offsets[shown]);
        }
        return file;
    }

private:
    [[noreturn]] void refuse(const std::string& why) const { throw std::runtime_error(place_ + ": " + why); }

    int topicNumber(Scanner& scanner) const {
        // A missing number becomes 0 and is refused together with those out of range.
        const int64_t number = scanner.number().value_or(0);
        if (number < 1 || number > LAST_TOPIC) refuse("a topic's number is missing");
        return static_cast<int>(number);
    }

    // Keeps the place beside the number, so that a dead link found much later is still reported at
    // its own line.
    int reference(Scanner& scanner) { return references_.emplace_back(place_, topicNumber(scanner)).second; }

    void beginTopic(std::string_view line) {
        Scanner scanner(line);
        scanner.word();
        const auto [entry, isNew] = topics_.try_emplace(topicNumber(scanner));
        if (!isNew) refuse("this topic exists already");
        scanner.skipWhiteSpace();
        current_ = nullptr;
        if (scanner.take('=')) {
            entry->second.sameAs = reference(scanner);
            return;
        }
        // The pointer stays good while more topics are added, because a std::map does not move its
        // elements.
        current_ = &entry->second;
        current_->title = scanner.rest();
        if (current_->title.length() > LONGEST_TITLE) refuse("the title is too long");
    }

    // Turns one source line into the viewer's markup. `F10` becomes a colour code, F10 and the
    // code back, which is three columns but more bytes, so columns and bytes are checked
    // separately.
    void addLine(std::string_view source) {
        std::string line;
        int columns = 0;
        bool highlighted = false;
        bool inLink = false;
        for (Scanner scanner(source); const auto c = scanner.character();) {
            if (*c == '`') {
                highlighted = !highlighted;
                line += highlighted ? COLOUR(1) : COLOUR(0);
            } else if (*c == '{' && !inLink) {
                inLink = true;
                line += '{';
            } else if (*c == '|' && inLink) {
                line += formatString("}%0*d", LINK_DIGITS, reference(scanner));
                // If no closing brace follows the number, the link stays open and is refused at
                // the end of the line.
                inLink = !scanner.take('}');
            } else if (*c == '{' || *c == '}' || displayLength({&*c, 1}) != 1 || *c == '\0') {
                // Caught here are a second opening brace inside a link, a closing brace without a
                // number before it, and whatever would not show as exactly one column.
                refuse("a character that would be taken for markup");
            } else {
                // The viewer shows a doubled percent sign as one, so it takes two bytes but one
                // column.
                line.append(*c == '%' ? 2 : 1, *c);
                ++columns;
            }
        }
        if (inLink || highlighted) refuse("a link or a highlight is not closed");
        if (columns > MAX_LINE_COLUMNS) refuse("the line is too long for the window");
        if (line.size() > MAX_LINE_BYTES) refuse("the line is too long for the file");
        current_->lines.push_back(line);
    }

    std::string encode(int number, Topic& topic) {
        place_ = "topic " + std::to_string(number);
        while (!topic.lines.empty() && topic.lines.back().empty()) topic.lines.pop_back();
        // Blank lines at the end are gone by now, so a topic made only of them counts as having
        // none.
        if (topic.lines.empty() || topic.lines.size() > MAX_LINES) refuse("no lines, or too many");

        std::string bytes = zeroBytes(LINES_OFFSET);
        RecordWriter writer(bytes);
        auto lineCount = static_cast<uint16_t>(topic.lines.size());
        writer.word(0, lineCount);
        writer.text(TITLE_OFFSET, FixedText<TITLE_SIZE>(topic.title.c_str()));
        // The newline that ends each line is scrambled along with it.
        for (const std::string& line : topic.lines)
            std::ranges::transform(line + '\n', std::back_inserter(bytes), scramble);
        return bytes;
    }

    std::map<int, Topic> topics_;
    std::vector<std::pair<std::string, int>> references_;
    Topic* current_ = nullptr;
    std::string place_;
};

}  // namespace

std::string compileHelp(const std::vector<HelpSource>& sources) {
    Compiler compiler;
    for (const HelpSource& source : sources) compiler.read(source);
    return compiler.write();
}

}  // namespace halvex
