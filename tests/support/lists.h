// Description lists for the tests of the two upper layers.
#pragma once

#include "filelists/editor/commands.h"
#include "filelists/editor/editor.h"
#include "filelists/formats/list_file.h"
#include "support/board.h"
#include "toolkit/text/strings.h"

namespace halvex::test {

inline Lines textsOf(const DescList& list) {
    Lines texts;
    for (const DescLine& line : list.lines) texts.emplace_back(line.text());
    return texts;
}

// A list that is loaded from an area of the board.
struct Loaded : DescList {
    explicit Loaded(int area, unsigned mode = LOAD_FOR_EDITING)
        : result(loadDescList(*this, mode, Board::area(area))) {}
    Load result;
};

// Each entry of area 1 with its continuation lines joined, as the next run reads them.
inline Lines entriesReadBack() {
    Loaded list(1, 0);
    list.unwrapAll(UNLIMITED_ROOMS);
    Lines entries;
    for (const DescLine& line : list.lines) {
        if (!line.text().empty()) entries.emplace_back(line.text().view());
    }
    return entries;
}

// Runs the editor on an area; the keys must leave it.
inline void edit(Board& board, int area, const std::string& keys) {
    board.press(keys);
    DescList list;
    editAreaDescriptions(list, Board::area(area), EDITOR_NORMAL);
}

// The keys that choose an item of the editor's menu, both counted from 0 without the separators.
inline std::string command(int menu, int item) {
    return "<Alt-E>" + times(menu, "<Right>") + times(item, "<Down>") + "<Enter>";
}

inline std::string words(int count) {
    std::string text;
    for (int word = 0; word < count; ++word) text += " word" + std::to_string(word);
    return text.substr(1);
}

struct EachFormat : testing::TestWithParam<BbsType> {};

}  // namespace halvex::test
