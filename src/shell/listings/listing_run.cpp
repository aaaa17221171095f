/*
 * Creates the listings chosen in a bit mask, or the one picked from a menu. The run first opens
 * each chosen listing, checks its areas and templates and writes its header; a listing that fails
 * there is dropped and the others go on. It then walks the areas and hands each loaded list to the
 * listings that cover it, which collect figures and may write a section. Summaries and trailers
 * come after a completed walk, because they need the figures of all areas.
 */
#include "shell/listings/listing_run.h"

#include <algorithm>
#include <list>

#include "areas/area_list.h"
#include "areas/help_topics.h"
#include "platform/files/drives.h"
#include "platform/files/files.h"
#include "platform/screen/console.h"
#include "shell/area_walk.h"
#include "shell/listings/listing.h"
#include "toolkit/files/paths.h"
#include "toolkit/files/template_reader.h"
#include "toolkit/screen/screen_state.h"
#include "toolkit/widgets/dialogs.h"
#include "toolkit/widgets/pick_list.h"

namespace halvex {
namespace {

constexpr int BATCH_PAUSE = 1000;

// Says where a template that the listing names was looked for in vain. An empty name asks for none. As the
// template reader does, a template that is not where it is named is looked for in the program's folder.
bool templateIsThere(int listingNumber, std::string_view name) {
    if (name.empty() || platform::findFile(name)) return true;
    const String inProgramDirectory = replaceFileName(templateDirectory, name);
    if (platform::findFile(inProgramDirectory)) return true;
    // A name without drive or directory is reported with the one place in the program's folder.
    // Otherwise two places were tried, and the message gives both.
    if (name.find_first_of(":\\") == std::string_view::npos) {
        reportFailure("Listing %d needs %s, which is not there; the old listing is kept", listingNumber,
                      inProgramDirectory);
    } else {
        reportFailure("Listing %d needs %s, which is neither there nor in %s; the old listing is kept",
                      listingNumber, platform::absolutePath(name), driveAndDir(templateDirectory));
    }
    return false;
}

// A listing that would come out without its headers, or without an area, leaves the old one in place.
bool canBeWritten(const Listing& listing) {
    // With no areas at all none_of is true as well, so an empty area list is refused here too.
    if (std::ranges::none_of(fileAreaList, [&](const FileArea& area) { return listing.covers(area); })) {
        reportFailure("No area is selected for listing %d: select them in Setup / Setup Listing; the old "
                      "listing is kept",
                      listing.number);
        return false;
    }
    const ListingDef& definition = listing.definition;
    // Asks just for the templates that this type uses: finish writes no trailer for LISTING_NONE,
    // and area headers and trailers matter only where addArea writes sections. The others become
    // empty names, which templateIsThere accepts. Keep these conditions in step with addArea and
    // finish.
    const bool hasTrailer = definition.type != LISTING_NONE;
    const std::string_view templates[] = {
        definition.header,
        hasTrailer ? definition.trailer.view() : "",
        listing.hasSections() ? definition.areaHeader.view() : "",
        listing.hasSections() ? definition.areaTrailer.view() : "",
    };
    // Stops at the first template that is missing, so a listing gets one message even if several
    // are absent.
    return std::ranges::all_of(templates,
                               [&](std::string_view name) { return templateIsThere(listing.number, name); });
}

class ListingRun {
public:
    void run(uint16_t mask) {
        for (int number = 1; number <= LISTING_COUNT; ++number) {
            // A mask of 5, binary 101, begins listings 1 and 3.
            if (mask >> (number - 1) & 1) begin(number);
        }
        logPrintf(log_, "\n");
        const bool completed = walkAreas(isAnyArea, [this](const FileArea& area) { return addArea(area); });
        for (Listing& listing : listings_) {
            if (completed) finish(listing);
            // Tested after finish, because the trailer can be the template that turns out to be
            // unreadable.
            if (listing.lacksATemplate) {
                // Its template has been reported already, by name.
                failed_ = true;
            } else if (!listing.file.commit()) {
                fail(listing);
            }
        }

        if (!completed) {
            logPrintf(log_, "\n\nAborted...");
            showMessage("Aborted...");
        } else if (!failed_) {
            logPrintf(log_, "\n\nReady!");
            // A run with batchFlags set ends after a short pause in place of the message. If a
            // listing failed, neither happens, as the failure has been reported.
            programConfig.batchFlags == 0 ? void(showMessage("Ready!")) : platform::delay(BATCH_PAUSE);
        }
    }

private:
    void fail(const Listing& listing) {
        failed_ = true;
        // Without a file name there is nothing to quote in the usual message, so this case has its
        // own.
        if (listing.definition.outFile.empty()) {
            reportFailure("Listing %d has no Outfile", listing.number);
        } else {
            reportCannotWrite(listing.definition.outFile, listing.file.error(), "the old listing is kept");
        }
    }

    void begin(int number) {
        // The listing joins the list before it is checked. Both failures below must take it out
        // again, or the run would go on to fill and commit it.
        Listing& listing = listings_.emplace_back(number);
        if (!listing.file.good()) {
            fail(listing);
            listings_.pop_back();
            return;
        }
        if (!canBeWritten(listing)) {
            failed_ = true;
            listings_.pop_back();
            return;
        }
        listing.writeTemplate(listing.definition.header,
                              [](char code, int width) { return clockField(code, width, dateStyle); });
        // The size counts the listings that got this far. If listing 1 was dropped, listing 2
        // still starts the line with "Creating".
        logPrintf(log_, "%s %s", listings_.size() == 1 ? "Creating" : ",\n        ", listing.definition.name);
    }

    // False if the sysop stopped the reading.
    bool addArea(const FileArea& area) {
        std::vector<Listing*> covering;
        for (Listing& listing : listings_) {
            if (listing.covers(area)) covering.push_back(&listing);
        }
        logPrintf(log_, "\nArea %3d %-30.30s %s", area.number, area.name,
                  covering.empty() ? "<Skipped>" : "");
        if (covering.empty()) return true;

        // The list is loaded one time for listings that may differ about orphans. If one of them
        // includes orphans, LOAD_BARE_ORPHANS is left out for all, and takes keeps orphans out of
        // the figures of the others.
        const bool listsOrphans = std::ranges::any_of(
            covering, [](const Listing* listing) { return listing->definition.includeOrphans; });
        DescList list;
        const Load result = loadDescList(
            list, LOAD_FOR_OPERATION | LOAD_DUPLICATES | (listsOrphans ? 0U : unsigned{LOAD_BARE_ORPHANS}),
            area);
        if (result != Load::DONE) {
            logPrintf(log_, " <NONE>");
            // Only ABORTED ends the walk. After another result the area is passed over: it is not
            // counted as read, and no listing gets a section or figures for it.
            return result != Load::ABORTED;
        }
        ++areasRead_;
        if (programConfig.useAutoWrap) list.unwrapAll();
        // Done before the loop because the listings share this list, and writeAreaSection expects
        // it without its header.
        list.removeHeader(area, DescList::OtherTop::REMOVE);
        for (Listing* listing : covering) {
            // Needed even for a listing without sections: writeAreaSummary reads the figures
            // stored here, and the trailer uses the totals they are added to.
            const FileTotals& stats = listing->computeAreaListingStats(area, list);
            if (listing->hasSections() && writeAreaSection(*listing, area, list, stats)) ++areasWritten_;
            if (listing->definition.type == LISTING_FREQ)
                listing->writeLine(ensureTrailingBackslash(area.path));
        }
        logPrintf(log_, "Ready.");
        return true;
    }

    void finish(Listing& listing) const {
        // The summary stands before the trailer. It comes before the test for LISTING_NONE, but
        // hasSummary is false for that type unless it equals one of the three summary types.
        if (listing.hasSummary()) writeAreaSummary(listing);
        if (listing.definition.type == LISTING_NONE) return;
        listing.writeTemplate(listing.definition.trailer, [&](char code, int width) {
            if (code == 'A' || code == 'E')
                return numberField(code == 'A' ? areasRead_ : areasWritten_, width);
            return totalsField(listing.totals, code, width, dateStyle);
        });
    }

    TextWindow log_ = openOperationLog(OPERATION_LOG_COLUMN, "Creating File Listing");
    // A std::list builds each Listing in place and does not move it when others are added or
    // removed.
    std::list<Listing> listings_;
    int areasRead_ = 0;
    int areasWritten_ = 0;
    bool failed_ = false;
};

}  // namespace

void createListings(uint16_t mask) {
    // The temporary lives to the end of this statement, so its log window is there for the whole
    // run. It is not opened if the areas could not be loaded.
    if (loadAreasForOperation()) ListingRun().run(mask);
}

void menuCreateListing() {
    PickList list(PICK_KEEP_OPEN, screenState.rows / 2 - 3, 10, 6, "Listings", HELP_MENU_CREATE_LISTING);
    // Maps a row of the menu to a listing number, since definitions without a name get no row. If
    // only listings 1 and 3 have names, row 2 finds shown[1] = 3, and the mask is 1 << 2 = 4.
    std::vector<int> shown;
    for (int number = 0; const ListingDef& definition : programConfig.listingDefs) {
        ++number;
        if (definition.name.empty()) continue;
        list.addItem(formatString("%2d %s", number, definition.name));
        shown.push_back(number);
    }
    statusPrintf(CENTRED "Select a listing to create");
    const int row = list.run();
    if (row == NOTHING_PICKED) return;
    statusPrintf(CENTRED "Processing List. Press " INKED("ESC") " to stop");
    createListings(static_cast<uint16_t>(1U << (shown[static_cast<size_t>(row - 1)] - 1)));
}

}  // namespace halvex
