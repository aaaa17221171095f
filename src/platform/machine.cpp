/*
 * Starts and ends a run. The order in startUp matters: the drives are mapped before their warnings
 * are printed and before the program's directory is turned into a DOS path, and the result of
 * beginRunRecord is kept for runRecordError to report later.
 */
#include "platform/machine.h"

#include <cstdlib>

#include "platform/files/drives.h"
#include "platform/files/earlier_runs.h"
#include "platform/files/host_path.h"
#include "platform/program_search.h"
#include "platform/screen/console.h"
#include "platform/signals.h"

namespace halvex::platform {
namespace {

int runRecordError_ = 0;

}  // namespace

std::string environmentValue(const char* name) {
    // getenv gives null for an unset name, and a std::string must not be built from null.
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string startUp(std::string_view argument0) {
    catchFatalSignals();
    mapDrivesFromEnvironment();
    for (const std::string& warning : driveWarnings()) printErrorToConsole(warning + '\n');
    forgetProgramsFound();
    const std::string directory = hostDirectoryOfProgram(argument0);
    runRecordError_ = beginRunRecord(directory);
    return giveDosPath(directory);
}

int runRecordError() {
    return runRecordError_;
}

void windUp() {
    endRunRecord();
}

}  // namespace halvex::platform
