#pragma once
// The view's side of the simulation controller. What the worker asks for
// (prompt, page values, menus, the end of a run, repaints, messages) is
// queued to the user-interface thread and never waits for it; repaints are
// paced to at most 60 a second. The view and the main frame take part by
// overriding the On... members, which run on the user-interface thread.
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <atomic>
#include <string>
#include <vector>

#include "simulation/control/CollectedMessages.h"
#include "simulation/control/SimulationViewSink.h"
#include "simulation/scene/RepaintPacer.h"

class QTimer;

namespace simulation {

class SimulationViewHost : public QObject, public SimulationViewSink {
public:
    // `view` is repainted on RequestRepaint (may be null).
    explicit SimulationViewHost(QWidget* view, QObject* parent = nullptr);
    ~SimulationViewHost() override;

    // ---- worker (queued to the user-interface thread) -------------------------
    void ShowContinuePrompt(bool on) override;
    void PageMessage(const SimulationInfo& info) override;
    void EnableMainMenus(int flag) override;
    void RunEnded(int command) override;
    void RequestRepaint() override;
    void ShowMessage(int stringId, long motionIndex, int ncLine = 0) override;
    void SetProgress(int position, int count) override;
    void SetCurrentOperation(int itemId) override;
    void HighlightNCLine(int line) override;

    // ---- user-interface thread -------------------------------------------------
    void RepaintNow() override;
    void RunStarting() override;

    // How many repaints the pacer let through (for tests).
    int RepaintsIssued() const { return m_repaints; }

protected:
    virtual void OnContinuePrompt(bool) {}
    virtual void OnPageMessage(const SimulationInfo&) {}
    virtual void OnEnableMainMenus(int) {}
    virtual void OnRunEnded(int) {}
    // Default: the message text with the motion's number (or the block's
    // line) through the program's message service; during a run the
    // messages wait, and its end shows them in one box.
    virtual void OnShowMessage(int stringId, long motionIndex, int ncLine);
    virtual void OnProgress(int, int) {}
    virtual void OnCurrentOperation(int) {}
    virtual void OnHighlightNCLine(int) {}

private:
    void Repaint();
    void InvalidateScene();
    void ShowPendingMessages();

    QPointer<QWidget> m_view;
    RepaintPacer m_pacer;
    QTimer* m_timer = nullptr;
    int m_repaints = 0;
    bool m_showingMessage = false;
    bool m_runInProgress = false;
    // The highlight of the block being simulated is queued once at a time:
    // the worker steps faster than the text can follow.
    std::atomic<int> m_highlightLine{-1};
    std::atomic<bool> m_highlightQueued{false};
    std::vector<ReportedMessage> m_pendingMessages;
};

}  // namespace simulation
