/*
 * Lays out the cutting motion choices, keeps the page's members in step with the clicks and checks
 * the typed numbers against the tool's angles. Click handlers store choices at once, whereas the
 * three number fields reach the members only through ValidateFields, on leaving the page or
 * applying. The command, tool and part section come from the enclosing AdvancedSettingsSheet,
 * found by a cast of GetSheet(). Joins detected here are handed to page 3 when this page is left.
 */
#include "machining/turning/ui/CAdvPropertyPage2.h"

#include "geometry/math/MathCore.h"
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/ui/AdvancedSettingsSheet.h"
#include "machining/turning/ui/TurningDialogSupport.h"
#include "machining/turning/ui/TurningPictures.h"
#include "platform/base/StringTable.h"
#include "platform/ui/FieldEntry.h"
#include "tools/model/CToolData.h"
#include "tools/model/form/CToolForm.h"
#include "tools/model/ToolClasses.h"
#include "machining/framework/kinds/OperationKind.h"

#include <cstdio>

namespace detail_CAdvPropertyPage2 {

// The position in this array is the value kept in m_nAreaShape, and kShapePicture runs parallel to
// it: shape 1 is button 6517 with picture 1136. Reordering one array alone would pair a button
// with the wrong picture.
const int kShape[] = {6383, 6517, 6519};
const int kShapePicture[] = {1135, 1136, 1137};

bool IsContourCommand(int command) { return command == opkind::kContourTurn || command == opkind::kContourFace; }

// The approach and nose angles the clearances are bounded by: those of a
// turning tool (a form tool's only when it is based on an external tool).
void ToolAngles(const CToolData* tool, double& approach, double& nose)
{
    // Both angles stay 0 for no tool or an unsuitable one. ValidateFields then gets a cutting edge
    // range of 0 to 0 and a trailing edge range of 0 to 180.
    approach = 0.0;
    nose = 0.0;
    if (tool == nullptr)
        return;
    const CToolData* values = tool;
    const int cls = tool->GetToolClass();
    if (cls == toolclass::kForm) {
        // The cast relies on the class just tested. A form tool carries the angles in its base
        // tool, which may be null.
        values = static_cast<const CToolForm*>(tool)->GetBaseTool();
        if (values == nullptr || values->GetToolClass() != toolclass::kExternalTurning)
            return;
    } else if (cls != toolclass::kExternalTurning && cls != toolclass::kInternalTurning && cls != toolclass::kBackBore) {
        return;
    }
    approach = values->GetApproachAngle();
    nose = values->GetNoseAngle();
}

// The string-table text is itself the printf format, so it must hold exactly one conversion, for a
// double. A result longer than 255 characters is cut off.
std::string Formatted(unsigned id, double value)
{
    char text[256];
    std::snprintf(text, sizeof text, platform::LoadString(id).c_str(), value);
    return text;
}

}  // namespace detail_CAdvPropertyPage2

namespace motions = detail_CAdvPropertyPage2;

CAdvPropertyPage2::CAdvPropertyPage2() : platform::PropertyPage("Cutting motions")
{
    SetHelpContext(platform::kDialogHelpBase + 3097);
    BeginGroup(6346, "Shape of machined area");
    // Each shape's radio button with its picture beside it; the picture of
    // the shape chosen is framed. The pictures carry their bitmap's id.
    BeginRow();
    const char* shapes[] = {"Step", "Pocket", "Step+Pocket"};
    for (int i = 0; i < 3; ++i) {
        AddRadioButton(motions::kShape[i], shapes[i], i == 0);
        // The test is called later, so it captures the index by value and reads m_nAreaShape
        // afresh; the frame thus follows the choice once the picture is repainted.
        turning_ui::AddChoicePicture(*this, motions::kShapePicture[i], motions::kShapePicture[i],
                                     [this, i] { return m_nAreaShape == i; });
    }
    EndRow();
    AddStatic(6644, "Note: Reselect only if the automatic detection has failed");
    EndGroup();
    AddStatic(5210, "Tool motion into material at each cut in step turning");
    BeginRow();
    AddRadioButton(6027, "Rapid traverse", true);
    AddRadioButton(6023, "Feed traverse");
    EndRow();
    BeginRow();
    AddStatic(6363, "Feed rate into material            =");
    AddEdit(6378);
    AddStatic(6598, "X   cutting feed rate");
    EndRow();
    AddCheckBox(6595, "Do contouring cut in roughing ?");
    BeginGroup(6348, "Cutting edge gouge prevention");
    AddCheckBox(6596, "Prevent gouge ?");
    AddEdit(6381, "Extra clearance, degrees");
    EndGroup();
    BeginGroup(6349, "Trailing edge gouge prevention");
    AddCheckBox(6597, "Prevent gouge ?");
    AddEdit(6141, "Extra clearance, degrees");
    EndGroup();

    for (int i = 0; i < 3; ++i)
        OnClicked(motions::kShape[i], [this, i] {
            // The shape is stored before the detection, which gets the address of this member, and
            // the pictures are repainted last so that they show the final value.
            m_nAreaShape = i;
            OnShapeChanged();
            RepaintShapePictures();
        });
    OnClicked(6027, [this] {
        EnableDlgItem(6378, false);
        m_nPlungeMotion = 0;
    });
    OnClicked(6023, [this] {
        // Feed traverse opens the factor field only for the contour commands; OnInitDialog applies
        // the same rule when the page is first shown.
        EnableDlgItem(6378, motions::IsContourCommand(SheetCommandId()));
        m_nPlungeMotion = 1;
    });
    OnClicked(6595, [this] { m_nContouringCut = IsDlgButtonChecked(6595); });
    OnClicked(6596, [this] {
        m_nCuttingEdgeGougeCheck = IsDlgButtonChecked(6596);
        EnableDlgItem(6381, m_nCuttingEdgeGougeCheck != 0);
    });
    OnClicked(6597, [this] {
        m_nTrailingEdgeGougeCheck = IsDlgButtonChecked(6597);
        EnableDlgItem(6141, m_nTrailingEdgeGougeCheck != 0);
    });
}

// Gives 0 when the page does not sit in an AdvancedSettingsSheet, so the page can still be set up
// without one.
int CAdvPropertyPage2::SheetCommandId() const
{
    auto* sheet = dynamic_cast<AdvancedSettingsSheet*>(GetSheet());
    return sheet != nullptr ? sheet->GetCommandId() : 0;
}

bool CAdvPropertyPage2::OnInitDialog()
{
    const int groups[] = {6346, 6348, 6349};
    turning_ui::ColourGroupTitles(*this, groups, 3);
    SetControlTextColor(6644, platform::RGB(128, 64, 0));
    const int command = SheetCommandId();
    // Outside the contour commands the factor and its labels are disabled whatever the motion;
    // within them only rapid traverse closes the field.
    if (!motions::IsContourCommand(command)) {
        for (int id : {6363, 6598, 6378}) EnableDlgItem(id, false);
    } else if (m_nPlungeMotion == 0) {
        EnableDlgItem(6378, false);
    }
    if (command == opkind::kFinishTurn || command == opkind::kFinishFace || command == opkind::kContourFaceAlongPart || command == opkind::kContourTurnAlongPart)
        for (int id : {5210, 6023, 6027, 6595}) EnableDlgItem(id, false);
    // A shape of -1, the member's initial value, matches no index and leaves the three buttons
    // unchecked.
    for (int i = 0; i < 3; ++i) CheckDlgButton(motions::kShape[i], turning_ui::Checked(m_nAreaShape == i));
    RepaintShapePictures();
    CheckDlgButton(6027, turning_ui::Checked(m_nPlungeMotion == 0));
    CheckDlgButton(6023, turning_ui::Checked(m_nPlungeMotion == 1));
    CheckDlgButton(6595, turning_ui::Checked(m_nContouringCut));
    CheckDlgButton(6596, turning_ui::Checked(m_nCuttingEdgeGougeCheck));
    CheckDlgButton(6597, turning_ui::Checked(m_nTrailingEdgeGougeCheck));
    EnableDlgItem(6381, m_nCuttingEdgeGougeCheck != 0);
    EnableDlgItem(6141, m_nTrailingEdgeGougeCheck != 0);
    WriteNumberFields();
    return true;
}

void CAdvPropertyPage2::RepaintShapePictures()
{
    for (int id : motions::kShapePicture)
        if (QWidget* picture = GetDlgItem(id)) picture->update();
}

void CAdvPropertyPage2::WriteNumberFields()
{
    platform::SetDlgItemDouble(*this, 6381, "%.5lf", m_dCuttingEdgeClearance);
    platform::SetDlgItemDouble(*this, 6141, "%.5lf", m_dTrailingEdgeClearance);
    platform::SetDlgItemDouble(*this, 6378, "%.5lf", m_dPlungeFeedFactor);
}

void CAdvPropertyPage2::OnShapeChanged()
{
    auto* sheet = dynamic_cast<AdvancedSettingsSheet*>(GetSheet());
    if (sheet == nullptr)
        return;
    // A temporary operation serves only to run the detection. The results are written through the
    // pointers into this page's members, and page 3 sees them once OnKillActive copies them.
    CMachContourZeza detector;
    detector.DetectAreaOptions(sheet->GetTool(), sheet->GetCommandId(), sheet->GetPartSection(),
                               &m_nAreaShape, &m_nStartJoin, &m_nEndJoin, m_nOmitUndercuts, 0);
}

int CAdvPropertyPage2::ValidateFields()
{
    auto* sheet = dynamic_cast<AdvancedSettingsSheet*>(GetSheet());
    double approach = 0.0, nose = 0.0;
    motions::ToolAngles(sheet != nullptr ? sheet->GetTool() : nullptr, approach, nose);
    // The trailing edge may use what the approach and nose angles leave of a half turn: with 95
    // and 80 degrees the limit is 180 - 175 = 5, while the cutting edge clearance may go up to 95.
    const double trailingLimit = 180.0 - (approach + nose);
    double cutting = m_dCuttingEdgeClearance;
    if (!platform::GetDlgItemDouble(*this, 6381, cutting, 0.0, approach, motions::Formatted(40449, approach)))
        return 0;
    double trailing = m_dTrailingEdgeClearance;
    if (!platform::GetDlgItemDouble(*this, 6141, trailing, 0.0, trailingLimit,
                                    motions::Formatted(40450, trailingLimit)))
        return 0;
    // The lower bound is the geometry tolerance instead of 0, unlike the two clearances, because
    // this number is a multiplier of the cutting feed rate.
    double factor = m_dPlungeFeedFactor;
    if (!platform::GetDlgItemDoubleId(*this, 6378, factor, GetGeometryTolerance(),
                                      turning_ui::kMaxField, 40451))
        return 0;
    // The numbers were read into locals, so a refusal of the second or third field leaves all
    // three members unchanged.
    m_dCuttingEdgeClearance = cutting;
    m_dTrailingEdgeClearance = trailing;
    m_dPlungeFeedFactor = factor;
    return 1;
}

bool CAdvPropertyPage2::OnKillActive()
{
    // The joins are passed on before the check, so page 3 receives them even when a refused number
    // keeps the user here.
    if (auto* sheet = dynamic_cast<AdvancedSettingsSheet*>(GetSheet())) {
        sheet->m_page3.m_nStartJoin = m_nStartJoin;
        sheet->m_page3.m_nEndJoin = m_nEndJoin;
    }
    return ValidateFields() != 0;
}

bool CAdvPropertyPage2::OnApply()
{
    if (ValidateFields() == 0)
        return false;
    return platform::PropertyPage::OnApply();
}

bool CAdvPropertyPage2::OnSetActive()
{
    // The fields are rewritten from the members with five decimals, so 0.123456 appears as
    // 0.12346, and that text is what the next ValidateFields reads.
    WriteNumberFields();
    CheckDlgButton(6595, turning_ui::Checked(m_nContouringCut));
    return true;
}
