/*
 * Runs three modal forms over tool library records. Each takes its record by value, copies it to
 * the controls when it opens and reads the controls back on OK. A name passes the same stages in
 * all three: not empty, not blank, then not already taken according to the database table. The
 * last stage is skipped when the name equals the old one apart from case. A failed check returns
 * with the window still open, and only a full pass reaches EndDialog with IDOK, after which the
 * caller reads m_fields.
 */
#include "tools/editor/ui/EditorDialogs.h"

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/services/Database.h"
#include "platform/ui/FieldEntry.h"
#include "tools/database/ToolMaterialTable.h"
#include "tools/database/ToolMfrTable.h"
#include "tools/database/ToolTypeTable.h"
#include "tools/editor/ui/EditorLists.h"

#include <QCheckBox>

// The base class is initialised before m_fields, so fields.caption is read before the move takes
// the record's contents.
CManufacturerDlg::CManufacturerDlg(tooldb::ManufacturerFields fields, QWidget* parent)
    : platform::Dialog(parent, fields.caption), m_fields(std::move(fields))
{
    SetHelpContext(platform::kDialogHelpBase + 3223);
    AddEdit(IDC_NAME, "Tool library name");
    BeginGroup(IDC_UNITS_GROUP, "Database units");
    AddRadioButton(IDC_INCH, "Inch", true);
    AddRadioButton(IDC_MM, "MM");
    EndGroup();
    AddMultiLineEdit(IDC_REMARKS, "Remarks");
    // The question reads before its box.
    AddCheckBox(IDC_COPY, "Copy data from an existing library ?")->setLayoutDirection(Qt::RightToLeft);
    AddComboBox(IDC_COPY_FROM, "Copy from", false, true, IDC_COPY_FROM_LABEL);
    AddOkCancel("&OK", "&Cancel");
    AddHelpButton();
    OnClicked(IDC_COPY, [this] { UpdateControls(); });
    // Both unit buttons store the unit before refreshing, because UpdateControls picks the library
    // list from m_fields.units and not from the buttons. OnOK relies on this too, as it does not
    // read the buttons.
    OnClicked(IDC_INCH, [this] {
        m_fields.units = 0;
        UpdateControls();
    });
    OnClicked(IDC_MM, [this] {
        m_fields.units = 1;
        UpdateControls();
    });
}

bool CManufacturerDlg::OnInitDialog()
{
    SetDlgItemText(IDC_NAME, m_fields.name);
    SetDlgItemText(IDC_REMARKS, m_fields.remarks);
    if (m_fields.units == 0 || m_fields.units == 1)
        CheckRadioButton(IDC_INCH, IDC_MM, m_fields.units == 0 ? IDC_INCH : IDC_MM);
    // The box has to be set before UpdateControls, which reads it back to decide whether the list
    // can be used.
    CheckDlgButton(IDC_COPY, m_fields.copyFlag);
    UpdateControls();
    return true;
}

// Runs at opening and at each click on a unit button or the copy box. The list is emptied every
// time, so a library picked earlier is lost and, with the box ticked, the first row is selected
// again.
void CManufacturerDlg::UpdateControls()
{
    ResetContent(IDC_COPY_FROM);
    tooleditor::CollectedRows rows;
    int any = 0;
    {
        CToolMfrTable table;
        // The collector answers for whatever list id it is asked for, so the rows land in it and
        // are moved to the combo box below. Unit 1 asks with 2, any other unit with 3.
        any = table.FillManufacturerList(IDC_COPY_FROM, 1, &rows, m_fields.units == 1 ? 2 : 3);
    }
    for (const auto& [text, item] : rows.rows)
        SetItemData(IDC_COPY_FROM, AddString(IDC_COPY_FROM, text), item);
    if (!any && rows.rows.empty()) {
        for (int id : {IDC_COPY, IDC_COPY_FROM, IDC_COPY_FROM_LABEL})
            EnableDlgItem(id, false);
        return;
    }
    const bool copy = IsDlgButtonChecked(IDC_COPY) != 0;
    if (copy && GetCount(IDC_COPY_FROM) > 0)
        SetCurSel(IDC_COPY_FROM, 0);
    EnableDlgItem(IDC_COPY_FROM, copy);
    EnableDlgItem(IDC_COPY_FROM_LABEL, copy);
    if (m_fields.editFlag) {
        // An existing library keeps its units and is not filled by copying.
        for (int id : {IDC_UNITS_GROUP, IDC_INCH, IDC_MM, IDC_COPY, IDC_COPY_FROM, IDC_COPY_FROM_LABEL})
            EnableDlgItem(id, false);
    }
}

void CManufacturerDlg::OnOK()
{
    m_fields.name = GetDlgItemText(IDC_NAME);
    m_fields.remarks = GetDlgItemText(IDC_REMARKS);
    m_fields.copyFlag = IsDlgButtonChecked(IDC_COPY);
    if (m_fields.name.empty()) {
        platform::DoMessageBox(platform::LoadString(40259));
        GotoDlgCtrl(IDC_NAME);
        return;
    }
    if (!platform::CheckNameNotBlank(*this, IDC_NAME, m_fields.name))
        return;
    // A library must not count as its own duplicate: with the old name "Steel", typing "STEEL"
    // skips the lookup and is accepted.
    if (!platform::Database::EqualNoCase(m_fields.name, m_fields.oldName)) {
        long existing = -1;
        CToolMfrTable table;
        if (table.FindLibraryIdByName(m_fields.name, existing) && existing > 0) {
            platform::ShowFieldErrorId(*this, IDC_NAME, 50240);
            return;
        }
    }
    // Stays -1 unless the box is ticked and a row is selected; otherwise it becomes the item value
    // that UpdateControls attached to that row.
    m_nCopySource = -1;
    const int sel = GetCurSel(IDC_COPY_FROM);
    if (m_fields.copyFlag && sel >= 0)
        m_nCopySource = static_cast<long>(GetItemData(IDC_COPY_FROM, sel));
    EndDialog(platform::IDOK);
}

CToolMaterialDlg::CToolMaterialDlg(tooldb::ToolMaterialFields fields, const std::string& title, QWidget* parent)
    : platform::Dialog(parent, title), m_fields(std::move(fields))
{
    SetHelpContext(platform::kDialogHelpBase + 3012);
    AddEdit(IDC_NAME, "Tool material");
    SetLimitText(IDC_NAME, 80);
    AddOkCancel("&OK", "&Cancel");
    // The tool material window's Help button has an id of its own.
    AddHelpButton(5074);
}

bool CToolMaterialDlg::OnInitDialog()
{
    SetDlgItemText(IDC_NAME, m_fields.name);
    return true;
}

void CToolMaterialDlg::OnOK()
{
    m_fields.name = GetDlgItemText(IDC_NAME);
    if (m_fields.name.empty()) {
        platform::DoMessageBox(platform::LoadString(40055));
        GotoDlgCtrl(IDC_NAME);
        return;
    }
    if (!platform::CheckNameNotBlank(*this, IDC_NAME, m_fields.name))
        return;
    if (!platform::Database::EqualNoCase(m_fields.name, m_fields.oldName)) {
        CToolMaterialTable table;
        // The check is handed the whole record, so m_fields.name must already hold the typed text
        // at this point.
        if (!table.IsToolMaterialUnique(&m_fields)) {
            platform::ShowFieldErrorId(*this, IDC_NAME, 40056);
            return;
        }
    }
    EndDialog(platform::IDOK);
}

CToolTypeDlg::CToolTypeDlg(tooldb::ToolTypeFields fields, const std::string& title, QWidget* parent)
    : platform::Dialog(parent, title), m_fields(std::move(fields))
{
    SetHelpContext(platform::kDialogHelpBase + 3009);
    AddEdit(IDC_NAME, "Tool type");
    SetLimitText(IDC_NAME, 60);
    AddEdit(IDC_CLASS, "Tool class");
    BeginRow();
    AddEdit(IDC_SAFE_HEIGHT, "Safe height");
    AddStatic(IDC_UNITS, "mm");
    EndRow();
    BeginRow();
    AddEdit(IDC_FEED_RATIO, "Z feed rate     =    ");
    AddStatic(platform::IDC_STATIC, "x     XY feed rate");
    EndRow();
    AddOkCancel("&OK", "&Cancel");
    AddHelpButton();
}

bool CToolTypeDlg::OnInitDialog()
{
    SetDlgItemText(IDC_NAME, m_fields.name);
    // The class text is found by offset, so class 3 shows string 25033. The box is for display
    // only: OnOK takes the class from the record.
    SetDlgItemText(IDC_CLASS, platform::LoadString(25030u + static_cast<unsigned>(m_fields.toolClass)));
    EnableDlgItem(IDC_CLASS, false);
    SetDlgItemText(IDC_UNITS, platform::LoadString(m_fields.libraryIsInch == 1 ? 25085 : 25086));
    // Five decimals are needed to show the smallest feed ratio OnOK accepts, 0.00001; with four it
    // would read as 0.0000.
    platform::SetDlgItemDouble(*this, IDC_SAFE_HEIGHT, "%.5f", m_fields.safeHeight);
    platform::SetDlgItemDouble(*this, IDC_FEED_RATIO, "%.5f", m_fields.feedRatio);
    return true;
}

void CToolTypeDlg::OnOK()
{
    // The checks work on a copy, so a late refusal leaves m_fields as it was: a good new name with
    // a safe height of 0 changes nothing.
    tooldb::ToolTypeFields f = m_fields;
    f.name = GetDlgItemText(IDC_NAME);
    if (f.name.empty()) {
        platform::ShowFieldErrorId(*this, IDC_NAME, 50027);
        return;
    }
    if (!platform::CheckNameNotBlank(*this, IDC_NAME, f.name))
        return;
    {
        CToolTypeTable table(f.toolClass, f.libraryId);
        if (!platform::Database::EqualNoCase(f.name, f.oldName) && !table.IsToolTypeNameUnique(f)) {
            platform::ShowFieldErrorId(*this, IDC_NAME, 40050);
            return;
        }
    }
    // The reads stop at the first failure, so the user gets one message at a time. A safe height
    // of 0 is under the lower limit and is refused with 40051 before the feed ratio is looked at.
    if (!platform::GetDlgItemDoubleId(*this, IDC_SAFE_HEIGHT, f.safeHeight, 0.0001, 99999.999, 40051) ||
        !platform::GetDlgItemDoubleId(*this, IDC_FEED_RATIO, f.feedRatio, 0.00001, 1.0, 40052))
        return;
    m_fields = f;
    EndDialog(platform::IDOK);
}
