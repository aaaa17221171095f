#include "toolkit/screen/external_command.h"

#include "platform/screen/console.h"
#include "toolkit/screen/screen_state.h"
#include "toolkit/spawn.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {

int runExternalCommand(std::string_view commandLine, Pause pause) {
    if (commandLine.size() > LONGEST_COMMAND_LINE) {
        reportFailure("Command line too long: %s", commandLine);
        return platform::CANNOT_START;
    }
    // Told before the screen goes, in words that say what is missing, not merely that it failed.
    const std::string program = platform::programOfCommandLine(commandLine);
    if (!program.empty() && !platform::programExists(program)) {
        const bool bare = program.find_first_of(":\\/") == std::string::npos;
        reportFailure("Cannot run %s: it was not found%s", program, bare ? " on the PATH" : "");
        return platform::CANNOT_START;
    }
    TextWindow screen;
    screen.saveUnder();
    platform::leaveScreen();
    platform::console().clearForChild();

    const int result = spawnCommand(commandLine);
    const bool started = result != platform::CANNOT_START;
    if (started && pause == Pause::FOR_A_KEY) platform::console().pauseAfterChild("Press ENTER to return: ");

    setBlinkOff();
    screen.restoreUnder();
    if (!started) reportFailure("Cannot run %s", commandLine);
    return result;
}

}  // namespace halvex
