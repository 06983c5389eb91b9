#pragma once
// How every input dialog reads, checks and writes back its fields, so that
// all of them accept the same number syntax (plain numbers and arithmetic),
// round the same way, report with the same messages and put the caret back
// into the faulty field. Also: message boxes by string id, Yes/No texts,
// the blank-name check and the tool database password.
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

// ---- number texts ----
bool IsValidNumberText(const std::string& text);
bool CheckBracketNeighbours(const std::string& text);
// For expression fields that may also hold names: checks operators,
// brackets and blanks but not the characters.
bool IsValidExpression(const std::string& text);
// "2-3-4" -> "2+(-3)+(-4)", "-5" -> "+(-5)", "-(2+3)" unchanged.
std::string BracketNegativeTerms(const std::string& text);
// "-a+b" -> "-(a+b)"; the first blank becomes "+".
std::string NegateExpression(const std::string& text);
// The value as "%lf", cut before the first c: (12.7, '.') -> "12".
std::string FormatIntegerPart(double value, char c);
// Rounded through "%.*lf"; a negative count leaves the value as it is.
double RoundToDecimals(double value, int decimals);
// "12.50000" -> "12.5", "100.00000" -> "100"; a text without a point is kept.
void TrimTrailingZeros(std::string& text);
// The value formatted with format (a printf format of one double, e.g.
// "%.5lf"), trailing zeros trimmed, as the field's text.
void SetDlgItemDouble(Dialog& dialog, int id, const char* format, double value);
// "Yes" or "No" from the string table.
std::string YesNoText(int flag);

// ---- names ----
// An enabled field whose name is only blanks (or empty) is refused with
// message 50220, selected and focused.
bool CheckNameNotBlank(Dialog& dialog, int id, const std::string& name);

// ---- messages ----
// Focuses and selects the field, then shows the text (OK); the button pressed.
int ShowFieldError(Dialog& dialog, int id, const std::string& text);
int ShowFieldErrorId(Dialog& dialog, int id, unsigned stringId);
// A box of the given type with help context helpId + helpBase (helpId -1:
// the string id itself).
int ShowMessageId(unsigned stringId, unsigned type, int helpId = -1, unsigned helpBase = 0);
int ShowMessageIdAlt(const std::string& text, unsigned type, int helpId = 0, unsigned helpBase = 0);
// The icon is a resource of the original program and is not shown: the box
// uses the icon its type asks for.
int ShowMessageIdWithIcon(unsigned stringId, unsigned type, unsigned iconId, unsigned helpId = 0);
// Hook for failed calls into outside components: deliberately does nothing.
void ReportComError(long result);

// ---- password ----
// The tool database password: the profile copy ("Config" / "PWD", shifted)
// when there is one, else the configured default (DefaultDatabasePassword).
void GetDatabasePassword(std::string& password);
// The default password: profile "Config" / "Default PWD" (shifted) when set,
// else the one the databases were shipped with.
std::string DefaultDatabasePassword();
// The shift of the profile copies of passwords (the document's password
// command stores with it).
int DatabasePasswordShift();

}  // namespace platform
