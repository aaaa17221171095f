#include "filelists/model/line_rule.h"

#include <algorithm>

namespace halvex {
namespace {

constexpr size_t NOWHERE = std::string_view::npos;

// A line holds at least the glue mark and one character of a word.
size_t sizeOf(int room) {
    return static_cast<size_t>(std::max(room, 2));
}

size_t roomOf(const LineRooms& rooms, LineKind kind) {
    switch (kind) {
        case LineKind::ENTRY: return sizeOf(rooms.line);
        case LineKind::CONTINUATION: return sizeOf(rooms.continuation);
        default: return sizeOf(rooms.plain);
    }
}

// Fills lines word by word, from a first line that may already hold the front of an entry or the glue mark.
class Cutter {
public:
    struct Line {
        size_t room;
        size_t width;
    };

    // `closesUp`: the blanks behind an entry's name may give way; not where the name has a column of its own.
    Cutter(Line first, Line next, bool closesUp = true) : line_{first}, next_{next}, closesUp_(closesUp) {}

    // `keepBlanks`: the blanks in front of the words of the first line stay as they are, where they fit.
    std::vector<std::string> cut(std::string_view text, size_t from, std::string firstLine, bool behindFront,
                                 bool keepBlanks) {
        text_ = std::move(firstLine);
        behindFront_ = behindFront;
        keepBlanks_ = keepBlanks;
        fresh_ = !behindFront && (text_.empty() || text_ == std::string(1, GLUE_MARK));
        for (size_t start = 0; (start = text.find_first_not_of(' ', from)) != NOWHERE;) {
            const size_t end = std::min(text.find(' ', start), text.size());
            place(text.substr(start, end - start), text.substr(from, start - from));
            from = end;
        }
        pieces_.push_back(std::move(text_));
        return std::move(pieces_);
    }

private:
    size_t used(std::string_view separator) const { return text_.size() + separator.size(); }

    void append(std::string_view separator, std::string_view word) {
        text_.append(separator).append(word);
        fresh_ = behindFront_ = false;
    }

    void endLine() {
        text_.erase(text_.find_last_not_of(' ') + 1);
        pieces_.push_back(std::move(text_));
        text_.clear();
        line_ = next_;
        fresh_ = true;
        behindFront_ = keepBlanks_ = false;
    }

    // No line holds the word: it fills this line to its end, and each piece below carries the mark.
    void cutWord(std::string_view word, std::string_view separator) {
        if (used(separator) >= line_.room) {
            endLine();
            separator = {};
        }
        const size_t here = line_.room - used(separator);
        append(separator, word.substr(0, here));
        for (word.remove_prefix(here); !word.empty();) {
            endLine();
            const size_t piece = std::min(word.size(), line_.room - 1);
            text_.assign(1, GLUE_MARK).append(word.substr(0, piece));
            word.remove_prefix(piece);
            fresh_ = false;
        }
    }

    void place(std::string_view word, std::string_view blanks) {
        const std::string_view separator = fresh_                        ? std::string_view()
                                           : keepBlanks_ || behindFront_ ? blanks
                                                                         : " ";
        if (used(separator) + word.size() <= line_.width) return append(separator, word);
        // A word wider than the shape, on a line of its own or behind an entry's name, stands whole where it
        // fits the line.
        if (fresh_ || behindFront_) {
            if (used(separator) + word.size() <= line_.room) return append(separator, word);
            if (behindFront_ && closesUp_ && separator.size() > 1 &&
                text_.size() + 1 + word.size() <= line_.room)
                return append(" ", word);
            if (fresh_) return cutWord(word, separator);
            // Where it is cut behind the name, the blanks in front of it give way down to one.
            if (word.size() > next_.room)
                return cutWord(word, used(separator) < line_.room || !closesUp_ ? separator : " ");
            endLine();
            return append({}, word);
        }
        if (word.size() <= next_.room) {
            endLine();
            return place(word, {});
        }
        if (used(separator) + word.size() <= line_.room) return append(separator, word);
        cutWord(word, separator);
    }

    Line line_;
    const Line next_;
    const bool closesUp_;
    std::string text_;
    std::vector<std::string> pieces_;
    bool fresh_ = true;         // nothing but the mark, if anything, stands on the line
    bool behindFront_ = false;  // the line holds an entry's front alone
    bool keepBlanks_ = false;
};

}  // namespace

LineRule::LineRule(LineRooms limit, LineRooms breakAt) : limit_(limit), breakAt_(breakAt) {}

std::vector<std::string> LineRule::cutEntry(std::string_view text, size_t keptFront) const {
    const size_t room = sizeOf(limit_.line);
    const size_t width = std::min(sizeOf(breakAt_.line), room);
    if (text.size() <= width) return {std::string(text)};
    // The name, and the counter behind it, without the blanks that stand in front of the description.
    const size_t name = std::min(text.find(' ', text.find_first_not_of(' ')), text.size());
    const size_t front = std::max(name, std::min(keptFront, text.size()));
    const size_t frontEnd = front == 0 ? 0 : text.find_last_not_of(' ', front - 1) + 1;
    const size_t continuation = sizeOf(limit_.continuation);
    Cutter cutter({room, width}, {continuation, std::min(sizeOf(breakAt_.continuation), continuation)},
                  !limit_.fixedNameColumns);
    return cutter.cut(text, frontEnd, std::string(text.substr(0, frontEnd)), frontEnd > 0, false);
}

std::vector<std::string> LineRule::cutParagraph(std::string_view text, bool glued) const {
    const size_t room = sizeOf(limit_.continuation);
    const size_t width = std::min(sizeOf(breakAt_.continuation), room);
    if (!glued && text.size() <= width) return {std::string(text)};
    if (glued && text.size() < width) return {GLUE_MARK + std::string(text)};
    Cutter cutter({room, width}, {room, width});
    return cutter.cut(text, 0, glued ? std::string(1, GLUE_MARK) : std::string(), false, false);
}

std::vector<std::string> LineRule::cutPlain(std::string_view text) const {
    const size_t room = sizeOf(limit_.plain);
    if (text.size() <= room) return {std::string(text)};
    // The indent gives way where the first word does not fit behind it, but one blank stays, without which
    // the line might begin like an entry.
    const size_t start = std::min(text.find_first_not_of(' '), text.size());
    const size_t end = std::min(text.find(' ', start), text.size());
    const size_t indent = start == 0 ? 0 : std::clamp(room - std::min(end - start, room), size_t{1}, start);
    const std::string kept = std::string(indent, ' ') + std::string(text.substr(start));
    const size_t continuation = sizeOf(limit_.continuation);
    Cutter cutter({room, room}, {continuation, std::min(sizeOf(breakAt_.continuation), continuation)});
    return cutter.cut(kept, indent, std::string(indent, ' '), false, true);
}

size_t LineRule::width(LineKind kind) const {
    return std::min(roomOf(breakAt_, kind), roomOf(limit_, kind));
}

bool LineRule::fills(std::string_view text, LineKind kind) const {
    return text.size() == roomOf(limit_, kind);
}

bool LineRule::gluesOn(std::string_view above, LineKind aboveKind, std::string_view below) const {
    return !below.empty() && below.front() == GLUE_MARK && below.find_first_not_of(' ') != NOWHERE &&
           fills(above, aboveKind);
}

void LineRule::join(std::string& joined, std::string_view above, LineKind aboveKind,
                    std::string_view below) const {
    const size_t start = below.find_first_not_of(' ');
    if (start == NOWHERE) return;
    if (!gluesOn(above, aboveKind, below) && !joined.empty() && joined.back() != ' ') joined += ' ';
    joined.append(below.substr(start));
}

size_t textStartBehind(std::string_view text, size_t indent) {
    const size_t start = text.find_first_not_of(' ');
    if (start == NOWHERE) return text.size();
    return start > indent ? start - 1 : start;
}

std::string_view behindIndent(std::string_view text, size_t indent) {
    return text.substr(textStartBehind(text, indent));
}

}  // namespace halvex
