// Laying the description under the cursor out anew after a command changed its lines.
#include "filelists/editor/text_field.h"

namespace halvex {

int DescList::rewrapEntry() {
    TextField field = fieldAtCursor(*this);
    return field.wraps ? storeField(*this, field) : 1;
}

}  // namespace halvex
