#pragma once
// The checks of the word fields shared by the NC words page and the two
// cycle pages, on the texts of the fields, so they run without a window.
#include <string>

// The word fields in the order the pages hold them.
enum WordField {
    kWordFactor,
    kWordMinMetric,
    kWordMaxMetric,
    kWordMinInch,
    kWordMaxInch,
    kWordBeforeMetric,
    kWordBeforeInch,
    kWordAfterMetric,
    kWordAfterInch,
    kWordFieldCount
};

struct WordFieldTexts {
    std::string text[kWordFieldCount];
    // A disabled real-number field is accepted unread; whole-number fields
    // are checked whether enabled or not.
    bool enabled[kWordFieldCount] = {true, true, true, true, true, true, true, true, true};
    bool decimal = true;   // "Decimal" format checked
};

struct WordFieldCheck {
    bool ok = false;
    WordField field = kWordFactor;   // the faulty field
    unsigned messageId = 0;          // its message (5001-5009)
    // Accepted values (for fields that were read).
    double factor = 0, minMetric = 0, maxMetric = 0, minInch = 0, maxInch = 0;
    int beforeMetric = 0, beforeInch = 0, afterMetric = 0, afterInch = 0;
};

// The message of each word field's fault.
unsigned WordFieldMessage(WordField field);

// Runs the word validation, stopping at the first fault.
WordFieldCheck CheckWordFields(const WordFieldTexts& fields);

// Range of the real-number word fields and of the digit counts.
constexpr double kWordValueLimit = 99999.999;
constexpr int kMaxDigits = 12;
