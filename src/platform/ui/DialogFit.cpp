#include "platform/ui/DialogFit.h"

#include <QDialog>
#include <QFrame>
#include <QLayout>
#include <QRect>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {

bool FitDialogInto(QDialog& dialog, const QRect& area)
{
    // The window manager's title bar and borders come on top of the dialog.
    constexpr int kFrameHeight = 48;
    constexpr int kFrameWidth = 16;
    const QString scrollName = QStringLiteral("dialogScroll");
    if (dialog.findChild<QScrollArea*>(scrollName, Qt::FindDirectChildrenOnly) != nullptr)
        return true;
    QLayout* content = dialog.layout();
    if (content == nullptr)
        return false;
    content->activate();
    const QSize wanted = content->totalSizeHint();
    const int roomHeight = area.height() - kFrameHeight;
    const int roomWidth = area.width() - kFrameWidth;
    if (wanted.height() <= roomHeight && wanted.width() <= roomWidth)
        return false;
    // The layout moves, with every control in it, onto the scrolled pane.
    auto* pane = new QWidget;
    pane->setObjectName(QStringLiteral("scrolledControls"));
    pane->setLayout(content);
    auto* scroll = new QScrollArea(&dialog);
    scroll->setObjectName(scrollName);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(pane);
    auto* outer = new QVBoxLayout(&dialog);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    // The controls' layout made their whole height the window's least one
    // when it was measured: the scrolled pane's own least size holds now.
    dialog.setMinimumSize(0, 0);
    outer->activate();
    const int bar = dialog.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    dialog.resize(std::min(wanted.width() + bar + 2, roomWidth), std::min(wanted.height(), roomHeight));
    return true;
}

}  // namespace platform
