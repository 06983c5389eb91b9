/*
 * Lets the user describe a milling form tool and preview its profile. Opening the dialog fills the
 * class list and the list of shape files, then selects what the caller put into the public
 * members; the same members carry the result back after OK. While the dialog is open the form tool
 * class is kept as a string id, 25030 above the class number, and OnOK turns it back. OK and the
 * preview both pass through ValidateFields first, so neither works on unchecked entries.
 */
#include "tools/selection/ui/CFormMillDlg.h"

#include <QComboBox>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/base/ErrorLog.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FieldEntry.h"
#include "tools/model/ToolFactory.h"
#include "tools/model/form/CToolForm.h"
#include "tools/selection/ui/CToolPictureWnd.h"
#include "tools/selection/ui/CToolShapeDlg.h"

namespace detail_CFormMillDlg {

constexpr unsigned kTemplate = 3249;
constexpr double kMaximum = 99999.999;

}  // namespace detail_CFormMillDlg

CFormMillDlg::CFormMillDlg(QWidget* parent) : platform::Dialog(parent, "Form tool")
{
    SetHelpContext(platform::kDialogHelpBase + 3249);
    AddComboBox(5769, "Form tool class");
    AddComboBox(5774, "Shape file name");
    AddEdit(6701, "Length from the holder face");
    AddEdit(7087, "Effective cutting length");
    AddEdit(5126, "Diameter", 7088);
    AddEdit(7118, "Number of teeth");
    BeginGroup(platform::IDC_STATIC, "Hand of tool");
    BeginRow();
    AddRadioButton(5745, "&Left", true);
    AddRadioButton(5746, "&Right");
    EndRow();
    EndGroup();
    AddButton(5744, "&Show tool");
    AddOkCancel("&Ok", "&Cancel");
    AddHelpButton();
    OnSelChange(5769, [this] {
        const int index = GetCurSel(5769);
        if (index == platform::LB_ERR)
            SetCurSel(5769, 0);
        else
            m_nFormToolClass = static_cast<int>(GetItemData(5769, index));
    });
    OnClicked(5745, [this] { m_nHand = 0; });
    OnClicked(5746, [this] { m_nHand = 1; });
    OnClicked(5744, [this] { OnShowTool(); });
    m_runToolShape = [](CToolShapeDlg& dlg) { return dlg.DoModal(); };
    // Set at construction but read only when the dialog opens and when a tool is shown, so a
    // caller can point it to another folder in between.
    platform::GetAppDirectory(m_strShapeFolder);
}

void CFormMillDlg::RemoveExtension(std::string& name)
{
    // Only the last dot counts: "cutter.v2.ft" becomes "cutter.v2", and a name without a dot stays
    // as it is.
    const auto dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
}

void CFormMillDlg::DoDataExchange(platform::DataExchange& dx)
{
    dx.Text(5126, m_dDiameter);
    dx.Text(7087, m_dEffectiveCuttingLength);
    dx.Radio(5745, m_nHand);
    dx.Text(6701, m_dLengthFromHolderFace);
    dx.Text(7118, m_nNumberOfTeeth);
    dx.CBString(5774, m_strShapeFileName);
}

bool CFormMillDlg::OnInitDialog()
{
    ResetContent(5769);
    for (int code = 1; code <= 28; ++code) {
        const int index = AddString(5769, GetToolClassDisplayName(code));
        SetItemData(5769, index, 25030 + code);
    }
    ResetContent(5774);
    std::vector<std::string> names;
    std::error_code error;
    // Given an error code, the iterator's constructor doesn't throw for a folder that can't be
    // opened; it equals the end iterator, and the list stays empty.
    for (const auto& entry : std::filesystem::directory_iterator(m_strShapeFolder, error)) {
        if (entry.path().extension() != ".ft")
            continue;
        std::string name = entry.path().filename().string();
        RemoveExtension(name);
        names.push_back(name);
    }
    // The folder's own order is arbitrary on Linux: list the names sorted.
    std::sort(names.begin(), names.end());
    for (const auto& name : names)
        AddString(5774, name);
    const QString wanted = QString::fromStdString(m_strShapeFileName);
    int found = -1;
    for (int i = 0; i < GetCount(5774) && found < 0; ++i)
        if (!wanted.isEmpty() &&
            QString::fromStdString(GetItemText(5774, i)).compare(wanted, Qt::CaseInsensitive) == 0)
            found = i;
    // An empty or unlisted name is logged and doesn't stop the dialog from opening.
    if (found >= 0)
        SetCurSel(5774, found);
    else
        platform::WriteErrorLog("FormMillDlg", 266, "Shape file name not found.");
    setWindowTitle(QString::fromStdString(m_strCaption));
    if (m_nMode == 2) {
        EnableDlgItem(5774, false);
        EnableDlgItem(5769, false);
    }
    if (m_nClassGiven == 0 && m_nFormToolClass <= 0) {
        SetCurSel(5769, 0);
        m_nFormToolClass = 25031;
    } else {
        // The caller's class number becomes the string id that the item data also uses: class 11
        // turns into 25041. Its text then finds the list entry, with entry 0 as the fallback.
        m_nFormToolClass += 25030;
        const QString name = QString::fromStdString(platform::LoadString(m_nFormToolClass));
        int index = 0;
        if (!name.isEmpty())
            for (int i = 0; i < GetCount(5769); ++i)
                if (QString::fromStdString(GetItemText(5769, i)).startsWith(name, Qt::CaseInsensitive)) {
                    index = i;
                    break;
                }
        SetCurSel(5769, index);
    }
    return true;
}

int CFormMillDlg::ValidateFields()
{
    using namespace detail_CFormMillDlg;
    double value = 0.0;
    // The checks read into locals, so an entry that fails its range leaves the members untouched.
    if (!platform::GetDlgItemDoubleId(*this, 5126, value, 0.00001, kMaximum, 40201, false, 0.0,
                                      true, kTemplate))
        return 0;
    double cutting = 0.0;
    if (!platform::GetDlgItemDoubleId(*this, 7087, cutting, 0.00001, kMaximum, 40202, false, 0.0,
                                      true, kTemplate))
        return 0;
    double holder = 0.0;
    if (!platform::GetDlgItemDoubleId(*this, 6701, holder, 0.00001, kMaximum, 40203, false, 0.0,
                                      true, kTemplate))
        return 0;
    // Equal lengths pass: cutting 30 with holder 30 is accepted, cutting 30 with holder 25 is
    // refused at the holder length field.
    if (holder < cutting) {
        platform::ShowFieldErrorId(*this, 6701, 40204);
        return 0;
    }
    int teeth = 0;
    if (!platform::GetDlgItemIntId(*this, 7118, teeth, 1, 999, 40197, false, 0, kTemplate))
        return 0;
    // The exchange has to come before the shape name test, which reads the member and not the
    // control.
    if (!UpdateData(true))
        return 0;
    if (m_strShapeFileName.empty()) {
        platform::ShowFieldErrorId(*this, 5774, 40597);
        return 0;
    }
    return 1;
}

void CFormMillDlg::OnOK()
{
    if (ValidateFields() == 0)
        return;
    // Undoes the offset added at opening, 25041 back to 11. It must run once and only on the way
    // out, so a failed check returns above it.
    m_nFormToolClass -= 25030;
    EndDialog(platform::IDOK);
}

void CFormMillDlg::OnShowTool()
{
    if (ValidateFields() == 0)
        return;
    UpdateData(true);
    CToolForm tool;
    tool.strShapeFileName = m_strShapeFileName;
    tool.BuildOutlineFrom(m_strShapeFolder);
    {
        // The picture is given the address of the local tool, so the dialog lives in an inner
        // scope and is gone before the tool is.
        CToolShapeDlg dlg;
        dlg.Picture().SetTool(&tool);
        m_runToolShape(dlg);
    }
}
