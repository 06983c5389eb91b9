/*
 * Maps world points to normalised projection coordinates (NPC) and on to device pixels, and back,
 * for a parallel or perspective view, and clips and draws lines and tool outlines with that
 * mapping. The view setters store their input and run EvaluateViewMapping, which builds the view
 * matrix and its inverse; UpdateComposite then joins them with the global transform. The mapping,
 * clipping and drawing methods read those composites and the viewport, so they depend on the last
 * evaluation that succeeded. Points are row vectors multiplied from the left, so in a product the
 * leftmost matrix acts first.
 */
#include "simulation/scene/CViewWindow.h"

#include <algorithm>
#include <cmath>

namespace simulation {

namespace detail_cviewwindow {

double Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vector3 Cross(const Vector3& a, const Vector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double Length(const Vector3& a) { return std::sqrt(Dot(a, a)); }

// A zero vector comes back unchanged instead of being divided by zero, so callers that need a
// direction test the length first.
Vector3 Normalise(const Vector3& a)
{
    const double l = Length(a);
    return l == 0.0 ? a : Vector3{a.x / l, a.y / l, a.z / l};
}

// Row vector (x, y, z, w) times the matrix, without division.
void TimesMatrix(const double in[4], const Matrix4& m, double out[4])
{
    for (int c = 0; c < 4; ++c)
        out[c] = in[0] * m.m[0][c] + in[1] * m.m[1][c] + in[2] * m.m[2][c] + in[3] * m.m[3][c];
}

// The signed 3 by 3 minor left when `row` and `col` are struck out. r and c list the three
// remaining indices, for instance row 1 gives r = {0, 2, 3}; the sign is negative when row + col
// is odd.
double Cofactor3(const Matrix4& a, int row, int col)
{
    int r[3], c[3];
    for (int i = 0, k = 0; i < 4; ++i)
        if (i != row)
            r[k++] = i;
    for (int j = 0, k = 0; j < 4; ++j)
        if (j != col)
            c[k++] = j;
    auto e = [&](int i, int j) { return a.m[r[i]][c[j]]; };
    const double det = e(0, 0) * (e(1, 1) * e(2, 2) - e(1, 2) * e(2, 1)) -
                       e(0, 1) * (e(1, 0) * e(2, 2) - e(1, 2) * e(2, 0)) +
                       e(0, 2) * (e(1, 0) * e(2, 1) - e(1, 1) * e(2, 0));
    return ((row + col) % 2 == 0) ? det : -det;
}

}  // namespace detail_cviewwindow

using namespace detail_cviewwindow;

// ---- matrices ------------------------------------------------------------------------------

Matrix4 Matrix4::Identity()
{
    Matrix4 r{};
    for (int i = 0; i < 4; ++i)
        r.m[i][i] = 1.0;
    return r;
}

// The offsets sit in the last row because points are row vectors: a point with w = 1 is moved, a
// direction with w = 0 is not.
Matrix4 Matrix4::Translation(double tx, double ty, double tz)
{
    Matrix4 r = Identity();
    r.m[3][0] = tx;
    r.m[3][1] = ty;
    r.m[3][2] = tz;
    return r;
}

Matrix4 Matrix4::Scale(double sx, double sy, double sz)
{
    Matrix4 r = Identity();
    r.m[0][0] = sx;
    r.m[1][1] = sy;
    r.m[2][2] = sz;
    return r;
}

// Adds a z to x and b z to y and leaves z alone. EvaluateViewMapping uses it to tilt a slanted
// projection direction onto the z axis.
Matrix4 Matrix4::Shear(double a, double b)
{
    Matrix4 r = Identity();
    r.m[2][0] = a;
    r.m[2][1] = b;
    return r;
}

// The angle is in radians. A quarter turn takes +y to +z here, +z to +x in RotationY and +x to +y
// in RotationZ; the signs are those for row vectors.
Matrix4 Matrix4::RotationX(double t)
{
    Matrix4 r = Identity();
    r.m[1][1] = std::cos(t);
    r.m[1][2] = std::sin(t);
    r.m[2][1] = -std::sin(t);
    r.m[2][2] = std::cos(t);
    return r;
}

Matrix4 Matrix4::RotationY(double t)
{
    Matrix4 r = Identity();
    r.m[0][0] = std::cos(t);
    r.m[0][2] = -std::sin(t);
    r.m[2][0] = std::sin(t);
    r.m[2][2] = std::cos(t);
    return r;
}

Matrix4 Matrix4::RotationZ(double t)
{
    Matrix4 r = Identity();
    r.m[0][0] = std::cos(t);
    r.m[0][1] = std::sin(t);
    r.m[1][0] = -std::sin(t);
    r.m[1][1] = std::cos(t);
    return r;
}

// Applies this matrix first and b second. The sum builds up in a zeroed local, so `m = m * x` may
// overwrite its own operand.
Matrix4 Matrix4::operator*(const Matrix4& b) const
{
    Matrix4 r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k)
                r.m[i][j] += m[i][k] * b.m[k][j];
    return r;
}

// Divides the cofactors by the determinant, which is expanded along row 0. Only a determinant of
// exactly 0 is refused, and `out` then keeps its old value.
bool Matrix4::Inverse(Matrix4& out) const
{
    double det = 0.0;
    for (int j = 0; j < 4; ++j)
        det += m[0][j] * Cofactor3(*this, 0, j);
    if (det == 0.0)
        return false;
    Matrix4 r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[j][i] = Cofactor3(*this, i, j) / det;
    out = r;
    return true;
}

// ---- set-up ---------------------------------------------------------------------------------

CViewWindow::CViewWindow(int identifier, int left, int top, int right, int bottom)
    : m_nId(identifier), m_left(left), m_top(top), m_right(right), m_bottom(bottom)
{
    Reset();
}

// Restores a parallel view along -z with window and viewport both 0 to 1.2. Traced through
// EvaluateViewMapping this leaves x and y unchanged and negates z, so world (0.6, 0.3, 0) lands at
// NPC (0.6, 0.3, 0).
void CViewWindow::Reset()
{
    m_nHandedness = 2;
    m_nProjection = kParallel;
    m_bFrontClip = m_bBackClip = 0;
    m_bXYClip = 1;
    m_prp = {0, 0, 1};
    m_normalSet = {0, 0, -1};
    m_vrp = {0, 0, 0};
    m_upSet = {0, 1, 0};
    m_dFront = m_dBack = m_dViewPlane = 0;
    m_current = {};
    m_npcExtent = {1.2, 1.2, 0};
    const double window[4] = {0, 1.2, 0, 1.2};
    std::copy(window, window + 4, m_window);
    const double viewport[6] = {0, 1.2, 0, 1.2, 0, 0};
    std::copy(viewport, viewport + 6, m_viewport);
    m_bPlanesSet = 0;
    m_nClipMask = 1;
    m_nErrorFlags = 0;
    // These are the values derived from the settings above; they must agree with them, because
    // EvaluateViewMapping reads them without deriving them again.
    m_n = {0, 0, -1};
    m_origin = {0, 0, 0};
    m_u = {0, 1, 0};
    m_dViewPlaneConstant = m_dFrontPlaneConstant = 0;
    m_local = m_global = m_globalInverse = Matrix4::Identity();
    m_bGlobalInverseValid = 1;
    m_view = m_viewInverse = m_composite = m_compositeInverse = Matrix4::Identity();
    EvaluateViewMapping();
}

// The origin is the reference point moved by the view plane distance along the unit normal. The
// constant is scaled by the length of the normal as it was set, to match dot products with
// m_normalSet: normal (0, 0, -2) and distance 3 give origin z -3 from a zero reference point and
// constant -6.
void CViewWindow::DeriveOrigin()
{
    m_origin = {m_vrp.x + m_dViewPlane * m_n.x, m_vrp.y + m_dViewPlane * m_n.y,
                m_vrp.z + m_dViewPlane * m_n.z};
    m_dViewPlaneConstant = -(m_dViewPlane * Dot(m_n, m_normalSet));
}

// Scaled by the length of the set normal like the view plane constant, so that EvaluateViewMapping
// can add it directly to the dot product of the projection point with m_normalSet.
void CViewWindow::DeriveFrontConstant() { m_dFrontPlaneConstant = -(m_dFront * Dot(m_n, m_normalSet)); }

// As in the other view setters, kOk means that the input was taken. Whether the view as a whole
// can be mapped is told by m_nErrorFlags.
int CViewWindow::SetViewReferencePoint(double x, double y, double z)
{
    m_vrp = {x, y, z};
    DeriveOrigin();
    DeriveFrontConstant();
    EvaluateViewMapping();
    return kOk;
}

// A zero normal is refused before anything changes. m_n must be replaced before the two
// derivations, since both use it together with m_normalSet.
int CViewWindow::SetViewPlaneNormal(double x, double y, double z)
{
    const Vector3 n{x, y, z};
    if (Length(n) == 0.0)
        return kInvalid;
    m_normalSet = n;
    m_n = Normalise(n);
    DeriveOrigin();
    DeriveFrontConstant();
    EvaluateViewMapping();
    return kOk;
}

int CViewWindow::SetViewUpVector(double x, double y, double z)
{
    const Vector3 u{x, y, z};
    if (Length(u) == 0.0)
        return kInvalid;
    m_upSet = u;
    m_u = Normalise(u);
    EvaluateViewMapping();
    return kOk;
}

// Until SetFrontBackDistances has been called, the front and back planes travel with the view
// plane; after that they keep their own distances.
int CViewWindow::SetViewPlaneDistance(double d)
{
    m_dViewPlane = d;
    DeriveOrigin();
    if (m_bPlanesSet == 0) {
        m_dFront = m_dBack = d;
        DeriveFrontConstant();
    }
    EvaluateViewMapping();
    return kOk;
}

// Equal distances are accepted, but a viewport with depth then raises kFlatDepth until the planes
// are parted or the viewport is made flat.
int CViewWindow::SetFrontBackDistances(double front, double back)
{
    if (front > back)
        return kInvalid;
    m_dFront = front;
    m_dBack = back;
    m_bPlanesSet = 1;
    DeriveFrontConstant();
    EvaluateViewMapping();
    return kOk;
}

int CViewWindow::SetProjection(int type, double px, double py, double pz)
{
    if (type == kParallel && px == 0.0 && py == 0.0 && pz == 0.0)
        return kInvalid;
    m_nProjection = type;
    m_prp = {px, py, pz};
    DeriveFrontConstant();
    EvaluateViewMapping();
    return kOk;
}

// An empty or reversed window is refused because EvaluateViewMapping divides by its width and
// height.
int CViewWindow::SetViewMappingWindow(double umin, double umax, double vmin, double vmax)
{
    if (umin >= umax || vmin >= vmax)
        return kInvalid;
    m_window[0] = umin;
    m_window[1] = umax;
    m_window[2] = vmin;
    m_window[3] = vmax;
    EvaluateViewMapping();
    return kOk;
}

// The viewport must have area in x and y but may be flat in z, and must lie within the NPC extent.
// After Reset that extent has depth 0, so a z range other than 0 to 0 is refused until
// SetNpcExtent gives it depth.
int CViewWindow::SetProjectionViewport(double xmin, double xmax, double ymin, double ymax,
                                       double zmin, double zmax)
{
    if (xmin >= xmax || ymin >= ymax || zmin > zmax)
        return kInvalid;
    if (xmin < 0 || ymin < 0 || zmin < 0 || xmax > m_npcExtent.x || ymax > m_npcExtent.y ||
        zmax > m_npcExtent.z)
        return kInvalid;
    const double v[6] = {xmin, xmax, ymin, ymax, zmin, zmax};
    std::copy(v, v + 6, m_viewport);
    EvaluateViewMapping();
    return kOk;
}

// Also resets the viewport to the whole new extent, so a smaller viewport has to be set after this
// call. The negated comparisons refuse NaN as well.
int CViewWindow::SetNpcExtent(double x, double y, double z)
{
    if (!(x > 0 && x <= 1) || !(y > 0 && y <= 1) || !(z >= 0 && z <= 1))
        return kInvalid;
    m_npcExtent = {x, y, z};
    const double v[6] = {0, x, 0, y, 0, z};
    std::copy(v, v + 6, m_viewport);
    m_dSmallerDevice = std::min(m_right - m_left, m_top - m_bottom);
    EvaluateViewMapping();
    return kOk;
}

int CViewWindow::SetNpcExtent(double x, double y)
{
    // The y bound of the two-value form is 0.1, not 1, as the kernel has it.
    if (!(x > 0 && x <= 1) || !(y > 0 && y <= 0.1))
        return kInvalid;
    m_npcExtent = {x, y, 0};
    const double v[6] = {0, x, 0, y, 0, 0};
    std::copy(v, v + 6, m_viewport);
    m_dSmallerDevice = std::min(m_right - m_left, m_top - m_bottom);
    EvaluateViewMapping();
    return kOk;
}

// Only the lowest bit of `on` counts. The mask holds 1 for the x and y limits, 2 for front and 4
// for back; these are not the bits OutCode returns.
int CViewWindow::SetFrontClipping(int on)
{
    m_bFrontClip = on & 1;
    m_nClipMask = m_bFrontClip ? (m_nClipMask | 2) : (m_nClipMask & ~2);
    EvaluateViewMapping();
    return kOk;
}

int CViewWindow::SetBackClipping(int on)
{
    m_bBackClip = on & 1;
    m_nClipMask = m_bBackClip ? (m_nClipMask | 4) : (m_nClipMask & ~4);
    EvaluateViewMapping();
    return kOk;
}

int CViewWindow::SetLineType(int type)
{
    m_nLineType = type;
    return kOk;
}

// A singular matrix is still taken for the forward mapping; the cleared flag keeps UpdateComposite
// from forming a composite inverse with it. The view matrix does not depend on this transform, so
// no new evaluation is needed.
int CViewWindow::SetGlobalTransform(const Matrix4& m)
{
    m_global = m;
    Matrix4 inverse;
    m_bGlobalInverseValid = m.Inverse(inverse) ? 1 : 0;
    if (m_bGlobalInverseValid)
        m_globalInverse = inverse;
    UpdateComposite();
    return kOk;
}

int CViewWindow::SetGlobalTransform2D(const double m[3][3])
{
    Matrix4 g = Matrix4::Identity();
    // Rows and columns 0, 1, 2 of the planar matrix go to 0, 1, 3, so its offsets reach the
    // translation row: m[2][0] = 5 becomes g.m[3][0] = 5. The z row and column stay those of the
    // identity.
    const int at[3] = {0, 1, 3};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            g.m[at[i]][at[j]] = m[i][j];
    return SetGlobalTransform(g);
}

// ---- evaluation ------------------------------------------------------------------------------

int CViewWindow::EvaluateViewMapping()
{
    const Vector3 nxu = Cross(m_n, m_u);
    const double prpN = Dot(m_prp, m_normalSet);
    int flags = 0;
    if (nxu.x == 0.0 && nxu.y == 0.0 && nxu.z == 0.0)
        flags |= kNormalParallelToUp;
    if (m_nProjection == kPerspective && prpN + m_dFrontPlaneConstant > 0)
        flags |= kEyeBeyondFrontPlane;
    if (m_nProjection == kParallel && prpN == 0.0)
        flags |= kProjectionInViewPlane;
    if (m_nProjection == kPerspective && prpN + m_dViewPlaneConstant >= 0)
        flags |= kEyeOnViewPlane;
    if (m_dFront == m_dBack && m_viewport[4] != m_viewport[5])
        flags |= kFlatDepth;
    m_nErrorFlags = flags;
    if (flags != 0)
        return flags;

    // Planes closer than 0.001 would make the depth scale divide by almost zero, so the front is
    // taken one unit nearer: front and back both 5 give fn = 4 and a divisor of 1.
    const double fn = std::fabs(m_dFront - m_dBack) > 0.001 ? m_dFront : m_dFront - 1.0;
    // Builds the view axes from the normal and up vector. Up need not be perpendicular to the
    // normal: vPrime is its direction within the view plane. The parallel check above ensures that
    // the cross product is not zero.
    const Vector3 uPrime = Normalise(Cross(m_n, m_u));
    const Vector3 vPrime = Cross(uPrime, m_n);
    Matrix4 r = Matrix4::Identity();
    const Vector3 cols[3] = {uPrime, vPrime, {-m_n.x, -m_n.y, -m_n.z}};
    for (int c = 0; c < 3; ++c) {
        r.m[0][c] = cols[c].x;
        r.m[1][c] = cols[c].y;
        r.m[2][c] = cols[c].z;
    }
    const double umin = m_window[0], umax = m_window[1], vmin = m_window[2], vmax = m_window[3];
    Matrix4 m;
    if (m_nProjection == kParallel) {
        m = Matrix4::Translation(-m_origin.x, -m_origin.y, -m_origin.z) * r;
        if (m_nHandedness == 2)
            m = m * Matrix4::Scale(1, 1, -1);
        // The projection direction has w = 0, so the translation in m does not affect it.
        const double p[4] = {m_prp.x, m_prp.y, m_prp.z, 0.0};
        double q[4];
        TimesMatrix(p, m, q);
        if (q[2] == 0.0)
            return m_nErrorFlags = kProjectionInViewPlane;
        // Cancels the sideways part of the projection direction: q = (1, 0, -2) gives a shear of
        // 0.5 and x = 1 + 0.5 * -2 = 0. Points along one projector then share x and y.
        m = m * Matrix4::Shear(-q[0] / q[2], -q[1] / q[2]);
        // Moves the window's lower corner and the front plane to 0; the scale after it brings the
        // window to 0 to 1 and, when the planes are apart, the back plane to z = 1.
        m = m * Matrix4::Translation(-umin, -vmin, -(m_dFront - m_dViewPlane));
        m = m * Matrix4::Scale(1 / (umax - umin), 1 / (vmax - vmin), 1 / (m_dBack - fn));
    } else {
        // Puts the eye, which is given relative to the view origin, at the coordinate origin, so
        // that the later division by depth projects towards it.
        m = Matrix4::Translation(-(m_prp.x + m_origin.x), -(m_prp.y + m_origin.y),
                                 -(m_prp.z + m_origin.z)) *
            r;
        if (m_nHandedness == 2)
            m = m * Matrix4::Scale(1, 1, -1);
        const double o[4] = {m_origin.x, m_origin.y, m_origin.z, 1.0};
        double q[4];
        TimesMatrix(o, m, q);
        const double ou = q[0], ov = q[1], on = q[2];
        if (on == 0.0)
            return m_nErrorFlags = kEyeOnViewPlane;
        // Brings the line from the eye through the window's centre onto the z axis, so that an
        // off-centre window becomes a symmetric pyramid.
        m = m * Matrix4::Shear(-((umin + umax) / 2 + ou) / on, -((vmin + vmax) / 2 + ov) / on);
        // d is the depth of the back plane from the eye. The scale puts that plane at z = 1 and
        // the pyramid's sides at |x| = z and |y| = z.
        const double d = on + m_dBack - m_dViewPlane;
        m = m * Matrix4::Scale(2 * on / ((umax - umin) * d), 2 * on / ((vmax - vmin) * d), 1 / d);
        // zf is the front plane's depth in those units. With the matrix p the division by w = z
        // sends zf to 0 and 1 to 1: on = 4, view plane 0, front -2 and back 4 give d = 8 and zf =
        // 0.25, and the view plane at z = 0.5 lands at 0.25 / (0.75 * 0.5) = 0.67.
        const double zf = (on + fn - m_dViewPlane) / d;
        Matrix4 p = Matrix4::Identity();
        p.m[2][2] = 1 / (1 - zf);
        p.m[3][2] = -zf / (1 - zf);
        p.m[2][3] = 1;
        p.m[3][3] = 0;
        // The shift by 1 is multiplied by w, so after the division x and y go from -1 to 1 into 0
        // to 1.
        m = m * p * Matrix4::Translation(1, 1, 0) * Matrix4::Scale(0.5, 0.5, 1);
    }
    const double* v = m_viewport;
    // A flat viewport keeps a depth scale of 1, since a scale of 0 would make the view matrix
    // singular and leave nothing to invert.
    const double depth = v[4] == v[5] ? 1.0 : v[5] - v[4];
    m_view = m * Matrix4::Scale(v[1] - v[0], v[3] - v[2], depth) * Matrix4::Translation(v[0], v[2], v[4]);
    m_view.Inverse(m_viewInverse);
    UpdateComposite();
    return 0;
}

// The global transform acts before the view, so the inverses are joined in the opposite order.
// This must run after a change to either matrix.
void CViewWindow::UpdateComposite()
{
    m_composite = m_global * m_view;
    if (m_bGlobalInverseValid)
        m_compositeInverse = m_viewInverse * m_globalInverse;
}

// ---- mapping -----------------------------------------------------------------------------------

Vector3 CViewWindow::Transform(const Vector3& p, const Matrix4& m) const
{
    const double in[4] = {p.x, p.y, p.z, 1.0};
    double out[4];
    TimesMatrix(in, m, out);
    // A w of 0 has no finite image; dividing by 1 instead avoids the division by zero.
    const double w = out[3] == 0.0 ? 1.0 : out[3];
    return {out[0] / w, out[1] / w, out[2] / w};
}

bool CViewWindow::InViewport(const Vector3& p) const
{
    return p.x >= m_viewport[0] && p.x <= m_viewport[1] && p.y >= m_viewport[2] &&
           p.y <= m_viewport[3];
}

// `npc` is filled before the tests, so the caller has the coordinates with kInvalid too. The local
// transform is not applied here, unlike in WorldToDevice and the line methods.
int CViewWindow::WorldToNpc(const Vector3& world, Vector3& npc) const
{
    npc = Transform(world, m_composite);
    if ((m_nClipMask & 1) && !InViewport(npc))
        return kInvalid;
    if ((m_bFrontClip && npc.z < m_viewport[4]) || (m_bBackClip && npc.z > m_viewport[5]))
        return kOk;
    if (m_nProjection == kPerspective && Dot(m_prp, m_normalSet) > Dot(world, m_normalSet))
        return kInvalid;
    return kOk;
}

int CViewWindow::NpcToWorld(const Vector3& npc, Vector3& world) const
{
    Vector3 p = npc;
    // A flat viewport has just one valid depth, so the caller's z is replaced rather than tested.
    if (m_viewport[4] == m_viewport[5])
        p.z = m_viewport[4];
    if (!InViewport(p) || p.z < m_viewport[4] || p.z > m_viewport[5])
        return kInvalid;
    world = Transform(p, m_compositeInverse);
    return kOk;
}

int CViewWindow::NpcToWorld(double x, double y, Vector3& world) const
{
    return NpcToWorld({x, y, m_viewport[4]}, world);
}

// The device rectangle spans NPC 0 to 1. Signed differences handle a y axis that grows downwards:
// with left 0, right 200, top 0 and bottom 100, pixel (50, 75) gives (0.25, -25 / -100 = 0.25).
// The depth is set to the viewport's near limit.
int CViewWindow::DeviceToNpc(int x, int y, Vector3& npc) const
{
    const double width = m_right - m_left, height = m_top - m_bottom;
    if (width == 0.0 || height == 0.0)
        return kInvalid;
    npc = {(x - m_left) / width, (y - m_bottom) / height, m_viewport[4]};
    return InViewport(npc) ? kOk : kInvalid;
}

int CViewWindow::DeviceToWorld(int x, int y, Vector3& world) const
{
    Vector3 npc;
    if (DeviceToNpc(x, y, npc) != kOk)
        return kInvalid;
    world = Transform(npc, m_compositeInverse);
    return kOk;
}

// Nothing is clipped, so the result may lie outside the device rectangle. The casts drop the
// fraction towards zero: 200 pixels times 0.257 is 51.4 and gives 51.
platform::Point CViewWindow::WorldToDevice(const Vector3& world) const
{
    const Vector3 npc = Transform(Transform(world, m_local), m_composite);
    return {m_left + static_cast<int>((m_right - m_left) * npc.x),
            m_bottom + static_cast<int>((m_top - m_bottom) * npc.y)};
}

// ---- clipping ----------------------------------------------------------------------------------

int CViewWindow::OutCode(const Vector3& p) const
{
    int code = 0;
    if (m_nClipMask & 1) {
        if (p.y > m_viewport[3])
            code |= 1;
        if (p.y < m_viewport[2])
            code |= 2;
        if (p.x > m_viewport[1])
            code |= 4;
        if (p.x < m_viewport[0])
            code |= 8;
    }
    if (m_bBackClip && p.z > m_viewport[5])
        code |= 16;
    if (m_bFrontClip && p.z < m_viewport[4])
        code |= 32;
    return code;
}

// Cuts the segment in place and returns 1 when a part is visible, 0 when none is; the ends may
// already have moved when it returns 0. From (0.5, 0.5) to (1.5, 0.5) with x limited to 1, the
// second end has code 4, t = -0.5 / -1 = 0.5, and it becomes (1, 0.5).
int CViewWindow::ClipSegment(Vector3& a, Vector3& b) const
{
    int ca = OutCode(a), cb = OutCode(b);
    if ((ca | cb) == 0)
        return 1;
    // Both ends are beyond the same limit, so no point between them can be visible.
    if (ca & cb)
        return 0;
    for (int bit : {1, 2, 4, 8, 16, 32}) {
        if (((ca ^ cb) & bit) == 0)
            continue;
        Vector3& p = (ca & bit) ? a : b;
        const Vector3& q = (ca & bit) ? b : a;
        // The coordinate and limit the bit stands for.
        const int axis = (bit == 1 || bit == 2) ? 1 : (bit == 4 || bit == 8) ? 0 : 2;
        const double limit = bit == 1 ? m_viewport[3] : bit == 2 ? m_viewport[2]
                           : bit == 4 ? m_viewport[1] : bit == 8 ? m_viewport[0]
                           : bit == 16 ? m_viewport[5] : m_viewport[4];
        const double pa[3] = {p.x, p.y, p.z}, qa[3] = {q.x, q.y, q.z};
        // Exactly one end is beyond this limit, so the two coordinates differ and the divisor is
        // not zero.
        const double t = (limit - pa[axis]) / (qa[axis] - pa[axis]);
        double r[3];
        // The clipped coordinate is set to the limit itself; an interpolated value could round to
        // just outside and be flagged again by OutCode.
        for (int i = 0; i < 3; ++i)
            r[i] = i == axis ? limit : pa[i] + t * (qa[i] - pa[i]);
        p = {r[0], r[1], r[2]};
        ca = OutCode(a);
        cb = OutCode(b);
        if ((ca | cb) == 0)
            return 1;
        if (ca & cb)
            return 0;
    }
    return (ca | cb) == 0 ? 1 : 0;
}

// ---- line drawing --------------------------------------------------------------------------------

void CViewWindow::MoveRelative(double dx, double dy, double dz)
{
    m_current = {m_current.x + dx, m_current.y + dy, m_current.z + dz};
}

int CViewWindow::LineTo(const Vector3& p)
{
    // The device output of this system draws nothing: the segment is only
    // mapped and clipped, and the current point moves on.
    Vector3 a = Transform(Transform(m_current, m_local), m_composite);
    Vector3 b = Transform(Transform(p, m_local), m_composite);
    if (m_nClipMask != 0)
        ClipSegment(a, b);
    m_current = p;
    return 1;
}

int CViewWindow::LineRelative(double dx, double dy, double dz)
{
    return LineTo({m_current.x + dx, m_current.y + dy, m_current.z + dz});
}

// The first line starts at the current point, not at the first element. With `relative` each
// element is an offset from the one before: from (1, 1, 0), offsets (2, 0, 0) and (0, 3, 0) end at
// (3, 4, 0).
int CViewWindow::Polyline(const std::vector<Vector3>& points, bool relative)
{
    if (points.empty())
        return kTooFewPoints;
    for (const Vector3& p : points) {
        if (relative)
            LineRelative(p.x, p.y, p.z);
        else
            LineTo(p);
    }
    return 1;
}

void CViewWindow::DrawLine3(const Vector3& a3, const Vector3& b3, platform::DeviceContext& dc,
                            platform::COLORREF colour) const
{
    Vector3 a = Transform(Transform(a3, m_local), m_composite);
    Vector3 b = Transform(Transform(b3, m_local), m_composite);
    // Leaving here happens before the pen or drawing mode is touched, so there is nothing to
    // restore.
    if (m_nClipMask != 0 && ClipSegment(a, b) == 0)
        return;
    const double width = m_right - m_left, height = m_top - m_bottom;
    // Line types other than 1 to 3 give -1: the pen already in the context is kept and `colour`
    // has no effect.
    const int style = m_nLineType == 1 ? platform::PS_SOLID
                    : m_nLineType == 2 ? platform::PS_DOT
                    : m_nLineType == 3 ? platform::PS_DASHDOT : -1;
    platform::Pen old;
    if (style >= 0)
        old = dc.SelectPen(platform::Pen{style, 1, colour});
    const int rop = dc.SetROP2(platform::R2_COPYPEN);
    dc.MoveTo(static_cast<int>(width * a.x) + m_left, static_cast<int>(height * a.y) + m_bottom);
    dc.LineTo(static_cast<int>(width * b.x) + m_left, static_cast<int>(height * b.y) + m_bottom);
    dc.SetROP2(rop);
    if (style >= 0)
        dc.SelectPen(old);
}

// ---- outline segments ------------------------------------------------------------------------------

void CViewWindow::SetOutlineOrigin(double x, double y)
{
    m_outlineOrigin = WorldToDevice({x, y, 0});
    m_mirrorOrigin = WorldToDevice({x, -y, 0});
}

// Stores offsets between mapped pixels, so the outline can be drawn elsewhere without mapping it
// again: origin (120, 80) and end (130, 75) give (10, -5). The offsets do not follow a later
// change of the view; the outline must then be cleared and added again. Kinds 1 to 6 get no mirror
// image.
void CViewWindow::AddOutlineSegment(double x1, double y1, double x2, double y2, int kind)
{
    const platform::Point a = WorldToDevice({x1, y1, 0}), b = WorldToDevice({x2, y2, 0});
    m_outline.push_back({a.x - m_outlineOrigin.x, a.y - m_outlineOrigin.y, b.x - m_outlineOrigin.x,
                         b.y - m_outlineOrigin.y});
    if (kind >= 1 && kind <= 6)
        return;
    const platform::Point c = WorldToDevice({x1, -y1, 0}), d = WorldToDevice({x2, -y2, 0});
    m_mirror.push_back({c.x - m_mirrorOrigin.x, c.y - m_mirrorOrigin.y, d.x - m_mirrorOrigin.x,
                        d.y - m_mirrorOrigin.y});
}

void CViewWindow::ClearOutline()
{
    m_outline.clear();
    m_mirror.clear();
}

namespace detail_cviewwindow {

// A missing first end skips the move, so the line continues from the context's current position; a
// missing second end only moves there. Just the x value carries the mark.
void DrawSegments(const std::vector<CScreenSegment>& list, platform::DeviceContext& dc, int dx, int dy)
{
    for (const CScreenSegment& s : list) {
        if (s.x1 != kMissingEnd)
            dc.MoveTo(s.x1 + dx, s.y1 + dy);
        if (s.x2 != kMissingEnd)
            dc.LineTo(s.x2 + dx, s.y2 + dy);
    }
}

}  // namespace detail_cviewwindow

void CViewWindow::DrawOutline(platform::DeviceContext& dc, int dx, int dy)
{
    // The flag suppresses a single drawing of the outline and is used up by it; DrawMirrorOutline
    // does not look at it.
    if (m_bSkipOnce) {
        m_bSkipOnce = 0;
        return;
    }
    DrawSegments(m_outline, dc, dx, dy);
}

void CViewWindow::DrawMirrorOutline(platform::DeviceContext& dc, int dx, int dy) const
{
    DrawSegments(m_mirror, dc, dx, dy);
}

}  // namespace simulation
