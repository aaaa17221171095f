// A security level and its four groups of flags in a form. A flag shows as "X" if it must be on, as "O" if
// it must be off, and else as "-".
#pragma once

#include "areas/packages/ra_access.h"
#include "toolkit/widgets/form.h"

namespace halvex {

// Five rows from `row` on. Like any field, each stores into `access` on Enter.
class AccessFields {
public:
    AccessFields(Form& form, int row, int col, std::string_view securityText, RaAccess& access);
    AccessFields(const AccessFields&) = delete;
    AccessFields& operator=(const AccessFields&) = delete;

private:
    std::array<String, FLAG_GROUPS> texts_;
};

}  // namespace halvex
