// Handing the tagged files to a packer or to the archive tester MTA, and bringing the list into line
// with the directory afterwards. All of these clear the tags once they get to work.
#pragma once

#include "areas/settings/program_config.h"
#include "filelists/model/desc_list.h"

namespace halvex {

// Null for Esc.
const PackerDef* pickPacker();

// Says so if it is not.
[[nodiscard]] bool isMtaSetUp();

// Asks for the archive's name. Its entry takes the place and the description of the first file tagged.
void packTaggedFiles(DescList& list);

// The entries of archives that MTA has replaced get the packer's extension. Null asks for the packer.
// This and the next give false if MTA could not be started.
bool mtaRepackTagged(DescList& list, const PackerDef* packer);

// With a packer, the entries whose files are gone afterwards get its extension.
bool mtaScanTagged(DescList& list, const PackerDef* packer);

}  // namespace halvex
