// The header box at the top of a list, which is made from the sysop's template.
#include "filelists/model/desc_list.h"
#include "filelists/operations/file_totals.h"
#include "toolkit/text/markup.h"

namespace halvex {
namespace {

constexpr int HEADER_NEW_DAYS = 30;

FileTotals headerStats(const DescList& list) {
    const DateTime now = DateTime::now();
    FileTotals totals;
    for (const DescLine& line : list.lines) {
        if (line.isExistingFile()) totals.all.add(line.size);
        if (line.isEntry() && DateTime::greater(line.dateTime.addDays(HEADER_NEW_DAYS), now))
            totals.recent.add(line.size);
    }
    return totals;
}

}  // namespace

bool DescList::hasHeader() const {
    const auto hasCorner = [](const DescLine* line) {
        return line && line->text().view().find(GLYPH_DOUBLE_TOP_LEFT) != std::string_view::npos;
    };
    return hasCorner(lines.at(0)) || hasCorner(lines.at(1));
}

// The header is all that stands above the first entry or empty line, and that empty line.
void DescList::removeHeader() {
    for (bool more = true; more && !lines.empty() && lines.head()->isPlainText();) {
        more = !lines.head()->text().empty();
        removeLine(*lines.head());
    }
    if (lines.empty()) endWithOneEmptyLine();
}

void DescList::updateHeader(const FileArea& area) {
    const FileTotals totals = headerStats(*this);
    const auto headerTemplateField = [&](char code, int width) {
        return areaField(area, totals, code, width);
    };
    if (lines.empty()) endWithOneEmptyLine();
    DescLine* first = lines.head();
    for (const String& text : readTemplate(HEADER_TEMPLATE, headerTemplateField))
        insertPlainLine(first, text);
}

}  // namespace halvex
