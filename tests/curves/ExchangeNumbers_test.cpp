// Numbers of exchange files: a real reads as the nearest double to its text,
// exactly as the C library's general parser reads it, whichever way it is
// read.
#include "curves/exchange/ExchangeNumbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace detail_exchangeNumbersTest {

// What the general parser makes of the text, after the blanks and the one
// plus sign that exchange files may put before a number.
bool GeneralParse(const std::string& text, double& value)
{
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos)
        return false;
    if (text[i] == '+')
        ++i;
    const std::from_chars_result r = std::from_chars(text.data() + i, text.data() + text.size(), value);
    return r.ec == std::errc() && r.ptr != text.data() + i;
}

void ExpectSameBits(const std::string& text)
{
    double expected = 0.0;
    ASSERT_TRUE(GeneralParse(text, expected)) << text;
    double value = 12345.0;
    ASSERT_TRUE(ExchangeParseReal(text, value)) << text;
    std::uint64_t a = 0, b = 0;
    std::memcpy(&a, &expected, sizeof a);
    std::memcpy(&b, &value, sizeof b);
    EXPECT_EQ(a, b) << text;
}

TEST(ExchangeNumbers, RealsReadAsTheNearestDoubleWhateverTheirShape)
{
    const char* const texts[] = {
        "0", "-0", "-0.0", "0.000000", "12.5", "+12.5", "  -7.25", "1.", "0.1", "0.3", "-0.000001",
        "123456.789012", "9007199254740992", "9007199254740993", "9007199254740993.0",
        "0.9007199254740993", "1234567890123456789", "12345678901234567890", "1.2345678901234567890123",
        "0.0000000000000000000001", "0.00000000000000000000001", "1e5", "-2.5E-3", "1.5e", "3.25abc",
        "1.5.3", ".5", "-.5", "4503599627370497.5", "0.1000000000000000055511151231257827",
        "00000000000000000012.5", "179769313486231570000000000000000000000.0",
    };
    for (const char* text : texts)
        ExpectSameBits(text);
    // Plain decimals of every length and size, as drawings write them.
    std::mt19937_64 random(41);
    char buffer[64];
    for (int i = 0; i < 200000; ++i) {
        const int whole = static_cast<int>(random() % 12);
        const int fraction = static_cast<int>(random() % 20);
        std::string text = random() % 2 ? "-" : "";
        for (int k = 0; k < whole + 1; ++k)
            text += static_cast<char>('0' + random() % 10);
        if (fraction > 0 || random() % 2) {
            text += '.';
            for (int k = 0; k < fraction; ++k)
                text += static_cast<char>('0' + random() % 10);
        }
        ExpectSameBits(text);
        // And the shortest text of a random double, written as %.17g would.
        double d = 0.0;
        const std::uint64_t bits = random();
        std::memcpy(&d, &bits, sizeof d);
        if (d == d && d - d == 0.0) {
            std::snprintf(buffer, sizeof buffer, "%.*f", static_cast<int>(random() % 18), d / 1e290);
            ExpectSameBits(buffer);
        }
        if (HasFailure())
            return;
    }
}

TEST(ExchangeNumbers, TextsThatAreNoFiniteNumberLeaveTheValue)
{
    for (const char* text : {"", "  ", "-", "+", ".", "-.", "abc", "--1", "-+1", "+-1", "++1", "+ 1", "- 1",
                             "+-.5", "+-1e3", "nan", "inf", "1e400", "-1e999"}) {
        double value = 7.0;
        EXPECT_FALSE(ExchangeParseReal(text, value)) << text;
        EXPECT_EQ(value, 7.0) << text;
        // An IGES real is read by the same rules.
        EXPECT_FALSE(ExchangeParseIgesReal(text, value)) << text;
        EXPECT_EQ(value, 7.0) << text;
    }
    double value = 7.0;
    EXPECT_FALSE(ExchangeParseIgesReal("+-1.5D2", value));
    EXPECT_EQ(value, 7.0);
}

}  // namespace detail_exchangeNumbersTest
