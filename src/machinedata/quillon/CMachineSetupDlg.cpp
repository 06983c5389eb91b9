/*
 * Asks for the machine and controller names in two edits; callers may preset the string members
 * and read them back after OK.
 */
#include "machinedata/quillon/CMachineSetupDlg.h"

#include "platform/ui/DataExchange.h"

#include <QLineEdit>

CMachineSetupDlg::CMachineSetupDlg(QWidget* parent) : platform::Dialog(parent, "Machine setup")
{
    // The file holds 49 characters of each name.
    AddEdit(IDC_MACHINE_NAME, "Machine name")->setMaxLength(49);
    AddEdit(IDC_CONTROLLER, "Controller")->setMaxLength(49);
    AddOkCancel();
}

void CMachineSetupDlg::DoDataExchange(platform::DataExchange& dx)
{
    dx.Text(IDC_MACHINE_NAME, m_strMachineName);
    dx.Text(IDC_CONTROLLER, m_strController);
}
