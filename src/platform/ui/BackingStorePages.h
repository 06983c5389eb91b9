#pragma once
// A top-level window's backing store (the picture its widgets are painted
// into before it goes to the screen) is made anew whenever the window first
// shows or changes its size, and the paint that follows then faults its
// pages in one at a time: for a maximised window well over a thousand page
// faults, most of the CPU time of its first paint on a loaded machine.
// Watching the window, this makes the store at the window's new size just
// before that paint and makes its pages present in one call; the whole
// window is painted, as Qt does after any change of the store's size.
#include <QObject>

#include <cstddef>

class QWidget;

namespace platform {

class BackingStorePages : public QObject {
public:
    // Watches window (a top-level widget) from now on; it must outlive this.
    explicit BackingStorePages(QWidget& window);
    ~BackingStorePages() override;
    BackingStorePages(const BackingStorePages&) = delete;
    BackingStorePages& operator=(const BackingStorePages&) = delete;

    // The store has the window's size and its pages are present; false when
    // the window cannot be painted yet (hidden, not exposed, no store).
    bool Prepare();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WatchNativeWindow();

    QWidget& window_;
    QObject* nativeWindow_ = nullptr;
    const void* preparedBits_ = nullptr;
    std::size_t preparedBytes_ = 0;
};

}  // namespace platform
