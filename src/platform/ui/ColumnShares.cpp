#include "platform/ui/ColumnShares.h"

#include <QEvent>
#include <QTreeWidget>

namespace detail_ColumnShares {

void Apply(QTreeWidget& list, const std::vector<int>& percents)
{
    const int width = list.viewport()->width();
    for (std::size_t k = 0; k < percents.size(); ++k)
        list.setColumnWidth(static_cast<int>(k), width * percents[k] / 100);
}

class Keeper : public QObject {
public:
    Keeper(QTreeWidget& list, std::vector<int> percents) : QObject(&list), list_(list), percents_(std::move(percents))
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            Apply(list_, percents_);
        return QObject::eventFilter(watched, event);
    }

private:
    QTreeWidget& list_;
    std::vector<int> percents_;
};

}  // namespace detail_ColumnShares

namespace platform {

void KeepColumnShares(QTreeWidget& list, std::vector<int> percents)
{
    detail_ColumnShares::Apply(list, percents);
    list.viewport()->installEventFilter(new detail_ColumnShares::Keeper(list, std::move(percents)));
}

}  // namespace platform
