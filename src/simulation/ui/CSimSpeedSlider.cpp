/*
 * Turns slider moves into the pause of the controller that m_source names at that moment, and
 * shows a controller's pause as a position. m_showing tells moves made by code from the user's, so
 * that showing a pause doesn't store it again.
 */
#include "simulation/ui/CSimSpeedSlider.h"

#include "platform/base/StringTable.h"
#include "simulation/control/SimulationController.h"
#include "simulation/ui/SimulationCommandIds.h"

namespace simulation {

CSimSpeedSlider::CSimSpeedSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    setObjectName(QStringLiteral("5557"));
    setRange(0, 1000);
    setSingleStep(1);
    setPageStep(5);
    setFixedWidth(105);
    // Its command's text: the prompt before the line break, the tool tip
    // after it.
    const QString texts = QString::fromStdString(platform::LoadString(cmd::kSimulationSpeed));
    const qsizetype cut = texts.indexOf(QLatin1Char('\n'));
    // Without a line break `cut` is -1 and left(-1) gives the whole text, so both tips are the
    // same.
    setStatusTip(texts.left(cut));
    setToolTip(cut < 0 ? texts : texts.mid(cut + 1).trimmed());
    // The user's moves (keys, clicks on the track, dragging) store the pause.
    connect(this, &QSlider::valueChanged, this, [this] {
        if (!m_showing)
            StorePause();
    });
}

void CSimSpeedSlider::HScroll(int code, int thumbPosition)
{
    int position = value();
    switch (code) {
    case 0: position -= 1; break;
    case 1: position += 1; break;
    case 2: position -= 5; break;
    case 3: position += 5; break;
    case 4:
    case 5: position = thumbPosition; break;
    default: break;
    }
    // Muting the signal and storing once afterwards also covers a position that doesn't change:
    // 1001 is clamped to 1000 and emits nothing.
    m_showing = true;
    setValue(position);
    m_showing = false;
    StorePause();
}

void CSimSpeedSlider::ShowPauseOf(const SimulationController& controller)
{
    m_showing = true;
    setRange(0, 1000);
    // A delay of 200 ms shows as position 800.
    setValue(1000 - controller.CurrentDelay());
    m_showing = false;
}

void CSimSpeedSlider::StorePause()
{
    SimulationController* controller = m_source ? m_source() : nullptr;
    if (controller != nullptr)
        controller->SetSliderPosition(value());
}

}  // namespace simulation
