#include "simulation/ui/SimulationViewHost.h"

#include <QMetaObject>
#include <QTimer>

#include "opengl/GlWindow.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

namespace simulation {

SimulationViewHost::SimulationViewHost(QWidget* view, QObject* parent)
    : QObject(parent), m_view(view), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_pacer.Due();
        Repaint();
    });
}

SimulationViewHost::~SimulationViewHost() = default;

void SimulationViewHost::ShowContinuePrompt(bool on)
{
    QMetaObject::invokeMethod(this, [this, on] { OnContinuePrompt(on); }, Qt::QueuedConnection);
}

void SimulationViewHost::PageMessage(const SimulationInfo& info)
{
    QMetaObject::invokeMethod(this, [this, info] { OnPageMessage(info); }, Qt::QueuedConnection);
}

void SimulationViewHost::EnableMainMenus(int flag)
{
    QMetaObject::invokeMethod(this, [this, flag] { OnEnableMainMenus(flag); }, Qt::QueuedConnection);
}

void SimulationViewHost::RunEnded(int command)
{
    QMetaObject::invokeMethod(
        this,
        [this, command] {
            OnRunEnded(command);
            m_runInProgress = false;
            ShowPendingMessages();
        },
        Qt::QueuedConnection);
}

void SimulationViewHost::RunStarting()
{
    m_runInProgress = true;
}

void SimulationViewHost::RequestRepaint()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            const int wait = m_pacer.Request(RepaintPacer::Clock::now());
            if (wait == 0)
                Repaint();
            else if (wait > 0)
                m_timer->start(wait);
        },
        Qt::QueuedConnection);
}

void SimulationViewHost::ShowMessage(int stringId, long motionIndex, int ncLine)
{
    QMetaObject::invokeMethod(
        this, [this, stringId, motionIndex, ncLine] { OnShowMessage(stringId, motionIndex, ncLine); },
        Qt::QueuedConnection);
}

void SimulationViewHost::SetProgress(int position, int count)
{
    QMetaObject::invokeMethod(this, [this, position, count] { OnProgress(position, count); },
                              Qt::QueuedConnection);
}

void SimulationViewHost::SetCurrentOperation(int itemId)
{
    QMetaObject::invokeMethod(this, [this, itemId] { OnCurrentOperation(itemId); }, Qt::QueuedConnection);
}

void SimulationViewHost::HighlightNCLine(int line)
{
    m_highlightLine.store(line);
    if (m_highlightQueued.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_highlightQueued.store(false);
            OnHighlightNCLine(m_highlightLine.load());
        },
        Qt::QueuedConnection);
}

void SimulationViewHost::RepaintNow()
{
    if (m_view) {
        InvalidateScene();
        m_view->repaint();
    }
    m_pacer.Painted(RepaintPacer::Clock::now());
}

void SimulationViewHost::OnShowMessage(int stringId, long motionIndex, int ncLine)
{
    // What arrives while a run goes on, or while a box is open, is shown
    // together in one box afterwards, each text once with its first
    // motions (or lines) and a count, so the box fits the screen however
    // many there are.
    m_pendingMessages.push_back({platform::LoadString(static_cast<unsigned>(stringId)), motionIndex, ncLine});
    if (!m_runInProgress)
        ShowPendingMessages();
}

void SimulationViewHost::ShowPendingMessages()
{
    if (m_showingMessage)
        return;
    m_showingMessage = true;
    while (!m_pendingMessages.empty()) {
        const std::string all = CollectedMessagesText(m_pendingMessages);
        m_pendingMessages.clear();
        // Only collisions come this way: a tool that meets the blank or a
        // clamp is a stop, not a caution.
        platform::DoMessageBox(all, platform::MB_OK | platform::MB_ICONSTOP);
    }
    m_showingMessage = false;
}

// An OpenGL view draws its scene again only when told so: a plain repaint
// shows its last frame.
void SimulationViewHost::InvalidateScene()
{
    if (auto* gl = dynamic_cast<GlWindow*>(m_view.data()))
        gl->Invalidate(false);
}

void SimulationViewHost::Repaint()
{
    ++m_repaints;
    if (m_view) {
        InvalidateScene();
        m_view->update();
    }
    m_pacer.Painted(RepaintPacer::Clock::now());
}

}  // namespace simulation
