/*
 * Turns clicks on tree items into commands or page switches and hands keystrokes to the active
 * drawing view, or to the tree itself when there is none. One integer on the item carries both
 * kinds of request, and either callback may be left unset.
 */
#include "shell/CWizardTreeCtrl.h"

#include <QKeyEvent>

#include "shell/CTAVOView.h"

CWizardTreeCtrl::CWizardTreeCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    // Without tracking, move events come only while a button is held, and mouseMoveEvent could not
    // take the focus on mere hovering.
    setMouseTracking(true);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { OnClick(item); });
}

int CWizardTreeCtrl::PageFor(int ownerTemplate, int data)
{
    if (ownerTemplate == 262)
        return data == -2 ? 264 : data == -3 ? 268 : 0;
    if (ownerTemplate == 264)
        return data == -3 ? 268 : 0;
    return 0;
}

int CWizardTreeCtrl::OnClick(QTreeWidgetItem* item)
{
    if (item == nullptr)
        return 0;
    setCurrentItem(item);
    const int data = item->data(0, kDataRole).toInt();
    if (data > 0 && sendCommand)
        sendCommand(data);
    // PageFor knows only negative values, so one click never runs both callbacks.
    if (const int page = PageFor(m_nOwnerTemplate, data); page != 0 && activatePage)
        activatePage(page);
    return 0;
}

void CWizardTreeCtrl::keyPressEvent(QKeyEvent* event)
{
    CTAVOView* view = GetActiveTAVOView();
    if (view == nullptr) {
        QTreeWidget::keyPressEvent(event);
        return;
    }
    const unsigned key = GlWidget::VirtualKeyFromQt(event->key());
    const unsigned repeat = static_cast<unsigned>(event->count());
    view->OnKeyDown(key, repeat, 0);
    // Keys without text, such as the arrows, send no character.
    if (!event->text().isEmpty())
        view->OnChar(static_cast<unsigned>(event->text().front().unicode()), repeat, 0);
}

void CWizardTreeCtrl::keyReleaseEvent(QKeyEvent* event)
{
    CTAVOView* view = GetActiveTAVOView();
    if (view == nullptr) {
        QTreeWidget::keyReleaseEvent(event);
        return;
    }
    view->OnKeyUp(GlWidget::VirtualKeyFromQt(event->key()), static_cast<unsigned>(event->count()), 0);
}

void CWizardTreeCtrl::mouseMoveEvent(QMouseEvent* event)
{
    setFocus();
    QTreeWidget::mouseMoveEvent(event);
}
