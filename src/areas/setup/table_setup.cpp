// The setup screens that hold a table, one row of fields for each of its slots.
#include <deque>
#include <vector>

#include "areas/area_list.h"
#include "areas/file_area.h"
#include "areas/setup/setup.h"
#include "areas/setup/setup_screen.h"

namespace halvex {
namespace {

// extraAreas must hold at least this many, as span::first requires it. At two screen rows each
// from row 5, five areas take rows 5 to 14.
constexpr int EXTRA_AREAS_SHOWN = 5;
constexpr int MASKS_PER_COLUMN = 10;

// Up and Down move by a whole row, so they stay in their column.
void addRow(SetupScreen& screen, std::initializer_list<FieldDefinition> row) {
    // Each definition is copied, because the elements of an initializer_list are const and the
    // skips have to be set.
    for (FieldDefinition definition : row) {
        // In a row of four fields both skips become 4, so Down from a packer's extension reaches
        // the next packer's extension. A skip given in the definition itself is overwritten.
        definition.upSkip = definition.downSkip = static_cast<int>(row.size());
        screen.addField(definition);
    }
}

}  // namespace

// As in the other tables here, the fields are bound to the slots of programConfig themselves, so
// typing changes the settings directly. All fields must be added before editAndSave takes over.
void setupCrapFiles() {
    SetupScreen screen("Setup: Crap Files", {-7, 21, 14, 39}, HELP_SETUP_CRAP_FILES);
    screen.print(2, 2, INKED("Unwanted Orphans - wildcards allowed"));
    for (int slot = 0; auto& mask : programConfig.crapMasks) {
        // Slots 0 to 9 go down column 4 on rows 4 to 13, and slot 10 starts again at row 4 in
        // column 22. There are only two columns: a slot 20 would fall on the place of slot 10.
        screen.addField({4 + slot % MASKS_PER_COLUMN, slot < MASKS_PER_COLUMN ? 4 : 22, 13, " %-13s", &mask,
                         FIELD_TEXT, EDIT_UPPER});
        ++slot;
    }
    screen.editAndSave();
}

// The skips set at the end count on the order of the fields: the two paths are 0 and 1, then each
// area adds name, path and list file. A field added or moved means working them out again.
void setupExtraAreas() {
    ProgramConfig& config = programConfig;
    SetupScreen screen("Setup: Paths", {-8, 5, 14, 70}, HELP_SETUP_PATHS);
    screen.addFields({
        {2, 2, 40, "DELETED path  %-40s", &config.deletedPath, FIELD_DIR_TEXT_CHECKED, EDIT_UPPER, {}, 2},
        {3, 2, 40, "OFFLINE path  %-40s", &config.offlinePath, FIELD_DIR_TEXT_CHECKED, EDIT_UPPER},
    });
    for (int row = 5; ExtraArea & area : std::span(config.extraAreas).first(EXTRA_AREAS_SHOWN)) {
        addRow(screen, {
                           {row, 2, 16, "Name  %-16s", &area.name, FIELD_TEXT},
                           {row, 26, 40, "Path      %-40s", &area.path, FIELD_DIR_TEXT, EDIT_UPPER},
                           {row + 1, 26, 40, "FILES.BBS %-40.40s", &area.listFile, FIELD_TEXT, EDIT_UPPER},
                       });
        row += 2;
    }
    // Up from the first area and Down from the last lead to the two paths.
    screen.fields.at(2)->upSkip = 1;
    // Fields 2, 3 and 4 are the first area's. With steps of 1, 2 and the 3 that addRow gave, Up
    // from each of them arrives at field 1, the OFFLINE path.
    screen.fields.at(3)->upSkip = 2;
    // With five areas there are 17 fields, and the last area has 14, 15 and 16. Steps of 3, 2 and
    // 1 all count to 17, one past the end, which leads round to field 0.
    screen.fields.tail()->prev->downSkip = 2;
    screen.fields.tail()->downSkip = 1;
    screen.editAndSave();
}

// The mask is turned to upper case, while the description keeps the case in which it is typed.
void setupDefaultDescriptions() {
    SetupScreen screen("Setup: Default Descriptions", {-10, 8, 21, 64}, HELP_SETUP_DESCRIPTIONS);
    screen.print(1, 2, INKED("FileName        Default descriptions ") "(" INKED("%fndG") ")");
    for (int row = 2; DefaultDescription & description : programConfig.defaultDescriptions) {
        addRow(screen, {
                           {row, 2, 13, "%-13s", &description.mask, FIELD_TEXT, EDIT_UPPER},
                           {row, 18, 43, "%-43s", &description.text, FIELD_TEXT},
                       });
        ++row;
    }
    screen.editAndSave();
}

void setupMacros() {
    SetupScreen screen("Setup: Macros", {-6, 5, 12, 70}, HELP_SETUP_MACROS);
    screen.print(2, 2, INKED("Key      Macro String"));
    // Keys count from 1 to match the labels: the first macro is Ctrl-F1 on row 3. With one field
    // to a row the usual skips will do, so addRow is not needed.
    for (int key = 1; auto& macro : programConfig.macros) {
        screen.print(key + 2, 2, formatString("Ctrl-F%-2d", key));
        screen.addField({key + 2, 11, 55, "%-55s", &macro, FIELD_TEXT});
        ++key;
    }
    screen.editAndSave();
}

void setupPackers() {
    SetupScreen screen("Setup: Packer Programs", {-7, 5, 14, 70}, HELP_SETUP_PACKERS);
    screen.print(2, 2, INKED("Ext Packer      Pack Command              Extract Command"));
    screen.print(
        14, 1,
        CENTRED INKED("%O") " Archive Name  " INKED("%F") " Response File  " INKED("%R") " Recursive Add");
    for (int row = 3; PackerDef & packer : programConfig.packerDefs) {
        // The precision in the formats cuts a long command to its column: the pack command ends at
        // column 42 at the latest, clear of the extract command at 44.
        addRow(screen, {
                           {row, 2, 3, "%-3s", &packer.ext, FIELD_TEXT, EDIT_UPPER},
                           {row, 6, 10, "%-10.10s", &packer.name, FIELD_TEXT},
                           {row, 18, 25, "%-25.25s", &packer.packCommand, FIELD_TEXT},
                           {row, 44, 25, "%-25.25s", &packer.extractCommand, FIELD_TEXT},
                       });
        ++row;
    }
    screen.editAndSave();
}

// Needs the area list for its choices, so the screen does not open when the areas cannot be
// loaded.
void setupAutoHurl() {
    if (!loadAreasForOperation()) return;
    // A deque leaves its elements in place as it grows, so a reference to an earlier text stays
    // good; a vector could move them. Both containers are declared before the screen and so
    // outlive it.
    std::deque<String> areaTexts;
    std::vector<ChoiceEntry> targets = {{"      --DISABLED--", 0}};
    for (const FileArea& area : fileAreaList) {
        // The value is the position in the list, not the area's number: size() is read before the
        // push, so the first area gets 1 even if it is numbered 12. 0 is left for the disabled
        // entry.
        targets.push_back({areaTexts.emplace_back(formatString("(%3d) %s", area.number, area.name)),
                           static_cast<int>(targets.size())});
    }

    SetupScreen screen("Setup: AutoHurl", {-10, 5, 21, 70}, HELP_SETUP_AUTOHURL);
    screen.print(1, 2, INKED("FileName     FileArea                             Sort  Repl"));
    for (int row = 2; AutoHurlRule & rule : programConfig.autoHurlRules) {
        addRow(screen, {
                           {row, 2, 12, "%-12s", &rule.mask, FIELD_TEXT, EDIT_UPPER},
                           {row, 15, 35, "%-35s", &rule.target, FIELD_CHOICE, 0, targets},
                           {row, 52, 1, "%1c", &rule.sort, FIELD_YESNO},
                           {row, 58, 1, "%1c", &rule.replace, FIELD_YESNO},
                       });
        ++row;
    }
    screen.editAndSave();
}

void setupExternalCommands() {
    constexpr std::string_view LEGEND[] = {
        COLOURED("%F") " Full Path+Name+ext",
        COLOURED("%f") " Name+ext only",
        COLOURED("%n") " Name only",
        COLOURED("%P") " Path with \\",
        COLOURED("%p") " Path",
        COLOURED("%C") " COMSPEC setting",
    };
    SetupScreen screen("Setup: External Commands", {-11, 3, 22, 75}, HELP_SETUP_COMMANDS);
    screen.print(2, 2, COLOURED("Ext    Command to execute"));
    // The legend shares the rows of the table from row 9 on. The commands end at column 48, so
    // column 52 is free.
    for (int row = 9; const std::string_view line : LEGEND) screen.print(row++, 52, line);
    for (int row = 3; ExternalCommand & command : programConfig.externalCommands) {
        addRow(screen, {
                           {row, 2, 3, "%-3s", &command.ext, FIELD_TEXT, EDIT_UPPER},
                           {row, 9, 40, "%-40s", &command.command, FIELD_TEXT},
                       });
        ++row;
    }
    screen.editAndSave();
}

}  // namespace halvex
