// Taking a description from the FILE_ID.DIZ inside an archive. The archive is a caller's upload, so
// nothing that comes out of it is trusted.
#include <algorithm>
#include <utility>

#include "areas/settings/program_config.h"
#include "filelists/formats/text_list.h"
#include "platform/child.h"
#include "platform/files/drives.h"
#include "platform/files/files.h"
#include "platform/machine.h"
#include "toolkit/files/paths.h"
#include "toolkit/text/scanner.h"
#include "toolkit/text/strings.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {
namespace {

constexpr const char* DIZ_NAME = "FILE_ID.DIZ";
constexpr size_t PACKERS_TRIED = 3;
constexpr size_t LONGEST_DIZ = 16384;

// The exit codes with which the packers say, as their manuals have it, that the archive holds no file of the
// name asked for. An archive without FILE_ID.DIZ is the common upload, and no failure; any other code is.
struct NoSuchMember {
    std::string_view program;
    int exitCode;
};
constexpr NoSuchMember NO_SUCH_MEMBER[] = {
    {"UNZIP", 11},    // no matching files were found
    {"PKUNZIP", 11},  // the code that unzip takes from it
    {"ARJ", 1},       // a warning: a file to extract was not found
};

// A directory that cannot be made stays so, and an orphan scan would otherwise tell it for every file.
bool noWorkDirectoryTold = false;
int lastError = 0;

std::string_view extractCommandFor(std::string_view fileName) {
    for (const PackerDef& packer : std::span(programConfig.packerDefs).first(PACKERS_TRIED)) {
        if (equalsNoCase(packer.ext, extOf(fileName))) return packer.extractCommand;
    }
    return "";
}

String workDirectory() {
    const String directory = ensureTrailingBackslash(platform::environmentValue("TMP"));
    return !directory.empty() && platform::isDirectory(directory) ? directory : "C:\\";
}

bool saysNoSuchMember(std::string_view program, int exitCode) {
    std::string_view name = program.substr(program.find_last_of("\\/") + 1);
    name = name.substr(0, name.find('.'));
    return std::ranges::any_of(NO_SUCH_MEMBER, [&](const NoSuchMember& packer) {
        return packer.exitCode == exitCode && equalsNoCase(packer.program, name);
    });
}

// The lines up to the first blank one, or to the end of the file, which ends the description; the blanks
// at their ends are no part of it.
std::vector<String> dizLines(std::string_view bytes) {
    std::vector<String> lines;
    platform::TextReader reader(bytes);
    // Each line whole: where a long one is cut is for the list's lines to say, and not inside a word.
    for (String line = plainText(reader.readLine(SIZE_MAX)); !trim(line).empty();
         line = plainText(reader.readLine(SIZE_MAX)))
        lines.push_back(trimRight(line));
    return lines;
}

void appendAsOneLine(DescList& list, DescLine& entry, const std::vector<String>& diz) {
    list.unwrapEntry(entry, UNLIMITED_ROOMS);
    String text = entry.text();
    for (const String& line : diz) text += ' ' + std::string(line);
    entry.setText(text);
}

// The first line goes on the entry's, the others follow it as continuation lines.
void appendAsContinuationLines(DescList& list, DescLine& entry, const std::vector<String>& diz) {
    entry.setText(entry.text() + ' ' + diz.front());
    DescLine* end = entry.next;
    for (const String& line : std::span(diz).subspan(1))
        list.insertPlainLine(end, continuationText(trimLeft(line)));
}

}  // namespace

String fileIdDizReason() {
    return platform::systemReason(lastError);
}

int DescList::adoptFileIdDiz(DescLine& line) {
    const auto archive = line.filePath();
    if (!line.isExistingFile() || !archive) {
        showMessage("Cannot insert; this is not an existing file!");
        return DIZ_NO_EXTRACTOR;
    }
    Scanner command(extractCommandFor(line.name));
    const std::string program(command.word());
    const std::string argument(command.word());
    if (program.empty() || !platform::programExists(program)) return DIZ_NO_EXTRACTOR;

    const String directory = workDirectory();
    const platform::FileLeft diz = platform::runProgramForFile(
        {program, argument, std::string(*archive), DIZ_NAME}, directory, DIZ_NAME, LONGEST_DIZ);
    if (diz.workDirectoryError != 0) {
        // Each orphan waits for the next run and fails this one, though the sysop is told only once.
        runHasFailed = true;
        if (!std::exchange(noWorkDirectoryTold, true)) {
            showMessage("Cannot make a directory for FILE_ID.DIZ in %s (%s), please check!",
                        platform::absolutePath(directory), platform::systemReason(diz.workDirectoryError));
        }
        return DIZ_NO_WORK_DIRECTORY;
    }
    if (diz.exitCode == platform::CANNOT_START) return DIZ_CANNOT_START;
    if (diz.exitCode != 0 && !saysNoSuchMember(program, diz.exitCode)) return -diz.exitCode;
    if (diz.status == platform::FileStatus::UNREADABLE) {
        lastError = diz.error;
        return DIZ_UNREADABLE;
    }

    if (const std::vector<String> description = dizLines(diz.bytes); !description.empty()) {
        programConfig.useAutoWrap ? appendAsOneLine(*this, line, description)
                                  : appendAsContinuationLines(*this, line, description);
    }
    line.normalize();
    return DIZ_ADOPTED;
}

}  // namespace halvex
