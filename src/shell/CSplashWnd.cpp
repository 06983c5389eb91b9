/*
 * Shows a single splash window over the main window and afterwards leads to the start-up offer.
 * ShowSplashScreen records the window in g_current, and Create starts the timer and installs an
 * application-wide event filter. The timer and a key or button press both end in HideAndOffer,
 * which hides the splash and queues RunStartupOffer. Once g_current is null, the filter lets
 * events through.
 */
#include "shell/CSplashWnd.h"

#include "shell/CMainFrame.h"
#include "shell/CStartupDialog.h"
#include "shell/CTAVOApp.h"

#include "platform/base/MessageService.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace detail_splash {
bool g_enabled = true;
// Does not own the window, which deletes itself when closed.
CSplashWnd* g_current = nullptr;
}  // namespace detail_splash

void CSplashWnd::EnableSplashScreen(bool enable)
{
    detail_splash::g_enabled = enable;
}

bool CSplashWnd::IsSplashScreenEnabled()
{
    return detail_splash::g_enabled;
}

CSplashWnd* CSplashWnd::Current()
{
    return detail_splash::g_current;
}

// The splash has no Qt parent, so it is a top-level window with its own lifetime. m_owner is a
// QPointer and turns null if the main window is destroyed first.
CSplashWnd::CSplashWnd(QWidget* parent)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_owner(parent)
{
    // Closing frees the object, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("splash"));
    // Without tracking, mouseMoveEvent would come only while a button is held, and the frame would
    // not hear of plain movements.
    setMouseTracking(true);
}

CSplashWnd::~CSplashWnd()
{
    qApp->removeEventFilter(this);
    // HideSplashScreen has normally cleared the pointer already; the test keeps a newer splash
    // from being forgotten.
    if (detail_splash::g_current == this)
        detail_splash::g_current = nullptr;
}

QPixmap CSplashWnd::LoadSplashPicture()
{
    QPixmap picture(480, 280);
    picture.fill(QColor(0, 51, 102));
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    QFont title = painter.font();
    title.setPointSize(28);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(0, 60, 480, 60), Qt::AlignCenter, QStringLiteral("Lorvo Duze"));
    QFont small = painter.font();
    small.setPointSize(11);
    small.setBold(false);
    painter.setFont(small);
    painter.drawText(QRect(0, 130, 480, 30), Qt::AlignCenter, QStringLiteral("CAD/CAM for CNC lathes  -  8.1"));
    painter.drawText(QRect(0, 230, 480, 30), Qt::AlignCenter, QStringLiteral("VARNE"));
    return picture;
}

bool CSplashWnd::Create()
{
    m_bitmap = LoadSplashPicture();
    if (m_bitmap.isNull())
        return false;
    setFixedSize(m_bitmap.size());
    // A hidden or missing owner gives an empty rectangle, and the screen's available area takes
    // its place.
    QRect area = m_owner && m_owner->isVisible() ? m_owner->geometry() : QRect();
    if (area.isEmpty() && screen())
        area = screen()->availableGeometry();
    // This needs the fixed size set above. On an area of 1920 by 1080 at 0,0 the centres are
    // 959,539 and 239,139, so the window goes to 720,400.
    move(area.center() - rect().center());
    m_pTimer = new QTimer(this);
    m_pTimer->setSingleShot(true);
    connect(m_pTimer, &QTimer::timeout, this, [this] { HideAndOffer(); });
    m_pTimer->start(kShowMilliseconds);
    qApp->installEventFilter(this);
    show();
    return true;
}

void CSplashWnd::ShowSplashScreen(QWidget* parent)
{
    if (!detail_splash::g_enabled || detail_splash::g_current)
        return;
    auto* splash = new CSplashWnd(parent);
    // Set before Create installs the filter, because PreTranslateAppMessage ignores input while
    // this is null.
    detail_splash::g_current = splash;
    if (!splash->Create()) {
        detail_splash::g_current = nullptr;
        delete splash;
        return;
    }
    // Paints at once instead of waiting for the event loop, which the rest of the start-up may
    // delay.
    splash->repaint();
}

void CSplashWnd::HideSplashScreen()
{
    CSplashWnd* splash = detail_splash::g_current;
    if (!splash)
        return;
    // Cleared before close(), so that events raised by the closing pass the filter and a nested
    // call returns at once.
    detail_splash::g_current = nullptr;
    QWidget* owner = splash->m_owner;
    splash->close();
    if (owner)
        owner->update();
}

void CSplashWnd::HideAndOffer()
{
    // A copy that outlives the splash. If the main window is gone when the queued call runs, the
    // cast gives null and RunStartupOffer returns.
    QPointer<QWidget> owner = m_owner;
    HideSplashScreen();
    // The offer runs from the event loop, once the splash is gone.
    QTimer::singleShot(0, qApp, [owner] { RunStartupOffer(dynamic_cast<CMainFrame*>(owner.data())); });
}

void CSplashWnd::RunStartupOffer(CMainFrame* frame)
{
    if (!frame || frame->m_bShowStartupDialog != 1)
        return;
    // The dialog opens and makes parts: never before the start-up has passed
    // (a window that was not painted by the splash's time has not run it).
    if (CTAVOApp* app = CTAVOApp::GetApp(); app != nullptr && app->GetMainFrame() == frame && !app->FinishStartup())
        return;
    // The dialog's Cancel (and Esc) does nothing itself; declining the offer
    // ends the program, through the main window's normal closing.
    CStartupDialog dialog(frame);
    if (dialog.DoModal() == platform::IDCANCEL)
        frame->close();
}

bool CSplashWnd::PreTranslateAppMessage(QObject* /*target*/, QEvent* event)
{
    CSplashWnd* splash = detail_splash::g_current;
    if (!splash)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
        splash->HideAndOffer();
        // Consuming the event keeps the key or click that dismisses the splash from also acting on
        // the window below it.
        return true;
    default:
        return false;
    }
}

bool CSplashWnd::eventFilter(QObject* watched, QEvent* event)
{
    if (PreTranslateAppMessage(watched, event))
        return true;
    return QWidget::eventFilter(watched, event);
}

void CSplashWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_bitmap);
}

void CSplashWnd::mouseMoveEvent(QMouseEvent* event)
{
    if (auto* frame = dynamic_cast<CMainFrame*>(m_owner.data()))
        frame->ShowSystemCursorOnce();
    QWidget::mouseMoveEvent(event);
}
