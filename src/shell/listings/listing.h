// One listing while it is being written. It takes the place of the old file only at the end of its run.
#pragma once

#include <map>
#include <string_view>

#include "areas/settings/program_config.h"
#include "filelists/model/desc_list.h"
#include "filelists/operations/file_totals.h"
#include "platform/files/new_file.h"

namespace halvex {

struct Listing {
    explicit Listing(int listingNumber);

    bool covers(const FileArea& area) const { return area.testFlag(number); }
    bool isNews() const { return (definition.type & 0xF0) == (LISTING_NEWS & 0xF0); }
    bool isShort() const {
        return definition.type == LISTING_FILE_SHORT || definition.type == LISTING_NEWS_SHORT;
    }
    // With the list's comments and continuation lines, and not its entries alone.
    bool keepsLayout() const {
        return definition.type == LISTING_FILE || definition.type == LISTING_FILE_SUMMARY;
    }
    bool hasSections() const {
        return keepsLayout() || isShort() || definition.type == LISTING_NEWS ||
               definition.type == LISTING_NEWS_SUMMARY;
    }
    bool hasSummary() const;

    bool isNew(const DescLine& line) const { return DateTime::less(newLimit, line.dateTime); }
    bool takes(const DescLine& line) const { return definition.includeOrphans || !line.has(LINE_ORPHAN); }

    // Works out the area's figures, and adds them to the listing's.
    const FileTotals& computeAreaListingStats(const FileArea& area, const DescList& list);

    void writeLine(std::string_view text = "");
    // Returns the lines written. Once a template could not be read, none is read again: the listing is not
    // to take the place of the old one.
    std::vector<String> writeTemplate(std::string_view fileName, const TemplateFieldFn& fieldValue);

    int number;  // 1 to 10, which is also its bit in the areas' flags
    const ListingDef& definition;
    DateTime newLimit;
    platform::NewFile file;
    std::map<const FileArea*, FileTotals> areaStats;
    FileTotals totals;
    bool lacksATemplate = false;
};

// area_section.cpp. The list is without its header. False if the area has nothing for this listing.
bool writeAreaSection(Listing& listing, const FileArea& area, const DescList& list, const FileTotals& stats);

// One or more lines with line feeds between them.
String formatListingEntry(const DescLine& line, bool isNew, bool firstLineOnly);

// area_summary.cpp
void writeAreaSummary(Listing& listing);

}  // namespace halvex
