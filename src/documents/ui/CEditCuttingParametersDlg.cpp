/*
 * Shows an operation's four cutting values read-only, with a second, editable set below them. The
 * caller fills the public members before running the dialog. The constructor creates the controls
 * with metric unit texts, OnInitDialog writes the values and adjusts the units, and OnOK stores
 * the edited set in m_current. After IDOK the caller reads the result from there.
 */
#include "documents/ui/CEditCuttingParametersDlg.h"

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/FieldEntry.h"

namespace detail_editcutting {

// Names ending in From belong to the read-only group. The enum is a type of its own despite its
// int base, so kOperation needs a cast where it shares a braced list with plain ints.
enum : int {
    kFeedFrom = 5192, kSpeedFrom = 7136, kDepthFrom = 7139, kShiftFrom = 7141,
    kFeed = 5193, kSpeed = 7143, kDepth = 7144, kShift = 7145,
    kFeedUnitFrom = 6918, kFeedUnit = 6919, kSpeedUnitFrom = 6916, kSpeedUnit = 6917,
    kDepthUnitFrom = 6922, kDepthUnit = 6923, kOperation = 6494,
};

}  // namespace detail_editcutting

using namespace detail_editcutting;

CEditCuttingParametersDlg::CEditCuttingParametersDlg(QWidget* parent)
    : platform::Dialog(parent, "Edit parameters for operation")
{
    SetHelpContext(platform::kDialogHelpBase + 3069);
    // Empty for now: the caller sets m_strOperation after construction, and OnInitDialog shows it.
    AddStatic(kOperation, "");
    BeginGroup(6906, "Parameters from operation");
    BeginRow(); AddEdit(kFeedFrom, "Feed rate"); AddStatic(kFeedUnitFrom, "mm/tooth"); EndRow();
    BeginRow(); AddEdit(kSpeedFrom, "Cutting speed"); AddStatic(kSpeedUnitFrom, "m/min"); EndRow();
    BeginRow(); AddEdit(kDepthFrom, "Depth of cut"); AddStatic(kDepthUnitFrom, "mm"); EndRow();
    BeginRow(); AddEdit(kShiftFrom, "Cutter shift"); AddStatic(6920, "x cutter diameter"); EndRow();
    EndGroup();
    BeginGroup(6911, "Current parameters");
    BeginRow(); AddEdit(kFeed, "Feed rate"); AddStatic(kFeedUnit, "mm/tooth"); EndRow();
    BeginRow(); AddEdit(kSpeed, "Cutting speed"); AddStatic(kSpeedUnit, "m/min"); EndRow();
    BeginRow(); AddEdit(kDepth, "Depth of cut"); AddStatic(kDepthUnit, "mm"); EndRow();
    BeginRow(); AddEdit(kShift, "Cutter shift"); AddStatic(6921, "x cutter diameter"); EndRow();
    EndGroup();
    AddOkCancel();
    for (int id : {kFeedFrom, kSpeedFrom, kDepthFrom, kShiftFrom})
        SetReadOnly(id);
    // The operation and the two group captions in blue.
    for (int id : {static_cast<int>(kOperation), 6906, 6911})
        SetControlTextColor(id, platform::RGB(0, 0, 255));
}

bool CEditCuttingParametersDlg::OnInitDialog()
{
    platform::Dialog::OnInitDialog();
    SetDlgItemText(kOperation, m_strOperation);
    const std::pair<int, double> values[] = {
        {kFeedFrom, m_fromOperation.feed}, {kSpeedFrom, m_fromOperation.cuttingSpeed},
        {kDepthFrom, m_fromOperation.depthOfCut}, {kShiftFrom, m_fromOperation.cutterShift},
        {kFeed, m_current.feed}, {kSpeed, m_current.cuttingSpeed},
        {kDepth, m_current.depthOfCut}, {kShift, m_current.cutterShift},
    };
    // Five decimals match the lower limit of 0.00001 in OnOK; with fewer, the smallest accepted
    // value would show as zero.
    for (const auto& [id, v] : values)
        platform::SetDlgItemDouble(*this, id, "%.5lf", v);
    // The flags of m_current decide for both groups. Where a value does not apply, a text from the
    // string table replaces the number, so this has to follow the loop above.
    EnableDlgItem(kShift, m_current.cutterShiftApplies);
    EnableDlgItem(kDepth, m_current.depthApplies);
    if (!m_current.cutterShiftApplies) {
        SetDlgItemText(kShiftFrom, platform::LoadString(25856));
        SetDlgItemText(kShift, platform::LoadString(25856));
    }
    if (!m_current.depthApplies) {
        SetDlgItemText(kDepthFrom, platform::LoadString(25856));
        SetDlgItemText(kDepth, platform::LoadString(25856));
    }
    // The constructor's unit texts already suit metric feed per tooth, so only the other cases
    // rewrite them.
    if (m_nUnits == 1) {
        for (int id : {kFeedUnitFrom, kFeedUnit})
            SetDlgItemText(id, "inch/rev");
        for (int id : {kSpeedUnitFrom, kSpeedUnit})
            SetDlgItemText(id, "in/min");
        for (int id : {kDepthUnitFrom, kDepthUnit})
            SetDlgItemText(id, "inch");
    } else if (!m_bFeedPerTooth) {
        for (int id : {kFeedUnitFrom, kFeedUnit})
            SetDlgItemText(id, "mm/rev");
    }
    return true;
}

void CEditCuttingParametersDlg::OnOK()
{
    // The fields are read into a copy, so m_current stays whole when a later field is refused
    // after earlier ones were taken. Members without a field here, such as depthApplies, carry
    // over unchanged.
    powerchart::CuttingParameters v = m_current;
    // The checks stop at the first field that fails, and the dialog then stays open. The cutter
    // shift has its own upper limit of 1.0, as it is given in cutter diameters: 0.5 means half a
    // diameter.
    if (!platform::GetDlgItemDoubleId(*this, kSpeed, v.cuttingSpeed, 0.00001, 99999.999, 40418) ||
        !platform::GetDlgItemDoubleId(*this, kFeed, v.feed, 0.00001, 99999.999, 40419) ||
        !platform::GetDlgItemDoubleId(*this, kDepth, v.depthOfCut, 0.00001, 99999.999, 40331) ||
        !platform::GetDlgItemDoubleId(*this, kShift, v.cutterShift, 0.00001, 1.0, 40332))
        return;
    // Stored before the dialog ends, so that m_current is ready when the caller sees IDOK.
    m_current = v;
    EndDialog(platform::IDOK);
}
