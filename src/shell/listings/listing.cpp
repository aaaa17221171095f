/*
 * Keeps the running figures of one listing and sends its lines, converted to DOS text, to the new
 * file. The constructor settles which definition and age limit apply, and writeTemplate sets the
 * flag by which the run knows not to commit the file.
 */
#include "shell/listings/listing.h"

#include "platform/files/text_file.h"

namespace halvex {

// Each member is built from ones declared before it, so their order in the class matters. With
// daysOld 7, on the 20th at 14:00, newLimit is the 12th at 14:00, and a file must be later than
// that to be new.
Listing::Listing(int listingNumber)
    : number(listingNumber),
      definition(programConfig.listingDefs.at(static_cast<size_t>(number - 1))),
      newLimit(DateTime::now().subDays(definition.daysOld + 1)),
      file(definition.outFile) {}

bool Listing::hasSummary() const {
    return definition.type == LISTING_FILE_SUMMARY || definition.type == LISTING_NEWS_SUMMARY ||
           definition.type == LISTING_AREA_SUMMARY;
}

const FileTotals& Listing::computeAreaListingStats(const FileArea& area, const DescList& list) {
    // Call this once per area and listing. The entry is added to and not reset, so a second call
    // would count the same files again, here and in totals.
    FileTotals& stats = areaStats[&area];
    for (const DescLine& line : list.lines) {
        if (!line.isExistingFile() || !takes(line)) continue;
        stats.all.add(line.size);
        if (isNew(line)) stats.recent.add(line.size);
    }
    totals.add(stats);
    return stats;
}

void Listing::writeLine(std::string_view text) {
    file.write(platform::toDosText(text).append(platform::LINE_END));
}

std::vector<String> Listing::writeTemplate(std::string_view fileName, const TemplateFieldFn& fieldValue) {
    if (lacksATemplate) return {};
    const int unreadableBefore = unreadableTemplates;
    std::vector<String> lines = readTemplate(fileName, fieldValue);
    // The counter is not the listing's own, so it is the change during this call that shows a
    // failure. Lines that were returned are still written.
    lacksATemplate = unreadableTemplates != unreadableBefore;
    for (const String& line : lines) writeLine(line);
    return lines;
}

}  // namespace halvex
