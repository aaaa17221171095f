// One area's description list in memory, with the editor's view of it.
// The functions are spread over files by subject; the headings below name them.
#pragma once

#include <climits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "areas/file_area.h"
#include "filelists/model/desc_line.h"
#include "filelists/model/line_rule.h"
#include "platform/files/files.h"
#include "toolkit/screen/window.h"
#include "toolkit/text/strings.h"

namespace halvex {

enum class Modified { NO, YES, BY_LOADING };
enum class LineOrder { AS_TAGGED, AS_LISTED };
enum class Typing { NO, YES };
enum RemoveMode { REMOVE_DELETE, REMOVE_OFFLINE, REMOVE_UNWANTED };

// The columns of one line that the block covers, counted from 1.
struct BlockSpan {
    int start = 1;
    int length = 0;
    bool wholeRow = false;
};

constexpr std::string_view HEADER_TEMPLATE = "infbbs.hvx";

// What DescList::adoptFileIdDiz gives besides minus an extractor's exit code.
constexpr int DIZ_ADOPTED = 1;  // also when the archive holds no FILE_ID.DIZ
constexpr int DIZ_NO_EXTRACTOR = 0;
constexpr int DIZ_NO_WORK_DIRECTORY = INT_MIN;  // told once, the first time
constexpr int DIZ_UNREADABLE = INT_MIN + 1;     // the extractor made FILE_ID.DIZ, which cannot be read
constexpr int DIZ_CANNOT_START = INT_MIN + 2;   // the extractor is there, and cannot be started

// The system's reason for the last DIZ_UNREADABLE.
String fileIdDizReason();

// Lines without a limit, as the database holds a description.
constexpr LineSettings UNLIMITED_ROOMS{};

struct FileAsRead {
    String path;
    platform::FileVersion version;
    uint64_t digest = 0;  // of the bytes
    // A change since may have left the file's time as it was, within the file system's step: the bytes tell.
    bool timeCannotTell = false;
    // Written by this run, whose own write gave it a new version that nobody looked at: only the bytes tell.
    bool versionKnown = true;
};

inline FileAsRead fileAsRead(String path, const platform::FileVersion& version, std::string_view bytes) {
    return {std::move(path), version, platform::digestOf(bytes), platform::timeCannotTellChanges(version),
            true};
}

struct DescList {
    DescList() = default;
    DescList(const DescList&) = delete;

    DList<DescLine> lines;
    int areaNumber = 0;
    String areaPath;  // absolute and ending in a backslash, or empty
    String listFilePath;
    bool noFileCheck = false;
    bool readWhole = false;  // nothing else is ever written back
    // What the list was read from, as it was then: a save does not replace a file that has changed since.
    std::vector<FileAsRead> filesRead;
    bool storageFailed = false;
    Modified modified = Modified::NO;
    bool wrapMode = false;
    // The entries have the wrapped shape that wrapAll gave them: only a line typed on since may have grown
    // past its room.
    bool linesWrapped = false;

    int tagCount = 0;
    int64_t taggedBytes = 0;
    bool tagsHaveGaps = false;

    // The view. Rows are positions in the list and count from 0; columns count from 1.
    std::optional<TextWindow> window;
    int topRow = 0;
    int cursorRow = 0;
    int cursorCol = 1;
    int leftCol = 1;
    bool insertMode = true;
    bool pickMode = false;
    bool blockMarked = false;
    int anchorRow = 0;
    int anchorCol = 1;
    String searchText;

    // model/desc_list.cpp. A null `before` means the end; a null result, that the heap had no room.
    DescLine* insertLine(DescLine* before, std::string_view text);
    DescLine* insertPlainLine(DescLine* before, std::string_view text);
    bool insertContinuation(DescLine* before, std::string_view text);
    DescLine& place(DescLine* before, std::unique_ptr<DescLine> line);
    // Copies of an entry and its continuation lines, or of one other line: all or none. Returns the first.
    DescLine* insertCopyOfEntry(DescLine* before, const DescLine& source);
    void removeLine(DescLine& line);
    // With its continuation lines, if it is an entry. Returns the line that followed them.
    DescLine* removeEntry(DescLine& line);
    void removeEntries(const std::vector<DescLine*>& entries);
    // Except those that say they are off-line. Returns their number.
    int removeMissingEntries();
    const DescLine* firstOrphan() const;
    void endWithOneEmptyLine();
    // Speaks only of the first failure since storageFailed was last cleared.
    void reportStorageFailure(std::string_view message);

    // model/tags.cpp
    void tag(DescLine& line);
    void untag(DescLine& line);
    void closeTagGaps();
    void clearAllTags();
    void tagDateRange(DateTime first, DateTime last);
    // Clears the tags and returns the lines that had them, without the continuation lines of tagged
    // entries, which go where their entry goes.
    std::vector<DescLine*> takeTagged(LineOrder order);

    // operations/wrapping.cpp. Unwrapping joins an entry's continuation lines into it; what then does not fit
    // a line of the file goes on in continuation lines, broken at blanks. Without settings given, these keep
    // to those of the list's format. Both lay lines out by the line rule, so that an entry's lines follow
    // from its text and the settings alone.
    void unwrapEntry(DescLine& entry, const LineSettings& settings);
    // Lays out anew each line that is too long for a line of the file, on its own, and joins nothing.
    void fitLines(const LineSettings& settings);
    void unwrapAll();
    void unwrapAll(const LineSettings& settings);
    // The number of lines that the entry now has, or 0 if it was left as it was.
    int wrapEntry(DescLine& entry, Typing typing);
    // Into the wrapped shape, "Description Length" wide.
    void wrapAll();
    void wrapAll(const LineSettings& settings);
    bool wrapsEntries() const;
    // With "Use AutoWrap", brings all entries into the shape that wrapMode asks for.
    void applyWrapMode();

    // operations/sorting.cpp. The positions count from 1; a last position of 0 means the end.
    void markContinuations();
    // In wrap mode the entries are left unwrapped: a list is sorted so only to be saved, which wraps them.
    void sortRange(int first, int last);

    // operations/header.cpp. A header is told by the template, which the area fills in, or by a box corner
    // in line 1 or 2. Lines at the top that are neither stay, unless a listing, which writes nothing back,
    // takes them for a header of some other kind.
    enum class OtherTop { KEEP, REMOVE };
    bool hasHeader(const FileArea& area) const;
    // The number of lines at the top that removeHeader takes away.
    size_t headerLength(const FileArea& area) const;
    void removeHeader(const FileArea& area, OtherTop otherTop = OtherTop::KEEP);
    // The header counts the files that the list holds once it is saved: the orphan lines only if the save
    // writes them.
    enum class Orphans { LEFT_OUT, WRITTEN };
    void updateHeader(const FileArea& area, Orphans orphans = Orphans::LEFT_OUT);

    // operations/file_id_diz.cpp. One of the DIZ_ results, or minus the extractor's exit code.
    int adoptFileIdDiz(DescLine& line);

    // operations/remove_files.cpp
    void removeTaggedFiles(RemoveMode mode);

    // editor/view.cpp
    DescLine& currentLine();
    void startBlock();
    void clearBlock() { blockMarked = false; }
    std::optional<BlockSpan> blockSpan(int row) const;
    void scrollToCursor();
    void clampCursor();
    void cursorLeft();
    void cursorRight();
    void cursorUp();
    void cursorDown();
    void drawRow(const DescLine* line, int windowRow);
    void redraw();

    // editor/typing.cpp. A line that ends left of the cursor is padded; the cursor stays in front of the new
    // text.
    bool replaceAtCursor(int count, std::string_view text);
    bool insertAtCursor(std::string_view text) { return replaceAtCursor(0, text); }

    // editor/rewrapping.cpp
    // In wrap mode, lays the description under the cursor out anew; the cursor keeps its place in the text.
    // Returns the number of its lines.
    int rewrapEntry();
};

// The line behind an entry's continuation lines; for any other line simply the next.
DescLine* lineAfterEntry(const DescLine& line);

// These lines, each entry followed by its continuation lines. It is worked out before any of them moves:
// once a line between two has gone, what follows would seem to continue the one above.
std::vector<DescLine*> withContinuations(const std::vector<DescLine*>& lines);

// The line itself if it is an entry, the entry that it continues, or null.
DescLine* entryOf(DescLine& line);

// Where an entry may be put in front of `line` without cutting into another's description.
DescLine* placeForEntry(DescLine* line);

}  // namespace halvex
