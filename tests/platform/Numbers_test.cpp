/*
 * Checks the conversions between numbers and text, which have to use a decimal point whatever the
 * process locale says. The strict parsers take the whole text or fail and leave the output alone,
 * while the C-style ones read a leading number and stop there.
 */
#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <locale.h>

namespace numbers_test {

using namespace platform;

TEST(Numbers, FormatAsCPrintf)
{
    EXPECT_EQ(FormatDouble(1.0 / 3.0), "0.333333");
    EXPECT_EQ(FormatDouble(-2.5, "%.5lf"), "-2.50000");
    EXPECT_EQ(FormatFixed(1234.5678, 2), "1234.57");
    // The 4 counts significant digits, not decimals.
    EXPECT_EQ(FormatGeneral(0.0001234567, 4), "0.0001235");
    EXPECT_EQ(FormatGeneral(1e21), "1e+21");
    EXPECT_EQ(FormatC("X%.3lf Z%d", 10.25, -4), "X10.250 Z-4");
    // A long result must not be cut to some fixed buffer size.
    EXPECT_EQ(FormatC("%s", std::string(300, 'a').c_str()).size(), 300u);
}

TEST(Numbers, ParseStrictlyAndLeniently)
{
    double d = 7;
    EXPECT_TRUE(ParseDouble(" -12.5e1 ", d));
    EXPECT_EQ(d, -125.0);
    // C's strtod would accept "nan" and "inf" and read "1,5" as 1; the strict parser refuses them,
    // as it does 1e999, which no double can hold.
    for (const char* bad : {"", "1,5", "1.5x", "nan", "inf", "1e999", "-"}) {
        d = 7;
        EXPECT_FALSE(ParseDouble(bad, d)) << bad;
        EXPECT_EQ(d, 7);
    }
    int i = 3;
    EXPECT_TRUE(ParseInt("+42", i));
    EXPECT_EQ(i, 42);
    EXPECT_FALSE(ParseInt("4.2", i));
    EXPECT_FALSE(ParseInt("99999999999", i));
    EXPECT_EQ(i, 42);

    EXPECT_EQ(AtofC("2.75mm"), 2.75);
    EXPECT_EQ(AtofC("abc"), 0.0);
    EXPECT_EQ(AtoiC(" 17;"), 17);
    const char* end = nullptr;
    EXPECT_EQ(StrtodC("1.5,2", &end), 1.5);
    EXPECT_STREQ(end, ",2");
}

// The user's locale writes decimal commas; files must not.
TEST(Numbers, IgnoreACommaDecimalLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // A later setlocale call may overwrite the text behind the returned pointer, so it is copied
    // first.
    const std::string saved = previous ? previous : "C";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    char check[32];
    std::snprintf(check, sizeof check, "%.1f", 1.5);
    const std::string localeText = check;

    const std::string formatted = FormatDouble(1.5, "%.5lf");
    double parsed = 0;
    const bool ok = ParseDouble("2.25", parsed);
    const double atof = AtofC("3.5");
    // The locale belongs to the whole process, so it is put back before the results are checked.
    std::setlocale(LC_NUMERIC, saved.c_str());

    EXPECT_EQ(localeText, "1,5");  // the locale is really in force
    EXPECT_EQ(formatted, "1.50000");
    EXPECT_TRUE(ok);
    EXPECT_EQ(parsed, 2.25);
    EXPECT_EQ(atof, 3.5);
}

TEST(Numbers, TruncateToDecimals)
{
    ScopedRecordingMessages messages;
    double v = 2.56789;
    // Digits are cut toward zero: rounding would give 2.57 here and -2.568 below.
    TruncateToDecimals(v, 2);
    EXPECT_DOUBLE_EQ(v, 2.56);
    v = -2.56789;
    TruncateToDecimals(v, 3);
    EXPECT_DOUBLE_EQ(v, -2.567);
    v = 2.5;
    // Zero digits are refused with a message, and the value stays.
    TruncateToDecimals(v, 0);
    EXPECT_EQ(v, 2.5);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{"Can't round off to zeroth digit"});
}

}  // namespace numbers_test
