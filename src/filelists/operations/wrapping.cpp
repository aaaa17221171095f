// The two shapes of an entry: one long line, or a line with continuation lines below it. New text is
// always stored before old text goes, so that a full heap loses nothing.
#include "areas/settings/program_config.h"
#include "filelists/model/desc_list.h"
#include "toolkit/text/strings.h"
#include "toolkit/widgets/progress.h"

namespace halvex {
namespace {

constexpr size_t SHORTEST_PIECE = 21;
constexpr int LINES_WORTH_AN_INDICATOR = 100;

template <class Action>
void forEachEntry(DescList& list, Action action) {
    const Working working("Wrapping", list.lines.count() > LINES_WORTH_AN_INDICATOR);
    for (DescLine* line = list.lines.head(); line; line = line->next) {
        if (line->isEntry()) action(*line);
    }
}

}  // namespace

void DescList::unwrapEntry(DescLine& entry, int maxLength) {
    if (!entry.isEntry() || !entry.next || !entry.next->isContinuation()) return;
    std::string joined(entry.text());
    DescLine* end = entry.next;
    for (; end && end->isContinuation() && std::ssize(joined) < maxLength; end = end->next) {
        const String more = end->text();
        if (more.length() <= NAME_COLUMN_WIDTH) break;
        joined.append(" ").append(trim(more));
    }
    if (end == entry.next || !entry.setText(joined)) return;
    while (entry.next != end) removeLine(*entry.next);
}

void DescList::unwrapAll() {
    unwrapAll(programConfig.maxLineLength);
}

void DescList::unwrapAll(int maxLength) {
    forEachEntry(*this, [&](DescLine& entry) { unwrapEntry(entry, maxLength); });
}

int DescList::wrapEntry(DescLine& entry, Typing typing) {
    const int lineWidth = NAME_COLUMN_WIDTH + programConfig.descriptionLength;
    const String whole = entry.text();
    if (!entry.isEntry() || whole.length() <= lineWidth) return 0;

    std::string_view rest = whole;
    const std::string_view first = takePiece(rest, static_cast<size_t>(lineWidth), SHORTEST_PIECE);
    // The cursor needs a line to go on in.
    if (typing == Typing::YES && std::ssize(first) == lineWidth && rest.empty()) rest = " ";

    DescLine* end = entry.next;
    const auto room = static_cast<size_t>(lineWidth - continuationIndent());
    int pieces = 1;
    for (; !rest.empty(); ++pieces) {
        if (!insertContinuation(end, continuationText(takePiece(rest, room, SHORTEST_PIECE)))) {
            while (entry.next != end) removeLine(*entry.next);
            return 0;
        }
    }
    entry.setText(first);
    return pieces;
}

void DescList::wrapAll() {
    forEachEntry(*this, [this](DescLine& entry) { wrapEntry(entry, Typing::NO); });
}

bool DescList::wrapsEntries() const {
    return wrapMode && programConfig.useAutoWrap;
}

void DescList::applyWrapMode() {
    if (programConfig.useAutoWrap) unwrapAll();
    if (wrapsEntries()) wrapAll();
}

}  // namespace halvex
