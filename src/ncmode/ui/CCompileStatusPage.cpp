#include "ncmode/ui/CCompileStatusPage.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ncmode/CSyntaxStatus.h"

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
    m_pList->header()->resizeSection(0, 80);
    m_pList->header()->setStretchLastSection(true);
    // The pane may be docked narrow: never so narrow that the description
    // column's title is cut.
    const QFontMetrics metrics(m_pList->header()->font());
    m_pList->setMinimumWidth(80 + metrics.horizontalAdvance(QStringLiteral("Error description")) +
                             4 * metrics.horizontalAdvance(QLatin1Char('M')));
    layout->addWidget(m_pList, 1);
    m_pSummary = new QLabel(this);
    m_pSummary->setObjectName(QString::number(IDC_SUMMARY));
    layout->addWidget(m_pSummary);
    connect(m_pList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        OnItemChanged(item ? m_pList->indexOfTopLevelItem(item) : -1);
    });
    connect(m_pList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        OnItemChanged(m_pList->indexOfTopLevelItem(item));
        OnDoubleClick();
    });
}

void CCompileStatusPage::ShowStatus(const CSyntaxStatus& status)
{
    m_pList->clear();
    for (const CSyntaxStatus::Row& row : status.Rows()) {
        auto* item = new QTreeWidgetItem({QString::number(row.line), QString::fromStdString(row.text)});
        item->setData(0, Qt::UserRole, row.line);
        m_pList->addTopLevelItem(item);
    }
    if (status.m_nErrorCount < 0)
        return;
    m_pSummary->setText(QString::fromStdString(status.SummaryText()));
    const unsigned colour = status.SummaryColour();
    m_pSummary->setStyleSheet(QStringLiteral("color: rgb(%1, %2, %3);")
                                  .arg(colour & 0xFF)
                                  .arg((colour >> 8) & 0xFF)
                                  .arg((colour >> 16) & 0xFF));
}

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
