// The grid of PCBoard's conferences, and the form of one conference.
#include "areas/editors/editors.h"
#include "areas/editors/list_editor.h"
#include "areas/editors/new_conference.h"
#include "areas/help_topics.h"
#include "areas/settings/program_config.h"
#include "toolkit/text/strings.h"
#include "toolkit/widgets/form.h"

namespace halvex {
namespace {

// Four cells of 18 make 72 columns, which fit into the window's 74.
constexpr int GRID_COLUMNS = 4;
// Four digits, one mark and 13 characters of the name.
constexpr int CELL_WIDTH = 18;

// A one-column field is full from the start, so without this nothing could be typed into it.
constexpr unsigned RETYPE = EDIT_CLEAR_ON_TYPE | EDIT_UPPER;

// The main board gets just the two privacy options. Any other conference gets those in the
// right-hand column, among the rest of its options.
void addOptions(Form& form, ConferenceRecord& record, bool isMainBoard) {
    const FieldDefinition privateUploads{
        1, 44, 1, "Make all Uploads Private  : %c", &record.privateUploads, FIELD_YESNO_BYTE, RETYPE};
    const FieldDefinition privateMessages{
        2, 44, 1, "Make all Messages Private : %c", &record.privateMessages, FIELD_YESNO_BYTE, RETYPE};
    if (isMainBoard) {
        // `field` is a copy, so it can be moved: the two options go from rows 1 and 2 at column 44
        // to rows 2 and 3 at column 1.
        for (FieldDefinition field : {privateUploads, privateMessages}) {
            ++field.row;
            field.col = 1;
            form.addField(field);
        }
        return;
    }
    form.addFields({
        {1, 1, 13, "Conference Name            : %-13.13s", &record.name, FIELD_TEXT},
        {2, 1, 1, "Public Conference          : %c", &record.isPublic, FIELD_YESNO_BYTE, RETYPE},
        {3, 1, 4, "Req Security if public     : %4d", &record.requiredSecurity, FIELD_INT},
        {4, 1, 1, "Auto-Rejoin into this Conf : %c", &record.autoRejoin, FIELD_YESNO_BYTE, RETYPE},
        {5, 1, 1, "Allow Viewing Conf Members : %c", &record.viewMembers, FIELD_YESNO_BYTE, RETYPE},
        privateUploads,
        privateMessages,
        {3, 44, 1, "Echo Mail in Conference   : %c", &record.echoMail, FIELD_YESNO_BYTE, RETYPE},
        {4, 44, 4, "Additional Conf Security  : %4d", &record.additionalSecurity, FIELD_INT},
        {5, 44, 4, "Additional Conf Time      : %4d", &record.additionalTime, FIELD_INT},
    });
}

// `text` is both the row's label and the format of the sort field. The other two fields start at
// columns 21 and 51, under the heading that editConference puts in row 12.
void addUpload(Form& form, int row, std::string_view text, ConferenceUpload& upload) {
    form.addFields({
        {row, 1, 2, text, &upload.sort, FIELD_BYTE, RETYPE},
        {row, 21, 28, "%-28s", &upload.dirFile, FIELD_TEXT},
        {row, 51, 25, "%-25s", &upload.location, FIELD_TEXT},
    });
}

void addMenuAndList(Form& form, int row, std::string_view text, MenuAndList& files) {
    form.addFields(
        {{row, 1, 30, text, &files.list, FIELD_TEXT}, {row, 46, 30, "%-30s", &files.menu, FIELD_TEXT}});
}

// Fields store straight into `record`, so there is no copy to bring back afterwards. `number` is
// the position in the list, and 0 selects the main board's shorter set of options.
void editConference(const ConferenceRecord& mainBoard, ConferenceRecord& record, int number) {
    // Only a record without a name is filled with defaults. Cancelling the prompt or entering just
    // blanks returns with the record untouched and no form shown.
    if (programConfig.pcbNewConfDefaults == PROVIDE_DEFAULTS && record.name.empty()) {
        String name;
        if (inputBox(screenState.rows - 5, 25, 12, name, 0, "Conference Name") != KEY_ENTER ||
            trim(name).empty())
            return;
        // Directories are made and files copied at this point, before the form opens and before
        // the list is saved. The result is complete before it replaces `record`, so this works
        // even when `record` and `mainBoard` are the same object.
        record = makeNewConference(name, mainBoard);
    }

    Form form(HELP_CONFERENCE_FORM);
    addOptions(form, record, number == 0);
    form.addFields({
        {6, 1, 3, "Number of Message Blocks   : %3d", &record.messageBlocks, FIELD_BYTE, RETYPE},
        {7, 1, 35, "Name/Loc of MSGS file      : %-35s", &record.messageFile, FIELD_TEXT},
        {8, 1, 35, "Name/Loc of Users Menu     : %-35s", &record.usersMenu, FIELD_TEXT},
        {9, 1, 35, "Name/Loc of Sysop Menu     : %-35s", &record.sysopMenu, FIELD_TEXT},
        {10, 1, 35, "Name/Loc of NEWS file      : %-35s", &record.newsFile, FIELD_TEXT},
        {12,
         1,
         0,
         "              Sort  Name/Loc Upload DIR file      Location of Uploads",
         {},
         FIELD_HEADING},
        {16, 1, 0, "             Menu Listing                    Path/Name List File", {}, FIELD_HEADING},
    });
    addUpload(form, 13, "Public  Upld: %2d", record.publicUpload);
    addUpload(form, 14, "Private Upld: %2d", record.privateUpload);
    addMenuAndList(form, 17, "Doors      : %-30s", record.doors);
    addMenuAndList(form, 18, "Bulletins  : %-30s", record.bulletins);
    addMenuAndList(form, 19, "Scripts    : %-30s", record.scripts);
    addMenuAndList(form, 20, "Directories: %-30s", record.directories);
    form.addField(
        {21, 1, 30, "Download Paths (listing only)                %-30s", &record.downloadPaths, FIELD_TEXT});

    // Built after the defaults are filled in, so that the title shows a newly entered name.
    TextWindow window({screenState.rows / 2 - 11, 2, 21, 76},
                      formatString("Conference #%d '%s'", number, record.name), WIN_DIALOG, DIALOG_COLOURS);
    window.open();
    // The key that ended the form is not looked at: whatever the fields have stored stays in the
    // record until the whole file is saved or given up.
    form.run(window);
}

// Shows the list as a grid instead of one element to a row. The position of an entry is its
// conference number, with the main board at the head. The base class works on the entries, while
// write() needs the whole file.
class ConferenceEditor final : public ListEditor<ConferenceEntry> {
public:
    // The base keeps a reference to the entries and file_ one to their owner, so `file` must
    // outlive the editor.
    explicit ConferenceEditor(ConferenceFile& file)
        : ListEditor(file.entries, {{4, 3, screenState.rows - 8, 74},
                                    "Editing Conferences",
                                    WIN_DIALOG,
                                    {SLOT_CONF_BORDER, SLOT_CONF_TEXT, SLOT_CONF_LABEL, SLOT_CONF_HIGHLIGHT,
                                     SLOT_CONF_UNAVAILABLE}}),
          file_(file) {}

private:
    // Three lines of the window's height are not used for cells. On a 25-line screen the height is
    // 17, which gives 14 rows and 56 cells.
    int cellCount() const { return (window_.height - 3) * GRID_COLUMNS; }

    void draw() override {
        // Scrolls just far enough to show the current cell: with 56 cells and current_ at 60, a
        // top_ of 0 becomes 5. There must be at least one cell, or the lower bound would exceed
        // the upper.
        top_ = std::clamp(top_, current_ - cellCount() + 1, current_);
        for (int cell = 0; cell < cellCount(); ++cell) {
            const int number = top_ + cell;
            const ConferenceEntry* entry = list_.at(number);
            window_.attr = window_.palette[entry && number == current_ ? SLOT_FIELD_HIGHLIGHT : SLOT_TEXT];
            // Cells run left to right and then down: cell 5 lands in row 2 at column 19. Numbers
            // past the end of the list are still shown, in another ink and without a name.
            putMarkup(
                window_, cell / GRID_COLUMNS + 1, cell % GRID_COLUMNS * CELL_WIDTH + 1,
                entry ? formatString("%4d" INKED("%c") "%-13.13s", number, markOf(*entry), entry->record.name)
                      : formatString(INK(2) "%4d %-13.13s" INK(0), number, ""));
        }
        window_.attr = window_.palette[SLOT_TEXT];
        fillRect(window_, window_.height - 2, 1, 1, 0, GLYPH_HORIZONTAL);
        statusPrintf(CENTRED INKED("F1") "-Help " INKED("F2") "-Mark " INKED("F3") "-Unmark " INKED(
            "F4") "-Move " INKED("Esc") "-Exit");
    }

    void handle(KeyCode key) override {
        switch (key) {
            case KEY_LEFT: --current_; break;
            case KEY_RIGHT: ++current_; break;
            // This may go below 0 in the first row; run() brings it back into range before the
            // next draw.
            case KEY_UP: current_ -= GRID_COLUMNS; break;
            case KEY_DOWN:
                current_ = std::min(current_ + GRID_COLUMNS, list_.count() - 1);
                // Scrolls by a whole row so that each number keeps its column. Going from 52 to 56
                // with top_ at 0 and 56 cells, the clamp in draw() alone would give 1 and shift
                // every cell sideways; this gives 4.
                if (current_ >= top_ + cellCount()) top_ += GRID_COLUMNS;
                break;
            // Unlike the base class, this leaves the cursor where it is.
            case KEY_F2: toggleMark(); break;
            case KEY_F4:  // a conference's number is in every user's record, so they are not shuffled
            case KEY_PGUP:
            case KEY_PGDN: break;
            default: ListEditor::handle(key);
        }
    }

    bool edit(ConferenceEntry& entry) override {
        // The head of the list is the main board, which serves as the model for a new conference.
        editConference(list_.head()->record, entry.record, current_);
        // The form stores directly into the entry and does not tell whether it did, so the list
        // counts as changed each time.
        return true;
    }

    bool write() override { return saveConferenceFile(file_); }

    ConferenceFile& file_;
};

}  // namespace

void editConferences() {
    ConferenceFile file;
    // `file` owns the entries and lives until run() returns. Edits reach the disk only through
    // write().
    if (loadConferenceFile(file) && file.isEditable()) ConferenceEditor(file).run(HELP_CONFERENCE_LIST);
}

}  // namespace halvex
