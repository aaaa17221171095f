// The host's local wall-clock time in the packed form that DOS uses for its clock and its files.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>

namespace halvex::platform {

struct DosTime {
    uint16_t time = 0;  // hour << 11 | minute << 5 | second / 2
    uint16_t date = 0;  // (year - 1980) << 9 | month << 5 | day

    bool operator==(const DosTime&) const = default;
};

// Moments outside 1980 to 2107 come out as the nearest one inside.
DosTime toDosTime(std::time_t moment);
std::time_t fromDosTime(DosTime time);

DosTime clockTime();

// Puts another clock in the host's place; an empty function brings the host's back.
void useClock(std::function<std::time_t()> clock);

}  // namespace halvex::platform
