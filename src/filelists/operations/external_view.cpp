/*
 * Builds the command lines of outside programs and runs them in an area's directory. externalView
 * chooses a configured command by extension and fills in its macros, dosShell takes the command
 * interpreter, and both go through runInArea. The macro copying and the change of directory are
 * also open to other operations, which bring their own macro letters.
 */
#include "filelists/operations/external_view.h"

#include <algorithm>

#include "areas/settings/program_config.h"
#include "filelists/formats/list_file.h"
#include "platform/machine.h"
#include "toolkit/files/paths.h"
#include "toolkit/screen/external_command.h"
#include "toolkit/text/scanner.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {
namespace {

String expandCommandMacros(std::string_view command, const DescList& list, const DescLine& entry) {
    return expandMacros(command, [&](char macro, String& line) {
        switch (macro) {
            case 'F': line += list.areaPath + entry.name; break;
            case 'f': line += entry.name; break;
            case 'P': line += list.areaPath; break;
            case 'p': line += substr(list.areaPath, 1, list.areaPath.length() - 1); break;
            case 'c': line += platform::environmentValue("COMSPEC"); break;
            default: break;
        }
    });
}

// If the directory cannot be entered nothing runs, and the user has been told already.
void runInArea(const DescList& list, std::string_view commandLine) {
    SavedDirectory saved;
    if (enterAreaDirectory(saved, list))
        runExternalCommand(commandLine, programConfig.pauseAfterView ? Pause::FOR_A_KEY : Pause::NONE);
}

}  // namespace

String expandMacros(std::string_view command, const std::function<void(char macro, String& line)>& expand) {
    String line;
    for (Scanner scanner(command); const auto c = scanner.character();) {
        if (*c == '%') {
            // The letter is consumed with the "%", so neither is copied by itself. A "%" at the
            // very end hands over '\0'.
            expand(scanner.character().value_or('\0'), line);
        } else {
            line += *c;
        }
    }
    return line;
}

bool enterAreaDirectory(SavedDirectory& saved, const DescList& list) {
    const bool entered = pushDirectory(saved, list.areaPath);
    if (!entered) showNoSuchPath(list.areaPath);
    return entered;
}

void externalView(const DescList& list, const DescLine& line) {
    const String extension = extOf(line.name);
    const auto& commands = programConfig.externalCommands;
    // The order of the configuration decides: a "*" hides the commands after it. A name without
    // extension is matched by "*" alone.
    const auto* viewer = std::ranges::find_if(commands, [&](const ExternalCommand& command) {
        return command.ext.view() == "*" || (!extension.empty() && equalsNoCase(command.ext, extension));
    });
    // Without a viewer this ends silently, before the line is looked at.
    if (viewer == commands.end()) return;
    // A missing file is the viewer's to report: it may be on a disk that is not in.
    if (!line.isEntry()) {
        showMessage("Cannot view; this line names no file!");
    } else if (!line.filePath()) {
        showMessage("Cannot view; %s is not a file name", line.name);
    } else {
        runInArea(list, expandCommandMacros(viewer->command, list, line));
    }
}

void dosShell(const DescList& list) {
    const String interpreter = platform::environmentValue("COMSPEC");
    runInArea(list, interpreter.empty() ? "COMMAND.COM" : interpreter);
}

}  // namespace halvex
