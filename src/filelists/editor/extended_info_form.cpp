// The form for what the file database knows of a file.
#include "areas/help_topics.h"
#include "filelists/editor/commands.h"
#include "toolkit/screen/screen_state.h"
#include "toolkit/widgets/form.h"

namespace halvex {

// The form edits a copy of the extended info, and its fields hold the addresses of what they show,
// so `info` and `line` must stay in place until the form has run. Only F10 writes the copy back;
// with another key it is dropped.
void editExtendedInfo(DescList& list) {
    DescLine& line = list.currentLine();
    if (!line.isEntry()) return;
    ExtendedInfo info = line.readExtra();
    // The yes/no fields share the one attributes value in `info`, each with its own bit, so
    // changing one leaves the others as they are.
    const auto attribute = [&info](FileAttribute bit) { return Bit{&info.attributes, bit}; };

    Form form(HELP_EXTENDED_INFO);
    form.addFields({
        {2, 2, 0, "File %-12.12s", &line.name, FIELD_TEXT, EDIT_DISPLAY_ONLY},
        {2, 20, 0, "Size: %7ld", &line.size, FIELD_LONG, EDIT_DISPLAY_ONLY},
        {2, 35, 0, "Date: %-8.8s", &line.dateTime, FIELD_DATE, EDIT_DISPLAY_ONLY},
        {4, 2, 35, "Uploader:  %-35.35s", &info.uploader, FIELD_TEXT},
        {5, 2, 15, "Password:  %-15.15s", &info.password, FIELD_PASSWORD},
    });
    // The doubled percent sign survives formatString as one, so the first keyword gets "Keyword 1:
    // %-15.15s" as its own format, on row 6. Rows 6 to 10 are free for keywords, as Downloads
    // stands on row 11.
    for (int number = 1; auto& keyword : info.keywords) {
        form.addField({5 + number, 2, 15, formatString("Keyword %d: %%-15.15s", number), &keyword, FIELD_TEXT,
                       EDIT_UPPER});
        ++number;
    }
    form.addFields({
        {11, 2, 4, "Downloads  %4d", &info.downloads, FIELD_INT},
        {12, 2, 4, "Cost       %4d", &info.cost, FIELD_INT},
        {14, 2, 8, "Upload Date:   %-8.8s", &info.uploadDate, FIELD_DATE, EDIT_CLEAR_ON_TYPE},
        {15, 2, 8, "Last Download: %-8.8s", &info.lastDownload, FIELD_DATE, EDIT_CLEAR_ON_TYPE},
        {4, 49, 1, "Deleted  %c", attribute(FILE_DELETED), FIELD_YESNO},
        {5, 49, 1, "Unlisted %c", attribute(FILE_UNLISTED), FIELD_YESNO},
        {6, 49, 1, "Free     %c", attribute(FILE_FREE), FIELD_YESNO},
        {7, 49, 1, "Locked   %c", attribute(FILE_LOCKED), FIELD_YESNO},
        {8, 49, 1, "NotAvail %c", attribute(FILE_NOT_AVAILABLE), FIELD_YESNO},
        {9, 49, 1, "Missing  %c", attribute(FILE_MISSING), FIELD_YESNO},
        {10, 49, 1, "NoTime   %c", attribute(FILE_NO_TIME), FIELD_YESNO},
    });

    TextWindow window = TextWindow::withHelpColours({screenState.rows / 2 - 7, 10, 15, 61},
                                                    "RA 2.00 extended info", WIN_DIALOG);
    window.open();
    // The order counts: writeExtra is not called unless F10 ended the form, and the list is marked
    // as modified only if that write succeeds.
    if (form.run(window) == KEY_F10 && line.writeExtra(info)) list.modified = Modified::YES;
}

}  // namespace halvex
