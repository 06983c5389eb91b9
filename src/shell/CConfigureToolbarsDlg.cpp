/*
 * Edits the toolbar and tool tip switches through public members, which DoDataExchange ties to the
 * check boxes. OnInitDialog moves the turning and single motions values one box up before the
 * boxes are filled, and OnOK reads the boxes and moves the values back. Between the two,
 * m_bMilling holds the turning switch and m_bTurning that of single motions.
 */
#include "shell/CConfigureToolbarsDlg.h"

#include "platform/base/MessageService.h"
#include "platform/ui/DataExchange.h"

CConfigureToolbarsDlg::CConfigureToolbarsDlg(QWidget* parent) : platform::Dialog(parent, "Configure toolbars")
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    AddCheckBox(IDC_VIEW, "View");
    AddCheckBox(IDC_DRAW, "Draw");
    AddCheckBox(IDC_EDIT, "Edit");
    AddCheckBox(IDC_MILLING, "Milling operations");
    AddCheckBox(IDC_DRILLING, "Drilling operations");
    AddCheckBox(IDC_TURNING, "Turning operations");
    AddCheckBox(IDC_SINGLE_MOTIONS, "Single motions");
    AddCheckBox(IDC_TOOLBAR_TIPS, "Show tool tips for tool bar");
    AddCheckBox(IDC_OBJECT_TIPS, "Show tool tips for geometric objects");
    AddOkCancel();
    // The two tip switches flip in their members at each click, without waiting for OK.
    OnClicked(IDC_TOOLBAR_TIPS, [this] { m_bToolBarToolTips = m_bToolBarToolTips ? 0 : 1; });
    OnClicked(IDC_OBJECT_TIPS, [this] { m_bObjectToolTips = m_bObjectToolTips ? 0 : 1; });
}

void CConfigureToolbarsDlg::DoDataExchange(platform::DataExchange& dx)
{
    dx.Check(IDC_VIEW, m_bView);
    dx.Check(IDC_DRAW, m_bDraw);
    dx.Check(IDC_EDIT, m_bEdit);
    dx.Check(IDC_MILLING, m_bMilling);
    dx.Check(IDC_DRILLING, m_bDrilling);
    dx.Check(IDC_TURNING, m_bTurning);
    dx.Check(IDC_SINGLE_MOTIONS, m_bSingleMotions);
    dx.Check(IDC_TOOLBAR_TIPS, m_bToolBarToolTips);
    dx.Check(IDC_OBJECT_TIPS, m_bObjectToolTips);
}

bool CConfigureToolbarsDlg::OnInitDialog()
{
    // The turning program: the first box edits turning, the second single
    // motions; the single-motions box itself is not offered. (Each box takes
    // the value it stands for, so turning moves up before it is replaced.)
    m_bMilling = m_bTurning;
    m_bTurning = m_bSingleMotions;
    SetDlgItemText(IDC_MILLING, GetDlgItemText(IDC_TURNING));
    SetDlgItemText(IDC_TURNING, GetDlgItemText(IDC_SINGLE_MOTIONS));
    EnableDlgItem(IDC_SINGLE_MOTIONS, false);
    ShowDlgItem(IDC_SINGLE_MOTIONS, false);
    // Fills the boxes only after the move: with turning 1 and single motions 0, the first box is
    // checked and the second is not.
    UpdateData(false);
    return true;
}

void CConfigureToolbarsDlg::OnOK()
{
    // When the exchange fails the dialog stays open with the values not yet moved back.
    if (!UpdateData(true))
        return;
    // Single motions must take its value before m_bTurning is overwritten. Milling has no box of
    // its own here, so it ends as 0.
    m_bSingleMotions = m_bTurning;
    m_bTurning = m_bMilling;
    m_bMilling = 0;
    EndDialog(platform::IDOK);
}
