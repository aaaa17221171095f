// The two shapes of an entry: one long line, or a line with continuation lines below it. New text is
// always stored before old text goes, so that a full heap loses nothing.
//
// Both shapes join an entry's lines one blank apart and lay its text out anew by the line rule, so that its
// lines follow from its text and the settings alone, whatever shape it had before.
#include <algorithm>
#include <iterator>
#include <span>
#include <vector>

#include "areas/settings/program_config.h"
#include "filelists/formats/list_file.h"
#include "filelists/model/desc_list.h"
#include "toolkit/text/strings.h"
#include "toolkit/widgets/progress.h"

namespace halvex {
namespace {

constexpr int LINES_WORTH_AN_INDICATOR = 100;

using Pieces = std::vector<std::string>;

template <class Action>
void forEachEntry(DescList& list, Action action) {
    const Working working("Wrapping", list.lines.count() > LINES_WORTH_AN_INDICATOR);
    for (DescLine* line = list.lines.head(); line; line = line->next) {
        if (line->isEntry()) action(*line);
    }
}

// Where the description stands at a fixed column, a name typed with fewer blanks behind it is written with
// the whole name column: the entry is measured and laid out so, as it will be written.
String atNameColumn(String entry) {
    const std::string_view view = entry.view();
    const size_t name = firstWordOf(view).size();
    const size_t start = view.find_first_not_of(' ', name);
    // Nor does the reader keep blanks in front of the description, which the writer then leaves out. Most
    // entries stand so already, as the DIR reader gives them.
    if (start == NAME_COLUMN_WIDTH || start == std::string_view::npos) return entry;
    String padded(view.substr(0, name));
    return padRight(padded, NAME_COLUMN_WIDTH) + view.substr(start);
}

// An entry's text as it will be written.
String measuredText(const DescLine& entry, String text, const LineSettings& settings) {
    if (settings.form != ListForm::DIR_FILE || !entry.hasNameColumn(text)) return text;
    return atNameColumn(std::move(text));
}

bool holdsAlready(const DescLine& first, const DescLine* end, std::string_view firstText,
                  std::span<const std::string> later) {
    if (first.text().view() != firstText) return false;
    const DescLine* line = first.next;
    for (const std::string& piece : later) {
        if (line == end || line->text().view() != continuationText(piece).view()) return false;
        line = line->next;
    }
    return line == end;
}

// The line `first` gets the first text, and continuation lines with the later pieces take the places of the
// lines from the one behind it up to `end`. All or nothing.
bool replaceLines(DescList& list, DescLine& first, DescLine* end, std::string_view firstText,
                  std::span<const std::string> later) {
    if (holdsAlready(first, end, firstText, later)) return true;
    DescLine* firstNew = nullptr;
    const auto removeNew = [&] {
        while (firstNew && firstNew != end) list.removeLine(*std::exchange(firstNew, firstNew->next));
    };
    for (const std::string& piece : later) {
        DescLine* line = list.insertPlainLine(end, continuationText(piece));
        if (!line) {
            removeNew();
            return false;
        }
        line->set(LINE_CONTINUATION);
        if (!firstNew) firstNew = line;
    }
    if (!first.setText(firstText)) {
        removeNew();
        return false;
    }
    for (DescLine* const keep = firstNew ? firstNew : end; first.next != keep;) list.removeLine(*first.next);
    return true;
}

// Blanks at the end of a line pass its room unseen: they are those of a run that the line breaks in.
size_t seenWidth(std::string_view text) {
    return text.find_last_not_of(' ') + 1;
}

bool isBlank(const DescLine& line) {
    return trimLeft(line.text()).empty();
}

// The text of the paragraph that `first` begins, its lines one blank apart. `end` becomes the line behind
// it: the next line of blanks, or the end of the entry.
std::string joinedFrom(const DescLine& first, std::string text, DescLine*& end) {
    for (end = first.next; end && end->isContinuation() && !isBlank(*end); end = end->next)
        joinLine(text, end->text().view());
    return text;
}

LineWidths widthsOf(const DescLine& entry, const LineSettings& settings, bool wrapped) {
    return {roomOf(settings, LineKind::ENTRY, entry.size), roomOf(settings, LineKind::CONTINUATION), wrapped};
}

// What stays at the front of the entry line: the name and the counter, and where the writer puts the name
// column back, that column whole.
size_t frontOf(const DescLine& entry, std::string_view text, const LineSettings& settings) {
    const bool nameColumn = settings.form == ListForm::DIR_FILE && entry.hasNameColumn(text);
    return std::max(
        {firstWordOf(text).size(), counterEndIn(text), nameColumn ? size_t{NAME_COLUMN_WIDTH} : size_t{0}});
}

// The entry, and each paragraph of its continuation lines behind a line of blanks, joined and laid out anew.
// Returns the number of lines that the entry's first paragraph now has.
int reshapeEntry(DescList& list, DescLine& entry, const LineSettings& settings, bool wrapped, Typing typing) {
    if (!entry.isEntry()) return 0;
    const LineWidths widths = widthsOf(entry, settings, wrapped);
    const size_t width = wrapped ? widths.first.wrapped : widths.first.room;
    const String text = measuredText(entry, entry.text(), settings);
    // Most entries are one line that fits: they stay as they are, and cost no more than a look.
    if (typing == Typing::NO && (!entry.next || !entry.next->isContinuation()) && text.view().size() <= width)
        return 1;
    DescLine* end = nullptr;
    // Measured once joined: an entry line of the name alone gets its name column only in front of a text.
    std::string whole = joinedFrom(entry, std::string(text.view()), end);
    if (settings.form == ListForm::DIR_FILE && entry.hasNameColumn(whole))
        whole = atNameColumn(String(whole)).view();
    Pieces pieces = layOut(whole, frontOf(entry, whole, settings), widths);
    // The cursor needs a line to go on in.
    if (typing == Typing::YES && pieces.size() == 1 && pieces.front().size() == width)
        pieces.emplace_back(" ");
    if (!replaceLines(list, entry, end, pieces.front(), std::span(pieces).subspan(1))) return 0;
    const int count = static_cast<int>(pieces.size());

    const LineWidths paragraph{widths.next, widths.next, wrapped};
    for (DescLine* line = end; line && line->isContinuation(); line = end) {
        if (isBlank(*line)) {
            end = line->next;
            continue;
        }
        const std::string more = joinedFrom(*line, std::string(trimLeft(line->text()).view()), end);
        const Pieces laid = layOut(more, 0, paragraph);
        replaceLines(list, *line, end, continuationText(laid.front()), std::span(laid).subspan(1));
    }
    return count;
}

// A line laid out on its own is no whole text: the blanks at its end are those of a run that the next line
// goes on behind, and they stay at the end of its last piece, where the layout leaves them out.
void keepEndingBlanks(Pieces& pieces, std::string_view line) {
    const size_t seen = seenWidth(line);
    if (seen > 0) pieces.back().append(line.size() - seen, ' ');
}

// Lays out anew a line that is too long for its room, where it stands, and joins nothing to it. The line's
// text is read once.
void fitLine(DescList& list, DescLine& line, const LineSettings& settings) {
    if (line.isEntry()) {
        const LineWidths widths = widthsOf(line, settings, false);
        const String text = measuredText(line, line.text(), settings);
        if (seenWidth(text.view()) <= widths.first.room) return;
        Pieces pieces = layOut(text.view(), frontOf(line, text.view(), settings), widths);
        keepEndingBlanks(pieces, text.view());
        replaceLines(list, line, line.next, pieces.front(), std::span(pieces).subspan(1));
        return;
    }
    const String text = line.text();
    const std::string_view view = text.view();
    if (!line.has(LINE_HEADING) && blankInNameColumns(view)) {
        const LineRoom room = roomOf(settings, LineKind::CONTINUATION);
        if (seenWidth(textBehindIndent(view)) <= room.room) return;
        Pieces pieces = layOut(withoutLeading(view), 0, {room, room, false});
        keepEndingBlanks(pieces, view);
        replaceLines(list, line, line.next, continuationText(pieces.front()), std::span(pieces).subspan(1));
    } else {
        // A heading or a comment keeps its indent, and what does not fit goes on in continuation lines. The
        // indent gives way to a first word that does not fit behind it, but for one blank, without which the
        // line might begin like an entry.
        const size_t room = roomOf(settings, LineKind::PLAIN).room;
        if (view.size() <= room) return;
        const size_t start = std::min(view.find_first_not_of(' '), view.size());
        const size_t word = firstWordOf(view.substr(start)).size();
        const size_t indent = start == 0 ? 0 : std::clamp(room - std::min(word, room), size_t{1}, start);
        const std::string kept = std::string(indent, ' ') + std::string(view.substr(start));
        // The line keeps its blanks as they stand as far as it fits, so that it reads as it did; the rest is
        // a paragraph of continuation lines.
        size_t cut = std::min(kept.find(' ', indent), kept.size());
        for (size_t next = kept.find_first_not_of(' ', cut); next != std::string::npos;
             next = kept.find_first_not_of(' ', cut)) {
            const size_t end = std::min(kept.find(' ', next), kept.size());
            if (end > room) break;
            cut = end;
        }
        Pieces pieces = {kept.substr(0, cut)};
        if (const std::string_view rest = withoutLeading(std::string_view(kept).substr(cut)); !rest.empty()) {
            const LineRoom next = roomOf(settings, LineKind::CONTINUATION);
            std::ranges::move(layOut(rest, 0, {next, next, false}), std::back_inserter(pieces));
        }
        keepEndingBlanks(pieces, view);
        replaceLines(list, line, line.next, pieces.front(), std::span(pieces).subspan(1));
    }
}

}  // namespace

void DescList::unwrapEntry(DescLine& entry, const LineSettings& settings) {
    reshapeEntry(*this, entry, settings, false, Typing::NO);
}

void DescList::fitLines(const LineSettings& settings) {
    for (DescLine* line = lines.head(); line;) {
        DescLine* const next = line->next;
        fitLine(*this, *line, settings);
        line = next;
    }
}

void DescList::unwrapAll() {
    unwrapAll(lineSettingsOf(*this));
}

void DescList::unwrapAll(const LineSettings& settings) {
    forEachEntry(*this, [&](DescLine& entry) { unwrapEntry(entry, settings); });
    linesWrapped = false;
}

int DescList::wrapEntry(DescLine& entry, Typing typing) {
    return reshapeEntry(*this, entry, lineSettingsOf(*this), true, typing);
}

void DescList::wrapAll() {
    wrapAll(lineSettingsOf(*this));
}

void DescList::wrapAll(const LineSettings& settings) {
    forEachEntry(*this, [&](DescLine& entry) { reshapeEntry(*this, entry, settings, true, Typing::NO); });
    linesWrapped = true;
}

bool DescList::wrapsEntries() const {
    return wrapMode && programConfig.useAutoWrap;
}

void DescList::applyWrapMode() {
    // A DIR file keeps its lines outside wrap mode, in the editor as in every other writer. Those typed in
    // wrap mode are wrapped once more first, so that they are written in the wrapped shape.
    const bool keepsLines = programConfig.isPcboard();
    if (wrapsEntries() || (keepsLines && linesWrapped)) {
        wrapAll();
    } else if (programConfig.useAutoWrap && !keepsLines) {
        unwrapAll();
    }
}

}  // namespace halvex
