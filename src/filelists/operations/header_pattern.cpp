#include "filelists/operations/header_pattern.h"

#include <algorithm>
#include <set>
#include <string>
#include <tuple>

#include "filelists/model/desc_line.h"
#include "filelists/operations/file_totals.h"
#include "toolkit/text/strings.h"

namespace halvex {
namespace {

// Fields whose values change: from one run to the next (the counts, the date and the time), or when the
// sysop changes the area (its name, number and security). Each matches whatever values it can hold, cut or
// padded to its width. The field for an invalid letter always shows the same text.
enum class Changing { NOT, NUMBER, CLOCK, TEXT };

struct ChangingField {
    char code;
    Changing kind;
};

constexpr ChangingField CHANGING_FIELDS[] = {
    {'B', Changing::NUMBER}, {'C', Changing::NUMBER}, {'F', Changing::NUMBER},
    {'G', Changing::NUMBER}, {'N', Changing::NUMBER}, {'S', Changing::NUMBER},
    {'D', Changing::CLOCK},  {'T', Changing::CLOCK},  {'A', Changing::TEXT},
};

// PCBoard reads a line that begins with a bar, and ProBoard one that begins with a plus, as a continuation
// line, and leaves the mark out.
constexpr std::string_view DROPPED_MARKS = "|+";

// Blanks are not compared: the writers move the start of an indented line, ProBoard joins an indented line
// to the one above it with a blank, and a number that outgrows its field pushes the rest of the line along.
// Template and list are read alike, so the only blank in either is the plain one.

constexpr bool isNumberChar(char c) {
    return isDigit(c) || c == ',';
}

constexpr bool isClockChar(char c) {
    return isDigit(c) || c == ':';
}

// One character that is no blank, or what a changing field shows.
struct Token {
    Changing kind = Changing::NOT;
    char c = '\0';
    int width = 0;
    bool mayBeMissing = false;
};

struct LinePattern {
    std::vector<Token> tokens;
    bool empty = false;  // an empty line stays one, where a line of blanks may not
    bool indentedBlanks = false;
};

// Blanks alone, as many as the indent of a continuation line or more. The writers and readers change the
// number of such blanks, but never make a shorter line of blanks into one of these, nor one of these into
// a shorter one: so a sysop's own short line of blanks below the header is not taken for a part of it.
bool isIndentedBlanks(std::string_view text) {
    return text.size() >= NAME_COLUMN_WIDTH && std::ranges::all_of(text, isBlank);
}

Changing kindOf(char code) {
    const auto* field = std::ranges::find(CHANGING_FIELDS, code, &ChangingField::code);
    return field == std::end(CHANGING_FIELDS) ? Changing::NOT : field->kind;
}

LinePattern patternOf(const TemplateLine& line, const FileArea& area) {
    LinePattern pattern{{}, line.empty()};
    const auto addText = [&pattern](std::string_view text) {
        for (const char c : text) {
            if (!isBlank(c)) pattern.tokens.push_back({Changing::NOT, c});
        }
    };
    for (const TemplatePiece& piece : line) {
        const Changing kind = kindOf(piece.code);
        if (piece.width == 0) {
            addText(piece.text);
        } else if (kind == Changing::NOT) {
            addText(areaField(area, FileTotals(), piece.code, piece.width));
        } else {
            pattern.tokens.push_back({kind, '\0', piece.width});
        }
    }
    pattern.indentedBlanks = pattern.tokens.empty() && isIndentedBlanks(fillFields(line, nullptr));
    if (!pattern.tokens.empty()) {
        Token& first = pattern.tokens.front();
        first.mayBeMissing =
            first.kind == Changing::NOT && DROPPED_MARKS.find(first.c) != std::string_view::npos;
    }
    return pattern;
}

std::string contentOf(std::string_view text) {
    std::string content;
    for (const char c : text) {
        if (!isBlank(c)) content += c;
    }
    return content;
}

// A line that the readers and writers cut off a longer one, or that a wrapped entry goes on in, begins
// with the indent of a continuation line, and holds more than that: text, since a cut leaves no piece of
// blanks alone. A sysop's line of blanks below the header is no part of it.
bool continuesLine(std::string_view text) {
    return text.size() > NAME_COLUMN_WIDTH && blankInNameColumns(text) && !std::ranges::all_of(text, isBlank);
}

// Walks through every way in which the list's lines can be the template's, and keeps the longest.
class Matcher {
public:
    Matcher(std::vector<LinePattern> patterns, const std::vector<String>& lines, bool listEnds)
        : patterns_(std::move(patterns)), listEnds_(listEnds) {
        for (const String& line : lines) {
            contents_.push_back(contentOf(line));
            emptyLines_.push_back(line.empty());
            continuations_.push_back(continuesLine(line));
            indentedBlanks_.push_back(isIndentedBlanks(line));
        }
    }

    std::optional<size_t> longest() {
        beginLine(0, 0);
        while (!todo_.empty()) {
            const State state = todo_.back();
            todo_.pop_back();
            step(state);
        }
        return longest_;
    }

private:
    // Template line `line` at position `at` of the list's line `listLine`, before token `token`, of which
    // `taken` characters are already matched when it is a changing field.
    struct State {
        size_t line;
        size_t token;
        size_t listLine;
        size_t at;
        size_t taken = 0;
        bool operator<(const State& other) const {
            return std::tie(line, token, listLine, at, taken) <
                   std::tie(other.line, other.token, other.listLine, other.at, other.taken);
        }
    };

    void push(const State& state) {
        if (seen_.insert(state).second) todo_.push_back(state);
    }

    void found(size_t length) {
        if (length > 0) longest_ = std::max(longest_.value_or(0), length);
    }

    void beginLine(size_t line, size_t listLine) {
        if (line == patterns_.size()) {
            found(listLine);
            return;
        }
        // The template's last lines are empty. A writer leaves them out where the header is all that the file
        // holds; what is added behind it later, such as the orphans, then follows it at once.
        const bool restIsEmpty = std::all_of(patterns_.begin() + static_cast<std::ptrdiff_t>(line),
                                             patterns_.end(), [](const LinePattern& p) { return p.empty; });
        const bool listEndsHere = listLine == contents_.size();
        if (restIsEmpty && line > 0 && (listEndsHere ? listEnds_ : !emptyLines_[listLine])) found(listLine);
        if (!listEndsHere && patterns_[line].empty == emptyLines_[listLine] && sameBlanks(line, listLine))
            push({line, 0, listLine, 0});
    }

    // A template line of blanks and a list line of blanks are of the same kind.
    bool sameBlanks(size_t line, size_t listLine) const {
        const LinePattern& pattern = patterns_[line];
        const bool blanksOnly = contents_[listLine].empty() && !emptyLines_[listLine];
        return !pattern.tokens.empty() || pattern.empty || !blanksOnly ||
               pattern.indentedBlanks == indentedBlanks_[listLine];
    }

    void step(const State& state) {
        const LinePattern& pattern = patterns_[state.line];
        const std::string& content = contents_[state.listLine];
        const size_t end = content.size();

        // With "Use AutoWrap" a header line that reads as an entry is wrapped, and one longer than a line may
        // be is cut: the rest of the template's line, even of a field, goes on in the next line of the list.
        const size_t nextListLine = state.listLine + 1;
        if (state.at == end && !pattern.empty && nextListLine < contents_.size() &&
            continuations_[nextListLine] && state.token < pattern.tokens.size()) {
            push({state.line, state.token, nextListLine, 0, state.taken});
        }

        if (state.token == pattern.tokens.size()) {
            if (state.at == end) beginLine(state.line + 1, state.listLine + 1);
            // ProBoard makes an indented line part of the entry above it, and so does unwrapping with "Use
            // AutoWrap"; no empty line is indented.
            const size_t next = state.line + 1;
            if (!pattern.empty && next < patterns_.size() && !patterns_[next].empty)
                push({next, 0, state.listLine, state.at});
            return;
        }

        matchToken(state, pattern.tokens[state.token], content);
    }

    // The ways in which a token can take the characters at the state's position.
    void matchToken(const State& state, const Token& token, const std::string& content) {
        const auto advance = [&state, this](size_t at) {
            push({state.line, state.token + 1, state.listLine, at});
        };
        const auto takeOne = [&state, this]() {
            push({state.line, state.token, state.listLine, state.at + 1, state.taken + 1});
        };
        const bool more = state.at < content.size();
        const bool hasRoom = state.taken < static_cast<size_t>(token.width);
        switch (token.kind) {
            case Changing::NOT:
                if (more && content[state.at] == token.c) advance(state.at + 1);
                if (token.mayBeMissing) advance(state.at);
                break;
            case Changing::NUMBER:
                if (state.taken > 0) advance(state.at);
                if (more && isNumberChar(content[state.at])) takeOne();
                break;
            case Changing::CLOCK:
                if (state.taken > 0) advance(state.at);
                if (more && hasRoom && isClockChar(content[state.at])) takeOne();
                break;
            case Changing::TEXT:
                // An area may have no name, and one of blanks.
                advance(state.at);
                if (more && hasRoom) takeOne();
                break;
        }
    }

    std::vector<LinePattern> patterns_;
    std::vector<std::string> contents_;
    std::vector<bool> emptyLines_;
    std::vector<bool> continuations_;
    std::vector<bool> indentedBlanks_;
    bool listEnds_;
    std::set<State> seen_;
    std::vector<State> todo_;
    std::optional<size_t> longest_;
};

}  // namespace

std::optional<size_t> headerLength(const std::vector<TemplateLine>& headerTemplate, const FileArea& area,
                                   const std::vector<String>& lines, bool listEnds) {
    if (headerTemplate.empty()) return std::nullopt;
    std::vector<LinePattern> patterns;
    patterns.reserve(headerTemplate.size());
    for (const TemplateLine& line : headerTemplate) patterns.push_back(patternOf(line, area));
    return Matcher(std::move(patterns), lines, listEnds).longest();
}

}  // namespace halvex
