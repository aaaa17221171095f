// The process's surroundings, and the extras that a DOS machine may have and a Linux host has not.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace halvex::platform {

struct Multitasker {
    int major = 0;
    int minor = 0;
    std::optional<uint16_t> videoSegment;
    std::function<void()> giveUpTimeSlice;
};

struct Machine {
    std::optional<Multitasker> multitasker;
    bool hasEms = false;
};

// Answers "absent" to everything unless a test says otherwise.
inline Machine machine;

// The value of an environment variable; empty when it is not set.
std::string environmentValue(const char* name);

// The first call of a program: maps the drives, prepares for signals, and clears up after earlier runs that
// were killed. Returns the DOS path of the directory that holds the program, with its last backslash.
std::string startUp(std::string_view argument0);

// 0 when startUp made this run's record; else the errno. A run without its record must write nothing.
int runRecordError();

// The last call of a program that ends as it should.
void windUp();

}  // namespace halvex::platform
