#include "machining/turning/ui/CMultipassDlg.h"
#include "machining/turning/ui/ContourDialogValues.h"
#include "machining/turning/ui/CSurfaceFinishDlg.h"

#include "machining/framework/defaults/CTavContourZezaDefaults.h"
#include "machining/framework/ui/CSaveAsDefaultDlg.h"
#include "machining/turning/CMachMultipass.h"
#include "machining/turning/ui/AdvancedSheetExchange.h"
#include "machining/turning/ui/TurningPictures.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/FieldEntry.h"

namespace detail_CMultipassDlg {

const int kNumberFields[] = {6114, 6126, 6137, 6149, 6160, 6171, 6274, 6284, 6278, 6288};
const int kCompensation[] = {6272, 6293, 6295};

int Checked(bool on) { return on ? platform::BST_CHECKED : platform::BST_UNCHECKED; }

}  // namespace detail_CMultipassDlg

namespace multipass = detail_CMultipassDlg;

CMultipassDlg::CMultipassDlg(CMachMultipass* operation, CToolData* tool, int inchUnits,
                             CTavDefaults* defaults, int commandId, CContour* blank,
                             CContour* partSection, int editing, QWidget* parent)
    : ContourFamilyDlg(operation, tool, inchUnits, defaults, commandId, blank, partSection, editing,
                       parent)
{
    turning_ui::AddNameApproachAndAllowanceRows(*this, {6292, 6114, 6126, 6137, 6149});
    AddEdit(6160, "Total depth");
    AddEdit(6171, "Depth of cut", 6493);
    BeginRow();
    AddStatic(6496, "Process");
    AddCheckBox(6265, "Roughing");
    AddCheckBox(6267, "Finishing");
    EndRow();
    AddCheckBox(6587, "Constant cutting speed ON ?");
    AddCheckBox(6161, "Omit undercuts ?");
    BeginRow();
    AddStatic(6442, "Nose radius compensation");
    AddRadioButton(6272, "Left", true);
    AddRadioButton(6293, "Right");
    AddRadioButton(6295, "By Software");
    EndRow();
    BeginGroup(6346, "Roughing parameters");
    BeginRow();
    AddEdit(6274, "Cutting speed");
    AddStatic(6400, "m / min ");
    EndRow();
    BeginRow();
    AddEdit(6284, "Feed rate");
    turning_ui::AddSurfaceFinishButton(*this, 6567);
    AddStatic(6388, "mm / rev ");
    EndRow();
    EndGroup();
    BeginGroup(6348, "Finishing parameters");
    BeginRow();
    AddEdit(6278, "Cutting speed");
    AddStatic(6568, "m / min ");
    EndRow();
    BeginRow();
    AddEdit(6288, "Feed rate");
    turning_ui::AddSurfaceFinishButton(*this, 6594);
    AddStatic(6569, "mm / rev ");
    EndRow();
    EndGroup();
    BeginRow();
    AddButton(6600, "Save as &default");
    AddButton(9, "&Help");
    AddButton(20308, "&Advanced >>");
    EndRow();
    AddOkCancel("&OK", "&Cancel");

    OnClicked(6265, [this] {
        m_nRoughingOn = IsDlgButtonChecked(6265);
        EnableRoughing();
    });
    OnClicked(6267, [this] {
        m_nFinishingOn = IsDlgButtonChecked(6267);
        EnableFinishing();
    });
    for (int i = 0; i < 3; ++i) OnClicked(multipass::kCompensation[i], [this, i] { m_nNoseRadiusCompensation = i; });
    OnClicked(6587, [this] { m_nConstantCuttingSpeed = IsDlgButtonChecked(6587); });
    OnClicked(6161, [this] {
        m_nOmitUndercuts = IsDlgButtonChecked(6161);
        DetectMachiningArea();
    });
    OnClicked(6567, [this] {
        RunSurfaceFinishButton(*this, 6284, tool_, inchUnits_, m_dRoughSurfaceFinish);
    });
    OnClicked(6594, [this] {
        RunSurfaceFinishButton(*this, 6288, tool_, inchUnits_, m_dFinishSurfaceFinish);
    });
    OnClicked(6600, [this] { OnSaveAsDefault(); });
    OnClicked(20308, [this] { OnAdvanced(); });
}

void CMultipassDlg::ReadOperation(const CMachMultipass& op)
{
    turning_ui::ReadContourValues(*this, op);
    m_dFinishCuttingSpeed = op.m_dFinishCuttingSpeed;
    m_dRoughCuttingSpeed = op.m_dRoughCuttingSpeed;
    m_dDepthOfCut = op.m_dDepthOfCut;
    m_dFinishFeedRate = op.m_dFinishFeedRate;
    m_dRoughFeedRate = op.m_dRoughFeedRate;
    turning_ui::PassesOfProcess(op.m_nProcess, m_nRoughingOn, m_nFinishingOn);
    m_dTotalDepth = op.m_dTotalDepth;
    m_dRoughSurfaceFinish = op.m_dRoughSurfaceFinish;
    m_dFinishSurfaceFinish = op.m_dFinishSurfaceFinish;
}

void CMultipassDlg::WriteOperation(CMachMultipass& op) const
{
    turning_ui::WriteContourValues(*this, op);
    op.m_dFinishCuttingSpeed = m_dFinishCuttingSpeed;
    op.m_dRoughCuttingSpeed = m_dRoughCuttingSpeed;
    op.m_dDepthOfCut = m_dDepthOfCut;
    op.m_dFinishFeedRate = m_dFinishFeedRate;
    op.m_dRoughFeedRate = m_dRoughFeedRate;
    op.m_nProcess = turning_ui::ProcessOfPasses(m_nRoughingOn, m_nFinishingOn, op.m_nProcess);
    op.m_dTotalDepth = m_dTotalDepth;
    op.m_dRoughSurfaceFinish = m_dRoughSurfaceFinish;
    op.m_dFinishSurfaceFinish = m_dFinishSurfaceFinish;
}

unsigned CMultipassDlg::HelpContext() const
{
    return commandId_ == 20207 ? 134316 : 134340;
}

void CMultipassDlg::EnableRoughing()
{
    EnableDlgItem(6274, m_nRoughingOn != 0);
    EnableDlgItem(6284, m_nRoughingOn != 0);
}

void CMultipassDlg::EnableFinishing()
{
    for (int id : {6442, 6272, 6293, 6295, 6288, 6278}) EnableDlgItem(id, m_nFinishingOn != 0);
}

bool CMultipassDlg::OnInitDialog()
{
    StartMachiningArea();
    const std::string speedUnit = platform::LoadString(inchUnits_ != 0 ? 25082 : 25081);
    const std::string feedUnit = platform::LoadString(inchUnits_ != 0 ? 25191 : 25190);
    SetDlgItemText(6400, speedUnit);
    SetDlgItemText(6568, speedUnit);
    SetDlgItemText(6388, feedUnit);
    SetDlgItemText(6569, feedUnit);
    setWindowTitle(QString::fromStdString(platform::LoadString(commandId_ == 20207 ? 25564 : 25565)));
    const int groups[] = {6346, 6348};
    turning_ui::ColourGroupTitles(*this, groups, 2);
    if (m_nFinishingOn == 0) EnableFinishing();
    if (m_nRoughingOn == 0) EnableRoughing();

    SetDlgItemText(6292, m_strName);
    CheckDlgButton(6265, multipass::Checked(m_nRoughingOn != 0));
    CheckDlgButton(6267, multipass::Checked(m_nFinishingOn != 0));
    CheckDlgButton(6587, multipass::Checked(m_nConstantCuttingSpeed != 0));
    CheckDlgButton(6161, multipass::Checked(m_nOmitUndercuts != 0));
    for (int i = 0; i < 3; ++i) CheckDlgButton(multipass::kCompensation[i], multipass::Checked(m_nNoseRadiusCompensation == i));
    const double values[] = {m_dSafeApproachX, m_dSafeApproachZ, m_dFinishAllowanceX,
                             m_dFinishAllowanceZ, m_dTotalDepth,  m_dDepthOfCut,
                             m_dRoughCuttingSpeed, m_dRoughFeedRate, m_dFinishCuttingSpeed,
                             m_dFinishFeedRate};
    for (int i = 0; i < 10; ++i) platform::SetDlgItemDouble(*this, multipass::kNumberFields[i], "%.5lf", values[i]);
    return true;
}

int CMultipassDlg::ValidateFields()
{
    const std::string name = GetDlgItemText(6292);
    if (name.empty()) {
        platform::ShowFieldErrorId(*this, 6292, 40161);
        return 0;
    }
    m_strName = name;
    const double maxField = turning_ui::kMaxField;
    const double tolerance = turning_ui::GeometryTolerance(inchUnits_);
    double approachX = m_dSafeApproachX, approachZ = m_dSafeApproachZ;
    double allowanceX = m_dFinishAllowanceX, allowanceZ = m_dFinishAllowanceZ;
    double total = m_dTotalDepth, depth = m_dDepthOfCut;
    if (!platform::GetDlgItemDoubleId(*this, 6114, approachX, 0.0, maxField, 40443)) return 0;
    if (!platform::GetDlgItemDoubleId(*this, 6126, approachZ, 0.0, maxField, 40443)) return 0;
    if (!platform::GetDlgItemDoubleId(*this, 6137, allowanceX, 0.0, maxField, 40444, true, 0.0)) return 0;
    if (!platform::GetDlgItemDoubleId(*this, 6149, allowanceZ, 0.0, maxField, 40445, true, 0.0)) return 0;
    if (!platform::GetDlgItemDoubleId(*this, 6160, total, tolerance, maxField, 40480)) return 0;
    m_dSafeApproachX = approachX;
    m_dSafeApproachZ = approachZ;
    m_dFinishAllowanceX = allowanceX;
    m_dFinishAllowanceZ = allowanceZ;
    m_dTotalDepth = total;
    if (m_nRoughingOn == 0 && m_nFinishingOn == 0) {
        platform::ShowMessageId(40162, platform::MB_OK);
        return 0;
    }
    if (!platform::GetDlgItemDoubleId(*this, 6171, depth, tolerance, maxField, 40446)) return 0;
    // A layer thinner than one cut is taken in one pass of its own depth.
    m_dDepthOfCut = depth - m_dTotalDepth > tolerance ? m_dTotalDepth : depth;
    double roughSpeed = m_dRoughCuttingSpeed, roughFeed = m_dRoughFeedRate;
    double finishSpeed = m_dFinishCuttingSpeed, finishFeed = m_dFinishFeedRate;
    if (!platform::GetDlgItemDoubleId(*this, 6274, roughSpeed, tolerance, maxField, 40325)) return 0;
    if (!platform::GetDlgItemDoubleId(*this, 6284, roughFeed, tolerance, maxField, 40419)) return 0;
    if (!platform::GetDlgItemDoubleId(*this, 6278, finishSpeed, tolerance, maxField, 40327)) return 0;
    if (!platform::GetDlgItemDoubleId(*this, 6288, finishFeed, tolerance, maxField, 40419)) return 0;
    m_dRoughCuttingSpeed = roughSpeed;
    m_dRoughFeedRate = roughFeed;
    m_dFinishCuttingSpeed = finishSpeed;
    m_dFinishFeedRate = finishFeed;
    return 1;
}

void CMultipassDlg::OnOK()
{
    if (ValidateFields() == 0) return;
    // Without the section, the blank and the tool there is nothing to check
    // the allowances against.
    if (m_nRoughingOn != 0 && partSection_ != nullptr && blank_ != nullptr && tool_ != nullptr) {
        CMachMultipass check;
        check.m_nOperationType = commandId_;
        check.m_nAreaShape = m_nAreaShape;
        check.m_nStartJoin = m_nStartJoin;
        check.m_nEndJoin = m_nEndJoin;
        if (check.CheckRawMaterialForAllowances(m_dFinishAllowanceZ, m_dFinishAllowanceX, partSection_,
                                                blank_, tool_) == 0) {
            platform::ShowMessageId(40839, platform::MB_OK);
            return;
        }
    }
    EndDialog(platform::IDOK);
}

void CMultipassDlg::OnAdvanced()
{
    if (ValidateFields() == 0) return;
    turning_ui::RunAdvancedSettings<true>(*this, operation_, tool_, commandId_, blank_, partSection_,
                                          m_runAdvancedSheet);
}

void CMultipassDlg::OnSaveAsDefault()
{
    if (ValidateFields() == 0) return;
    const int toolClass = turning_ui::ToolSideClass(tool_);
    CSaveAsDefaultDlg dlg(this);
    turning_ui::AddSafeApproachAndAllowanceRows(*this, dlg);
    dlg.AddDoubleValue(GetDlgItemText(6493), m_dDepthOfCut);
    std::string process;
    if (m_nFinishingOn != 0) process = GetDlgItemText(6267);
    if (m_nRoughingOn != 0) process += (process.empty() ? "" : ", ") + GetDlgItemText(6265);
    dlg.AddRow(GetDlgItemText(6496), process);
    dlg.AddRow(GetDlgItemText(6587), platform::YesNoText(m_nConstantCuttingSpeed));
    dlg.AddRow(GetDlgItemText(6161), platform::YesNoText(m_nOmitUndercuts));
    turning_ui::AddApproachRows(dlg, toolClass, m_nToolApproach, m_nEndPosition);
    turning_ui::AddGougeAndCycleRows(*this, dlg);
    if (m_runSaveAsDefault(dlg) != platform::IDOK) return;
    auto* defaults = dynamic_cast<CTavContourZezaDefaults*>(defaults_);
    if (defaults == nullptr || (commandId_ != 20207 && commandId_ != 20173)) return;
    turning_ui::StoreContourDefaults(*this, *defaults);
    defaults->m_dDepthOfCut = m_dDepthOfCut;
    defaults->m_nFinishingPass = m_nFinishingOn;
    defaults->m_nRoughingPass = m_nRoughingOn;
    turning_ui::StoreApproachDefaults(*defaults, toolClass, m_nToolApproach, m_nEndPosition);
    if (commandId_ == 20173) defaults->m_dRetractDistance = m_dRetractDistance;
}
