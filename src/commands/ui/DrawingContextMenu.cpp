/*
 * Builds the menu anew on each call from a fixed table, in which id 0 stands for a separator, and
 * leaves it to the caller to show it and to act on the id in the chosen action's data.
 */
#include "commands/ui/DrawingContextMenu.h"

#include <QMenu>

#include "platform/base/StringTable.h"

QMenu* BuildDrawingContextMenu(QWidget* parent, const std::function<bool(int)>& enabled)
{
    struct Item {
        int id;
        const char* text;
    };
    static const Item items[] = {
        {20292, "Cance&l"}, {20291, "&Done"}, {20304, nullptr}, {0, nullptr},
        {20301, "Select all"}, {20299, "De&select"}, {0, nullptr},
        {20293, "&End of"}, {20294, "&Intersection of"}, {20295, "&Center of"},
        {20296, "&Mid of"}, {20298, "&Tangent to"}, {0, nullptr},
        {20003, "&Zoom"}, {20004, "Zoom &all"}, {20005, "&Previous view"}, {20017, "Pa&n"},
    };
    // The parent owns the menu, as usual in Qt, and deletes it with itself.
    auto* menu = new QMenu(parent);
    menu->setObjectName("114");
    for (const Item& item : items) {
        if (item.id == 0) {
            menu->addSeparator();
            continue;
        }
        // An entry without a text takes it from the string table.
        const QString text = item.text ? QString::fromUtf8(item.text)
                                       : QString::fromStdString(platform::LoadString(69901));
        QAction* action = menu->addAction(text);
        action->setData(item.id);
        // Without a callback every item is enabled.
        action->setEnabled(!enabled || enabled(item.id));
    }
    return menu;
}
