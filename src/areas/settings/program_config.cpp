/*
 * Supplies the usual settings, replaces values out of range and works out the line length in
 * force. defaultConfig builds a complete record, and mendSettings repairs one in place.
 * takeLineLengthLimit then sets the shared lineLengthLimit from the record and from the least
 * length that leastMaxLineLength finds for the board type. As that least depends on bbsType, a
 * record has to be mended before its limit is taken.
 */
#include "areas/settings/program_config.h"

#include <algorithm>

#include "toolkit/datetime.h"

namespace halvex {
namespace {

constexpr int16_t USUAL_EXPLODE_SPEED = 15;
constexpr int16_t USUAL_MAX_LINE_LENGTH = 1000;

// Both bounds are allowed values. One out of range becomes `otherwise`, not the nearer bound.
void keepWithin(int16_t& setting, int lowest, int highest, int otherwise) {
    if (setting < lowest || setting > highest) setting = static_cast<int16_t>(otherwise);
}

}  // namespace

// headerWord and version stay 0 here; encodeConfig fills them in when the record is written.
ProgramConfig defaultConfig() {
    ProgramConfig config;
    config.areaColumns = 2;
    config.dateFormat = DATE_YY_MM_DD;
    config.explodeWindows = USUAL_EXPLODE_SPEED;
    config.defaultSort = SORT_BY_NAME;
    config.maxLineLength = USUAL_MAX_LINE_LENGTH;
    config.descriptionLength = USUAL_DESCRIPTION_LENGTH;
    config.xmsKb = 512;
    config.useAutoWrap = config.useEmsSwap = config.editStatusHelp = config.autoFileIdOrphans = true;

    config.counterFormat = "[00]";
    config.madeOfflineText = "[OFFLINE]";
    config.madeDeletedText = "[DELETED]";
    config.offlineText = "<OFFLINE>";
    config.freqAvailableText = "-- Freq available from this area --";
    config.freqUnavailableText = "-- Freq NOT available from this area --";
    config.mtaPath = "MTA.EXE";
    config.mtaRepackParams = "/MAR";
    config.mtaScanParams = "/MAR /SIM";

    // Copies the palette as it stands at the call, with any colour that setupColours has changed
    // in it.
    config.colours = defaultPalette;
    config.crapMasks = {"*.BBS", "*.BAK", "DIR.*"};
    config.defaultDescriptions = {{
        {"FNEWS*.*", "[00] Fidonet Newsletter"},
        {"NODELIST.*", "[00] Fidonet Nodelist"},
        {"*.GIF", "[00] %G (new picture)"},
    }};
    // Set after the braces above, which assign the whole array and would clear it. The catch-all
    // mask thus takes the last of 20 entries and leaves the ones between free.
    config.defaultDescriptions.back() = {"*.*", "[00] (new file)"};
    config.extraAreas = {{
        {"Private Upload", "C:\\FILES\\UPLOAD\\", "C:\\FILES\\UPLOAD\\PFILES.BBS"},
        {"Drive A:", "A:\\", ""},
        {"Drive B:", "B:\\", ""},
    }};
    config.listingDefs = {{
        {"Filelist", "FILELIST.TXT", "HEADER.TXT", "TOT_T.HVX", "AREA_H.HVX", "", LISTING_FILE_SUMMARY, 30},
        {"Newslist", "NEWSLIST.TXT", "HEADER.TXT", "TOT_TN.HVX", "AREA_HN.HVX", "", LISTING_NEWS_SUMMARY, 30},
    }};
    config.externalCommands = {{
        {"ARJ", "shez.exe %F"},
        {"ZIP", "shez.exe %F"},
        {"ZOO", "shez.exe %F"},
        {"LZH", "shez.exe %F"},
        {"PAK", "shez.exe %F"},
        {"SDN", "shez.exe %F"},
        {"EXE", "shez.exe %F"},
        {"GIF", "vgif %F"},
        {"DL", "dl-view %F"},
        {"GL", "grasprt %F"},
    }};
    config.externalCommands.back() = {"*", "list %F"};
    config.packerDefs = {{
        {"ARJ", "Arj 2.41", "arj.exe m %O %R", "arj.exe e"},
        {"ZIP", "PKZip 2.04", "pkzip.exe -m %O @%F", "pkunzip.exe"},
    }};
    return config;
}

// With the counter "[00]", which takes 4 + 1 columns, PCBoard needs 33 + 5 + 20 + 1 = 59. ProBoard
// needs 13 + 5 + 20 + 1 = 39, and the others 53, from the indent of 32.
int leastMaxLineLength(const ProgramConfig& config) {
    constexpr int LEAST_TEXT = 20;
    constexpr int NAME_COLUMNS = 13;
    constexpr int DIR_DESCRIPTION_COLUMNS = 33;  // name, size and date
    constexpr int FILES_BBS_INDENT = 32;         // of a continuation line
    const int counter = config.counterFormat.empty() ? 0 : config.counterFormat.length() + 1;
    // The limit counts one character more than the longest line.
    if (config.isPcboard()) return DIR_DESCRIPTION_COLUMNS + counter + LEAST_TEXT + 1;
    const int entryLine = NAME_COLUMNS + counter + LEAST_TEXT + 1;
    if (config.isProBoard()) return std::max(entryLine, 1 + LEAST_TEXT + 1);
    return std::max(entryLine, FILES_BBS_INDENT + LEAST_TEXT + 1);
}

void mendSettings(ProgramConfig& config) {
    if (std::ranges::count(BBS_TYPES, config.bbsType, &ChoiceEntry::value) == 0) config.bbsType = BBS_NONE;
    keepWithin(config.dateFormat, DATE_YYMMDD, DATE_DD_MM_YY, DATE_YY_MM_DD);
    keepWithin(config.descriptionLength, LEAST_DESCRIPTION_LENGTH, MOST_DESCRIPTION_LENGTH,
               USUAL_DESCRIPTION_LENGTH);
    keepWithin(config.explodeWindows, 0, MOST_EXPLODE_SPEED, USUAL_EXPLODE_SPEED);
    // Less than this would not even hold the indent of a continuation line.
    keepWithin(config.maxLineLength, 40, INT16_MAX, USUAL_MAX_LINE_LENGTH);
    // Splits off the direction, so that one range check serves both: 13 is held against 11 to 14
    // and stays, while 15 and a bare 10 become SORT_BY_NAME.
    const int base = config.defaultSort > SORT_DESCENDING ? SORT_DESCENDING : 0;
    keepWithin(config.defaultSort, base + SORT_BY_NAME, base + SORT_BY_DESCRIPTION, SORT_BY_NAME);
}

// Leaves config.maxLineLength as entered: 45 stays 45 in the settings, though 53 may be in force.
void takeLineLengthLimit(const ProgramConfig& config) {
    lineLengthLimit = std::max<int>(config.maxLineLength, leastMaxLineLength(config));
}

}  // namespace halvex
