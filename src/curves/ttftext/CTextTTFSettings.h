#pragma once
// The values of the 'Text' dialog and the rules behind them: conversions
// between the size in points and the height in drawing units, the input
// checks, the font's value name and the font file look-up. The dialog only
// moves these values to and from its controls.
#include <string>
#include <vector>

#include "platform/base/DeviceContext.h"

class CTextTTFSettings {
public:
    enum : unsigned {
        MSG_INVALID_INPUT = 40001,
        MSG_POSITIVE_NUMBER = 40869,
        MSG_TOO_MANY_CHARACTERS = 40870,
        MSG_SELECT_FONT_FILE = 40871,
    };
    static constexpr std::size_t kMaxTextLength = 256;
    static constexpr double kPointsToMm = 0.3527778;
    static constexpr double kPointsToInch = 0.0138889;
    static constexpr double kMmToPoints = 2.834645490730993;
    static constexpr double kInchToPoints = 71.99994240004608;

    // The sizes offered, in points.
    static const std::vector<int>& SizeList();
    static const std::vector<std::string>& StyleList();

    // size x 0.3527778 (metric) or x 0.0138889 (inch).
    static double HeightFromSize(int size, bool inch);
    // height x 2.834645490730993 (metric) or x 71.99994240004608 (inch), truncated.
    static int SizeFromHeight(double height, bool inch);
    // An odd size below 72 is raised by one to match the list.
    static int SizeToSelect(int size);
    // True when the text holds a character of "abcdefghijklmnopqrstuvwxyz!@#$%^&*".
    static bool HasInvalidCharacters(const std::string& text);
    // Face name, " Bold" or " Bold Italic" for styles 2 and 3, " (TrueType)".
    static std::string FontValueName(const std::string& faceName, int style);
    // The font file of the face and style: the bold face for styles 2 and 3
    // (with its italic for 3); "Italic" takes the regular file and slants it.
    static std::string FindFontFile(const std::string& faceName, int style);
    // 0.3 for "Italic", else 0.
    static double SlantFor(int style);

    // The checks of OK: 0 when all pass, else the message id, with the id
    // of the faulty control in field.
    unsigned ValidateForOk(const std::string& heightText, const std::string& spacingText,
                           int& field) const;

    enum : int { IDC_TEXT = 7075, IDC_HEIGHT = 7066, IDC_SPACING = 7071 };

    std::string m_strFontPath;
    std::string m_strText;
    int m_nFontIndex = 0;
    int m_nStyle = 0;
    int m_nSizeIndex = 0;
    platform::COLORREF m_textColor = 0xFF0000;
    std::string m_strFaceName;
    double m_dHeight = 0.0;
    double m_dCharSpacing = 0.0;
    std::string m_strStyleText;
    int m_nSize = 12;
    int m_nMachinable = 0;
    double m_dRotation = 0.0;
    int m_nUnits = 0;  // 1 inch, otherwise metric

    bool IsInch() const { return m_nUnits == 1; }
};
