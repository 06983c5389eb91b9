/*
 * Turns the text dialog's choices into font names, file look-ups, heights and slants, and checks
 * its input. The style number, 0 to 3, links most of this: it indexes StyleList, and 2 and 3 ask
 * for a bold face while 1 is met by slanting. ValidateForOk works on the raw control texts, stops
 * at the first failure and stores nothing it has parsed.
 */
#include "curves/ttftext/CTextTTFSettings.h"

#include <cmath>

#include "curves/truetype/CFontLocator.h"
#include "platform/base/Numbers.h"

const std::vector<int>& CTextTTFSettings::SizeList()
{
    static const std::vector<int> sizes = {8,  9,  10, 11, 12, 14, 16, 18,
                                           20, 22, 24, 26, 28, 36, 48, 72};
    return sizes;
}

const std::vector<std::string>& CTextTTFSettings::StyleList()
{
    // The order is fixed by the style numbers, because FontValueName uses the style as an index.
    static const std::vector<std::string> styles = {"Regular", "Italic", "Bold", "Bold Italic"};
    return styles;
}

double CTextTTFSettings::HeightFromSize(int size, bool inch)
{
    return size * (inch ? kPointsToInch : kPointsToMm);
}

int CTextTTFSettings::SizeFromHeight(double height, bool inch)
{
    // The cast cuts off the fraction: 5 mm is about 14.17 points and gives 14.
    return static_cast<int>(height * (inch ? kInchToPoints : kMmToPoints));
}

int CTextTTFSettings::SizeToSelect(int size)
{
    return (size < 72 && size % 2 != 0) ? size + 1 : size;
}

bool CTextTTFSettings::HasInvalidCharacters(const std::string& text)
{
    // Lower-case letters include the exponent sign, so "1e3" is refused here before any parsing,
    // while upper-case letters pass on to ParseDouble.
    return text.find_first_of("abcdefghijklmnopqrstuvwxyz!@#$%^&*") != std::string::npos;
}

std::string CTextTTFSettings::FontValueName(const std::string& faceName, int style)
{
    std::string name = faceName;
    // Style 1 adds nothing, so a regular and an italic text share one value name.
    if (style == 2 || style == 3)
        name += " " + StyleList()[style];
    return name + " (TrueType)";
}

std::string CTextTTFSettings::FindFontFile(const std::string& faceName, int style)
{
    const bool bold = style == 2 || style == 3;
    return CFontLocator::FindFontFile(faceName, bold, style == 3);
}

double CTextTTFSettings::SlantFor(int style)
{
    return style == 1 ? 0.3 : 0.0;
}

unsigned CTextTTFSettings::ValidateForOk(const std::string& heightText,
                                         const std::string& spacingText, int& field) const
{
    double height = 0.0, spacing = 0.0;
    // The control id is set ahead of its checks, so each early return already names the right
    // control.
    field = IDC_HEIGHT;
    if (HasInvalidCharacters(heightText))
        return MSG_INVALID_INPUT;
    // Written as a negated comparison so that a NaN fails too. The spacing check below differs in
    // accepting 0.
    if (!platform::ParseDouble(heightText, height) || !(height > 0.0))
        return MSG_POSITIVE_NUMBER;
    field = IDC_SPACING;
    if (HasInvalidCharacters(spacingText))
        return MSG_INVALID_INPUT;
    if (!platform::ParseDouble(spacingText, spacing) || spacing < 0.0)
        return MSG_POSITIVE_NUMBER;
    field = IDC_TEXT;
    // Characters, not bytes: every byte but a UTF-8 continuation byte starts one.
    std::size_t characters = 0;
    for (unsigned char c : m_strText)
        characters += (c & 0xC0) != 0x80 ? 1 : 0;
    // Exactly 256 characters pass. A two-byte letter such as 0xC3 0xA9 counts once, since 0xA9 is
    // a continuation byte.
    if (characters > kMaxTextLength)
        return MSG_TOO_MANY_CHARACTERS;
    field = 0;
    return 0;
}
