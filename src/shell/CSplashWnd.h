#pragma once
// The splash window: the program's picture, borderless and centred, shown
// when the main window is created, for 5 seconds or until a key or a mouse
// button is pressed. When it goes, the 'Start up' dialog is offered if the
// main frame's setting asks for it.
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class CMainFrame;
class QTimer;

class CSplashWnd : public QWidget {
public:
    static constexpr int kShowMilliseconds = 5000;

    static void EnableSplashScreen(bool enable);
    static bool IsSplashScreenEnabled();
    // Shows the one splash window over the parent when enabled.
    static void ShowSplashScreen(QWidget* parent);
    // Every message of the program passes here first: a key or a button
    // hides the splash (and is consumed). False when no splash is shown.
    static bool PreTranslateAppMessage(QObject* target, QEvent* event);
    static void HideSplashScreen();
    // The splash window that exists, or null.
    static CSplashWnd* Current();
    // The start-up offer: the 'Start up' dialog when the frame asks for it;
    // ending it with Cancel closes the main window.
    static void RunStartupOffer(CMainFrame* frame);

    ~CSplashWnd() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CSplashWnd(QWidget* parent);
    bool Create();
    static QPixmap LoadSplashPicture();
    void HideAndOffer();

    QPixmap m_bitmap;
    QPointer<QWidget> m_owner;
    QTimer* m_pTimer = nullptr;
};
