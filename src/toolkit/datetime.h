// The program's date and time, to the minute, and its six text forms.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/clock.h"
#include "toolkit/text/string.h"

namespace halvex {

enum DateStyle : int16_t {
    DATE_YYMMDD = 0,
    DATE_YY_MM_DD = 1,
    DATE_MMDDYY = 2,
    DATE_MM_DD_YY = 3,
    DATE_DDMMYY = 4,
    DATE_DD_MM_YY = 5,
};

// The style that the sysop chose.
inline DateStyle dateStyle = DATE_YYMMDD;

constexpr bool hasSeparators(DateStyle style) {
    return style % 2 == 1;
}

// The year field counts from 1900 and has seven bits. Its values 0 to 79 stand for 2028 to 2107, so that
// it covers the years of a DOS file date. A date word of zero is "no date", earlier than any other.
struct DateTime {
    uint16_t time = 0;  // hour << 6 | minute
    uint16_t date = 0;  // year << 9 | month << 5 | day

    // The year counts from 1900, here and in year().
    static DateTime of(int year, int month, int day, int hour = 0, int minute = 0);
    static DateTime now();
    static DateTime nowTime() { return now().timeOnly(); }
    static DateTime fromDos(platform::DosTime dos);
    platform::DosTime toDos() const;

    int year() const;
    int month() const { return date >> 5 & 0x0F; }
    int day() const { return date & 0x1F; }
    int hour() const { return time >> 6 & 0x1F; }
    int minute() const { return time & 0x3F; }

    bool isZero() const { return time == 0 && date == 0; }
    bool isValid() const;
    DateTime dateOnly() const { return {0, date}; }
    DateTime timeOnly() const { return {time, 0}; }

    // These stop at the first and the last day there is, and leave "no date" as it is.
    DateTime addDays(int days) const;
    DateTime subDays(int days) const { return addDays(-days); }

    static bool less(DateTime a, DateTime b);
    static bool greater(DateTime a, DateTime b) { return less(b, a); }
    bool operator==(const DateTime&) const = default;
};

bool isLeapYear(int year);
int daysInMonth(int month, int year);

// Years have two digits: 80 to 99 are 19xx, 00 to 79 are 20xx. The caller asks isValid of the result.
DateTime parseDateTime(std::string_view text, DateStyle style = dateStyle);
DateTime parseTime(std::string_view text);

// The date and, unless it is midnight, the time.
String formatDateTime(DateTime value, DateStyle style);
String formatTime(DateTime value);

}  // namespace halvex
