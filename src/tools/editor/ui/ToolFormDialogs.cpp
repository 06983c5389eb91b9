/*
 * Makes the editing dialog for a tool class and keeps fields that depend on one another in step,
 * such as insert shape, nose angle and cutting edge length. CreateToolFormDlg picks the dialog,
 * and its constructor builds the controls and connects the handlers. ApplyToolFormOpener then sets
 * mode, units and the view-only flag, and has to run before InitClass, which turns them into field
 * states. The insert handlers write a new value both to the record m_values and to its control,
 * because later steps read from either. Validate and AfterOK pick up what only the controls hold.
 */
#include "tools/editor/ui/ToolFormDialogs.h"

#include "platform/base/ErrorLog.h"
#include <algorithm>
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"
#include "platform/services/Database.h"
#include "platform/ui/FieldEntry.h"
#include "platform/ui/GroupCaption.h"
#include "tools/editor/HolderStyles.h"
#include "tools/editor/ui/CHolderStyleDlg.h"
#include "tools/editor/ui/TurnToolPictures.h"
#include "platform/ui/PictureControl.h"
#include "tools/editor/ui/ToolDialogPictures.h"
#include "tools/model/ToolClasses.h"
#include "tools/model/OperationToolRules.h"

#include <QColor>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace detail_ToolFormDialogs {

using tooleditor::IDC_FORM_CLASS_LIST;
using tooleditor::IDC_FORM_POSITION;
using tooleditor::IDC_FORM_SHAPE_LIST;
using tooleditor::IDC_FORM_STYLE_PICKER;

// Takes the form row of a control out of the dialog's form; its label
// (null without one) and the row it stood on (-1 when it stands on none).
int TakeFormRow(QFormLayout& form, QWidget* control, QWidget*& label)
{
    // Both results start as "nothing found", so a control that stands on no row leaves the form
    // untouched.
    label = nullptr;
    int row = -1;
    QFormLayout::ItemRole role{};
    form.getWidgetPosition(control, &row, &role);
    if (row < 0)
        return -1;
    // takeRow closes the gap, so the rows below move up by one; callers must look up the next
    // control afresh and not keep row numbers from before.
    const QFormLayout::TakeRowResult items = form.takeRow(row);
    // A row without a label has no label item, and a control that is itself in the label column is
    // not reported as its own label.
    if (items.labelItem != nullptr && items.labelItem->widget() != control)
        label = items.labelItem->widget();
    // The layout items belong to the caller after takeRow. Deleting them frees only the layout's
    // wrappers; the widgets live on as children of their parent.
    delete items.labelItem;
    delete items.fieldItem;
    return row;
}

// Puts the rows of the fields into a group with the caption in blue, at the
// place of the first of them. With a picker button, the one field stands
// with the button beside it and the caption names it; the field's own label
// goes. A dialog laid out otherwise keeps its rows.
QGroupBox* GroupFieldRows(platform::Dialog& dialog, const std::string& caption, const std::vector<int>& fieldIds,
                          int pickerId = 0)
{
    // Only a form layout has rows to regroup; with another layout null comes back before anything
    // has been created or moved.
    auto* form = qobject_cast<QFormLayout*>(dialog.layout());
    if (form == nullptr)
        return nullptr;
    QWidget* picker = pickerId != 0 ? dialog.GetDlgItem(pickerId) : nullptr;
    auto* group = new QGroupBox(QString::fromStdString(caption), &dialog);
    auto* rows = new QFormLayout(group);
    // The smallest row taken so far, -1 while none was. Fields on rows 5 and 6 both come out at
    // row 5, because the second moves up once the first is gone, so the group goes in at 5. In the
    // reverse order they come out at 6 and then 5, and the minimum is again 5.
    int place = -1;
    for (int id : fieldIds) {
        QWidget* field = dialog.GetDlgItem(id);
        QWidget* label = nullptr;
        const int row = field != nullptr ? TakeFormRow(*form, field, label) : -1;
        if (row < 0)
            continue;
        place = place < 0 ? row : std::min(place, row);
        // Without a picker the label moves along with its field, so the row looks the same inside
        // the group.
        if (picker == nullptr) {
            rows->addRow(label, field);
            continue;
        }
        // The label is in no layout any more but still has a parent, so it would stay visible at
        // its old place.
        if (label != nullptr)
            label->hide();
        // The field holds one letter that only the picker sets: it is as
        // wide as a few letters, with the picker right beside it.
        if (auto* edit = qobject_cast<QLineEdit*>(field)) {
            edit->setAlignment(Qt::AlignCenter);
            edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("WWW")) + 16);
        }
        auto* pair = new QHBoxLayout;
        pair->setContentsMargins(0, 0, 0, 0);
        pair->addWidget(field);
        pair->addWidget(picker);
        pair->addStretch(1);
        rows->addRow(pair);
    }
    // If the picker still stands on a row of its own, that row goes too. It moves the group only
    // when it lies above the field: field at 5 and picker at 3 give place 3.
    if (picker != nullptr) {
        QWidget* label = nullptr;
        const int row = TakeFormRow(*form, picker, label);
        if (row >= 0 && row < place)
            place = row;
        picker->setToolTip(QString::fromStdString(caption));
    }
    // No field was found on the form. The picker cannot change that, since its row of 0 or more is
    // never less than -1. The group is deleted together with its row layout.
    if (place < 0) {
        delete group;
        return nullptr;
    }
    form->insertRow(place, group);
    platform::ColourGroupCaption(*group, QColor(0, 0, 255), dialog);
    return group;
}

// The insert shape index for which the cutting edge length cannot be edited; see OnInsertShape and
// the back bore tool's InitClass.
constexpr int kShapeR = 2;
constexpr int kUprightRightHand = 1263;
// A field's label is addressed by the field's control id plus this offset.
constexpr int kLabelOffset = 200;

bool IsTurningCommandWithFixedRotation(int id)
{
    // A command without a rule counts as free to rotate.
    const toolselection::OperationToolRule* rule = toolselection::FindOperationToolRule(id);
    return rule != nullptr && rule->uprightExternalOnly;
}

}  // namespace detail_ToolFormDialogs

// ---------------------------------------------------------------- inserts

CInsertToolDlg::CInsertToolDlg(int toolClass, const tooldb::ToolDbRecord& values, QWidget* parent)
    : CToolFormDlg(toolClass, values, parent, false)
{
    // This constructor passes false to the base and calls FinishControls itself further down, once
    // the picker and the pictures have been added; CFormDlg does the same with its lists.
    if (toolClass != toolclass::kBackBore) {
        AddButton(tooleditor::IDC_FORM_STYLE_PICKER, ".....");
        // The style text decides which insert shapes are allowed, so it may change only through
        // the picker, which updates the shapes along with it.
        SetReadOnly(FieldId(StyleColumn()));
        // The style's field with its picker beside it, under the group's
        // blue caption.
        detail_ToolFormDialogs::GroupFieldRows(*this, "Holder style", {FieldId(StyleColumn())},
                                               tooleditor::IDC_FORM_STYLE_PICKER);
        OnClicked(tooleditor::IDC_FORM_STYLE_PICKER, [this] { OnStylePicker(); });
    }
    if (toolClass == toolclass::kExternalTurning) {
        // The tool with its dimensions, and its position for the chosen
        // rotation and hand.
        BeginRow();
        AddControl(platform::IDC_STATIC, tooleditor_ui::NewTurnToolPicture(tooleditor_ui::kExternalTurnTool, 264, 180));
        // Starts with bitmap 0; ShowPosition finds the control by this id and gives it its bitmap.
        AddControl(tooleditor::IDC_FORM_POSITION, tooleditor_ui::NewTurnToolPicture(0, 120, 120));
        EndRow();
    }
    FinishControls();
    // A click on a shape takes the same path as a correction made by EnableShapesForStyle, so both
    // leave the record and the fields in the same state.
    OnRadio("nInsertShape", [this](int shape) { OnInsertShape(shape); });
    OnEditChange(FieldId("dInscribedCircleDiameter"), [this] {
        // Text changes before the dialog is initialised must not recompute the edge length that
        // came with the record.
        if (!IsInitialised())
            return;
        double diameter = 0.0;
        // Text that is not a number counts as 0, which also makes the computed edge length 0 while
        // the inscribed circle is in use.
        if (!platform::ParseDouble(GetDlgItemText(FieldId("dInscribedCircleDiameter")), diameter))
            diameter = 0.0;
        m_values.Set("dInscribedCircleDiameter", diameter);
        RecomputeCuttingEdge();
    });
}

const char* CInsertToolDlg::StyleColumn() const
{
    // External turning tools keep the style, edge length and approach angle under other column
    // names than the boring tools. StyleColumn and EdgeColumn hide the first two differences;
    // OnStylePicker picks the angle column itself.
    return m_form.toolClass == toolclass::kExternalTurning ? "strISOHolderStyle" : "strISOBarStyle";
}

const char* CInsertToolDlg::EdgeColumn() const { return m_form.toolClass == toolclass::kExternalTurning ? "dCuttingLength" : "dCutEdgeLength"; }

void CInsertToolDlg::UseInscribedCircle(bool use)
{
    // Switching the circle off also clears the diameter in both the record and the field, so no
    // old value is left behind a disabled field.
    EnableField("dInscribedCircleDiameter", use);
    if (!use) {
        m_values.Set("dInscribedCircleDiameter", 0.0);
        SetDlgItemText(FieldId("dInscribedCircleDiameter"), "0");
    }
}

void CInsertToolDlg::RecomputeCuttingEdge()
{
    // InscribedCircleUsed is answered by the concrete dialog from its units and mode. Without the
    // circle the edge length stays as entered and only the diameter is cleared.
    if (!InscribedCircleUsed()) {
        UseInscribedCircle(false);
        return;
    }
    UseInscribedCircle(true);
    // The shape comes from the record and not from the radio buttons, so a caller changing the
    // shape must store it first.
    const int shape = tooleditor::RadioValue(m_values, "nInsertShape");
    // The edge length is the diameter times a factor of the shape. A diameter of 0.5 with a factor
    // of 1 gives 0.5, written with four decimals as 0.5000.
    const double length = m_values.GetDouble("dInscribedCircleDiameter") * tooleditor::InscribedCircleFactor(shape);
    m_values.Set(EdgeColumn(), length);
    SetDlgItemText(FieldId(EdgeColumn()), platform::FormatDouble(length, "%7.4lf"));
}

void CInsertToolDlg::OnInsertShape(int shape)
{
    // Stored before RecomputeCuttingEdge below, which reads it back. The radio button is set as
    // well, because the call may come from a correction and not from a click.
    m_values.Set("nInsertShape", shape);
    SetRadio("nInsertShape", shape);
    // The shape fixes the nose angle, so a value typed in before is replaced on each change of
    // shape.
    const double angle = tooleditor::InsertNoseAngle(shape);
    m_values.Set("dToolNoseAngle", angle);
    SetDlgItemText(FieldId("dToolNoseAngle"), platform::FormatDouble(angle, "%.0f"));
    // This comes before the recomputation, which may still write a length into the disabled field.
    EnableField(EdgeColumn(), shape != detail_ToolFormDialogs::kShapeR);
    RecomputeCuttingEdge();
}

void CInsertToolDlg::EnableShapesForStyle(bool correct)
{
    const std::string style = GetDlgItemText(FieldId(StyleColumn()));
    // Shapes the style does not allow are disabled, but the chosen one stays chosen until the
    // correction below.
    const std::vector<int> allowed = tooleditor::AllowedInsertShapes(m_form.toolClass, style);
    for (int shape = 0; shape < 7; ++shape)
        EnableDlgItem(RadioId("nInsertShape", shape),
                      std::find(allowed.begin(), allowed.end(), shape) != allowed.end());
    if (!correct)
        return;
    // A shape is applied only if it differs from the current one. When the current shape fits,
    // OnInsertShape is not run and the stored nose angle and edge length survive. A negative
    // result means there is no replacement, and the choice stays.
    const int current = GetRadio("nInsertShape");
    const int corrected = tooleditor::CorrectedInsertShape(m_form.toolClass, style, current);
    if (corrected != current && corrected >= 0)
        OnInsertShape(corrected);
}

void CInsertToolDlg::OnStylePicker()
{
    const auto kind = m_form.toolClass == toolclass::kExternalTurning ? tooleditor::HolderKind::External : tooleditor::HolderKind::Bar;
    CHolderStyleDlg dlg(kind, this);
    // The style dialog opens on the present style, with its index in the chart and the present
    // approach angle.
    dlg.m_strChosenStyle = GetDlgItemText(FieldId(StyleColumn()));
    dlg.m_nStyleIndex = tooleditor::HolderStyleIndex(kind, dlg.m_strChosenStyle);
    dlg.m_dApproachAngle = m_values.GetDouble(m_form.toolClass == toolclass::kExternalTurning ? "dCuttingAngle" : "dCutEdgeAngle");
    // Nothing has been written up to here, so cancelling leaves the record and the fields as they
    // were.
    if (dlg.DoModal() != platform::IDOK)
        return;
    // The approach angle is taken over together with the style, each into the record and its
    // field.
    const char* angleColumn = m_form.toolClass == toolclass::kExternalTurning ? "dCuttingAngle" : "dCutEdgeAngle";
    m_values.Set(angleColumn, dlg.m_dApproachAngle);
    SetDlgItemText(FieldId(angleColumn), platform::FormatDouble(dlg.m_dApproachAngle, "%lf"));
    m_values.Set(StyleColumn(), dlg.m_strChosenStyle);
    SetDlgItemText(FieldId(StyleColumn()), dlg.m_strChosenStyle);
    // The style index is a member of the two concrete dialogs and not of this base, hence the
    // casts.
    if (auto* ext = dynamic_cast<CExtZezaDlg*>(this))
        ext->m_nStyleIndex = dlg.m_nStyleIndex;
    else if (auto* bore = dynamic_cast<CBoreToolDlg*>(this))
        bore->m_nStyleIndex = dlg.m_nStyleIndex;
    // Has to follow the writing of the style field, because the allowed shapes are looked up from
    // that field's text.
    EnableShapesForStyle(true);
}

// ---------------------------------------------------------------- external turn

CExtZezaDlg::CExtZezaDlg(const tooldb::ToolDbRecord& values, QWidget* parent) : CInsertToolDlg(20, values, parent)
{
    // A default until ApplyToolFormOpener sets the real mode.
    m_nMode = 0;
    // The argument is ignored: the picture depends on rotation and hand together, so
    // UpdatePosition reads both radio groups.
    OnRadio("iToolHand", [this](int) { UpdatePosition(); });
    OnRadio("@nRotation", [this](int rotation) {
        m_dRotationAngle = tooleditor::AngleOfRotation(rotation);
        UpdatePosition();
    });
}

// In mode 2 the edge length is entered directly even with inch units.
bool CExtZezaDlg::InscribedCircleUsed() const { return m_nUnitInch == 1 && m_nMode != 2; }

void CExtZezaDlg::UpdatePosition()
{
    m_nPositionBitmap = tooleditor::PositionBitmap(GetRadio("@nRotation"), GetRadio("iToolHand"));
    ShowPosition(m_nPositionBitmap);
}

void CExtZezaDlg::ShowPosition(int bitmapId)
{
    if (auto* picture = dynamic_cast<platform::PictureControl*>(GetDlgItem(tooleditor::IDC_FORM_POSITION)))
        picture->SetBitmap(bitmapId);
}

void CExtZezaDlg::InitClass()
{
    // Until a choice sets it, the position shows the upright right-hand tool.
    ShowPosition(detail_ToolFormDialogs::kUprightRightHand);
    // When only viewing, the angle and the picture follow the rotation button as it stands; no
    // value is corrected and no field is enabled or disabled.
    if (m_bViewOnly != 0) {
        m_dRotationAngle = tooleditor::AngleOfRotation(GetRadio("@nRotation"));
        UpdatePosition();
        return;
    }
    // Turns the angle set by the opener back into a button index. An angle that belongs to none of
    // the rotations falls back to rotation 0 with angle 0, so the button and the angle agree.
    int rotation = tooleditor::RotationOfAngle(m_dRotationAngle);
    if (rotation < 0) {
        rotation = 0;
        m_dRotationAngle = 0.0;
    }
    if (!InscribedCircleUsed()) {
        UseInscribedCircle(false);
    } else {
        UseInscribedCircle(true);
        // With the circle in use the edge length is computed from the diameter, so it is not open
        // to typing.
        EnableField("dCuttingLength", false);
    }
    if (m_nMode == 2) {
        const int nearest = tooleditor::RotationOfAngle(m_dRotationAngle, 1e-05);
        rotation = nearest >= 0 ? nearest : rotation;
    }
    m_values.Set("@nRotation", rotation);
    SetRadio("@nRotation", rotation);
    if (m_nMode == 2)
        UpdatePosition();
    // Mode 1 locks the rotation. Mode 2 locks it only if the command's rule asks for upright
    // external tools, and in other modes the three buttons stay free.
    const bool fixed = m_nMode == 1 || (m_nMode == 2 && detail_ToolFormDialogs::IsTurningCommandWithFixedRotation(m_nCommandId));
    for (int i = 0; i < 3; ++i)
        EnableDlgItem(RadioId("@nRotation", i), !fixed);
    EnableShapesForStyle(true);
    WriteFields();
}

// Whoever opened the dialog reads the angle from this member, so it is taken once more from the
// button that was chosen in the end.
void CExtZezaDlg::AfterOK() { m_dRotationAngle = tooleditor::AngleOfRotation(GetRadio("@nRotation")); }

// ---------------------------------------------------------------- bore tool and back bore tool

CBoreToolDlg::CBoreToolDlg(const tooldb::ToolDbRecord& values, QWidget* parent) : CInsertToolDlg(21, values, parent)
{
    // No mode is chosen yet; -1 matches none of the modes tested in InitClass.
    m_nMode = -1;
    // Greys the text of the bar diameter's label; the back bore dialog greys the label's
    // background instead.
    SetControlTextColor(FieldId("dBarDiameter") + detail_ToolFormDialogs::kLabelOffset, platform::RGB(150, 150, 150));
}

bool CBoreToolDlg::InscribedCircleUsed() const { return m_nUnitInch == 1; }

void CBoreToolDlg::InitClass()
{
    if (m_bViewOnly != 0)
        return;
    // On opening, the circle is used only with inch units in mode 1. The edge length is then a
    // computed value and its field is closed.
    const bool used = m_nUnitInch == 1 && m_nMode == 1;
    UseInscribedCircle(used);
    if (used)
        EnableField("dCutEdgeLength", false);
    EnableShapesForStyle(true);
    WriteFields();
}

CBackBoreToolDlg::CBackBoreToolDlg(const tooldb::ToolDbRecord& values, QWidget* parent)
    : CInsertToolDlg(22, values, parent)
{
    m_nMode = -1;
    SetControlBackground(FieldId("dBarDiameter") + detail_ToolFormDialogs::kLabelOffset, platform::RGB(150, 150, 150));
}

// This dialog goes by its own flag, which the opener sets from the same value as the inch units.
bool CBackBoreToolDlg::InscribedCircleUsed() const { return m_bInscribedCircleInUse == 1; }

void CBackBoreToolDlg::InitClass()
{
    if (m_bViewOnly != 0)
        return;
    UseInscribedCircle(m_bInscribedCircleInUse == 1 && m_nMode != 2);
    // The same rule as in OnInsertShape, applied here to the shape the record came with. This
    // dialog has no style picker, so its shapes are not limited by a style.
    EnableField("dCutEdgeLength", tooleditor::RadioValue(m_values, "nInsertShape") != detail_ToolFormDialogs::kShapeR);
    WriteFields();
}

// ---------------------------------------------------------------- face groove

CFaceGrooveDlg::CFaceGrooveDlg(const tooldb::ToolDbRecord& values, QWidget* parent)
    : CToolFormDlg(toolclass::kFaceGroove, values, parent)
{
    // No picker is given, so both fields keep their labels inside the group, the maximum above the
    // minimum.
    detail_ToolFormDialogs::GroupFieldRows(*this, "Groove diameter range",
                                           {FieldId("dMaxGrooveDiaRange"), FieldId("dMinGrooveDiaRange")});
}

// ---------------------------------------------------------------- threading tools

CThreadToolDlg::CThreadToolDlg(int toolClass, const tooldb::ToolDbRecord& values, QWidget* parent)
    : CToolFormDlg(toolClass, values, parent)
{
}

void CThreadToolDlg::InitClass()
{
    if (m_bViewOnly != 0)
        return;
    // In mode 1 the depth cannot be typed; it still gets the value below, so Validate finds a
    // number in the field.
    if (m_nMode == 1)
        EnableField("@dMinDepthOfCut", false);
    // The minimum depth starts at 0.01 whenever the dialog is opened for editing, whatever the
    // record held. The number and the text must be changed together.
    m_values.Set("@dMinDepthOfCut", 0.01);
    SetDlgItemText(FieldId("@dMinDepthOfCut"), "0.01");
}

bool CThreadToolDlg::Validate(tooldb::ToolDbRecord& values)
{
    // The base checks come first, so the user sees one error at a time and the depth is looked at
    // only when they pass.
    if (!CToolFormDlg::Validate(values))
        return false;
    const int field = FieldId("@dMinDepthOfCut");
    double depth = 0.0;
    // Text that is no number is reported at the field, and false is returned with the depth in the
    // record unchanged.
    if (!tooleditor::ParseFieldText(GetDlgItemText(field), depth)) {
        platform::ShowFieldErrorId(*this, field, 40318);
        return false;
    }
    values.Set("@dMinDepthOfCut", depth);
    return true;
}

// ---------------------------------------------------------------- form tool

CFormDlg::CFormDlg(const tooldb::ToolDbRecord& values, QWidget* parent) : CToolFormDlg(28, values, parent, false)
{
    SetHelpContext(platform::kDialogHelpBase + 3144);
    m_nMode = 0;
    std::string folder;
    // If the directory cannot be found, the shape folder keeps the value it had.
    if (platform::GetAppDirectory(folder))
        m_strShapeFolder = folder;
    AddComboBox(tooleditor::IDC_FORM_CLASS_LIST, "Form tool class");
    AddComboBox(tooleditor::IDC_FORM_SHAPE_LIST, "Shape file name");
    FinishControls();
    OnSelChange(tooleditor::IDC_FORM_CLASS_LIST, [this] {
        const int entry = GetCurSel(tooleditor::IDC_FORM_CLASS_LIST);
        if (entry < 0) {
            SetCurSel(tooleditor::IDC_FORM_CLASS_LIST, 0);
            return;
        }
        // The position in the list is turned into a tool class, so the list must keep the order in
        // which InitClass fills it.
        EnableForClass(tooleditor::FormToolClassOfEntry(entry));
    });
}

void CFormDlg::EnableForClass(int toolClass)
{
    // Everything that depends on the class is disabled first and each branch below enables what it
    // needs. A class that fits no branch therefore leaves these fields and buttons disabled.
    for (const char* c : {"dCutEdgeAngle", "dToolNoseAngle", "dToolNoseRadius", "dToolTipWidth", "dMaxCutDepth"})
        EnableField(c, false);
    for (int i = 0; i < 3; ++i)
        EnableDlgItem(RadioId("iToolHand", i), false);
    for (int i = 0; i < 2; ++i)
        EnableDlgItem(RadioId("@iToolDirection", i), false);
    const int radiusLabel = FieldId("dToolNoseRadius") + detail_ToolFormDialogs::kLabelOffset;
    const int angleLabel = FieldId("dToolNoseAngle") + detail_ToolFormDialogs::kLabelOffset;
    // Grooving and threading offer only the first two hands. If the third was chosen, it would
    // stay selected on a disabled button, so the choice moves to the first; 0 and 1 are kept.
    auto leftRight = [this] {
        EnableDlgItem(RadioId("iToolHand", 0), true);
        EnableDlgItem(RadioId("iToolHand", 1), true);
        if (GetRadio("iToolHand") == 2)
            SetRadio("iToolHand", 0);
    };
    if (toolClass == toolclass::kExternalTurning || toolClass == toolclass::kInternalTurning) {
        // The threading branch puts another text on this same label, so it has to be set again
        // when the class changes back to turning.
        SetDlgItemText(angleLabel, platform::LoadString(25855));
        for (const char* c : {"dCutEdgeAngle", "dToolNoseAngle", "dToolNoseRadius"})
            EnableField(c, true);
        for (int i = 0; i < 3; ++i)
            EnableDlgItem(RadioId("iToolHand", i), true);
    } else if (toolclass::IsGrooving(toolClass)) {
        SetDlgItemText(radiusLabel, platform::LoadString(25075));
        for (const char* c : {"dToolNoseRadius", "dToolTipWidth", "dMaxCutDepth"})
            EnableField(c, true);
        leftRight();
    } else if (toolclass::IsThreading(toolClass)) {
        SetDlgItemText(angleLabel, platform::LoadString(25076));
        for (const char* c : {"dToolNoseAngle", "dMaxCutDepth"})
            EnableField(c, true);
        leftRight();
    }
}

void CFormDlg::InitClass()
{
    namespace d = detail_ToolFormDialogs;
    // The file name is matched without regard to case and the first match wins. With no match the
    // list is left without a selection, and Validate would then store an empty name.
    const std::string wanted = m_values.GetText("strShapeFileName");
    int found = -1;
    for (const auto& name : tooleditor::FormShapeFiles(m_strShapeFolder)) {
        const int index = AddString(d::IDC_FORM_SHAPE_LIST, name);
        if (found < 0 && platform::Database::EqualNoCase(name, wanted))
            found = index;
    }
    SetCurSel(d::IDC_FORM_SHAPE_LIST, found);
    if (found < 0)
        platform::WriteErrorLog("FormDlg", __LINE__, "Shape file name not found.");
    // Entries are added in the order FormToolClassOfEntry and FormToolClassEntry count them. Each
    // also carries its string id as item data.
    for (int entry = 0; entry < 7; ++entry) {
        const unsigned id = tooleditor::FormToolClassString(entry);
        const int index = AddString(d::IDC_FORM_CLASS_LIST, platform::LoadString(id));
        SetItemData(d::IDC_FORM_CLASS_LIST, index, static_cast<std::intptr_t>(id));
    }
    setWindowTitle(QString::fromStdString(m_strCaption));
    const int code = static_cast<int>(m_values.GetLong("lFormToolClass"));
    // Called directly, so the right fields are enabled even if setting the selection below does
    // not run the handler.
    EnableForClass(code);
    SetCurSel(d::IDC_FORM_CLASS_LIST, tooleditor::FormToolClassEntry(code));
    // Mode 1 fixes how the tool is mounted, mode 2 which class and shape it has. Other modes lock
    // neither.
    if (m_nMode == 1) {
        for (int i = 0; i < 3; ++i)
            EnableDlgItem(RadioId("@nRotation", i), false);
        for (int i = 0; i < 2; ++i)
            EnableDlgItem(RadioId("@iToolDirection", i), false);
    } else if (m_nMode == 2) {
        EnableDlgItem(d::IDC_FORM_CLASS_LIST, false);
        EnableDlgItem(d::IDC_FORM_SHAPE_LIST, false);
    }
}

bool CFormDlg::Validate(tooldb::ToolDbRecord& values)
{
    // The list is not one of the record's plain fields, so its text is stored here before the base
    // validates the record.
    const int shape = GetCurSel(tooleditor::IDC_FORM_SHAPE_LIST);
    values.Set("strShapeFileName", shape >= 0 ? GetItemText(tooleditor::IDC_FORM_SHAPE_LIST, shape) : std::string());
    return CToolFormDlg::Validate(values);
}

void CFormDlg::AfterOK()
{
    // The class goes into the dialog's own record only after OK; until then a change in the list
    // just enables and disables fields.
    m_values.Set("lFormToolClass", tooleditor::FormToolClassOfEntry(GetCurSel(tooleditor::IDC_FORM_CLASS_LIST)));
}

// ---------------------------------------------------------------- centre drill

CCenterDrillDlg::CCenterDrillDlg(const tooldb::ToolDbRecord& values, QWidget* parent)
    : CToolFormDlg(1, values, parent), m_dRememberedSecondary(values.GetDouble("dSecChamferAngle"))
{
    // Switching the drill type also changes the picture and shows or hides a field, so the two
    // buttons have handlers of their own.
    OnClicked(RadioId("nDrillType", 0), [this] { OnFormA(); });
    OnClicked(RadioId("nDrillType", 1), [this] { OnFormB(); });
}

void CCenterDrillDlg::OnFormA()
{
    // Remembers the secondary angle before its field disappears, so that form B can bring it back.
    // With 60 in the record, going to A keeps 60, and going back to B stores it again and shows
    // 60.0000.
    m_dRememberedSecondary = m_values.GetDouble("dSecChamferAngle");
    m_values.Set("nDrillType", 0);
    SetRadio("nDrillType", 0);
    tooleditor_ui::SetToolDialogPicture(*this, tooleditor_ui::toolpic::kCenterDrillA);
    const int field = FieldId("dSecChamferAngle");
    ShowDlgItem(field, false);
    // The label is a separate control and would stay behind without its field.
    ShowDlgItem(field + detail_ToolFormDialogs::kLabelOffset, false);
}

void CCenterDrillDlg::OnFormB()
{
    m_values.Set("nDrillType", 1);
    SetRadio("nDrillType", 1);
    tooleditor_ui::SetToolDialogPicture(*this, tooleditor_ui::toolpic::kCenterDrillB);
    const int field = FieldId("dSecChamferAngle");
    ShowDlgItem(field, true);
    ShowDlgItem(field + detail_ToolFormDialogs::kLabelOffset, true);
    // When only viewing, the record must not change, so the field shows the angle it already
    // holds.
    if (m_bViewOnly == 0)
        m_values.Set("dSecChamferAngle", m_dRememberedSecondary);
    SetDlgItemText(field, platform::FormatDouble(m_values.GetDouble("dSecChamferAngle"), "%6.4lf"));
}

void CCenterDrillDlg::InitClass()
{
    // Any drill type other than 0 is treated as form B.
    if (tooleditor::RadioValue(m_values, "nDrillType") == 0)
        OnFormA();
    else
        OnFormB();
    WriteFields();
}

bool CCenterDrillDlg::Validate(tooldb::ToolDbRecord& values)
{
    // Form A hides the angle, so the value in the record being checked is kept for a later return
    // to form B.
    if (GetRadio("nDrillType") == 0)
        m_dRememberedSecondary = values.GetDouble("dSecChamferAngle");
    return CToolFormDlg::Validate(values);
}

// ---------------------------------------------------------------- thread mill

CThreadMillDlg::CThreadMillDlg(const tooldb::ToolDbRecord& values, QWidget* parent) : CToolFormDlg(17, values, parent)
{
    OnRadio("nSingleOrMultiple", [this](int teeth) { ApplyTeeth(teeth); });
}

void CThreadMillDlg::ApplyTeeth(int teeth)
{
    // With a value that is neither choice, for instance no button chosen, both fields stay as they
    // are.
    if (teeth != 0 && teeth != 1)
        return;
    // Pitch and thread length can be edited only for choice 1; choice 0 disables both and leaves
    // their values alone.
    EnableDlgItem(FieldId("dThreadPitch"), teeth == 1);
    EnableDlgItem(FieldId("dThreadLength"), teeth == 1);
}

void CThreadMillDlg::InitClass() { ApplyTeeth(tooleditor::RadioValue(m_values, "nSingleOrMultiple")); }

// ---------------------------------------------------------------- openers

std::unique_ptr<CToolFormDlg> CreateToolFormDlg(int toolClass, const tooldb::ToolDbRecord& values, QWidget* parent)
{
    // Classes with rules of their own get their own dialog; the rest share the general one.
    switch (toolClass) {
    case 1: return std::make_unique<CCenterDrillDlg>(values, parent);
    case 17: return std::make_unique<CThreadMillDlg>(values, parent);
    case 20: return std::make_unique<CExtZezaDlg>(values, parent);
    case 21: return std::make_unique<CBoreToolDlg>(values, parent);
    case 23: return std::make_unique<CFaceGrooveDlg>(values, parent);
    case 22: return std::make_unique<CBackBoreToolDlg>(values, parent);
    case 26: return std::make_unique<CExtThreadDlg>(values, parent);
    case 27: return std::make_unique<CIntThreadDlg>(values, parent);
    case 28: return std::make_unique<CFormDlg>(values, parent);
    default:
        break;
    }
    // A class without a form description has no dialog, so callers must be ready for null.
    if (tooleditor::FindToolForm(toolClass) == nullptr)
        return nullptr;
    return std::make_unique<CToolFormDlg>(toolClass, values, parent);
}

void ApplyToolFormOpener(CToolFormDlg& dlg, const ToolFormOpener& opener)
{
    // These values replace the constructor's defaults. InitClass works from them, so setting them
    // after it has run would not change the field states.
    dlg.m_bViewOnly = opener.viewOnly;
    dlg.m_nMode = opener.mode;
    dlg.m_strIdentification = opener.identification;
    // The casts are independent of one another: an external turning dialog passes this one and the
    // next, a dialog of no special kind passes none.
    if (auto* insert = dynamic_cast<CInsertToolDlg*>(&dlg)) {
        insert->m_nUnitInch = opener.unitInch;
        insert->m_bInscribedCircleInUse = opener.unitInch;
    }
    if (auto* ext = dynamic_cast<CExtZezaDlg*>(&dlg)) {
        ext->m_nCommandId = opener.commandId;
        // The record holds the rotation as a button index while InitClass starts from an angle, so
        // it is converted here.
        ext->m_dRotationAngle = tooleditor::AngleOfRotation(tooleditor::RadioValue(dlg.Values(), "@nRotation"));
    }
    // InitClass uses the caption as the window title.
    if (auto* form = dynamic_cast<CFormDlg*>(&dlg))
        form->m_strCaption = opener.caption;
}
