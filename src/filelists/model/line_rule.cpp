#include "filelists/model/line_rule.h"

#include <algorithm>
#include <span>

namespace halvex {
namespace {

constexpr size_t NOWHERE = std::string_view::npos;
constexpr int LOOK_AHEAD = 6;

size_t sizeOf(int room) {
    return static_cast<size_t>(std::max(room, 1));
}

std::vector<std::string_view> wordsOf(std::string_view text) {
    constexpr size_t USUAL_WORD = 6;
    std::vector<std::string_view> words;
    words.reserve(text.size() / USUAL_WORD + 1);
    for (size_t start = 0; (start = text.find_first_not_of(' ', start)) != NOWHERE;) {
        const size_t end = std::min(text.find(' ', start), text.size());
        words.push_back(text.substr(start, end - start));
        start = end;
    }
    return words;
}

// Fills lines word by word. A line that is broken at a blank stays short of its room, so that it cannot be
// taken for a cut one, and of the room of the other shape, for the same reason.
class Cutter {
public:
    Cutter(LineRooms rooms, const CutMarks& marks, bool continuing)
        : marks_(marks),
          nextRoom_(sizeOf(rooms.continuation)),
          room_(continuing ? nextRoom_ : sizeOf(rooms.line)),
          entryLine_(!continuing),
          continuing_(continuing),
          fixedNameColumns_(rooms.fixedNameColumns),
          keptFront_(rooms.keptFront) {}

    std::vector<std::string> cut(std::string_view text, bool moreFollows, std::string_view nextWord) {
        line_.reserve(std::min(text.size(), std::max(room_, nextRoom_)));
        pieces_.reserve(text.size() / nextRoom_ + 2);
        ahead_ = wordsOf(text);
        wordCount_ = ahead_.size();
        if (moreFollows && !nextWord.empty()) ahead_.push_back(nextWord);
        const std::span<const std::string_view> words(ahead_.data(), wordCount_);
        moreFollows_ = moreFollows;
        // The name, and the counter behind it.
        while (!continuing_ && frontWords_ < words.size() &&
               static_cast<size_t>(words[frontWords_].data() - text.data()) < keptFront_)
            ++frontWords_;
        for (size_t index = 0; index < words.size(); ++index) {
            const bool last = index + 1 == words.size() && !moreFollows;
            index_ = index;
            const std::string_view separator = separatorOf(text, words, last);
            const bool blanksBehindName = index == 1 && pieces_.empty() && !continuing_ && !fixedNameColumns_;
            if (!place(words[index], separator, last, blanksBehindName))
                --index;  // once more, on the line that now follows
        }
        // The line below will be joined to the last piece, which must then not look cut either.
        if (moreFollows_ && !line_.empty() && avoided(line_.size())) breakLine(false);
        if (!line_.empty() || pieces_.empty()) pieces_.push_back(line_);
        return std::move(pieces_);
    }

private:
    bool avoided(size_t length) const {
        return entryLine_ ? marks_.marksEntryLine(length) : marks_.marksContinuation(length);
    }

    // The blanks in front of the word being placed, `index_` of `words`, taken from `text`.
    std::string_view separatorOf(std::string_view text, std::span<const std::string_view> words,
                                 bool last) const {
        const std::string_view word = words[index_];
        std::string_view separator;
        if (index_ == 0) {
            separator = text.substr(0, std::min(text.find_first_not_of(' '), text.size()));
            // A line's own indent gives way by a blank where its first word would fill the line with more
            // behind it, which would read back as a word cut there and glued to the next. Never its last
            // blank, without which a line of text would begin like an entry.
            if (!last && separator.size() > 1 && separator.size() + word.size() == room_)
                separator.remove_suffix(1);
        } else if (!line_.empty()) {
            // The blanks that line a description up behind its name stay as they are.
            const bool behindName = index_ == 1 && pieces_.empty() && !continuing_;
            const auto nameEnd = static_cast<size_t>(words[0].data() + words[0].size() - text.data());
            separator = behindName
                            ? text.substr(nameEnd, static_cast<size_t>(word.data() - text.data()) - nameEnd)
                            : " ";
        }
        // Where the first word of a description does not fit behind the blanks in front of it, they give way
        // down to one, as they would once the line is read back without them.
        if (index_ == 1 && frontWords_ == 1 && pieces_.empty() && !fixedNameColumns_ &&
            separator.size() > 1 &&
            line_.size() + separator.size() + word.size() > (last ? room_ : room_ - 1))
            separator = " ";
        return separator;
    }

    bool isLong(std::string_view word, bool last) const {
        return word.size() > (last ? nextRoom_ : nextRoom_ - 1);
    }

    void pushLine() {
        pieces_.push_back(line_);
        line_.clear();
        room_ = nextRoom_;
        entryLine_ = false;
        wordsOnLine_ = 0;
    }

    // Ends the line at its last blank. Where that would give it the length of a cut line, its last word goes
    // down with the word that did not fit, where it can.
    void breakLine(bool moveLastWord) {
        const size_t blank = line_.rfind(' ');
        const bool mayMove =
            wordsOnLine_ > movableAfter() && blank != NOWHERE && line_.size() - blank - 1 < nextRoom_;
        if (mayMove && (moveLastWord || avoided(line_.size()))) {
            std::string moved = line_.substr(blank + 1);
            line_.erase(line_.find_last_not_of(' ', blank) + 1);
            pushLine();
            line_ = std::move(moved);
            wordsOnLine_ = 1;
            return;
        }
        // A word alone on its line that has the length of a cut one keeps a blank behind it, which tells the
        // line from a cut one as well.
        if (avoided(line_.size()) && line_.size() < room_ && !avoided(line_.size() + 1)) line_ += ' ';
        // Where that is no way either, as where each of the two lengths marks a cut in one of the shapes, a
        // line of blanks ends the paragraph behind it.
        const bool looksCut = !entryLine_ && avoided(line_.size());
        pushLine();
        if (looksCut) pushLine();
    }

    // A word cut after its first `first` characters leaves pieces that fill their lines, and a last one that
    // must neither fill its line nor have a length that marks a cut, unless nothing follows it.
    bool endsSoundly(size_t size, size_t first, bool last) const {
        if (first == 0 || size <= first) return false;
        if (last) return true;
        return !marks_.marksLastPiece(size - first, nextRoom_);
    }

    size_t lastPiece(size_t size, size_t first) const { return lastPieceOf(size - first, nextRoom_); }

    // Whether the words from `index` on, where no line holds them either, can be cut soundly behind a line
    // that holds the last piece of a word, `tail` characters long: behind it, or from the start of a line of
    // their own. Only a few words ahead are looked at.
    bool fitsBehind(size_t index, size_t tail, int depth) const {
        if (index >= ahead_.size() || depth == 0) return true;
        const std::string_view word = ahead_[index];
        const bool last = index + 1 == wordCount_ && !moreFollows_;
        if (!isLong(word, last)) return true;
        const size_t behind = tail + 1 < nextRoom_ ? nextRoom_ - tail - 1 : 0;
        const auto soundFrom = [&](size_t first) {
            return endsSoundly(word.size(), first, last) &&
                   (last || fitsBehind(index + 1, lastPiece(word.size(), first), depth - 1));
        };
        return soundFrom(behind) || soundFrom(nextRoom_);
    }

    // The same, and the last piece leaves the words behind it sound places.
    bool soundCut(size_t size, size_t first, bool last) const {
        if (!endsSoundly(size, first, last)) return false;
        return !lookAhead_ || last || fitsBehind(index_ + 1, lastPiece(size, first), LOOK_AHEAD);
    }

    // The blanks in front of a line's first word, or between a name and its description, may give way down to
    // one, or grow by a few (an indent short of the continuation column), where the word's last piece would
    // otherwise fill its line and read as cut together with the word that follows it.
    size_t soundBlanks(size_t size, size_t blanks, bool last, size_t widest) const {
        constexpr size_t MOST_GROWTH = 3;
        const auto sound = [&](size_t count) {
            return line_.size() + count < room_ && soundCut(size, room_ - line_.size() - count, last);
        };
        if (blanks == 0 || sound(blanks)) return blanks;
        for (size_t count = blanks - 1; count >= 1; --count) {
            if (sound(count)) return count;
        }
        for (size_t count = blanks + 1; count <= std::min(blanks + MOST_GROWTH, widest); ++count) {
            if (sound(count)) return count;
        }
        return blanks;
    }

    // Whether the rest of the word being placed, and the words behind it, fit one continuation line of the
    // wrapped shape, with no line below joined to them.
    bool restFitsWrappedLine(size_t rest) const {
        if (moreFollows_) return false;
        size_t length = rest;
        for (size_t index = index_ + 1; index < wordCount_; ++index) length += 1 + ahead_[index].size();
        return length <= sizeOf(marks_.wrapped.continuation);
    }

    size_t freeRoom(std::string_view separator) const {
        const size_t used = line_.size() + separator.size();
        return used < room_ ? room_ - used : 0;
    }

    void cutWord(std::string_view word, std::string_view separator, size_t first) {
        line_.append(separator).append(word.substr(0, first));
        pushLine();
        word.remove_prefix(first);
        while (word.size() > nextRoom_) {
            line_ = word.substr(0, nextRoom_);
            pushLine();
            word.remove_prefix(nextRoom_);
        }
        line_ = word;
        wordsOnLine_ = 1;
    }

    // False when the line was ended and the word is to be placed again.
    bool place(std::string_view word, std::string_view separator, bool last, bool behindName) {
        const size_t length = line_.size() + separator.size() + word.size();
        if (length <= (last ? room_ : room_ - 1)) {
            line_.append(separator).append(word);
            ++wordsOnLine_;
            return true;
        }
        if (!isLong(word, last) && !line_.empty()) {
            breakLine(false);
            return false;
        }
        return placeLongWord(word, separator, last, behindName);
    }

    // Only the name and the first word of the description stand on the entry's line.
    bool holdsFirstWordOnly() const {
        return entryLine_ && pieces_.empty() && static_cast<size_t>(wordsOnLine_) == frontWords_ + 1;
    }

    // The words at the front of the line that never go down: those of an entry's front stay with its name.
    int movableAfter() const { return entryLine_ && pieces_.empty() ? static_cast<int>(frontWords_) : 1; }

    // The blanks that line the first word of the description up behind the name give way down to one.
    bool closeUpBehindName() {
        // Nor do the blanks in front of a counter, which stands in its column.
        if (!holdsFirstWordOnly() || fixedNameColumns_ || frontWords_ > 1) return false;
        const size_t nameEnd = line_.find(' ');
        const size_t start = line_.find_first_not_of(' ', nameEnd);
        if (nameEnd == NOWHERE || start == NOWHERE || start - nameEnd < 2) return false;
        line_.erase(nameEnd + 1, start - nameEnd - 1);
        return true;
    }

    // No line holds the word: it is cut at the ends of lines, starting on this one if that leaves sound
    // pieces, else on the next, else behind the last word of this one, which then goes down with it. The
    // first word of a description goes down only where closing up the blanks in front of it does not do.
    // False where they were closed up, and the word is to be placed again.
    bool placeLongWord(std::string_view word, std::string_view separator, bool last, bool behindName) {
        const size_t here = freeRoom(separator);
        // A word that fills the line to its end cannot stand there with more text behind it, which would read
        // as cut in it. Where the other shape's lines of this kind are shorter, it is cut at the length of
        // one of those, if what is left fits one line of that shape too: only lines that all have that shape
        // are read so.
        const bool fillsMarkedLine = word.size() <= here && avoided(room_);
        for (size_t first = word.size(); fillsMarkedLine && first-- > 1;) {
            if (avoided(line_.size() + separator.size() + first) &&
                restFitsWrappedLine(word.size() - first) && soundCut(word.size(), first, last)) {
                cutWord(word, separator, first);
                return true;
            }
        }
        if (line_.empty()) {
            constexpr size_t WIDEST_INDENT = 12;
            const size_t indent = soundBlanks(word.size(), separator.size(), last, WIDEST_INDENT);
            cutWord(word, std::string(indent, ' '), std::max<size_t>(room_ - std::min(indent, room_), 1));
            endParagraphIfCut(last);
            return true;
        }
        for (const bool movesFirstWord : {false, true}) {
            // Where no way leaves the words behind it sound places, at least this one is cut soundly.
            for (const bool lookAhead : {true, false}) {
                lookAhead_ = lookAhead;
                if (placeSoundly(word, separator, last, movesFirstWord, behindName)) return true;
            }
            if (!movesFirstWord && closeUpBehindName()) return false;
        }
        if (here > 0) {
            cutWord(word, separator, here);
        } else {
            pushLine();
            cutWord(word, "", nextRoom_);
        }
        endParagraphIfCut(last);
        return true;
    }

    // Where nothing can stand in front of a word, its last piece may fill its line, or have the length of a
    // cut one, with more text behind it: as a word as long as the room that starts a paragraph. The text
    // behind it would read back as the rest of that word. Rather than lose the blank between them, a line of
    // blanks ends the paragraph there.
    void endParagraphIfCut(bool last) {
        if (last) return;
        if (line_.empty()) {
            // The word ended at the end of a line.
            const bool onEntryLine = pieces_.size() == 1 && !continuing_;
            if (pieces_.empty() || !endsInCut(pieces_.back(), onEntryLine, marks_)) return;
        } else if (!marks_.marksLastPiece(line_.size(), nextRoom_)) {
            return;
        } else {
            pushLine();
        }
        pushLine();
        wordsOnLine_ = 0;
    }

    bool placeSoundly(std::string_view word, std::string_view separator, bool last, bool movesFirstWord,
                      bool behindName) {
        const size_t here = freeRoom(separator);
        if (soundCut(word.size(), here, last)) {
            cutWord(word, separator, here);
            return true;
        }
        if (behindName) {
            const size_t blanks = soundBlanks(word.size(), separator.size(), last, SIZE_MAX);
            if (blanks != separator.size()) {
                cutWord(word, std::string(blanks, ' '), room_ - line_.size() - blanks);
                return true;
            }
        }
        if (!avoided(line_.size()) && soundCut(word.size(), nextRoom_, last)) {
            pushLine();
            cutWord(word, "", nextRoom_);
            return true;
        }
        const size_t blank = line_.rfind(' ');
        if (wordsOnLine_ > movableAfter() && (movesFirstWord || !holdsFirstWordOnly()) && blank != NOWHERE &&
            line_.size() - blank + 1 <= nextRoom_) {
            std::string moved = line_.substr(blank + 1);
            const size_t behindMoved = nextRoom_ - moved.size() - 1;
            if (soundCut(word.size(), behindMoved, last)) {
                line_.erase(line_.find_last_not_of(' ', blank) + 1);
                pushLine();
                line_ = std::move(moved);
                wordsOnLine_ = 1;
                cutWord(word, " ", behindMoved);
                return true;
            }
        }
        return false;
    }

    const CutMarks& marks_;
    const size_t nextRoom_;
    size_t room_;
    bool entryLine_;
    const bool continuing_;
    const bool fixedNameColumns_;
    const size_t keptFront_;
    size_t frontWords_ = 1;
    std::string line_;
    int wordsOnLine_ = 0;
    std::vector<std::string> pieces_;
    // The words to place, and the first of the line below, if known; the one being placed.
    std::vector<std::string_view> ahead_;
    size_t wordCount_ = 0;
    bool moreFollows_ = false;
    size_t index_ = 0;
    bool lookAhead_ = true;
};

}  // namespace

bool CutMarks::marksEntryLine(size_t length) const {
    return length == sizeOf(format.line) || length == sizeOf(wrapped.line);
}

size_t lastPieceOf(size_t word, size_t room) {
    while (word > room) word -= room;
    return word;
}

bool CutMarks::marksLastPiece(size_t word, size_t room) const {
    const size_t last = lastPieceOf(word, room);
    return last == room || marksContinuation(last);
}

bool CutMarks::marksContinuation(size_t length) const {
    return length == sizeOf(format.continuation) || length == sizeOf(wrapped.continuation);
}

std::vector<std::string> cutIntoPieces(std::string_view text, LineRooms rooms, const CutMarks& marks,
                                       bool continuing, bool moreFollows, std::string_view nextWord) {
    const size_t room = sizeOf(continuing ? rooms.continuation : rooms.line);
    if (text.size() <= room) return {std::string(text)};
    return Cutter(rooms, marks, continuing).cut(text, moreFollows, nextWord);
}

bool endsInCut(std::string_view piece, bool entryLine, const CutMarks& marks) {
    if (piece.empty() || piece.back() == ' ') return false;
    return entryLine ? marks.marksEntryLine(piece.size()) : marks.marksContinuation(piece.size());
}

bool gluesOn(std::string_view piece, bool entryLine, std::string_view more, const CutMarks& marks) {
    if (!endsInCut(piece, entryLine, marks)) return false;
    const size_t blank = piece.rfind(' ');
    const size_t tail = blank == NOWHERE ? piece.size() : piece.size() - blank - 1;
    const size_t head = std::min(more.find(' '), more.size());
    // A word is cut only where no continuation line of the shape that cut it holds it with room to spare, so
    // the word joined is at least that long, and what of it goes down fits such a line. A sysop's own line
    // that happens to fill its room ends at a blank, and the words around that blank almost never pass both.
    // What is typed behind the piece that went down makes it longer than its line until the entry is wrapped
    // anew: in the wrapped shape, that piece may be longer.
    const auto cutBy = [&](LineRooms shape, bool mayBeTyped) {
        const size_t filled = sizeOf(entryLine ? shape.line : shape.continuation);
        const size_t room = sizeOf(shape.continuation);
        return filled == piece.size() && tail + head >= room && (head <= room || mayBeTyped);
    };
    return cutBy(marks.format, false) || cutBy(marks.wrapped, marks.knownWrapped);
}

void joinPiece(std::string& joined, std::string_view lastPiece, bool lastIsEntryLine, std::string_view more,
               const CutMarks& marks) {
    const bool blankThere = !joined.empty() && joined.back() == ' ';
    if (!blankThere && !gluesOn(lastPiece, lastIsEntryLine, more, marks)) joined += ' ';
    joined += more;
}

}  // namespace halvex
