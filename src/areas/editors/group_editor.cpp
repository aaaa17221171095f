// The list of RemoteAccess 2.00's file groups, and the form of one group.
#include "areas/area_list.h"
#include "areas/editors/access_fields.h"
#include "areas/editors/editors.h"
#include "areas/editors/list_editor.h"
#include "areas/help_topics.h"
#include "areas/packages/file_groups.h"
#include "areas/screens/area_picker.h"
#include "areas/settings/program_config.h"

namespace halvex {
namespace {

// Carries the group's members to the area picker and back by means of the scratch flag: set it on
// the members, let the user change it, then collect the areas that have it.
void chooseGroupAreas(FileGroup& group) {
    // Flags left by an earlier operation would otherwise turn up as members of this group.
    clearFlagInAllAreas(AREA_FLAG_SCRATCH);
    // Members are positions in fileAreaList, so each must exist in the list as it is loaded now.
    for (const int position : group.members) fileAreaList.at(position)->setFlag(AREA_FLAG_SCRATCH);
    selectAreas(AREA_FLAG_SCRATCH, "Select areas for Group");
    group.members.clear();
    // listIndex was set when the list was loaded. It equals the position as long as nobody
    // reorders the list in the meantime, which the group editor does not do.
    for (const FileArea& area : fileAreaList) {
        if (area.testFlag(AREA_FLAG_SCRATCH)) group.members.insert(area.listIndex);
    }
}

void editFileGroup(FileGroup& group) {
    TextWindow window({screenState.rows / 2 - 4, 15, 9, 50}, formatString("Editing: %s", group.record.name),
                      WIN_DIALOG, DIALOG_COLOURS);
    window.open();
    Form form(HELP_GROUP_FORM);
    form.addField({2, 2, 30, "Group Name    %-30s", &group.record.name, FIELD_TEXT});
    // This field holds no value and serves as a button: storing it opens the picker, and the hook
    // refuses the store. The hook refers to `group`, which outlives the form.
    form.addField({3, 2, 0, "FileAreas    >%-1.11s", {}, FIELD_TEXT}).afterStore = [&group](Field&) {
        chooseGroupAreas(group);
        return HOOK_REFUSE;
    };
    // Owns the texts of its five rows, so it must exist until form.run() has returned.
    AccessFields access(form, 5, 2, "     Security %5u", group.record.access);
    form.run(window);
}

class GroupEditor final : public ListEditor<FileGroup> {
public:
    explicit GroupEditor(DList<FileGroup>& groups)
        : ListEditor(
              groups,
              {{3, 15, screenState.rows - 6, 50}, "Group definitions", WIN_DIALOG, LIST_EDITOR_COLOURS}) {}

private:
    void draw() override {
        drawRows([](const FileGroup& group, int position) {
            return formatString("[%3d] %-40.40s", position, group.record.name);
        });
        statusPrintf(CENTRED INKED("Enter") "-Edit " INKED("F10") "-Save " INKED("Esc") "-Exit");
    }

    bool edit(FileGroup& group) override {
        editFileGroup(group);
        // The form and the picker change the group in place without reporting it, so each visit
        // counts as a change.
        return true;
    }

    bool write() override { return writeFileGroups(list_); }
};

}  // namespace

void menuFileGroups() {
    // The groups refer to areas by position, so the area list has to be loaded first. If that
    // fails, no editor opens.
    if (programConfig.bbsType != BBS_RA_200 || !loadFileAreas(AreaLoad::FOR_EDITING)) return;
    DList<FileGroup> groups;
    if (readFileGroups(groups)) GroupEditor(groups).run(HELP_GROUP_LIST);
    // Brings back the normal list whether or not the groups could be read.
    loadFileAreas(AreaLoad::NORMAL);
}

}  // namespace halvex
