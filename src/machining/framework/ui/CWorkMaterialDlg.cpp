/*
 * Lets the user edit the name and cutting forces of one workpiece material, held in public members
 * that the opener sets before the run and reads after it. DoDataExchange ties those members to the
 * edit fields. OK tests the name first, then three of the forces, and copies the fields into the
 * members only when these tests have passed, so a refused entry keeps the dialog open with the
 * members as they were.
 */
#include "machining/framework/ui/CWorkMaterialDlg.h"

#include <QWidget>

#include "platform/base/MessageService.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FieldEntry.h"
#include "tools/database/WpMaterialTable.h"

CWorkMaterialDlg::CWorkMaterialDlg(QWidget* parent) : platform::Dialog(parent)
{
    SetHelpContext(platform::kDialogHelpBase + 3015);
    AddEdit(5099, "Workpiece material");
    AddStatic(6877, "Specific cutting force");
    AddEdit(7135, "Drilling operations");
    AddEdit(7138, "Turning operations");
    AddEdit(7140, "Grooving and parting operations");
    AddStatic(6890, "Specific cutting force");
    AddStatic(6872, "Specific cutting factor");
    BeginRow();
    AddStatic(6873, "Milling operations");
    AddEdit(7123);
    AddEdit(7142);
    EndRow();
    AddOkCancel();
    AddButton(5074, "&Help");
    OnClicked(5074, [this] { OnHelp(); });
}

void CWorkMaterialDlg::DoDataExchange(platform::DataExchange& dx)
{
    dx.Text(5099, m_strName);
    dx.Text(7135, m_dDrillingForce);
    dx.Text(7140, m_dGroovingForce);
    dx.Text(7123, m_dMillingForce);
    dx.Text(7138, m_dTurningForce);
    dx.Text(7142, m_dMillingFactor);
}

bool CWorkMaterialDlg::OnInitDialog()
{
    setWindowTitle(QString::fromStdString(m_strCaption));
    // The milling fields are hidden, not removed: DoDataExchange still names 7123 and 7142, so
    // both controls must exist.
    for (int id : {7123, 7142, 6873, 6890, 6872})
        ShowDlgItem(id, false);
    for (int id : {6877, 6890, 6872})
        SetControlTextColor(id, platform::RGB(0, 0, 255));
    return true;
}

bool CWorkMaterialDlg::CheckName()
{
    const std::string name = GetDlgItemText(5099);
    // An empty name has its own message, so it is caught before the blank test.
    if (name.empty()) {
        platform::ShowFieldErrorId(*this, 5099, 50029);
        return false;
    }
    if (!platform::CheckNameNotBlank(*this, 5099, name))
        return false;
    // The table compares the typed name itself; it never becomes SQL text.
    CWpMaterialTable table;
    if (!table.IsWorkPieceNameUnique(name, m_strPreviousName)) {
        // The range 0 to -1 selects the whole name, so typing replaces the refused one.
        SetSel(5099, 0, -1);
        GotoDlgCtrl(5099);
        return false;
    }
    return true;
}

void CWorkMaterialDlg::OnOK()
{
    if (!CheckName())
        return;
    // The checks parse into this scratch array, not the members. Values and ids pair by index, so
    // both lists must keep the same order. The lower limit 0.0001 refuses a force of 0, which is
    // what the members start with.
    double forces[3] = {m_dDrillingForce, m_dGroovingForce, m_dTurningForce};
    const int ids[3] = {7135, 7140, 7138};
    for (int i = 0; i < 3; ++i)
        if (!platform::GetDlgItemDoubleId(*this, ids[i], forces[i], 0.0001, 99999.999, 40058))
            return;
    if (!UpdateData(true))
        return;
    EndDialog(platform::IDOK);
}
