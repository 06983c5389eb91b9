/*
 * Builds a tool dialog from the form description of a tool class and moves values between its
 * controls and m_values, the record the opener reads. The constructor creates the controls,
 * OnInitDialog fills them from the record, and Validate reads them back and checks them; OK and
 * Show tool both go through Validate. Control ids follow from the form, so the lookups by column
 * must use the same arithmetic as the constructor. A derived dialog with extra controls adds them
 * between construction and FinishControls, and hooks in through InitClass, Validate and AfterOK.
 */
#include "tools/editor/ui/CToolFormDlg.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QPainter>
#include <QRadioButton>

#include "platform/base/DeviceContext.h"
#include "platform/ui/PictureControl.h"
#include "platform/base/MessageService.h"
#include "platform/ui/FieldEntry.h"
#include "tools/editor/ui/DialogFieldSource.h"
#include "tools/editor/ui/TurnToolPictures.h"
#include "tools/editor/ui/ToolDialogPictures.h"
#include "tools/editor/ui/ToolShapeView.h"
#include "tools/model/CToolData.h"
#include "tools/selection/ui/CToolDataPage2.h"
#include "tools/selection/ui/ToolPictures.h"
#include "tools/model/ToolClasses.h"

#include <set>

namespace detail_CToolFormDlg {

constexpr platform::COLORREF kBlue = platform::RGB(0, 0, 255);
// Added to the first button's id to give the id of the group box: buttons from 1000 on stand in
// group 1100.
constexpr int kGroupOffset = 100;
constexpr int kLabelOffset = 200;
constexpr std::size_t kPicturesInRow = 4;

// A negative labelId means the form names none, and the label's id is derived: field 1200 gets
// label 1400. The constructor and EnableField both rely on this result.
int LabelId(const tooleditor::FormField& f) { return f.labelId >= 0 ? f.labelId : f.id + kLabelOffset; }

// The classes whose hand buttons play the spindle direction clip.
bool PlaysSpindle(int toolClass)
{
    // The range test takes in both end classes and depends on the numeric order of the class
    // constants.
    return toolClass == toolclass::kHoleMill || toolClass == toolclass::kFaceMill || toolClass == toolclass::kSideAndFaceMill || (toolClass >= toolclass::kBallNoseEndMill && toolClass <= toolclass::kDoveTailCutter);
}

// The picture beside a radio button: framed in the highlight colour while
// its button is the chosen one.
QWidget* ChoicePicture(QRadioButton& button, int bitmapId)
{
    // The paint function holds a reference to the button, so the button must exist whenever the
    // picture is painted.
    auto* picture = new platform::PictureControl(
        [&button](QPainter& painter, const QRect& area, int id) {
            tooleditor_ui::PaintTurnToolPicture(painter, area, id);
            if (button.isChecked()) {
                painter.setPen(QPen(QColor(255, 0, 0), 2));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(area.adjusted(1, 1, -1, -1));
            }
        },
        QSize(40, 30));
    picture->SetBitmap(bitmapId);
    // toggled also fires on the button that loses the choice, so its old frame is erased too. With
    // the picture as context, the connection ends when the picture is destroyed.
    QObject::connect(&button, &QRadioButton::toggled, picture, [picture] { picture->update(); });
    return picture;
}

// The milling tools and the two cutters kept beside them: their dialogs
// show the tool with its dimensions on the left and the teeth, the hand,
// the spindle and the buttons in a column on the right.
bool IsMillingForm(int toolClass)
{
    return toolclass::IsMilling(toolClass) || toolClass == toolclass::kHoleMill || toolClass == toolclass::kTrepan;
}

// Moves the widget or layout of a taken form item into a column; the
// wrapper of a widget goes.
void MoveItem(QLayoutItem* item, QBoxLayout& column)
{
    // A row may have no label item, in which case there is nothing to move.
    if (item == nullptr)
        return;
    if (QWidget* widget = item->widget()) {
        column.addWidget(widget);
        // A row taken from the form hands its items to the caller. addWidget makes a new item for
        // the widget, so the old one is deleted here.
        delete item;
    } else if (QLayout* layout = item->layout()) {
        // A layout is its own item and must not be deleted. Its parent is cleared first because Qt
        // refuses to add a layout that still has one.
        layout->setParent(nullptr);
        column.addLayout(layout);
    } else {
        delete item;
    }
}

// Splits the rows of the dialog's form into the two columns: the picture
// and the dimension fields (each under its label, two to a row) on the
// left, every other row in its order on the right.
void LayOutMillingColumns(QDialog& dialog, QWidget* picture, const std::set<QWidget*>& dimensions)
{
    auto* form = qobject_cast<QFormLayout*>(dialog.layout());
    if (form == nullptr)
        return;
    auto* left = new QVBoxLayout;
    auto* fields = new QGridLayout;
    auto* right = new QVBoxLayout;
    int placed = 0;
    // Taking row 0 until the form is empty keeps the original order. Unlike removeRow, takeRow
    // does not delete the row's widgets.
    while (form->rowCount() > 0) {
        const QFormLayout::TakeRowResult row = form->takeRow(0);
        QWidget* field = row.fieldItem != nullptr ? row.fieldItem->widget() : nullptr;
        // The null test matters when the dialog has no picture: a row whose field is a layout also
        // gives null and would otherwise match it.
        if (field != nullptr && field == picture) {
            MoveItem(row.labelItem, *left);
            MoveItem(row.fieldItem, *left);
            continue;
        }
        if (field != nullptr && dimensions.count(field) != 0) {
            auto* cell = new QVBoxLayout;
            cell->setSpacing(2);
            MoveItem(row.labelItem, *cell);
            MoveItem(row.fieldItem, *cell);
            // Fills the grid from left to right: the fifth field has placed = 4 and lands in row
            // 2, column 0.
            fields->addLayout(cell, placed / 2, placed % 2);
            ++placed;
            continue;
        }
        MoveItem(row.labelItem, *right);
        MoveItem(row.fieldItem, *right);
    }
    left->addLayout(fields);
    left->addStretch();
    right->addStretch();
    auto* columns = new QHBoxLayout;
    // Only the left column has a stretch factor, so extra width goes to the picture and the
    // dimensions.
    columns->addLayout(left, 1);
    columns->addLayout(right);
    // The form layout stays the dialog's layout, with the two columns now as its only row.
    form->addRow(columns);
}

}  // namespace detail_CToolFormDlg

CToolFormDlg::CToolFormDlg(int toolClass, const tooldb::ToolDbRecord& values, QWidget* parent)
    : CToolFormDlg(toolClass, values, parent, true)
{
}

CToolFormDlg::CToolFormDlg(int toolClass, const tooldb::ToolDbRecord& values, QWidget* parent, bool finished)
    : platform::Dialog(parent), m_values(values)
{
    namespace d = detail_CToolFormDlg;
    // The form is copied, so later lookups use the dialog's own; a class without a form keeps a
    // default one.
    if (const tooleditor::ToolForm* form = tooleditor::FindToolForm(toolClass))
        m_form = *form;
    if (m_form.templateId != 0)
        SetHelpContext(platform::kDialogHelpBase + static_cast<unsigned>(m_form.templateId));
    setWindowTitle(QString::fromStdString(m_form.caption));
    SetHighlightFocusedEdit(true);
    if (ShowsIdentification()) {
        AddEdit(tooleditor::IDC_FORM_IDENTIFICATION, "Identification");
        SetReadOnly(tooleditor::IDC_FORM_IDENTIFICATION);
    }
    if (const int picture = tooleditor_ui::ToolDialogPictureOf(m_form.toolClass)) {
        std::vector<std::pair<int, std::string>> dimensions;
        for (const auto& f : m_form.fields)
            dimensions.emplace_back(f.id, f.column);
        // Added before the fields, so the picture's row comes above theirs.
        tooleditor_ui::AddToolDialogPicture(*this, picture, std::move(dimensions));
    }
    const bool milling = d::IsMillingForm(m_form.toolClass);
    for (const auto& f : m_form.fields) {
        // A milling tool's teeth (or flutes) stand in a group of their own
        // that carries the label's id.
        if (milling && f.kind == tooleditor::FormFieldKind::Whole) {
            BeginGroup(d::LabelId(f), f.label);
            AddEdit(f.id);
            EndGroup();
            continue;
        }
        AddEdit(f.id, f.label, d::LabelId(f));
        // A text field takes a single character.
        if (f.kind == tooleditor::FormFieldKind::Text)
            SetLimitText(f.id, 1);
    }
    for (const auto& r : m_form.radios) {
        const int group = r.firstId + d::kGroupOffset;
        BeginGroup(group, r.caption);
        for (size_t i = 0; i < r.buttons.size(); ++i) {
            // Button ids run on from firstId in the order of the choices. RadioId, GetRadio,
            // SetRadio and OnRadio convert between id and index on that basis.
            const int id = r.firstId + static_cast<int>(i);
            const int picture = tooleditor_ui::ChoicePictureOf(m_form.toolClass, r.column.c_str(), static_cast<int>(i));
            if (picture == 0) {
                AddRadioButton(id, r.buttons[i], i == 0);
                continue;
            }
            // The choices with their pictures side by side, four to a row;
            // the chosen one is framed.
            if (i % d::kPicturesInRow == 0)
                BeginRow();
            QRadioButton* button = AddRadioButton(id, r.buttons[i], i == 0);
            AddControl(platform::IDC_STATIC, d::ChoicePicture(*button, picture));
            // Closes the row after its fourth picture or after the last choice. Six choices with
            // pictures make one row of four and one of two; without the second test the short row
            // would stay open.
            if (i % d::kPicturesInRow == d::kPicturesInRow - 1 || i + 1 == r.buttons.size())
                EndRow();
        }
        EndGroup();
        if (r.blue)
            SetControlTextColor(group, d::kBlue);
    }
    if (finished)
        FinishControls();
}

// Call this once, after the last control has been added: the milling layout takes every row out of
// the form, and rows added later would end up below the columns.
void CToolFormDlg::FinishControls()
{
    namespace d = detail_CToolFormDlg;
    const int toolClass = m_form.toolClass;
    if (d::PlaysSpindle(toolClass))
        toolselection_ui::AddSpindleClip(*this, IDC_ANIMATION);
    AddButton(tooleditor::IDC_FORM_SHOW_TOOL, "&Show tool");
    AddOkCancel("&OK", "&Cancel");
    // The form tool's window has a Help button of its own; F1 serves the others.
    if (toolClass == toolclass::kForm)
        AddHelpButton();
    OnClicked(tooleditor::IDC_FORM_SHOW_TOOL, [this] { OnShowTool(); });
    // The hand's column is iToolHand for classes from kExternalTurning up and nHand below that. A
    // form without such a group gets no handler.
    if (const auto* hand = m_form.Radio(m_form.toolClass >= toolclass::kExternalTurning ? "iToolHand" : "nHand"))
        OnRadio(hand->column, [this](int h) { PlaySpindle(h); });
    if (detail_CToolFormDlg::IsMillingForm(toolClass)) {
        std::set<QWidget*> dimensions;
        // Whole-number fields are left out, so the teeth group goes to the right column.
        for (const auto& f : m_form.fields)
            if (f.kind != tooleditor::FormFieldKind::Whole)
                dimensions.insert(GetDlgItem(f.id));
        detail_CToolFormDlg::LayOutMillingColumns(*this, GetDlgItem(tooleditor_ui::IDC_TOOL_PICTURE), dimensions);
    }
}

// Gives 0 for an unknown column or an index outside the group. With firstId 1000 and three
// buttons, index 2 gives 1002 and index 3 gives 0.
int CToolFormDlg::RadioId(const std::string& column, int index) const
{
    const auto* r = m_form.Radio(column);
    return r != nullptr && index >= 0 && index < static_cast<int>(r->buttons.size()) ? r->firstId + index : 0;
}

// Gives -1 both when the form has no such group and when no button is checked.
int CToolFormDlg::GetRadio(const std::string& column) const
{
    const auto* r = m_form.Radio(column);
    if (r == nullptr)
        return -1;
    const int last = r->firstId + static_cast<int>(r->buttons.size()) - 1;
    const int checked = GetCheckedRadioButton(r->firstId, last);
    return checked == 0 ? -1 : checked - r->firstId;
}

void CToolFormDlg::SetRadio(const std::string& column, int index)
{
    const auto* r = m_form.Radio(column);
    if (r == nullptr)
        return;
    // An index that matches no button, such as -1, clears the whole group. Only the buttons
    // change; m_values is left as it is.
    for (size_t i = 0; i < r->buttons.size(); ++i)
        CheckDlgButton(r->firstId + static_cast<int>(i), static_cast<int>(i) == index ? 1 : 0);
}

void CToolFormDlg::OnRadio(const std::string& column, std::function<void(int)> handler)
{
    const auto* r = m_form.Radio(column);
    if (r == nullptr)
        return;
    // Column and handler are captured by value because the click handlers outlive this call.
    for (size_t i = 0; i < r->buttons.size(); ++i)
        OnClicked(r->firstId + static_cast<int>(i), [this, column, i, handler] {
            // The choice is stored first, so the handler already finds it in m_values.
            m_values.Set(column, static_cast<int>(i));
            handler(static_cast<int>(i));
        });
}

// Writes from m_values, so numbers typed but not yet read by Validate are replaced. Text fields
// are left out; OnInitDialog fills those.
void CToolFormDlg::WriteFields()
{
    for (const auto& f : m_form.fields)
        if (f.kind != tooleditor::FormFieldKind::Text)
            platform::SetDlgItemDouble(*this, f.id, "%.5f", m_values.GetDouble(f.column));
}

void CToolFormDlg::EnableField(const std::string& column, bool enable)
{
    // The label is switched together with its field; a column the form lacks is ignored.
    if (const auto* f = m_form.Field(column)) {
        EnableDlgItem(f->id, enable);
        EnableDlgItem(detail_CToolFormDlg::LabelId(*f), enable);
    }
}

void CToolFormDlg::DisableInputs()
{
    for (const auto& f : m_form.fields)
        EnableDlgItem(f.id, false);
    for (const auto& r : m_form.radios)
        for (size_t i = 0; i < r.buttons.size(); ++i)
            EnableDlgItem(r.firstId + static_cast<int>(i), false);
    // The tool's name is shown, not edited, like every other value here.
    for (int id : {int(tooleditor::IDC_FORM_STYLE_PICKER), int(tooleditor::IDC_FORM_CLASS_LIST), int(tooleditor::IDC_FORM_SHAPE_LIST),
                   int(tooleditor::IDC_FORM_IDENTIFICATION)})
        if (HasDlgItem(id))
            EnableDlgItem(id, false);
}

void CToolFormDlg::PlaySpindle(int hand)
{
    if (detail_CToolFormDlg::PlaysSpindle(m_form.toolClass))
        m_strClip = PlaySpindleDirectionAnimation(*this, IDC_ANIMATION, hand);
}

bool CToolFormDlg::OnInitDialog()
{
    if (ShowsIdentification()) {
        SetDlgItemText(tooleditor::IDC_FORM_IDENTIFICATION, m_strIdentification);
        // Decided here and not in the constructor, since the opener sets m_nMode and m_bViewOnly
        // after construction.
        SetReadOnly(tooleditor::IDC_FORM_IDENTIFICATION, !NamesTheTool());
    }
    for (const auto& f : m_form.fields)
        if (f.kind == tooleditor::FormFieldKind::Text)
            SetDlgItemText(f.id, m_values.GetText(f.column));
    WriteFields();
    for (const auto& r : m_form.radios)
        SetRadio(r.column, tooleditor::RadioValue(m_values, r.column));
    // InitClass may enable or disable fields by the values just shown. DisableInputs has to follow
    // it, or view-only mode could be left with editable fields.
    InitClass();
    if (m_bViewOnly != 0)
        DisableInputs();
    if (const auto* hand = m_form.Radio(m_form.toolClass >= toolclass::kExternalTurning ? "iToolHand" : "nHand"))
        PlaySpindle(tooleditor::RadioValue(m_values, hand->column));
    return true;
}

// Texts and radio choices go into the record before the numbers are checked, so they are stored
// even when the result is false. A group with no button checked stores -1.
bool CToolFormDlg::Validate(tooldb::ToolDbRecord& values)
{
    for (const auto& f : m_form.fields)
        if (f.kind == tooleditor::FormFieldKind::Text)
            values.Set(f.column, GetDlgItemText(f.id));
    for (const auto& r : m_form.radios)
        values.Set(r.column, GetRadio(r.column));
    tooleditor::DialogFieldSource fields(*this);
    return tooleditor::ValidateToolForm(m_form.toolClass, fields, values);
}

void CToolFormDlg::OnOK()
{
    // The operation's tool takes the name typed here; it cannot be nameless.
    if (ShowsIdentification() && NamesTheTool()) {
        // A name that is empty or only blanks and tabs brings message 40065 and keeps the dialog
        // open, before any other field is checked. An accepted name is stored as typed.
        const std::string name = GetDlgItemText(tooleditor::IDC_FORM_IDENTIFICATION);
        if (name.find_first_not_of(" \t") == std::string::npos) {
            platform::ShowFieldErrorId(*this, tooleditor::IDC_FORM_IDENTIFICATION, 40065);
            return;
        }
        m_strIdentification = name;
    }
    // Values read before a failing field stay read, as in the members.
    const bool ok = Validate(m_values);
    if (!ok)
        return;
    // Runs only with checked values, while the controls still exist.
    AfterOK();
    EndDialog(platform::IDOK);
}

void CToolFormDlg::OnShowTool()
{
    // Validate works on a copy that is written back whether or not it succeeds, so m_values keeps
    // what was read before a failing field, as in OnOK. The dialog stays open in either case.
    tooldb::ToolDbRecord values = m_values;
    const bool ok = Validate(values);
    m_values = values;
    if (!ok)
        return;
    std::unique_ptr<CToolData> tool = tooleditor::ToolOfFormValues(m_form.toolClass, values);
    // Values that yield no tool end the request without a picture.
    if (!tool)
        return;
    ShowToolShape(*tool, this);
}
