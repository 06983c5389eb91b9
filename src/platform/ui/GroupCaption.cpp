/*
 * Colours a caption through the group's palette, which child widgets inherit, then shields the
 * children by giving each direct child explicit text colours taken from the window. Controls
 * present at the call are handled in a loop, later ones by an event filter that the group owns.
 */
#include "platform/ui/GroupCaption.h"

#include <QChildEvent>
#include <QGroupBox>
#include <QPalette>

namespace detail_GroupCaption {

// Gives a control inside a coloured group the window's text colours wherever
// it has none of its own.
void KeepOwnColours(QWidget& child, const QWidget& window)
{
    // Each state is copied separately, so disabled text keeps its disabled colour. A role set here
    // counts as the child's own from then on, and a second pass leaves it alone.
    QPalette own = child.palette();
    const QPalette base = window.palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            if (!own.isBrushSet(group, role))
                own.setColor(group, role, base.color(group, role));
    child.setPalette(own);
}

// Watches a coloured group for controls added to it later.
class OwnColourKeeper : public QObject {
public:
    OwnColourKeeper(QWidget& group, const QWidget& window) : QObject(&group), window_(window)
    {
        setObjectName(QStringLiteral("ownColourKeeper"));
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded)
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
                KeepOwnColours(*child, window_);
        return QObject::eventFilter(watched, event);
    }

private:
    // Held by reference, so the window must outlive the group.
    const QWidget& window_;
};

}  // namespace detail_GroupCaption

namespace platform {

void KeepColourOnCaption(QGroupBox& group, const QWidget& window)
{
    namespace d = detail_GroupCaption;
    for (QWidget* child : group.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        d::KeepOwnColours(*child, window);
    // The object name marks a group that is already watched, so repeated calls add no second
    // filter.
    if (group.findChild<QObject*>(QStringLiteral("ownColourKeeper"), Qt::FindDirectChildrenOnly) == nullptr)
        group.installEventFilter(new d::OwnColourKeeper(group, window));
}

void ColourGroupCaption(QGroupBox& group, const QColor& colour, const QWidget& window)
{
    QPalette palette = group.palette();
    // Disabled is left out, so the caption of a disabled group keeps its disabled colour.
    for (const auto state : {QPalette::Active, QPalette::Inactive})
        palette.setColor(state, QPalette::WindowText, colour);
    group.setPalette(palette);
    KeepColourOnCaption(group, window);
}

}  // namespace platform
