/*
 * Adds the security level and the flag groups of an RaAccess to a form, showing each group as
 * eight characters that are turned back into two bytes of bits when the field is stored.
 */
#include "areas/editors/access_fields.h"

#include "toolkit/text/format.h"

namespace halvex {
namespace {

constexpr int FLAGS_PER_GROUP = 8;
constexpr char REQUIRED = 'X';
constexpr char FORBIDDEN = 'O';

// Bit 0 comes first, and required wins over forbidden: 0x01 and 0x05 give "X-O-----", which is
// stored back as 0x01 and 0x04.
String textOf(uint8_t required, uint8_t forbidden) {
    String text;
    for (int flag = 0; flag < FLAGS_PER_GROUP; ++flag) {
        const char otherwise = forbidden >> flag & 1 ? FORBIDDEN : '-';
        text += required >> flag & 1 ? REQUIRED : otherwise;
    }
    return text;
}

uint8_t flagsShownAs(const String& text, char mark) {
    uint8_t flags = 0;
    for (int flag = 0; flag < FLAGS_PER_GROUP; ++flag) flags |= (text[flag] == mark ? 1 : 0) << flag;
    return flags;
}

}  // namespace

AccessFields::AccessFields(Form& form, int row, int col, std::string_view securityText, RaAccess& access) {
    form.addField({row, col, 5, securityText, &access.security, FIELD_INT});
    for (size_t group = 0; group < FLAG_GROUPS; ++group) {
        // The field and its hook keep references to this text and to `access`, so both must
        // outlive the form's use of them.
        String& text = texts_[group] = textOf(access.required[group], access.forbidden[group]);
        const String label = formatString("   %c flags %%-8s", static_cast<char>('A' + group));
        Field& field = form.addField(
            {++row, col, FLAGS_PER_GROUP, label, &text, FIELD_STRING, EDIT_UPPER | EDIT_OVERWRITE});
        field.afterStore = [&access, &text, group](Field&) {
            access.required[group] = flagsShownAs(text, REQUIRED);
            access.forbidden[group] = flagsShownAs(text, FORBIDDEN);
            return HOOK_ACCEPT;
        };
    }
}

}  // namespace halvex
