/*
 * Edits copies of the NC mode's preferences: DoDataExchange moves them between the public members
 * and the controls, so the caller fills the members before DoModal and stores them itself after
 * OK. The machine's position comes through the callback m_loadFromMachine, which leaves the
 * reading of the file to the caller.
 */
#include "ncmode/ui/CNCPreferencesDlg.h"

#include "platform/ui/DataExchange.h"

CNCPreferencesDlg::CNCPreferencesDlg(QWidget* parent) : platform::Dialog(parent, "Preferences")
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    AddCheckBox(IDC_AFTER_OPENING, "Check syntax after opening a file");
    AddCheckBox(IDC_AFTER_TOOLS, "Check syntax after selecting the tools");
    AddCheckBox(IDC_CRC, "Enable CRC");
    AddCheckBox(IDC_BLOCK_SKIP, "Enable block skip");
    BeginGroup(IDC_POSITION_GROUP, "Initial tool position");
    AddEdit(IDC_X, "X");
    AddEdit(IDC_Y, "Y", IDC_Y_LABEL);
    AddEdit(IDC_Z, "Z");
    EndGroup();
    AddButton(IDC_LOAD, "Load from machine");
    AddOkCancel();
    SetControlTextColor(IDC_POSITION_GROUP, platform::RGB(0, 0, 255));
    OnClicked(IDC_LOAD, [this] { OnLoadFromMachine(); });
}

bool CNCPreferencesDlg::OnInitDialog()
{
    // The Y of the tool change position travels with the dialog, unseen.
    ShowDlgItem(IDC_Y, false);
    ShowDlgItem(IDC_Y_LABEL, false);
    return platform::Dialog::OnInitDialog();
}

void CNCPreferencesDlg::DoDataExchange(platform::DataExchange& dx)
{
    dx.Check(IDC_AFTER_OPENING, m_bAfterOpening);
    dx.Check(IDC_AFTER_TOOLS, m_bAfterTools);
    dx.Check(IDC_CRC, m_bCRC);
    dx.Check(IDC_BLOCK_SKIP, m_bBlockSkip);
    dx.Text(IDC_X, m_dX);
    dx.Text(IDC_Y, m_dY);
    dx.Text(IDC_Z, m_dZ);
}

void CNCPreferencesDlg::OnLoadFromMachine()
{
    // The callback writes straight into the members, the hidden Y included, and UpdateData(false)
    // brings them to the controls. Without a callback the position stays as it was.
    if (m_loadFromMachine)
        m_loadFromMachine(m_dX, m_dY, m_dZ);
    UpdateData(false);
}
