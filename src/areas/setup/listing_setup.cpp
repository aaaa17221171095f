// The ten listings, and the form for one of them.
#include "areas/area_list.h"
#include "areas/settings/config_file.h"
#include "areas/setup/setup.h"
#include "areas/setup/setup_screen.h"
#include "toolkit/screen/screen_state.h"
#include "toolkit/widgets/pick_list.h"

namespace halvex {
namespace {

// LISTING_NONE, the type of a listing never filled in, is not among the choices offered.
constexpr ChoiceEntry TYPE_CHOICES[] = {
    {"File List (normal)", LISTING_FILE},
    {"File List + Summ (normal)", LISTING_FILE_SUMMARY},
    {"File List (short)", LISTING_FILE_SHORT},
    {"News List (normal)", LISTING_NEWS},
    {"News List + Summ (normal)", LISTING_NEWS_SUMMARY},
    {"News List (short)", LISTING_NEWS_SHORT},
    {"Area Summary List", LISTING_AREA_SUMMARY},
    {"Freq List (FD)", LISTING_FREQ},
};

// `number` counts from 1 and is also where the list starts, so the next call returns to the
// listing just edited.
bool pickListing(int& number) {
    PickList list(0, screenState.rows / 2 - 5, 10, LISTING_COUNT, "Listings", HELP_SETUP_LISTINGS);
    for (int slot = 0; const ListingDef& listing : programConfig.listingDefs) {
        ++slot;
        // An unnamed listing still gets its line. Left out, it would shift those below it, and the
        // number picked would no longer be the listing's.
        list.addItem(listing.name.empty() ? "   <undefined>" : formatString("%2d %s", slot, listing.name));
    }
    statusPrintf(CENTRED INKED("F1") "-Help  " INKED("Esc") "-Exit  " INKED("F10") "-Save");
    return list.run(&number) != NOTHING_PICKED;
}

void editListing(int number) {
    // Number 1 is entry 0. A number of 0 would become a huge index, for which at() throws instead
    // of reaching outside the array.
    ListingDef& stored = programConfig.listingDefs.at(static_cast<size_t>(number - 1));
    // Declared before the screen, whose fields point into this copy and so must not outlive it.
    ListingDef listing = stored;
    SetupScreen screen("Listing Config", {-6, 9, 11, 63}, HELP_LISTING_FORM);
    screen.addFields({
        {2, 2, 30, "Listing TYPE    %-30s", &listing.type, FIELD_CHOICE, 0, TYPE_CHOICES},
        {3, 2, 20, "Listing Name    %-20s", &listing.name, FIELD_TEXT},
        {4, 2, 45, "Outfile         %-45s", &listing.outFile, FIELD_TEXT, EDIT_UPPER},
        {5, 2, 45, "Header          %-45s", &listing.header, FIELD_TEXT, EDIT_UPPER},
        {6, 2, 45, "Trailer         %-45s", &listing.trailer, FIELD_TEXT, EDIT_UPPER},
        {7, 2, 12, "Area Header     %-12s", &listing.areaHeader, FIELD_TEXT, EDIT_UPPER},
        {8, 2, 12, "Area Trailer    %-12s", &listing.areaTrailer, FIELD_TEXT, EDIT_UPPER},
        {9, 2, 3, "Days Old        %3d", &listing.daysOld, FIELD_INT},
        {10, 2, 1, "Include Orphans %c", &listing.includeOrphans, FIELD_YESNO},
    });
    // The listing's number serves as the flag for its areas. That selection is no part of the copy
    // above.
    screen.addAreaButton(11, "Select Areas   >%-1.1s", number, "Areas to include in listing", HOOK_ACCEPT);
    screen.print(11, 22, INKED("<-") " Press [" INKED("ENTER") "] to select");
    if (!screen.edit()) return;
    stored = listing;
    saveConfig();
}

}  // namespace

void setupListings() {
    // Comes before the first form, since its button lets the sysop select among the areas.
    loadAreasForOperation();
    for (int number = 0; pickListing(number);) editListing(number);
}

}  // namespace halvex
