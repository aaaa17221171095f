// Fills in a new PCBoard conference as "Setup: PCB Conference" says, making its directories and copying
// the main board's files into them.
#pragma once

#include <string_view>

#include "areas/packages/pcboard_conferences.h"

namespace halvex {

ConferenceRecord makeNewConference(std::string_view name, const ConferenceRecord& mainBoard);

}  // namespace halvex
