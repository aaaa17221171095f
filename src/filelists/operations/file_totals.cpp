/*
 * Turns one template field letter into text of the given width by handing it down a chain: the
 * area's letters are tried first, then the totals', and what neither knows goes to the clock.
 */
#include "filelists/operations/file_totals.h"

namespace halvex {

String totalsField(const FileTotals& totals, char code, int width, DateStyle style) {
    switch (code) {
        case 'B': return bytesField(totals.all.bytes, width);
        case 'C': return bytesField(totals.recent.bytes, width);
        case 'F': return numberField(totals.all.files, width);
        case 'G': return numberField(totals.recent.files, width);
        // Unknown letters end here too, so clockField alone decides what they show.
        default: return clockField(code, width, style);
    }
}

String areaField(const FileArea& area, const FileTotals& totals, char code, int width) {
    switch (code) {
        case 'A': return textField(area.name, width);
        case 'N': return numberField(area.number, width);
        case 'S': return numberField(area.security, width);
        // A letter added above hides the same letter in totalsField. The date style is fixed here;
        // a caller that needs another has to call totalsField itself, without A, N and S.
        default: return totalsField(totals, code, width, DATE_YYMMDD);
    }
}

}  // namespace halvex
