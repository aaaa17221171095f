/*
 * Searches the lists of the board areas for a text or a file mask and lets the sysop go from a hit
 * into the editor. Both menu commands share one path and differ in a small description of the
 * search, which carries the prompt and the matching function. The scan fills a vector of hits and
 * a pick list side by side, so that row n of the list belongs to hit n - 1. The areas must be
 * loaded before the scan, because the hits point at them.
 */
#include "shell/global_search.h"

#include "areas/area_list.h"
#include "areas/help_topics.h"
#include "platform/screen/console.h"
#include "shell/area_walk.h"
#include "toolkit/files/paths.h"
#include "toolkit/screen/screen_state.h"
#include "toolkit/text/strings.h"
#include "toolkit/widgets/dialogs.h"
#include "toolkit/widgets/pick_list.h"

namespace halvex {
namespace {

constexpr int MOST_HITS = 200;
constexpr int CLOSING_PAUSE = 1000;

struct SearchKind {
    std::string_view prompt;
    int col;
    int width;
    bool (*matches)(const DescLine& line, std::string_view wanted);
};

struct SearchHit {
    FileArea* area;
    int lineNumber;
};

// False if the sysop stopped it.
bool collect(TextWindow& log, const SearchKind& kind, std::string_view wanted, std::vector<SearchHit>& hits,
             PickList& results) {
    // Full means one more than MOST_HITS: exactly 200 hits are complete and get no note, while hit
    // 201 proves that there are more.
    const auto isFull = [&hits] { return std::ssize(hits) > MOST_HITS; };
    const auto announce = [](const FileArea& area) {
        return formatString("\nScanning %3d %s", area.number, area.name);
    };
    const auto search = [&](const DescList& list, FileArea& area) {
        int number = 1;
        // The number advances in the loop header, so lines skipped by the continue below are
        // counted as well.
        for (const DescLine* line = list.lines.head(); line && !isFull(); line = line->next, ++number) {
            if (!kind.matches(*line, wanted)) continue;
            hits.push_back({&area, number});
            // The pick list reads markup in its items, so markup characters in a description would
            // change how the row looks. Line ends become blanks to keep a hit on one row.
            const String text = withCharsReplaced(replacedAll(line->text(), "\n", " "), ALL_MARKUP, '.');
            results.addItem(formatString("%3d: %-60.60s", area.number, text));
        }
    };
    // The filter asks isFull again for each area, so once the limit is passed the remaining areas
    // are not searched.
    if (!walkLists(log,
                   {[&](const FileArea& area) { return isBoardArea(area) && !isFull(); }, announce, 0, ""},
                   search))
        return false;
    if (isFull()) {
        logPrintf(log, "\nMore than 200 entries found!");
        results.addItem(formatString(INKED("%s"), repeatChar(GLYPH_HORIZONTAL, 22)));
        results.addItem(INKED("More than 200 entries!"));
    }
    return true;
}

void browse(const std::vector<SearchHit>& hits, PickList& results) {
    for (int selection = 0;;) {
        statusPrintf(CENTRED INKED("F2") "-AreaName " INKED("ENTER") "-Goto " INKED("Esc") "-Quit");
        KeyCode key = 0;
        results.run(&selection, &key);
        // Any key other than Enter and F2 leaves the list.
        if (key != KEY_ENTER && key != KEY_F2) return;
        // The two closing rows have no hit behind them: with 201 hits they are rows 202 and 203,
        // and indexing with them would run past the end.
        if (selection > std::ssize(hits)) continue;
        const SearchHit& hit = hits[static_cast<size_t>(selection - 1)];
        if (key == KEY_ENTER) {
            editAtLine(*hit.area, hit.lineNumber);
        } else {
            showMessage("FileArea: %s", hit.area->name);
        }
    }
}

void searchAllAreas(const SearchKind& kind) {
    TextWindow log = openOperationLog(SEARCH_LOG_COLUMN, "Scanning all areas");
    String wanted;
    if (inputBox(screenState.rows / 2, kind.col, kind.width, wanted, 0, kind.prompt) != KEY_ENTER ||
        wanted.empty())
        return;

    PickList results(PICK_KEEP_OPEN, screenState.rows / 2 - 10, 10, 20,
                     formatString("Search for \"%s\"", wanted), HELP_SEARCH_RESULTS);
    std::vector<SearchHit> hits;
    // A scan that was stopped shows nothing, even if it had hits already.
    if (!loadAreasForOperation() || !collect(log, kind, wanted, hits, results)) return;
    logPrintf(log, "\n\nReady.");
    platform::delay(CLOSING_PAUSE);
    log.close();
    if (!hits.empty()) browse(hits, results);
}

bool holdsText(const DescLine& line, std::string_view text) {
    // Looks at every kind of line, so headers and comments are found as well as entries.
    return findNoCase(line.text(), text) != 0;
}

bool namesFile(const DescLine& line, std::string_view mask) {
    return line.isEntry() && matchFileSpec(line.name, mask);
}

}  // namespace

void menuScanText() {
    searchAllAreas({"Text", 10, 30, holdsText});
}

void menuScanFilename() {
    searchAllAreas({"WildCard", 20, LONGEST_FILE_NAME, namesFile});
}

}  // namespace halvex
