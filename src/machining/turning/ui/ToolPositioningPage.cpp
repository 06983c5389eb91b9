/*
 * Builds and runs one page of radio groups, number fields and a check box for external or internal
 * work, chosen by the constructor's flag. Clicks update the members at once and redraw the clip or
 * picture, which the derived page selects through two virtual functions. The two numbers travel
 * apart from DoDataExchange: WriteNumberFields shows them and OnKillActive reads them back when
 * the page is left.
 */
#include "machining/turning/ui/ToolPositioningPage.h"

#include "geometry/math/MathCore.h"
#include "machining/turning/ui/AdvancedSettingsSheet.h"
#include "machining/turning/ui/TurningDialogSupport.h"
#include "machining/turning/ui/TurningPictures.h"
#include "platform/base/Folders.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FieldEntry.h"
#include "machining/framework/kinds/OperationKind.h"

namespace detail_ToolPositioningPage {

constexpr unsigned kInvalidLimitingSpeed = 40447;
constexpr unsigned kInvalidRetract = 40448;

// The index in these arrays is the stored choice, so their order must match the captions in the
// constructor. The position ids are reversed between the pages: 'At safe position' is 6029 on the
// external page and 6041 on the internal one, and is choice 0 on both.
const int kExternalApproach[] = {6353, 5870};
const int kExternalPosition[] = {6029, 6041};
const int kInternalApproach[] = {6353, 5880, 6007, 5892};
const int kInternalPosition[] = {6041, 6029};

}  // namespace detail_ToolPositioningPage

namespace positioning = detail_ToolPositioningPage;

ToolPositioningPage::ToolPositioningPage(bool internal)
    : platform::PropertyPage("Tool positioning"), internal_(internal)
{
    const int* approach = internal ? positioning::kInternalApproach : positioning::kExternalApproach;
    const int* position = internal ? positioning::kInternalPosition : positioning::kExternalPosition;
    const int approachCount = internal ? 4 : 2;
    const char* externalApproach[] = {"Direct", "Via clearance OD"};
    const char* internalApproach[] = {"Direct", "Via clearance ID", "Via clearance OD + Clearance Z",
                                      "Via clearance OD + clearance ID + clearance Z"};
    BeginGroup(6380, "Tool approach to operation");
    for (int i = 0; i < approachCount; ++i)
        AddRadioButton(approach[i], internal ? internalApproach[i] : externalApproach[i], i == 0);
    turning_ui::AddClip(*this, 6645);
    EndGroup();
    BeginGroup(6382, "Tool position after operation");
    AddRadioButton(position[0], "At safe position", true);
    AddRadioButton(position[1], internal ? "At clearance ID" : "At clearance OD");
    turning_ui::AddPicture(*this, 6582);
    EndGroup();
    const int rapidRetract = internal ? 5540 : 6103;
    BeginGroup(6385, "Tool motion at the end of cut");
    AddRadioButton(6583, "Feed along contour", true);
    AddRadioButton(rapidRetract, "Rapid retract");
    EndGroup();
    AddEdit(6243, "Retract distance");
    AddEdit(6112, "Limiting spindle speed", 6584);
    AddCheckBox(6708, "Do not output as cycle");

    // The index is captured by value because the handler runs long after the loop has ended. The
    // member is set before the redraw so that ApproachClipId is asked with the new choice in
    // place.
    for (int i = 0; i < approachCount; ++i)
        OnClicked(approach[i], [this, i] {
            m_nToolApproach = i;
            ShowApproachClip();
        });
    for (int i = 0; i < 2; ++i)
        OnClicked(position[i], [this, i] {
            m_nPositionAfterOperation = i;
            ShowPositionPicture();
        });
    OnClicked(6583, [this] { SetContouringCut(0); });
    OnClicked(rapidRetract, [this] { SetContouringCut(1); });
    OnClicked(6708, [this] { m_nDoNotOutputAsCycle = IsDlgButtonChecked(6708); });
}

// Each radio group is named by its first button, hence the different position id for the internal
// page. The speed and the retract distance are absent because they need range checks.
void ToolPositioningPage::DoDataExchange(platform::DataExchange& dx)
{
    dx.Radio(6353, m_nToolApproach);
    dx.Radio(internal_ ? 6041 : 6029, m_nPositionAfterOperation);
    dx.Radio(6583, m_nEndOfCutMotion);
    dx.Check(6708, m_nDoNotOutputAsCycle);
}

int ToolPositioningPage::SheetCommandId() const
{
    auto* sheet = dynamic_cast<AdvancedSettingsSheet*>(GetSheet());
    return sheet != nullptr ? sheet->GetCommandId() : 0;
}

// Passes the end-of-cut choice straight to the sheet's m_page2, without waiting for this page to
// be left. Does nothing when the page sits in another kind of sheet.
void ToolPositioningPage::SetContouringCut(int value)
{
    if (auto* sheet = dynamic_cast<AdvancedSettingsSheet*>(GetSheet()))
        sheet->m_page2.m_nContouringCut = value;
}

void ToolPositioningPage::WriteNumberFields()
{
    // On the internal page the speed field is not filled while constant cutting speed is off; the
    // external page fills it regardless.
    if (!internal_ || m_nConstantCuttingSpeed != 0)
        platform::SetDlgItemDouble(*this, 6112, "%.5lf", m_dLimitingSpindleSpeed);
    platform::SetDlgItemDouble(*this, 6243, "%.5lf", m_dRetractDistance);
}

bool ToolPositioningPage::OnInitDialog()
{
    const int groups[] = {6380, 6382, 6385};
    turning_ui::ColourGroupTitles(*this, groups, 3);
    if (m_nHideEndOfCutMotion != 0) {
        ShowDlgItem(6385, false);
        ShowDlgItem(6583, false);
        ShowDlgItem(internal_ ? 5540 : 6103, false);
    }
    // A folder set by the owner wins. It has to be known before ShowApproachClip, which passes it
    // on.
    if (m_strProgramFolder.empty())
        platform::GetAppDirectory(m_strProgramFolder);
    ShowApproachClip();
    ShowPositionPicture();
    EnableDlgItem(6584, m_nConstantCuttingSpeed != 0);
    EnableDlgItem(6112, m_nConstantCuttingSpeed != 0);
    const int command = SheetCommandId();
    // The external page also bars the face commands. Outside an AdvancedSettingsSheet the command
    // is 0.
    const bool noRetract = internal_ ? command == opkind::kFinishTurn || command == opkind::kContourTurnAlongPart
                                     : command == opkind::kFinishTurn || command == opkind::kFinishFace || command == opkind::kContourTurnAlongPart ||
                                           command == opkind::kContourFaceAlongPart;
    if (noRetract)
        EnableDlgItem(6243, false);
    WriteNumberFields();
    if (command == opkind::kFinishTurn || command == opkind::kFinishFace)
        EnableDlgItem(6708, false);
    return true;
}

void ToolPositioningPage::ShowApproachClip()
{
    turning_ui::ShowClip(*this, 6645, m_strProgramFolder, ApproachClipId());
}

std::string ToolPositioningPage::GetApproachClip() const { return turning_ui::ShownClip(*this, 6645); }

void ToolPositioningPage::ShowPositionPicture()
{
    positionBitmap_ = PositionBitmapId();
    turning_ui::SetPicture(*this, 6582, positionBitmap_);
}

bool ToolPositioningPage::OnKillActive()
{
    const double maxField = turning_ui::kMaxField;
    // Both numbers are read into locals and stored only after both pass, so a refused retract
    // distance leaves the old speed member too. The speed is read only with constant cutting speed
    // on.
    double speed = m_dLimitingSpindleSpeed;
    if (m_nConstantCuttingSpeed != 0 &&
        !platform::GetDlgItemDoubleId(*this, 6112, speed, GetGeometryTolerance(), maxField,
                                      positioning::kInvalidLimitingSpeed))
        return false;
    double retract = m_dRetractDistance;
    if (!platform::GetDlgItemDoubleId(*this, 6243, retract, 0.0, maxField, positioning::kInvalidRetract))
        return false;
    m_dLimitingSpindleSpeed = speed;
    m_dRetractDistance = retract;
    return UpdateData(true);
}

bool ToolPositioningPage::OnSetActive()
{
    // The first activation makes the count 1 and skips the transfer; from the second on, the
    // members are written to the radios and the check box again.
    if (++activations_ > 1)
        UpdateData(false);
    WriteNumberFields();
    return true;
}
