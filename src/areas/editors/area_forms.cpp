/*
 * Edits one file area in a dialog whose layout depends on the configured package: PCBoard, Maximus
 * or else RemoteAccess. Each layout ties its fields directly to members of the FileArea and, for
 * the latter two, to a local copy of the package's own record, then passes the form to
 * runAreaForm. That runs the form and puts the area's members back unless F10 ended it. The record
 * copy goes into the area only after F10, so leaving any other way drops it along with the other
 * edits.
 */
#include "areas/editors/area_forms.h"

#include <tuple>

#include "areas/editors/access_fields.h"
#include "areas/help_topics.h"
#include "areas/packages/files_ra.h"
#include "areas/packages/maximus_areas.h"
#include "areas/settings/program_config.h"
#include "toolkit/screen/screen_state.h"

namespace halvex {
namespace {

// The values have gaps (there is no -1 and no 9), so each name carries its number instead of
// relying on its place in the table.
constexpr ChoiceEntry PRIVILEGES[] = {
    {"Twit", -2},    {"Disgrace", 0}, {"Limited", 1}, {"Normal", 2},    {"Worthy", 3}, {"Privil", 4},
    {"Favoured", 5}, {"Extra", 6},    {"Clerk", 7},   {"AsstsysOp", 8}, {"SysOp", 10}, {"Hidden", 11},
};

// The fields edit the area itself, which a form left without saving gives back as it was.
bool runAreaForm(Form& form, FileArea& area, int col) {
    // std::tie yields references, so one assignment to the result writes all five members back. A
    // member that a form edits directly must stand both here and in `before`, in the same order,
    // or leaving without F10 would keep its edit.
    const auto fields = [](FileArea& of) {
        return std::tie(of.name, of.tag, of.path, of.listFile, of.security);
    };
    // std::tuple takes copies here. Another std::tie would only refer to the members being edited,
    // and there would be nothing left to restore.
    const auto before = std::tuple(area.name, area.tag, area.path, area.listFile, area.security);
    // The width leaves the same margin on both sides: with `col` 5 on 80 columns it is 70. The
    // title shows the name as it was before editing.
    TextWindow window({screenState.rows / 2 - 9, col, 18, SCREEN_COLUMNS - 2 * col},
                      formatString("Editing: %s", area.name), WIN_DIALOG, DIALOG_COLOURS);
    window.open();
    if (form.run(window) == KEY_F10) return true;
    fields(area) = before;
    return false;
}

// Takes rows 2 and 3, so a caller's own fields start at row 4 or below.
void addNameAndPath(Form& form, FileArea& area) {
    form.addFields({
        {2, 2, 30, "Area Name       %-30s", &area.name, FIELD_STRING},
        {3, 2, 40, "Filepath        %-40s", &area.path, FIELD_DIR_STRING_CHECKED, EDIT_UPPER},
    });
}

bool editPcboardAreaForm(FileArea& area) {
    Form form(HELP_AREA_FORM);
    addNameAndPath(form, area);
    form.addField({4, 2, 40, "DIR Path/name   %-40s", &area.listFile, FIELD_STRING, EDIT_UPPER});
    return runAreaForm(form, area, 5);
}

bool editRaAreaForm(FileArea& area) {
    RaAreaRecord record = readRaRecord(area);
    // Writing the record back just as it was read shows whether there is room for it before the
    // user has typed anything.
    if (!writeRaRecord(area, record)) return reportNoRoomForAreas();
    // Reduces the value to its lowest bit, as the yes/no field below needs 0 or 1: 3 becomes 1,
    // and 2 becomes 0. It comes after the first write, so that one still stores the value as read.
    record.allGroups &= 1;
    // Pairs the shared attributes value with one bit, so that several yes/no fields can each edit
    // their own bit of it.
    const auto attribute = [&record](RaAreaBit bit) { return Bit{&record.attributes, bit}; };

    Form form(HELP_AREA_FORM);
    addNameAndPath(form, area);
    form.addFields({
        {5, 2, 14, "Password     %-14.14s", &record.password, FIELD_PASSWORD, EDIT_UPPER},
        {6, 2, 4, "Kill days DL %4d", &record.killDaysDownload, FIELD_INT},
        {7, 2, 4, "Kill days FD %4d", &record.killDaysFileDate, FIELD_INT},
        {8, 2, 4, "Move to Area %4d", &record.moveToArea, FIELD_INT},
        {9, 2, 3, "Age          %3d", &record.age, FIELD_INT},
        {10, 2, 2, "Konvert Ext  %2d", &record.convertExtension, FIELD_INT},
        {11, 2, 4, "Default Cost %4d", &record.defaultCost, FIELD_INT},
        {12, 2, 4, "Upload Area  %4d", &record.uploadArea, FIELD_INT},
        {8, 20, 2, "Device      %3d", &record.device, FIELD_INT},
        {9, 20, 1, "Incl New    %c", attribute(RA_INCLUDE_NEW), FIELD_YESNO},
        {10, 20, 1, "Upld Dupes  %c", attribute(RA_UPLOAD_DUPES), FIELD_YESNO},
        {11, 20, 1, "Long Descr  %c", attribute(RA_LONG_DESCRIPTIONS), FIELD_YESNO},
        {12, 20, 1, "CD Area     %c", attribute(RA_CD_AREA), FIELD_YESNO},
        {8, 40, 1, "Free DL     %c", attribute(RA_FREE_DOWNLOAD), FIELD_YESNO},
        {9, 40, 1, "Direct DL   %c", attribute(RA_DIRECT_DOWNLOAD), FIELD_YESNO},
        {10, 40, 1, "User Pwd    %c", attribute(RA_USER_PASSWORD), FIELD_YESNO},
        {11, 40, 1, "Scan        %c", attribute(RA_SCAN), FIELD_YESNO},
        {12, 40, 1, "AllGroups   %c", &record.allGroups, FIELD_YESNO},
    });
    // These must stay named objects until the form has run, because they own the texts of their
    // rows. Each takes rows 14 to 18, and the three stand side by side.
    AccessFields download(form, 14, 2, "  DL Security %5u", record.download);
    AccessFields list(form, 14, 24, "List Security %5u", record.list);
    AccessFields upload(form, 14, 46, "  UL Security %5u", record.upload);
    return runAreaForm(form, area, 5) && writeRaRecord(area, record);
}

bool editMaxAreaForm(FileArea& area) {
    MaximusAreaRecord record = readMaximusRecord(area);
    // As with RemoteAccess, a trial write finds a lack of room before the form opens.
    if (!writeMaximusRecord(area, record)) return reportNoRoomForAreas();

    Form form(HELP_MAXIMUS_FORM);
    form.addFields({
        {2, 2, 4, "Area Desc %-4.4s", &area.tag, FIELD_STRING, EDIT_UPPER},
        {3, 2, 30, "Area Name %-30s", &area.name, FIELD_STRING},
        {4, 2, 12, "Security  %-12.12s", &area.security, FIELD_CHOICE, 0, PRIVILEGES},
        {6, 2, 40, "Filepath  %-40s", &area.path, FIELD_DIR_STRING_CHECKED, EDIT_UPPER},
        {7, 2, 40, "FILES.BBS %-40s", &area.listFile, FIELD_STRING, EDIT_UPPER},
        {8, 2, 40, "Upl. path %-40s", &record.uploadPath, FIELD_DIR_TEXT_CHECKED, EDIT_UPPER},
        {10, 2, 40, "Barricade %-40s", &record.barricade, FIELD_TEXT, EDIT_UPPER},
        {11, 2, 40, "MenuName  %-40s", &record.menuName, FIELD_TEXT, EDIT_UPPER},
        {2, 52, 0, INKED("Key Security/Locking"), {}, FIELD_HEADING},
    });
    // `entry` has to be a reference, since the fields keep the addresses of its members and must
    // store into `record` itself. The first override goes to row 3, just below the heading in row
    // 2.
    for (int row = 3; KeyOverride & entry : record.overrides) {
        form.addFields({
            {row, 53, 1, "%-1.1s", &entry.key, FIELD_TEXT, EDIT_UPPER},
            {row, 55, 10, "%-10.10s", &entry.level, FIELD_CHOICE, 0, PRIVILEGES},
            {row, 65, 0, INKED("/") "<Unused>", {}, FIELD_HEADING},
        });
        ++row;
    }
    // The order of the operands matters: the record is written only once F10 has ended the form.
    return runAreaForm(form, area, 3) && writeMaximusRecord(area, record);
}

}  // namespace

bool editAreaForm(FileArea& area) {
    if (programConfig.isPcboard()) return editPcboardAreaForm(area);
    return programConfig.isMaximus() ? editMaxAreaForm(area) : editRaAreaForm(area);
}

}  // namespace halvex
