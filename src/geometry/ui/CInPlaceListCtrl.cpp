/*
 * Draws the grid through CellDelegate, which reads the list's own fields, and keeps a current row
 * and column beside Qt's current item. Key and mouse handlers update those fields, scroll the
 * column into view and request a repaint, which is when the delegate sees the change. When Qt's
 * current item changes, OnItemChanged reads the row's item data and hands it to the preview window
 * as a layer id. Columns appear both as logical indexes and as positions on screen, so check which
 * one a call expects.
 */
#include "geometry/ui/CInPlaceListCtrl.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

#include "geometry/ui/CLayerWindow.h"
#include "platform/ui/ColumnShares.h"

namespace detail_cinplacelistctrl {

// Red sits in the low byte: 0x0000C0 gives QColor(192, 0, 0).
QColor ToQColor(unsigned c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Draws the marker, the current cell, shortened texts and the swatches.
class CellDelegate : public QStyledItemDelegate {
public:
    // The list is also the Qt parent, so it owns the delegate and m_list stays valid for the
    // delegate's whole life.
    explicit CellDelegate(CInPlaceListCtrl& list) : QStyledItemDelegate(&list), m_list(list) {}
    // A row as tall as the font alone puts an underscore ("Part_1") on the
    // grid line below it, where the line hides it.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(size.height(), option.fontMetrics.height() + 4));
        return size;
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int row = index.row(), column = index.column();
        const bool selected = (option.state & QStyle::State_Selected) != 0;
        QRect cell = option.rect;
        painter->save();
        // The base class paint is not called, so background, highlight and text must all be drawn
        // here.
        painter->fillRect(cell, option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
        if (column == 0) {
            // The marker: a check mark on the active row.
            const QRect marker(cell.left(), cell.top() + (cell.height() - 16) / 2, 16, 16);
            painter->fillRect(marker, Qt::white);
            if (row == m_list.m_nActiveRow) {
                painter->setPen(QPen(QColor(0, 160, 0), 2));
                painter->drawLine(marker.left() + 3, marker.center().y(), marker.left() + 6, marker.bottom() - 3);
                painter->drawLine(marker.left() + 6, marker.bottom() - 3, marker.right() - 3, marker.top() + 3);
            }
            // Text starts after the marker. QRect::right() is left + 15 for a 16-pixel box, so the
            // text area begins 18 pixels from the cell's left edge.
            cell.setLeft(marker.right() + 3);
        }
        const bool focusCell = selected && m_list.m_bCellFocus && column == m_list.m_nCurColumn &&
                               (!m_list.m_bNoSubItemFocus || column == 0);
        if (focusCell)
            painter->fillRect(cell, ToQColor(m_list.GetFocusCellColour()));
        const std::string text = index.data().toString().toStdString();
        // The margins 4 and 12 are twice the side insets of 2 and 6 used by drawText below; change
        // them together.
        const std::string shown = CInPlaceListCtrl::MakeShortString(option.fontMetrics, text, cell.width(),
                                                                    column == 0 ? 4 : 12);
        Qt::Alignment align = Qt::AlignLeft;
        // Shortened text stays left-aligned so its beginning remains visible; text that fits
        // follows the header's alignment for its column.
        if (shown == text)
            align = Qt::Alignment(m_list.headerItem()->textAlignment(column)) & Qt::AlignHorizontal_Mask;
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(cell.adjusted(column == 0 ? 2 : 6, 0, column == 0 ? -2 : -6, 0),
                          int(align | Qt::AlignVCenter) | Qt::TextSingleLine, QString::fromStdString(shown));
        // Painted over text and highlight, so the swatch fills the whole cell. The size test
        // covers a row that exists before its colour has been added.
        if (column == 2 && row >= 0 && std::size_t(row) < m_list.m_rowColours.size())
            painter->fillRect(option.rect, ToQColor(m_list.m_rowColours[std::size_t(row)]));
        // Grid lines come last, since the fills above would cover them.
        if (m_list.m_bGridLines)
            platform::DrawCellGridLines(*painter, option.rect);
        painter->restore();
    }

private:
    CInPlaceListCtrl& m_list;
};

}  // namespace detail_cinplacelistctrl

CInPlaceListCtrl::CInPlaceListCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setItemDelegate(new detail_cinplacelistctrl::CellDelegate(*this));
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { OnItemChanged(item ? indexOfTopLevelItem(item) : -1); });
}

// With 10 pixels per character, "Contour" in an 80-pixel cell with margin 12 needs 82, so it is
// cut. The dots take 30, and characters are dropped until width + 42 is below 80, which leaves
// "Con...".
std::string CInPlaceListCtrl::MakeShortString(const QFontMetrics& metrics, const std::string& text, int cellWidth,
                                              int margin)
{
    const auto width = [&](const std::string& s) { return metrics.horizontalAdvance(QString::fromStdString(s)); };
    if (text.empty() || width(text) + margin < cellWidth)
        return text;
    const int dots = width("...");
    std::string cut = text;
    while (cut.size() > 1 && width(cut) + margin + dots >= cellWidth)
        cut.pop_back();
    return cut + "...";
}

int CInPlaceListCtrl::ColumnToPosition(int column) const
{
    if (column < 0 || column >= columnCount())
        return -1;
    return header()->visualIndex(column);
}

// Takes a logical index and adds up the widths of the sections shown before it. With widths 100,
// 50 and 48 and a 120-pixel viewport at scroll 0, column 1 spans 100 to 150, so a scroll to 100 is
// requested; the scroll bar limits that to its range.
void CInPlaceListCtrl::EnsureColumnVisible(int column)
{
    if (column < 0 || column >= columnCount())
        return;
    int offset = 0;
    for (int position = 0; position < header()->visualIndex(column); ++position)
        offset += header()->sectionSize(header()->logicalIndex(position));
    const int left = offset - horizontalScrollBar()->value();
    if (left >= 0 && left + columnWidth(column) <= viewport()->width())
        return;
    horizontalScrollBar()->setValue(offset);
    viewport()->update();
}

// Changes the selection but not the current item, so OnItemChanged does not run. A row out of
// range selects nothing and still returns true.
bool CInPlaceListCtrl::SelectRow(int row)
{
    if (QTreeWidgetItem* item = topLevelItem(row))
        item->setSelected(true);
    return true;
}

void CInPlaceListCtrl::OnItemChanged(int row)
{
    m_nCurRow = row;
    // With no current row, the last item data and the preview's layer are left as they were.
    if (row == -1)
        return;
    m_dwCurItemData = topLevelItem(row)->data(0, kItemDataRole).toUInt();
    if (m_pPreviewWnd != nullptr)
        m_pPreviewWnd->SetLayer(static_cast<int>(m_dwCurItemData));
}

bool CInPlaceListCtrl::OnArrowKey(int key)
{
    if (key != Qt::Key_Left && key != Qt::Key_Right)
        return false;
    const int last = columnCount() - 1;
    if (key == Qt::Key_Left && m_nCurColumn > 0)
        --m_nCurColumn;
    if (key == Qt::Key_Right && m_nCurColumn < last)
        ++m_nCurColumn;
    // The column is stepped as a position on screen, so it is turned back into a logical index
    // here. At either end it stays put, yet the key still counts as handled.
    EnsureColumnVisible(header()->logicalIndex(m_nCurColumn));
    viewport()->update();
    return true;
}

void CInPlaceListCtrl::keyPressEvent(QKeyEvent* event)
{
    if (OnArrowKey(event->key()))
        return;
    // The row is limited to the list: Down on an empty list gives min(-1, 0) = -1. The base class
    // then moves Qt's current item, and OnItemChanged stores the row actually reached.
    if (event->key() == Qt::Key_Up)
        m_nCurRow = std::max(0, m_nCurRow - 1);
    else if (event->key() == Qt::Key_Down)
        m_nCurRow = std::min(topLevelItemCount() - 1, m_nCurRow + 1);
    QTreeWidget::keyPressEvent(event);
}

void CInPlaceListCtrl::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    const QModelIndex index = indexAt(event->position().toPoint());
    // A press outside the rows stops here, before the base class can change the selection.
    if (!index.isValid())
        return;
    m_nCurColumn = header()->visualIndex(index.column());
    EnsureColumnVisible(index.column());
    m_nCurRow = index.row();
    QTreeWidget::mousePressEvent(event);
    viewport()->update();
}
