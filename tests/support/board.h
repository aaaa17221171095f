// A whole board for a test: its files in a sandbox, and Halvex's settings and areas loaded from them.
#pragma once

#include <cstring>

#include "areas/area_list.h"
#include "areas/packages/bbs_info.h"
#include "areas/screens/area_picker.h"
#include "areas/settings/program_config.h"
#include "platform/files/files.h"
#include "sample_board/board_writer.h"
#include "support/desk.h"

namespace halvex::test {

constexpr BbsType ALL_PACKAGES[] = {BBS_RA_111,  BBS_RA_200,  BBS_PCB_145,
                                    BBS_PCB_150, BBS_MAX_200, BBS_PROBOARD};
constexpr BbsType ONE_PACKAGE_PER_FORMAT[] = {BBS_RA_111, BBS_RA_200, BBS_PCB_150, BBS_PROBOARD};

inline std::string nameOfPackage(const testing::TestParamInfo<BbsType>& info) {
    std::string name(std::ranges::find(BBS_TYPES, info.param, &ChoiceEntry::value)->text);
    std::erase_if(name, [](char c) { return !std::isalnum(c); });
    return name;
}

inline const std::string MORE(13, ' ');  // the indent of a continuation line

// Area n is "Area n" in C:\FILES\An. Each entry gets a file that holds its name, dated FILE_TIME, unless
// its name begins with GONE. There is no counter, no wrapping and no FILE_ID.DIZ until a test asks.
struct Board : Desk {
    static constexpr const char* FILE_TIME = "1995-01-02 03:04";

    // See BoardWriter for `numberedListsFrom`.
    Board(BbsType type, const std::vector<Lines>& lists, int rows = 25, int numberedListsFrom = 0)
        : Desk(rows), writer(host(), type, numberedListsFrom) {
        std::vector<BoardArea> areas;
        for (const Lines& list : lists) {
            const int number = static_cast<int>(areas.size()) + 1;
            areas.push_back({"Area " + std::to_string(number), directory(number), list});
            for (const std::string& line : list) {
                const std::string name = line.substr(0, line.find(' '));
                if (name.find('.') != std::string::npos && !name.starts_with("GONE"))
                    addFile(number, name, name);
            }
        }
        writer.writeBoard(areas);
        makeDirectory("HALVEX");
        programConfig = writer.settings(static_cast<int>(areas.size()));
        programConfig.programDir = templateDirectory = "C:\\HALVEX\\";
        programConfig.counterFormat = "";
        programConfig.useAutoWrap = programConfig.wrapByDefault = programConfig.autoFileIdOrphans = false;
        programConfig.explodeWindows = 0;
        lineLengthLimit = programConfig.maxLineLength;
        areaListTop = areaListSelection = 0;
        bbsInfo = {};
        useXms(programConfig.xmsKb);
    }

    ~Board() {
        fileAreaList.clear();
        xmsHeap.release();
    }

    // Loads the areas anew, into a heap of that size.
    void useXms(uint16_t kb) {
        fileAreaList.clear();
        xmsHeap.release();
        programConfig.xmsKb = kb;
        EXPECT_TRUE(xmsHeap.init(kb) && loadBoard() && loadAreasForOperation());
    }

    static std::string directory(int area) { return "FILES/A" + std::to_string(area); }
    static FileArea& area(int number) { return *fileAreaList.at(number - 1); }
    std::string listPath(int area) const { return writer.listPath(area, directory(area)); }

    void addFile(int area, const std::string& name, const std::string& bytes,
                 const char* time = FILE_TIME) const {
        write(directory(area) + '/' + name, bytes);
        setTime(directory(area) + '/' + name, time);
    }

    // Without the list itself.
    Lines files(int area) const {
        Lines all = names(directory(area));
        std::erase(all, "FILES.BBS");
        return all;
    }

    // What is on the disk, in the form in which the lists were given.
    Lines list(int area) const {
        if (programConfig.bbsType == BBS_RA_200) return database(area);
        Lines text = lines(listPath(area));
        for (std::string& line : text) {
            if (programConfig.isProBoard() && line.starts_with('+')) line.replace(0, 1, MORE);
            if (line.starts_with(std::string(32, ' '))) line.replace(0, 32, MORE);
            if (line.starts_with(std::string(31, ' ') + "| ")) line.replace(0, 33, MORE);
            if (programConfig.isPcboard() && line.size() >= 33 && line[25] == '-' && line[28] == '-')
                line.erase(13, 20);
        }
        return text;
    }

    // The same with each entry on one line, which is all that the database and ProBoard keep.
    Lines joinedList(int area) const {
        Lines joined;
        for (const std::string& line : list(area)) {
            if (line.starts_with(MORE) && !joined.empty()) {
                joined.back() += ' ' + line.substr(std::min(line.find_first_not_of(' '), line.size()));
            } else {
                joined.push_back(line);
            }
        }
        return joined;
    }

    BoardWriter writer;

private:
    Lines database(int area) const {
        const std::string headers = read(listPath(area));
        const std::string texts = read("BBS/FDB/TXT/FDB" + std::to_string(area) + ".TXT");
        Lines text;
        for (size_t at = 0; at + 194 <= headers.size(); at += 194) {
            std::string name = headers.substr(at + 1, static_cast<size_t>(headers[at]));
            uint32_t offset = 0;
            std::memcpy(&offset, &headers[at + 170], sizeof offset);
            if (!name.empty()) name.resize(13, ' ');
            text.push_back(name + &texts.at(offset));
        }
        return text;
    }
};

// The keys that pick area 2 or another, and under PCBoard its conference first.
inline std::string pickKeys(int area) {
    return (programConfig.isPcboard() ? "<Enter>" : "") + std::to_string(area) + "<Enter>";
}

inline std::string times(int count, const std::string& keys) {
    std::string all;
    for (int i = 0; i < count; ++i) all += keys;
    return all;
}

}  // namespace halvex::test
