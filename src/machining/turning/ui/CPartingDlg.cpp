/*
 * Edits a parting operation, converting between the radii the operation stores and the diameters
 * the user sees. ReadOperation fills the members, OnInitDialog shows them, and ValidateFields
 * reads the geometry back with each limit built on the fields read before it. Cutting speed, feed
 * rate and corner size are read in OnOK alone, so Advanced and Save as default work without them.
 * The advanced dialog gets copies of the members and hands them back when it is confirmed.
 * WriteOperation then turns the diameters into radii again.
 */
#include "machining/turning/ui/CPartingDlg.h"

#include <cmath>
#include <cstdio>

#include "machining/framework/defaults/CTavZezaPartingDefaults.h"
#include "machining/framework/ui/CSaveAsDefaultDlg.h"
#include "machining/turning/CMachParting.h"
#include "machining/turning/TurningOperationSupport.h"
#include "machining/turning/ui/CPartingAdvancedDlg.h"
#include "machining/turning/ui/TurningPictures.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/FieldEntry.h"
#include "tools/model/CToolData.h"

namespace detail_CPartingDlg {

// Radii are shown as diameters.
constexpr double kDiameterFactor = 2.0;
// Indexed by parting type, as is the picture table that follows, so both must keep the same order.
// The buttons are also checked as one id range from the first to the last.
constexpr int kTypeButtons[] = {5418, 7248, 7249};
// The picture of each parting type: straight, corner radius, corner chamfer.
constexpr int kTypeBitmaps[] = {393, 473, 474};

}  // namespace detail_CPartingDlg

namespace dpd = detail_CPartingDlg;

// The fourth parameter is accepted but not used. The tool and the defaults are kept as plain
// pointers and have to outlive the dialog.
CPartingDlg::CPartingDlg(const CToolData* tool, int inchUnits, CTavDefaults* defaults, int,
                         QWidget* parent)
    : platform::Dialog(parent, "Parting"), tool_(tool), inchUnits_(inchUnits), defaults_(defaults)
{
    SetHelpContext(platform::kDialogHelpBase + 3079);
    AddEdit(5721, "Operation name");
    AddEdit(5828, "Safe approach distance", 6471);
    BeginRow();
    AddCheckBox(6570, "Pecking required ?");
    AddEdit(5758, "Peck depth");
    EndRow();
    AddEdit(6415, "Parting start diameter");
    AddEdit(6280, "Parting end diameter");
    AddEdit(5923, "Overshoot", 6622);
    AddEdit(6291, "Diameter for reduced feed rate");
    // A factor of the feed rate, not a feed: the words after the field say so.
    BeginRow();
    AddEdit(5104, "Reduced feed rate   =", 6621);
    AddStatic(-1, "X    Feed rate");
    EndRow();
    BeginGroup(6932, "Cutting parameters");
    AddCheckBox(6587, "Constant cutting speed ON ?");
    BeginRow();
    AddEdit(6250, "Cutting speed");
    AddStatic(6400, "");
    EndRow();
    BeginRow();
    AddEdit(6023, "Feed rate");
    AddStatic(6388, "");
    EndRow();
    EndGroup();
    BeginGroup(7247, "Parting type");
    BeginRow();
    AddRadioButton(5418, "Straight", true);
    AddRadioButton(7248, "Radius");
    AddRadioButton(7249, "Chamfer");
    EndRow();
    turning_ui::AddPicture(*this, 7044);
    AddEdit(7062, "Chamfer/Radius value");
    EndGroup();
    BeginRow();
    AddButton(6600, "Save as &default");
    AddButton(9, "&Help");
    AddButton(6017, "&Advanced >>");
    EndRow();
    AddOkCancel("&OK", "&Cancel");
    SetHighlightFocusedEdit(true);

    // The type is captured by value because the handler runs long after the loop variable is gone.
    for (int type = 0; type < 3; ++type)
        OnClicked(dpd::kTypeButtons[type], [this, type] { SetPartingType(type); });
    OnClicked(6587, [this] { m_nConstantCuttingSpeed = IsDlgButtonChecked(6587) ? 1 : 0; });
    // The peck depth field is open only while pecking is on; ValidateFields follows the same flag
    // and skips the field when it is off.
    OnClicked(6570, [this] {
        m_nPecking = IsDlgButtonChecked(6570) ? 1 : 0;
        EnableDlgItem(5758, m_nPecking != 0);
    });
    OnClicked(6600, [this] { OnSaveAsDefault(); });
    OnClicked(6017, [this] { OnAdvanced(); });
    // Runs the advanced dialog modally by default. The member is public, so a caller can put
    // another runner in its place, provided it returns the dialog's result code.
    m_runAdvanced = [](CPartingAdvancedDlg& dlg) { return dlg.DoModal(); };
}

void CPartingDlg::ReadOperation(const CMachParting& op)
{
    m_strName = op.GetName();
    m_dSafeApproach = op.dSafeApproach;
    m_nPecking = op.bPeckingRequired != 0 ? 1 : 0;
    m_dPeckDepth = op.dPeckDepth;
    // A stored radius of 20 appears as a diameter of 40; WriteOperation halves it again.
    m_dStartDiameter = op.dStartRadius * dpd::kDiameterFactor;
    m_dEndDiameter = op.dEndRadius * dpd::kDiameterFactor;
    // The marker for an empty value must pass through undoubled: twice -999999.999 would no longer
    // match it, and the field would show a huge negative number. The comparison allows 1e-05 for
    // rounding.
    m_dReducedFeedDiameter = std::fabs(op.dReducedFeedRadius - kUndefined) < 1e-05
                                 ? kUndefined
                                 : op.dReducedFeedRadius * dpd::kDiameterFactor;
    m_dOvershoot = op.dOvershoot;
    m_dReducedFeedFactor = op.dReducedFeedFactor;
    m_nConstantCuttingSpeed = op.GetConstantCuttingSpeed();
    m_dCuttingSpeed = op.dCuttingSpeed;
    m_dFeed = op.dFeed;
    m_nPartingType = op.nPartingType;
    m_dCornerSize = op.dCornerSize;
    m_nApproach = op.nApproachMode;
    m_nRetractPosition = op.nRetractPosition;
    m_dRetractDistance = op.dRetractDistance;
    m_dLimitingSpindleSpeed = op.GetLimitingSpindleSpeed();
    m_dCornerFeedFactor = op.dCornerFeedFactor;
}

// The counterpart of ReadOperation, to be called after OK, when speed, feed and corner size have
// been read as well. Each field copied there needs its line here.
void CPartingDlg::WriteOperation(CMachParting& op) const
{
    op.SetName(m_strName);
    op.dSafeApproach = m_dSafeApproach;
    op.bPeckingRequired = m_nPecking;
    op.dPeckDepth = m_dPeckDepth;
    op.dStartRadius = m_dStartDiameter / dpd::kDiameterFactor;
    op.dEndRadius = m_dEndDiameter / dpd::kDiameterFactor;
    // The marker is kept whole here too; halved, it would come back from the next ReadOperation as
    // a real diameter.
    op.dReducedFeedRadius = std::fabs(m_dReducedFeedDiameter - kUndefined) < 1e-05
                                ? kUndefined
                                : m_dReducedFeedDiameter / dpd::kDiameterFactor;
    op.dOvershoot = m_dOvershoot;
    op.dReducedFeedFactor = m_dReducedFeedFactor;
    op.SetConstantCuttingSpeed(m_nConstantCuttingSpeed);
    op.dCuttingSpeed = m_dCuttingSpeed;
    op.dFeed = m_dFeed;
    op.nPartingType = m_nPartingType;
    op.dCornerSize = m_dCornerSize;
    // An approach never chosen (new or imported operations) is the direct one.
    op.nApproachMode = m_nApproach == 1 ? 1 : 0;
    op.nRetractPosition = m_nRetractPosition;
    op.dRetractDistance = m_dRetractDistance;
    op.SetLimitingSpindleSpeed(m_dLimitingSpindleSpeed);
    op.dCornerFeedFactor = m_dCornerFeedFactor;
}

// Stores the type, opens the size field for radius and chamfer, and shows the matching picture.
// The type indexes the picture table without a check, so it must be 0, 1 or 2.
void CPartingDlg::SetPartingType(int type)
{
    m_nPartingType = type;
    EnableDlgItem(7062, type != 0);
    turning_ui::SetPicture(*this, 7044, dpd::kTypeBitmaps[type]);
}

bool CPartingDlg::OnInitDialog()
{
    turning_ui::SetSpeedAndFeedUnits(*this, inchUnits_, 6400, 6388);
    const int groups[] = {6932, 7247};
    turning_ui::ColourGroupTitles(*this, groups, 2);
    SetDlgItemText(5721, m_strName);
    CheckDlgButton(6570, m_nPecking != 0 ? platform::BST_CHECKED : platform::BST_UNCHECKED);
    CheckDlgButton(6587,
                   m_nConstantCuttingSpeed != 0 ? platform::BST_CHECKED : platform::BST_UNCHECKED);
    EnableDlgItem(5758, m_nPecking != 0);
    const std::pair<int, double> numbers[] = {
        {5828, m_dSafeApproach}, {5758, m_dPeckDepth},   {6415, m_dStartDiameter},
        {6280, m_dEndDiameter},  {5923, m_dOvershoot},   {6250, m_dCuttingSpeed},
        {6023, m_dFeed},         {5104, m_dReducedFeedFactor}, {7062, m_dCornerSize}};
    for (const auto& [id, value] : numbers) platform::SetDlgItemDouble(*this, id, "%.5lf", value);
    // An unset reduced feed diameter appears as a blank field, so the user never sees the marker
    // number.
    if (std::fabs(m_dReducedFeedDiameter - kUndefined) >= 1e-05)
        platform::SetDlgItemDouble(*this, 6291, "%.5lf", m_dReducedFeedDiameter);
    else
        SetDlgItemText(6291, "");
    // An operation may carry a type outside 0 to 2; it is treated as straight, which keeps the
    // table lookups within bounds.
    const int type = m_nPartingType >= 0 && m_nPartingType <= 2 ? m_nPartingType : 0;
    CheckRadioButton(5418, 7249, dpd::kTypeButtons[type]);
    // Called last so that the member takes the corrected type and the size field and picture agree
    // with the checked button.
    SetPartingType(type);
    return true;
}

// Fields are read straight into the members, so those accepted before a refusal keep their new
// values. The order matters: the start diameter limits the end diameter, and both limit the
// reduced feed diameter.
int CPartingDlg::ValidateFields(bool refuseGouge)
{
    const double max = turning_ui::kMaxField;
    if (!turning_ui::ReadOperationName(*this, 5721, m_strName)) return 0;
    if (!platform::GetDlgItemDoubleId(*this, 5828, m_dSafeApproach, 0.0, max, 40443)) return 0;
    // The peck depth is not checked while pecking is off, because its field is locked then and the
    // user could not correct a bad value.
    if (m_nPecking != 0 &&
        !platform::GetDlgItemDoubleId(*this, 5758, m_dPeckDepth, 1e-05, max, 40468))
        return 0;
    if (!platform::GetDlgItemDoubleId(*this, 6415, m_dStartDiameter, 1e-05, max, 40528)) return 0;
    if (!platform::GetDlgItemDoubleId(*this, 6280, m_dEndDiameter, 0.0, m_dStartDiameter, 40529))
        return 0;
    if (!platform::GetDlgItemDoubleId(*this, 5923, m_dOvershoot, 0.0, max, 40455)) return 0;
    // The reduced feed has to begin somewhere on the cut, so its diameter must lie between the end
    // and the start diameter. kUndefined stands for a field left empty.
    if (!platform::GetDlgItemDoubleId(*this, 6291, m_dReducedFeedDiameter, m_dEndDiameter,
                                      m_dStartDiameter, 40530, true, kUndefined, false))
        return 0;
    // The depth is measured along the radius: from diameter 40 down to 10 the tool goes 15 deep.
    // The overshoot is not included.
    const double depth = (m_dStartDiameter - m_dEndDiameter) * 0.5;
    // A peck deeper than the whole cut is refused, such as 20 for a depth of 15. A peck of exactly
    // 15 passes and takes the cut in one go.
    if (m_nPecking != 0 && depth < m_dPeckDepth) {
        platform::ShowFieldErrorId(*this, 5758, 40533);
        return 0;
    }
    if (!platform::GetDlgItemDoubleId(*this, 5104, m_dReducedFeedFactor, 1e-05, max, 40531))
        return 0;
    // A holder shorter than the parting depth would gouge into the material:
    // such an operation is never made; the user changes the diameters, or
    // cancels and takes a tool that reaches.
    const CToolData* base = tool_ != nullptr ? turning_ops::BaseTool(tool_) : nullptr;
    // A maximum depth of 0 or less counts as no limit given, and without a tool the test is
    // skipped. With a limit of 12 a depth of 15 is caught: OK refuses it, while the other callers
    // show the message and carry on.
    if (base != nullptr && base->GetMaxCutDepth() > 0.0 && depth > base->GetMaxCutDepth()) {
        if (refuseGouge) {
            platform::ShowFieldErrorId(*this, 6280, 40532);
            return 0;
        }
        platform::ShowMessageId(40532, platform::MB_OK);
    }
    return 1;
}

// Passes true so that a tool that cannot reach blocks the operation, then reads the cutting values
// the other buttons do not need.
void CPartingDlg::OnOK()
{
    if (ValidateFields(true) == 0) return;
    const double max = turning_ui::kMaxField;
    if (!platform::GetDlgItemDoubleId(*this, 6250, m_dCuttingSpeed, 1e-05, max, 40477)) return;
    if (!platform::GetDlgItemDoubleId(*this, 6023, m_dFeed, 1e-05, max, 40419)) return;
    // SetPartingType locks the size field for a straight cut, so its state tells whether a size
    // applies. A straight cut stores 0 and drops any size left from another type.
    if (IsDlgItemEnabled(7062)) {
        if (!platform::GetDlgItemDoubleId(*this, 7062, m_dCornerSize, 1e-05, max, 40318)) return;
    } else {
        m_dCornerSize = 0.0;
    }
    EndDialog(platform::IDOK);
}

// The dialog works on copies, so a cancel leaves this dialog's settings untouched.
void CPartingDlg::OnAdvanced()
{
    if (ValidateFields() == 0) return;
    CPartingAdvancedDlg dlg;
    dlg.m_dRetractDistance = m_dRetractDistance;
    dlg.m_nRetractPosition = m_nRetractPosition != 0 ? 1 : 0;
    dlg.m_nAlternativeClip = m_nAlternativeClip;
    dlg.m_dLimitingSpindleSpeed = m_dLimitingSpindleSpeed;
    dlg.m_nApproach = m_nApproach;
    // A spindle speed limit matters when the speed varies with the diameter, so its field is open
    // only with constant cutting speed.
    dlg.m_nSpeedLimitEnabled = m_nConstantCuttingSpeed;
    // The flag is the reverse of pecking. When it is 1 the advanced dialog clears the retract
    // distance, and that 0 is copied back below after OK.
    dlg.m_nNoPecking = m_nPecking == 0 ? 1 : 0;
    dlg.m_dCornerFeedFactor = m_dCornerFeedFactor;
    if (m_runAdvanced(dlg) != platform::IDOK) return;
    m_nRetractPosition = dlg.m_nRetractPosition == 1 ? 1 : 0;
    m_dRetractDistance = dlg.m_dRetractDistance;
    m_nApproach = dlg.m_nApproach;
    m_dLimitingSpindleSpeed = dlg.m_dLimitingSpindleSpeed;
    m_dCornerFeedFactor = dlg.m_dCornerFeedFactor;
}

// Lists the settings that suit any parting job and stores them once confirmed. Diameters, peck
// depth, speed, feed and parting type belong to the single operation and are not stored.
void CPartingDlg::OnSaveAsDefault()
{
    if (ValidateFields() == 0) return;
    CSaveAsDefaultDlg dlg(this);
    dlg.AddDoubleValue(GetDlgItemText(6471), m_dSafeApproach);
    dlg.AddRow(GetDlgItemText(6570), platform::YesNoText(m_nPecking));
    dlg.AddDoubleValue(GetDlgItemText(6622), m_dOvershoot);
    dlg.AddRow(GetDlgItemText(6587), platform::YesNoText(m_nConstantCuttingSpeed));
    dlg.AddDoubleValue(GetDlgItemText(6621), m_dReducedFeedFactor);
    dlg.AddTextById(25602, m_nApproach == 1 ? 25606 : 25600);
    dlg.AddTextById(25605, m_nRetractPosition == 1 ? 25603 : 25604);
    dlg.AddDoubleValueById(25610, m_dRetractDistance);
    dlg.AddTextValueById(32954, turning_ui::CornerFeedText(m_dCornerFeedFactor));
    if (m_runSaveAsDefault(dlg) != platform::IDOK) return;
    // The cast is null for missing defaults or for those of another operation kind, and then
    // nothing is saved although the user confirmed.
    auto* defaults = dynamic_cast<CTavZezaPartingDefaults*>(defaults_);
    if (defaults == nullptr) return;
    defaults->m_dSafeApproach = m_dSafeApproach;
    defaults->m_nPecking = m_nPecking;
    defaults->m_dOvershoot = m_dOvershoot;
    defaults->m_nConstantCuttingSpeed = m_nConstantCuttingSpeed;
    // The value stored is the factor applied to the feed rate, not a feed in its own right.
    defaults->m_dReducedFeed = m_dReducedFeedFactor;
    defaults->m_nPositionAfter = m_nRetractPosition;
    defaults->m_dRetractDistance = m_dRetractDistance;
    defaults->m_nApproach = m_nApproach;
    defaults->m_dCornerFeedFactor = m_dCornerFeedFactor;
}
