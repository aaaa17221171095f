// The list of the package's areas.
#include "areas/area_list.h"
#include "areas/editors/area_forms.h"
#include "areas/editors/editors.h"
#include "areas/editors/list_editor.h"
#include "areas/help_topics.h"
#include "areas/packages/fdb_files.h"
#include "areas/packages/files_ra.h"
#include "areas/settings/program_config.h"

namespace halvex {
namespace {

// Edits fileAreaList itself, not a copy. The insert and remove hooks keep the number of records
// constant for RemoteAccess 1.11, and write() moves the files that belong to area numbers together
// with the list.
class AreaListEditor final : public ListEditor<FileArea> {
public:
    explicit AreaListEditor(std::string_view title)
        : ListEditor(fileAreaList,
                     {{4, 15, screenState.rows - 8, 50}, title, WIN_DIALOG, LIST_EDITOR_COLOURS}) {
        // Notes the number each area has now, so that saving can tell where its files come from.
        // Areas without a name count as free and get 0, as do those inserted later by default.
        for (FileArea& area : list_) area.numberBeforeEdit = area.name.empty() ? 0 : area.number;
    }

private:
    // RemoteAccess 1.11 wants as many records as it had.
    static bool hasFixedLength() { return programConfig.bbsType == BBS_RA_111; }

    void draw() override {
        drawRows([](const FileArea& area, int position) {
            return programConfig.isMaximus()
                       ? formatString("(%3d) [%-4.4s] %-35.35s", position, area.tag, area.name)
                       : formatString("[%3d] %-40.40s", position, area.name);
        });
        statusPrintf(CENTRED INKED("Ins") "-InsArea " INKED("Del") "-DelArea " INKED(
            "ENTER") "-EditArea   " COLOURED("ESC") "-Exit");
    }

    bool edit(FileArea& area) override {
        // Returning false for a refused area keeps the list from counting as changed.
        if (area.number >= 0 && !area.isConferenceUpload) return editAreaForm(area);
        showMessage("Edit of Extra areas not allowed");
        return false;
    }

    // An insert pushes the last record out, which must not take an area that is in use with it.
    bool mayInsert() override {
        // An empty list has no tail, and a nameless last record is free, so in both cases nothing
        // in use can be pushed out.
        const FileArea* last = list_.tail();
        if (!hasFixedLength() || !last || last->name.empty()) return true;
        showMessage("No area can be inserted: RemoteAccess 1.11 keeps its number of areas, and the last one, "
                    "%d (%s), is in use",
                    list_.count(), last->name);
        return false;
    }

    void afterInsert() override {
        // With 200 areas an insert makes 201, and dropping the last restores 200. The first area
        // put into an empty list has to stay.
        if (hasFixedLength() && list_.count() > 1) list_.removeLast();
    }

    void afterRemove() override {
        // A blank area at the end makes up for the deleted one under a fixed length. For the other
        // packages it only keeps the list from becoming empty.
        if (hasFixedLength() || list_.empty()) list_.append(std::make_unique<FileArea>());
    }

    bool write() override {
        const Working working("Rearranging FDB files", programConfig.bbsType == BBS_RA_200);
        // Each area's files go to its new number along with FILES.RA, so that none opens another's.
        platform::ReplacementGroup followers;
        // Both calls need the old and new numbers, so they come before saveFileAreas, which takes
        // over the group, and before the loop that overwrites the old numbers.
        renumberFdbFiles(list_, followers);
        renumberListFiles(list_, followers);
        if (!saveFileAreas(std::move(followers))) return false;
        // The editor stays open after F10, so the next save must start from the numbers just
        // written.
        for (FileArea& area : list_) area.numberBeforeEdit = area.number;
        return true;
    }
};

void editFileAreaList(std::string_view title) {
    if (loadFileAreas(AreaLoad::FOR_EDITING)) AreaListEditor(title).run(HELP_AREA_LIST);
}

}  // namespace

void menuFileAreas() {
    editFileAreaList("File Area Editing");
    // The editor worked on the global list, so reloading also drops edits that were not saved.
    if (!programConfig.isPcboard()) loadFileAreas(AreaLoad::NORMAL);
}

}  // namespace halvex
