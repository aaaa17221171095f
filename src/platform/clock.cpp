/*
 * Packs local time into two 16-bit words and back, and reads the present moment through a source
 * that useClock can swap.
 */
#include "platform/clock.h"

#include <utility>

namespace halvex::platform {
namespace {

constexpr int FIRST_YEAR = 80;  // counted from 1900, as the C library does
constexpr int LAST_YEAR = FIRST_YEAR + 127;
constexpr DosTime EARLIEST{0, 1 << 5 | 1};
constexpr DosTime LATEST{23 << 11 | 59 << 5 | 29, 127 << 9 | 12 << 5 | 31};

std::function<std::time_t()> otherClock;

}  // namespace

DosTime toDosTime(std::time_t moment) {
    std::tm local{};
    // The conversion fails for a year too large for tm_year, so the sign of the moment picks the
    // end.
    if (!localtime_r(&moment, &local)) return moment < 0 ? EARLIEST : LATEST;
    if (local.tm_year < FIRST_YEAR) return EARLIEST;
    if (local.tm_year > LAST_YEAR) return LATEST;
    // At 13:45:31 the time word is 13 << 11 | 45 << 5 | 15; odd seconds are lost, and fromDosTime
    // gives 30.
    return {
        static_cast<uint16_t>(local.tm_hour << 11 | local.tm_min << 5 | local.tm_sec / 2),
        static_cast<uint16_t>((local.tm_year - FIRST_YEAR) << 9 | (local.tm_mon + 1) << 5 | local.tm_mday)};
}

std::time_t fromDosTime(DosTime time) {
    std::tm local{};
    local.tm_year = (time.date >> 9) + FIRST_YEAR;
    local.tm_mon = (time.date >> 5 & 0x0F) - 1;
    local.tm_mday = time.date & 0x1F;
    local.tm_hour = time.time >> 11;
    local.tm_min = time.time >> 5 & 0x3F;
    local.tm_sec = (time.time & 0x1F) * 2;
    // Leaves it to mktime to find out whether summer time applied on that date.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

DosTime clockTime() {
    return toDosTime(otherClock ? otherClock() : std::time(nullptr));
}

void useClock(std::function<std::time_t()> clock) {
    otherClock = std::move(clock);
}

}  // namespace halvex::platform
