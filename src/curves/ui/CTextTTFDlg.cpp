/*
 * Edits a CTextTTFSettings through the controls of a dialog and shows the result in a read-only
 * preview. OnInitDialog loads the settings into the fields, and the change handlers write most
 * choices straight back and refresh the preview. Height and spacing are the exception: their typed
 * values reach the settings only through OK or the defaults button. The text height and the slant
 * are also passed to the TrueType text state outside the dialog. m_bSettingByCode marks the times
 * when code, not the user, fills the fields.
 */
#include "curves/ui/CTextTTFDlg.h"

#include <algorithm>

#include <QColor>
#include <QColorDialog>
#include <QFont>
#include <QFontInfo>
#include <QGroupBox>
#include <QPalette>
#include <QTextEdit>

#include "curves/truetype/CFontLocator.h"
#include "curves/truetype/TrueTypeTextState.h"
#include "curves/ui/CSelectTTFDlg.h"
#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"
#include "platform/ui/GroupCaption.h"

namespace detail_textTTFDlg {

// A COLORREF keeps red in the lowest byte and blue in the third, so 0xFF0000 is pure blue here,
// not red as in HTML notation.
constexpr platform::COLORREF kGroupLabelBlue = 0xFF0000;

QColor ToQColor(platform::COLORREF c)
{
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

// The caption alone is blue: the labels and fields inside keep the
// window's colours.
void PaintGroupTitle(QGroupBox* group, const QWidget& window)
{
    platform::ColourGroupCaption(*group, ToQColor(kGroupLabelBlue), window);
}

// The page the preview writes on: white, or black, as the drawing's own
// background is, for a colour too light to read on white (a label's white).
QColor PreviewPage(platform::COLORREF text)
{
    const QColor c = ToQColor(text);
    // Weighted brightness from 0 to 255. Yellow (255, 255, 0) gives about 226 and gets the black
    // page; pure green gives about 150 and stays on white.
    const double luminance = 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue();
    return luminance > 186.0 ? QColor(Qt::black) : QColor(Qt::white);
}

// The family the font matching of the system gives for the face.
std::string FamilyInPlaceOf(const std::string& face)
{
    // QFont only holds the family asked for; QFontInfo reports the one that matching really chose.
    return QFontInfo(QFont(QString::fromStdString(face))).family().toStdString();
}

}  // namespace detail_textTTFDlg

// The look-ups get working defaults here and can be replaced before DoModal. m_saveAsDefaults gets
// none, and without it the defaults button does nothing.
CTextTTFDlg::CTextTTFDlg(QWidget* parent)
    : platform::Dialog(parent, "Text"),
      m_listFontFamilies(&CFontLocator::ListTrueTypeFamilies),
      m_familyInPlaceOf(&detail_textTTFDlg::FamilyInPlaceOf),
      m_findFontFile(&CTextTTFSettings::FindFontFile),
      m_selectFontFile([this] {
          CSelectTTFDlg select(this);
          return select.DoModal() == platform::IDOK ? select.m_strFilePath : std::string();
      })
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    BuildControls();
}

void CTextTTFDlg::BuildControls()
{
    using detail_textTTFDlg::PaintGroupTitle;
    PaintGroupTitle(BeginGroup(platform::IDC_STATIC, "Enter text"), *this);
    AddEdit(IDC_TEXT);
    EndGroup();
    PaintGroupTitle(BeginGroup(platform::IDC_STATIC, "Preview"), *this);
    m_pPreview = new QTextEdit;
    m_pPreview->setReadOnly(true);
    AddControl(IDC_PREVIEW, m_pPreview);
    EndGroup();
    PaintGroupTitle(BeginGroup(platform::IDC_STATIC, "Attributes"), *this);
    AddComboBox(IDC_FONTS, "Font");
    AddComboBox(IDC_STYLES, "Style");
    AddComboBox(IDC_SIZES, "Size (points)");
    BeginRow();
    AddEdit(IDC_HEIGHT, "Height");
    AddStatic(IDC_HEIGHT_UNIT, "mm");
    EndRow();
    BeginRow();
    AddEdit(IDC_SPACING, "Character spacing");
    AddStatic(IDC_SPACING_UNIT, "mm");
    EndRow();
    AddEdit(IDC_ROTATION, "Rotation angle (degrees)");
    AddButton(IDC_COLOR, "Color");
    AddCheckBox(IDC_MACHINABLE, "Store as machinable object.");
    EndGroup();
    AddButton(IDC_SAVE_DEFAULTS, "Save as defaults");
    AddOkCancel();

    // The handlers are connected after all the controls exist, because one handler reads or fills
    // several of them.
    OnSelChange(IDC_FONTS, [this] { OnFontChosen(); });
    OnSelChange(IDC_STYLES, [this] { OnStyleChosen(); });
    OnSelChange(IDC_SIZES, [this] { OnSizeChosen(); });
    OnEditChange(IDC_HEIGHT, [this] { OnHeightTyped(); });
    OnKillFocus(IDC_SPACING, [this] { OnSpacingLeft(); });
    OnEditChange(IDC_TEXT, [this] { UpdatePreview(); });
    OnClicked(IDC_COLOR, [this] { OnColor(); });
    OnClicked(IDC_SAVE_DEFAULTS, [this] { OnSaveAsDefaults(); });
}

bool CTextTTFDlg::OnInitDialog()
{
    CTextTTFSettings& s = m_settings;
    // While this is set, OnHeightTyped and UpdatePreview return at once, so filling the fields
    // neither changes the size nor draws a half-filled state.
    m_bSettingByCode = true;
    const std::string unit = s.IsInch() ? "inch" : "mm";
    SetDlgItemText(IDC_HEIGHT_UNIT, unit);
    SetDlgItemText(IDC_SPACING_UNIT, unit);
    for (const std::string& family : m_listFontFamilies())
        AddString(IDC_FONTS, family);
    // Needs the filled font list, and must come before the value name is made below, because it
    // may replace the face name.
    SelectFontInForce();
    for (int size : CTextTTFSettings::SizeList())
        AddString(IDC_SIZES, std::to_string(size));
    s.m_nSize = CTextTTFSettings::SizeToSelect(s.m_nSize);
    SetCurSel(IDC_SIZES, FindStringExact(IDC_SIZES, std::to_string(s.m_nSize)));
    // With false all four styles are listed, so the row number equals the style number and
    // m_nStyle can be selected directly in the next step.
    FillStyleList(false);
    // A stored style outside 0 to 3 leaves the field without a selection.
    SetCurSel(IDC_STYLES, s.m_nStyle >= 0 && s.m_nStyle < 4 ? s.m_nStyle : -1);
    m_strValueName = CTextTTFSettings::FontValueName(s.m_strFaceName, s.m_nStyle);
    // A stored height is kept as the reader's height; a text without one
    // takes the height of its size.
    if (s.m_dHeight == 0.0)
        s.m_dHeight = CTextTTFSettings::HeightFromSize(s.m_nSize, s.IsInch());
    SetTrueTypeTextHeight(s.m_dHeight);
    ShowHeight(s.m_dHeight);
    SetDlgItemText(IDC_SPACING, platform::FormatC("%.3f", s.m_dCharSpacing));
    SetDlgItemText(IDC_ROTATION, platform::FormatGeneral(s.m_dRotation));
    SetDlgItemText(IDC_TEXT, s.m_strText);
    ShowDlgItem(IDC_MACHINABLE, false);
    // Must be cleared before UpdatePreview, which would otherwise return without drawing.
    m_bSettingByCode = false;
    UpdatePreview();
    return true;
}

// A face that is not installed here (a default from another machine, a
// text made elsewhere) would leave the field empty while the preview shows
// another font and no outline could be read for it: the text is made with
// the family the system shows in its place, or else the first one listed,
// and the field names that family.
int CTextTTFDlg::SelectFontInForce()
{
    CTextTTFSettings& s = m_settings;
    int font = FindStringExact(IDC_FONTS, s.m_strFaceName);
    // With an empty font list there is nothing to substitute: the face name is kept and the
    // selection is -1.
    if (font < 0 && GetCount(IDC_FONTS) > 0) {
        // The replacement look-up may be unset or may name a family that is not listed; in both
        // cases row 0 is taken.
        font = m_familyInPlaceOf ? FindStringExact(IDC_FONTS, m_familyInPlaceOf(s.m_strFaceName)) : -1;
        if (font < 0)
            font = 0;
        s.m_strFaceName = GetItemText(IDC_FONTS, font);
        s.m_nFontIndex = font;
        // The path belonged to the face just replaced. OnOK looks up the file for the new one.
        s.m_strFontPath.clear();
    }
    SetCurSel(IDC_FONTS, font);
    return font;
}

void CTextTTFDlg::FillStyleList(bool onlyFound)
{
    ResetContent(IDC_STYLES);
    const auto& styles = CTextTTFSettings::StyleList();
    for (int style = 0; style < 4; ++style) {
        // Styles 0 and 1 are offered without a look-up; 2 and 3, the bold ones, need a font file
        // of their own. If 2 is missing and 3 is found, style 3 stands in row 2, so after this a
        // row number is no longer a style number.
        if (onlyFound && style >= 2 && m_findFontFile(m_settings.m_strFaceName, style).empty())
            continue;
        AddString(IDC_STYLES, styles[style]);
    }
}

// A new face starts again at style 0 without slant, because the former style may not exist for it.
// The face name must be stored before FillStyleList, which searches for files by that name.
void CTextTTFDlg::OnFontChosen()
{
    CTextTTFSettings& s = m_settings;
    s.m_nFontIndex = GetCurSel(IDC_FONTS);
    s.m_strFaceName = GetItemText(IDC_FONTS, s.m_nFontIndex);
    m_strValueName = CTextTTFSettings::FontValueName(s.m_strFaceName, 0);
    FillStyleList(true);
    SetCurSel(IDC_STYLES, 0);
    s.m_nStyle = 0;
    s.m_strStyleText = CTextTTFSettings::StyleList()[0];
    SetTrueTypeSlantFactor(0.0);
    s.m_strFontPath = m_findFontFile(s.m_strFaceName, s.m_nStyle);
    UpdatePreview();
}

void CTextTTFDlg::OnStyleChosen()
{
    CTextTTFSettings& s = m_settings;
    s.m_strStyleText = GetItemText(IDC_STYLES, GetCurSel(IDC_STYLES));
    const auto& styles = CTextTTFSettings::StyleList();
    // The style is found by its text and not by its row, since the list may have left out styles
    // that have no file.
    s.m_nStyle = static_cast<int>(std::find(styles.begin(), styles.end(), s.m_strStyleText) -
                                  styles.begin());
    m_strValueName = CTextTTFSettings::FontValueName(s.m_strFaceName, s.m_nStyle);
    SetTrueTypeSlantFactor(CTextTTFSettings::SlantFor(s.m_nStyle));
    s.m_strFontPath = m_findFontFile(s.m_strFaceName, s.m_nStyle);
    UpdatePreview();
}

void CTextTTFDlg::OnSizeChosen()
{
    CTextTTFSettings& s = m_settings;
    s.m_nSizeIndex = GetCurSel(IDC_SIZES);
    s.m_nSize = platform::AtoiC(GetItemText(IDC_SIZES, s.m_nSizeIndex));
    // The size decides the height here, the reverse of OnHeightTyped. ShowHeight writes the field
    // under the flag, so the new height does not come back as a typed one and change the size
    // again.
    s.m_dHeight = CTextTTFSettings::HeightFromSize(s.m_nSize, s.IsInch());
    SetTrueTypeTextHeight(s.m_dHeight);
    ShowHeight(s.m_dHeight);
    UpdatePreview();
}

void CTextTTFDlg::OnHeightTyped()
{
    if (m_bSettingByCode)
        return;
    CTextTTFSettings& s = m_settings;
    const std::string text = GetDlgItemText(IDC_HEIGHT);
    if (CTextTTFSettings::HasInvalidCharacters(text)) {
        platform::DoMessageBox(platform::LoadString(CTextTTFSettings::MSG_INVALID_INPUT));
        GotoDlgCtrl(IDC_HEIGHT);
        return;
    }
    // Only the size is stored while typing, which lets the preview follow. m_dHeight keeps its old
    // value until the field is read by OK or by the defaults button.
    s.m_nSize = CTextTTFSettings::SizeFromHeight(platform::AtofC(text), s.IsInch());
    SetTrueTypeTextHeight(CTextTTFSettings::HeightFromSize(s.m_nSize, s.IsInch()));
    UpdatePreview();
}

void CTextTTFDlg::OnSpacingLeft()
{
    // Only the characters are checked on leaving the field; the value itself is not stored here.
    if (CTextTTFSettings::HasInvalidCharacters(GetDlgItemText(IDC_SPACING))) {
        platform::DoMessageBox(platform::LoadString(CTextTTFSettings::MSG_INVALID_INPUT));
        GotoDlgCtrl(IDC_SPACING);
    }
}

void CTextTTFDlg::OnColor()
{
    const QColor chosen =
        QColorDialog::getColor(detail_textTTFDlg::ToQColor(m_settings.m_textColor), this);
    // An invalid colour means that the colour dialog was cancelled, so the old colour stays.
    if (!chosen.isValid())
        return;
    // Packs the channels in the order ToQColor unpacks them: red 255, green 128, blue 0 becomes
    // 0x0080FF.
    m_settings.m_textColor = static_cast<platform::COLORREF>(
        chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16));
    UpdatePreview();
}

CTextTTFDlg::DefaultsRows CTextTTFDlg::GetDefaultsRows() const
{
    using platform::LoadString;
    const CTextTTFSettings& s = m_settings;
    // Height and spacing are taken as typed, the other rows from the settings. The range check
    // keeps the index inside the style list; a style outside 0 to 3 is shown as style 0.
    return {{LoadString(25001), s.m_strFaceName},
            {LoadString(25524), CTextTTFSettings::StyleList()[s.m_nStyle >= 0 && s.m_nStyle < 4 ? s.m_nStyle : 0]},
            {LoadString(25525), std::to_string(s.m_nSize)},
            {LoadString(25010), GetDlgItemText(IDC_HEIGHT)},
            {LoadString(25002), GetDlgItemText(IDC_SPACING)}};
}

void CTextTTFDlg::OnSaveAsDefaults()
{
    if (!m_saveAsDefaults)
        return;
    // The two typed fields are brought into the settings first, so that the handler receives the
    // same values as the rows show.
    m_settings.m_dHeight = platform::AtofC(GetDlgItemText(IDC_HEIGHT));
    m_settings.m_dCharSpacing = platform::AtofC(GetDlgItemText(IDC_SPACING));
    m_saveAsDefaults(m_settings, GetDefaultsRows());
}

void CTextTTFDlg::ShowHeight(double height)
{
    // The former value is restored instead of false, because OnInitDialog calls this with the flag
    // already set and still has fields to fill afterwards.
    const bool previous = m_bSettingByCode;
    m_bSettingByCode = true;
    SetDlgItemText(IDC_HEIGHT, platform::FormatC("%.3f", height));
    m_bSettingByCode = previous;
}

void CTextTTFDlg::UpdatePreview()
{
    if (m_bSettingByCode || m_pPreview == nullptr)
        return;
    const CTextTTFSettings& s = m_settings;
    QFont font(QString::fromStdString(s.m_strFaceName));
    font.setItalic(s.m_nStyle == 1 || s.m_nStyle == 3);
    font.setBold(s.m_nStyle == 2 || s.m_nStyle == 3);
    // Qt rejects point sizes of zero or less, so 12 stands in for them.
    font.setPointSize(s.m_nSize > 0 ? s.m_nSize : 12);  // size x 20 twips
    m_pPreview->setCurrentFont(font);
    m_pPreview->setFont(font);
    QPalette page = m_pPreview->palette();
    page.setColor(QPalette::Base, detail_textTTFDlg::PreviewPage(s.m_textColor));
    m_pPreview->setPalette(page);
    m_pPreview->setTextColor(detail_textTTFDlg::ToQColor(s.m_textColor));
    // The text goes in last so that it takes the font and colour set above.
    m_pPreview->setPlainText(QString::fromStdString(GetDlgItemText(IDC_TEXT)));
}

// Each failed check shows its message and returns with the dialog still open. The text is stored
// before the checks, the numbers only after all of them have passed.
void CTextTTFDlg::OnOK()
{
    CTextTTFSettings& s = m_settings;
    s.m_strText = GetDlgItemText(IDC_TEXT);
    int field = 0;
    // The result is the id of the message to show, or 0 when both fields are accepted; field
    // receives the control to go back to.
    const unsigned fault =
        s.ValidateForOk(GetDlgItemText(IDC_HEIGHT), GetDlgItemText(IDC_SPACING), field);
    if (fault != 0) {
        platform::DoMessageBox(platform::LoadString(fault));
        GotoDlgCtrl(field);
        return;
    }
    double rotation = 0.0;
    const std::string rotationText = GetDlgItemText(IDC_ROTATION);
    // An empty rotation field is allowed and counts as 0 degrees.
    if (!rotationText.empty() && !platform::ParseDouble(rotationText, rotation)) {
        platform::DoMessageBox(platform::LoadString(CTextTTFSettings::MSG_INVALID_INPUT));
        GotoDlgCtrl(IDC_ROTATION);
        return;
    }
    platform::ParseDouble(GetDlgItemText(IDC_HEIGHT), s.m_dHeight);
    platform::ParseDouble(GetDlgItemText(IDC_SPACING), s.m_dCharSpacing);
    s.m_dRotation = rotation;
    s.m_nMachinable = IsDlgButtonChecked(IDC_MACHINABLE);
    s.m_strFontPath = m_findFontFile(s.m_strFaceName, s.m_nStyle);
    if (s.m_strFontPath.empty()) {
        const int answer = platform::DoMessageBox(
            platform::LoadString(CTextTTFSettings::MSG_SELECT_FONT_FILE), platform::MB_YESNO);
        // Any answer but Yes returns to the dialog, for instance to choose another font. After Yes
        // the dialog closes even if no file was picked, and the path is then empty.
        if (answer != platform::IDYES)
            return;
        const std::string chosen = m_selectFontFile();
        if (!chosen.empty())
            s.m_strFontPath = chosen;
    }
    EndDialog(platform::IDOK);
}
