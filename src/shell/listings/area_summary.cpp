// The "Area Summary Report": a table of each area's files, new files and bytes.
#include "shell/listings/listing.h"
#include "toolkit/text/format.h"
#include "toolkit/text/markup.h"
#include "toolkit/text/strings.h"

namespace halvex {
namespace {

// The column widths add up to 7 + 38 + 6 + 6 + 14 = 71, and the four joints between them make 75.
// Change this together with them, or the title box and the table no longer have the same width.
constexpr int TABLE_WIDTH = 75;
constexpr int COLUMN_WIDTHS[] = {7, 38, 6, 6, 14};

// With one of the joints between each two columns.
String rule(std::string_view joints) {
    String line = "  ";
    // The joints must have at least four characters. After the fifth column substr starts exactly
    // at the end of a text of four and yields nothing, while a shorter text would make it throw.
    for (size_t column = 0; const int width : COLUMN_WIDTHS) {
        line += repeatChar(GLYPH_HORIZONTAL, width) + joints.substr(column++, 1);
    }
    return line;
}

String figures(const FileTotals& totals) {
    return formatString("\xB3%6d\xB3%6d\xB3%13s", totals.all.files, totals.recent.files,
                        formatThousands(totals.all.bytes));
}

String rowOf(const FileArea& area, const FileTotals& stats) {
    const bool hasFreq = programConfig.useFreqInfo && area.number != 0 && area.testFlag(AREA_FLAG_FREQ);
    const String number =
        programConfig.isMaximus() ? formatString("%4.4s", area.tag) : formatString("%4d", area.number);
    return formatString("   %c %s\xB3%-38.38s%s", hasFreq ? '*' : ' ', number, area.name, figures(stats));
}

}  // namespace

void writeAreaSummary(Listing& listing) {
    const String boxEdge = repeatChar(GLYPH_DOUBLE_HORIZONTAL, TABLE_WIDTH);
    listing.writeLine(formatString(" \xC9%s\xBB", boxEdge));
    listing.writeLine(formatString(" \xBA%45s%30s\xBA", "Area Summary Report", ""));
    listing.writeLine(formatString(" \xC8%s\xBC", boxEdge));
    listing.writeLine(rule("\xC4\xC4\xC4\xC4"));
    listing.writeLine("   F   Nr Areaname                                Files   News       TotSize");
    listing.writeLine(rule("\xC2\xC2\xC2\xC2"));
    FileTotals shown;
    for (const FileArea& area : fileAreaList) {
        if (!listing.covers(area)) continue;
        // An area whose list was not loaded has no figures yet, and this lookup adds an empty
        // entry for it. A news listing then passes over the area; another listing prints its row.
        const FileTotals& stats = listing.areaStats[&area];
        if (listing.isNews() && stats.recent.files == 0) continue;
        listing.writeLine(rowOf(area, stats));
        // Sums the printed rows, which can be less than listing.totals: a news listing skips areas
        // without new files, though their older files are in those totals.
        shown.add(stats);
    }
    listing.writeLine(rule("\xC1\xC5\xC5\xC5"));
    // The label takes 3 + 45 = 48 characters, as much as everything before the figures in rowOf,
    // so the totals stand under their columns.
    listing.writeLine(formatString("   %-45s%s", "TOTAL", figures(shown)));
    listing.writeLine(rule("\xC4\xC1\xC1\xC1"));
    listing.writeLine();
    if (programConfig.useFreqInfo) listing.writeLine("   * signals that FREQ is available in this area\n");
}

}  // namespace halvex
