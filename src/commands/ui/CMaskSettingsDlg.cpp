/*
 * Turns the bits of m_nMask into check boxes and back, one box per entry of kMaskBits, and writes
 * the members only on OK.
 */
#include "commands/ui/CMaskSettingsDlg.h"

#include "commands/DrawingSettings.h"
#include "platform/base/MessageService.h"

CMaskSettingsDlg::CMaskSettingsDlg(QWidget* parent) : platform::Dialog(parent, "Mask settings")
{
    SetHelpContext(platform::kDialogHelpBase + 3020);
    // Captions pair with kBoxes by index, and so with kMaskBits; reordering one array alone would
    // attach a caption to another type's bit.
    const char* texts[6] = {"&Line", "&Arc", "Poin&ts", "C&ontour", "&Shapes", "&Point pattern"};
    for (int i = 0; i < 6; ++i)
        AddCheckBox(kBoxes[i], texts[i]);
    AddCheckBox(kAcrossLayers, "Search entities across layer");
    AddOkCancel();
}

bool CMaskSettingsDlg::OnInitDialog()
{
    for (int i = 0; i < 6; ++i)
        CheckDlgButton(kBoxes[i], (m_nMask & drawingsettings::kMaskBits[i]) ? 1 : 0);
    CheckDlgButton(kAcrossLayers, m_bAcrossLayers);
    return true;
}

void CMaskSettingsDlg::OnOK()
{
    bool boxes[6];
    for (int i = 0; i < 6; ++i)
        boxes[i] = IsDlgButtonChecked(kBoxes[i]) != 0;
    // The old mask goes in along with the boxes, so m_nMask is both input and result.
    m_nMask = drawingsettings::MaskFromBoxes(m_nMask, boxes);
    m_bAcrossLayers = IsDlgButtonChecked(kAcrossLayers);
    EndDialog(platform::IDOK);
}
