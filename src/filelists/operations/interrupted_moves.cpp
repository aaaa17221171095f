#include "filelists/operations/interrupted_moves.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include "areas/area_list.h"
#include "filelists/formats/list_file.h"
#include "platform/files/files.h"
#include "toolkit/files/directories.h"
#include "toolkit/files/file_copy.h"
#include "toolkit/text/strings.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {
namespace {

// DOS names and paths hold no control characters.
constexpr char FIELD_END = '\x01';

// What a list needs of its area.
struct AreaFields {
    int number = 0;
    String path;
    String listFile;

    void fill(FileArea& area) const {
        area.number = number;
        area.path = path;
        area.listFile = listFile;
    }
};

struct NotedMove {
    AreaFields source;
    AreaFields target;
    String name;
    int entriesBefore = 0;
};

void addArea(std::string& entry, const FileArea& area) {
    for (const std::string_view field :
         {std::to_string(area.number), std::string(area.path.view()), std::string(area.listFile.view())}) {
        entry.append(field).push_back(FIELD_END);
    }
}

std::optional<NotedMove> decode(const std::string& entry) {
    std::vector<std::string> fields;
    for (size_t start = 0; start < entry.size();) {
        const size_t end = entry.find(FIELD_END, start);
        if (end == std::string::npos) return std::nullopt;
        fields.push_back(entry.substr(start, end - start));
        start = end + 1;
    }
    constexpr size_t FIELDS = 8;
    if (fields.size() != FIELDS) return std::nullopt;
    const auto number = [&](size_t field) {
        return static_cast<int>(std::strtol(fields[field].c_str(), nullptr, 10));
    };
    return NotedMove{{number(0), String(fields[1]), String(fields[2])},
                     {number(3), String(fields[4]), String(fields[5])},
                     String(fields[6]),
                     number(7)};
}

// The area that a note means, as the board numbers it now. The sysop may have moved areas in the area list
// since the note was made, and a list that is named by its area's number moved along: the area is found by
// its directory, not by its old number. Where no area, or more than one, has that directory, the note's
// own fields stand.
void fillAsNumberedNow(const AreaFields& noted, FileArea& area) {
    noted.fill(area);
    if (noted.number <= 0) return;
    const String directory = directoryOfArea(area);
    const FileArea* found = nullptr;
    for (const FileArea& candidate : fileAreaList) {
        if (candidate.number <= 0 || !platform::isSameFile(directoryOfArea(candidate), directory)) continue;
        if (found) return;
        found = &candidate;
    }
    if (!found) return;
    area.number = found->number;
    area.listFile = found->listFile;
}

bool isNamed(const DescLine& line, std::string_view name) {
    return line.isEntry() && compareNoCase(line.name.view(), name) == 0;
}

// Whether the move is settled: the file in one directory, and its description in that one's list.
bool finish(const NotedMove& move) {
    FileArea sourceArea;
    FileArea targetArea;
    fillAsNumberedNow(move.source, sourceArea);
    fillAsNumberedNow(move.target, targetArea);
    const String from = directoryOfArea(sourceArea) + move.name;
    const String to = directoryOfArea(targetArea) + move.name;
    if (fileExists(from)) {
        DescList target;
        if (loadDescList(target, 0, targetArea) != Load::DONE) return false;
        // Its description never reached the target, so neither did the file.
        if (entriesNamed(target, move.name.view()) <= move.entriesBefore) return true;
        if (!copyOrMoveFile(from, to, Transfer::MOVE).done()) {
            reportFailure("Cannot finish moving %s to %s", from, directoryOfArea(targetArea));
            return false;
        }
    }
    if (fileExists(from) || !fileExists(to)) return true;
    DescList source;
    if (loadDescList(source, 0, sourceArea) != Load::DONE) return false;
    bool changed = false;
    for (DescLine* line = source.lines.head(); line;) {
        const bool moved = isNamed(*line, move.name.view());
        changed = changed || moved;
        line = moved ? source.removeEntry(*line) : line->next;
    }
    source.endWithOneEmptyLine();
    return !changed || saveDescList(source, SAVE_NO_ORPHANS);
}

}  // namespace

bool MoveNotes::willMove(const FileArea& source, const FileArea& target, std::string_view name,
                         int entriesBefore) {
    std::string entry;
    addArea(entry, source);
    addArea(entry, target);
    entry.append(name).push_back(FIELD_END);
    entry.append(std::to_string(entriesBefore)).push_back(FIELD_END);
    return note_.add(entry);
}

int entriesNamed(const DescList& list, std::string_view name) {
    int count = 0;
    for (const DescLine& line : list.lines) count += isNamed(line, name) ? 1 : 0;
    return count;
}

void finishInterruptedMoves() {
    std::vector<platform::AbandonedNote> notes = platform::takeAbandonedNotes();
    if (notes.empty() || !loadBoard()) return;
    for (const platform::AbandonedNote& note : notes) {
        bool finished = true;
        for (const std::string& entry : note.entries()) {
            const auto move = decode(entry);
            finished = (!move || finish(*move)) && finished;
        }
        if (finished) note.finished();
    }
}

}  // namespace halvex
