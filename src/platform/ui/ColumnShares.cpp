/*
 * Keeps the columns of a tree list at fixed per cents of its width and draws grid lines around its
 * cells. The shares live in a helper object that is a child of the list and watches its viewport,
 * so they are applied again at each resize and go away with the list. Widening the list for its
 * contents reads the shares back from that helper, so they must be set first.
 */
#include "platform/ui/ColumnShares.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <algorithm>

namespace detail_ColumnShares {

const char* const kKeeperName = "columnShares";

void Apply(QTreeWidget& list, const std::vector<int>& percents)
{
    const int width = list.viewport()->width();
    // Whole pixels are rounded down: 33 per cent of a 200 pixel viewport is 66.
    for (std::size_t k = 0; k < percents.size(); ++k)
        list.setColumnWidth(static_cast<int>(k), width * percents[k] / 100);
}

class Keeper : public QObject {
public:
    // The list is the QObject parent and so deletes the keeper; the reference to it needs no
    // further care.
    Keeper(QTreeWidget& list, std::vector<int> percents) : QObject(&list), list_(list), percents_(std::move(percents))
    {
        // KeeperOf finds the keeper by this name, which saves a separate table of lists.
        setObjectName(QLatin1String(kKeeperName));
    }
    void SetPercents(std::vector<int> percents) { percents_ = std::move(percents); }
    const std::vector<int>& Percents() const { return percents_; }
    void Apply() const { detail_ColumnShares::Apply(list_, percents_); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            Apply();
        // The event is passed on, so the viewport still handles its own resize.
        return QObject::eventFilter(watched, event);
    }

private:
    QTreeWidget& list_;
    std::vector<int> percents_;
};

Keeper* KeeperOf(QTreeWidget& list)
{
    return dynamic_cast<Keeper*>(list.findChild<QObject*>(QLatin1String(kKeeperName), Qt::FindDirectChildrenOnly));
}

// Paints the cell as a plain list does, then its two grid lines.
class GridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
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
        QStyledItemDelegate::paint(painter, option, index);
        platform::DrawCellGridLines(*painter, option.rect);
    }
};

}  // namespace detail_ColumnShares

namespace platform {

void KeepColumnShares(QTreeWidget& list, std::vector<int> percents)
{
    namespace d = detail_ColumnShares;
    // The last column keeps its share too, not what the others leave over.
    list.header()->setStretchLastSection(false);
    d::Keeper* keeper = d::KeeperOf(list);
    if (keeper == nullptr) {
        keeper = new d::Keeper(list, std::move(percents));
        // The filter sits on the viewport because Apply measures the viewport, whose width also
        // changes when a scroll bar comes or goes. It is installed only with a new keeper; later
        // calls just swap the shares.
        list.viewport()->installEventFilter(keeper);
    } else {
        keeper->SetPercents(std::move(percents));
    }
    keeper->Apply();
}

void WidenForContents(QTreeWidget& list)
{
    const detail_ColumnShares::Keeper* keeper = detail_ColumnShares::KeeperOf(list);
    if (keeper == nullptr)
        return;
    constexpr int kMargin = 12;
    int needed = 0;
    const std::vector<int>& percents = keeper->Percents();
    for (std::size_t k = 0; k < percents.size(); ++k) {
        const int column = static_cast<int>(k);
        // A share of zero would divide by zero below.
        if (percents[k] <= 0 || column >= list.columnCount())
            continue;
        // The cast is needed because QTreeView makes sizeHintForColumn protected while the base
        // class has it public; the call is virtual and still reaches the tree's own version.
        const int widest = std::max(list.header()->sectionSizeHint(column),
                                    static_cast<const QAbstractItemView&>(list).sizeHintForColumn(column)) + kMargin;
        // Rounds up to undo the rounding down in Apply: a 50 pixel column with 33 per cent needs
        // 152, which gives 50 again, while 151 would give 49.
        needed = std::max(needed, (widest * 100 + percents[k] - 1) / percents[k]);
    }
    // Room for the vertical scroll bar is reserved even while it is hidden.
    const int frame = 2 * list.frameWidth() + list.verticalScrollBar()->sizeHint().width();
    int most = 900;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        most = screen->availableGeometry().width() * 3 / 4;
    list.setMinimumWidth(std::min(needed + frame, most));
}

void KeepEvenColumnShares(QTreeWidget& list)
{
    const int count = list.columnCount();
    // The division drops the remainder: three columns get 33 each and leave one per cent of the
    // width empty.
    if (count > 0)
        KeepColumnShares(list, std::vector<int>(static_cast<std::size_t>(count), 100 / count));
}

void ShowGridLines(QTreeWidget& list)
{
    // The view does not take ownership of a delegate, so the list is made its parent.
    list.setItemDelegate(new detail_ColumnShares::GridDelegate(&list));
}

void DrawCellGridLines(QPainter& painter, const QRect& cell)
{
    painter.save();
    painter.setPen(QColor(192, 192, 192));
    painter.drawLine(cell.topRight(), cell.bottomRight());
    painter.drawLine(cell.bottomLeft(), cell.bottomRight());
    painter.restore();
}

}  // namespace platform
