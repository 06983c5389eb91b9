/*
 * Drives one session of the solid-cutting library, with m_started deciding whether a call reaches
 * it. A start opens the window, sends units and tolerances, and then adds the blank, the camera
 * and any clamps. Models the library turns down are only logged, so a start can give 0 without its
 * blank or a clamp.
 */
#include "simulation/solid/SolidSetup.h"

#include <cstdint>
#include <cstring>

namespace simulation {

// Plane 3 gives code 5 and plane 5 gives code 1; the 0 for other planes tells InitSolidSimulation
// to leave the camera alone.
int CameraCodeOfPlane(int plane) {
    static const int codes[9] = {9, 7, 8, 5, 6, 1, 2, 3, 4};
    return plane >= 0 && plane <= 8 ? codes[plane] : 0;
}

void SolidSetup::AddBox(int role, const SolidBox& box, const char* failure) {
    struct {
        std::int32_t kind;
        float values[6];
    } descriptor{RvtLibrary::kKindBox,
                 {static_cast<float>(box.min[0]), static_cast<float>(box.min[1]),
                  static_cast<float>(box.min[2]), static_cast<float>(box.max[0]),
                  static_cast<float>(box.max[1]), static_cast<float>(box.max[2])}};
    char output[64] = {};
    if (m_library.RvtAddModel(role, &descriptor, output) != RvtLibrary::kOk) m_log(failure);
}

int SolidSetup::InitSolidSimulation(const SolidSetupInput& input) {
    if (m_started) return 0;
    m_library.RvtInitialize(1, 0);
    std::int32_t window = 1;
    const int result = m_library.RvtSetWindow(input.windowHandle, &window);
    const std::int32_t metric = input.metric ? 1 : 0;
    const float tolerance = input.metric ? 0.05f : 0.01f;
    m_library.RvtSetParameter(0, &metric);
    m_library.RvtSetParameter(1, &tolerance);
    m_library.RvtSetParameter(2, &tolerance);
    // Only kNotInitialized stops the start; m_started is still false then, so the next call runs
    // the whole start again.
    if (result == RvtLibrary::kNotInitialized) {
        m_log("NC Verify API not initialized.");
        return -1;
    }
    m_window = window;
    m_started = true;
    AddBox(RvtLibrary::kRoleBlank, input.blank, "RVT blank not built.");
    if (const int code = CameraCodeOfPlane(input.viewPlane))
        m_library.RvtSetCameraOrientation(m_window, code, 1);
    if (input.showClamps)
        for (const SolidBox& clamp : input.clamps)
            AddBox(RvtLibrary::kRoleClamp, clamp, "RVT clamp not built.");
    m_library.RvtSetDisplayMode(0);
    return 0;
}

void SolidSetup::TerminateSolidSimulation() {
    if (!m_started) return;
    m_library.RvtTerminate();
    m_started = false;
}

int SolidSetup::ApplySolidViewPlane(int plane) {
    // Narrower than CameraCodeOfPlane, which also knows planes 6 to 8.
    if (plane < 0 || plane > 5) return 50221;
    if (!m_started) return 0;
    m_library.RvtSetDisplayMode(0);
    m_library.RvtSetCameraOrientation(m_window, CameraCodeOfPlane(plane), 1);
    return 0;
}

}  // namespace simulation
