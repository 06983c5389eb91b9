#pragma once
// 'Text': the parameters of a TrueType text (text, font, style, size,
// height, character spacing, rotation, colour) with a preview. The caller
// sets the settings before DoModal and reads them after OK.
//
// The font list, the font file look-up, the choice of a font file by hand
// and the 'Save as defaults' step are replaceable: the defaults belong to
// the job above this library, so whoever opens the dialog gives it the step
// that stores them.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "curves/ttftext/CTextTTFSettings.h"
#include "platform/ui/Dialog.h"

class QTextEdit;

class CTextTTFDlg : public platform::Dialog {
public:
    enum : int {
        IDD = 3022,
        IDC_TEXT = 7075,
        IDC_PREVIEW = 6283,
        IDC_FONTS = 7082,
        IDC_STYLES = 7053,
        IDC_SIZES = 7058,
        IDC_HEIGHT = 7066,
        IDC_SPACING = 7071,
        IDC_ROTATION = 6013,
        IDC_COLOR = 7054,
        IDC_SAVE_DEFAULTS = 6389,
        IDC_MACHINABLE = 7228,
        IDC_HEIGHT_UNIT = 7047,
        IDC_SPACING_UNIT = 7057,
    };
    // The rows of the 'Save as default' dialog: label and value.
    using DefaultsRows = std::vector<std::pair<std::string, std::string>>;
    using SaveAsDefaultsHandler = std::function<void(const CTextTTFSettings&, const DefaultsRows&)>;

    explicit CTextTTFDlg(QWidget* parent = nullptr);

    CTextTTFSettings m_settings;
    // The font's value name: face name and style, " (TrueType)".
    std::string m_strValueName;

    std::function<std::vector<std::string>()> m_listFontFamilies;
    // The installed family the system draws in place of a face it lacks
    // ("" when it names none).
    std::function<std::string(const std::string& face)> m_familyInPlaceOf;
    std::function<std::string(const std::string& face, int style)> m_findFontFile;
    // Asks for a font file by hand; "" when none was chosen.
    std::function<std::string()> m_selectFontFile;
    // 'Save as defaults': gets the settings as shown and the rows to confirm.
    SaveAsDefaultsHandler m_saveAsDefaults;

    DefaultsRows GetDefaultsRows() const;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void BuildControls();
    int SelectFontInForce();
    void FillStyleList(bool onlyFound);
    void OnFontChosen();
    void OnStyleChosen();
    void OnSizeChosen();
    void OnHeightTyped();
    void OnSpacingLeft();
    void OnColor();
    void OnSaveAsDefaults();
    void ShowHeight(double height);
    void UpdatePreview();

    QTextEdit* m_pPreview = nullptr;
    bool m_bSettingByCode = false;
};
