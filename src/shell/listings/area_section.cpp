// One area's part of a listing: its header, its entries and its trailer.
#include <algorithm>

#include "areas/packages/maximus_areas.h"
#include "shell/listings/listing.h"
#include "toolkit/text/strings.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {
namespace {

constexpr int WIDEST_LINE = 79;
// The least text that a line must hold after its indent before a break at a blank is accepted.
constexpr size_t SHORTEST_PIECE = 6;
// Counted in the wrapped text, with the line ends and indents that were put in.
constexpr size_t LONGEST_ENTRY = 2400;
constexpr int CENTRE_COLUMN = 38;

// Where a description starts, counted from 0.
int baseColumn() {
    // Follows from the layout in formatListingEntry: 12 for the name, a blank, 16 or 18 for size
    // and date, a blank and the mark for new files make 31 or 33. A change to one of these widths
    // must be made here as well.
    return programConfig.shortFileSize ? 31 : 33;
}

int listingIndent() {
    // Moves the indent of the stored list to the right by the room for size and date. An indent
    // equal to NAME_COLUMN_WIDTH lands exactly under the start of the description.
    return baseColumn() + continuationIndent() - NAME_COLUMN_WIDTH;
}

// A description from the database can hold line ends.
String listedText(const DescLine& line) {
    return withCharsReplaced(line.text(), "\r\n", ' ');
}

String sizeAndDate(const DescLine& line) {
    const bool isShort = programConfig.shortFileSize;
    // The text for a missing file is padded and cut to the same 16 or 18 characters that size and
    // date fill.
    if (!line.isExistingFile())
        return formatString("%*.*s", isShort ? 16 : 18, isShort ? 16 : 18, programConfig.offlineText);
    const String size =
        isShort ? formatString("%7ld", line.size) : formatString("%9s", formatThousands(line.size));
    const String date = formatDateTime(line.dateTime.dateOnly(), dateStyle);
    // Both forms come to the same width: 7 + 1 + 8 and 1 + 7 + 2 + 6 are each 16 for the short
    // size.
    return hasSeparators(dateStyle) ? formatString("%s %-8.8s", size, date)
                                    : formatString(" %s  %-6.6s", size, date);
}

String wrapped(std::string text, bool firstLineOnly) {
    const auto indent = static_cast<size_t>(listingIndent());
    const auto wrapColumn =
        static_cast<size_t>(std::min(baseColumn() + programConfig.descriptionLength, WIDEST_LINE));
    // Each pass ends one line and sets start to the first character of the next, which is its
    // indent. With a description length of 40 and a base of 33 a line holds up to 73 characters;
    // if the last blank within reach is at 70, the line ends there and the next starts at 71.
    for (size_t start = 0; text.size() - start > wrapColumn;) {
        const size_t blank = text.rfind(' ', start + wrapColumn);
        // A blank inside the columns or the indent does not count. Breaking there would put in a
        // new indent without using up any text, again and again.
        const bool atBlank = blank != std::string::npos && blank >= start + indent + SHORTEST_PIECE;
        const size_t end = atBlank ? blank : start + wrapColumn;
        start = end + 1;
        if (start > LONGEST_ENTRY) showMessage("Line too long, cannot wrap! Truncating.");
        if (firstLineOnly || start > LONGEST_ENTRY) return text.erase(end);
        // A blank is replaced by the line end, while a cut inside a word removes nothing and only
        // inserts.
        text.replace(end, atBlank ? 1 : 0, '\n' + std::string(indent, ' '));
    }
    return text;
}

String areaFieldValue(const FileArea& area, const FileTotals& stats, char code, int width) {
    if (programConfig.isMaximus() && code == 'N') return formatString("%*.*s", width, width, area.tag);
    if (programConfig.isMaximus() && code == 'S') {
        // A level outside the known range is shown under the name of level 0, which keeps the
        // lookup within its bounds.
        return textField(
            privilegeName(area.security >= 0 && area.security <= HIDDEN_PRIVILEGE ? area.security : 0),
            width);
    }
    return areaField(area, stats, code, width);
}

void writeFreqLine(Listing& listing, const FileArea& area) {
    const bool available = area.number > 0 && area.testFlag(AREA_FLAG_FREQ);
    const auto& text = available ? programConfig.freqAvailableText : programConfig.freqUnavailableText;
    // Half the text goes to the left of the centre column: 20 characters start after 28 blanks.
    listing.writeLine(repeatChar(' ', CENTRE_COLUMN - text.length() / 2) + text);
    listing.writeLine();
}

// True if it was the entry of an existing file.
bool writeListLine(Listing& listing, const DescLine& line) {
    if (line.isEntry()) {
        const bool isNew = line.isExistingFile() && listing.isNew(line);
        // An entry whose file is missing is never new, so a news listing leaves it out too.
        if (listing.isNews() && !isNew) return false;
        listing.writeLine(formatListingEntry(line, isNew, listing.isShort()));
        // A missing file is written in a full listing but still answers false.
        return line.isExistingFile();
    }
    if (!listing.keepsLayout()) return false;
    const String text = listedText(line);
    if (line.has(LINE_CONTINUATION)) {
        // The stored indent is replaced by the listing's own, so that the text lines up with the
        // wrapped descriptions.
        listing.writeLine(repeatChar(' ', listingIndent()) + trimLeft(text));
    } else if (!programConfig.pcbStripHeaderName || text[0] != '%') {
        listing.writeLine(text);
    }
    return false;
}

}  // namespace

String formatListingEntry(const DescLine& line, bool isNew, bool firstLineOnly) {
    const String text = listedText(line);
    // A view into text, which therefore has to outlive the formatting below.
    const std::string_view name = firstWordOf(text);
    const String description = trimLeft(text.view().substr(name.size()));
    return wrapped(std::string(formatString("%-12.12s %s %c%s", name, sizeAndDate(line), isNew ? '*' : ' ',
                                            description)),
                   firstLineOnly);
}

bool writeAreaSection(Listing& listing, const FileArea& area, const DescList& list, const FileTotals& stats) {
    // Decided by the totals before anything is written, so an area without files, or without
    // recent ones in a news listing, leaves no header behind.
    if ((listing.isNews() ? stats.recent : stats.all).files == 0) return false;
    const auto fieldValue = [&](char code, int width) { return areaFieldValue(area, stats, code, width); };

    const std::vector<String> header = listing.writeTemplate(listing.definition.areaHeader, fieldValue);
    // Puts a blank line between header and entries unless the template already ends with one.
    if (header.empty() || !header.back().empty()) listing.writeLine();
    if (programConfig.useFreqInfo) writeFreqLine(listing, area);

    bool anyEntry = false;
    // After a line that the listing does not take, the walk goes on behind the whole entry, so
    // that its continuation lines are not written without it.
    for (const DescLine* line = list.lines.head(); line;
         line = listing.takes(*line) ? line->next : lineAfterEntry(*line)) {
        if (listing.takes(*line) && writeListLine(listing, *line)) anyEntry = true;
    }

    if (!listing.writeTemplate(listing.definition.areaTrailer, fieldValue).empty()) listing.writeLine();
    // A listing that keeps the layout gets no extra blank line here, since it writes the list's
    // own lines between the entries.
    if (anyEntry && !listing.keepsLayout()) listing.writeLine();
    return true;
}

}  // namespace halvex
