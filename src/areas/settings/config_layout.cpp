/*
 * Turns the bytes of the settings file into a ProgramConfig and back, with one table of offsets
 * for both directions. decodeConfig runs layout with a reader, which fills the settings;
 * encodeConfig runs the same layout with a writer, which puts them into the bytes. An offset
 * changed in layout therefore moves for loading and saving alike. The slot overloads place one
 * entry of a table, with offsets from the entry's own start, and table repeats them at a fixed
 * distance.
 */
#include "areas/settings/config_layout.h"

#include "toolkit/files/record.h"

namespace halvex {
namespace {

template <class Codec, size_t N>
void slot(Codec& io, size_t at, FixedText<N>& text) {
    io.text(at, text);
}

template <class Codec, std::integral Number>
void slot(Codec& io, size_t at, Number& number) {
    io.word(at, number);
}

template <class Codec>
void slot(Codec& io, size_t at, DefaultDescription& description) {
    io.text(at + 0, description.mask);
    io.text(at + 14, description.text);
}

template <class Codec>
void slot(Codec& io, size_t at, ExtraArea& area) {
    io.text(at + 0, area.name);
    io.text(at + 30, area.path);
    io.text(at + 90, area.listFile);
}

// The fields end at 244, but layout sets the entries 246 apart, so the last two bytes of each
// belong to no field.
template <class Codec>
void slot(Codec& io, size_t at, ListingDef& listing) {
    io.text(at + 0, listing.name);
    io.text(at + 30, listing.outFile);
    io.text(at + 90, listing.header);
    io.text(at + 150, listing.trailer);
    io.text(at + 210, listing.areaHeader);
    io.text(at + 224, listing.areaTrailer);
    io.word(at + 238, listing.type);
    io.word(at + 240, listing.daysOld);
    io.word(at + 242, listing.includeOrphans);
}

template <class Codec>
void slot(Codec& io, size_t at, ExternalCommand& command) {
    io.text(at + 0, command.ext);
    io.text(at + 4, command.command);
}

template <class Codec>
void slot(Codec& io, size_t at, PackerDef& packer) {
    io.text(at + 0, packer.ext);
    io.text(at + 4, packer.name);
    io.text(at + 24, packer.packCommand);
    io.text(at + 49, packer.extractCommand);
}

template <class Codec>
void slot(Codec& io, size_t at, AutoHurlRule& rule) {
    io.text(at + 0, rule.mask);
    io.word(at + 14, rule.target);
    io.word(at + 16, rule.sort);
    io.word(at + 18, rule.replace);
}

// The distance is that of the file, not sizeof of the struct, which may be padded: the third macro
// lies at 1274 + 2 * 80 = 1434.
template <class Codec, class Slots>
void table(Codec& io, size_t at, size_t slotSize, Slots& slots) {
    for (size_t index = 0; index < slots.size(); ++index) slot(io, at + index * slotSize, slots[index]);
}

// The settings can't be const here, because the reader fills them through the same calls.
template <class Codec>
void layout(Codec& io, ProgramConfig& config) {
    // These two are locals, not settings: what a reader puts in them is dropped, and a writer gets
    // zero and an empty text for their places.
    uint16_t alwaysZero = 0;
    FixedText<300> alwaysEmpty;

    io.dword(0, config.headerWord);
    io.word(4, config.version);
    io.word(10, config.batchFlags);
    io.word(12, config.bbsType);
    io.word(16, alwaysZero);
    io.word(18, config.pauseAfterView);
    io.word(20, config.wrapByDefault);
    io.word(22, config.useAutoWrap);
    io.word(24, config.areaColumns);
    io.word(26, config.dateFormat);
    io.word(28, config.useFreqInfo);
    io.word(32, config.explodeWindows);
    io.word(34, config.useEmsSwap);
    io.word(38, config.defaultSort);
    io.word(40, config.verifyOnExit);
    io.word(42, config.pcbNewConfDefaults);
    io.word(44, config.pcbUploadDefs);
    io.word(46, config.pcbDoorsDef);
    io.word(48, config.pcbBulletinDef);
    io.word(50, config.pcbScriptDef);
    io.word(52, config.pcbDirListDef);
    io.word(54, config.pcbDlPathDef);
    io.word(56, config.editStatusHelp);
    io.word(60, config.maxLineLength);
    io.word(62, config.xmsKb);
    io.word(74, config.autoFileIdOrphans);
    io.word(76, config.allowDashInName);
    io.word(78, config.shortFileSize);
    io.word(80, config.descriptionLength);
    io.word(82, config.pcbStripHeaderName);
    io.text(174, config.bbsPath);
    io.text(294, alwaysEmpty);
    io.text(594, config.badFilesCtl);
    io.text(654, config.counterFormat);
    table(io, 674, 2, config.colours);
    io.text(874, config.offlinePath);
    io.text(934, config.deletedPath);
    table(io, 994, 14, config.crapMasks);
    table(io, 1274, 80, config.macros);
    io.text(2074, config.madeOfflineText);
    io.text(2126, config.offlineText);
    io.text(2178, config.madeDeletedText);
    io.text(2230, config.freqAvailableText);
    io.text(2282, config.freqUnavailableText);
    io.text(2334, config.buttonText);
    io.word(2340, config.autoAddOrphans);
    io.word(2342, config.autoKillMissing);
    io.word(2346, config.useMta);
    io.text(2348, config.mtaPath);
    io.text(2408, config.mtaRepackParams);
    io.text(2468, config.mtaScanParams);
    io.text(2528, config.mtaRepackAllParams);
    io.text(2588, config.mtaManualParams);
    table(io, 2758, 76, config.defaultDescriptions);
    table(io, 4278, 184, config.extraAreas);
    // Ten entries end at 8578, while the next table starts at 11038, which is room for twenty. A
    // LISTING_COUNT above 20 would run into the external commands.
    table(io, 6118, 246, config.listingDefs);
    table(io, 11038, 56, config.externalCommands);
    table(io, 12158, 74, config.packerDefs);
    table(io, 12898, 20, config.autoHurlRules);
    table(io, 13298, 2, config.areaFlagTable);
    // 14298 and the 116 bytes of this text make 14414, which is CONFIG_SIZE.
    io.text(14298, config.programDir);
}

}  // namespace

// Header word, version and ranges come back as they were found; judging them is left to the
// caller.
ProgramConfig decodeConfig(std::string_view bytes) {
    ProgramConfig config;
    RecordReader reader(bytes);
    layout(reader, config);
    return config;
}

// The settings come by value, so the header word and version set here don't reach the caller's
// copy.
std::string encodeConfig(ProgramConfig config, std::string asRead) {
    config.headerWord = CONFIG_HEADER;
    config.version = CONFIG_VERSION;
    // Sized before the writer is made, since layout writes at fixed offsets up to the end of the
    // record. Longer input is cut, shorter input filled with zeros.
    asRead.resize(CONFIG_SIZE);
    RecordWriter writer(asRead);
    layout(writer, config);
    return asRead;
}

}  // namespace halvex
