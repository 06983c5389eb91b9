/*
 * Builds a tool bar whose buttons are known by command id and show the state the controller
 * reports. A press goes to the sink if one is set, else to the controller last given to
 * UpdateStates, and the states are then read again. That controller is kept by address, so it must
 * stay alive as long as buttons can be pressed.
 */
#include "simulation/ui/CSimulationControlBar.h"

#include <QAction>

#include "platform/base/StringTable.h"

#include "simulation/control/SimulationController.h"
#include "simulation/ui/SimulationCommands.h"

namespace simulation {

CSimulationControlBar::CSimulationControlBar(QWidget* parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("SimulationControlBar"));
    Add(kCmdStartSimulation, "&Start", "Starts tool path simulation", false);
    Add(kCmdStopSimulation, "&Stop", "Stops the toolpath simulation", false);
    addSeparator();
    Add(kCmdNextMotion, "&Next tool position", "Simulate till next motion ", true);
    Add(kCmdNextTool, "Next &tool", "Simulate till next tool ", true);
    Add(kCmdNextOperation, "Next &operation", "Simulate till next operation ", true);
    Add(kCmdSimulationEnd, "&End", "Simulate till all operations are completed", true);
    addSeparator();
    Add(kCmdLineMode, "&Line mode", "Line mode", true);
    Add(kCmdSolidMode, "&Solid mode", "Solid mode", true);
    Add(kCmdViewFront + kTopPlane, "&Top plane", "Shows tool path in XY plane, top", true);
    Add(kSelectOperationCommand, "Select &operation", "Simulates the selected operations.", false);
}

void CSimulationControlBar::Add(int id, const char* text, const char* tip, bool checkable)
{
    QAction* action = addAction(QString::fromUtf8(text));
    action->setData(id);
    // The prompt of the string table, the built-in text without it.
    const std::string prompt = platform::LoadString(static_cast<unsigned>(id));
    const QString shown = QString::fromStdString(prompt.empty() ? std::string(tip) : prompt);
    action->setStatusTip(shown);
    action->setToolTip(shown);
    action->setCheckable(checkable);
    connect(action, &QAction::triggered, this, [this, id, action] {
        // A checkable button shows the controller's state, not the click's.
        if (action->isCheckable())
            action->setChecked(!action->isChecked());
        if (m_sink)
            m_sink(id);
        else if (m_controller != nullptr)
            RunSimulationCommand(*m_controller, id);
        // Refreshes after a sink's command too, but only once UpdateStates has been given a
        // controller.
        if (m_controller != nullptr)
            UpdateStates(*m_controller);
    });
    m_actions[id] = action;
}

void CSimulationControlBar::UpdateStates(SimulationController& controller)
{
    m_controller = &controller;
    for (auto& [id, action] : m_actions) {
        const SimulationCommandState s = GetSimulationCommandState(controller, id);
        // A negative value means the command has no say in that property, and the button keeps
        // what it has.
        if (s.enabled >= 0)
            action->setEnabled(s.enabled != 0);
        if (s.checked >= 0 && action->isCheckable())
            action->setChecked(s.checked != 0);
    }
}

QAction* CSimulationControlBar::Button(int id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

bool CSimulationControlBar::Press(int id)
{
    QAction* action = Button(id);
    if (action == nullptr || !action->isEnabled())
        return false;
    // The connected handler runs inside trigger, so the command has been sent and the states
    // refreshed before Press returns.
    action->trigger();
    return true;
}

}  // namespace simulation
