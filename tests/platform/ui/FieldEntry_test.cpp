/*
 * Exercises the functions that read numbers, integers and names out of dialog fields and report
 * what they refuse. A test types text into one edit of a small dialog, calls a reader, and then
 * looks at the returned value, the text left in the field, the focus and the recorded messages.
 * The recorder stands in for the message service while the fixture lives, and its list keeps
 * growing until it is cleared, so a test that counts messages has to clear it first.
 */
#include "platform/base/CTextShift.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/FieldEntry.h"
#include "platform/base/Numbers.h"
#include "platform/services/DatabasePassword.h"
#include "platform/base/StringTable.h"
#include "platform/base/MessageService.h"
#include "platform/services/Profile.h"

#include "common/TestSupport.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include <clocale>
#include <string>

namespace fieldentry_test {

using namespace platform;

constexpr int kEdit = 7001;
constexpr int kOther = 7002;
const std::string kMessage = "Value out of range";

class FieldDialog : public Dialog {
public:
    FieldDialog()
    {
        AddEdit(kEdit, "Value");
        AddEdit(kOther, "Other");
        AddOkCancel();
    }
};

class FieldEntryTest : public ::testing::Test {
protected:
    FieldDialog dialog;
    ScopedRecordingMessages messages;

    void Type(const std::string& text) { dialog.SetDlgItemText(kEdit, text); }
    QLineEdit* Edit() { return dialog.Item<QLineEdit>(kEdit); }
    std::string LastMessage() const
    {
        auto* self = const_cast<FieldEntryTest*>(this);
        const auto* last = (*self->messages).last();
        return last ? last->text : std::string("<none>");
    }
};

TEST_F(FieldEntryTest, ReadsRoundsAndWritesBackNumbersAndExpressions)
{
    struct Case {
        const char* text;
        double value;
        const char* writtenBack;
    };
    // The value handed out keeps six decimals, while the text written back keeps five and drops
    // trailing zeros: "0.1234567" gives 0.123457 and "0.12346". Operators of equal rank go from
    // left to right, so "2-3-4" is -5 and not 3.
    const Case cases[] = {
        {"1/3", 0.333333, "0.33333"}, {"12.50", 12.5, "12.5"},  {"100.0", 100.0, "100"},
        {"2-3-4", -5.0, "-5"},        {"2*(-3)", -6.0, "-6"},   {"  7 ", 7.0, "7"},
        {"-0.5", -0.5, "-0.5"},       {"(2+3)*4", 20.0, "20"},  {"0.1234567", 0.123457, "0.12346"},
    };
    for (const Case& c : cases) {
        Type(c.text);
        // No case yields -1, so a call that returned true without storing a value would show up.
        double value = -1.0;
        ASSERT_TRUE(GetDlgItemDouble(dialog, kEdit, value, -1000.0, 1000.0, kMessage)) << c.text;
        EXPECT_DOUBLE_EQ(value, c.value) << c.text;
        EXPECT_EQ(dialog.GetDlgItemText(kEdit), c.writtenBack) << c.text;
    }
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(FieldEntryTest, InvalidTextsAreRefusedWithInvalidInputAndTheFieldSelected)
{
    // A sign straight after an operator is refused, although "2*(-3)" passes in the test above. A
    // factor before a bracket needs its "*", and exponents are not read.
    for (const char* text : {"2*-3", "1.2.3", "1..2", "(5", "5)", "/5", "1 2", "5(2)", "abc", "1e3"}) {
        messages->clear();
        Type(text);
        double value = 3.0;
        EXPECT_FALSE(GetDlgItemDouble(dialog, kEdit, value, -1000.0, 1000.0, kMessage)) << text;
        EXPECT_EQ(value, 3.0) << text;
        // Text that is no expression gets this fixed wording. The caller's own message is kept for
        // values that can be read but not used.
        EXPECT_EQ(LastMessage(), "Invalid input") << text;
        EXPECT_EQ(dialog.GetDlgItemText(kEdit), text) << "a refused field is not rewritten";
        EXPECT_EQ(dialog.GetFocusedControl(), kEdit);
        // The whole text is selected, so the user's next keystroke replaces it.
        EXPECT_EQ(Edit()->selectedText().toStdString(), text);
    }
    // Without a message the caller reports itself.
    messages->clear();
    Type("1.2.3");
    double value = 0.0;
    EXPECT_FALSE(GetDlgItemDouble(dialog, kEdit, value, 0.0, 10.0, ""));
    EXPECT_FALSE(GetDlgItemDoubleId(dialog, kEdit, value, 0.0, 10.0, 0));
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(FieldEntryTest, RangeEmptyDisabledAndEvaluationErrors)
{
    double value = 0.0;
    // Both limits belong to the range: 99999.999 passes with that same number as the maximum, and
    // 100000 is refused.
    Type("99999.999");
    EXPECT_TRUE(GetDlgItemDouble(dialog, kEdit, value, -99999.999, 99999.999, kMessage));
    Type("-99999.999");
    EXPECT_TRUE(GetDlgItemDouble(dialog, kEdit, value, -99999.999, 99999.999, kMessage));
    Type("100000");
    EXPECT_FALSE(GetDlgItemDouble(dialog, kEdit, value, -99999.999, 99999.999, kMessage));
    EXPECT_EQ(LastMessage(), kMessage);

    messages->clear();
    Type("1/0");
    value = 8.0;
    // The call allows an empty field and offers 1.0 for it, yet "1/0" is not an empty field: the
    // result is false, 8.0 stays, and the caller's message is shown rather than "Invalid input".
    EXPECT_FALSE(GetDlgItemDouble(dialog, kEdit, value, -10.0, 10.0, kMessage, true, 1.0));
    EXPECT_EQ(value, 8.0) << "a division by zero is a bad field, not the default";
    EXPECT_EQ(LastMessage(), kMessage);

    for (const char* empty : {"", "   "}) {
        messages->clear();
        Type(empty);
        value = 0.0;
        // The last two arguments allow a blank field and give its value, here 2.5. The same field
        // is refused below, where they are left out.
        EXPECT_TRUE(GetDlgItemDouble(dialog, kEdit, value, 0.0, 10.0, kMessage, true, 2.5));
        EXPECT_EQ(value, 2.5);
        EXPECT_EQ(dialog.GetDlgItemText(kEdit), empty) << "the default is not written back";
        EXPECT_TRUE(messages->shown().empty());
        EXPECT_FALSE(GetDlgItemDouble(dialog, kEdit, value, 0.0, 10.0, kMessage));
        EXPECT_EQ(LastMessage(), kMessage);
    }

    messages->clear();
    Type("garbage");
    dialog.EnableDlgItem(kEdit, false);
    value = 4.0;
    // A disabled field is not read at all, so even "garbage" succeeds and the variable keeps its
    // 4.0. Callers must therefore set the variable before the call.
    EXPECT_TRUE(GetDlgItemDouble(dialog, kEdit, value, 0.0, 10.0, kMessage));
    EXPECT_EQ(value, 4.0);
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(FieldEntryTest, IntegerFields)
{
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // Integer fields are stricter than number fields: a leading blank is refused here, while "  7
    // " passes there. 100 is still in range and 101 is not, and a number too long for an int is
    // refused instead of wrapping round.
    const Case cases[] = {
        {"+12", true, 12},  {"12", true, 12},    {"-5", true, -5},      {"12a", false, 0},
        {"1.5", false, 0},  {"1e3", false, 0},   {" 3", false, 0},      {"100", true, 100},
        {"101", false, 0},  {"-", false, 0},     {"", false, 0},        {"99999999999", false, 0},
    };
    for (const Case& c : cases) {
        messages->clear();
        Type(c.text);
        // 77 lies inside the range but is no case's result, so a value stored during a refusal
        // would be noticed.
        int value = 77;
        EXPECT_EQ(GetDlgItemIntChecked(dialog, kEdit, value, -100, 100, kMessage, false, 0, 0x30FAE),
                  c.ok)
            << c.text;
        EXPECT_EQ(value, c.ok ? c.value : 77) << c.text;
        if (!c.ok) {
            // This must stop the test on failure, because the next lines dereference last().
            ASSERT_EQ(messages->shown().size(), 1u) << c.text;
            EXPECT_EQ(messages->last()->text, kMessage);
            EXPECT_EQ(messages->last()->type & MB_HELP, unsigned(MB_HELP));
            EXPECT_EQ(messages->last()->helpId, 0x30FAEu);
        }
        EXPECT_EQ(dialog.GetDlgItemText(kEdit), c.text) << "integer fields are never rewritten";
    }
    Type("");
    int value = 0;
    EXPECT_TRUE(GetDlgItemIntId(dialog, kEdit, value, 1, 9, 40318, true, 4));
    EXPECT_EQ(value, 4);
}

TEST_F(FieldEntryTest, NamesAndMessages)
{
    for (const char* blank : {"", "   "}) {
        messages->clear();
        EXPECT_FALSE(CheckNameNotBlank(dialog, kEdit, blank));
        EXPECT_EQ(LastMessage(), "A name cannot consist of just spaces.");
        EXPECT_EQ(dialog.GetFocusedControl(), kEdit);
    }
    // Blanks around a letter do no harm; only a name without any other character is refused.
    EXPECT_TRUE(CheckNameNotBlank(dialog, kEdit, " a "));
    dialog.EnableDlgItem(kEdit, false);
    EXPECT_TRUE(CheckNameNotBlank(dialog, kEdit, ""));

    messages->clear();
    // The last two arguments add up to the help id, and -1 stands for the message's own number:
    // 40318 + 0x20000 here, 0x30FAE + 0 next, then 5 + 10 = 15.
    ShowMessageId(40318, MB_OK | MB_HELP, -1, 0x20000);
    ShowMessageId(40318, MB_OK | MB_HELP, 0x30FAE, 0);
    ShowMessageIdAlt("free text", MB_YESNO | MB_HELP, 5, 10);
    ShowFieldErrorId(dialog, kOther, 50220);
    ASSERT_EQ(messages->shown().size(), 4u);
    EXPECT_EQ(messages->shown()[0].helpId, 40318u + 0x20000u);
    EXPECT_EQ(messages->shown()[1].helpId, 0x30FAEu);
    EXPECT_EQ(messages->shown()[2].text, "free text");
    EXPECT_EQ(messages->shown()[2].helpId, 15u);
    EXPECT_EQ(messages->shown()[3].text, "A name cannot consist of just spaces.");
    EXPECT_EQ(dialog.GetFocusedControl(), kOther);
}

// The user's locale must not turn "12.5" into "12,5" anywhere in a field.
TEST_F(FieldEntryTest, CommaDecimalLocaleChangesNothing)
{
    // The returned pointer may be overwritten by the next setlocale call, so the name is copied
    // before the locale changes.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // Systems spell the UTF-8 suffix differently, so both names are tried. A failed call leaves
    // the locale as it was, so skipping needs no restoring.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.utf8"))
        GTEST_SKIP() << "no comma-decimal locale installed";
    Type("25/2");
    double value = 0.0;
    const bool ok = GetDlgItemDouble(dialog, kEdit, value, 0.0, 100.0, kMessage);
    const std::string written = dialog.GetDlgItemText(kEdit);
    SetDlgItemDouble(dialog, kOther, "%.5lf", 1.0 / 3.0);
    const std::string other = dialog.GetDlgItemText(kOther);
    const double rounded = RoundToDecimals(2.345678, 3);
    const std::string whole = FormatIntegerPart(12.7, '.');
    // The results are collected first and compared after this line, so no later test inherits the
    // decimal comma.
    std::setlocale(LC_NUMERIC, previous.c_str());

    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(value, 12.5);
    EXPECT_EQ(written, "12.5");
    EXPECT_EQ(other, "0.33333");
    EXPECT_DOUBLE_EQ(rounded, 2.346);
    // The fraction is cut off, not rounded, or 12.7 would give "13".
    EXPECT_EQ(whole, "12");
}

}  // namespace fieldentry_test
