/*
 * Edits a grooving operation through public members that are read from the operation before the
 * dialog is shown and written back afterwards. Check boxes and radio buttons update their members
 * on click, while text fields reach theirs through ValidateFields, which OK, Advanced and Save as
 * default run first. The tool's class, settled in the constructor, picks the title, pictures, help
 * page and the axis along which the groove is measured. Cutting method and pecking decide which
 * fields are enabled, and validation of the depth of cut follows that state.
 */
#include "machining/turning/ui/CGroovingDlg.h"

#include <cmath>
#include <cstdio>

#include "machining/framework/defaults/CTavZezaGrooveDefaults.h"
#include "machining/framework/ui/CSaveAsDefaultDlg.h"
#include "machining/turning/CMachGroove.h"
#include "machining/turning/TurningOperationSupport.h"
#include "machining/turning/ui/CGrooveAdvancedDlg.h"
#include "machining/turning/ui/TurningPictures.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/FieldEntry.h"
#include "tools/model/CToolData.h"

namespace detail_CGroovingDlg {

// Indexed by m_nCuttingMethod: 0 plunge, 1 deep groove, 2 one way, 3 two way. The order must match
// the stored values, since the click handlers, OnInitDialog and OnSaveAsDefault all convert
// through this table.
constexpr int kMethods[] = {5899, 6653, 5993, 5997};
// The three classes must stay consecutive with the face groove lowest: OnInitDialog subtracts it
// to index the titles, and OnAdvanced tests the range.
constexpr int kFaceGroove = 23;
constexpr int kExternalGroove = 24;
constexpr int kInternalGroove = 25;

// The pictures beside the method radios (Plunge, Deep groove, One way, Two
// way) and the start location radios (Left, Right), in this order.
constexpr int kPictureControls[] = {6576, 6574, 6577, 6575, 6572, 6573};
// Their bitmaps by tool: external, internal, left-hand face, right-hand face.
constexpr int kPictures[4][6] = {{1290, 1300, 1291, 1292, 1288, 1139},
                                 {1255, 1251, 1253, 1252, 1258, 1289},
                                 {1246, 1250, 1248, 1249, 1256, 1254},
                                 {1299, 1296, 1298, 1297, 1295, 1294}};

}  // namespace detail_CGroovingDlg

namespace dgd = detail_CGroovingDlg;

CGroovingDlg::CGroovingDlg(const CToolData* tool, CTavDefaults* defaults, int inchUnits,
                           int modify, QWidget* parent)
    : platform::Dialog(parent), tool_(tool), defaults_(defaults), inchUnits_(inchUnits),
      modify_(modify)
{
    AddEdit(5721, "Operation name");
    // The third argument is the id of the field's label. SetMethod changes label 6493 through it,
    // and OnSaveAsDefault reads these labels as row captions.
    AddEdit(5828, "Safe approach distance", 6471);
    AddEdit(5839, "Finish allowance", 6500);
    BeginRow();
    AddStatic(6496, "Process");
    AddCheckBox(5865, "Roughing");
    AddCheckBox(5876, "Finishing");
    EndRow();
    BeginRow();
    AddStatic(6617, "Cutting method");
    AddRadioButton(5899, "Plunge", true);
    turning_ui::AddPicture(*this, 6576);
    AddRadioButton(6653, "Deep groove");
    turning_ui::AddPicture(*this, 6574);
    AddRadioButton(5993, "One way");
    turning_ui::AddPicture(*this, 6577);
    AddRadioButton(5997, "Two way");
    turning_ui::AddPicture(*this, 6575);
    EndRow();
    BeginRow();
    AddStatic(6616, "Start location");
    AddRadioButton(5985, "Left", true);
    turning_ui::AddPicture(*this, 6572);
    AddRadioButton(5979, "Right");
    turning_ui::AddPicture(*this, 6573);
    EndRow();
    AddCheckBox(6570, "Pecking required ?");
    AddEdit(5758, "Depth of cut", 6493);
    AddCheckBox(6571, "Constant cutting speed ON ?");
    AddEdit(5918, "Width of cut", 6615);
    AddEdit(5921, "Dwell at bottom for each cut", 6417);
    BeginRow();
    AddRadioButton(6506, "seconds", true);
    AddRadioButton(6511, "spindle rotations");
    EndRow();
    BeginGroup(6344, "Roughing parameters");
    BeginRow();
    AddEdit(5953, "Cutting speed");
    AddStatic(6400, "");
    EndRow();
    BeginRow();
    AddEdit(5961, "Feed rate");
    AddStatic(6388, "");
    EndRow();
    EndGroup();
    BeginGroup(6382, "Finishing parameters");
    BeginRow();
    AddEdit(5968, "Cutting speed");
    AddStatic(6568, "");
    EndRow();
    BeginRow();
    AddEdit(5971, "Feed rate");
    AddStatic(6569, "");
    EndRow();
    EndGroup();
    BeginRow();
    AddButton(6600, "Save as &default");
    AddButton(9, "&Help");
    AddButton(6017, "&Advanced>>");
    EndRow();
    AddOkCancel("&OK", "&Cancel");
    SetHighlightFocusedEdit(true);

    // The method number is captured by value, so each radio button keeps its own index after the
    // loop ends.
    for (int method = 0; method < 4; ++method)
        OnClicked(dgd::kMethods[method], [this, method] { SetMethod(method); });
    // These handlers store the choice at once. ValidateFields reads no radio button or check box,
    // so a choice without a handler would never reach the operation.
    OnClicked(5985, [this] { m_nStartLocation = 0; });
    OnClicked(5979, [this] { m_nStartLocation = 1; });
    OnClicked(6506, [this] { m_nDwellUnit = 0; });
    OnClicked(6511, [this] { m_nDwellUnit = 1; });
    OnClicked(6570, [this] { OnPecking(); });
    OnClicked(6571, [this] { m_nConstantCuttingSpeed = IsDlgButtonChecked(6571) ? 1 : 0; });
    OnClicked(5865, [this] {
        m_nRoughing = IsDlgButtonChecked(5865) ? 1 : 0;
        EnablePasses();
    });
    OnClicked(5876, [this] {
        m_nFinishing = IsDlgButtonChecked(5876) ? 1 : 0;
        EnablePasses();
    });
    OnClicked(6600, [this] { OnSaveAsDefault(); });
    OnClicked(6017, [this] { OnAdvanced(); });
    // The Advanced dialog is run through a replaceable callable. OnAdvanced needs just its result
    // code and the members it leaves in the dialog.
    m_runAdvanced = [](CGrooveAdvancedDlg& dlg) { return dlg.DoModal(); };
    if (tool_ != nullptr) {
        // Class and hand come from the base tool. Without a tool or a base the class stays -1,
        // which gives no help page and skips the groove-specific part of OnInitDialog.
        const CToolData* base = turning_ops::BaseTool(tool_);
        toolClass_ = base != nullptr ? base->GetToolClass() : -1;
        // The hand is looked up for face grooves alone; 1 selects the right-hand pictures, and
        // other values count as left-hand.
        if (toolClass_ == dgd::kFaceGroove && base != nullptr)
            faceHand_ = base->GetHand() == 1 ? 1 : 0;
    }
}

void CGroovingDlg::SetGrooveGeometry(int grooveType, const CContour* profile,
                                     const CContour* blank)
{
    // The contours are kept as bare pointers until OnOK uses them, so they must outlive the
    // dialog. If either is null, the raw-material check is skipped.
    grooveType_ = grooveType;
    profile_ = profile;
    blank_ = blank;
}

void CGroovingDlg::ReadOperation(const CMachGroove& op)
{
    m_strName = op.GetName();
    m_dSafeApproach = op.dSafeApproach;
    m_dFinishAllowance = op.dFinishAllowance;
    // One process code becomes two switches: 0 is roughing alone, 1 is finishing alone, and other
    // values turn both on. WriteOperation reverses this.
    m_nRoughing = op.nProcess == 1 ? 0 : 1;
    m_nFinishing = op.nProcess == 0 ? 0 : 1;
    m_nCuttingMethod = op.nCuttingMethod;
    m_nStartLocation = op.nStartLocation;
    m_nPecking = op.bPeckingRequired;
    m_dDepthOfCut = op.dDepthOfCut;
    m_nConstantCuttingSpeed = op.GetConstantCuttingSpeed();
    m_dWidthOfCut = op.dWidthOfCut;
    m_dDwell = op.dDwellAtBottom;
    // The operation holds the dwell unit as a double; zero means seconds and anything else spindle
    // rotations.
    m_nDwellUnit = op.dDwellUnit != 0.0 ? 1 : 0;
    m_dRoughCuttingSpeed = op.dRoughCuttingSpeed;
    m_dRoughFeed = op.dRoughFeed;
    m_dFinishCuttingSpeed = op.dFinishCuttingSpeed;
    m_dFinishFeed = op.dFinishFeed;
    m_nApproach = op.nApproachMode;
    m_nRetractPosition = op.nRetractPosition;
    m_dRetractDistance = op.dRetractDistance;
    m_dLateralRetract = op.dLateralRetract;
    m_dClearanceZLeft = op.dClearanceZLeft;
    m_dLimitingSpindleSpeed = op.GetLimitingSpindleSpeed();
    m_nNoCycle = op.GetDoNotOutputAsCycle();
    m_nFirstPlungePecking = op.bFirstPlungePecking;
    m_dFirstPlungePeckDepth = op.dFirstPlungePeckDepth;
    m_dFirstPlungeFeedFactor = op.dFirstPlungeFeedFactor;
    m_nStartAfterFirstWidth = op.bStartAfterFirstWidth;
    m_nSkipLastPlunge = op.bSkipLastPlunge;
    m_nToolRadiusAtEntryExit = op.bToolRadiusAtEntryExit;
    m_dCornerFeedFactor = op.dCornerFeedFactor;
    // The picks are needed by CheckToolFitsGroove to measure the groove. They are input to the
    // dialog, and WriteOperation does not copy them back.
    m_ptFirstPick[0] = op.ptFirstPick.x;
    m_ptFirstPick[1] = op.ptFirstPick.y;
    m_ptSecondPick[0] = op.ptSecondPick.x;
    m_ptSecondPick[1] = op.ptSecondPick.y;
}

void CGroovingDlg::WriteOperation(CMachGroove& op) const
{
    op.SetName(m_strName);
    op.dSafeApproach = m_dSafeApproach;
    op.dFinishAllowance = m_dFinishAllowance;
    // Roughing alone gives 0, finishing alone 1, and both 5. Neither would also give 5, but
    // ValidateFields refuses that case before OK can close the dialog.
    op.nProcess = m_nRoughing != 0 && m_nFinishing == 0 ? 0 : (m_nRoughing == 0 && m_nFinishing != 0 ? 1 : 5);
    op.nCuttingMethod = m_nCuttingMethod;
    op.nStartLocation = m_nStartLocation;
    op.bPeckingRequired = m_nPecking;
    op.dDepthOfCut = m_dDepthOfCut;
    op.SetConstantCuttingSpeed(m_nConstantCuttingSpeed);
    op.dWidthOfCut = m_dWidthOfCut;
    op.dDwellAtBottom = m_dDwell;
    op.dDwellUnit = m_nDwellUnit != 0 ? 1.0 : 0.0;
    op.dRoughCuttingSpeed = m_dRoughCuttingSpeed;
    op.dRoughFeed = m_dRoughFeed;
    op.dFinishCuttingSpeed = m_dFinishCuttingSpeed;
    op.dFinishFeed = m_dFinishFeed;
    op.nApproachMode = m_nApproach;
    op.nRetractPosition = m_nRetractPosition;
    op.dRetractDistance = m_dRetractDistance;
    op.dLateralRetract = m_dLateralRetract;
    op.dClearanceZLeft = m_dClearanceZLeft;
    op.SetLimitingSpindleSpeed(m_dLimitingSpindleSpeed);
    op.SetDoNotOutputAsCycle(m_nNoCycle);
    op.bFirstPlungePecking = m_nFirstPlungePecking;
    op.dFirstPlungePeckDepth = m_dFirstPlungePeckDepth;
    op.dFirstPlungeFeedFactor = m_dFirstPlungeFeedFactor;
    op.bStartAfterFirstWidth = m_nStartAfterFirstWidth;
    op.bSkipLastPlunge = m_nSkipLastPlunge;
    op.bToolRadiusAtEntryExit = m_nToolRadiusAtEntryExit;
    op.dCornerFeedFactor = m_dCornerFeedFactor;
}

unsigned CGroovingDlg::HelpContext() const
{
    if (toolClass_ == dgd::kExternalGroove || toolClass_ == dgd::kInternalGroove)
        return 0x20000u + 3242u;
    return toolClass_ == dgd::kFaceGroove ? 0x20000u + 3282u : 0u;
}

void CGroovingDlg::EnablePasses()
{
    // Speed and feed are open just for the chosen passes, matching OnOK, which reads and checks
    // them under the same conditions.
    for (int id : {5953, 5961}) EnableDlgItem(id, m_nRoughing != 0);
    for (int id : {5968, 5971}) EnableDlgItem(id, m_nFinishing != 0);
}

void CGroovingDlg::SetMethod(int method)
{
    m_nCuttingMethod = method;
    // One way and two way take no width of cut or dwell, so those fields are disabled here and
    // ValidateFields leaves their members as they were.
    const bool lateral = method == 2 || method == 3;
    EnableDlgItem(6570, method == 0);
    // Plunging needs a depth just when pecking is on; the other three methods always do.
    // ValidateFields uses this enabled state to decide whether to read the depth.
    EnableDlgItem(5758, method == 0 ? m_nPecking != 0 : true);
    for (int id : {5918, 5921, 6506, 6511}) EnableDlgItem(id, !lateral);
    // The same field has a different label for one way and two way cutting; OnSaveAsDefault picks
    // up whichever text is current.
    SetDlgItemText(6493, platform::LoadString(lateral ? 25561 : 25560));
}

void CGroovingDlg::OnPecking()
{
    m_nPecking = IsDlgButtonChecked(6570) ? 1 : 0;
    // The depth is tied to pecking for plunging alone; for the other methods it is a value of its
    // own and must not be cleared here.
    if (m_nCuttingMethod == 0) {
        if (m_nPecking == 0) {
            m_dDepthOfCut = 0.0;
        } else if (modify_ == 0) {
            // A new operation takes its peck depth from the defaults when pecking is on. With no
            // defaults, or defaults of another type, the cast gives null and the current depth
            // stays. An operation being modified keeps its own depth.
            if (const auto* defaults = dynamic_cast<const CTavZezaGrooveDefaults*>(defaults_))
                m_dDepthOfCut = defaults->m_dDepthOfCut;
        }
        platform::SetDlgItemDouble(*this, 5758, "%.5lf", m_dDepthOfCut);
    }
    EnableDlgItem(5758, m_nPecking != 0);
}

bool CGroovingDlg::OnInitDialog()
{
    SetDlgItemText(5721, m_strName);
    CheckDlgButton(5865, turning_ui::Checked(m_nRoughing));
    CheckDlgButton(5876, turning_ui::Checked(m_nFinishing));
    // A method outside 0 to 3 falls back to plunge, which keeps the index into kMethods valid.
    const int method = m_nCuttingMethod >= 0 && m_nCuttingMethod <= 3 ? m_nCuttingMethod : 0;
    CheckRadioButton(5899, 5997, dgd::kMethods[method]);
    CheckRadioButton(5985, 5979, m_nStartLocation == 1 ? 5979 : 5985);
    CheckRadioButton(6506, 6511, m_nDwellUnit == 1 ? 6511 : 6506);
    CheckDlgButton(6570, turning_ui::Checked(m_nPecking));
    CheckDlgButton(6571, turning_ui::Checked(m_nConstantCuttingSpeed));
    // The depth follows the pecking switch from the start: a plunge without
    // pecking shows (and saves) no peck depth, whatever the operation held.
    m_nCuttingMethod = method;
    // OnPecking reads the check box and the method, so both must be set before this call. It runs
    // before the number fields are filled, so they show the depth it settles on.
    OnPecking();
    turning_ui::SetSpeedAndFeedUnits(*this, inchUnits_, 6400, 6388);
    turning_ui::SetSpeedAndFeedUnits(*this, inchUnits_, 6568, 6569);
    const unsigned titles[] = {25053, 25054, 25055};
    // Keeps the index into titles within 0 to 2; classes 23, 24 and 25 give entries 0, 1 and 2.
    if (toolClass_ < dgd::kFaceGroove || toolClass_ > dgd::kInternalGroove)
        return true;
    setWindowTitle(QString::fromStdString(platform::LoadString(titles[toolClass_ - dgd::kFaceGroove])));
    const bool face = toolClass_ == dgd::kFaceGroove;
    // Row of kPictures: external 0, internal 1, left-hand face 2, right-hand face 3. A face tool
    // with hand 1 therefore shows 1299 beside Plunge.
    const int tool = face ? (faceHand_ == 1 ? 3 : 2) : (toolClass_ == dgd::kInternalGroove ? 1 : 0);
    for (int i = 0; i < 6; ++i) turning_ui::SetPicture(*this, dgd::kPictureControls[i], dgd::kPictures[tool][i]);
    // Face grooves get their own pair of start location texts, while the stored values 0 and 1
    // stay the same.
    SetDlgItemText(5985, platform::LoadString(face ? 25558 : 25111));
    SetDlgItemText(5979, platform::LoadString(face ? 25559 : 25112));

    const std::pair<int, double> numbers[] = {
        {5968, m_dFinishCuttingSpeed}, {5953, m_dRoughCuttingSpeed}, {5961, m_dRoughFeed},
        {5971, m_dFinishFeed},         {5828, m_dSafeApproach},      {5839, m_dFinishAllowance},
        {5921, m_dDwell},              {5758, m_dDepthOfCut},        {5918, m_dWidthOfCut}};
    for (const auto& [id, value] : numbers) platform::SetDlgItemDouble(*this, id, "%.5lf", value);
    // The undefined marker must not appear as a number, so the field is blanked and the member set
    // to 0. The small tolerance allows for rounding in a stored value.
    if (std::fabs(m_dDepthOfCut - kUndefined) < 1e-05) {
        SetDlgItemText(5758, "");
        m_dDepthOfCut = 0.0;
    }
    // Must follow OnPecking, which disables the depth whenever pecking is off. For methods 1 to 3,
    // SetMethod enables it again.
    SetMethod(method);
    EnablePasses();
    return true;
}

bool CGroovingDlg::CheckToolFitsGroove()
{
    const CToolData* base = tool_ != nullptr ? turning_ops::BaseTool(tool_) : nullptr;
    // Without a base tool the width counts as 0.
    const double w = base != nullptr ? base->GetTipWidth() : 0.0;
    double g = 0.0;
    if (toolClass_ == dgd::kExternalGroove || toolClass_ == dgd::kInternalGroove)
        g = std::fabs(m_ptFirstPick[0] - m_ptSecondPick[0]) - 2.0 * m_dFinishAllowance;
    else if (toolClass_ == dgd::kFaceGroove)
        g = std::fabs(m_ptFirstPick[1] - m_ptSecondPick[1]) - 2.0 * m_dFinishAllowance;
    // A message, not a refusal: two way cutting has less room beside the tool than the lateral
    // retract. With a gap of 5, a tip of 4.95 and a retract of 0.1, the spare 0.05 triggers it,
    // yet the tool still fits.
    if (m_nCuttingMethod == 3 && std::fabs(g - w) < m_dLateralRetract)
        platform::ShowMessageId(40849, platform::MB_OK | platform::MB_ICONINFORMATION);
    // The tolerance accepts a tip exactly as wide as the gap despite rounding: 5 in 5 passes, 5.1
    // in 5 fails.
    return g - w > -1e-05;
}

int CGroovingDlg::ValidateFields()
{
    // Fields are read into the members one after another, so those accepted before a refusal keep
    // their new values. Cancelling later does not restore them in the dialog.
    const double max = turning_ui::kMaxField;
    if (!turning_ui::ReadOperationName(*this, 5721, m_strName)) return 0;
    if (!platform::GetDlgItemDoubleId(*this, 5828, m_dSafeApproach, 0.0, max, 40443, true, 0.0))
        return 0;
    if (!platform::GetDlgItemDoubleId(*this, 5839, m_dFinishAllowance, 0.0, max, 40473, true, 0.0))
        return 0;
    // At least one pass must be chosen; this also keeps the process code written by WriteOperation
    // unambiguous.
    if (m_nRoughing == 0 && m_nFinishing == 0) {
        platform::ShowMessageId(40452, platform::MB_OK);
        return 0;
    }
    if (m_nCuttingMethod == 0 || m_nCuttingMethod == 1) {
        // The width of cut is capped at 1.0, unlike the other numbers here, whose upper limit is
        // kMaxField.
        if (!platform::GetDlgItemDoubleId(*this, 5918, m_dWidthOfCut, 1e-05, 1.0, 40474)) return 0;
        if (!platform::GetDlgItemDoubleId(*this, 5921, m_dDwell, 0.0, max, 40475)) return 0;
    }
    // A disabled depth is skipped. For plunging without pecking the member then keeps the 0 set by
    // OnPecking, which the lower limit of 1e-05 would refuse.
    if (IsDlgItemEnabled(5758)) {
        bool ok = true;
        if (m_nRoughing != 0 && m_nCuttingMethod == 0)
            ok = platform::GetDlgItemDoubleId(*this, 5758, m_dDepthOfCut, 1e-05, max, 40446, true,
                                              kUndefined, false);
        else if (m_nRoughing != 0)
            ok = platform::GetDlgItemDoubleId(*this, 5758, m_dDepthOfCut, 1e-05, max, 40446);
        else
            ok = platform::GetDlgItemDouble(*this, 5758, m_dDepthOfCut, 1e-05, max,
                                            platform::LoadString(25561), true, kUndefined);
        if (!ok) return 0;
    }
    // Comes last because it uses the finish allowance just read above, not the one the dialog
    // opened with.
    if (!CheckToolFitsGroove()) {
        platform::ShowMessageId(40476, platform::MB_OK);
        return 0;
    }
    return 1;
}

void CGroovingDlg::OnOK()
{
    if (ValidateFields() == 0) return;
    const double max = turning_ui::kMaxField;
    // Speeds and feeds are checked here and not in ValidateFields, so Advanced and Save as default
    // can be used before they are filled in.
    if (m_nRoughing != 0) {
        if (!platform::GetDlgItemDoubleId(*this, 5953, m_dRoughCuttingSpeed, 1e-05, max, 40477)) return;
        if (!platform::GetDlgItemDoubleId(*this, 5961, m_dRoughFeed, 1e-05, max, 40419)) return;
    }
    if (m_nFinishing != 0) {
        if (!platform::GetDlgItemDoubleId(*this, 5968, m_dFinishCuttingSpeed, 1e-05, max, 40477)) return;
        if (!platform::GetDlgItemDoubleId(*this, 5971, m_dFinishFeed, 1e-05, max, 40419)) return;
    }
    // Roughing that leaves an allowance is checked against the blank, using a temporary operation
    // that carries just the groove type. A result of 0 shows a message and keeps the dialog open;
    // with no allowance or a missing contour there is no check.
    if (m_nRoughing != 0 && m_dFinishAllowance > 0.0 && profile_ != nullptr && blank_ != nullptr) {
        CMachGroove check;
        check.nGrooveType = grooveType_;
        if (check.CheckRawMaterial(m_dFinishAllowance, *profile_, *blank_) == 0) {
            platform::ShowMessageId(40820, platform::MB_OK);
            return;
        }
    }
    EndDialog(platform::IDOK);
}

void CGroovingDlg::OnAdvanced()
{
    if (ValidateFields() == 0) return;
    // A new operation starts from a lateral retract of 0.004 in inch units or 0.1 otherwise. It
    // must be set before the retract distance is handed to the dialog below.
    if (modify_ == 0)
        m_dLateralRetract = inchUnits_ != 0 ? 0.004 : 0.1;
    const bool twoWay = m_nCuttingMethod == 3;
    const bool grooving = toolClass_ >= dgd::kFaceGroove && toolClass_ <= dgd::kInternalGroove;
    CGrooveAdvancedDlg dlg(this);
    dlg.m_nToolChange = m_nToolChange;
    dlg.m_nApproach = m_nApproach;
    // Reduced to 0 or 1, and always 0 for a tool outside the three groove classes.
    dlg.m_nRetractPosition = m_nRetractPosition != 0 && grooving ? 1 : 0;
    dlg.m_dFirstPlungePeckDepth = m_dFirstPlungePeckDepth;
    dlg.m_nFirstPlungePecking = m_nFirstPlungePecking;
    dlg.m_dFirstPlungeFeedFactor = m_dFirstPlungeFeedFactor;
    dlg.m_nStartAfterFirstWidth = m_nStartAfterFirstWidth;
    dlg.m_nSkipLastPlunge = m_nSkipLastPlunge;
    dlg.m_dDepthOfCut = m_dDepthOfCut;
    dlg.m_dLimitingSpindleSpeed = m_dLimitingSpindleSpeed;
    dlg.m_nCuttingMethod = m_nCuttingMethod;
    dlg.m_nConstantCuttingSpeed = m_nConstantCuttingSpeed;
    // One field of the Advanced dialog serves two members: the lateral retract for two way cutting
    // and the plain retract distance for the rest. The result goes back to the same member after
    // OK.
    dlg.m_dRetractDistance = twoWay ? m_dLateralRetract : m_dRetractDistance;
    dlg.m_nToolClass = toolClass_;
    dlg.m_dClearanceZLeft = m_dClearanceZLeft;
    dlg.m_nFaceHand = faceHand_;
    dlg.m_nNoCycle = m_nNoCycle;
    dlg.m_dCornerFeedFactor = m_dCornerFeedFactor;
    dlg.m_nToolRadiusAtEntryExit = m_nToolRadiusAtEntryExit;
    // On Cancel nothing is copied back. After OK, the tool class, face hand, tool change, cutting
    // method, depth of cut and constant speed switch are not copied either; they are passed in as
    // context.
    if (m_runAdvanced(dlg) != platform::IDOK) return;
    m_nApproach = dlg.m_nApproach;
    m_nRetractPosition = dlg.m_nRetractPosition == 1 ? 1 : 0;
    m_dFirstPlungePeckDepth = dlg.m_dFirstPlungePeckDepth;
    m_nFirstPlungePecking = dlg.m_nFirstPlungePecking;
    m_dFirstPlungeFeedFactor = dlg.m_dFirstPlungeFeedFactor;
    m_nStartAfterFirstWidth = dlg.m_nStartAfterFirstWidth;
    m_nSkipLastPlunge = dlg.m_nSkipLastPlunge;
    m_dLimitingSpindleSpeed = dlg.m_dLimitingSpindleSpeed;
    (twoWay ? m_dLateralRetract : m_dRetractDistance) = dlg.m_dRetractDistance;
    m_dClearanceZLeft = dlg.m_dClearanceZLeft;
    m_nNoCycle = dlg.m_nNoCycle;
    m_dCornerFeedFactor = dlg.m_dCornerFeedFactor;
    m_nToolRadiusAtEntryExit = dlg.m_nToolRadiusAtEntryExit;
}

void CGroovingDlg::OnSaveAsDefault()
{
    // The summary and the defaults are built from the members, so the text fields have to be read
    // into them first.
    if (ValidateFields() == 0) return;
    const bool twoWay = m_nCuttingMethod == 3;
    CSaveAsDefaultDlg dlg(this);
    dlg.AddDoubleValue(GetDlgItemText(6471), m_dSafeApproach);
    dlg.AddDoubleValue(GetDlgItemText(6500), m_dFinishAllowance);
    std::string process;
    if (m_nRoughing != 0) process = GetDlgItemText(5865);
    // With both passes on, the row reads "Roughing, Finishing"; with one, there is no comma.
    if (m_nFinishing != 0) process += (process.empty() ? "" : ", ") + GetDlgItemText(5876);
    dlg.AddRow(GetDlgItemText(6496), process);
    const int method = m_nCuttingMethod >= 0 && m_nCuttingMethod <= 3 ? m_nCuttingMethod : 0;
    dlg.AddRow(GetDlgItemText(6617), GetDlgItemText(dgd::kMethods[method]));
    dlg.AddRow(GetDlgItemText(6616), GetDlgItemText(m_nStartLocation == 1 ? 5979 : 5985));
    dlg.AddTextValueById(25595, platform::YesNoText(m_nFirstPlungePecking));
    // An undefined depth gets no row, so the marker value is not shown to the user.
    if (m_dDepthOfCut != kUndefined) dlg.AddDoubleValue(GetDlgItemText(6493), m_dDepthOfCut);
    dlg.AddRow(GetDlgItemText(6571), platform::YesNoText(m_nConstantCuttingSpeed));
    dlg.AddDoubleValue(GetDlgItemText(6615), m_dWidthOfCut);
    dlg.AddDoubleValue(GetDlgItemText(6417), m_dDwell);
    dlg.AddRow(GetDlgItemText(6417) + " " + platform::LoadString(25599),
               GetDlgItemText(m_nDwellUnit == 1 ? 6511 : 6506));
    if (toolClass_ == dgd::kInternalGroove) {
        // Internal tools have four approach modes, indexed 0 to 3. The others distinguish just
        // mode 1, with separate texts for face and external grooves; any other value shows the
        // text of mode 0.
        const unsigned approaches[] = {25600, 25611, 25601, 25612};
        dlg.AddTextById(25602, m_nApproach >= 0 && m_nApproach <= 3 ? approaches[m_nApproach] : 25600);
    } else {
        dlg.AddTextById(25602, m_nApproach == 1 ? (toolClass_ == dgd::kFaceGroove ? 25629 : 25606) : 25600);
    }
    const unsigned clearance = toolClass_ == dgd::kFaceGroove      ? 25630
                               : toolClass_ == dgd::kInternalGroove ? 25613
                                                                    : 25603;
    dlg.AddTextById(25605, m_nRetractPosition == 0 ? 25604 : clearance);
    dlg.AddRow(GetDlgItemText(6570), platform::YesNoText(m_nPecking));
    dlg.AddTextValueById(25596, platform::YesNoText(m_nStartAfterFirstWidth));
    dlg.AddTextValueById(25597, platform::YesNoText(m_nSkipLastPlunge));
    dlg.AddDoubleValueById(25598, m_dFirstPlungeFeedFactor);
    dlg.AddDoubleValueById(25592, twoWay ? m_dLateralRetract : m_dRetractDistance);
    dlg.AddDoubleValueById(25594, m_dFirstPlungePeckDepth);
    dlg.AddTextValueById(25720, platform::YesNoText(m_nNoCycle));
    dlg.AddTextValueById(32955, platform::YesNoText(m_nToolRadiusAtEntryExit));
    dlg.AddTextValueById(32954, turning_ui::CornerFeedText(m_dCornerFeedFactor));
    // The defaults change just after the user confirms the summary, and just when they are of the
    // grooving type.
    if (m_runSaveAsDefault(dlg) != platform::IDOK) return;
    auto* defaults = dynamic_cast<CTavZezaGrooveDefaults*>(defaults_);
    if (defaults == nullptr) return;
    defaults->m_nRoughing = m_nRoughing;
    defaults->m_nFinishing = m_nFinishing;
    defaults->m_dFinishAllowance = m_dFinishAllowance;
    // OnPecking reads this depth back when pecking is on for a new plunge operation.
    defaults->m_dDepthOfCut = m_dDepthOfCut;
    defaults->m_nCuttingMethod = m_nCuttingMethod;
    defaults->m_dWidthOfCut = m_dWidthOfCut;
    defaults->m_dSafeApproach = m_dSafeApproach;
    defaults->m_nStartLocation = m_nStartLocation;
    defaults->m_dDwellAtBottom = m_dDwell;
    defaults->m_nDwellMode = m_nDwellUnit;
    defaults->m_nConstantCuttingSpeed = m_nConstantCuttingSpeed;
    defaults->m_nPecking = m_nPecking;
    defaults->m_nPositionAfter = m_nRetractPosition;
    // Both retracts are stored whatever the method, although the summary lists the one in use.
    // m_dValue15 holds the plain retract distance.
    defaults->m_dValue15 = m_dRetractDistance;
    defaults->m_dLateralRetract = m_dLateralRetract;
    defaults->m_nApproach = m_nApproach;
    defaults->m_dFirstPeckDepth = m_dFirstPlungePeckDepth;
    defaults->m_dFirstPlungeFeed = m_dFirstPlungeFeedFactor;
    defaults->m_nFirstPlungePecking = m_nFirstPlungePecking;
    defaults->m_nStartAfterFirstWidth = m_nStartAfterFirstWidth;
    defaults->m_nSkipShortLastPlunge = m_nSkipLastPlunge;
    defaults->m_nDoNotOutputAsCycle = m_nNoCycle;
    defaults->m_nToolRadiusInFinishing = m_nToolRadiusAtEntryExit;
    // Speeds, feeds, the clearance Z and the limiting spindle speed are not part of what is saved.
    defaults->m_dCornerFeedFactor = m_dCornerFeedFactor;
}
