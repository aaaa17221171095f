/*
 * Packs a date and time into two words and converts them to and from DOS times and text.
 * Everything is built through DateTime::of, which cuts each value to its bits; the parsers must
 * therefore catch numbers that are too large beforehand and turn them into values that isValid
 * rejects. Years pass through unfoldYear when read, and comparison goes through the DOS form
 * because the stored year does not rise steadily.
 */
#include "toolkit/datetime.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "toolkit/text/format.h"
#include "toolkit/text/scanner.h"

namespace halvex {
namespace {

constexpr int FIRST_YEAR = 80;
constexpr int YEAR_FIELD_VALUES = 128;
// 80 + 128 - 1 = 207, the year 2107.
constexpr int LAST_YEAR = FIRST_YEAR + YEAR_FIELD_VALUES - 1;

// Where year, month and day stand among the three fields of a style.
struct FieldOrder {
    size_t year, month, day;
};
// Indexed by half the style, since each order has a form without and one with separators.
// DATE_DD_MM_YY is 5, and 5 / 2 = 2 picks day, month, year.
constexpr FieldOrder FIELD_ORDERS[] = {{0, 1, 2}, {2, 0, 1}, {2, 1, 0}};

const FieldOrder* orderOf(DateStyle style) {
    return style >= DATE_YYMMDD && style <= DATE_DD_MM_YY ? &FIELD_ORDERS[style / 2] : nullptr;
}

// Undoes the cut to seven bits. The year 2030 is 130, is stored as 130 - 128 = 2, and comes back
// as 2 + 128 = 130.
int unfoldYear(int year) {
    return year < FIRST_YEAR ? year + YEAR_FIELD_VALUES : year;
}

// A number too large for its bits must come out invalid, not as some other day.
int twoDigits(Scanner& scanner, int largest, int invalid) {
    // A missing number counts as 0. An hour of 75 becomes 31, which isValid rejects; cut to five
    // bits it would have passed as 11.
    const auto value = scanner.number(2).value_or(0);
    return value < 0 || value > largest ? invalid : static_cast<int>(value);
}

DateTime scanTime(Scanner& scanner) {
    const int hour = twoDigits(scanner, 31, 31);
    scanner.character();
    return DateTime::of(0, 0, 0, hour, twoDigits(scanner, 63, 63));
}

}  // namespace

DateTime DateTime::of(int year, int month, int day, int hour, int minute) {
    return {static_cast<uint16_t>((hour & 0x1F) << 6 | (minute & 0x3F)),
            static_cast<uint16_t>((year & 0x7F) << 9 | (month & 0x0F) << 5 | (day & 0x1F))};
}

DateTime DateTime::now() {
    return fromDos(platform::clockTime());
}

DateTime DateTime::fromDos(platform::DosTime dos) {
    // The higher bits left by the shifts do no harm, since of masks each field. The seconds are
    // dropped.
    return of((dos.date >> 9) + FIRST_YEAR, dos.date >> 5, dos.date, dos.time >> 11, dos.time >> 5);
}

platform::DosTime DateTime::toDos() const {
    return {static_cast<uint16_t>(hour() << 11 | minute() << 5),
            static_cast<uint16_t>((year() - FIRST_YEAR) << 9 | month() << 5 | day())};
}

int DateTime::year() const {
    return unfoldYear(date >> 9);
}

bool DateTime::isValid() const {
    if (minute() > 59) return false;
    // A time without a date must be below 24:00. With a date, 24:00 is accepted as the end of that
    // day.
    if (date == 0) return hour() <= 23;
    return month() <= 12 && day() >= 1 && day() <= daysInMonth(month(), year()) &&
           (hour() <= 23 || (hour() == 24 && minute() == 0));
}

DateTime DateTime::addDays(int days) const {
    if (date == 0) return *this;
    // Carries what the fields can hold beyond a normal time: 24:00 moves to 00:00 of the next day,
    // and minutes 60 to 63 into the next hour.
    const int hours = hour() + minute() / 60;
    int y = year();
    int m = month();
    int d = day() + hours / 24 + days;
    // Borrows whole months until the day is at least 1. One day before 1 March 2024 gives day 0,
    // then February with 0 + 29 = 29.
    while (d < 1) {
        if (--m < 1) std::tie(y, m) = std::pair(y - 1, 12);
        d += daysInMonth(m, y);
    }
    while (d > daysInMonth(m, y)) {
        d -= daysInMonth(m, y);
        if (++m > 12) std::tie(y, m) = std::pair(y + 1, 1);
    }
    // Without these limits the seven bits would wrap: the year 208 would be stored as 80, which is
    // 1980.
    if (y < FIRST_YEAR) return of(FIRST_YEAR, 1, 1);
    if (y > LAST_YEAR) return of(LAST_YEAR, 12, 31, 23, 59);
    return of(y, m, d, hours % 24, minute() % 60);
}

bool DateTime::less(DateTime a, DateTime b) {
    const auto rank = [](DateTime value) {
        // Compares DOS dates, which count from 1980. The stored years of 1999 and 2030 are 99 and
        // 2, in the wrong order, but as DOS years they are 19 and 50. The -1 puts "no date" before
        // them all.
        return std::pair(value.date == 0 ? -1 : value.toDos().date, value.time);
    };
    return rank(a) < rank(b);
}

bool isLeapYear(int year) {
    // Takes the year folded or unfolded. The year 100 is 2000, a leap year; 200 is 2100, which is
    // not.
    const int full = 1900 + unfoldYear(year);
    return (full % 4 == 0 && full % 100 != 0) || full % 400 == 0;
}

int daysInMonth(int month, int year) {
    switch (month) {
        // No day fits into month 0, so isValid rejects it without a test of its own.
        case 0: return 0;
        case 2: return isLeapYear(year) ? 29 : 28;
        case 4:
        case 6:
        case 9:
        case 11: return 30;
        default: return 31;
    }
}

DateTime parseDateTime(std::string_view text, DateStyle style) {
    const FieldOrder* order = orderOf(style);
    if (!order) return {};
    // Without separators the fields are told apart by their width alone, so each needs both its
    // digits. In DATE_DD_MM_YY "14-03-25" becomes "140325" and yields 14, 3 and 25.
    const String digits = replacedAll(replacedAll(text, "-", ""), "/", "");
    Scanner scanner(digits);
    std::array<int, 3> fields{};
    for (int& field : fields) field = twoDigits(scanner, 99, 0);

    DateTime result = scanTime(scanner);
    // Three zeros mean that there is no date, and the time is kept.
    if (fields == std::array{0, 0, 0}) return result;
    const int year = fields[order->year] + (fields[order->year] < FIRST_YEAR ? 100 : 0);
    // Month 20 would be cut to 4 and pass for April. Month 15 with day 0 fits the bits and stays
    // invalid.
    const bool fits = fields[order->month] <= 12 && fields[order->day] <= 31;
    result.date =
        (fits ? DateTime::of(year, fields[order->month], fields[order->day]) : DateTime::of(year, 15, 0))
            .date;
    return result;
}

DateTime parseTime(std::string_view text) {
    Scanner scanner(text);
    return scanTime(scanner);
}

String formatDateTime(DateTime value, DateStyle style) {
    String text;
    // The fields go to the places that the style gives them. In DATE_DD_MM_YY, 14 March 2025 at
    // 09:05 gives "14-03-25 09:05".
    if (const FieldOrder* order = orderOf(style); order && value.date != 0) {
        std::array<int, 3> fields{};
        fields[order->year] = value.year() % 100;
        fields[order->month] = value.month();
        fields[order->day] = value.day();
        const char* separator = hasSeparators(style) ? "-" : "";
        text = formatString("%02d%s%02d%s%02d", fields[0], separator, fields[1], separator, fields[2]);
    }
    // A value with neither date nor time gives an empty text.
    if (value.time == 0) return text;
    return text + (value.date != 0 ? " " : "") + formatTime(value);
}

String formatTime(DateTime value) {
    return formatString("%02d:%02d", value.hour(), value.minute());
}

}  // namespace halvex
