#include "tools/editor/ui/CCombinationToolDlg.h"

#include "platform/base/MessageService.h"
#include "platform/ui/FieldEntry.h"
#include "tools/editor/CombinationToolCheck.h"
#include "tools/editor/ui/DialogFieldSource.h"

#include <string>

namespace detail_CCombinationToolDlg {
std::string Column(const char* what, int k) { return "dStep" + std::to_string(k + 1) + what; }
}  // namespace detail_CCombinationToolDlg

CCombinationToolDlg::CCombinationToolDlg(const tooldb::ToolDbRecord& values, QWidget* parent)
    : platform::Dialog(parent, "Combination tool"), m_values(values)
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    using F = tooleditor::CombinationFields;
    BeginRow();
    AddStatic(platform::IDC_STATIC, "");
    AddStatic(platform::IDC_STATIC, "Diameter");
    AddStatic(platform::IDC_STATIC, "Length");
    AddStatic(platform::IDC_STATIC, "Angle");
    EndRow();
    for (int k = 0; k < 5; ++k) {
        BeginRow();
        AddStatic(platform::IDC_STATIC, "Step " + std::to_string(k + 1));
        AddEdit(F::Diameter(k));
        AddEdit(F::Length(k));
        AddEdit(F::Angle(k));
        EndRow();
    }
    AddEdit(F::kLengthFromHolder, "Length from holder face");
    AddStatic(platform::IDC_STATIC, "Hand of tool");
    AddRadioButton(IDC_LEFT, "Left", true);
    AddRadioButton(IDC_RIGHT, "Right ");
    AddOkCancel("&OK", "&Cancel");
}

bool CCombinationToolDlg::OnInitDialog()
{
    using F = tooleditor::CombinationFields;
    namespace d = detail_CCombinationToolDlg;
    for (int k = 0; k < 5; ++k) {
        platform::SetDlgItemDouble(*this, F::Diameter(k), "%.5f", m_values.GetDouble(d::Column("Diameter", k)));
        platform::SetDlgItemDouble(*this, F::Length(k), "%.5f", m_values.GetDouble(d::Column("Length", k)));
        platform::SetDlgItemDouble(*this, F::Angle(k), "%.5f", m_values.GetDouble(d::Column("Angle", k)));
        for (int id : {F::Diameter(k), F::Length(k), F::Angle(k)})
            EnableDlgItem(id, m_bViewOnly == 0);
    }
    platform::SetDlgItemDouble(*this, F::kLengthFromHolder, "%.5f", m_values.GetDouble("dLengthFromHolderFace"));
    EnableDlgItem(F::kLengthFromHolder, m_bViewOnly == 0);
    const long hand = m_values.Has("nHand") ? m_values.GetLong("nHand") : -1;
    if (hand == 0 || hand == 1)
        CheckRadioButton(IDC_LEFT, IDC_RIGHT, hand == 0 ? IDC_LEFT : IDC_RIGHT);
    EnableDlgItem(IDC_LEFT, m_bViewOnly == 0);
    EnableDlgItem(IDC_RIGHT, m_bViewOnly == 0);
    return true;
}

void CCombinationToolDlg::OnOK()
{
    namespace d = detail_CCombinationToolDlg;
    if (m_bViewOnly != 0) {
        EndDialog(platform::IDOK);
        return;
    }
    tooleditor::DialogFieldSource fields(*this);
    tooleditor::CombinationToolValues v;
    if (!tooleditor::ValidateCombinationTool(fields, v))
        return;
    for (int k = 0; k < 5; ++k) {
        m_values.Set(d::Column("Diameter", k), v.diameter[k]);
        m_values.Set(d::Column("Length", k), v.length[k]);
        m_values.Set(d::Column("Angle", k), v.angle[k]);
    }
    m_values.Set("dLengthFromHolderFace", v.lengthFromHolder);
    m_values.Set("nNumOfSteps", v.steps);
    const int checked = GetCheckedRadioButton(IDC_LEFT, IDC_RIGHT);
    if (checked != 0)
        m_values.Set("nHand", checked == IDC_LEFT ? 0 : 1);
    EndDialog(platform::IDOK);
}
