/*
 * Fills a two-column list from a syntax status and turns a double click into a call of the
 * highlight handler. ShowStatus builds the rows and measures the longest description;
 * FitDescriptionColumn uses that width at once and again whenever the viewport of the list is
 * resized. Each row carries its line number as item data, and the number of the row chosen last is
 * held in m_nSelectedLine for the double click. Until a handler is set, a double click only
 * selects.
 */
#include "ncmode/ui/CCompileStatusPage.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ncmode/CSyntaxStatus.h"
#include "platform/ui/ColumnShares.h"

#include <algorithm>

CCompileStatusPage::CCompileStatusPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Syntax status"));
    auto* layout = new QVBoxLayout(this);
    m_pList = new QTreeWidget(this);
    m_pList->setObjectName(QString::number(IDC_ERROR_LIST));
    m_pList->setColumnCount(2);
    m_pList->setHeaderLabels({QStringLiteral("Line no."), QStringLiteral("Error description")});
    m_pList->setRootIsDecorated(false);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    platform::ShowGridLines(*m_pList);
    // "Line no." takes three tenths of the list. The description fills the
    // rest, and is never narrower than the longest one: a wider pane shows
    // it whole, a narrower one scrolls.
    m_pList->header()->setStretchLastSection(false);
    m_pList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The filter sits on the viewport, not on the list, because the viewport's width is what the
    // columns have to share.
    m_pList->viewport()->installEventFilter(this);
    // The pane may be docked narrow: never so narrow that the description
    // column's title is cut.
    const QFontMetrics metrics(m_pList->header()->font());
    const int title = metrics.horizontalAdvance(QStringLiteral("Error description")) +
                      4 * metrics.horizontalAdvance(QLatin1Char('M'));
    // The description column gets seven tenths of the width, so its title needs ten sevenths: a
    // title of 140 asks for 200, of which 60 go to the line numbers.
    m_pList->setMinimumWidth(title * 10 / 7);
    layout->addWidget(m_pList, 1);
    m_pSummary = new QLabel(this);
    m_pSummary->setObjectName(QString::number(IDC_SUMMARY));
    layout->addWidget(m_pSummary);
    // The item is null when nothing is current any more, for example after the list is emptied;
    // this is passed on as row -1.
    connect(m_pList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        OnItemChanged(item ? m_pList->indexOfTopLevelItem(item) : -1);
    });
    // The row is selected again first, so that the highlight goes to the row that was clicked.
    connect(m_pList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        OnItemChanged(m_pList->indexOfTopLevelItem(item));
        OnDoubleClick();
    });
}

void CCompileStatusPage::ShowStatus(const CSyntaxStatus& status)
{
    // Filled in one go: a list of thousands of rows added one at a time
    // lays itself out again for each.
    m_pList->setUpdatesEnabled(false);
    m_pList->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(status.Rows().size()));
    const QFontMetrics metrics(m_pList->font());
    m_nLongestText = 0;
    for (const CSyntaxStatus::Row& row : status.Rows()) {
        const QString text = QString::fromStdString(row.text);
        auto* item = new QTreeWidgetItem({QString::number(row.line), text});
        // The number is kept as an integer beside the displayed text, so OnItemChanged need not
        // parse the column.
        item->setData(0, Qt::UserRole, row.line);
        item->setToolTip(1, text);
        items.append(item);
        m_nLongestText = std::max(m_nLongestText, metrics.horizontalAdvance(text));
    }
    m_pList->addTopLevelItems(items);
    FitDescriptionColumn();
    m_pList->setUpdatesEnabled(true);
    if (status.m_nErrorCount < 0) {
        // No check of this program yet: no counts either.
        m_pSummary->clear();
        return;
    }
    m_pSummary->setText(QString::fromStdString(status.SummaryText()));
    // The colour is packed with red in the lowest byte, then green, then blue: 0x0000FF gives
    // rgb(255, 0, 0).
    const unsigned colour = status.SummaryColour();
    m_pSummary->setStyleSheet(QStringLiteral("color: rgb(%1, %2, %3);")
                                  .arg(colour & 0xFF)
                                  .arg((colour >> 8) & 0xFF)
                                  .arg((colour >> 16) & 0xFF));
}

// Only looks on: the event goes to the base class afterwards, so the list still handles its own
// resize.
bool CCompileStatusPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pList->viewport() && event->type() == QEvent::Resize)
        FitDescriptionColumn();
    return QWidget::eventFilter(watched, event);
}

// In a viewport of 500 the first column takes 150 and leaves 350. A longest text of 400 needs 416
// with the margin, so the column becomes 416 wide and the list scrolls; a text of 300 leaves it at
// 350.
void CCompileStatusPage::FitDescriptionColumn()
{
    constexpr int kMargin = 16;
    m_pList->header()->resizeSection(0, m_pList->viewport()->width() * 3 / 10);
    const int room = m_pList->viewport()->width() - m_pList->header()->sectionSize(0);
    const int width = std::max(room, m_nLongestText + kMargin);
    if (m_pList->header()->sectionSize(1) != width)
        m_pList->header()->resizeSection(1, width);
}

// A row that does not exist, such as -1, leaves the line chosen before in place.
void CCompileStatusPage::OnItemChanged(int row)
{
    if (QTreeWidgetItem* item = m_pList->topLevelItem(row))
        m_nSelectedLine = item->data(0, Qt::UserRole).toInt();
}

void CCompileStatusPage::OnDoubleClick()
{
    if (m_nSelectedLine == -1 || m_nSelectedLine == 0)
        return;
    if (m_highlight)
        m_highlight(m_nSelectedLine - 1);
}
