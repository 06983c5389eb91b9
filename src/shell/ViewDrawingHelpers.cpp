// The main view's GDI feedback helpers: the rubber box of a window, the
// direction arrow and the test of a length against the pixel grid.
#include <cmath>
#include <cstdlib>

#include "geometry/math/MathCore.h"
#include "platform/base/DeviceContext.h"
#include "shell/CTAVOView.h"
#include "shell/CommandTable.h"

namespace detail_viewdrawinghelpers {

// Arm length in logical units, applied after the conversion from user coordinates, so the arrow
// keeps its size at any zoom.
constexpr int kArrowArm = 30;

}  // namespace detail_viewdrawinghelpers

void CTAVOView::DrawRubberBox(platform::DeviceContext* pDC)
{
    using namespace detail_viewdrawinghelpers;
    if (pDC == nullptr)
        return;
    rxyzcoord_record start{}, end{};
    m_TempLine.GetStartPoint(start);
    m_TempLine.GetEndPoint(end);
    const bool alwaysSolid = commands::Rules(m_nCurrentCommand).solidRubberBox;
    // The direction is compared in user coordinates: from x = 10 to x = 4 the box is dotted, to x
    // = 25 solid. Equal x counts as dotted, unless the command's rule asks for solid.
    const int style = !alwaysSolid && end.x <= start.x ? platform::PS_DOT : platform::PS_SOLID;
    CPoint a, b;
    UCtoLP(start, &a);
    UCtoLP(end, &b);
    const platform::Pen old = pDC->SelectPen(platform::Pen{style, 1, 0xFFFFFF});
    // The first corner is repeated because Polyline does not close the figure itself.
    const platform::Point corners[5] = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}, {a.x, a.y}};
    pDC->Polyline(corners, 5);
    pDC->SelectPen(old);
}

// Draws two arms that meet at the tip, 30 degrees to either side of the computed angle. Turn 1
// takes 90 degrees off that angle, turn 2 adds 90, and other values leave it alone.
void CTAVOView::DrawDirectionArrow(platform::DeviceContext* pDC, const rxyzcoord_record& tip,
                                   const rxyzcoord_record& other, int turn)
{
    if (pDC == nullptr)
        return;
    double angle = GetAngle(1, tip, other);
    if (turn == 1)
        angle -= 90.0;
    else if (turn == 2)
        angle += 90.0;
    // Brings the angle into 0 up to but not including 360: 30 with turn 1 gives -60, then 300.
    while (angle >= 360.0)
        angle -= 360.0;
    while (angle < 0.0)
        angle += 360.0;
    CPoint at;
    UCtoLP(tip, &at);
    // The arms are laid out in logical units, whose y grows downwards.
    const rxyzcoord_record origin{double(at.x), double(at.y), 0.0};
    rxyzcoord_record arm1{}, arm2{};
    // The angle is negated for the downward y: at 90 the arms lie at -120 and -60.
    GetPolarPoint(0, origin, detail_viewdrawinghelpers::kArrowArm, -(angle + 30.0), &arm1);
    GetPolarPoint(0, origin, detail_viewdrawinghelpers::kArrowArm, -(angle - 30.0), &arm2);
    const platform::Pen old = pDC->SelectPen(platform::Pen{platform::PS_SOLID, 1, 0xFFFFFF});
    pDC->MoveTo(static_cast<int>(arm1.x), static_cast<int>(arm1.y));
    pDC->LineTo(at.x, at.y);
    pDC->LineTo(static_cast<int>(arm2.x), static_cast<int>(arm2.y));
    pDC->SelectPen(old);
}

int CTAVOView::IsLengthVisible(platform::DeviceContext*, double length)
{
    CPoint origin, far;
    UCtoLP(0.0, 0.0, 0.0, &origin);
    UCtoLP(length, length, 0.0, &far);
    // Both axes must span at least one whole unit. The absolute values are needed because logical
    // y falls as user y rises; a length of 0 gives 0.
    return std::abs(far.x - origin.x) >= 1 && std::abs(far.y - origin.y) >= 1 ? 1 : 0;
}
