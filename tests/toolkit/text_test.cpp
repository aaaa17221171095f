/*
 * Pins down the edges of the string functions, the CRC and the date type, mostly as tables of
 * input and expected result. Positions in strings count from 1, and 0 means not found. The date
 * tests go there and back, through text and through the DOS format, so a change to one direction
 * alone shows up.
 */
#include "support/desk.h"
#include "toolkit/crc32.h"
#include "toolkit/text/scanner.h"

namespace halvex::test {
namespace {

TEST(String, KeepsABufferThatFitsWellEnough) {
    // The capacity counts the terminating null: 13 letters need 14 and fit, while 14 letters need
    // 15 and get the next size, 30.
    EXPECT_EQ(String('x', 13).capacity(), 14);
    EXPECT_EQ(String('x', 14).capacity(), 30);
    String text('x', 20);
    text = String('y', 29).c_str();
    EXPECT_EQ(text.capacity(), 30);
    text = String('y', 50).c_str();
    EXPECT_EQ(text.capacity(), 62);
    // The source lies in the very buffer that is given up when the capacity falls from 62 to 14,
    // so the text must be copied before that buffer is released.
    text = text.c_str() + 49;
    EXPECT_EQ(text, "y");
    EXPECT_EQ(text.capacity(), 14);
    text = nullptr;
    EXPECT_EQ(text.capacity(), 0);
    EXPECT_STREQ(text.c_str(), "");
}

TEST(String, FunctionsAtTheirEdges) {
    // Positions out of range and negative lengths give an empty string, and splicing past the end
    // pads with blanks. In the tab case, seven digits and a tab reach column 8 and the second tab
    // reaches 16, which makes nine blanks.
    const std::pair<String, String> cases[] = {
        {substr("ABCDEF", 3, 999), "CDEF"},
        {substr("ABC", 4, 1) + substr("ABC", 0, 2) + substr("ABC", 1, -1), ""},
        {spliced("ab", 5, 1, "X"), "ab  X"},
        {expandTabs("1234567\t\tb", 8), "1234567         b"},
        {trim(" \t x \xFF\r\n"), "x \xFF"},
        {formatString("%-5.3s|%5d|%03d|%*s|%c|%X|%.2f|%%", "abcdef", -42, -7, 3, "x", 'c', 0xB800, 1.5),
         "abc  |  -42|-07|  x|c|B800|1.50|%"},
        {formatString("%s", "100%s%n"), "100%s%n"},
        {formatThousands(999) + ' ' + formatThousands(100000) + ' ' + formatThousands(5'000'000'000),
         "999 100,000 5,000,000,000"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
    EXPECT_EQ(findNoCase("Hello World", "WORLD"), 7);
    EXPECT_EQ(findNoCase("abc", ""), 1);
    EXPECT_EQ(findNoCase("abc", "abcd"), 0);
    EXPECT_EQ(displayLength(CENTRED "A" COLOURED("B")), 2);
    EXPECT_GT(leadingNumber(" 99999999999999999999999"), INT32_MAX);
}

TEST(String, HasNoLengthLimit) {
    const String tabs('\t', 10'000);
    EXPECT_EQ(formatString("%s", expandTabs(tabs, 8)).length(), 80'000);
}

TEST(Crc32, IsTheUninvertedCrcOfTheUpperCasedText) {
    // Without text the register keeps its starting value, all ones; the usual final inversion
    // would turn it into 0.
    EXPECT_EQ(crc32UpperString(""), 0xFFFFFFFF);
    EXPECT_EQ(crc32UpperString("abc"), 0x5C7CFCB7);
    EXPECT_EQ(crc32UpperString("FILE_ID.DIZ"), 0x5C33008B);
}

TEST(DateTime, PrintsAndParsesInEachStyle) {
    const DateTime moment = DateTime::of(94, 1, 5, 13, 45);
    const char* dates[] = {"940105", "94-01-05", "010594", "01-05-94", "050194", "05-01-94"};
    for (int16_t style = 0; const char* date : dates) {
        // The style moves on only in the second call, so both use the same one.
        EXPECT_EQ(formatDateTime(moment, DateStyle{style}), String(date) + " 13:45");
        EXPECT_EQ(parseDateTime(String(date) + " 13:45", DateStyle{style++}), moment);
    }
    // The time comes first: 13 << 11 | 45 << 5 is 0x6DA0. The date is 14 << 9 | 1 << 5 | 5, with
    // 14 years since 1980.
    EXPECT_EQ(moment.toDos(), (platform::DosTime{0x6DA0, 0x1C25}));
    EXPECT_EQ(formatDateTime({}, DATE_YYMMDD) + formatTime({}), "00:00");
    EXPECT_TRUE(parseDateTime("", DATE_YYMMDD).isZero());
    for (const char* text : {"94-02-29", "94-17-01", "94-01-33", "94-01-05 24:01", "94-01-05 12:99", "94"}) {
        EXPECT_FALSE(parseDateTime(text, DATE_YY_MM_DD).isValid()) << text;
    }
}

TEST(DateTime, GoesOnPast2027) {
    const DateTime eve = parseDateTime("27-12-31", DATE_YY_MM_DD);
    const DateTime leapDay = eve.addDays(60);
    EXPECT_EQ(formatDateTime(leapDay, DATE_YY_MM_DD), "28-02-29");
    // The year part is 0 in 2028 and only month and day are left, so order has to come from
    // DateTime::less and not from the raw number.
    EXPECT_EQ(leapDay.date, 2 << 5 | 29);
    EXPECT_TRUE(leapDay.isValid());
    EXPECT_EQ(leapDay.subDays(60), eve);
    EXPECT_EQ(DateTime::fromDos(leapDay.toDos()), leapDay);
    EXPECT_TRUE(DateTime::less(eve, leapDay));
    EXPECT_TRUE(DateTime::less(DateTime().addDays(30), DateTime::of(80, 1, 1)));
    // Year 200 is 2100, which is no leap year.
    EXPECT_FALSE(DateTime::of(200, 2, 29).isValid());
    // Going back 30,000 days would end before 1980, so the result stops at the first day of that
    // year.
    EXPECT_EQ(eve.subDays(30'000), DateTime::of(80, 1, 1));
}

}  // namespace
}  // namespace halvex::test
