/*
 * Checks how block templates of a post-processor turn into NC text: formatted expressions, modal
 * words, block numbers, control codes and failures. Most tests go through Expand, which hands
 * ProcessBlockTemplate a template and compares the text that comes back. Modal values, block
 * counters and post data live in pp and carry over from one expansion to the next, so the order of
 * calls inside a test is part of what it checks. GoogleTest builds a new fixture for each test, so
 * nothing carries over between tests.
 */
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PostFixture.h"
#include "ncgen/engine/PostProcessor.h"
#include "ncgen/engine/SysVarIds.h"
#include "platform/base/MessageService.h"

using namespace ncgen;

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ncgentest::FillFixture(pp);
        pp.ResetOutputState(0.0, 0.0, 0.0);
        pp.m_state.coordinatesKnown = 1;
    }
    std::string Expand(const std::string& tpl, int* result = nullptr) {
        // ProcessBlockTemplate consumes the string it is given, so it works on a copy and tpl
        // stays whole for the failure text.
        std::string copy = tpl, out;
        const int r = pp.ProcessBlockTemplate(copy, out);
        // A caller that passes result judges the code itself; without it anything but 1 fails the
        // test, though the text is still returned.
        if (result) *result = r;
        else EXPECT_EQ(r, 1) << tpl;
        return out;
    }
    // Declared before pp, so the recorder is in place when pp is built and outlives it.
    platform::ScopedRecordingMessages messages;
    CPostProcessor pp;
};

TEST_F(TemplateTest, NumbersAndTextsCaseTable) {
    // Expressions run strictly left to right: [1+2*3] gives 9, not 7. A sign takes one of the
    // padded places, so 2.5 prints as 0002.500 or +002.500, eight characters both ways. With
    // implied set, 12.5 at three decimals loses its point and becomes 12500.
    struct Case {
        const char* tpl;
        int implied, dropPoint;
        const char* expected;
    } cases[] = {
        {"<@P_L_T_Z O_S_N 4 3 4 3>[2.5]", 0, 0, "0002.500"},
        {"<@P_L_T_Z O_S_A 4 3 4 3>[2.5]", 0, 0, "+002.500"},
        {"<@I_F_L_Z O_S_N 4 0 4 0>[-5]", 0, 0, "-005"},
        {"<@D_F O_N_S 4 3 4 3>[12.5]", 1, 0, "12500"},
        {"<@D_F O_S_N 4 3 4 4>[2*3+1]", 0, 0, "7."},
        {"<@D_F O_S_N 4 3 4 4>[2*3+1]", 0, 1, "7"},
        {"<@I_F O_S_A 4 0 4 0>[1+2*3]", 0, 0, "+9"},
        {"<@S_T_Z O_S_N 3 2 3 2>[1.5]", 0, 1, "001.5"},
        {"g01 x", 0, 0, "G01 X"},
        {"<g01> y", 0, 0, "G01 Y"},
        {"{[3]>=[3]?a:b}", 0, 0, "A"},
        {"{[3]<=[2]?a:b}", 0, 0, "B"},
        {"{<$TRUE>=1?yes:no}", 0, 0, "YES"},
        {"<#COMMENT>", 0, 0, "COMMENT STRING"},
    };
    for (const Case& c : cases) {
        // Both switches are written for every row, because pp keeps the settings of the row
        // before.
        pp.m_post.SetI16(gpt::kImpliedDecimal, static_cast<std::int16_t>(c.implied));
        pp.m_post.SetI16(gpt::kDropPoint, static_cast<std::int16_t>(c.dropPoint));
        EXPECT_EQ(Expand(c.tpl), c.expected) << c.tpl;
    }
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(TemplateTest, FailuresReportAndStop) {
    struct Case {
        const char* tpl;
        // Null where only the result code and the absence of an infinity are checked.
        const char* message;
    } cases[] = {
        {"X[2.5]", "No format has been specified to output a mathematical expression."},
        {"<#X_COORD", "Closing brackets not found."},
        {"<@D_F O_S_N 4 3 4 3>[1/0]", "Invalid input"},
        {"{[3]+[3]?a:b}", nullptr},
        {"<@D_F O_S_N 4 3 4 3>[<X_COORD><3]", nullptr},
    };
    for (const Case& c : cases) {
        // Without this the count of one message below would include those of earlier rows.
        messages->clear();
        int result = 0;
        const std::string out = Expand(c.tpl, &result);
        EXPECT_EQ(result, -8) << c.tpl;
        // Dividing by zero must not leak a printed infinity into the program, in either case,
        // since templates put text in capitals.
        EXPECT_EQ(out.find("INF"), std::string::npos);
        EXPECT_EQ(out.find("inf"), std::string::npos);
        if (c.message) {
            ASSERT_EQ(messages->shown().size(), 1u) << c.tpl;
            EXPECT_EQ(messages->shown()[0].text, c.message);
        }
    }
}

TEST_F(TemplateTest, ControlCodesAndHelpers) {
    std::string out;
    // 13 and 10 between carets become carriage return and line feed; 7 stays a plain digit, and
    // the empty pair before D disappears.
    CPostProcessor::ExpandControlCodes(out, "A^13^^10^B^7^C^^D");
    EXPECT_EQ(out, "A\r\nB7CD");
    std::string text = "N10 G01;";
    // The first argument is a set of characters, not a substring: the blank and the semicolon go
    // although they never stand together.
    CPostProcessor::RemoveCharacters(" ;", text);
    EXPECT_EQ(text, "N10G01");
    EXPECT_EQ(CPostProcessor::TemplateHasVariable("ABS_INCR_CODE", "<#BLOCK_NUM> <!$ABS_INCR_CODE>"), 1);
    // This lookup is case-sensitive, unlike the expansion, which accepts x_coord for X_COORD.
    EXPECT_EQ(CPostProcessor::TemplateHasVariable("abs_incr_code", "<#ABS_INCR_CODE>"), 0);
    EXPECT_EQ(CPostProcessor::TemplateHasVariable("X", "<#X"), 0);
}

TEST_F(TemplateTest, ModalWordsPrintOnceUnlessForcedAndTakeTheirBlankAlong) {
    pp.SetSysVarValue(var::X_COORD, 10.0);
    pp.SetSysVarValue(var::Z_COORD, 5.0);
    EXPECT_EQ(Expand("<#X_COORD> <#Z_COORD>"), "X10 Z5");
    EXPECT_EQ(Expand("<#X_COORD> <#Z_COORD>"), "");
    pp.SetSysVarValue(var::Z_COORD, 6.0);
    EXPECT_EQ(Expand("G01 <#X_COORD> <#Z_COORD>"), "G01 Z6");
    // Setting the value Z already has does not make it due again, so only X prints next.
    pp.SetSysVarValue(var::Z_COORD, 6.0);
    pp.SetSysVarValue(var::X_COORD, 11.0);
    EXPECT_EQ(Expand("G01 <#X_COORD> <#Z_COORD>"), "G01 X11");
    EXPECT_EQ(Expand("<!#X_COORD>"), "X11");
}

TEST_F(TemplateTest, BareBlockNumbersAreDroppedAndTheirNumberTakenBack) {
    EXPECT_EQ(Expand("<#BLOCK_NUM> G01"), "N10 G01");
    EXPECT_EQ(Expand("<#BLOCK_NUM> G01"), "N20 G01");
    EXPECT_EQ(Expand("<#BLOCK_NUM> G01"), "N30 G01");
    pp.SetSysVarValue(var::X_COORD, 10.0);
    // Prints X10, so that the next template has nothing left but its block number.
    Expand("<#X_COORD>");
    EXPECT_EQ(Expand("<#BLOCK_NUM> <#X_COORD>"), "");
    EXPECT_EQ(Expand("<#BLOCK_NUM> G01"), "N40 G01");
    // A bare number may have a decimal part: .5 after it still leaves the block empty, while -1
    // counts as content.
    EXPECT_EQ(Expand("<#BLOCK_NUM>-1"), "N50-1");
    EXPECT_EQ(Expand("<#BLOCK_NUM>.5"), "");
    std::string two = "N60\nG01 X1";
    // BLOCK_NUM holds the next number to give out; 70 is its value just after N60, and dropping
    // that line brings it back to 60.
    pp.SetSysVarValue(var::BLOCK_NUM, 70.0);
    pp.RemoveBareBlockNumbers(two);
    EXPECT_EQ(two, "G01 X1");
    double block = 0;
    pp.GetSysVarValue(var::BLOCK_NUM, block);
    EXPECT_EQ(block, 60.0);
    std::string other = "G01 X1\nM08";
    pp.RemoveBareBlockNumbers(other);
    EXPECT_EQ(other, "G01 X1\nM08");
}

TEST_F(TemplateTest, ASubprogramsBareBlockTakesBackTheSubprogramCounter) {
    pp.m_state.inSubprogram = 1;
    // The subprogram counter runs from 1000 in steps of 5. The dropped block gives N1005 back, and
    // the main counter stays at 10 throughout.
    EXPECT_EQ(Expand("<#BLOCK_NUM> G01"), "N1000 G01");
    EXPECT_EQ(Expand("<#BLOCK_NUM>"), "");
    EXPECT_EQ(Expand("<#BLOCK_NUM> G01"), "N1005 G01");
    double block = 0;
    pp.GetSysVarValue(var::BLOCK_NUM, block);
    EXPECT_EQ(block, 10.0);
}

// Templates, word formats and codes are read once and kept: a change of the
// post data or of the variable table shows in the next block, and a stop
// leaves the template from the word that stopped it.
TEST_F(TemplateTest, WhatIsReadOnceFollowsThePostDataAndTheVariableTable) {
    const std::string tpl = "<#LINEAR_MOTION_CODE> <!#x_coord>";
    pp.SetSysVarValue(var::X_COORD, 10.0);
    EXPECT_EQ(Expand(tpl), "G01 X10");
    ncgentest::SetCode(pp.m_post, gpt::kCodeLinear, "G1");
    pp.m_post.SetFormat(gpt::kFmtXAbs, ncgentest::Fmt("U", 2, 1, 4, 3, 1));
    pp.SetSysVarValue(var::X_COORD, 10.5);
    EXPECT_EQ(Expand(tpl), "G1 U10.5");
    // With the table cleared the name is unknown: the word prints nothing and raises no message.
    // The table must be rebuilt before a value can be set again.
    pp.ClearSysVars();
    EXPECT_EQ(Expand("<!#X_COORD>"), "");
    pp.BuildSysVarTable();
    pp.SetSysVarValue(var::X_COORD, 12.0);
    EXPECT_EQ(Expand("<!#X_COORD>"), "U12");
    EXPECT_TRUE(messages->shown().empty());

    std::string stopped = "<!#X_COORD> <#Z_COORD";
    std::string out;
    EXPECT_EQ(pp.ProcessBlockTemplate(stopped, out), -8);
    EXPECT_EQ(stopped, "<#Z_COORD");
    EXPECT_EQ(messages->shown().size(), 1u);
}

TEST_F(TemplateTest, NumbersIgnoreACommaDecimalLocale) {
    // Copied at once, because later setlocale calls may overwrite the string the returned pointer
    // refers to.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.utf8"))
        GTEST_SKIP() << "no German locale";
    pp.SetSysVarValue(var::X_COORD, 2.5);
    const std::string out = Expand("<#X_COORD> <@D_F O_S_N 4 3 4 3>[1.25*2]");
    // The locale belongs to the whole process, so it is put back before the check and before other
    // tests run.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(out, "X2.5 2.5");
}

// Words print exactly as printf's conversions would: signs, zero padding,
// rounding of ties and of binary fractions, negative zero, huge and tiny values.
TEST_F(TemplateTest, NumbersPrintAsThePrintfConversionsWould) {
    pp.m_post.SetI16(gpt::kDropPoint, 0);
    pp.m_post.SetI16(gpt::kImpliedDecimal, 0);
    std::vector<double> values = {0.0, -0.0, -1e-9, 0.5, 1.5, 2.5, -2.5, 0.125, 0.375, 1.0005, -1.0005,
                                  2.675, 1e15, -1e15, 123456789.987654321, 1e300, -1.7976931348623157e308,
                                  5e-324, 9.2e18, -9.3e18, 0.1, 0.7, 1.0 / 3.0};
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    for (int i = 0; i < 300; ++i) {
        // Thousandths from -1000 to 999.999; the cast comes before the subtraction, which would
        // wrap around in unsigned arithmetic.
        values.push_back(static_cast<double>(static_cast<long long>(random() % 2000000) - 1000000) / 1000.0);
        values.push_back(std::ldexp(static_cast<double>(random() % 100000000), -static_cast<int>(random() % 40)));
        const std::uint64_t bits = random();
        // Random bit patterns reach the whole exponent range; infinities and NaNs among them are
        // left out.
        double any = 0.0;
        std::memcpy(&any, &bits, sizeof any);
        if (std::isfinite(any)) values.push_back(any);
    }
    CBlockToken token;
    for (int type : {0, 1, 3})
        for (int sign : {0, 1, 2})
            for (int n : {0, 1, 4, 9})
                for (int p : {0, 1, 3, 6, 20})
                    for (double v : values) {
                        token.m_format = ncgentest::Fmt("X", type, sign, n, p, 0);
                        token.m_nAddress = 0;
                        token.m_dValue = v;
                        pp.FormatTokenNumber(token);
                        const double shown = sign == 2 ? std::fabs(v) : v;
                        // The longest text is a sign, 309 digits, the point and 20 decimals, 331
                        // characters in all.
                        char expected[512];
                        if (type == 3) {
                            // The # flag keeps the point even without decimals: 2.5 with p at 0
                            // gives 2. with its point.
                            std::snprintf(expected, sizeof expected, sign == 0 ? "%#-+*.*lf" : "%#-*.*lf", n, p,
                                          shown);
                        } else {
                            const double whole = std::trunc(shown);
                            // Whole-number types cut towards zero, so -2.5 gives -2. From 9e18 on
                            // the expected number is 0, which also keeps the cast within long
                            // long.
                            const long long i = std::fabs(whole) < 9e18 ? static_cast<long long>(whole) : 0;
                            // With n at 4 and sign 0, 2.5 gives +2 for type 0, left-aligned, and
                            // +002 for type 1, zero-padded.
                            if (type == 0) std::snprintf(expected, sizeof expected, sign == 0 ? "%-+*lld" : "%-*lld", n, i);
                            else std::snprintf(expected, sizeof expected, sign == 0 ? "%+0*lld" : "%0*lld", n, i);
                        }
                        // Left alignment pads with blanks up to n, which the token's text does not
                        // have.
                        std::string text = expected;
                        while (!text.empty() && text.back() == ' ') text.pop_back();
                        ASSERT_EQ(token.m_strResult, text) << "type " << type << " sign " << sign << " digits " << n
                                                           << "." << p << " value " << v;
                    }
}
