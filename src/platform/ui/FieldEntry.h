#pragma once
// How every input dialog reads, checks and writes back its fields, so that
// all of them accept the same number syntax (plain numbers and arithmetic),
// round the same way, report with the same messages and put the caret back
// into the faulty field. The number-text checks behind them are in Numbers.h.
//
// Numbers are formatted and read in the C locale whatever the user's locale.
#include <string>

namespace platform {

class Dialog;

// ---- reading fields ----
// Reads a number (or an arithmetic expression) from an edit. A disabled
// field is accepted unread. An empty field takes the default with
// useDefault, else it is an error. The value is rounded to six decimals;
// with writeBack the field is rewritten ("%.5lf", trailing zeros dropped).
// On an error the message is shown (none when message is empty), the field
// is selected and focused and false comes back; value is unchanged.
bool GetDlgItemDouble(Dialog& dialog, int id, double& value, double minimum, double maximum,
                      const std::string& message, bool useDefault = false,
                      double defaultValue = 0.0, bool writeBack = true);
// The same with the message from the string table (0: no message at all).
// The help id is accepted for the callers' sake and not used.
bool GetDlgItemDoubleId(Dialog& dialog, int id, double& value, double minimum, double maximum,
                        unsigned messageId, bool useDefault = false, double defaultValue = 0.0,
                        bool writeBack = true, unsigned helpId = 0);
// Reads a whole number: digits and signs only. An error shows the message
// with the Help button and helpId, selects and focuses the field.
bool GetDlgItemIntChecked(Dialog& dialog, int id, int& value, int minimum, int maximum,
                          const std::string& message, bool useDefault = false,
                          int defaultValue = 0, unsigned helpId = 0);
bool GetDlgItemIntId(Dialog& dialog, int id, int& value, int minimum, int maximum,
                     unsigned messageId, bool useDefault = false, int defaultValue = 0,
                     unsigned helpId = 0);

// The value formatted with format (a printf format of one double, e.g.
// "%.5lf"), trailing zeros trimmed, as the field's text.
void SetDlgItemDouble(Dialog& dialog, int id, const char* format, double value);

// ---- names ----
// An enabled field whose name is only blanks (or empty) is refused with
// message 50220, selected and focused.
bool CheckNameNotBlank(Dialog& dialog, int id, const std::string& name);

// ---- messages ----
// Focuses and selects the field, then shows the text (OK); the button pressed.
int ShowFieldError(Dialog& dialog, int id, const std::string& text);
int ShowFieldErrorId(Dialog& dialog, int id, unsigned stringId);
// The same with a Help button beside OK, opening the given help context.
int ShowFieldErrorWithHelp(Dialog& dialog, int id, const std::string& text, unsigned helpId);

}  // namespace platform
