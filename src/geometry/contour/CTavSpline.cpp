// The spline entity: fit points, fitting through the curve library, fit
// point editing, archive, transforms and the fit point markers.
#include "geometry/contour/CTavSpline.h"

#include <algorithm>
#include <string>
#include <utility>

#include "geometry/entities/CDcPenScope.h"
#include "geometry/entities/CEntityView.h"
#include "geometry/entities/CPointList.h"
#include "geometry/entities/CTavLine.h"
#include "platform/base/DrawingTarget.h"
#include "platform/base/Archive.h"
#include "platform/base/ClassRegistry.h"

// Turns a list of fit points into a chain of line members by calling whatever Fitting object is
// installed, and lets the user edit those points. FitThroughContour takes the points from another
// contour, while the insert, move and remove calls change the list at the selected point and go on
// to Refit; both paths end in FitAndBuild. The resulting lines are stored as ordinary contour
// members, so archiving and drawing need no new fit. Transforms change points and lines alike,
// which lets a later Refit rebuild the curve where it now lies. A Fitting must be installed before
// a fit, and a point selected before an edit.
TAVO_IMPLEMENT_SERIAL(CTavSpline, platform::VERSIONABLE_SCHEMA | 5)

namespace detail_tavSpline {

CTavSpline::Fitting*& InstalledFitting()
{
    // A static inside the function exists from the first call on, so the pointer can be installed
    // whatever the start-up order of other static objects. The returned reference lets the setter
    // and the getter share this one variable.
    static CTavSpline::Fitting* fitting = nullptr;
    return fitting;
}

// The message shown when the fitting of a kind fails.
const char* FailureText(int kind)
{
    switch (kind) {
    case CTavSpline::KIND_CUBIC: return "Failed to fit a cubic spline";
    case CTavSpline::KIND_BEZIER: return "Failed to fit a Bezier spline";
    case CTavSpline::KIND_BSPLINE_FIT: return "Failed to fair a BSpline curve";
    case CTavSpline::KIND_BSPLINE_FAIR: return "Failed to fair a BSpline fit";
    case CTavSpline::KIND_NURBS_FIT: return "Failed to fair a NURBS fair";
    case CTavSpline::KIND_NURBS_FAIR: return "Failed to fair a NURBS fit";
    default: return "Unknown spline type !!";
    }
}


// A fit point is a whole CPointList record of which only m_firstPoint is used here; as a record it
// can go through the archive's object list and be cloned.
std::unique_ptr<CPointList> FitPointAt(double x, double y, double z)
{
    auto record = std::make_unique<CPointList>();
    record->m_firstPoint = {x, y, z};
    return record;
}

constexpr int kMarkerPixels = 5;       // half the side of a fit point's square
constexpr int kSelectedPixels = 10;    // half the side of the selected point's mark
constexpr double kMarkerUnits = 5.0;   // half the side of the OpenGL square
// A COLORREF holds red in its lowest byte, so 0x0000FF is red and not blue.
constexpr platform::COLORREF kPureRed = 0x0000FF;

}  // namespace detail_tavSpline

void RegisterSplineClass()
{
    platform::ClassRegistry::Global().Register(CTavSpline::classInfo);
}

void SetSplineFitting(CTavSpline::Fitting* fitting)
{
    detail_tavSpline::InstalledFitting() = fitting;
}

CTavSpline::Fitting* GetSplineFitting()
{
    return detail_tavSpline::InstalledFitting();
}

CTavSpline::CTavSpline() = default;

CTavSpline::~CTavSpline() = default;

// ---- fitting ----------------------------------------------------------------------

void CTavSpline::RemoveLineMembers()
{
    auto& list = m_members.Entities();
    // Only lines are taken out; members of other types survive a refit. Erasing hands back the
    // following position, so the loop steps on by itself only when nothing was removed.
    for (auto it = list.begin(); it != list.end();)
        it = (*it)->GetType() == ENTITY_LINE ? list.erase(it) : std::next(it);
}

void CTavSpline::SetFitPointsFromContour(const CContour& contour)
{
    const auto& members = contour.GetMemberList().Entities();
    // An empty contour leaves the present fit points as they are.
    if (members.empty())
        return;
    m_fitPoints.clear();
    rxyzcoord_record p;
    // One start point and then the end of each member: a chain of 3 members gives 4 fit points.
    // The inner starts are not read, so the members are taken to run head to tail. Heights are set
    // to 0.
    members.front()->GetStartPoint(p);
    m_fitPoints.push_back(detail_tavSpline::FitPointAt(p.x, p.y, 0.0));
    for (const auto& member : members) {
        member->GetEndPoint(p);
        m_fitPoints.push_back(detail_tavSpline::FitPointAt(p.x, p.y, 0.0));
    }
}

int CTavSpline::FitThroughContour(const CContour& contour, int kind)
{
    RemoveLineMembers();
    SetFitPointsFromContour(contour);
    // A single member would supply only two points, so at least two members are required.
    if (contour.GetMemberCount() < 2) {
        m_strFitMessage = "Spline cannot be fit on the given points.";
        return 0;
    }
    Fitting* fitting = GetSplineFitting();
    const double first = 0.1, second = 1.0;
    // The pointers refer to local variables, so a Fitting that needs the values after this method
    // returns must copy them.
    if (fitting)
        fitting->SetFairingParameters(&first, &second);
    if (!FitAndBuild(kind))
        return 0;
    // The kind is stored only after success, because Refit uses the stored one for every later
    // edit.
    m_nSplineKind = kind;
    return 1;
}

int CTavSpline::Refit()
{
    RemoveLineMembers();
    if (m_fitPoints.empty())
        return 0;
    return FitAndBuild(m_nSplineKind);
}

int CTavSpline::FitAndBuild(int kind)
{
    m_strFitMessage.clear();
    // Kinds 1 to 6 pass. A 0 or a 7 stops here, before the library is asked, and FailureText
    // answers with its default text.
    if (kind < KIND_CUBIC || kind > KIND_NURBS_FAIR) {
        m_strFitMessage = detail_tavSpline::FailureText(kind);
        return 0;
    }
    std::vector<double> x, y, z;
    for (const auto& record : m_fitPoints) {
        x.push_back(record->m_firstPoint.x);
        y.push_back(record->m_firstPoint.y);
        // The fit is done in the plane: a height kept in a fit point, as InsertFitPoint may store,
        // is not handed on.
        z.push_back(0.0);
    }
    const auto n = static_cast<std::uint32_t>(x.size());
    std::vector<double> cx, cy, cz;
    std::uint32_t count = 0;
    Fitting* fitting = GetSplineFitting();
    // The order matters, as Fit works on the data set just before it. With no Fitting installed,
    // or with the data refused, the chain of conditions stops and Fit is not called. The sample
    // count asked for is twice the number of points, so 4 points ask for 8.
    const bool fitted = fitting && fitting->SetFitData(x, y, z, n, 2 * n) &&
                        fitting->Fit(kind, cx, cy, cz, &count);
    if (!fitted) {
        m_strFitMessage = detail_tavSpline::FailureText(kind);
        return 0;
    }
    // The smallest of the three sizes bounds the loop, so a count larger than the arrays cannot
    // lead past their ends. Eight curve points give 7 lines; 0 or 1 point gives none, since the
    // loop starts at 1.
    const std::size_t m = std::min<std::size_t>({count, cx.size(), cy.size()});
    for (std::size_t i = 1; i < m; ++i)
        AppendLineFromPoints({cx[i - 1], cy[i - 1], 0.0}, {cx[i], cy[i], 0.0});
    return 1;
}

// ---- fit point editing --------------------------------------------------------------

int CTavSpline::SelectFitPoint(const rxyzcoord_record& p, double tolerance)
{
    for (std::size_t i = 0; i < m_fitPoints.size(); ++i) {
        const rxyzcoord_record& q = m_fitPoints[i]->m_firstPoint;
        // The test is a square with its borders included, not a circle: around (10, 10) with
        // tolerance 2, a point at (12, 8) is hit. The first hit in list order wins, and a miss
        // keeps the earlier selection.
        if (q.x >= p.x - tolerance && q.x <= p.x + tolerance && q.y >= p.y - tolerance &&
            q.y <= p.y + tolerance) {
            m_nSelectedFitPoint = static_cast<int>(i);
            return 1;
        }
    }
    return 0;
}

int CTavSpline::InsertFitPoint(const rxyzcoord_record& p)
{
    if (m_nSelectedFitPoint < 0 || m_nSelectedFitPoint >= static_cast<int>(m_fitPoints.size()))
        return 0;
    // The new point goes behind the selected one: with index 1 selected it becomes index 2 and the
    // later points shift up by one.
    m_fitPoints.insert(m_fitPoints.begin() + m_nSelectedFitPoint + 1,
                       detail_tavSpline::FitPointAt(p.x, p.y, p.z));
    if (!Refit())
        return 0;
    // The selection is dropped only after a successful refit, so the next edit needs a new
    // SelectFitPoint.
    m_nSelectedFitPoint = -1;
    return 1;
}

int CTavSpline::MoveFitPoint(const rxyzcoord_record& p)
{
    if (m_nSelectedFitPoint < 0 || m_nSelectedFitPoint >= static_cast<int>(m_fitPoints.size()))
        return 0;
    m_fitPoints[m_nSelectedFitPoint]->m_firstPoint = p;
    if (!Refit())
        return 0;
    m_nSelectedFitPoint = -1;
    return 1;
}

int CTavSpline::RemoveFitPoint()
{
    if (m_nSelectedFitPoint < 0 || m_nSelectedFitPoint >= static_cast<int>(m_fitPoints.size()))
        return 0;
    // Removing the only point makes Refit return 0 on the empty list; the index then left at 0 is
    // refused by the range test above on the next call.
    m_fitPoints.erase(m_fitPoints.begin() + m_nSelectedFitPoint);
    if (!Refit())
        return 0;
    m_nSelectedFitPoint = -1;
    return 1;
}

// ---- archive and copies ----------------------------------------------------------------

void CTavSpline::Serialize(platform::Archive& ar)
{
    // Kind, fit points and then the contour part form the record; both branches must keep this
    // order.
    if (ar.IsStoring()) {
        ar << m_nSplineKind;
        platform::WriteObjectList(ar, m_fitPoints);
    } else {
        ar >> m_nSplineKind;
        m_fitPoints.clear();
        platform::ReadObjectList(ar, m_fitPoints);
        // The index belonged to the replaced list and means nothing for the loaded one.
        m_nSelectedFitPoint = -1;
    }
    CContour::Serialize(ar);
}

std::unique_ptr<CTavEntity> CTavSpline::Clone() const
{
    // The copy constructor is deleted, so a new field has to be added here by hand. Members and
    // fit points are cloned one by one and shared with nobody; the selection and the fit message
    // start afresh.
    auto copy = std::make_unique<CTavSpline>();
    copy->m_nLayerId = m_nLayerId;
    copy->m_nId = m_nId;
    copy->m_nRefCount = m_nRefCount;
    copy->m_nOrientationCode = m_nOrientationCode;
    copy->m_nWinding = m_nWinding;
    copy->m_nArchivedId = m_nArchivedId;
    copy->m_nBlankCharacter = m_nBlankCharacter;
    copy->m_maxCorner = m_maxCorner;
    copy->m_minCorner = m_minCorner;
    copy->m_nSplineKind = m_nSplineKind;
    copy->m_nLineStyle = m_nLineStyle;
    copy->m_color = m_color;
    copy->m_nLineWidth = m_nLineWidth;
    copy->AppendClonesOf(*this);
    for (const auto& record : m_fitPoints)
        copy->m_fitPoints.push_back(record->Clone());
    return copy;
}

// ---- transforms -----------------------------------------------------------------------------

void CTavSpline::Move(double dx, double dy)
{
    CContour::Move(dx, dy);
    // The fit points must follow the lines, or the next Refit would bring the curve back to its
    // old place.
    for (auto& record : m_fitPoints) {
        record->m_firstPoint.x += dx;
        record->m_firstPoint.y += dy;
    }
}

void CTavSpline::Mirror(double x0, double y0, double z0, double angle)
{
    CContour::Mirror(x0, y0, z0, angle);
    for (auto& record : m_fitPoints)
        MirrorPoint(record->m_firstPoint, x0, y0, z0, angle);
}

void CTavSpline::Scale(double x0, double y0, double z0, double factor)
{
    CContour::Scale(x0, y0, z0, factor);
    for (auto& record : m_fitPoints)
        ScalePoint(record->m_firstPoint, x0, y0, z0, factor);
}

void CTavSpline::Rotate(double x0, double y0, double z0, double angle)
{
    CContour::Rotate(x0, y0, z0, angle);
    for (auto& record : m_fitPoints)
        RotatePoint(record->m_firstPoint, x0, y0, z0, angle);
}

// ---- drawing --------------------------------------------------------------------------------

void CTavSpline::DrawMarkersDC(platform::DeviceContext* dc, int style, int width,
                               platform::COLORREF color) const
{
    using namespace detail_tavSpline;
    // The view converts drawing coordinates to those of the device context, so without an active
    // view no marker can be placed.
    CEntityView* view = GetActiveEntityView();
    if (!dc || !view)
        return;
    CDcPenScope pen(dc, style, width, color);
    const platform::Brush previous = dc->SelectBrush(platform::Brush{});
    for (std::size_t i = 0; i < m_fitPoints.size(); ++i) {
        const platform::Point q = view->UCtoLP(m_fitPoints[i]->m_firstPoint);
        dc->Rectangle(q.x - kMarkerPixels, q.y - kMarkerPixels, q.x + kMarkerPixels,
                      q.y + kMarkerPixels);
        // The mark is filled after the square and covers it: for a point at (100, 100) the square
        // spans 90 to 110 in the mark and 95 to 105 in the marker.
        if (static_cast<int>(i) == m_nSelectedFitPoint)
            dc->FillSolidRect(platform::Rect{q.x - kSelectedPixels, q.y - kSelectedPixels,
                                             q.x + kSelectedPixels, q.y + kSelectedPixels},
                              kPureRed);
    }
    // The context belongs to the caller and gets its former brush back.
    dc->SelectBrush(previous);
}

// Width comes before style here, the reverse of DrawGLColored; both are int, so swapped arguments
// would still compile.
void CTavSpline::DrawMarkersGL(platform::DrawingTarget& gl, int width, platform::COLORREF color,
                               int style) const
{
    using detail_tavSpline::kMarkerUnits;
    const unsigned long colour = color;
    const float thickness = static_cast<float>(width);
    const unsigned int lineStyle = static_cast<unsigned int>(style);
    const double z = 0.0;
    for (const auto& record : m_fitPoints) {
        // The offset is added to the untransformed coordinates, so the square is 10 drawing units
        // wide, whereas DrawMarkersDC counts in pixels.
        const double x0 = record->m_firstPoint.x - kMarkerUnits, x1 = record->m_firstPoint.x + kMarkerUnits;
        const double y0 = record->m_firstPoint.y - kMarkerUnits, y1 = record->m_firstPoint.y + kMarkerUnits;
        gl.DrawLine(x0, y0, z, x1, y0, z, colour, thickness, lineStyle);
        gl.DrawLine(x1, y0, z, x1, y1, z, colour, thickness, lineStyle);
        gl.DrawLine(x1, y1, z, x0, y1, z, colour, thickness, lineStyle);
        gl.DrawLine(x0, y1, z, x0, y0, z, colour, thickness, lineStyle);
    }
}

void CTavSpline::DrawDC(platform::DeviceContext* dc)
{
    if (DrawsNothing())
        return;
    DrawMarkersDC(dc, m_nLineStyle, m_nLineWidth, m_color);
}

void CTavSpline::DrawWithPen(platform::DeviceContext* dc, int style, int width,
                             platform::COLORREF color)
{
    // Without fit points nothing is drawn, even if the contour holds members.
    if (DrawsNothing())
        return;
    DrawMarkersDC(dc, style, width, color);
    for (auto& member : m_members.Entities())
        member->DrawWithPen(dc, style, width, color);
}

void CTavSpline::DrawWithMirror(int /*ignored*/, platform::DeviceContext* dc, int mirror)
{
    DrawDC(dc);
    if (mirror != 1)
        return;
    // The spline itself is mirrored, drawn and mirrored back. The second call undoes the first, as
    // a reflection about the same axis is its own inverse; without it the drawing would change.
    Mirror(0.0, 0.0, 0.0, 0.0);
    DrawDC(dc);
    Mirror(0.0, 0.0, 0.0, 0.0);
}

void CTavSpline::DrawGL(platform::DrawingTarget& gl)
{
    DrawGLColored(gl, m_nLineStyle, m_nLineWidth, m_color);
}

void CTavSpline::DrawGLColored(platform::DrawingTarget& gl, int style, int width,
                               platform::COLORREF color)
{
    if (DrawsNothing())
        return;
    DrawMarkersGL(gl, width, color, style);
    for (auto& member : m_members.Entities())
        member->DrawGLColored(gl, style, width, color);
}
