/*
 * Edits a layer's settings in public members without touching the layer: the caller fills them
 * before running the dialog and copies them back after IDOK. The colours go their own way, as a
 * colour button writes m_colors at once and repaints its swatch, while name, visibility and the
 * recolour choice pass through DoDataExchange. OnOK fetches those fields first and closes the
 * dialog only if the name is filled in and not used by another layer.
 */
#include "geometry/ui/CLayerSettingsDlg.h"

#include <QColor>
#include <QColorDialog>
#include <QLabel>
#include <QPalette>

#include <algorithm>
#include <cctype>

#include "platform/ui/DataExchange.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

namespace detail_layerSettingsDlg {

// Same order as m_colors and as the index given to AddColorRow; one index from 0 to 3 selects
// colour, swatch and button.
constexpr int kSwatchIds[4] = {CLayerSettingsDlg::IDC_SWATCH_COLOR,
                               CLayerSettingsDlg::IDC_SWATCH_CONTOUR,
                               CLayerSettingsDlg::IDC_SWATCH_SHAPE,
                               CLayerSettingsDlg::IDC_SWATCH_UNDERCUT};

QColor ToQColor(platform::COLORREF c)
{
    return QColor(platform::GetRValue(c), platform::GetGValue(c), platform::GetBValue(c));
}

// Sizes are compared first, so std::equal cannot run past the end of b. The casts matter because
// std::tolower is undefined for negative char values. "Top" and "TOP" count as equal.
bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace detail_layerSettingsDlg

// The layer list is borrowed and must outlive the dialog. A null list turns the duplicate name
// check off.
CLayerSettingsDlg::CLayerSettingsDlg(const CLayerTable::LayerList* layers, QWidget* parent)
    : Dialog(parent, "Layer settings"), m_pLayers(layers)
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    AddEdit(IDC_LAYER_NAME, "Layer name");
    BeginGroup(platform::IDC_STATIC, "Visibility");
    AddRadioButton(IDC_VISIBLE_ON, "On", true);
    AddRadioButton(IDC_VISIBLE_OFF, "Off");
    EndGroup();
    AddStatic(IDC_COLOR_GROUP, "Color");
    AddColorRow("Basic objects", platform::IDC_STATIC, IDC_SWATCH_COLOR, IDC_BUTTON_COLOR, 0);
    AddColorRow("Contours", platform::IDC_STATIC, IDC_SWATCH_CONTOUR, IDC_BUTTON_CONTOUR, 1);
    AddColorRow("Shapes", IDC_SHAPES_LABEL, IDC_SWATCH_SHAPE, IDC_BUTTON_SHAPE, 2);
    AddColorRow("Undercuts", platform::IDC_STATIC, IDC_SWATCH_UNDERCUT, IDC_BUTTON_UNDERCUT, 3);
    AddCheckBox(IDC_RECOLOR, "  Change the color of existing objects");
    AddOkCancel();
    // The group label stands out in blue.
    if (auto* label = Item<QLabel>(IDC_COLOR_GROUP)) {
        QPalette palette = label->palette();
        // In a COLORREF the high colour byte is blue, so 0xFF0000 is pure blue, not red.
        palette.setColor(QPalette::WindowText, detail_layerSettingsDlg::ToQColor(0xFF0000));
        label->setPalette(palette);
    }
}

void CLayerSettingsDlg::AddColorRow(const std::string& label, int labelId, int swatchId,
                                    int buttonId, int index)
{
    BeginRow();
    AddStatic(labelId, label);
    auto* swatch = new QLabel;
    swatch->setMinimumSize(40, 16);
    // Without this the label would not paint its palette's Window colour, and that colour is the
    // swatch.
    swatch->setAutoFillBackground(true);
    AddControl(swatchId, swatch);
    AddButton(buttonId, "Color");
    EndRow();
    // The index is captured by value because the handler runs long after this call has returned.
    OnClicked(buttonId, [this, index] { OnColorButton(index); });
}

bool CLayerSettingsDlg::OnInitDialog()
{
    SetDlgItemText(IDC_SHAPES_LABEL, platform::LoadString(25199));
    // Id 0 means a layer still to be added, which has no existing objects to recolour. The caller
    // must therefore set m_nLayerId before the dialog is initialised.
    if (m_nLayerId == 0) {
        ShowDlgItem(IDC_RECOLOR, false);
        EnableDlgItem(IDC_RECOLOR, false);
    }
    if (m_nLayerId >= 1 && m_nLayerId <= 4)
        EnableDlgItem(IDC_LAYER_NAME, false);  // the fixed layers keep their names
    // The swatches are painted here rather than in the constructor because callers set m_colors
    // after construction.
    for (int i = 0; i < 4; ++i)
        PaintSwatch(i);
    return true;
}

void CLayerSettingsDlg::DoDataExchange(platform::DataExchange& dx)
{
    dx.Text(IDC_LAYER_NAME, m_strName);
    dx.Radio(IDC_VISIBLE_ON, m_nVisibility);
    dx.Check(IDC_RECOLOR, m_nRecolor);
}

void CLayerSettingsDlg::PaintSwatch(int index)
{
    auto* swatch = Item<QLabel>(detail_layerSettingsDlg::kSwatchIds[index]);
    if (!swatch)
        return;
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, detail_layerSettingsDlg::ToQColor(m_colors[index]));
    swatch->setPalette(palette);
    swatch->update();
}

// Reads the colour back from the label's palette, where PaintSwatch put it, not from m_colors. A
// missing swatch gives 0, which is also black.
platform::COLORREF CLayerSettingsDlg::GetSwatchColor(int index) const
{
    const auto* swatch = Item<QLabel>(detail_layerSettingsDlg::kSwatchIds[index]);
    if (!swatch)
        return 0;
    const QColor c = swatch->palette().color(QPalette::Window);
    return platform::RGB(c.red(), c.green(), c.blue());
}

bool CLayerSettingsDlg::ChooseColor(platform::COLORREF& color)
{
    const QColor chosen = QColorDialog::getColor(detail_layerSettingsDlg::ToQColor(color), this);
    // Qt returns an invalid colour when the user cancels; the caller's colour then stays
    // unchanged.
    if (!chosen.isValid())
        return false;
    color = platform::RGB(chosen.red(), chosen.green(), chosen.blue());
    return true;
}

void CLayerSettingsDlg::OnColorButton(int index)
{
    // Works on a copy, so m_colors changes only after a colour has been accepted.
    platform::COLORREF color = m_colors[index];
    if (!ChooseColor(color))
        return;
    m_colors[index] = color;
    PaintSwatch(index);
}

bool CLayerSettingsDlg::NameIsTaken(const std::string& name) const
{
    if (!m_pLayers)
        return false;
    for (const auto& layer : *m_pLayers) {
        // The layer being edited is skipped, so it can keep its name or change just the letter
        // case.
        if (layer->GetId() != m_nLayerId &&
            detail_layerSettingsDlg::SameIgnoringCase(layer->GetName(), name))
            return true;
    }
    return false;
}

void CLayerSettingsDlg::OnOK()
{
    // Must come first: the checks below read m_strName, which this call fills from the edit field.
    // Each failed check returns without EndDialog, so the dialog stays open for correction.
    if (!UpdateData(true))
        return;
    if (m_strName.empty()) {
        platform::DoMessageBox(platform::LoadString(40023), platform::MB_OK | platform::MB_ICONEXCLAMATION);
        GotoDlgCtrl(IDC_LAYER_NAME);
        return;
    }
    if (NameIsTaken(m_strName)) {
        platform::DoMessageBox(platform::LoadString(40024), platform::MB_OK | platform::MB_ICONEXCLAMATION);
        GotoDlgCtrl(IDC_LAYER_NAME);
        SetSel(IDC_LAYER_NAME, 0, -1);
        return;
    }
    EndDialog(platform::IDOK);
}
