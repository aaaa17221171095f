// The editors of the package's own definitions, as the Editing menu starts them.
#pragma once

namespace halvex {

void menuFileAreas();

// RemoteAccess 2.00 only.
void menuFileGroups();

// PCBoard only. conferenceList stays as it is.
void editConferences();

}  // namespace halvex
