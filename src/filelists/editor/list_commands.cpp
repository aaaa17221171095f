// The commands that rearrange or rewrite lines, and touch no file.
#include <algorithm>

#include "areas/settings/program_config.h"
#include "filelists/editor/commands.h"
#include "toolkit/text/markup.h"
#include "toolkit/widgets/dialogs.h"

namespace halvex {
namespace {

int positionOfTag(const DescList& list, int tagNumber) {
    const auto line = std::ranges::find(list.lines, tagNumber, &DescLine::tagNumber);
    return line == list.lines.end() ? 0 : list.lines.indexOf(*line) + 1;
}

}  // namespace

void moveTaggedLines(DescList& list) {
    DescLine* before = &list.currentLine();
    // All are taken out first, so that none of them can be the place for the others.
    std::vector<std::unique_ptr<DescLine>> moving;
    for (DescLine* line : withContinuations(list.takeTagged(LineOrder::AS_TAGGED))) {
        if (line == before) before = line->next;
        moving.push_back(list.lines.extract(*line));
    }
    for (auto& line : moving) {
        if (line->isEntry()) before = placeForEntry(before);
        list.place(before, std::move(line));
    }
    list.modified = Modified::YES;
}

void sortTaggedRange(DescList& list) {
    const int first = positionOfTag(list, 1);
    const int last = positionOfTag(list, 2);
    if (list.wrapMode) {
        showMessage("Cannot use Wrap when sorting. Press Alt-W first");
    } else if (first == 0 || last == 0) {
        showMessage("Must tag " INKED("first and last") " line to sort!");
    } else {
        list.sortRange(first, last);
        list.clearAllTags();
        list.leftCol = 1;
        list.modified = Modified::YES;
    }
}

void adjustAllLines(DescList& list) {
    // An entry line that was cut inside a word would no longer tell so once its name column is padded: the
    // entries that are joined anyway are joined first, and cut anew after.
    const bool joins = programConfig.useAutoWrap || programConfig.isProBoard();
    if (joins) list.unwrapAll(UNLIMITED_ROOMS);
    for (DescLine& line : list.lines) line.normalize();
    if (programConfig.useAutoWrap) {
        shapeForEditing(list);
    } else if (joins) {
        list.unwrapAll();
    }
    list.clampCursor();
    list.modified = Modified::YES;
}

void shapeForEditing(DescList& list) {
    // Every package's lists, PCBoard's DIR files too, are shown unwrapped outside wrap mode.
    if (list.wrapsEntries()) {
        list.wrapAll();
    } else if (programConfig.useAutoWrap) {
        list.unwrapAll();
    }
}

void toggleWrapMode(DescList& list) {
    if (programConfig.useAutoWrap) list.wrapMode = !list.wrapMode;
    shapeForEditing(list);
    list.clampCursor();
}

void toggleHeader(DescList& list, const FileArea& area) {
    // The editor writes the orphan lines if "AutoAdd Orphans" is on.
    const auto orphans =
        programConfig.autoAddOrphans ? DescList::Orphans::WRITTEN : DescList::Orphans::LEFT_OUT;
    list.hasHeader(area) ? list.removeHeader(area) : list.updateHeader(area, orphans);
    list.clampCursor();
    list.modified = Modified::YES;
}

void killMissing(DescList& list) {
    if (list.removeMissingEntries() > 0) list.modified = Modified::YES;
    list.clampCursor();
}

void adoptOrphans(DescList& list) {
    for (DescLine& line : list.lines) {
        if (list.tagCount == 0 || line.tagNumber != 0) line.clear(LINE_ORPHAN);
    }
    list.clearAllTags();
    list.modified = Modified::YES;
}

void applyCountersTagged(DescList& list) {
    for (DescLine* line : takeTaggedOrCurrent(list)) line->applyStoredCounter();
    list.modified = Modified::YES;
}

void syncCounters(DescList& list) {
    for (DescLine& line : list.lines) {
        ExtendedInfo info = line.readExtra();
        const int counter = line.readCounter();
        if (counter > info.downloads) {
            info.downloads = static_cast<uint16_t>(std::min(counter, int{UINT16_MAX}));
            line.writeExtra(info);  // and the counter is right as it stands
        } else {
            line.applyStoredCounter();
        }
    }
    list.clearAllTags();
    list.modified = Modified::YES;
}

void toggleSizeDateTagged(DescList& list) {
    for (DescLine* line : takeTaggedOrCurrent(list))
        line->hasSizeDate() ? line->removeSizeDate() : line->addSizeDate();
    list.modified = Modified::YES;
}

void toggleGifInfo(DescList& list) {
    const bool toggles = list.tagCount == 0;
    for (DescLine* line : takeTaggedOrCurrent(list)) {
        if (!toggles || !line->removeGifInfo()) line->addGifInfo();
    }
    list.modified = Modified::YES;
}

}  // namespace halvex
