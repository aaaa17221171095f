// The screens of the Setup menu. Their forms edit programConfig in place, and F10 saves it.
#pragma once

#include "toolkit/screen/palette.h"

namespace halvex {

// Saving also reads the board's configuration and areas anew.
void setupSystem();

void setupToggles();
void setupStrings();
void setupPcbConference();
void setupMta();

void setupCrapFiles();
void setupExtraAreas();
void setupDefaultDescriptions();
void setupMacros();
void setupPackers();
void setupAutoHurl();
void setupExternalCommands();

// Edits a copy of a listing, which takes its place on F10.
void setupListings();

void setupColours();

// The 16 by 16 colours. False, and `attr` as it was, for Esc.
bool pickColour(Attribute& attr);

}  // namespace halvex
