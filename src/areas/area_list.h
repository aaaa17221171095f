// Loading and saving fileAreaList, whichever package the board runs.
#pragma once

#include <string_view>

#include "areas/file_area.h"
#include "platform/files/replacement_group.h"

namespace halvex {

enum class AreaLoad {
    NORMAL,       // the named areas, then the extra ones
    FOR_EDITING,  // every record of the package's file, and nothing else
};

// Reads the package's configuration and then its areas, or under PCBoard its conferences, and adds the
// extra areas. A file that cannot be read is reported.
bool loadBoard();

// Under PCBoard the sysop picks a conference first.
bool loadFileAreas(AreaLoad mode);

// For the operations over all areas, which under PCBoard cover the first conference. A failure is reported.
bool loadAreasForOperation();

// Writes the areas, numbers them anew and saves their flags. FILES.RA is replaced along with whatever
// `together` holds. A failure is reported and changes nothing.
[[nodiscard]] bool saveFileAreas(platform::ReplacementGroup together = {});

// An area file that holds no areas is an empty list on the screen, but a run of the command line would do
// nothing and pass for done: it says so and fails. True where the run goes on.
[[nodiscard]] bool reportNoAreasInBatch(std::string_view areaFile);

// The extra areas of the settings, then OFFLINE and DELETED.
void appendExtraAreas(AreaList& list);

// Under PCBoard, sets the loaded conference aside while another is looked at, and brings it back at the
// end of the scope with every area at its old address.
class ConferenceSetAside {
public:
    ConferenceSetAside();
    ConferenceSetAside(const ConferenceSetAside&) = delete;
    ConferenceSetAside& operator=(const ConferenceSetAside&) = delete;
    ~ConferenceSetAside();

private:
    void exchange();

    AreaList areas_;
    String title_;
    String dirListPath_;
    int top_ = 0;
    int selection_ = 0;
};

}  // namespace halvex
