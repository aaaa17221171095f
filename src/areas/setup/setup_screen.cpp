/*
 * Opens the window of a setup form, adds the button for selecting areas, and saves the settings if
 * the form ends with F10.
 */
#include "areas/setup/setup_screen.h"

#include "areas/screens/area_picker.h"
#include "areas/settings/config_file.h"
#include "toolkit/screen/screen_state.h"

namespace halvex {

void showSetupStatusLine() {
    statusPrintf(CENTRED COLOURED("F1") "-Help  " COLOURED("F10") "-Save");
}

SetupScreen::SetupScreen(std::string_view title, WindowPlace place, int helpTopic)
    : Form(helpTopic),
      window({screenState.rows / 2 + place.row, place.col, place.height, place.width}, title, WIN_DIALOG) {
    showSetupStatusLine();
    window.open();
}

void SetupScreen::addAreaButton(int row, std::string_view text, int flagBit, std::string_view title,
                                HookResult then) {
    // The hook runs during edit(), after this function has returned, so it captures by value.
    // `title` is only a view: its text must outlive the form.
    addField({row, 2, 0, text, &programConfig.buttonText, FIELD_TEXT}).afterStore = [=](Field&) {
        selectAreas(flagBit, title);
        return then;
    };
}

void SetupScreen::editAndSave() {
    if (edit()) saveConfig();
}

}  // namespace halvex
