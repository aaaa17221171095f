// All the settings. The record is the whole of HALVEX.CFG; config_file.h loads and saves it.
#pragma once

#include <array>
#include <cstdint>

#include "areas/settings/bbs_type.h"
#include "toolkit/screen/palette.h"
#include "toolkit/text/fixed_text.h"

namespace halvex {

enum SortKey : int16_t {
    SORT_BY_NAME = 1,
    SORT_BY_DATE = 2,
    SORT_BY_SIZE = 3,
    SORT_BY_DESCRIPTION = 4,
    SORT_DESCENDING = 10,  // added to one of the others
};

enum ListingType : int16_t {
    LISTING_NONE = 0,
    LISTING_FILE = 1,
    LISTING_FILE_SUMMARY = 2,
    LISTING_FILE_SHORT = 3,
    LISTING_NEWS = 0x11,
    LISTING_NEWS_SUMMARY = 0x12,
    LISTING_NEWS_SHORT = 0x13,
    LISTING_AREA_SUMMARY = 0x31,
    LISTING_FREQ = 0x41,
};

// How a new PCBoard conference is filled in.
enum : int16_t { NO_DEFAULTS = 1, PROVIDE_DEFAULTS = 2 };
enum : int16_t { AS_MAIN_BOARD = 1, OWN_FILES = 2, LEAVE_BLANK = 3 };

constexpr int LISTING_COUNT = 10;
constexpr int USUAL_DESCRIPTION_LENGTH = 45;
constexpr int LEAST_DESCRIPTION_LENGTH = 40;
constexpr int MOST_DESCRIPTION_LENGTH = 50;
constexpr int MOST_EXPLODE_SPEED = 999;
constexpr int MOST_AREA_COLUMNS = 4;  // of the area pick list

struct ListingDef {
    FixedText<30> name;
    FixedText<60> outFile;
    FixedText<60> header;  // this and the next three name templates
    FixedText<60> trailer;
    FixedText<14> areaHeader;
    FixedText<14> areaTrailer;
    int16_t type = LISTING_NONE;
    int16_t daysOld = 0;
    bool includeOrphans = false;
};

struct PackerDef {
    FixedText<4> ext;
    FixedText<20> name;
    FixedText<25> packCommand;
    FixedText<25> extractCommand;
};

struct ExternalCommand {
    FixedText<4> ext;  // "*" for any file
    FixedText<52> command;
};

struct AutoHurlRule {
    FixedText<14> mask;
    int16_t target = 0;  // a position in the area list, counted from 1
    bool sort = false;
    bool replace = false;
};

struct DefaultDescription {
    FixedText<14> mask;
    FixedText<62> text;
};

struct ExtraArea {
    FixedText<30> name;
    FixedText<60> path;
    FixedText<94> listFile;
};

struct ProgramConfig {
    int32_t headerWord = 0;
    int16_t version = 0;
    uint16_t batchFlags = 0;

    int16_t bbsType = BBS_NONE;
    FixedText<120> bbsPath;
    int16_t areaColumns = 0;
    int16_t dateFormat = 0;
    int16_t explodeWindows = 0;
    int16_t defaultSort = 0;
    int16_t maxLineLength = 0;
    int16_t descriptionLength = 0;
    uint16_t xmsKb = 0;

    bool pauseAfterView = false;
    bool wrapByDefault = false;
    bool useAutoWrap = false;
    bool useFreqInfo = false;
    bool useEmsSwap = false;
    bool verifyOnExit = false;
    bool editStatusHelp = false;
    bool autoFileIdOrphans = false;
    bool allowDashInName = false;
    bool shortFileSize = false;
    bool pcbStripHeaderName = false;
    bool autoAddOrphans = false;
    bool autoKillMissing = false;
    bool useMta = false;

    int16_t pcbNewConfDefaults = 0;
    int16_t pcbUploadDefs = 0;
    int16_t pcbDoorsDef = 0;
    int16_t pcbBulletinDef = 0;
    int16_t pcbScriptDef = 0;
    int16_t pcbDirListDef = 0;
    int16_t pcbDlPathDef = 0;

    FixedText<60> badFilesCtl;
    FixedText<20> counterFormat;
    FixedText<60> offlinePath;
    FixedText<60> deletedPath;
    FixedText<52> madeOfflineText;
    FixedText<52> offlineText;
    FixedText<52> madeDeletedText;
    FixedText<52> freqAvailableText;
    FixedText<52> freqUnavailableText;
    FixedText<6> buttonText;

    FixedText<60> mtaPath;
    FixedText<60> mtaRepackParams;
    FixedText<60> mtaScanParams;
    FixedText<60> mtaRepackAllParams;
    FixedText<60> mtaManualParams;

    Palette colours{};
    std::array<FixedText<14>, 20> crapMasks;
    std::array<FixedText<80>, 10> macros;
    std::array<DefaultDescription, 20> defaultDescriptions;
    std::array<ExtraArea, 10> extraAreas;
    std::array<ListingDef, LISTING_COUNT> listingDefs;
    std::array<ExternalCommand, 20> externalCommands;
    std::array<PackerDef, 10> packerDefs;
    std::array<AutoHurlRule, 20> autoHurlRules;
    std::array<uint16_t, 500> areaFlagTable{};  // by area number

    FixedText<116> programDir;

    bool isPcboard() const { return familyOf(bbsType) == BBS_FAMILY_PCB; }
    bool isMaximus() const { return familyOf(bbsType) == BBS_FAMILY_MAX; }
    bool isProBoard() const { return familyOf(bbsType) == BBS_FAMILY_PROBOARD; }
    bool usesFilesRa() const { return familyOf(bbsType) == BBS_FAMILY_RA || isProBoard(); }
};

inline ProgramConfig programConfig;

// "Max line length" as it is in force: as loaded, or as last entered in Setup.
constexpr int BUILT_IN_LINE_LENGTH_LIMIT = 600;
inline int lineLengthLimit = BUILT_IN_LINE_LENGTH_LIMIT;

ProgramConfig defaultConfig();

// Puts the usual value in the place of any with which the program could not work.
void mendSettings(ProgramConfig& config);

// The least "Max line length" that leaves 20 characters of text on every line of the package's list format,
// behind the name, the counter, the size and date columns or the indent of a continuation line.
int leastMaxLineLength(const ProgramConfig& config);

// Puts the settings' "Max line length" in force; one too short for the package's lines counts as the least
// that is not.
void takeLineLengthLimit(const ProgramConfig& config);

}  // namespace halvex
