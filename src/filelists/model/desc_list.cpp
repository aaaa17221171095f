/*
 * Adds, copies and removes the lines of a description list, with an entry and the continuation
 * lines under it as one unit. lineAfterEntry finds where such a unit ends, and copying and
 * removing walk up to that line. A line that carries text is built outside the list and linked
 * through place once its text is stored, so a failure leaves the list as it was. Removals go
 * through removeLine, which takes the tag off first.
 */
#include "filelists/model/desc_list.h"

#include "areas/packages/fdb_files.h"
#include "areas/screens/status_displays.h"
#include "areas/settings/program_config.h"
#include "toolkit/text/format.h"
#include "toolkit/text/strings.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {

DescLine* lineAfterEntry(const DescLine& line) {
    DescLine* after = line.next;
    while (!line.isPlainText() && after && after->isContinuation()) after = after->next;
    return after;
}

std::vector<DescLine*> withContinuations(const std::vector<DescLine*>& lines) {
    std::vector<DescLine*> all;
    // A continuation line must not be given along with its entry: it would be listed twice, and
    // removeEntries would remove it a second time.
    for (DescLine* first : lines) {
        for (DescLine *line = first, *end = lineAfterEntry(*first); line != end; line = line->next)
            all.push_back(line);
    }
    return all;
}

DescLine* entryOf(DescLine& line) {
    DescLine* above = &line;
    while (above && above->isContinuation()) above = above->prev;
    // The walk stops at the first line above that is no continuation line; a heading or comment
    // there gives null.
    return above && above->isEntry() ? above : nullptr;
}

DescLine* placeForEntry(DescLine* line) {
    // In front of a continuation line that has no entry is no better: it would become this one's.
    while (line && line->isContinuation()) line = line->next;
    return line;
}

DescLine& DescList::place(DescLine* before, std::unique_ptr<DescLine> line) {
    return before ? lines.insertBefore(*before, std::move(line)) : lines.append(std::move(line));
}

DescLine* DescList::insertLine(DescLine* before, std::string_view text) {
    auto line = std::make_unique<DescLine>(this, text);
    return line->hasText() ? &place(before, std::move(line)) : nullptr;
}

DescLine* DescList::insertPlainLine(DescLine* before, std::string_view text) {
    auto line = std::make_unique<DescLine>(this);
    return line->setText(text) ? &place(before, std::move(line)) : nullptr;
}

bool DescList::insertContinuation(DescLine* before, std::string_view text) {
    DescLine* line = insertPlainLine(before, text);
    if (line) line->set(LINE_CONTINUATION);
    return line != nullptr;
}

DescLine* DescList::insertCopyOfEntry(DescLine* before, const DescLine& source) {
    storageFailed = false;
    std::vector<std::unique_ptr<DescLine>> copies;
    for (const DescLine *line = &source, *end = lineAfterEntry(source); line != end; line = line->next) {
        copies.push_back(std::make_unique<DescLine>(this, *line));
    }
    // Nothing has been placed yet, so the copies made so far are simply dropped. Resetting the
    // flag lets the next failure be reported.
    if (std::exchange(storageFailed, false)) return nullptr;
    DescLine* first = copies.front().get();
    // All go in front of the same line, so they keep their order. They start untagged, as tagCount
    // does not count them.
    for (auto& copy : copies) place(before, std::move(copy)).tagNumber = 0;
    return first;
}

void DescList::removeLine(DescLine& line) {
    untag(line);
    lines.remove(line);
}

DescLine* DescList::removeEntry(DescLine& line) {
    DescLine* after = lineAfterEntry(line);
    while (line.next != after) removeLine(*line.next);
    removeLine(line);
    return after;
}

void DescList::removeEntries(const std::vector<DescLine*>& entries) {
    for (DescLine* line : withContinuations(entries)) removeLine(*line);
}

int DescList::removeMissingEntries() {
    int removed = 0;
    for (DescLine* line = lines.head(); line;) {
        const bool goes = line->isEntry() && !line->has(LINE_EXISTS) &&
                          findNoCase(line->text(), programConfig.madeOfflineText) == 0;
        // removeEntry gives the line behind the continuation lines, so the walk never steps on
        // from a line that has gone.
        line = goes ? removeEntry(*line) : line->next;
        removed += goes ? 1 : 0;
    }
    return removed;
}

const DescLine* DescList::firstOrphan() const {
    const DescLine* line = lines.head();
    while (line && !line->has(LINE_ORPHAN)) line = line->next;
    return line;
}

void DescList::endWithOneEmptyLine() {
    while (!lines.empty() && lines.tail()->text().empty()) removeLine(*lines.tail());
    // Added in any case, so that even an empty list ends up with one line.
    lines.append(std::make_unique<DescLine>(this));
}

void DescList::reportStorageFailure(std::string_view message) {
    // The first failure sets the flag and later ones return here: ten lines that do not fit give
    // one message.
    if (std::exchange(storageFailed, true)) return;
    // The sysop can give the lists more room, once told which list wants it.
    // RemoteAccess 2.00 keeps an area's list in its database, whatever FILES.BBS its directory may hold.
    String list = listFilePath.empty() ? formatString("list of area %d", areaNumber) : "list " + listFilePath;
    if (programConfig.bbsType == BBS_RA_200) list = "database " + fdbFilePath(FDB_HEADERS, areaNumber);
    reportFailure("%s The %s does not fit in the %u kB of \"XMS kB to use\" (Setup / System).", message, list,
                  static_cast<unsigned>(programConfig.xmsKb));
    if (programConfig.batchFlags == 0) showCurrentStatus();
}

}  // namespace halvex
