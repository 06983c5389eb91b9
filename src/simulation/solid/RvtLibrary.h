#pragma once
// The milling solid-cutting library's calls, in their order and with their
// two tested results: `RvtSetWindow` gives 8 when the set-up failed and
// `RvtAddModel` gives 0 when the model was added. No call acts before
// `RvtInitialize` or after `RvtTerminate`. The blank box becomes a height
// field that `RvtMoveCircular` cuts.
#include <cstdint>
#include <vector>

namespace simulation {

class RvtLibrary {
public:
    static constexpr int kOk = 0;
    static constexpr int kNotInitialized = 8;
    static constexpr int kBadArgument = 2;

    // Roles and geometry kinds of `RvtAddModel`.
    static constexpr int kRoleBlank = 1;
    static constexpr int kRoleClamp = 2;
    static constexpr int kKindBox = 1;
    static constexpr int kKindSolidFile = 3;

    int RvtInitialize(int mode, int flags);
    // `window` holds 1 on entry and receives the library's window value.
    int RvtSetWindow(const void* windowHandle, std::int32_t* window);
    int RvtSetParameter(int number, const void* value);
    int RvtAddModel(int role, const void* descriptor, void* output);
    int RvtSetCameraOrientation(int window, int cameraCode, int redraw);
    int RvtSetDisplayMode(int mode);
    // Three points of the arc (start, middle, end) and the axis (0, 0, 1)
    // counter-clockwise or (0, 0, -1) clockwise; the last two are 0.
    int RvtMoveCircular(const float start[3], const float middle[3], const float end[3],
                        const float axis[3], int reserved1, int reserved2);
    int RvtWireframePan(int window, int phase, int x, int y);
    int RvtWireframeZoom(int window, int phase, int x, int y);
    int RvtWireframeRotate(int window, int phase, int x, int y);
    int RvtTerminate();

    // The cutting radius of the tool that the next motions use.
    void PrepareSolidTool(double radius);

    bool Initialized() const { return m_initialized; }
    bool HasWindow() const { return m_window != 0; }
    bool Metric() const { return m_metric; }
    double Tolerance() const { return m_tolerance; }
    int CameraCode() const { return m_camera; }
    int DisplayMode() const { return m_displayMode; }
    int ModelCount(int role) const;
    // Top of the height field at (x, y); NaN outside the blank.
    double HeightAt(double x, double y) const;

private:
    struct BoxModel {
        int role = 0;
        float box[6] = {0, 0, 0, 0, 0, 0};
    };
    void BuildHeightField(const float box[6]);
    void CutDisc(double x, double y, double z);

    bool m_initialized = false;
    std::int32_t m_window = 0;
    bool m_metric = true;
    double m_tolerance = 0.05;
    double m_secondTolerance = 0.05;
    int m_camera = 0;
    int m_displayMode = -1;
    int m_wireframePhase = 0;
    double m_toolRadius = 0.0;
    std::vector<BoxModel> m_models;
    int m_fileModels = 0;
    // Height field over the blank box.
    double m_originX = 0, m_originY = 0, m_cell = 1;
    int m_nx = 0, m_ny = 0;
    std::vector<float> m_heights;
};

}  // namespace simulation
