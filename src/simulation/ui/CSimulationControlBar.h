#pragma once
// The simulation's buttons: Start, Stop, the step modes (next motion, next
// tool, next operation, end), line and solid mode, the top plane and the
// operation selection. A button sends its command id to the owner (the
// view's command table), and the buttons follow the controller's command
// states.
#include <functional>
#include <map>

#include <QToolBar>

class QAction;

namespace simulation {

class SimulationController;

class CSimulationControlBar : public QToolBar {
public:
    using CommandSink = std::function<void(int commandId)>;

    explicit CSimulationControlBar(QWidget* parent = nullptr);

    // Where the buttons' commands go; without a sink they run on the
    // controller given to UpdateStates.
    void SetCommandSink(CommandSink sink) { m_sink = std::move(sink); }
    // Enables and checks the buttons as the controller's state says.
    void UpdateStates(SimulationController& controller);

    QAction* Button(int commandId) const;
    // Presses a button as the user would; false when it is missing or disabled.
    bool Press(int commandId);

private:
    void Add(int commandId, const char* text, const char* tip, bool checkable);

    std::map<int, QAction*> m_actions;
    CommandSink m_sink;
    SimulationController* m_controller = nullptr;
};

}  // namespace simulation
