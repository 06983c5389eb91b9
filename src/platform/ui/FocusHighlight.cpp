#include "platform/ui/FocusHighlight.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace detail_FocusHighlight {

class Marker : public QObject {
public:
    explicit Marker(QWidget& edit) : QObject(&edit), edit_(edit) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &edit_ && event->type() == QEvent::FocusIn && !ReadOnly()) {
            own_ = edit_.palette();
            QPalette yellow = own_;
            yellow.setColor(QPalette::Base, QColor(255, 255, 0));
            edit_.setPalette(yellow);
            marked_ = true;
        } else if (watched == &edit_ && event->type() == QEvent::FocusOut && marked_) {
            // A message box over the window keeps the mark where the user was.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                edit_.setPalette(own_);
                marked_ = false;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // A field that only shows a value is drawn as a label is.
    bool ReadOnly() const
    {
        const QVariant readOnly = edit_.property("readOnly");
        return readOnly.isValid() && readOnly.toBool();
    }

    QWidget& edit_;
    QPalette own_;
    bool marked_ = false;
};

}  // namespace detail_FocusHighlight

namespace platform {

void HighlightWhileFocused(QWidget& edit)
{
    edit.installEventFilter(new detail_FocusHighlight::Marker(edit));
}

}  // namespace platform
