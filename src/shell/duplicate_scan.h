// Finding the files that are offered more than once, whatever their extensions.
#pragma once

namespace halvex {

void scanDuplicates();

}  // namespace halvex
