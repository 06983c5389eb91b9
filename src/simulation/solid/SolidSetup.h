#pragma once
// The milling solid-mode set-up on the solid-cutting library: start it on
// the view's window, set units and tolerances, add the blank and the clamps,
// point the camera by the view plane. Results the library reports in the
// error log go through `log` (source "Sim").
#include <functional>
#include <string>
#include <vector>

#include "simulation/solid/RvtLibrary.h"

namespace simulation {

struct SolidBox {
    double min[3] = {0, 0, 0};
    double max[3] = {0, 0, 0};
};

struct SolidSetupInput {
    const void* windowHandle = nullptr;
    bool metric = true;
    int viewPlane = 3;
    SolidBox blank;
    bool showClamps = false;
    std::vector<SolidBox> clamps;
};

// Camera code of a view plane 0 .. 8; 0 for any other plane.
int CameraCodeOfPlane(int plane);

class SolidSetup {
public:
    using Log = std::function<void(const std::string& text)>;

    SolidSetup(RvtLibrary& library, Log log) : m_library(library), m_log(std::move(log)) {}

    // 0 on success, -1 when the library refused the window. Starts the
    // library only when it is not started.
    int InitSolidSimulation(const SolidSetupInput& input);
    // Ends the library's use when it was started; otherwise calls nothing.
    void TerminateSolidSimulation();
    bool Started() const { return m_started; }
    int Window() const { return m_window; }

    // The view-plane command in solid mode: planes 0 to 5 point the camera
    // and give 0; any other plane calls nothing and gives message 50221.
    int ApplySolidViewPlane(int plane);

private:
    void AddBox(int role, const SolidBox& box, const char* failure);

    RvtLibrary& m_library;
    Log m_log;
    bool m_started = false;
    int m_window = 0;
};

}  // namespace simulation
