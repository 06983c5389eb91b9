/*
 * Builds a dock widget whose object name, "pane12" for id 12, is the key QMainWindow::saveState
 * needs.
 */
#include "shell/CTAVODockPane.h"

CTAVODockPane::CTAVODockPane(const std::string& title, int barId, QWidget* parent)
    : QDockWidget(QString::fromStdString(title), parent), m_nBarId(barId)
{
    setObjectName(QStringLiteral("pane%1").arg(barId));
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable |
                QDockWidget::DockWidgetClosable);
}
