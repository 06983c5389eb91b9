#include "curves/truetype/TrueTypeTextState.h"

namespace detail_truetypetextstate {
// 12 points in millimetres, the dialog's first size, until it says otherwise.
double g_textHeight = 12 * 0.3527778;
double g_slantFactor = 0.0;
}  // namespace detail_truetypetextstate

double GetTrueTypeTextHeight() { return detail_truetypetextstate::g_textHeight; }
void SetTrueTypeTextHeight(double height) { detail_truetypetextstate::g_textHeight = height; }
double GetTrueTypeSlantFactor() { return detail_truetypetextstate::g_slantFactor; }
void SetTrueTypeSlantFactor(double slant) { detail_truetypetextstate::g_slantFactor = slant; }
