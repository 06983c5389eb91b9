/*
 * Simulates milling by lowering the cells of a height field laid over the blank box. Each cell
 * keeps a single top z, so undercuts cannot be represented. The calls depend on their order:
 * RvtInitialize, RvtSetWindow, the tolerance, then RvtAddModel with a blank, and only then
 * RvtMoveCircular, which stamps CutDisc along the arc with the radius from PrepareSolidTool. The
 * camera, display and wire-frame calls only check and store their values.
 */
#include "simulation/solid/RvtLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace simulation {

namespace detail_RvtLibrary {
constexpr double kPi = 3.14159265358979323846;
// The height field never holds more cells than this along one side.
constexpr int kMaxCellsPerSide = 2000;
}  // namespace detail_RvtLibrary

// Starts from a fresh object, so models, cuts, parameters and a radius given to PrepareSolidTool
// before this call are lost.
int RvtLibrary::RvtInitialize(int, int) {
    *this = RvtLibrary();
    m_initialized = true;
    return kOk;
}

int RvtLibrary::RvtSetWindow(const void* windowHandle, std::int32_t* window) {
    if (!m_initialized || windowHandle == nullptr || window == nullptr) return kNotInitialized;
    // There is one window, numbered 1; 0 stands for none.
    m_window = 1;
    *window = m_window;
    return kOk;
}

int RvtLibrary::RvtSetParameter(int number, const void* value) {
    if (!m_initialized || value == nullptr) return kNotInitialized;
    // The number decides how the untyped value is read: a 32-bit integer for 0, a float for 1 and
    // 2. A caller that passes a double would have its bytes misread.
    switch (number) {
    case 0: {
        std::int32_t v = 0;
        std::memcpy(&v, value, sizeof v);
        m_metric = v == 1;
        return kOk;
    }
    case 1:
    case 2: {
        float v = 0;
        std::memcpy(&v, value, sizeof v);
        // Written as a negated comparison so that NaN is rejected along with zero and negative
        // values.
        if (!(v > 0.0f)) return kBadArgument;
        (number == 1 ? m_tolerance : m_secondTolerance) = v;
        return kOk;
    }
    default:
        return kBadArgument;
    }
}

int RvtLibrary::RvtAddModel(int role, const void* descriptor, void* /*output*/) {
    if (!m_initialized || m_window == 0) return kNotInitialized;
    if (descriptor == nullptr || (role != kRoleBlank && role != kRoleClamp)) return kBadArgument;
    std::int32_t kind = 0;
    std::memcpy(&kind, descriptor, sizeof kind);
    if (kind == kKindSolidFile) {
        // Solid-model files are not read by this library; the caller falls
        // back to the box.
        return kBadArgument;
    }
    if (kind != kKindBox) return kBadArgument;
    BoxModel m;
    m.role = role;
    // Six floats follow the 4-byte kind: minimum x, y, z, then maximum x, y, z. A box descriptor
    // must therefore provide 28 readable bytes.
    std::memcpy(m.box, static_cast<const char*>(descriptor) + 4, sizeof m.box);
    // The negated comparison also catches NaN. Equal limits pass, so a flat box is allowed.
    for (int i = 0; i < 3; ++i)
        if (!(m.box[i] <= m.box[i + 3]) || !std::isfinite(m.box[i]) || !std::isfinite(m.box[i + 3]))
            return kBadArgument;
    m_models.push_back(m);
    // The cell size is fixed here, so a tolerance set later has no effect on this blank. Another
    // blank replaces the field and its cuts, though ModelCount counts both. A clamp is only
    // stored.
    if (role == kRoleBlank) BuildHeightField(m.box);
    return kOk;
}

int RvtLibrary::RvtSetCameraOrientation(int window, int cameraCode, int) {
    // The test for 0 is needed because a caller's window 0 would otherwise match the unset window.
    if (!m_initialized || window != m_window || m_window == 0) return kNotInitialized;
    if (cameraCode < 1 || cameraCode > 9) return kBadArgument;
    m_camera = cameraCode;
    return kOk;
}

int RvtLibrary::RvtSetDisplayMode(int mode) {
    if (!m_initialized) return kNotInitialized;
    m_displayMode = mode;
    return kOk;
}

int RvtLibrary::RvtMoveCircular(const float start[3], const float middle[3], const float end[3],
                                const float axis[3], int, int) {
    using detail_RvtLibrary::kPi;
    if (!m_initialized || m_heights.empty()) return kNotInitialized;
    if (!start || !middle || !end || !axis) return kBadArgument;
    // Centre of the circle through the three points in x-y.
    const double ax = start[0], ay = start[1], bx = middle[0], by = middle[1], cx = end[0],
                 cy = end[1];
    // Four times the signed area of the triangle of the three points. It is near zero when they
    // lie on a line or two coincide, so a full circle with equal start and end is refused and must
    // be given as separate arcs.
    const double d = 2.0 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
    if (std::fabs(d) < 1e-12) return kBadArgument;
    const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    const double ux = (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d;
    const double uy = (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d;
    const double radius = std::hypot(ax - ux, ay - uy);
    const bool ccw = axis[2] >= 0.0f;
    const double a0 = std::atan2(ay - uy, ax - ux), a1 = std::atan2(cy - uy, cx - ux);
    // The direction comes from the axis alone; the middle point only helps to fix the circle. From
    // 90 degrees to 0, counter-clockwise gives -90 and is raised to 270, while clockwise gives 90.
    double sweep = ccw ? a1 - a0 : a0 - a1;
    while (sweep <= 1e-12) sweep += 2.0 * kPi;
    // Steps of at most half a cell make neighbouring discs overlap. A quarter circle of radius 10
    // with cells of 0.05 is 15.708 long, which gives 629 steps.
    const double step = std::max(m_cell * 0.5, 1e-6);
    const int n = std::min(1000000, std::max(1, static_cast<int>(std::ceil(sweep * radius / step))));
    // Both ends are included, so n steps cut n + 1 discs. Height runs evenly from start to end,
    // which allows a helix; the middle point's z is not used.
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        const double a = a0 + (ccw ? sweep : -sweep) * t;
        CutDisc(ux + radius * std::cos(a), uy + radius * std::sin(a),
                start[2] + (end[2] - start[2]) * t);
    }
    return kOk;
}

// Zoom and rotate pass through here too, so all three share one stored phase.
int RvtLibrary::RvtWireframePan(int window, int phase, int, int) {
    if (!m_initialized || window != m_window || phase < 1 || phase > 3) return kNotInitialized;
    m_wireframePhase = phase;
    return kOk;
}

int RvtLibrary::RvtWireframeZoom(int window, int phase, int x, int y) {
    return RvtWireframePan(window, phase, x, y);
}

int RvtLibrary::RvtWireframeRotate(int window, int phase, int x, int y) {
    return RvtWireframePan(window, phase, x, y);
}

int RvtLibrary::RvtTerminate() {
    if (!m_initialized) return kNotInitialized;
    *this = RvtLibrary();
    return kOk;
}

// A zero, negative or NaN radius becomes 0, which CutDisc then widens to half a cell.
void RvtLibrary::PrepareSolidTool(double radius) { m_toolRadius = radius > 0.0 ? radius : 0.0; }

int RvtLibrary::ModelCount(int role) const {
    return static_cast<int>(
        std::count_if(m_models.begin(), m_models.end(), [role](const BoxModel& m) { return m.role == role; }));
}

void RvtLibrary::BuildHeightField(const float box[6]) {
    const double w = box[3] - box[0], h = box[4] - box[1];
    // The coarsest demand wins. A 400 by 100 blank with tolerance 0.05 gets cells of 0.2, hence
    // 2000 by 500 of them. The 1e-6 and the minimum of one cell per side keep a blank without
    // width usable.
    m_cell = std::max({m_tolerance, w / detail_RvtLibrary::kMaxCellsPerSide,
                       h / detail_RvtLibrary::kMaxCellsPerSide, 1e-6});
    m_originX = box[0];
    m_originY = box[1];
    m_nx = std::max(1, static_cast<int>(std::ceil(w / m_cell)));
    m_ny = std::max(1, static_cast<int>(std::ceil(h / m_cell)));
    m_heights.assign(static_cast<size_t>(m_nx) * m_ny, box[5]);
}

void RvtLibrary::CutDisc(double x, double y, double z) {
    // A tool thinner than a cell cuts with half a cell as its radius, since a smaller disc would
    // miss most cell centres.
    const double reach = std::max(m_toolRadius, m_cell * 0.5);
    // The index range is clamped to the grid, so a disc beside the blank gives an empty range and
    // cuts nothing. With origin 0, cell 0.5, x 3 and reach 1 the columns are 4 to 8; the centre
    // test below then drops column 8, whose centre is at 4.25.
    const int i0 = std::max(0, static_cast<int>(std::floor((x - reach - m_originX) / m_cell)));
    const int i1 = std::min(m_nx - 1, static_cast<int>(std::floor((x + reach - m_originX) / m_cell)));
    const int j0 = std::max(0, static_cast<int>(std::floor((y - reach - m_originY) / m_cell)));
    const int j1 = std::min(m_ny - 1, static_cast<int>(std::floor((y + reach - m_originY) / m_cell)));
    for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) {
            const double px = m_originX + (i + 0.5) * m_cell, py = m_originY + (j + 0.5) * m_cell;
            if (std::hypot(px - x, py - y) > reach) continue;
            float& top = m_heights[static_cast<size_t>(j) * m_nx + i];
            // Taking the minimum keeps the deepest cut, so overlapping discs and later, higher
            // passes never put material back.
            top = std::min(top, static_cast<float>(z));
        }
}

double RvtLibrary::HeightAt(double x, double y) const {
    const int i = static_cast<int>(std::floor((x - m_originX) / m_cell));
    const int j = static_cast<int>(std::floor((y - m_originY) / m_cell));
    if (m_heights.empty() || i < 0 || j < 0 || i >= m_nx || j >= m_ny)
        return std::numeric_limits<double>::quiet_NaN();
    // Rows follow one another along y, the same layout that CutDisc writes. The value is the whole
    // cell's top, without interpolation between cells.
    return m_heights[static_cast<size_t>(j) * m_nx + i];
}

}  // namespace simulation
