/*
 * Builds dialogs out of Qt widgets that are addressed by integer ids, in the manner of the Windows
 * dialog API. The Add methods create a control and put it, mostly through Place, into the open
 * grid, row or group; Register and ConnectNotifications then tie its id to the widget and its
 * signals. User actions reach the handler maps through Dispatch, while the accessors find a widget
 * by id and cast it to learn its kind. DoModal runs InitDialog, which loads the data and calls
 * OnInitDialog, then the event loop; OnOK saves through UpdateData, and EndDialog records the
 * result.
 */
#include "platform/ui/Dialog.h"

#include "platform/base/Help.h"

#include <utility>

#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogFit.h"
#include "platform/ui/GroupCaption.h"
#include "platform/base/MessageService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTextCursor>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <climits>

namespace platform {

namespace detail_dialog {

// Strings are UTF-8 outside the widgets and QString inside. The explicit length keeps text after
// an embedded zero byte, where a plain C string would stop.
QString ToQ(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
std::string FromQ(const QString& s) { return s.toUtf8().toStdString(); }

// Decides which controls turn yellow on a focus event and which can take the first focus. Combo
// boxes are left out; GotoDlgCtrl admits the editable ones through LineEditOf.
bool IsEditControl(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QSpinBox*>(w);
}

// A field the user reads but cannot type into is drawn as a label is, never
// in the focus colour.
bool IsReadOnlyEdit(const QWidget* w)
{
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(w))
        return plain->isReadOnly();
    if (auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->isReadOnly();
    if (auto* spin = qobject_cast<const QSpinBox*>(w))
        return spin->isReadOnly();
    return false;
}

// Finds the line editor inside a control. A combo box that is not editable has none, so the result
// can be null; QSpinBox keeps its own accessor protected, hence the search among its children.
QLineEdit* LineEditOf(QWidget* w)
{
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit;
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->lineEdit();
    if (auto* spin = qobject_cast<QSpinBox*>(w))
        return spin->findChild<QLineEdit*>();
    return nullptr;
}

constexpr int kItemDataRole = platform::Dialog::kItemDataRole;

// Parses leading blanks, optional sign and digits the way dialog integer fields are read.
bool ParseDialogInt(const std::string& text, bool isSigned, int& value)
{
    // With isSigned, " -12 " gives -12, while "12a", "- 5", a lone sign and empty text are
    // refused. On refusal value is left as the caller set it.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        // An unsigned field refuses "-5" at the sign but still takes "+5".
        if (negative && !isSigned)
            return false;
        ++i;
    }
    long long v = 0;
    std::size_t digits = 0;
    // The cast matters because bytes of non-ASCII UTF-8 text may be negative as char, and isdigit
    // is undefined for those.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i, ++digits) {
        v = v * 10 + (text[i] - '0');
        // Checked after each digit, so v is at most 4294967295 before the next multiplication and
        // a long row of digits cannot overflow long long. "4294967296" stops here.
        if (v > static_cast<long long>(UINT_MAX))
            return false;
    }
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    // Something other than blanks behind the digits, or no digit at all, makes the whole text
    // invalid; there is no partial result.
    if (digits == 0 || i != text.size())
        return false;
    v = negative ? -v : v;
    // The loop lets values up to UINT_MAX through, so the signed limits are tested once the sign
    // is applied: "-2147483648" passes, "2147483648" does not.
    if (isSigned && (v < INT_MIN || v > INT_MAX))
        return false;
    // An unsigned value above INT_MAX comes out as the negative int with the same bits, so
    // "4294967295" becomes -1. SetDlgItemInt turns it back the same way.
    value = static_cast<int>(v);
    return true;
}

// A drop-down list has no selection until one is made; Qt would select the
// first entry put into an empty box. Code's own changes notify no one.
void InsertKeepingNoSelection(QComboBox* combo, int index, const QString& text)
{
    // The block spans both the insertion and the reset below; otherwise the selection handler
    // would hear of a first entry being chosen and dropped again.
    const QSignalBlocker block(combo);
    const int before = combo->currentIndex();
    // Setting the index to -1 empties the edit line of an editable box, so what the user has typed
    // is kept here and put back afterwards.
    const QString editText = combo->currentText();
    combo->insertItem(index, text);
    if (before == -1) {
        combo->setCurrentIndex(-1);
        if (combo->isEditable())
            combo->setEditText(editText);
    }
}



}  // namespace detail_dialog

// One level of nesting during building. The bottom entry is the dialog itself and each open group
// adds one on top; new rows go into the form of the topmost entry.
struct Dialog::Container {
    QWidget* widget = nullptr;
    QFormLayout* form = nullptr;
    QBoxLayout* outerRow = nullptr;  // the row that was open when the group began
};

Dialog::Dialog(QWidget* parent, const std::string& caption) : QDialog(parent)
{
    setWindowTitle(detail_dialog::ToQ(caption));
    auto* form = new QFormLayout(this);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // EndGroup never removes this bottom entry, so containers_.back() is valid throughout
    // building.
    containers_.push_back(Container{this, form, nullptr});
    // Sees F1 meant for the dialog itself when none of its controls has the focus.
    installEventFilter(this);
}

// Defined here because Container is a complete type only in this source, and destroying
// containers_ needs the complete type.
Dialog::~Dialog() = default;

// ---------------------------------------------------------------- building

QWidget* Dialog::Place(int id, QWidget* control, const std::string& label, int labelId)
{
    QLabel* labelWidget = nullptr;
    if (!label.empty()) {
        labelWidget = new QLabel(detail_dialog::ToQ(label));
        // The buddy link lets the label's & shortcut move the focus to the control.
        labelWidget->setBuddy(control);
        if (labelId != IDC_STATIC)
            Register(labelId, labelWidget);
        // Remembered so that ShowDlgItem can hide the caption together with its control and
        // GetRowLabel can return it.
        rowLabels_[id] = labelWidget;
    }
    if (gridLayout_) {
        // A caption and its control take two cells in turn. With 4 columns, cell 5 lands in row 5
        // / 4 = 1, column 5 % 4 = 1. BeginGrid keeps the column count at 1 or more, so the
        // division is defined.
        for (QWidget* cell : {static_cast<QWidget*>(labelWidget), control}) {
            if (cell == nullptr)
                continue;
            gridLayout_->addWidget(cell, gridCell_ / gridColumns_, gridCell_ % gridColumns_);
            ++gridCell_;
        }
    } else if (rowLayout_) {
        if (labelWidget)
            rowLayout_->addWidget(labelWidget);
        rowLayout_->addWidget(control);
    } else if (labelWidget) {
        containers_.back().form->addRow(labelWidget, control);
    } else {
        containers_.back().form->addRow(control);
    }
    Register(id, control);
    ConnectNotifications(id, control);
    return control;
}

// Makes a control reachable by id. Controls with IDC_STATIC share that id and are not entered, so
// GetDlgItem cannot find them.
void Dialog::Register(int id, QWidget* control)
{
    if (id == IDC_STATIC)
        return;
    // Registering an id again replaces the widget but keeps its first place in the order that
    // FocusFirstEdit walks.
    if (!controls_.count(id))
        creationOrder_.push_back(id);
    controls_[id] = control;
    // The id is also stored on the widget, because IdOf starts from the object that received an
    // event and has no map from widget to id.
    control->setProperty("tavoControlId", id);
}

QLineEdit* Dialog::AddEdit(int id, const std::string& label, int labelId)
{
    auto* edit = new QLineEdit;
    Place(id, edit, label, labelId);
    return edit;
}

QPlainTextEdit* Dialog::AddMultiLineEdit(int id, const std::string& label, int labelId)
{
    auto* edit = new QPlainTextEdit;
    Place(id, edit, label, labelId);
    return edit;
}

// The text is the control itself, so no row caption is passed on. With IDC_STATIC as id the text
// cannot be changed by id later, only through the returned pointer.
QLabel* Dialog::AddStatic(int id, const std::string& text)
{
    auto* label = new QLabel(detail_dialog::ToQ(text));
    Place(id, label, std::string(), IDC_STATIC);
    return label;
}

QCheckBox* Dialog::AddCheckBox(int id, const std::string& text)
{
    auto* box = new QCheckBox(detail_dialog::ToQ(text));
    Place(id, box, std::string(), IDC_STATIC);
    return box;
}

// Radio buttons are grouped by the order of the calls, not by the box they stand in: each one
// joins the group of the button before it until startsGroup opens a new one. The first radio
// button opens a group in either case.
QRadioButton* Dialog::AddRadioButton(int id, const std::string& text, bool startsGroup)
{
    auto* radio = new QRadioButton(detail_dialog::ToQ(text));
    // Exclusion is left to the QButtonGroup, as Qt's automatic kind would follow the common parent
    // widget.
    radio->setAutoExclusive(false);
    if (startsGroup || !radioGroup_) {
        radioGroup_ = new QButtonGroup(this);
        radioGroup_->setExclusive(true);
    }
    radioGroup_->addButton(radio, id);
    // Lets RadioGroupOf find the whole group from the id of a single member.
    radioGroups_[id] = radioGroup_;
    Place(id, radio, std::string(), IDC_STATIC);
    return radio;
}

QPushButton* Dialog::AddButton(int id, const std::string& text)
{
    auto* button = new QPushButton(detail_dialog::ToQ(text));
    // Return is OK wherever the focus stands, never the button last clicked.
    button->setAutoDefault(false);
    if (id == IDOK)
        button->setDefault(true);
    Place(id, button, std::string(), IDC_STATIC);
    return button;
}

QComboBox* Dialog::AddComboBox(int id, const std::string& label, bool editable, bool sorted,
                               int labelId)
{
    auto* combo = new QComboBox;
    combo->setEditable(editable);
    // Without this, pressing Return in an editable box would add the typed text to its list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // QComboBox does not sort by itself; AddString reads this mark and looks for the place.
    // InsertString ignores it.
    combo->setProperty("tavoSorted", sorted);
    Place(id, combo, label, labelId);
    return combo;
}

QListWidget* Dialog::AddListBox(int id, const std::string& label, bool sorted, int labelId)
{
    auto* list = new QListWidget;
    // Here Qt does the sorting, so the row of a new entry is known only after it has been added.
    list->setSortingEnabled(sorted);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    Place(id, list, label, labelId);
    return list;
}

QTreeWidget* Dialog::AddListView(int id, const std::vector<std::string>& columns)
{
    auto* view = new QTreeWidget;
    view->setRootIsDecorated(false);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    QStringList headers;
    for (const auto& c : columns)
        headers << detail_dialog::ToQ(c);
    // The columns are fixed at creation; rows come in later through InsertItem, which fills column
    // 0, and SetItemText for the others.
    view->setColumnCount(static_cast<int>(columns.size()));
    view->setHeaderLabels(headers);
    Place(id, view, std::string(), IDC_STATIC);
    return view;
}

QSpinBox* Dialog::AddSpin(int id, const std::string& label, int minimum, int maximum, int labelId)
{
    auto* spin = new QSpinBox;
    // The range is set before Place connects the signals. A minimum of 5 moves the initial value
    // from 0 to 5, and no edit handler hears of it.
    spin->setRange(minimum, maximum);
    Place(id, spin, label, labelId);
    return spin;
}

QSlider* Dialog::AddSlider(int id, const std::string& label, int minimum, int maximum, int labelId)
{
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setRange(minimum, maximum);
    Place(id, slider, label, labelId);
    return slider;
}

QProgressBar* Dialog::AddProgress(int id, const std::string& label, int labelId)
{
    auto* bar = new QProgressBar;
    bar->setRange(0, 100);
    // A new QProgressBar stands below its minimum until it is given a value, and GetPos would
    // report that.
    bar->setValue(0);
    Place(id, bar, label, labelId);
    return bar;
}

// Takes a widget made by the caller. If it is of a kind that ConnectNotifications knows, it gets
// the same notices as a built-in control; any other kind gets the focus notices only.
QWidget* Dialog::AddControl(int id, QWidget* control, const std::string& label, int labelId)
{
    return Place(id, control, label, labelId);
}

// For controls on a host widget that arranges its own children: nothing is added to the dialog's
// layouts, so caption and control still have to be positioned by the caller. GetRowLabel returns
// the caption for that purpose. Ids, handlers and focus tracking work as they do after Place.
QWidget* Dialog::AddControlOn(QWidget* host, int id, QWidget* control, const std::string& label, int labelId)
{
    if (!label.empty()) {
        auto* labelWidget = new QLabel(detail_dialog::ToQ(label), host);
        labelWidget->setBuddy(control);
        if (labelId != IDC_STATIC)
            Register(labelId, labelWidget);
        rowLabels_[id] = labelWidget;
    }
    control->setParent(host);
    Register(id, control);
    ConnectNotifications(id, control);
    return control;
}

// Null when the control was added without a caption.
QLabel* Dialog::GetRowLabel(int id) const
{
    auto it = rowLabels_.find(id);
    return it == rowLabels_.end() ? nullptr : it->second;
}

// Opens a titled box and directs what follows into it until EndGroup. If a row is open, the box
// becomes a part of it, so two groups between BeginRow and EndRow stand side by side. An open grid
// is closed first and is not resumed afterwards.
QGroupBox* Dialog::BeginGroup(int id, const std::string& title)
{
    EndGrid();
    auto* group = new QGroupBox(detail_dialog::ToQ(title));
    if (rowLayout_)
        rowLayout_->addWidget(group);
    else
        containers_.back().form->addRow(group);
    Register(id, group);
    auto* form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // The open row is saved with the group and then cleared; if it stayed set, the controls meant
    // for the box would go into the row beside it.
    containers_.push_back(Container{group, form, rowLayout_});
    rowLayout_ = nullptr;
    return group;
}

void Dialog::EndGroup()
{
    EndGrid();
    // A surplus EndGroup changes no nesting, because the dialog's own entry has to stay.
    if (containers_.size() <= 1)
        return;
    // Continues the row that the group was placed in, or none. A row still open inside the group
    // is dropped here without the stretch that EndRow would add.
    rowLayout_ = containers_.back().outerRow;
    containers_.pop_back();
}

void Dialog::BeginRow()
{
    // A second BeginRow continues the open row, and inside a grid the call has no effect, since
    // the grid decides the positions.
    if (rowLayout_ || gridLayout_)
        return;
    rowLayout_ = new QHBoxLayout;
    containers_.back().form->addRow(rowLayout_);
}

void Dialog::EndRow()
{
    // The stretch takes up the spare width and keeps the row's controls together at the left.
    if (rowLayout_)
        rowLayout_->addStretch();
    rowLayout_ = nullptr;
}

// Following controls fill the grid from left to right, then downwards, until EndGrid or a call
// that closes it. A column count of 0 or less is taken as 1, as Place divides by it.
void Dialog::BeginGrid(int columns)
{
    EndRow();
    EndGrid();
    gridLayout_ = new QGridLayout;
    gridColumns_ = std::max(1, columns);
    gridCell_ = 0;
    containers_.back().form->addRow(gridLayout_);
}

void Dialog::EndGrid()
{
    // Only the pointer is dropped; the layout itself belongs to the form it was added to.
    gridLayout_ = nullptr;
    gridColumns_ = 0;
    gridCell_ = 0;
}

void Dialog::AddOkCancel(const std::string& okText, const std::string& cancelText)
{
    // BeginRow does nothing while a row or a grid is open, so both are closed first. That also
    // makes certain that rowLayout_ below is the new row.
    EndGrid();
    EndRow();
    BeginRow();
    // The stretch in front pushes the buttons to the right. EndRow is not used at the end, as its
    // second stretch would move them to the middle.
    rowLayout_->addStretch();
    QPushButton* ok = AddButton(IDOK, okText);
    // Undoes for OK what AddButton switches off for buttons in general.
    ok->setAutoDefault(true);
    ok->setDefault(true);
    AddButton(IDCANCEL, cancelText);
    // Kept so that AddHelpButton and AddButtonBesideOk can still add to this row after it is
    // closed.
    okCancelRow_ = rowLayout_;
    rowLayout_ = nullptr;
}

// Adds to the open row if there is one, else to the OK and Cancel row, else as a row of its own.
// The OK row is made current just for the AddButton call and the former state is restored, so
// later controls do not end up among the buttons.
QPushButton* Dialog::AddHelpButton(int id, const std::string& text)
{
    QBoxLayout* previous = rowLayout_;
    if (previous == nullptr)
        rowLayout_ = okCancelRow_;
    QPushButton* help = AddButton(id, text);
    rowLayout_ = previous;
    // A button with IDHELP already opens the help through ConnectNotifications. Other ids need
    // this handler, and a later OnClicked for the same id replaces it.
    if (id != IDHELP)
        OnClicked(id, [this] { OnHelp(); });
    return help;
}

QPushButton* Dialog::AddButtonBesideOk(int id, const std::string& text)
{
    // Before AddOkCancel there is no row to join, so the button goes where any other would.
    if (okCancelRow_ == nullptr)
        return AddButton(id, text);
    auto* button = new QPushButton(detail_dialog::ToQ(text));
    button->setAutoDefault(false);
    QString shown = button->text();
    // The & marks the shortcut letter and is not drawn, so it must not count towards the width.
    shown.remove(QLatin1Char('&'));
    // The width is the text plus a fifth, rounded: a text 48 pixels wide gives 57.6, which becomes
    // 58.
    const int width = static_cast<int>(1.2 * button->fontMetrics().horizontalAdvance(shown) + 0.5);
    int height = button->sizeHint().height();
    if (QWidget* ok = GetDlgItem(IDOK))
        height = ok->sizeHint().height();
    // Never narrower than the frame and margins of a button need.
    button->setFixedSize(std::max(width, button->minimumSizeHint().width()), height);
    // Position 0 lies before the stretch, so the button stands at the left end of the row, and a
    // later one goes to the left of it. Place is bypassed, which is why the two calls below are
    // made here.
    okCancelRow_->insertWidget(0, button);
    Register(id, button);
    ConnectNotifications(id, button);
    return button;
}

// ---------------------------------------------------------------- notifications

void Dialog::ConnectNotifications(int id, QWidget* control)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        connect(button, &QAbstractButton::clicked, this, [this, id] {
            // A handler registered for OK, Cancel or Help replaces the default action, so the
            // dialog then closes only if that handler calls EndDialog. An empty handler counts as
            // registered too and leaves the button without effect.
            if (id == IDOK && !clicked_.count(IDOK))
                OnOK();
            else if (id == IDCANCEL && !clicked_.count(IDCANCEL))
                OnCancel();
            else if (id == IDHELP && !clicked_.count(IDHELP))
                OnHelp();
            else
                Dispatch(clicked_, id);
        });
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // textChanged also fires when code sets the text, so SetDlgItemText on an edit field runs
        // its change handler. A handler that writes to its own field is called again if the text
        // differs.
        connect(edit, &QLineEdit::textChanged, this, [this, id] { Dispatch(editChange_, id); });
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(control)) {
        connect(text, &QPlainTextEdit::textChanged, this, [this, id] { Dispatch(editChange_, id); });
    } else if (auto* spin = qobject_cast<QSpinBox*>(control)) {
        connect(spin, &QSpinBox::textChanged, this, [this, id] { Dispatch(editChange_, id); });
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this,
                [this, id] { Dispatch(selChange_, id); });
        // textEdited reports typing only, so setting the text of an editable box from code does
        // not run the edit handler.
        if (combo->lineEdit())
            connect(combo->lineEdit(), &QLineEdit::textEdited, this,
                    [this, id] { Dispatch(editChange_, id); });
    } else if (auto* list = qobject_cast<QListWidget*>(control)) {
        // A mouse click makes the row current before it selects it; the notice
        // waits for the selection so that GetCurSel already names the row.
        connect(list, &QListWidget::itemSelectionChanged, this, [this, id] { Dispatch(selChange_, id); });
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this, id] { Dispatch(doubleClick_, id); });
    } else if (auto* view = qobject_cast<QTreeWidget*>(control)) {
        connect(view, &QTreeWidget::itemSelectionChanged, this, [this, id] { Dispatch(selChange_, id); });
        connect(view, &QTreeWidget::itemDoubleClicked, this,
                [this, id] { Dispatch(doubleClick_, id); });
    } else if (auto* slider = qobject_cast<QSlider*>(control)) {
        // A slider has no handler kind of its own; its movement is reported as a selection change.
        connect(slider, &QSlider::valueChanged, this, [this, id] { Dispatch(selChange_, id); });
    }
    control->installEventFilter(this);
    // The inner editor is a separate object with events of its own. It carries no id, but IdOf
    // climbs from it to the control that does.
    if (QLineEdit* inner = detail_dialog::LineEditOf(control); inner && inner != control)
        inner->installEventFilter(this);
}

void Dialog::Dispatch(std::map<int, Handler>& handlers, int id)
{
    // An event without a handler is dropped silently.
    auto it = handlers.find(id);
    if (it != handlers.end() && it->second) {
        Handler handler = it->second;  // the handler may re-register itself
        handler();
    }
}

// These keep one handler per id and kind of event; a second registration replaces the first.
void Dialog::OnClicked(int id, Handler handler) { clicked_[id] = std::move(handler); }
void Dialog::OnEditChange(int id, Handler handler) { editChange_[id] = std::move(handler); }
void Dialog::OnSelChange(int id, Handler handler) { selChange_[id] = std::move(handler); }
void Dialog::OnDoubleClick(int id, Handler handler) { doubleClick_[id] = std::move(handler); }
void Dialog::OnSetFocus(int id, Handler handler) { setFocus_[id] = std::move(handler); }
void Dialog::OnKillFocus(int id, Handler handler) { killFocus_[id] = std::move(handler); }

// Climbs from the object to the nearest ancestor with an id, so the inner editor of a spin box
// answers with the spin box's id. A widget without an id inside a group gets the group's id. Gives
// -1 when the dialog is reached first.
int Dialog::IdOf(const QObject* control) const
{
    for (const QObject* o = control; o && o != this; o = o->parent()) {
        const QVariant v = o->property("tavoControlId");
        if (v.isValid())
            return v.toInt();
    }
    return -1;
}

bool Dialog::eventFilter(QObject* watched, QEvent* event)
{
    // A modeless dialog stands beside the main window, whose F1 opens the
    // running command's topic: F1 pressed in the dialog is the dialog's own.
    if (event->type() == QEvent::ShortcutOverride && isWindow() && HelpContext() != 0) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
            // Accepting the override stops Qt from treating F1 as a shortcut. It then arrives as
            // an ordinary key press, which goes up to keyPressEvent if no control uses it.
            event->accept();
            return true;
        }
    }
    // Keeps focusedId_ and the yellow mark in step with the real focus and passes the change to
    // the handlers. The event is not consumed, so the control still handles it itself.
    if (watched != this && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const int id = IdOf(watched);
        QWidget* control = GetDlgItem(id);
        if (control && event->type() == QEvent::FocusIn) {
            focusedId_ = id;
            if (detail_dialog::IsEditControl(control))
                Highlight(id);
            Dispatch(setFocus_, id);
        } else if (control) {
            // Losing the focus to another window (a message box) keeps the mark.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // A focus lost to a popup, such as a drop-down list or a context menu, counts as no
            // loss either, so the kill-focus handler does not run when the user merely opens a
            // menu.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                if (highlightedId_ == id)
                    ClearHighlight();
                Dispatch(killFocus_, id);
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Dialog::OnHelp()
{
    ShowHelp(HelpContext());
}

// F1 gets here when the focused control left it unused. Other keys go on to QDialog, which handles
// Return and Escape.
void Dialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        OnHelp();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Dialog::Highlight(int id)
{
    if (!highlightEdits_)
        return;
    // Must come before the palette is saved. Marking the same control twice would otherwise store
    // yellow as the colour to return to.
    ClearHighlight();
    QWidget* control = GetDlgItem(id);
    // Tested after the old mark is gone, so moving to a read-only field leaves nothing marked.
    if (!control || detail_dialog::IsReadOnlyEdit(control))
        return;
    paletteBeforeHighlight_ = control->palette();
    QPalette pal = control->palette();
    pal.setColor(QPalette::Base, QColor(255, 255, 0));
    control->setPalette(pal);
    highlightedId_ = id;
}

void Dialog::ClearHighlight()
{
    // Only the background goes back: a text colour the control was given
    // while it had the focus (a value marked faulty, or corrected) stays.
    if (QWidget* old = GetDlgItem(highlightedId_)) {
        QPalette pal = old->palette();
        // Highlight sets the background for all colour groups at once, so each of the three is
        // restored from the saved palette.
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            pal.setBrush(group, QPalette::Base, paletteBeforeHighlight_.brush(group, QPalette::Base));
        old->setPalette(pal);
    }
    // With -1 stored, GetDlgItem finds nothing and a second call changes nothing.
    highlightedId_ = -1;
}

void Dialog::SetControlTextColor(int id, COLORREF color)
{
    QWidget* w = GetDlgItem(id);
    if (!w)
        return;
    // A COLORREF holds red in its lowest byte, so 0x0000FF is pure red. The colour is taken apart
    // because QColor reads a plain number the other way round.
    const QColor c(GetRValue(color), GetGValue(color), GetBValue(color));
    QPalette pal = w->palette();
    // A disabled control keeps the disabled colour, so it does not look enabled.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        // Labels draw with WindowText, edit fields and lists with Text, buttons with ButtonText.
        // Setting all three spares a distinction by kind.
        pal.setColor(group, QPalette::WindowText, c);
        pal.setColor(group, QPalette::Text, c);
        pal.setColor(group, QPalette::ButtonText, c);
    }
    w->setPalette(pal);
    // A group's caption takes the colour, the controls inside keep their own.
    if (auto* box = qobject_cast<QGroupBox*>(w))
        KeepColourOnCaption(*box, *this);
}

void Dialog::ResetControlTextColor(int id)
{
    QWidget* w = GetDlgItem(id);
    if (!w)
        return;
    QPalette pal = w->palette();
    // Takes the dialog's present text colours rather than ones saved earlier, and leaves a
    // background set by SetControlBackground alone.
    const QPalette own = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            pal.setColor(group, role, own.color(group, role));
    w->setPalette(pal);
}

void Dialog::SetControlBackground(int id, COLORREF color)
{
    QWidget* w = GetDlgItem(id);
    if (!w)
        return;
    const QColor c(GetRValue(color), GetGValue(color), GetBValue(color));
    QPalette pal = w->palette();
    // The role that shows as background depends on the kind of control: Base for edit fields and
    // lists, Button for buttons, Window for labels.
    pal.setColor(QPalette::Window, c);
    pal.setColor(QPalette::Base, c);
    pal.setColor(QPalette::Button, c);
    w->setPalette(pal);
    // A label does not paint its own background, so the colour would stay unseen without this.
    w->setAutoFillBackground(true);
}

// ---------------------------------------------------------------- accessors

QWidget* Dialog::GetDlgItem(int id) const
{
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

// Reads the text by the control's kind: the title of a group, the current row of a list, the
// window title of a widget of another kind. An unknown id gives an empty string, because each cast
// of a null pointer yields null.
std::string Dialog::GetDlgItemText(int id) const
{
    using detail_dialog::FromQ;
    QWidget* w = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return FromQ(edit->text());
    if (auto* text = qobject_cast<QPlainTextEdit*>(w))
        return FromQ(text->toPlainText());
    if (auto* label = qobject_cast<QLabel*>(w))
        return FromQ(label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return FromQ(button->text());
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return FromQ(combo->currentText());
    if (auto* spin = qobject_cast<QSpinBox*>(w))
        return FromQ(spin->text());
    if (auto* group = qobject_cast<QGroupBox*>(w))
        return FromQ(group->title());
    if (auto* list = qobject_cast<QListWidget*>(w))
        return list->currentItem() ? FromQ(list->currentItem()->text()) : std::string();
    if (w)
        return FromQ(w->windowTitle());
    return std::string();
}

// The counterpart of GetDlgItemText. An unknown id is ignored.
void Dialog::SetDlgItemText(int id, const std::string& utf8)
{
    const QString text = detail_dialog::ToQ(utf8);
    QWidget* w = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        plain->setPlainText(text);
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (combo->isEditable()) {
            combo->setEditText(text);
        } else {
            const QSignalBlocker block(combo);  // a selection made by code notifies no one
            // Selects the entry that equals the text, case included. If there is none, findText
            // gives -1 and the box is left without a selection.
            combo->setCurrentIndex(combo->findText(text));
        }
    } else if (auto* spin = qobject_cast<QSpinBox*>(w))
        spin->setValue(text.trimmed().toInt());
    else if (auto* group = qobject_cast<QGroupBox*>(w))
        group->setTitle(text);
    else if (w)
        w->setWindowTitle(text);
}

// Returns 0 both for a field that holds 0 and for one that cannot be read; only translated tells
// the two apart.
int Dialog::GetDlgItemInt(int id, bool* translated, bool isSigned) const
{
    int value = 0;
    const bool ok = detail_dialog::ParseDialogInt(GetDlgItemText(id), isSigned, value);
    if (translated)
        *translated = ok;
    return ok ? value : 0;
}

// With isSigned false, -1 is written as "4294967295", which GetDlgItemInt reads back as -1 when
// asked for an unsigned value.
void Dialog::SetDlgItemInt(int id, int value, bool isSigned)
{
    SetDlgItemText(id, isSigned ? std::to_string(value)
                                : std::to_string(static_cast<unsigned>(value)));
}

// An unknown id, or a control that is no button, reads as unchecked.
int Dialog::IsDlgButtonChecked(int id) const
{
    auto* button = Item<QAbstractButton>(id);
    return button && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

// Changes the state without running the click handler, since setChecked does not send clicked. Any
// value other than BST_UNCHECKED checks the button.
void Dialog::CheckDlgButton(int id, int check)
{
    auto* button = Item<QAbstractButton>(id);
    if (!button)
        return;
    QButtonGroup* group = button->group();
    if (group && check == BST_UNCHECKED && button->isChecked()) {
        // An exclusive group would refuse to clear its checked button.
        group->setExclusive(false);
        button->setChecked(false);
        // The groups made by AddRadioButton are exclusive, so true is the state to return to.
        group->setExclusive(true);
    } else {
        button->setChecked(check != BST_UNCHECKED);
    }
}

void Dialog::CheckRadioButton(int firstId, int lastId, int checkId)
{
    // The group's ids in either order: a group whose first button has the
    // larger id is still one group, not an empty range that leaves every
    // button unchosen.
    if (firstId > lastId)
        std::swap(firstId, lastId);
    // Clears each radio button in the range except checkId, which it sets. With range 10 to 12 and
    // checkId 11, buttons 10 and 12 end up cleared. A checkId outside the range leaves the whole
    // range unchecked. Other controls with ids in between are passed over.
    for (auto& [id, w] : controls_) {
        if (id < firstId || id > lastId || !qobject_cast<QRadioButton*>(w))
            continue;
        CheckDlgButton(id, id == checkId ? BST_CHECKED : BST_UNCHECKED);
    }
}

// Takes the limits in either order, as CheckRadioButton does, and gives 0 when nothing in the
// range is checked.
int Dialog::GetCheckedRadioButton(int firstId, int lastId) const
{
    if (firstId > lastId)
        std::swap(firstId, lastId);
    for (const auto& [id, w] : controls_) {
        auto* radio = qobject_cast<QRadioButton*>(w);
        if (id >= firstId && id <= lastId && radio && radio->isChecked())
            return id;
    }
    return 0;
}

// Returns the button's whole group, itself included, or an empty list if the id was not added by
// AddRadioButton.
std::vector<QRadioButton*> Dialog::RadioGroupOf(int id) const
{
    std::vector<QRadioButton*> result;
    auto it = radioGroups_.find(id);
    if (it == radioGroups_.end())
        return result;
    for (QAbstractButton* b : it->second->buttons())
        if (auto* r = qobject_cast<QRadioButton*>(b))
            result.push_back(r);
    return result;
}

void Dialog::EnableDlgItem(int id, bool enable)
{
    if (QWidget* w = GetDlgItem(id))
        w->setEnabled(enable);
}

bool Dialog::IsDlgItemEnabled(int id) const
{
    QWidget* w = GetDlgItem(id);
    return w && w->isEnabled();
}

void Dialog::ShowDlgItem(int id, bool show)
{
    if (QWidget* w = GetDlgItem(id))
        w->setVisible(show);
    // The caption is a widget of its own and would stay behind next to an empty place.
    auto label = rowLabels_.find(id);
    if (label != rowLabels_.end())
        label->second->setVisible(show);
}

bool Dialog::IsDlgItemVisible(int id) const
{
    QWidget* w = GetDlgItem(id);
    // Asks whether the control itself was hidden. isVisible would answer no for each control as
    // long as the dialog is not on screen.
    return w && !w->isHidden();
}

void Dialog::GotoDlgCtrl(int id)
{
    QWidget* w = GetDlgItem(id);
    if (!w)
        return;
    w->setFocus(Qt::OtherFocusReason);
    // Set directly because the focus event comes only once the window is active. Before the dialog
    // is shown, the id and the mark would otherwise be missing.
    focusedId_ = id;
    if (detail_dialog::IsEditControl(w) || detail_dialog::LineEditOf(w))
        Highlight(id);
}

// Selects from start up to end; a negative end means the end of the text, so 0 and -1 select
// everything.
void Dialog::SetSel(int id, int start, int end)
{
    QWidget* w = GetDlgItem(id);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        QTextCursor cursor = plain->textCursor();
        const int length = plain->toPlainText().size();
        // QTextCursor refuses positions outside the text, so both limits are clamped first. The
        // first call sets the anchor and the second drags the selection from it.
        cursor.setPosition(qBound(0, start, length));
        cursor.setPosition(end < 0 ? length : qBound(0, end, length), QTextCursor::KeepAnchor);
        plain->setTextCursor(cursor);
        plain->ensureCursorVisible();
        return;
    }
    QLineEdit* edit = detail_dialog::LineEditOf(w);
    if (!edit)
        return;
    const int length = edit->text().size();
    if (start < 0) {  // a negative start removes the selection
        edit->deselect();
        return;
    }
    const int from = qBound(0, start, length);
    // The end is clamped to lie between from and the text's length, so the selection length below
    // is never negative. For a text of 5 characters, 2 and 9 give from 2, to 5, length 3.
    const int to = end < 0 ? length : qBound(from, end, length);
    edit->setSelection(from, to - from);
}

void Dialog::SetLimitText(int id, int maximum)
{
    // 0 or less stands for no limit of its own and restores 32767, the default of QLineEdit. Text
    // already longer than the new limit is cut by Qt.
    if (QLineEdit* edit = detail_dialog::LineEditOf(GetDlgItem(id)))
        edit->setMaxLength(maximum > 0 ? maximum : 32767);
}

void Dialog::SetReadOnly(int id, bool readOnly)
{
    QWidget* w = GetDlgItem(id);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        plain->setReadOnly(readOnly);
    else if (QLineEdit* edit = detail_dialog::LineEditOf(w))
        edit->setReadOnly(readOnly);
    // The yellow mark belongs to fields that can be typed into, so it goes even while the control
    // keeps the focus.
    if (readOnly && highlightedId_ == id)
        ClearHighlight();
}

// ---------------------------------------------------------------- lists

int Dialog::AddString(int id, const std::string& text)
{
    QWidget* w = GetDlgItem(id);
    const QString q = detail_dialog::ToQ(text);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        int index = combo->count();
        if (combo->property("tavoSorted").toBool()) {
            index = 0;
            // Walks past entries that are smaller or equal, ignoring case, so duplicates go behind
            // their equals: "Beta" added to "Alpha", "beta", "Gamma" gets index 2.
            while (index < combo->count() &&
                   QString::compare(combo->itemText(index), q, Qt::CaseInsensitive) <= 0)
                ++index;
        }
        detail_dialog::InsertKeepingNoSelection(combo, index, q);
        return index;
    }
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        const QSignalBlocker block(list);
        auto* item = new QListWidgetItem(q);
        list->addItem(item);  // a sorted list puts it in place
        return list->row(item);
    }
    if (qobject_cast<QTreeWidget*>(w))
        return InsertItem(id, GetCount(id), text);
    return LB_ERR;
}

// Inserts at the given place; an index that is negative or beyond the end appends. For a combo box
// the sorted mark is not consulted.
int Dialog::InsertString(int id, int index, const std::string& text)
{
    QWidget* w = GetDlgItem(id);
    const QString q = detail_dialog::ToQ(text);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        const int at = (index < 0 || index > combo->count()) ? combo->count() : index;
        detail_dialog::InsertKeepingNoSelection(combo, at, q);
        return at;
    }
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        const int at = (index < 0 || index > list->count()) ? list->count() : index;
        const QSignalBlocker block(list);
        list->insertItem(at, q);
        return at;
    }
    if (qobject_cast<QTreeWidget*>(w))
        return InsertItem(id, index, text);
    return LB_ERR;
}

int Dialog::DeleteString(int id, int index)
{
    if (index < 0 || index >= GetCount(id))
        return LB_ERR;
    QWidget* w = GetDlgItem(id);
    const QSignalBlocker block(w);  // changes made by code notify no one
    // A list's chosen row deleted leaves no row chosen: Qt would choose the
    // row that moves up into its place, which the dialog never heard of, so
    // the screen showed a choice the dialog did not hold.
    const bool chosen = GetCurSel(id) == index;
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        combo->removeItem(index);
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        // takeItem hands the row over to the caller, so it has to be deleted here. The same holds
        // for takeTopLevelItem below.
        delete list->takeItem(index);
        if (chosen) {
            list->clearSelection();
            list->setCurrentItem(nullptr);
        }
    } else if (auto* view = qobject_cast<QTreeWidget*>(w)) {
        delete view->takeTopLevelItem(index);
        if (chosen) {
            view->clearSelection();
            view->setCurrentItem(nullptr);
        }
    }
    // The result on success is the number of entries left, not the index removed.
    return GetCount(id);
}

void Dialog::ResetContent(int id)
{
    QWidget* w = GetDlgItem(id);
    const QSignalBlocker block(w);  // changes made by code notify no one
    if (auto* combo = qobject_cast<QComboBox*>(w))
        combo->clear();
    else if (auto* list = qobject_cast<QListWidget*>(w))
        list->clear();
    else if (auto* view = qobject_cast<QTreeWidget*>(w))
        view->clear();
}

int Dialog::GetCount(int id) const
{
    QWidget* w = GetDlgItem(id);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->count();
    if (auto* list = qobject_cast<QListWidget*>(w))
        return list->count();
    if (auto* view = qobject_cast<QTreeWidget*>(w))
        return view->topLevelItemCount();
    return LB_ERR;
}

int Dialog::GetCurSel(int id) const
{
    QWidget* w = GetDlgItem(id);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentIndex();
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        QListWidgetItem* item = list->currentItem();
        // A row can be current, that is hold the keyboard position, without being selected. Only a
        // row that is both counts as the choice.
        return item && item->isSelected() ? list->row(item) : LB_ERR;
    }
    if (auto* view = qobject_cast<QTreeWidget*>(w)) {
        QTreeWidgetItem* item = view->currentItem();
        return item && item->isSelected() ? view->indexOfTopLevelItem(item) : LB_ERR;
    }
    return LB_ERR;
}

// An index out of range, such as -1, removes the selection and gives LB_ERR. No selection handler
// runs, so a caller that depends on its effects has to bring them about itself.
int Dialog::SetCurSel(int id, int index)
{
    QWidget* w = GetDlgItem(id);
    const QSignalBlocker block(w);  // changes made by code notify no one
    const bool valid = index >= 0 && index < GetCount(id);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        combo->setCurrentIndex(valid ? index : -1);
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        if (valid) {
            list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
        } else {
            list->clearSelection();
            list->setCurrentRow(-1);
        }
    } else if (auto* view = qobject_cast<QTreeWidget*>(w)) {
        view->clearSelection();
        view->setCurrentItem(valid ? view->topLevelItem(index) : nullptr);
        if (valid)
            view->topLevelItem(index)->setSelected(true);
    }
    return valid ? index : LB_ERR;
}

std::string Dialog::GetItemText(int id, int index, int column) const
{
    using detail_dialog::FromQ;
    // The range check comes first because item() and topLevelItem() return null outside it and are
    // used below without a test.
    if (index < 0 || index >= GetCount(id))
        return std::string();
    QWidget* w = GetDlgItem(id);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return FromQ(combo->itemText(index));
    if (auto* list = qobject_cast<QListWidget*>(w))
        return FromQ(list->item(index)->text());
    if (auto* view = qobject_cast<QTreeWidget*>(w))
        return FromQ(view->topLevelItem(index)->text(column));
    return std::string();
}

bool Dialog::SetItemText(int id, int index, int column, const std::string& text)
{
    if (index < 0 || index >= GetCount(id))
        return false;
    const QString q = detail_dialog::ToQ(text);
    QWidget* w = GetDlgItem(id);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        combo->setItemText(index, q);
    else if (auto* list = qobject_cast<QListWidget*>(w))
        list->item(index)->setText(q);
    else if (auto* view = qobject_cast<QTreeWidget*>(w))
        view->topLevelItem(index)->setText(column, q);
    else
        return false;
    return true;
}

// Compares whole entries without regard to case and returns the first match: "alpha" finds "Alpha"
// but not "Alpha 2".
int Dialog::FindStringExact(int id, const std::string& text) const
{
    const QString q = detail_dialog::ToQ(text);
    const int count = GetCount(id);
    for (int i = 0; i < count; ++i)
        if (QString::compare(detail_dialog::ToQ(GetItemText(id, i)), q, Qt::CaseInsensitive) == 0)
            return i;
    return LB_ERR;
}

bool Dialog::SetItemData(int id, int index, std::intptr_t data)
{
    if (index < 0 || index >= GetCount(id))
        return false;
    // Stored as a 64-bit number, wide enough for an intptr_t, so a pointer cast to it survives the
    // round trip through GetItemData.
    const QVariant v = QVariant::fromValue<qlonglong>(static_cast<qlonglong>(data));
    QWidget* w = GetDlgItem(id);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        combo->setItemData(index, v, detail_dialog::kItemDataRole);
    else if (auto* list = qobject_cast<QListWidget*>(w))
        list->item(index)->setData(detail_dialog::kItemDataRole, v);
    else if (auto* view = qobject_cast<QTreeWidget*>(w))
        view->topLevelItem(index)->setData(0, detail_dialog::kItemDataRole, v);
    else
        return false;
    return true;
}

// An entry that was never given data reads as 0. An index out of range gives LB_ERR, which cannot
// be told from the same number stored as data.
std::intptr_t Dialog::GetItemData(int id, int index) const
{
    if (index < 0 || index >= GetCount(id))
        return LB_ERR;
    QVariant v;
    QWidget* w = GetDlgItem(id);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        v = combo->itemData(index, detail_dialog::kItemDataRole);
    else if (auto* list = qobject_cast<QListWidget*>(w))
        v = list->item(index)->data(detail_dialog::kItemDataRole);
    else if (auto* view = qobject_cast<QTreeWidget*>(w))
        v = view->topLevelItem(index)->data(0, detail_dialog::kItemDataRole);
    return static_cast<std::intptr_t>(v.toLongLong());
}

// Adds a row to a list view only; other kinds give LB_ERR. An index that is negative or too large
// appends, and the view owns the new item.
int Dialog::InsertItem(int id, int index, const std::string& text)
{
    auto* view = Item<QTreeWidget>(id);
    if (!view)
        return LB_ERR;
    const int count = view->topLevelItemCount();
    const int at = (index < 0 || index > count) ? count : index;
    const QSignalBlocker block(view);
    auto* item = new QTreeWidgetItem;
    item->setText(0, detail_dialog::ToQ(text));
    view->insertTopLevelItem(at, item);
    return at;
}

// ---------------------------------------------------------------- ranges

void Dialog::SetPos(int id, int pos)
{
    QWidget* w = GetDlgItem(id);
    const QSignalBlocker block(w);  // changes made by code notify no one
    if (auto* slider = qobject_cast<QSlider*>(w))
        slider->setValue(pos);
    else if (auto* spin = qobject_cast<QSpinBox*>(w))
        spin->setValue(pos);
    else if (auto* bar = qobject_cast<QProgressBar*>(w))
        bar->setValue(pos);
}

int Dialog::GetPos(int id) const
{
    QWidget* w = GetDlgItem(id);
    if (auto* slider = qobject_cast<QSlider*>(w))
        return slider->value();
    if (auto* spin = qobject_cast<QSpinBox*>(w))
        return spin->value();
    if (auto* bar = qobject_cast<QProgressBar*>(w))
        return bar->value();
    return 0;
}

void Dialog::SetRange(int id, int minimum, int maximum)
{
    QWidget* w = GetDlgItem(id);
    // A narrower range can move the present value, and that change is kept from the handlers too.
    const QSignalBlocker block(w);  // changes made by code notify no one
    if (auto* slider = qobject_cast<QSlider*>(w))
        slider->setRange(minimum, maximum);
    else if (auto* spin = qobject_cast<QSpinBox*>(w))
        spin->setRange(minimum, maximum);
    else if (auto* bar = qobject_cast<QProgressBar*>(w))
        bar->setRange(minimum, maximum);
}

// ---------------------------------------------------------------- running

void Dialog::InitDialog()
{
    if (initialised_)
        return;
    // Set before OnInitDialog runs, so a nested call returns at once, and ended_ is cleared
    // beforehand so that an EndDialog made in there is kept.
    initialised_ = true;
    ended_ = false;
    UpdateData(false);
    if (OnInitDialog())
        FocusFirstEdit();
}

void Dialog::FocusFirstEdit()
{
    // Goes by the order in which the controls were added, not by their ids. isHidden is used
    // because the dialog is usually not on screen yet.
    for (int id : creationOrder_) {
        QWidget* w = controls_[id];
        if (detail_dialog::IsEditControl(w) && w->isEnabled() && !w->isHidden()) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

// Empties lists and combo boxes only. Without it, an OnInitDialog that fills a list would add its
// entries a second time when the dialog is shown again.
void Dialog::ClearLists()
{
    for (auto& [id, w] : controls_)
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QListWidget*>(w) ||
            qobject_cast<QTreeWidget*>(w))
            ResetContent(id);
}

// Runs the dialog until EndDialog and returns its result. The same object can be run again; a
// dialog already prepared by InitDialog and not yet ended is not prepared a second time.
int Dialog::DoModal()
{
    if (initialised_ && ended_) {
        // Shown before: start from the lists a new window would have.
        initialised_ = false;
        ClearLists();
    }
    ended_ = false;
    InitDialog();
    QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    // Fitted after InitDialog, as OnInitDialog may still change what the dialog contains and how
    // much room it takes.
    if (screen != nullptr)
        FitDialogInto(*this, screen->availableGeometry());
    // OnInitDialog may already have ended the dialog. Entering exec would then show it and wait
    // for a second ending.
    if (!ended_)
        exec();
    // The window that opened the dialog gets the activation back, as an
    // owner window does when its modal dialog ends: without it (no window
    // manager to hand it back) no window of the program has the keyboard
    // and the drawing ignores the mouse until the user clicks.
    if (QWidget* owner = parentWidget(); owner != nullptr && QApplication::activeWindow() == nullptr)
        owner->window()->activateWindow();
    // A loop that stops without EndDialog counts as cancelled.
    return ended_ ? endResult_ : IDCANCEL;
}

// Closes the dialog with a result. For IDOK the accept check, if one is set, is asked first: 0
// lets the dialog close, another value keeps it open. A positive value that is a known id also
// moves the focus there and selects its text.
void Dialog::EndDialog(int result)
{
    if (result == IDOK && acceptCheck_) {
        const int refused = acceptCheck_();
        if (refused != 0) {
            if (refused > 0 && GetDlgItem(refused) != nullptr) {
                GotoDlgCtrl(refused);
                SetSel(refused, 0, -1);
            }
            return;
        }
    }
    // Recorded before done, which sends signals whose receivers may already ask for the result.
    ended_ = true;
    endResult_ = result;
    done(result);
}

// Presses the button as a user would, with the click handler or default action running before the
// return. A disabled button is refused with false.
bool Dialog::PressButton(int id)
{
    auto* button = Item<QAbstractButton>(id);
    if (!button || !button->isEnabled())
        return false;
    button->click();
    return true;
}

// Moves data between the controls and the variables that DoDataExchange names: true reads and
// checks the controls, false fills them. Returns false if the exchange failed.
bool Dialog::UpdateData(bool saveAndValidate)
{
    DataExchange dx(*this, saveAndValidate);
    DoDataExchange(dx);
    return !dx.Failed();
}

// Returning true leaves the first focus to InitDialog; an override that has set the focus itself
// returns false.
bool Dialog::OnInitDialog() { return true; }

void Dialog::OnOK()
{
    // If a value is refused the dialog stays open, and EndDialog with its accept check is not
    // reached.
    if (!UpdateData(true))
        return;
    EndDialog(IDOK);
}

void Dialog::OnCancel() { EndDialog(IDCANCEL); }

// Empty by default, so a dialog without exchanged data has nothing to transfer.
void Dialog::DoDataExchange(DataExchange&) {}

// Qt's own ways of ending a dialog are led into OnOK and OnCancel. Otherwise Escape, for example,
// would close the window past OnCancel and EndDialog, and no result would be recorded.
void Dialog::accept() { OnOK(); }

void Dialog::reject() { OnCancel(); }

}  // namespace platform
