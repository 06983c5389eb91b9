/*
 * Manages the tabs of a sheet that owns one page, the NC program page made in its constructor, and
 * merely hosts the others. Adding a page puts it under the tab widget as a Qt child, so removal
 * and destruction both have to detach foreign pages again. The page pointer identifies a tab
 * throughout, since indices shift when tabs go.
 */
#include "shell/CTAVODockBarSheet.h"

#include "shell/CTAVONCProgramPage.h"

CTAVODockBarSheet::CTAVODockBarSheet(const std::string& caption, QWidget* parent) : QTabWidget(parent)
{
    setWindowTitle(QString::fromStdString(caption));
    setTabPosition(QTabWidget::North);
    setDocumentMode(true);
    m_pNCProgramPage = new CTAVONCProgramPage(this);
    AddPage(m_pNCProgramPage, "NC program");
}

CTAVODockBarSheet::~CTAVODockBarSheet()
{
    // Pages of other owners must not die with the sheet.
    for (int i = count() - 1; i >= 0; --i) {
        // Counting down keeps the remaining indices valid, as removeTab moves later tabs forward.
        QWidget* page = widget(i);
        if (page != m_pNCProgramPage) {
            // removeTab alone leaves the page a child inside the tab widget, which would still
            // delete it; clearing the parent prevents that.
            removeTab(i);
            page->setParent(nullptr);
        }
    }
}

int CTAVODockBarSheet::AddPage(QWidget* page, const std::string& caption)
{
    if (!page)
        return -1;
    // A page added twice keeps its first tab and caption.
    const int existing = indexOf(page);
    if (existing >= 0)
        return existing;
    return addTab(page, QString::fromStdString(caption));
}

void CTAVODockBarSheet::RemovePage(QWidget* page)
{
    const int index = indexOf(page);
    if (index < 0 || page == m_pNCProgramPage)
        return;
    removeTab(index);
    page->hide();
    page->setParent(nullptr);
}

bool CTAVODockBarSheet::SetActivePage(QWidget* page)
{
    const int index = indexOf(page);
    if (index < 0)
        return false;
    setCurrentIndex(index);
    return true;
}
