#pragma once
// The simulation speed slider: its right end is the fast end, the pause in
// milliseconds of the current simulation mode being 1000 minus the position.
#include <functional>

#include <QSlider>

namespace simulation {

class SimulationController;

class CSimSpeedSlider : public QSlider {
public:
    enum : int { IDC_SPEED_SLIDER = 5557 };
    // The controller of the active main view, or null when there is none.
    using ControllerSource = std::function<SimulationController*()>;

    explicit CSimSpeedSlider(QWidget* parent = nullptr);
    void SetControllerSource(ControllerSource source) { m_source = std::move(source); }

    // The scroll notification: code 0 line up (-1), 1 line down (+1), 2 page
    // up (-5), 3 page down (+5), 4 and 5 the thumb position; other codes keep
    // the position. The control clamps the position to its range.
    void HScroll(int code, int thumbPosition);
    // Range 0 .. 1000 and the position of the current mode's pause.
    void ShowPauseOf(const SimulationController& controller);

private:
    void StorePause();

    ControllerSource m_source;
    bool m_showing = false;
};

}  // namespace simulation
