// Writes the files of a made-up board, for the sample, the tests and the benchmark. It spells the formats
// out by itself and uses none of the program's writers, apart from that of the settings.
//
// The package lives in C:\BBS and Halvex in C:\HALVEX.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "areas/settings/program_config.h"

namespace halvex {

struct BoardArea {
    std::string name;
    std::string directory;  // below the drive's root, with forward slashes
    // In the editor's form: the description from column 14 on, and continuation lines indented by 13.
    std::vector<std::string> lines;
};

// A record of zeros with these bytes at these offsets.
std::string recordWith(size_t size, const std::vector<std::pair<size_t, std::string>>& fields);
std::string littleEndian(uint32_t value, size_t size);
std::string counted(const std::string& text);

class BoardWriter {
public:
    // Under RemoteAccess 1.11 and ProBoard, the lists of the areas from `numberedListsFrom` on are
    // FILES.<n> in C:\BBS\LISTS, which CONFIG.RA names; 0 keeps every list in its area's directory.
    BoardWriter(std::filesystem::path driveC, BbsType type, int numberedListsFrom = 0)
        : root_(std::move(driveC)), type_(type), numberedListsFrom_(numberedListsFrom) {}

    void writeFile(const std::string& path, const std::string& bytes) const;

    // The package's configuration, its area file and the lists, whose sizes and dates are those of the
    // files that are there by now. PCBoard gets a second conference, which has the last area only.
    void writeBoard(const std::vector<BoardArea>& areas) const;

    // Where an area's list is; for RemoteAccess 2.00 its header file. Areas count from 1.
    std::string listPath(int number, const std::string& directory) const;

    // The defaults, made to work on Linux, with these many areas in every set and listing.
    ProgramConfig settings(int areaCount) const;
    void writeSettings(const ProgramConfig& config) const;

private:
    void writeRemoteAccess(const std::vector<BoardArea>& areas) const;
    void writeMaximus(const std::vector<BoardArea>& areas) const;
    void writePcboard(const std::vector<BoardArea>& areas) const;
    void writeTextList(int number, const BoardArea& area) const;
    void writeDatabase(int number, const BoardArea& area) const;

    bool hasNumberedList(int number) const;

    std::filesystem::path root_;
    BbsType type_;
    int numberedListsFrom_;
};

}  // namespace halvex
