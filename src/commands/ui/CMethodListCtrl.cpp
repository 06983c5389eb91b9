/*
 * Edits the Radius or Chamfer options in a two-column tree by laying a temporary editor over the
 * value cell. Setup picks the command and builds the rows from the owner's fields; a mouse press
 * goes to ClickCell, which first closes what is open and then opens a number editor or a choice
 * list. CommitEdit and TakeChoice write the result into the cell and into the owner's field. The
 * current row and column tie an open editor to its cell, so they must not change until that editor
 * is closed.
 */
#include "commands/ui/CMethodListCtrl.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/base/StringTable.h"

namespace detail_cmethodlistctrl {

constexpr int kEditorId = 10000;
constexpr int kChoiceId = 10001;

// Five decimals are always written, so 30.0 is shown as "30.00000".
std::string Number(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.5f", value);
    return buffer;
}

// The position of a text in these lists is the code stored in the owner's field, so the order must
// not change.
const std::vector<std::string> kArc = {"< 180", "> 180", "Full circle"};
const std::vector<std::string> kTrim = {"No", "Yes"};
const std::vector<std::string> kMethods = {"Dist", "Dist - Dist", "Dist - Angle"};

std::string Str(unsigned id) { return platform::LoadString(id); }

}  // namespace detail_cmethodlistctrl

// Enter is dropped like other unlisted keys: a number is stored by CommitEdit, which ClickCell
// calls on the next click.
void CCellNumberEdit::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    if (event->key() == Qt::Key_Backspace) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Keys that produce no character, such as the arrows, end here.
    if (text.size() != 1)
        return;
    const QChar c = text.front();
    if (c == 'q' || c == 'Q') {
        if (onCancel)
            onCancel();
        return;
    }
    // isDigit also accepts digits of other scripts; the limit of 128 keeps to 0-9, which strtod
    // can read.
    if (c.isDigit() && c.unicode() < 128) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (c == '.' && !m_bPointTyped) {
        m_bPointTyped = true;
        QLineEdit::keyPressEvent(event);
    }
}

CMethodListCtrl::CMethodListCtrl(CMethodOwnerFields& owner, QWidget* parent) : QTreeWidget(parent), m_owner(owner)
{
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
}

void CMethodListCtrl::AddRow(const std::string& name, const std::string& value)
{
    auto* item = new QTreeWidgetItem(this);
    item->setText(0, QString::fromStdString(name));
    item->setText(1, QString::fromStdString(value));
}

// Rebuilds the rows from the owner's fields. Existing items are deleted by clear(), so item
// pointers taken earlier are invalid afterwards.
void CMethodListCtrl::AddRows()
{
    using namespace detail_cmethodlistctrl;
    clear();
    if (m_nCommand == kRadius) {
        AddRow(Str(25096), Number(m_owner.radius));
        // Clamping keeps a code outside the list from indexing past it: an arcChoice of 5 shows
        // "Full circle". The owner's field itself is not corrected.
        AddRow(Str(25713), kArc[std::clamp(m_owner.arcChoice, 0, 2)]);
        AddRow(Str(25764), kTrim[std::clamp(m_owner.trim, 0, 1)]);
    } else if (m_nCommand == kChamfer) {
        const int method = std::clamp(m_owner.chamferMethod, 0, 2);
        AddRow(Str(25754), kMethods[method]);
        if (method == 0) {
            AddRow(Str(25756), Number(m_owner.distance));
        } else if (method == 1) {
            AddRow(Str(25756), Number(m_owner.firstDistance));
            AddRow(Str(25758), Number(m_owner.secondDistance));
        } else {
            AddRow(Str(25756), Number(m_owner.angleDistance));
            AddRow(Str(25760), Number(m_owner.angle));
        }
    }
}

bool CMethodListCtrl::Setup(unsigned command)
{
    using namespace detail_cmethodlistctrl;
    setColumnCount(2);
    setHeaderLabels({QString::fromStdString(Str(25847)), QString::fromStdString(Str(25093))});
    setColumnWidth(0, 150);
    setColumnWidth(1, 110);
    m_nCommand = command;
    if (setOwnerTitle && (command == kRadius || command == kChamfer))
        setOwnerTitle(Str(command == kRadius ? 25096 : 25765));
    AddRows();
    QFont grid("MS Sans Serif");
    grid.setPointSize(12);
    setFont(grid);
    return true;
}

std::string CMethodListCtrl::CellText(int row, int column) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->text(column).toStdString() : std::string();
}

// For Chamfer, row 2 counts as numeric even with method 0, which has only two rows; ClickCell
// rejects rows that don't exist before asking.
bool CMethodListCtrl::IsNumberRow(int row) const
{
    return m_nCommand == kRadius ? row == 0 : row == 1 || row == 2;
}

std::vector<std::string> CMethodListCtrl::ChoicesOf(int row) const
{
    using namespace detail_cmethodlistctrl;
    if (m_nCommand == kRadius)
        return row == 1 ? kArc : row == 2 ? kTrim : std::vector<std::string>{};
    return m_nCommand == kChamfer && row == 0 ? kMethods : std::vector<std::string>{};
}

// A result of 0 means either the first choice or no match; callers can't tell the two apart.
int CMethodListCtrl::CodeOf(const std::vector<std::string>& choices, const std::string& text)
{
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (QString::fromStdString(choices[i]).compare(QString::fromStdString(text), Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return 0;
}

// Closing comes before the range check, so a click on empty space (row -1) still stores an open
// number.
void CMethodListCtrl::ClickCell(int row, int column)
{
    if (m_bChoiceOpen)
        CloseChoiceList();
    // Must run before m_nCurRow and m_nCurColumn change, because CommitEdit uses them to find the
    // cell and the field to write.
    if (m_bEditing)
        CommitEdit();
    setFocus();
    if (row < 0 || row >= topLevelItemCount())
        return;
    m_nCurColumn = column;
    m_nCurRow = row;
    if (column != 0 && column != 1)
        return;
    // A click on the name is redirected to the value column, where the editor's text will be
    // stored.
    m_nCurColumn = 1;
    if (IsNumberRow(row))
        OpenNumberEditor(row);
    else if (!ChoicesOf(row).empty())
        OpenChoiceList(row);
}

void CMethodListCtrl::OpenNumberEditor(int row)
{
    QTreeWidgetItem* item = topLevelItem(row);
    m_pEdit = new CCellNumberEdit(viewport());
    m_pEdit->setProperty("controlId", detail_cmethodlistctrl::kEditorId);
    // The row's rectangle with its left edge moved past the name column, so that the editor covers
    // the value cell.
    m_pEdit->setGeometry(visualItemRect(item).adjusted(columnWidth(0), 0, 0, 0));
    m_pEdit->setText(item->text(1));
    m_pEdit->m_bPointTyped = false;
    m_pEdit->onCancel = [this] { CancelEdit(); };
    m_pEdit->show();
    m_pEdit->setFocus();
    m_pEdit->selectAll();
    m_bEditing = true;
}

void CMethodListCtrl::OpenChoiceList(int row)
{
    QTreeWidgetItem* item = topLevelItem(row);
    m_pChoice = new QComboBox(viewport());
    m_pChoice->setProperty("controlId", detail_cmethodlistctrl::kChoiceId);
    m_pChoice->setGeometry(visualItemRect(item).adjusted(columnWidth(0), 0, 0, 0));
    const std::vector<std::string> choices = ChoicesOf(row);
    for (const std::string& choice : choices)
        m_pChoice->addItem(QString::fromStdString(choice));
    m_pChoice->setCurrentIndex(CodeOf(choices, item->text(1).toStdString()));
    // The activated signal comes from the user's pick, not from setCurrentIndex, so preselecting
    // the current value stores nothing.
    connect(m_pChoice, &QComboBox::activated, this, [this](int index) { TakeChoice(index); });
    m_pChoice->show();
    m_bChoiceOpen = true;
}

// Handles a pick in the list opened for the current row. Picking "Dist - Dist" (index 1) for
// Chamfer sets method 1, rebuilds the grid with two distance rows and then writes the text into
// row 0.
void CMethodListCtrl::TakeChoice(int index)
{
    if (m_pChoice == nullptr || index < 0 || index >= m_pChoice->count())
        return;
    const std::string text = m_pChoice->itemText(index).left(255).toStdString();
    if (m_nCommand == kChamfer && index <= 2) {
        m_owner.chamferMethod = index;
        // Has to come before the item lookup below, since rebuilding deletes the old items.
        AddRows();
    }
    if (QTreeWidgetItem* item = topLevelItem(m_nCurRow))
        item->setText(m_nCurColumn, QString::fromStdString(text));
    if (m_nCommand == kRadius && m_nCurColumn == 1) {
        if (m_nCurRow == 1)
            m_owner.arcChoice = CodeOf(ChoicesOf(1), text);
        else if (m_nCurRow == 2)
            m_owner.trim = CodeOf(ChoicesOf(2), text);
    }
}

// Stores the editor's number and closes the editor; without an open editor it does nothing. The
// cell keeps the text as typed, "12.5" rather than "12.50000", until AddRows runs again.
void CMethodListCtrl::CommitEdit()
{
    if (!m_bEditing || m_pEdit == nullptr)
        return;
    const std::string text = m_pEdit->text().left(255).toStdString();
    if (QTreeWidgetItem* item = topLevelItem(m_nCurRow))
        item->setText(m_nCurColumn, QString::fromStdString(text));
    // Text without a leading number, an empty cell included, gives 0.
    const double value = std::strtod(text.c_str(), nullptr);
    if (m_nCommand == kRadius) {
        // No row test is needed, as row 0 is the only numeric row of Radius.
        m_owner.radius = value;
    } else if (m_nCommand == kChamfer) {
        // The method decides what a row means: 12.5 typed in row 1 goes to distance for method 0,
        // firstDistance for 1 and angleDistance for 2.
        const int method = m_owner.chamferMethod;
        if (method == 0 && m_nCurRow == 1)
            m_owner.distance = value;
        else if (method == 1 && m_nCurRow == 1)
            m_owner.firstDistance = value;
        else if (method == 1 && m_nCurRow == 2)
            m_owner.secondDistance = value;
        else if (method == 2 && m_nCurRow == 1)
            m_owner.angleDistance = value;
        else if (method == 2 && m_nCurRow == 2)
            m_owner.angle = value;
    }
    m_bEditing = false;
    m_pEdit->deleteLater();
    m_pEdit = nullptr;
}

// Neither the cell nor the owner's field was touched while typing, so removing the editor brings
// the old value back into view.
void CMethodListCtrl::CancelEdit()
{
    if (m_pEdit != nullptr) {
        m_pEdit->hide();
        // Deletion is deferred because this can run from inside the editor's own keyPressEvent,
        // through onCancel.
        m_pEdit->deleteLater();
        m_pEdit = nullptr;
    }
    m_bEditing = false;
}

void CMethodListCtrl::CloseChoiceList()
{
    if (m_pChoice != nullptr) {
        m_pChoice->hide();
        m_pChoice->deleteLater();
        m_pChoice = nullptr;
    }
    m_bChoiceOpen = false;
}

// The base class handler is not called, so a press doesn't go through the tree's own selection
// handling.
void CMethodListCtrl::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    ClickCell(index.isValid() ? index.row() : -1, index.isValid() ? index.column() : -1);
}
