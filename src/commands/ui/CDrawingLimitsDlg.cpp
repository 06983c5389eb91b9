/*
 * Shows the four limits held in the dialog's members as text and takes them back when OK is
 * pressed. The members must hold the values to show before OnInitDialog runs. OnOK collects all
 * four entries in a local array and copies them to the members only after each one evaluates and
 * the set passes the range check, so a refused entry leaves the members unchanged and the dialog
 * open.
 */
#include "commands/ui/CDrawingLimitsDlg.h"

#include "commands/CCoordinateEdit.h"
#include "commands/DrawingSettings.h"
#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"

CDrawingLimitsDlg::CDrawingLimitsDlg(QWidget* parent) : platform::Dialog(parent, "Drawing area limits")
{
    SetHelpContext(platform::kDialogHelpBase + 3011);
    // Rows per axis under the column headings, so the two minima stand one
    // under the other and the two maxima likewise.
    BeginGrid(3);
    AddStatic(platform::IDC_STATIC, "");
    AddStatic(platform::IDC_STATIC, "Minimum");
    AddStatic(platform::IDC_STATIC, "Maximum");
    AddStatic(platform::IDC_STATIC, "X");
    AddEdit(kYMin);
    AddEdit(kYMax);
    // This row keeps the grid's three-cell rhythm; OnInitDialog hides and disables it.
    AddStatic(kUnusedLabel, "Y");
    AddEdit(kUnusedMin);
    AddEdit(kUnusedMax);
    AddStatic(platform::IDC_STATIC, "Z");
    AddEdit(kXMin);
    AddEdit(kXMax);
    EndGrid();
    AddOkCancel();
}

bool CDrawingLimitsDlg::OnInitDialog()
{
    for (int id : {kUnusedLabel, kUnusedMin, kUnusedMax}) {
        ShowDlgItem(id, false);
        EnableDlgItem(id, false);
    }
    SetDlgItemText(kUnusedMin, "0");
    SetDlgItemText(kUnusedMax, "0");
    SetDlgItemText(kYMin, platform::FormatGeneral(m_dYMin, 10));
    SetDlgItemText(kYMax, platform::FormatGeneral(m_dYMax, 10));
    SetDlgItemText(kXMin, platform::FormatGeneral(m_dXMin, 10));
    SetDlgItemText(kXMax, platform::FormatGeneral(m_dXMax, 10));
    return true;
}

void CDrawingLimitsDlg::OnOK()
{
    double v[4] = {};
    // The order fixes the meaning of v: Y minimum, Y maximum, X minimum, X maximum, as CheckLimits
    // and the assignments below expect.
    const int ids[4] = {kYMin, kYMax, kXMin, kXMax};
    for (int i = 0; i < 4; ++i) {
        if (!CCoordinateEdit::EvaluateEntry(GetDlgItemText(ids[i]), v[i])) {
            platform::ShowMessageId(40001, platform::MB_OK);
            GotoDlgCtrl(ids[i]);
            SetSel(ids[i], 0, -1);
            return;
        }
    }
    const unsigned message = drawingsettings::CheckLimits(v[0], v[1], v[2], v[3]);
    if (message != 0) {
        platform::ShowMessageId(message, platform::MB_OK);
        // The message tells a maximum (40005) from a minimum (40004) but not the axis, so Y is
        // tested again and X is taken otherwise: v[1] = 100000 selects kYMax, v[1] = 500 selects
        // kXMax. Other messages leave the focus alone.
        const int focus = message == 40005 ? (v[1] > 99999.999 ? kYMax : kXMax)
                        : message == 40004 ? (v[0] < -99999.999 ? kYMin : kXMin)
                                           : -1;
        if (focus != -1) {
            GotoDlgCtrl(focus);
            SetSel(focus, 0, -1);
        }
        return;
    }
    m_dYMin = v[0];
    m_dYMax = v[1];
    m_dXMin = v[2];
    m_dXMax = v[3];
    EndDialog(platform::IDOK);
}
