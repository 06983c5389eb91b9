/*
 * Answers a change with paint now, wait, or nothing more to do.
 */
#include "simulation/scene/RepaintPacer.h"

namespace simulation {

int RepaintPacer::Request(Clock::time_point now)
{
    if (m_scheduled)
        return kAlreadyScheduled;
    if (!m_painted || now - m_lastPaint >= m_interval)
        return 0;
    m_scheduled = true;
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(m_interval - (now - m_lastPaint));
    // A remainder under 1 ms truncates to 0, which would mean "now".
    return wait.count() > 0 ? static_cast<int>(wait.count()) : 1;
}

}  // namespace simulation
