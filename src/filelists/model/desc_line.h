// One line of a description list. Its text and its extended information live in the XMS heap.
//
// An entry is a line that begins with a file name. In normal form the name fills columns 1 to 13 and the
// description follows; a download counter, GIF information and the size and date may stand at its front.
#pragma once

#include <optional>
#include <string_view>

#include "filelists/model/extended_info.h"
#include "filelists/model/list_columns.h"
#include "toolkit/dlist.h"
#include "toolkit/xms_heap.h"

namespace halvex {

constexpr int NO_COUNTER = -1;

enum LineFlags : uint8_t {
    LINE_ENTRY = 0x01,
    LINE_EXISTS = 0x02,  // or is taken to, in a list that was not compared with its directory
    LINE_DUPLICATE = 0x04,
    LINE_ORPHAN = 0x08,  // made up for a file that had no description, and written only on request
    LINE_CONTINUATION = 0x10,
    // Two formats know better than a line's first character whether it stands for a file.
    LINE_COMMENT = 0x20,   // begins like an entry but is none
    LINE_ODD_NAME = 0x40,  // a database record whose name cannot begin an entry
    LINE_HEADING = 0x80,   // indented like a continuation line, in a format that marks those otherwise
};

struct DescList;

struct DescLine : DListNode<DescLine> {
    explicit DescLine(DescList* list) : owner(list) {}
    DescLine(DescList* list, std::string_view newText);
    DescLine(DescList* list, const DescLine& source);
    DescLine(const DescLine&) = delete;
    ~DescLine() { freeText(); }

    String text() const;
    bool hasText() const { return textHandle_ != 0; }
    // Without room in the heap these keep what the line had, and set its list's storageFailed.
    bool setText(std::string_view newText);
    bool writeExtra(const ExtendedInfo& info);
    // All zero for a line that has none.
    ExtendedInfo readExtra() const;
    void freeExtra() { extra_.clear(); }
    // Takes over all that another line knows of its file.
    void takeFileDataFrom(DescLine& other);

    bool has(LineFlags flag) const { return (flags & flag) != 0; }
    void set(int someFlags) { flags |= someFlags; }
    void clear(int someFlags) { flags &= ~someFlags; }
    bool isEntry() const { return has(LINE_ENTRY); }
    bool isExistingFile() const { return isEntry() && has(LINE_EXISTS); }
    // By its shape: no entry, and blank in all of the name's columns. Never a heading.
    bool isContinuation() const;
    // Not an entry, and nothing that could have been meant as one.
    bool isPlainText() const { return (flags & (LINE_ENTRY | LINE_COMMENT | LINE_ODD_NAME)) == 0; }

    // None for a name that DOS would not take, since a list is free text, and in an area without a path.
    std::optional<String> filePath() const;

    // Takes `name` and LINE_ENTRY from the text. refresh() then looks the file up as well.
    void parseName();
    void refresh();
    // Takes back what parseName found, for a line that the format knows to be no entry.
    void makeComment();

    // The text behind the name's columns, with whatever was typed into them behind the name.
    String description() const;
    // False if the first word is too long for those columns; the functions below leave such a line alone.
    bool hasNameColumn() const;
    // The same for `lineText`, the text that the line holds, where that has been read already.
    bool hasNameColumn(std::string_view lineText) const;

    void normalize();
    void renameEntry(std::string_view newName);

    // These normalise the line if there is a "Counter Format". setCounter adds to the counter that is there.
    int readCounter();
    void setCounter(int added);
    void applyStoredCounter();
    // At the front of the description, but behind its counter.
    void prependToDescription(std::string_view words);

    bool hasSizeDate() const;
    void addSizeDate();
    void removeSizeDate();

    void addGifInfo();
    bool removeGifInfo();

    DescList* owner;
    int tagNumber = 0;  // its place in the order of tagging
    int64_t size = 0;   // as it is; only a field of a record that cannot hold it gets its maximum
    DateTime dateTime;
    uint8_t flags = 0;
    // In the editor: the sysop ended the line above with Enter, so that this one begins a line of the
    // description's text.
    bool brokenByEnter = false;
    FixedText<NAME_COLUMN_WIDTH + 1> name;  // upper case, and always with a dot

private:
    void freeText();
    void parseName(std::string_view lineText);
    void setDescription(std::string_view newDescription);

    XmsHandle textHandle_ = 0;
    XmsRecord extra_;
};

bool beginsLikeEntry(std::string_view text);
// Blank in all of the name's columns, the shape of a continuation line.
bool blankInNameColumns(std::string_view text);
// What DescLine::description gives for a line with this text.
String descriptionOf(std::string_view lineText);
// Where the download counter at the front of an entry's description ends, with the blank behind it; 0 if
// there is none.
size_t counterEndIn(std::string_view entryText);

// The blanks in front of a continuation line's text, which line it up behind the counter.
int continuationIndent();
String continuationText(std::string_view text);
// A continuation line's text behind its indent, as it stands: blanks beyond the indent are its own.
std::string_view textBehindIndent(std::string_view text);

// The date alone, with zeros for no date.
String formatDateColumn(DateTime value, DateStyle style);

// "(640*480*256)", "(bad GIF)", or nothing if the file cannot be opened.
String gifInfo(const DescLine& line);

}  // namespace halvex
