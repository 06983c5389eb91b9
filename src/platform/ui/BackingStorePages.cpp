#include "platform/ui/BackingStorePages.h"

#include "platform/base/MemoryPages.h"

#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QWidget>
#include <QWindow>

namespace platform {

BackingStorePages::BackingStorePages(QWidget& window) : window_(window)
{
    window_.installEventFilter(this);
    WatchNativeWindow();
}

BackingStorePages::~BackingStorePages()
{
    window_.removeEventFilter(this);
    if (nativeWindow_ != nullptr)
        nativeWindow_->removeEventFilter(this);
}

// The native window exists only once the widget has been shown; its
// exposure, not the widget, starts the first paint.
void BackingStorePages::WatchNativeWindow()
{
    QWindow* handle = window_.windowHandle();
    if (handle == nullptr || handle == nativeWindow_)
        return;
    if (nativeWindow_ != nullptr)
        nativeWindow_->removeEventFilter(this);
    nativeWindow_ = handle;
    nativeWindow_->installEventFilter(this);
    connect(handle, &QObject::destroyed, this, [this, handle] {
        if (nativeWindow_ == handle)
            nativeWindow_ = nullptr;
    });
}

bool BackingStorePages::Prepare()
{
    QWindow* handle = window_.windowHandle();
    QBackingStore* store = window_.backingStore();
    const QSize size = window_.size();
    if (!window_.isVisible() || !window_.updatesEnabled() || handle == nullptr || !handle->isExposed() ||
        store == nullptr || size.isEmpty())
        return false;
    if (store->size() != size) {
        // Qt would make the store at this size in the paint that follows and
        // then paint the whole window; made here, the whole window is marked
        // for that paint instead.
        store->resize(size);
        window_.update();
    }
    const auto* image = dynamic_cast<const QImage*>(store->paintDevice());
    if (image == nullptr || image->isNull())
        return false;
    const void* bits = image->constBits();
    const auto bytes = static_cast<std::size_t>(image->sizeInBytes());
    if (bits != preparedBits_ || bytes != preparedBytes_) {
        MakePagesPresent(bits, bytes);
        preparedBits_ = bits;
        preparedBytes_ = bytes;
    }
    return true;
}

bool BackingStorePages::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::WinIdChange:
        if (watched == &window_)
            WatchNativeWindow();
        break;
    case QEvent::Expose:
    case QEvent::UpdateRequest:
        // Both come just before the window is painted.
        if (watched == &window_ || watched == nativeWindow_)
            Prepare();
        break;
    default:
        break;
    }
    return false;
}

}  // namespace platform
