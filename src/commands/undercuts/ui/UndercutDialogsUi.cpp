/*
 * Builds and runs the windows of the undercut command: the choice of a type, the entry of its
 * measures, the report of a failed generation and the choice of a placement. The entry window is
 * one class for all types: tables indexed by the type give its fields and fill order, and a switch
 * gives its checks. Field values sit in one map keyed by control id, which the change handlers,
 * the checks and the final read share; the caller takes them over only after OK. Depth and
 * diameter drive each other through a state word that tells a typed change from the echo of a
 * written one.
 */
#include "commands/undercuts/ui/UndercutDialogsUi.h"

#include <iterator>

#include <QColor>
#include <QColorDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "geometry/objects/undercuts/CTavUndercut.h"
#include "commands/undercuts/ui/UndercutDimensionPicture.h"
#include "commands/undercuts/ui/UndercutPictures.h"
#include "geometry/entities/CTavLine.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/FieldEntry.h"

namespace detail_UndercutDialogsUi {

// The upper bound for fields that have no limit of their own.
constexpr double kBig = 99999.999;

QPixmap TypeButtonPicture(int typeIndex, const QSize& size)
{
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    PaintElements(painter, QRect(QPoint(0, 0), size), UndercutTypeSketch(typeIndex));
    return pixmap;
}

std::string Formatted(unsigned id, double value)
{
    char buffer[512];
    // The string with this id is the format itself, so it has to carry one conversion for a
    // double. Text beyond 511 characters is cut.
    std::snprintf(buffer, sizeof buffer, platform::LoadString(id).c_str(), value);
    return buffer;
}

std::string Formatted2(unsigned id, double a, double b)
{
    char buffer[512];
    // The order of the two numbers must match the order of the conversions in the string.
    std::snprintf(buffer, sizeof buffer, platform::LoadString(id).c_str(), a, b);
    return buffer;
}

std::string Printf(const char* format, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// The control of a parameter name (S5's D3 is its field L3).
int ControlOf(const std::string& name, int typeIndex)
{
    using D = CUndercutParameterDlg;
    // This test works on the type index as well as the name, since D3 has a field only in type
    // index 4. Names without a field give 0, which the callers reading the parameter table use to
    // skip them; the names in the fill order table must all be known here, because its ids are
    // taken without a test.
    if (name == "D3" && typeIndex == 4) return D::IDC_L3;
    if (name == "L1") return D::IDC_L1;
    if (name == "L2") return D::IDC_L2;
    if (name == "R1") return D::IDC_R1;
    if (name == "R2") return D::IDC_R2;
    if (name == "R3") return D::IDC_R3;
    if (name == "A1") return D::IDC_A1;
    if (name == "A2") return D::IDC_A2;
    if (name == "H1") return D::IDC_H1;
    if (name == "D1") return D::IDC_D1;
    if (name == "D2") return D::IDC_D2;
    return 0;
}

// Fields of each dialog in fill order, by name ("L3" is S5's D3).
const std::vector<std::vector<const char*>> kFillOrder = {
    {"A1", "D1", "D2", "L1", "R1", "R2"},
    {"A1", "A2", "D1", "D2", "L1", "L2", "R1", "R2"},
    {"A1", "D1", "D2", "R1"},
    {"D1", "D2", "L2", "R1"},
    {"D1", "D2", "D3", "L1", "L2", "R1", "R2", "R3"},
    {"D1", "D2", "L1", "L2", "R1", "R2"},
    {"A1", "D1", "D2", "L1", "L2", "R1", "R2"},
    {"D1", "D2", "L1", "R1", "R2"},
    {"H1", "L2", "R1", "R2"},
    {"A1", "D2", "D1", "H1", "L2"},
    {"A1", "A2", "D1", "D2", "L2", "R1"},
    {"A1", "A2", "D1", "D2", "L1", "R1", "R2"},
    {"A1", "D1", "D2", "L1", "R1", "R2"},
    {"D1", "D2", "R1"},
    {"D1", "D2", "L1", "R1"},
};

// The leading blanks of L1 and H1 belong to the label text. The limit hints replace the whole
// label, and OnLimitChange writes the same blanks back when the value is good again.
const char* LabelOf(int control)
{
    using D = CUndercutParameterDlg;
    switch (control) {
    case D::IDC_L1: return "      L1";
    case D::IDC_L2: return "L2";
    case D::IDC_L3: return "L3";
    case D::IDC_R1: return "R1";
    case D::IDC_R2: return "R2";
    case D::IDC_R3: return "R3";
    case D::IDC_A1: return "A1";
    case D::IDC_A2: return "A2";
    case D::IDC_H1: return "    H1";
    case D::IDC_D1: return "Depth D1";
    case D::IDC_D2: return "Diameter D2";
    default: return "";
    }
}

// The name of the dimension a field sets, as the picture gives it.
std::string DimensionOf(int control)
{
    using D = CUndercutParameterDlg;
    // L1 and H1 are named apart because their labels carry leading blanks, which would not match
    // the plain name of the dimension.
    switch (control) {
    case D::IDC_L1: return "L1";
    case D::IDC_H1: return "H1";
    default: return LabelOf(control);
    }
}

// Names that are part of the picture rather than texts beside the fields.
bool NamedByPicture(int control)
{
    using D = CUndercutParameterDlg;
    return control == D::IDC_L2 || control == D::IDC_L3 || control == D::IDC_H1 || control == D::IDC_D1 ||
           control == D::IDC_D2;
}

// These are the types whose L1 is checked against H in RunChecks. Type indexes 11, 12 and 14 also
// have an L1, but only with the general upper bound, so they show no hint.
bool HasLimitHint(int typeIndex)
{
    return typeIndex == 0 || typeIndex == 1 || typeIndex == 4 || typeIndex == 5 ||
           typeIndex == 6 || typeIndex == 7;
}

// Reads the leading number of a field without a message, for use while the user is still typing.
// "12x" gives 12; an empty field or a word gives false and leaves the value as it was.
bool ReadSilently(platform::Dialog& dialog, int id, double& value)
{
    const std::string text = dialog.GetDlgItemText(id);
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str())
        return false;
    value = v;
    return true;
}

}  // namespace detail_UndercutDialogsUi

// ---- 'Undercuts' -------------------------------------------------------------------------

CUndercutsDlg::CUndercutsDlg(QWidget* parent) : platform::Dialog(parent, "Undercuts")
{
    SetHelpContext(platform::kDialogHelpBase + 3112);
    for (int family = 1; family <= 2; ++family) {
        BeginGroup(family == 1 ? IDC_SHOULDER_GROUP : IDC_DIAMETER_GROUP,
                   family == 1 ? "Undercut on shoulder" : "Undercut on diameter");
        BeginRow();
        int inRow = 0;
        for (int i = 0; i < 15; ++i) {
            const UndercutTypeInfo& info = GetUndercutTypeInfo(i);
            if (info.kind != family)
                continue;
            // Six buttons fill a row; the seventh of a family opens the next one.
            if (inRow == 6) {
                EndRow();
                BeginRow();
                inRow = 0;
            }
            QPushButton* button = AddButton(info.button, info.name);
            button->setCheckable(true);
            button->setMinimumSize(80, 64);
            m_buttons[info.button] = button;
            // A push button has no signal for a double click, so the dialog watches the events of
            // its buttons itself.
            button->installEventFilter(this);
            OnClicked(info.button, [this, id = info.button] { ClickType(id); });
            ++inRow;
        }
        EndRow();
        EndGroup();
    }
    // The two group titles in blue; the type buttons keep their own text colour.
    for (int group : {IDC_SHOULDER_GROUP, IDC_DIAMETER_GROUP})
        if (QWidget* box = GetDlgItem(group)) {
            QPalette palette = box->palette();
            palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
            box->setPalette(palette);
        }
    BeginRow();
    AddButton(platform::IDOK, "&OK");
    AddButton(platform::IDCANCEL, "Cancel");
    AddButton(IDC_HELP, "&Help");
    OnClicked(IDC_HELP, [this] { OnHelp(); });
    EndRow();
    OnClicked(platform::IDOK, [this] { OnOK(); });
    OnClicked(platform::IDCANCEL, [this] { OnCancel(); });
}

bool CUndercutsDlg::OnInitDialog()
{
    // The buttons show their type's picture script.
    for (auto& [id, button] : m_buttons) {
        button->setIcon(QIcon(detail_UndercutDialogsUi::TypeButtonPicture(UndercutTypeIndexOfButton(id), QSize(72, 40))));
        button->setIconSize(QSize(72, 40));
        button->setChecked(false);
    }
    // Button and kind are set together with the mark, so OK without a click still returns a
    // matching pair.
    m_buttons[6444]->setChecked(true);
    m_nSelectedButton = 6444;
    m_nSelectedKind = 1;
    return true;
}

bool CUndercutsDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick)
        for (const auto& [id, button] : m_buttons)
            if (button == watched) {
                ClickType(id, true);
                // The event stops here. Passed on, it would reach the button as another press and
                // toggle its checked state.
                return true;
            }
    return platform::Dialog::eventFilter(watched, event);
}

void CUndercutsDlg::ClickType(int buttonId, bool doubleClick)
{
    auto it = m_buttons.find(buttonId);
    if (it == m_buttons.end())
        return;
    // The old button is released before the new one is pressed, since both can be the same. A
    // click on the selected button has already toggled it off, and only the last call brings the
    // mark back.
    if (auto old = m_buttons.find(m_nSelectedButton); old != m_buttons.end())
        old->second->setChecked(false);
    it->second->setChecked(true);
    m_nSelectedButton = buttonId;
    m_nSelectedKind = GetUndercutTypeInfo(UndercutTypeIndexOfButton(buttonId)).kind;
    if (doubleClick && buttonId == 6444)
        OnOK();
}

// ---- the parameter dialogs -------------------------------------------------------------------

CUndercutParameterDlg::CUndercutParameterDlg(const CUndercutEditRequest& request, QWidget* parent)
    : platform::Dialog(parent, std::string("Undercut - type ") +
                                   GetUndercutTypeInfo(request.typeIndex).name),
      m_nTypeIndex(request.typeIndex), m_request(request)
{
    using namespace detail_UndercutDialogsUi;
    // Each type has a template of its own (S1..S11, then D1..D4); F1 and the
    // help topic go by it.
    static constexpr int kTemplates[] = {3078, 3080, 3081, 3082, 3084, 3083, 3085, 3086,
                                         3087, 3088, 3089, 3090, 3091, 3077, 3092};
    // The ids do not run in type order (index 4 has 3084, index 5 has 3083), so a type's topic
    // cannot be computed from its index.
    if (m_nTypeIndex >= 0 && m_nTypeIndex < static_cast<int>(std::size(kTemplates)))
        SetHelpContext(platform::kDialogHelpBase + static_cast<unsigned>(kTemplates[m_nTypeIndex]));
    const UndercutTypeInfo& info = GetUndercutTypeInfo(m_nTypeIndex);
    // The request holds its values by position, in the order of the type's parameter names; here
    // they are moved to a map keyed by control id. A request with fewer values than names fills
    // the rest with 0.
    for (int i = 0; i < info.count; ++i)
        if (int id = ControlOf(info.params[static_cast<std::size_t>(i)], m_nTypeIndex))
            m_values[id] = i < static_cast<int>(request.values.size())
                               ? request.values[static_cast<std::size_t>(i)]
                               : 0.0;
    // This list sets the order in which fields are created and filled, and it is also the list of
    // fields that are read back at the end.
    for (const char* name : kFillOrder[static_cast<std::size_t>(m_nTypeIndex)])
        m_fillOrder.push_back(ControlOf(name, m_nTypeIndex));
    m_nDialogState = request.dialogState;
    m_colour = request.colour;
    // A radius of -1 on a diameter type stands for a line that is not horizontal. Depth and
    // diameter are then not linked and D2 is disabled.
    if (info.kind == 2 && std::fabs(request.radius + 1.0) < 1e-05)
        m_nHorizontal = 0;

    // The profile with the dimensions the fields set; each field stands on
    // it beside its dimension. L2, L3, H1, Depth D1 and Diameter D2 are
    // named by the picture, the others by a plain text before the field
    // (L1's and S9's H1's showing the limit hints).
    m_picture = new CUndercutParameterPicture(m_nTypeIndex, this);
    AddControl(platform::IDC_STATIC, m_picture);
    for (int id : m_fillOrder) {
        int labelId = platform::IDC_STATIC;
        // Only a label whose text changes gets an id of its own. The id also decides below whether
        // the field is given a limit handler, so the two cannot get out of step.
        if (id == IDC_L1 && HasLimitHint(m_nTypeIndex))
            labelId = IDC_L1_LABEL;
        if (id == IDC_H1 && m_nTypeIndex == 8)
            labelId = IDC_H1_LABEL;
        const bool ownLabel = !NamedByPicture(id) || labelId == IDC_H1_LABEL;
        // L1's blanks keep room for its limit hint; without one it is plain "L1".
        const std::string text = id == IDC_L1 && labelId == platform::IDC_STATIC ? "L1" : LabelOf(id);
        AddControlOn(m_picture, id, new QLineEdit, ownLabel ? text : std::string(), labelId);
        QLabel* label = GetRowLabel(id);
        if (label != nullptr) {
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Room for the longest limit hint, so the field does not move.
            if (labelId != platform::IDC_STATIC)
                label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("L1<99999.99")) + 4);
        }
        m_picture->AttachField(DimensionOf(id), Item<QLineEdit>(id), label);
        // One handler serves both fields; the flag tells it whether the depth or the diameter was
        // changed.
        if (id == IDC_D1 || id == IDC_D2)
            OnEditChange(id, [this, id] { OnLinkedChange(id == IDC_D1); });
        if (labelId != platform::IDC_STATIC)
            OnEditChange(id, [this, id] { OnLimitChange(id); });
    }
    if (info.kind == 2) {
        AddStatic(IDC_NOTE, m_nTypeIndex == 11
                                ? "Selected line is not horizontal, So 'D2' edit box is disabled."
                                : "Selected line is not horizontal, So it is disabled.");
        ShowDlgItem(IDC_NOTE, false);
    }
    AddButton(IDC_COLOR, "&Color");
    OnClicked(IDC_COLOR, [this] {
        platform::COLORREF chosen = m_colour;
        if (!ChooseColor(chosen))
            return;
        // Black has the value 0 and is refused with a message; the earlier colour stays.
        if (chosen == 0) {
            platform::ShowMessageId(40029, platform::MB_OK);
            return;
        }
        m_colour = chosen;
    });
    AddOkCancel("&Ok", m_nTypeIndex == 0 ? "&Cancel" : "Cancel");
}

bool CUndercutParameterDlg::ChooseColor(platform::COLORREF& colour)
{
    // The colour word keeps red in its lowest byte, then green, then blue: 0x0000FF is red and
    // 0xFF0000 is blue.
    const QColor chosen = QColorDialog::getColor(
        QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
               static_cast<int>((colour >> 16) & 0xFF)),
        this);
    // A cancelled colour dialog returns an invalid colour, and the caller's value is left alone.
    if (!chosen.isValid())
        return false;
    colour = platform::RGB(chosen.red(), chosen.green(), chosen.blue());
    return true;
}

bool CUndercutParameterDlg::OnInitDialog()
{
    const UndercutTypeInfo& info = GetUndercutTypeInfo(m_nTypeIndex);
    // Filling runs the change rules exactly as typing would.
    for (int id : m_fillOrder) {
        char buffer[64];
        // Each value is taken from the map when its turn comes, not from the request, because a
        // field filled earlier may have changed it. With radius 20, D1 0.5 and no echo pending,
        // filling D1 sets D2 to 39 and its text to "39.00". When D2's turn comes, its text "39"
        // differs, so it is written and in turn sets D1 to "0.50". The order of the fill list
        // therefore decides whether the given depth or the given diameter wins.
        std::snprintf(buffer, sizeof buffer, "%.15g", m_values[id]);
        if (GetDlgItemText(id) != buffer)
            SetDlgItemText(id, buffer);
    }
    if (info.kind == 2 && m_nHorizontal == 0)
        EnableDlgItem(IDC_D2, false);
    return true;
}

double CUndercutParameterDlg::Value(int controlId) const
{
    auto it = m_values.find(controlId);
    return it == m_values.end() ? 0.0 : it->second;
}

// Keeps depth and diameter in step: D2 = 2 * (R - D1), and back D1 = (2 * R - D2) / 2. With R 20,
// a depth of 0.5 gives a diameter of 39, and 39 gives 0.5 again. The write to the partner raises
// this handler a second time, and the state word makes that call return at once.
void CUndercutParameterDlg::OnLinkedChange(bool depth)
{
    using namespace detail_UndercutDialogsUi;
    // Type index 8 has neither of the two fields.
    if (m_nTypeIndex == 8)
        return;
    if (GetUndercutTypeInfo(m_nTypeIndex).kind == 2 && m_nHorizontal == 0)
        return;
    // This call is the echo of the write at the end of the handler. It uses up the mark and must
    // not count as an edit, or the partner would become the last edited field and be computed back
    // from its rounded text.
    if (m_nDialogState == 1) {
        m_nDialogState = 0;
        return;
    }
    m_nLastEdited = depth ? 1 : 0;
    const int self = depth ? IDC_D1 : IDC_D2;
    const int partner = depth ? IDC_D2 : IDC_D1;
    // Text that is not a number leaves the stored value, so the partner is then computed from the
    // last readable entry.
    ReadSilently(*this, self, Ref(self));
    const double R = m_request.radius;
    // Without a radius there is nothing to link, but the typed value has already been stored.
    if (!(std::fabs(R) > 1e-05))
        return;
    const double value = depth ? 2.0 * (R - Ref(IDC_D1)) : (2.0 * R - Ref(IDC_D2)) * 0.5;
    Ref(partner) = value;
    std::string text;
    // A depth beyond the radius gives a negative diameter: with R 20 and D1 21 it is -2. The
    // partner then shows the error text in place of the number.
    if (value >= 0.0) {
        text = Printf("%.2f", value);
        // Only a mark on one of these two fields is cleared, so a limit hint on L1 or H1 stays
        // coloured.
        if (m_nErrorMark == partner || m_nErrorMark == self)
            m_nErrorMark = 0;
    } else {
        text = platform::LoadString(40036);
        m_nErrorMark = partner;
    }
    ShowErrorMark();
    // The state word stands for the echo of this write; a text the partner
    // already shows raises no change, so marking it then would swallow the
    // user's next keystroke in this field.
    if (GetDlgItemText(partner) == text)
        return;
    m_nDialogState = 1;
    SetDlgItemText(partner, text);
}

// Swaps a field's label for a hint while its value is out of range. With a limit of 10, an L1 of
// 10.5 shows "L1<10.00" and an L1 of 0 shows " L1>0.0". It only informs; RunChecks does the
// refusing.
void CUndercutParameterDlg::OnLimitChange(int editId)
{
    using namespace detail_UndercutDialogsUi;
    // Starting from 0 makes an empty or unreadable field show the lower hint.
    double value = 0.0;
    ReadSilently(*this, editId, value);
    if (editId == IDC_L1) {
        const double H = m_request.second;
        // L1 may equal the limit, hence the tolerance; H1 below has to stay under it.
        if (H + 1e-05 > value && value > 0.0) {
            SetDlgItemText(IDC_L1_LABEL, "      L1");
            m_nErrorMark = 0;
        } else {
            m_nErrorMark = IDC_L1_LABEL;
            SetDlgItemText(IDC_L1_LABEL, value > H ? Printf("L1<%.2f", H) : Printf(" L1>%.1f", 0.0));
        }
        ShowErrorMark();
        return;
    }
    // This is the number called H in RunChecks, where V stands for the vertical one instead.
    const double V = m_request.second;
    if (value < V && value > 0.0) {
        SetDlgItemText(IDC_H1_LABEL, "    H1");
        m_nErrorMark = 0;
    } else {
        m_nErrorMark = IDC_H1_LABEL;
        SetDlgItemText(IDC_H1_LABEL, value >= V ? Printf("H1<%.2f", V) : Printf(" H1>%.1f", 0.0));
    }
    ShowErrorMark();
}

void CUndercutParameterDlg::ShowErrorMark()
{
    // One control at a time is drawn in its error colour: a limit hint's
    // label in blue, a linked field showing "Error" in red. Every other one
    // is drawn as the window draws text, so a value put right loses the mark.
    for (int id : {IDC_D1, IDC_D2, IDC_L1_LABEL, IDC_H1_LABEL}) {
        // No type has all four controls, and the label ids exist only where the constructor gave a
        // label a changing text.
        if (!HasDlgItem(id))
            continue;
        if (id != m_nErrorMark)
            ResetControlTextColor(id);
        else if (id == IDC_L1_LABEL || id == IDC_H1_LABEL)
            SetControlTextColor(id, platform::RGB(25, 0, 250));
        else
            SetControlTextColor(id, platform::RGB(255, 50, 0));
    }
}

// For messages with a fixed text; CheckFormatted serves those that quote a limit. The callers move
// a bound by 1e-05 where the limit itself must not pass, so a lower bound of 1e-05 rules out 0.
bool CUndercutParameterDlg::Check(int id, double lo, double hi, unsigned message)
{
    return platform::GetDlgItemDoubleId(*this, id, Ref(id), lo, hi, message, false, 0.0, true);
}

// The number in the message is passed apart from the bounds, as the two can differ: for a bound of
// H - 1e-05 the user is shown H.
bool CUndercutParameterDlg::CheckFormatted(int id, double lo, double hi, unsigned message,
                                           double shown)
{
    return platform::GetDlgItemDouble(*this, id, Ref(id), lo, hi,
                                      detail_UndercutDialogsUi::Formatted(message, shown), false,
                                      0.0, true);
}

// Checks only the field the user changed last, since the other one was computed from it. On a line
// that is not horizontal D1 stands alone and just has to be positive.
bool CUndercutParameterDlg::CheckLinkedPair()
{
    const double R = m_request.radius;
    if (GetUndercutTypeInfo(m_nTypeIndex).kind == 2 && m_nHorizontal == 0)
        return Check(IDC_D1, 1e-05, detail_UndercutDialogsUi::kBig, 40125);
    if (m_nLastEdited == 1)
        return CheckFormatted(IDC_D1, 1e-05, R, 40122, m_nTypeIndex == 0 ? 2.0 * R : R);
    return CheckFormatted(IDC_D2, 1e-05, 2.0 * R, 40603, 2.0 * R);
}

// Checks the fields of the type one after another and stops at the first failure, so the user gets
// one message at a time. A field that serves as a bound for another is checked before it; keep
// that order when adding a check.
bool CUndercutParameterDlg::RunChecks()
{
    using detail_UndercutDialogsUi::kBig;
    const double H = m_request.second, V = m_request.vertical;
    // These are references, so a bound formed after CheckLinkedPair uses the depth stored by then
    // and not the one from the start of the call.
    double& D1 = Ref(IDC_D1);
    double& D2 = Ref(IDC_D2);
    switch (m_nTypeIndex) {
    case 0:
        // R1 is checked twice so that each failure has its own message: first for a plain number
        // from 0 up, then against L1, which has passed its own check by then.
        return Check(IDC_L1, 1e-05, H, 40120) && Check(IDC_R1, 0, kBig, 40645) &&
               Check(IDC_R1, 0, Ref(IDC_L1), 40583) && Check(IDC_R2, 0, kBig, 40645) &&
               Check(IDC_A1, 1e-05, 90, 40119) && CheckLinkedPair();
    case 1:
        return Check(IDC_L1, 1e-05, H, 40123) && Check(IDC_L2, 1e-05, kBig, 40126) &&
               Check(IDC_R1, 0, kBig, 40645) && Check(IDC_R2, 0, kBig, 40645) &&
               Check(IDC_A1, 1e-05, 90 - 1e-05, 40484) && Check(IDC_A2, 1e-05, 90 - 1e-05, 40484) &&
               CheckLinkedPair();
    case 2:
        if (!(Check(IDC_R1, 0, kBig, 40645) && Check(IDC_A1, 1e-05, 90, 40119) && CheckLinkedPair()))
            return false;
        // The test below needs both values as they now stand in the fields. Exact comparison is
        // enough, because a typed 0 or 90 is read without rounding.
        ReadAllFields();
        // A radius of 0 and an angle of 90 are each allowed alone, but not together.
        if (Ref(IDC_R1) == 0.0 && Ref(IDC_A1) == 90.0) {
            platform::ShowFieldErrorId(*this, IDC_R1, 40127);
            return false;
        }
        return true;
    case 3:
        // R1 is first checked by itself and again once L2 and D1 are known, as it may be smaller
        // than neither. With L2 4 and D1 3 it has to be at least 4.
        return Check(IDC_R1, 1e-05, kBig, 40645) && Check(IDC_L2, 1e-05, kBig, 40126) &&
               CheckLinkedPair() && CheckFormatted(IDC_R1, Ref(IDC_L2), kBig, 40585, Ref(IDC_L2)) &&
               CheckFormatted(IDC_R1, D1, kBig, 40660, D1);
    case 4: {
        // R3 has to exceed half of L2, and R1 half of the depth: with L2 3, R3 must be over 1.5.
        // The R1 check waits for the linked pair, which settles the depth.
        if (!(Check(IDC_L1, 1e-05, H, 40120) && Check(IDC_L2, 1e-05, kBig, 40126) &&
              Check(IDC_R1, 1e-05, kBig, 40645) && Check(IDC_R2, 0, kBig, 40645) &&
              Check(IDC_R3, 1e-05, kBig, 40645) &&
              CheckFormatted(IDC_R3, Ref(IDC_L2) * 0.5 + 1e-05, kBig, 40131, Ref(IDC_L2) * 0.5) &&
              CheckLinkedPair() &&
              CheckFormatted(IDC_R1, D1 * 0.5 + 1e-05, kBig, 40128, D1 * 0.5) &&
              CheckFormatted(IDC_R2, 0, Ref(IDC_L1) + Ref(IDC_L2) - 1e-05, 40586,
                             Ref(IDC_L1) + Ref(IDC_L2))))
            return false;
        const double r3 = Ref(IDC_R3);
        // The range moves with the depth: with R3 2, D1 0.5 and H 10 it runs from 2.5 to 10.5. The
        // message string takes the upper bound first.
        if (!platform::GetDlgItemDouble(
                *this, IDC_L3, Ref(IDC_L3), r3 + D1, H + D1,
                detail_UndercutDialogsUi::Formatted2(40132, H + D1, r3 + D1), false, 0.0, true))
            return false;
        if (!CheckFormatted(IDC_R2, 0, Ref(IDC_L3), 40587, Ref(IDC_L3)))
            return false;
        const double L3 = Ref(IDC_L3), R2 = Ref(IDC_R2);
        // Stricter than the lower bound above once R2 is larger than the depth: R2 1 and R3 2 ask
        // for more than 3.
        if (!(L3 > R2 + r3)) {
            platform::ShowFieldError(*this, IDC_L3, detail_UndercutDialogsUi::Formatted(40661, r3 + R2));
            return false;
        }
        // Measured without the depth, L3 has to stay below V: with D1 0.5 and V 10 it must be
        // under 10.5.
        if (!(L3 - D1 < V)) {
            platform::ShowFieldError(*this, IDC_L3, detail_UndercutDialogsUi::Formatted(40692, V));
            return false;
        }
        if (!(L3 - D2 < V)) {
            platform::ShowFieldError(*this, IDC_L3, detail_UndercutDialogsUi::Formatted(40662, V));
            return false;
        }
        return true;
    }
    case 5:
        // R2 is tied to L2 and R1 to the depth, each by the half rule, so both are checked again
        // after the value they depend on.
        return Check(IDC_L1, 1e-05, H, 40120) && Check(IDC_R1, 1e-05, kBig, 40645) &&
               Check(IDC_R2, 1e-05, kBig, 40645) && Check(IDC_L2, 1e-05, kBig, 40126) &&
               CheckFormatted(IDC_R2, Ref(IDC_L2) * 0.5 + 1e-05, kBig, 40133, Ref(IDC_L2) * 0.5) &&
               CheckLinkedPair() &&
               CheckFormatted(IDC_R1, D1 * 0.5 + 1e-05, kBig, 40128, D1 * 0.5);
    case 6:
        return Check(IDC_L1, 1e-05, H, 40120) && Check(IDC_R1, 0, kBig, 40645) &&
               Check(IDC_R2, 1e-05, kBig, 40645) && Check(IDC_L2, 1e-05, kBig, 40126) &&
               Check(IDC_A1, 1e-05, 90, 40119) &&
               CheckFormatted(IDC_R2, Ref(IDC_L2) * 0.5 + 1e-05, kBig, 40133, Ref(IDC_L2) * 0.5) &&
               CheckLinkedPair();
    case 7:
        return Check(IDC_L1, 1e-05, H, 40120) && Check(IDC_R1, 1e-05, kBig, 40645) &&
               Check(IDC_R2, 0, kBig, 40645) && CheckLinkedPair() &&
               CheckFormatted(IDC_R1, D1 * 0.5 + 1e-05, kBig, 40128, D1 * 0.5) &&
               CheckFormatted(IDC_R2, 0, Ref(IDC_L1) - 1e-05, 40588, Ref(IDC_L1));
    case 8:
        // H1 comes before R1 because R1 has to stay below it. This type has no depth or diameter,
        // so there is no linked pair to check.
        return CheckFormatted(IDC_H1, 1e-05, H - 1e-05, 40134, H) &&
               Check(IDC_L2, 1e-05, kBig, 40126) &&
               CheckFormatted(IDC_R1, 0, Ref(IDC_H1) - 1e-05, 40589, Ref(IDC_H1)) &&
               Check(IDC_R2, 0, kBig, 40645) &&
               CheckFormatted(IDC_R2, Ref(IDC_L2) * 0.5 + 1e-05, kBig, 40133, Ref(IDC_L2) * 0.5);
    case 9:
        return CheckFormatted(IDC_H1, 1e-05, H, 40134, H) && Check(IDC_L2, 1e-05, kBig, 40126) &&
               Check(IDC_A1, 1e-05, 90 - 1e-05, 40484) && CheckLinkedPair();
    case 10:
        return Check(IDC_A1, 1e-05, 90 - 1e-05, 40484) && Check(IDC_A2, 1e-05, 90 - 1e-05, 40484) &&
               Check(IDC_L2, 1e-05, kBig, 40126) && Check(IDC_R1, 0, kBig, 40645) &&
               CheckLinkedPair();
    case 11: {
        if (!(Check(IDC_L1, 1e-05, kBig, 40135) && Check(IDC_R1, 0, kBig, 40645) &&
              Check(IDC_R2, 0, kBig, 40645) && Check(IDC_A1, 0, 90, 40119) &&
              Check(IDC_A2, 0, 90, 40484)))
            return false;
        // The margin is 1e-05 of 90, so the two angles together must stay below 89.9991. That also
        // keeps A1 under 90, which the tangent further down needs to be a usable divisor.
        if (Ref(IDC_A1) + Ref(IDC_A2) >= 90.0 - 1e-05 * 90.0) {
            platform::ShowMessageId(40136, platform::MB_OK);
            // The message box belongs to no field, so the focus is moved by hand.
            GotoDlgCtrl(IDC_A1);
            return false;
        }
        if (!CheckLinkedPair())
            return false;
        // The factor turns degrees into radians. The quotient is the length the sloping flank
        // takes up: with D1 1 and A1 45 it is 1, and L1 has to be longer than that. Taking the
        // angle from 90 lets an A1 of 0 give a length of practically 0.
        if (Ref(IDC_L1) - D1 / std::tan((90.0 - Ref(IDC_A1)) * 0.01745329252) < 1e-05) {
            platform::ShowMessageId(40590, platform::MB_OK);
            return false;
        }
        return true;
    }
    case 12: {
        if (!(Check(IDC_L1, 1e-05, kBig, 40135) && Check(IDC_R1, 0, kBig, 40645) &&
              Check(IDC_R2, 0, kBig, 40645) && Check(IDC_A1, 1e-05, 90, 40119) &&
              CheckLinkedPair()))
            return false;
        // The greatest depth a flank at A1 reaches within L1: with L1 2 and A1 45 it is 2.
        const double limit = Ref(IDC_L1) * std::tan(Ref(IDC_A1) * 0.017453292516666667);
        if (!CheckFormatted(IDC_D1, 1e-05, limit, 40591, limit))
            return false;
        // The arc flank needs a radius of at least half the depth, and more than 0.
        if (!Check(IDC_R2, std::max(D1 * 0.5, 1e-05), kBig, 40137))
            return false;
        // The check above lets D1 reach the limit itself; this one also asks for some length left
        // beside the flank. With L1 2, A1 45 and D1 2 nothing is left, and the entry is refused.
        if (Ref(IDC_L1) - D1 / std::tan(Ref(IDC_A1) * 0.01745329252) < 1e-05) {
            platform::ShowMessageId(40592, platform::MB_OK);
            return false;
        }
        return true;
    }
    case 13:
        return CheckLinkedPair() && CheckFormatted(IDC_R1, D1 * 0.5 + 1e-05, kBig, 40128, D1 * 0.5);
    case 14:
        // Unlike type index 13, R1 may equal half the depth here. The floor of 1e-05 keeps the
        // bound above 0 for a very small depth.
        return Check(IDC_L1, 1e-05, kBig, 40135) && Check(IDC_R1, 1e-05, kBig, 40645) &&
               CheckLinkedPair() &&
               CheckFormatted(IDC_R1, std::max(D1 * 0.5, 1e-05), kBig, 40128, D1 * 0.5);
    default:
        return true;
    }
}

// Takes the values from the texts as they stand, so a partner that was computed comes back with
// the two decimals shown. A field without a readable number keeps its stored value.
void CUndercutParameterDlg::ReadAllFields()
{
    for (int id : m_fillOrder)
        detail_UndercutDialogsUi::ReadSilently(*this, id, Ref(id));
}

void CUndercutParameterDlg::OnOK()
{
    // A failed check leaves the dialog open with the entries as they are.
    if (!RunChecks())
        return;
    ReadAllFields();
    EndDialog(platform::IDOK);
}

// Writes the values back by position, in the order of the type's parameter names. A parameter
// without a field in this dialog keeps what the request held, or 0 if the list was shorter. The
// state word goes back too, so the next dialog for this request starts from it.
void CUndercutParameterDlg::TakeResults(CUndercutEditRequest& request) const
{
    using namespace detail_UndercutDialogsUi;
    const UndercutTypeInfo& info = GetUndercutTypeInfo(m_nTypeIndex);
    request.values.resize(static_cast<std::size_t>(info.count), 0.0);
    for (int i = 0; i < info.count; ++i)
        if (int id = ControlOf(info.params[static_cast<std::size_t>(i)], m_nTypeIndex);
            id != 0 && m_values.count(id) != 0 &&
            std::find(m_fillOrder.begin(), m_fillOrder.end(), id) != m_fillOrder.end())
            request.values[static_cast<std::size_t>(i)] = m_values.at(id);
    request.colour = m_colour;
    request.dialogState = m_nDialogState;
}

// ---- 'Unable to generate undercut' ----------------------------------------------------------------

CUndercutFailedDlg::CUndercutFailedDlg(const std::string& message, int requiredScript,
                                       int generatedScript, int highlightCode, QWidget* parent)
    : platform::Dialog(parent, "Unable to generate undercut"), m_message(message),
      m_nRequired(requiredScript), m_nGenerated(generatedScript), m_nHighlight(highlightCode)
{
    SetHelpContext(platform::kDialogHelpBase + 3095);
    BeginRow();
    BeginGroup(platform::IDC_STATIC, "Required undercut");
    m_required = new CUndercutPreviewWnd(this);
    AddControl(IDC_REQUIRED, m_required);
    EndGroup();
    BeginGroup(platform::IDC_STATIC, "Generated undercut");
    m_generated = new CUndercutPreviewWnd(this);
    AddControl(IDC_GENERATED, m_generated);
    EndGroup();
    EndRow();
    AddMultiLineEdit(IDC_MESSAGE);
    // The message is read, not typed: drawn as the window draws text, and
    // Enter there presses Ok.
    SetReadOnly(IDC_MESSAGE, true);
    QPushButton* ok = AddButton(platform::IDOK, "&Ok");
    ok->setAutoDefault(true);
    ok->setDefault(true);
    OnClicked(platform::IDOK, [this] { EndDialog(platform::IDOK); });
}

bool CUndercutFailedDlg::OnInitDialog()
{
    // Only the required sketch gets the highlight code; the generated one is given 0.
    m_required->CreateInPlace(m_nRequired, m_nHighlight);
    std::string text = m_message;
    // The edit shows line breaks as the message has them.
    SetDlgItemText(IDC_MESSAGE, text);
    m_generated->CreateInPlace(m_nGenerated, 0);
    return true;
}

// ---- 'Select the undercut by clicking over it' -----------------------------------------------------

CSelectUndercutDlg::CSelectUndercutDlg(bool shortDialog, CUndercutSelection& selection,
                                       QWidget* parent)
    : platform::Dialog(parent, shortDialog ? "Select the undercut by clicking over it."
                                           : "Select the undercut by clicking over it"),
      m_nTrimState(shortDialog ? 1 : selection.trimState), m_bShort(shortDialog),
      m_selection(selection)
{
    SetHelpContext(platform::kDialogHelpBase + (shortDialog ? 3094 : 3093));
    if (shortDialog)
        m_nTrimState = selection.trimState;
    AddCheckBox(IDC_TRIM, "Trim the line intersecting with undercut.");
    OnClicked(IDC_TRIM, [this] { OnTrim(); });
    // Each pair is a control id and the kind of its picture, laid out two to a row. Control 6551
    // shows kind 4 in the short form and kind 2 in the long one, so the kind and not the id tells
    // which placement was chosen.
    const std::vector<std::pair<int, int>> places =
        shortDialog ? std::vector<std::pair<int, int>>{{6552, 3}, {6551, 4}}
                    : std::vector<std::pair<int, int>>{{6552, 3}, {6551, 2}, {6548, 4}, {6549, 1}};
    BeginGroup(platform::IDC_STATIC, "");
    BeginRow();
    int n = 0;
    for (const auto& [id, kind] : places) {
        if (n == 2) {
            EndRow();
            BeginRow();
        }
        auto* picture = new CUndercutPictureWnd(kind, this);
        picture->SetPoints(selection.first, selection.second);
        picture->SetClickHandler([this](int k) { ChoosePicture(k); });
        AddControl(id, picture);
        m_pictures.push_back(picture);
        ++n;
    }
    EndRow();
    EndGroup();
    BeginRow();
    AddButton(platform::IDOK, "&Ok");
    AddButton(platform::IDCANCEL, "Cancel");
    AddButton(IDC_EDIT, shortDialog ? "E&dit " : "Edit ");
    EndRow();
    OnClicked(platform::IDOK, [this] { OnOK(); });
    // Cancel and Edit close without writing to the selection, so a changed trim box is dropped.
    OnClicked(platform::IDCANCEL, [this] { EndDialog(2); });
    OnClicked(IDC_EDIT, [this] { EndDialog(IDC_EDIT); });
}

bool CSelectUndercutDlg::OnInitDialog()
{
    CheckDlgButton(IDC_TRIM, m_nTrimState != 0 ? platform::BST_CHECKED : platform::BST_UNCHECKED);
    CUndercutDialogs* dialogs = GetUndercutDialogs();
    // Trimming can be changed only while the Undercut command itself runs; under any other command
    // the box shows the state but is disabled.
    EnableDlgItem(IDC_TRIM, dialogs != nullptr && dialogs->m_currentCommand == 20264);
    // While an undercut made without trimming is modified, the pictures show
    // the whole picked line from the start.
    if (dialogs != nullptr && m_selection.modifyFlag == 1 && m_nTrimState == 0 &&
        m_selection.lineCopy != nullptr)
        dialogs->PictureList().AddLineFromRecord(m_selection.lineCopy->StartPoint(),
                                                 m_selection.lineCopy->EndPoint(), 0xFFFFFF);
    return true;
}

// Selects the picture of this kind and clears the others, so OnOK finds one at most.
void CSelectUndercutDlg::ChoosePicture(int kind)
{
    for (CUndercutPictureWnd* p : m_pictures)
        p->SetSelected(p->GetKind() == kind ? 1 : 0);
}

void CSelectUndercutDlg::OnTrim()
{
    m_nTrimState = IsDlgButtonChecked(IDC_TRIM);
    CUndercutDialogs* dialogs = GetUndercutDialogs();
    // Without a copy of the picked line the new state is kept, but there is nothing to add to or
    // take from the pictures.
    if (dialogs == nullptr || m_selection.lineCopy == nullptr)
        return;
    auto& list = dialogs->PictureList();
    if (m_nTrimState != 0) {
        // The whole line is taken off as the last entity of the list. Nothing may be added behind
        // it while the dialog is open, or that would be removed in its place.
        if (!list.Entities().empty())
            list.Entities().pop_back();
    } else {
        list.AddLineFromRecord(m_selection.lineCopy->StartPoint(), m_selection.lineCopy->EndPoint(),
                               0xFFFFFF);
    }
    // The list has changed under the pictures, so all of them are drawn again.
    for (CUndercutPictureWnd* p : m_pictures)
        p->update();
}

// Closes only when a picture is selected; otherwise the loop finds nothing and the dialog stays
// open.
void CSelectUndercutDlg::OnOK()
{
    if (m_bShort)
        m_nTrimState = IsDlgButtonChecked(IDC_TRIM);
    for (CUndercutPictureWnd* p : m_pictures) {
        if (p->IsSelected() == 1) {
            m_selection.trimState = m_nTrimState;
            // Kind 2 is returned as 22, because 2 is the code Cancel ends with.
            EndDialog(p->GetKind() == 2 ? 22 : p->GetKind());
            return;
        }
    }
}
