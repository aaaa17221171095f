// Taking a description from the FILE_ID.DIZ inside an archive. The archive is a caller's upload, so
// nothing that comes out of it is trusted.
#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

#include "areas/settings/program_config.h"
#include "filelists/formats/text_list.h"
#include "platform/files/drives.h"
#include "platform/files/files.h"
#include "platform/files/work_directory_lock.h"
#include "platform/machine.h"
#include "toolkit/files/directories.h"
#include "toolkit/files/paths.h"
#include "toolkit/spawn.h"
#include "toolkit/text/scanner.h"
#include "toolkit/text/strings.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {
namespace {

constexpr const char* DIZ_NAME = "FILE_ID.DIZ";
constexpr size_t PACKERS_TRIED = 3;
constexpr size_t LONGEST_DIZ = 16384;

// Whatever stands in the way stays there, and an orphan scan would otherwise tell it for every file.
bool stuckWorkFileTold = false;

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

// Up to and with the first blank line; the end of the file counts as one. None if the extractor made the
// file but it cannot be read.
std::optional<std::vector<String>> readDiz() {
    if (platform::isLink(DIZ_NAME)) return std::vector<String>();
    const platform::InputFile file(DIZ_NAME, platform::Sharing::DENY_NONE);
    if (file.status() == platform::FileStatus::ABSENT) return std::vector<String>();
    std::string bytes(LONGEST_DIZ, '\0');
    const auto size = file.status() == platform::FileStatus::OK ? file.read(bytes) : std::nullopt;
    if (!size) return std::nullopt;

    std::vector<String> lines;
    platform::TextReader reader(std::string_view(bytes).substr(0, *size));
    // Each line whole: where a long one is cut is for the list's lines to say, and not inside a word.
    while (lines.empty() || !trim(lines.back()).empty())
        lines.push_back(plainText(reader.readLine(SIZE_MAX)));
    return lines;
}

void appendAsOneLine(DescList& list, DescLine& entry, const std::vector<String>& diz) {
    list.unwrapEntry(entry, UNLIMITED_ROOMS);
    String text = entry.text();
    for (const String& line : diz) text += ' ' + std::string(line);
    entry.setText(text);
}

void appendAsContinuationLines(DescList& list, DescLine& entry, const std::vector<String>& diz) {
    entry.setText(entry.text() + ' ' + diz.front());
    DescLine* end = entry.next;
    for (const String& line : std::span(diz).subspan(1))
        list.insertPlainLine(end, continuationText(trimLeft(line)));
    // An empty line sets the description off, unless more of it follows.
    if (!end || !end->isContinuation()) list.insertPlainLine(end, "");
}

}  // namespace

String fileIdDizPath() {
    return platform::absolutePath(workDirectory() + DIZ_NAME);
}

void removeLeftFileIdDiz() {
    // Only where no other run extracts just now, whose file it would be.
    if (const platform::WorkDirectoryLock shared(workDirectory()); shared.held())
        std::ignore = platform::purgeFile(workDirectory() + DIZ_NAME);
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
    if (program.empty()) return DIZ_NO_EXTRACTOR;

    SavedDirectory saved;
    if (!platform::programExists(program) || !pushDirectory(saved, workDirectory())) return DIZ_NO_EXTRACTOR;
    // Held or not after its wait, the work goes on: the name was shared by every run before the lock.
    const platform::WorkDirectoryLock shared(platform::absolutePath("."));
    // What is left there would be taken for the archive's own, or keep the extractor from writing it.
    if (!platform::purgeFile(DIZ_NAME)) {
        // Each file left without its description fails the run, though the sysop is told only once.
        runHasFailed = true;
        if (!std::exchange(stuckWorkFileTold, true))
            showMessage("Cannot remove %s, please check!", platform::absolutePath(DIZ_NAME));
        return DIZ_WORK_FILE_STUCK;
    }
    const int exitCode = spawnProgram({program, argument, std::string(*archive), DIZ_NAME});
    const std::optional<std::vector<String>> read = exitCode == 0 ? readDiz() : std::vector<String>();
    std::ignore = platform::purgeFile(DIZ_NAME);
    if (exitCode != 0) return exitCode == platform::CANNOT_START ? DIZ_NO_EXTRACTOR : -exitCode;
    if (!read) return DIZ_UNREADABLE;
    const std::vector<String>& diz = *read;

    if (!diz.empty())
        programConfig.useAutoWrap ? appendAsOneLine(*this, line, diz)
                                  : appendAsContinuationLines(*this, line, diz);
    line.normalize();
    return DIZ_ADOPTED;
}

}  // namespace halvex
