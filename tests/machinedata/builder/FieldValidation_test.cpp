// The builder's field checks, on texts, without a window.
#include "machinedata/builder/FieldValidation.h"
#include "machinedata/builder/QuillonLists.h"
#include "machinedata/builder/WordValidation.h"

#include <gtest/gtest.h>

#include <clocale>

// The check is about form, not value: "+." passes without a digit. An empty text and outer blanks
// are accepted, an inner blank is not. A sign may lead, but "5*-2" has two operators in a row, and
// "2(3)" lacks one before the bracket.
TEST(QuillonValidation, NumberTexts)
{
    struct Case {
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {"12.5", true},   {"1.2+3.4", true}, {"1..2", false}, {"1.2.3", false}, {"-5", true},
        {"5*-2", false},  {"/5", false},     {"(2", false},   {"2(3)", false},  {"(2)", true},
        {"", true},       {"  7  ", true},   {"1 2", false},  {"1e3", false},   {"abc", false},
        {"2*3", true},    {".5", true},      {"(1+2)*3", true}, {"2)", false},   {"3+(", false},
        {"1.5/(2)", true}, {"+.", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckNumberText(c.text), c.accepted) << '"' << c.text << '"';
}

// An accepted expression is not calculated: "2*3" gives 2 and "-.25*2" gives -0.25. Both limits
// belong to the range, so 99999.999 passes and 100000 does not.
TEST(QuillonValidation, DoubleFieldTexts)
{
    struct Case {
        const char* text;
        double minimum, maximum;
        bool allowEmpty;
        bool accepted;
        double value;
    };
    const Case cases[] = {
        {"2*3", -10, 10, false, true, 2.0},            // conversion stops at the operator
        {"(2)", -10, 10, false, true, 0.0},            // no leading number
        {"99999.999", -99999.999, 99999.999, false, true, 99999.999},
        {"100000", -99999.999, 99999.999, false, false, 0},
        {"-99999.999", -99999.999, 99999.999, false, true, -99999.999},
        {"1.23456789", -10, 10, false, true, 1.234568},  // six decimals
        {"", -10, 10, false, false, 0},
        {"", -10, 10, true, true, 4.0},                // the default
        {"1..2", -10, 10, false, false, 0},
        {"-0.5", -1, 1, false, true, -0.5},
        {".5", -1, 1, false, true, 0.5},
        {"5.", -10, 10, false, true, 5.0},
        {"-.25*2", -1, 1, false, true, -0.25},
    };
    for (const Case& c : cases) {
        // A value that none of the accepted cases yields, so a refused text that still wrote to
        // the variable would show.
        double value = 42.0;
        const bool ok = CheckDoubleFieldText(c.text, value, c.minimum, c.maximum, c.allowEmpty, 4.0);
        EXPECT_EQ(ok, c.accepted) << c.text;
        EXPECT_DOUBLE_EQ(value, ok ? c.value : 42.0) << c.text;
    }
}

// The whole text has to be an integer from 0 to 12, limits included. Unlike the double field it
// does not stop at the first odd character: "2a" is refused, not read as 2. "99999999999" does not
// fit an int and is refused too, not wrapped round.
TEST(QuillonValidation, IntFieldTexts)
{
    struct Case {
        const char* text;
        bool accepted;
        int value;
    };
    const Case cases[] = {
        {"+7", true, 7},   {"1.5", false, 0}, {"1e3", false, 0}, {"", false, 0}, {"-", false, 0},
        {"12", true, 12},  {"13", false, 0},  {"-1", false, 0},  {"0", true, 0}, {"2a", false, 0},
        {"99999999999", false, 0}, {"+-1", false, 0},
    };
    for (const Case& c : cases) {
        int value = -99;
        const bool ok = CheckIntFieldText(c.text, value, 0, 12, false, 0);
        EXPECT_EQ(ok, c.accepted) << c.text;
        EXPECT_EQ(value, ok ? c.value : -99) << c.text;
    }
}

TEST(QuillonValidation, ShortFormAndLocale)
{
    EXPECT_EQ(ShortNumberText(100.0), "100");
    EXPECT_EQ(ShortNumberText(-0.5), "-0.5");
    EXPECT_EQ(ShortNumberText(99999.999), "99999.999");
    // Small numbers are written out in full, without an exponent, which the number check would
    // refuse: "1e3" fails there.
    EXPECT_EQ(FieldNumberText(1e-7), "0.0000001");
    EXPECT_EQ(FieldNumberText(-9999.9999), "-9999.9999");
    EXPECT_EQ(FieldNumberText(100.0), "100");
    // A comma-decimal locale changes nothing.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because the text setlocale returns may be overwritten by the next call.
    const std::string saved = old ? old : "C";
    // Returns null where this locale is not installed, and the block is then skipped. The checks
    // inside are EXPECTs, so a failure still gets to the line that restores the locale.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        double value = 0;
        EXPECT_TRUE(CheckDoubleFieldText("12.5", value, 0, 100, false, 0));
        EXPECT_EQ(value, 12.5);
        EXPECT_EQ(ShortNumberText(12.5), "12.5");
    }
    // The locale belongs to the whole process, so tests that run later would otherwise inherit the
    // decimal comma.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

namespace detail_fieldvalidation_test {

// A word that passes all checks, so a test can spoil one field and know where the fault comes
// from. The texts are stored by index, so their order has to follow the WordField values.
WordFieldTexts DefaultWord()
{
    WordFieldTexts w;
    const char* texts[kWordFieldCount] = {"1", "-99999.999", "99999.999", "-9999.9999", "9999.9999",
                                          "4", "4", "4", "4"};
    for (int i = 0; i < kWordFieldCount; ++i)
        w.text[i] = texts[i];
    return w;
}

}  // namespace detail_fieldvalidation_test

using detail_fieldvalidation_test::DefaultWord;

TEST(QuillonValidation, WordFieldsStopAtTheFirstFault)
{
    struct Case {
        const char* what;
        WordField field;
        const char* text;
        bool decimal;
        unsigned message;  // 0: accepted
    };
    // A factor has to differ from 0 both after rounding to six decimals and in its short form:
    // 0.0000004 fails the first, 0.000004 the second, and 0.00001 passes. Digit counts go up to
    // 12, so 13 is refused.
    const Case cases[] = {
        {"factor 0", kWordFactor, "0", true, 5001},
        {"factor abc", kWordFactor, "abc", true, 5001},
        {"factor that rounds to 0", kWordFactor, "0.0000004", true, 5001},
        {"negative factor that rounds to 0", kWordFactor, "-0.0000001", true, 5001},
        {"factor shown as 0 in its short form", kWordFactor, "0.000004", true, 5001},
        {"smallest factor kept", kWordFactor, "0.00001", true, 0},
        {"integer minimum with a point", kWordMinMetric, "-99999.5", false, 5002},
        {"integer maximum inch with a point", kWordMaxInch, "5.", false, 5005},
        {"minimum inch out of range", kWordMinInch, "-100000", true, 5003},
        {"maximum mm not a number", kWordMaxMetric, "1..2", true, 5004},
        {"13 digits before", kWordBeforeMetric, "13", true, 5006},
        {"digits before inch", kWordBeforeInch, "x", true, 5007},
        {"digits after mm", kWordAfterMetric, "-1", true, 5008},
        {"digits after inch", kWordAfterInch, "1.5", true, 5009},
        {"minimum above maximum is fine", kWordMinMetric, "100", true, 0},
        {"12 digits", kWordAfterInch, "12", true, 0},
    };
    for (const Case& c : cases) {
        WordFieldTexts w = DefaultWord();
        w.decimal = c.decimal;
        // The default limits have decimals, which an integer word refuses. They are made whole
        // first, or the check would stop at one of them before it got to the field under test.
        if (!c.decimal)
            for (int f : {kWordMinMetric, kWordMaxMetric, kWordMinInch, kWordMaxInch})
                w.text[f] = f == kWordMinMetric || f == kWordMinInch ? "-99999" : "99999";
        // Has to come after the loop, which would otherwise overwrite the text of a limit field.
        w.text[c.field] = c.text;
        const WordFieldCheck check = CheckWordFields(w);
        EXPECT_EQ(check.ok, c.message == 0) << c.what;
        if (c.message) {
            EXPECT_EQ(check.messageId, c.message) << c.what;
            EXPECT_EQ(check.field, c.field) << c.what;
        }
    }
}

TEST(QuillonValidation, DisabledFieldsOfAWord)
{
    WordFieldTexts w = DefaultWord();
    // A disabled real-number field is not read; a disabled digit field still is.
    w.text[kWordMaxMetric] = "junk";
    w.enabled[kWordMaxMetric] = false;
    EXPECT_TRUE(CheckWordFields(w).ok);
    w.text[kWordAfterMetric] = "99";
    w.enabled[kWordAfterMetric] = false;
    // 99 is above the 12 digits allowed, and the fault is reported although the field is disabled.
    EXPECT_EQ(CheckWordFields(w).messageId, 5008u);
    // The factor's zero test reads even a disabled factor.
    w = DefaultWord();
    // Starts again from a good word, so the digit fault above cannot be what is reported here.
    w.text[kWordFactor] = "0";
    w.enabled[kWordFactor] = false;
    EXPECT_EQ(CheckWordFields(w).messageId, 5001u);
}

TEST(QuillonLists, PagesAndCycleWords)
{
    EXPECT_EQ(quillon::GCodePageIds().size(), 27u);
    EXPECT_EQ(quillon::MCodePageIds().size(), 13u);
    EXPECT_EQ(quillon::NCWordPageIds().size(), 19u);
    // The brackets around the vector are needed: without them the preprocessor would take the
    // commas in the braces as further macro arguments. The comparison also fixes the order of the
    // ids.
    EXPECT_EQ(quillon::DrillCycleTreeIds(), (std::vector<int>{151, 152, 153, 154, 155, 156, 157}));
    EXPECT_EQ(quillon::DrillCycleWordIds(152), (std::vector<int>{181, 182, 184, 185, 187}));
    EXPECT_EQ(quillon::DrillCycleWordIds(160), (std::vector<int>{181, 182, 185, 186, 187}));
    EXPECT_EQ(quillon::ZezaCycleWordIds(209).size(), 11u);
    // With false as the second argument, cycle 207 gives seven words, and 259 is not among them.
    EXPECT_EQ(quillon::ZezaCycleWordIds(207, false), (std::vector<int>{254, 255, 256, 257, 258, 260, 261}));
}
