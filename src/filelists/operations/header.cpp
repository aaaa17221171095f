// The header box at the top of a list, which is made from the sysop's template.
#include <string>
#include <unordered_set>

#include "filelists/model/desc_list.h"
#include "filelists/operations/file_totals.h"
#include "filelists/operations/header_pattern.h"
#include "platform/files/dos_name.h"
#include "toolkit/text/markup.h"
#include "toolkit/text/strings.h"

namespace halvex {
namespace {

constexpr int HEADER_NEW_DAYS = 30;

// A file counts once, at its first entry, however often the list names it.
FileTotals headerStats(const DescList& list, DescList::Orphans orphans) {
    const DateTime now = DateTime::now();
    FileTotals totals;
    std::unordered_set<std::string> counted;
    for (const DescLine& line : list.lines) {
        if (line.has(LINE_ORPHAN) && orphans == DescList::Orphans::LEFT_OUT) continue;
        if (!line.isEntry() || !counted.insert(platform::canonicalName(line.name)).second) continue;
        if (line.isExistingFile()) totals.all.add(line.size);
        if (DateTime::greater(line.dateTime.addDays(HEADER_NEW_DAYS), now)) totals.recent.add(line.size);
    }
    return totals;
}

// A template line may come back cut into pieces, each on a line of its own that holds at least one of its
// characters.
size_t mostListLines(const std::vector<TemplateLine>& headerTemplate) {
    size_t most = 0;
    for (const TemplateLine& line : headerTemplate) {
        ++most;
        for (const TemplatePiece& piece : line)
            most += piece.width == 0 ? static_cast<size_t>(piece.text.length())
                                     : static_cast<size_t>(piece.width);
    }
    return most;
}

// Whether no line from `line` on was read from the list's file: each is an orphan that the scan of the
// directory appended (with what its FILE_ID.DIZ gave it), or an empty line.
bool onlyOrphansFrom(const DescLine* line) {
    while (line) {
        if (line->has(LINE_ORPHAN)) {
            line = lineAfterEntry(*line);
        } else if (line->text().empty()) {
            line = line->next;
        } else {
            return false;
        }
    }
    return true;
}

// The lines at the top that the template made. Told by the template itself, since its lines may well
// begin like entries, and its empty lines stand anywhere. The writers drop the empty lines at the end of
// a list, the template's last ones too when the header is all that the file holds; the orphans that the
// scan then appends below it are no lines of the file, and the list ends in front of them.
std::optional<size_t> templateHeaderLength(const DescList& list, const FileArea& area) {
    const std::vector<TemplateLine> headerTemplate = readTemplateLines(HEADER_TEMPLATE);
    const size_t most = mostListLines(headerTemplate);
    std::vector<String> top;
    const DescLine* line = list.lines.head();
    for (; line && top.size() < most && !line->has(LINE_ORPHAN); line = line->next)
        top.push_back(line->text());
    return headerLength(headerTemplate, area, top, onlyOrphansFrom(line));
}

// A template line that begins with the name of a listed file was read as that file's first entry, and the
// file's own entry below it as a second one. Once the template line goes, the file's entry is the first.
void handOnTheFile(const DescLine& templateLine) {
    if (!templateLine.isExistingFile()) return;
    for (DescLine* line = templateLine.next; line; line = line->next) {
        if (!line->isEntry() || line->name.view() != templateLine.name.view()) continue;
        line->set(LINE_EXISTS);
        return;
    }
}

bool hasCorner(const DescLine* line) {
    return line && line->text().view().find(GLYPH_DOUBLE_TOP_LEFT) != std::string_view::npos;
}

// A box drawn by some template: its corner stands in line 1 or 2.
bool hasBox(const DescList& list) {
    return hasCorner(list.lines.at(0)) || hasCorner(list.lines.at(1));
}

bool isBlank(const DescLine& line) {
    return trim(line.text().view()).empty();
}

// How many lines at the top another template's box takes: all above the first entry or empty line (or
// line of blanks), and that line. With `toBottomCorner`, a box that is closed by its bottom corner ends at
// the last line that holds one: what stands right below is the sysop's own, as when /K took away the entry
// that stood between them.
size_t boxLength(const DescList& list, bool toBottomCorner) {
    size_t length = 0;
    size_t closed = 0;
    const DescLine* line = list.lines.head();
    // A line above the corner is the box's own, such as its title, however it begins; unless it describes a
    // file that is there.
    if (line && !hasCorner(line) && hasCorner(line->next) && !line->isExistingFile() && !isBlank(*line)) {
        ++length;
        line = line->next;
    }
    for (; line && line->isPlainText() && !isBlank(*line); line = line->next) {
        ++length;
        if (line->text().view().find(GLYPH_DOUBLE_BOTTOM_LEFT) != std::string_view::npos) closed = length;
    }
    const bool endsAtBlank = line && line->isPlainText();
    if (toBottomCorner && closed > 0 && closed < length) return closed;
    return length + (endsAtBlank ? 1 : 0);
}

}  // namespace

bool DescList::hasHeader(const FileArea& area) const {
    return hasBox(*this) || templateHeaderLength(*this, area);
}

size_t DescList::headerLength(const FileArea& area) const {
    if (const std::optional<size_t> length = templateHeaderLength(*this, area)) return *length;
    return hasBox(*this) ? boxLength(*this, true) : 0;
}

// Only what can be told for a header goes: the lines that the template made, or a box of another template.
// Any other lines at the top are the sysop's own, and stay below the new header.
void DescList::removeHeader(const FileArea& area, OtherTop otherTop) {
    if (const std::optional<size_t> length = templateHeaderLength(*this, area)) {
        for (size_t removed = 0; removed < *length; ++removed) {
            handOnTheFile(*lines.head());
            removeLine(*lines.head());
        }
    } else if (hasBox(*this) || otherTop == OtherTop::REMOVE) {
        // A listing leaves out all that stands at the top; the list itself keeps the sysop's lines.
        const bool toBottomCorner = otherTop == OtherTop::KEEP;
        for (size_t removed = boxLength(*this, toBottomCorner); removed > 0; --removed)
            removeLine(*lines.head());
    }
    if (lines.empty()) endWithOneEmptyLine();
}

void DescList::updateHeader(const FileArea& area, Orphans orphans) {
    const FileTotals totals = headerStats(*this, orphans);
    const auto headerTemplateField = [&](char code, int width) {
        return areaField(area, totals, code, width);
    };
    if (lines.empty()) endWithOneEmptyLine();
    DescLine* first = lines.head();
    const std::vector<String> header = readTemplate(HEADER_TEMPLATE, headerTemplateField);
    // A continuation line right below a last line that begins like an entry would be read back as a part of
    // it, and the header would be found no more: an empty line keeps them apart.
    if (!header.empty() && !header.back().empty() && first->isContinuation()) {
        if (DescLine* gap = insertPlainLine(first, "")) first = gap;
    }
    for (const String& text : header) insertPlainLine(first, text);
}

}  // namespace halvex
