// List selection, clearing, the tool change and end-of-pass records, and the
// lathe output of operations (the operation's frame: x = Z, y = X).
#include <cmath>

#include "geometry/drawing/OrientTransforms.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/cl/CCLEndOfPass.h"
#include "machining/framework/cl/CCLSecondaryToolpathEnd.h"
#include "machining/framework/cl/CCLToolChange.h"
#include "machining/framework/operations/CMachiningData.h"

// The list being left decides what happens, so the checks must run before SetCurrentList. A
// repeated call finds the main list current and adds no second end record.
CCLRecordList& CMachiningData::SelectMainToolpath()
{
    // The end record goes straight into the main list, because the secondary list is still the
    // current one here.
    if (m_pCurrentList == &m_secondaryList)
        m_mainList.Append(std::make_unique<CCLSecondaryToolpathEnd>());
    if (m_pCurrentList == &m_thirdList)
        m_currentPosition = m_startPosition;
    SetCurrentList(&m_mainList, 0);
    return m_mainList;
}

void CMachiningData::SelectSecondaryToolpath()
{
    // Selecting the list again while it is current does nothing, so output simply continues in it.
    if (m_pCurrentList != &m_secondaryList)
        SetCurrentList(&m_secondaryList, 1);
}

CSubprogramToolpath& CMachiningData::BeginSubprogramToolpath()
{
    // The toolpath is held by pointer, so the returned reference outlasts later additions, but not
    // ClearToolpath.
    m_subprogramToolpaths.push_back(std::make_unique<CSubprogramToolpath>(0));
    CSubprogramToolpath& toolpath = *m_subprogramToolpaths.back();
    SetCurrentList(&toolpath.GetList(), 1);
    return toolpath;
}

CSubprogramToolpath* CMachiningData::FindSubprogramToolpath(int id) const
{
    for (const auto& toolpath : m_subprogramToolpaths) {
        // The first match wins if two toolpaths carry the same number.
        if (toolpath->GetNumber() == id)
            return toolpath.get();
    }
    return nullptr;
}

void CMachiningData::ClearToolpath()
{
    m_thirdList.Clear();
    m_secondaryList.Clear();
    m_mainList.Clear();
    // A subprogram toolpath that is the current list goes with its records.
    for (const auto& toolpath : m_subprogramToolpaths) {
        // This must happen before the clear below, or the pointer would refer to a destroyed list.
        // The main, secondary and third lists are members and outlive their records, so a pointer
        // to them may stay.
        if (m_pCurrentList == &toolpath->GetList())
            m_pCurrentList = nullptr;
    }
    m_subprogramToolpaths.clear();
}

void CMachiningData::AddToolChange(double feed, double secondValue, int outputToolNumber,
                                   int spindleDirection, int coolant)
{
    auto record = std::make_unique<CCLToolChange>();
    // An argument of -1 means "not given" here and for direction and coolant below.
    record->SetToolNumber(outputToolNumber != -1 ? outputToolNumber : m_nOutputToolNumber);
    // A given direction or coolant is stored in the operation, so later tool changes that pass -1
    // repeat it.
    if (spindleDirection != -1)
        m_nSpindleDirection = spindleDirection;
    if (coolant != -1)
        m_nCoolant = coolant;
    record->SetSpindleDirection(m_nSpindleDirection);
    record->SetCoolant(m_nCoolant);
    // The scaled feed is also what GetOperationInfo reports: 0.1 with a multiplier of 4 is kept as
    // 0.4.
    m_dCurrentFeed = feed * m_nFeedMultiplier;
    record->SetFeed(m_dCurrentFeed);
    record->SetSecondValue(secondValue);
    Append(std::move(record));
}

void CMachiningData::AddEndOfPass()
{
    auto record = std::make_unique<CCLEndOfPass>();
    record->SetPassKind(m_nPassKind);
    Append(std::move(record));
}

void CMachiningData::AddPassToolChange(double feed, double cuttingSpeed, int passKind)
{
    AddToolChange(feed, cuttingSpeed, GetToolNumber());
    // An operation may have placed its tool change before moves it had
    // already made: the last tool change of the list is this one.
    CCLRecordList* list = GetCurrentList() != nullptr ? GetCurrentList() : &m_mainList;
    // Counting down inside the test keeps the unsigned index from wrapping: three records are
    // visited as 2, 1, 0, and an empty list not at all.
    for (std::size_t i = list->GetCount(); i-- > 0;)
        if (auto* record = dynamic_cast<CCLToolChange*>(list->GetAt(i))) {
            // Set after the fact because AddToolChange takes no pass kind; stopping here leaves
            // earlier tool changes with their own.
            record->SetPassKind(passKind == -1 ? m_nPassKind : passKind);
            break;
        }
}

int CMachiningData::TurretDirection(int direction) const
{
    if (m_nTurretPosition != 0)
        return direction;
    // Negating X mirrors the plane, which reverses the sense of an arc, so 1 and 2 change places;
    // other codes pass through.
    return direction == 1 ? 2 : (direction == 2 ? 1 : direction);
}

void CMachiningData::AddRapidXZ(double z, double x)
{
    // With turret position 0 an x of 20 goes out as -20, while the position below keeps 20.
    AddRapidMotion(z, TurretX(x), kUndefinedCoordinate, CL_ABSOLUTE);
    m_currentPosition.x = z;
    m_currentPosition.y = x;
}

void CMachiningData::AddLinearXZ(double z, double x)
{
    // A skipped move leaves the position alone, so small steps add up instead of getting lost: at
    // a tolerance of 0.01, a first step of 0.006 is dropped, and a second one, now 0.012 away, is
    // output.
    const double tol = GetGeometryTolerance();
    // The position is kept in the operation's frame, unmirrored.
    if (std::fabs(m_currentPosition.x - z) < tol && std::fabs(m_currentPosition.y - x) < tol)
        return;
    AddLinearMotion(z, TurretX(x), kUndefinedCoordinate, CL_ABSOLUTE);
    m_currentPosition.x = z;
    m_currentPosition.y = x;
}

void CMachiningData::AddRapidOriented(double z, double x, int code)
{
    rxyzcoord_record p{z, x, 0.0};
    // The point comes back from the orientation frame (the inverse transform).
    OrientPoint(code, 2, p);
    // AddRapidXZ outputs even a move of no length, so the test is made here; AddLinearOriented can
    // leave it to AddLinearXZ.
    const double tol = GetGeometryTolerance();
    if (std::fabs(m_currentPosition.x - p.x) < tol && std::fabs(m_currentPosition.y - p.y) < tol)
        return;
    AddRapidXZ(p.x, p.y);
}

void CMachiningData::AddLinearOriented(double z, double x, int code)
{
    rxyzcoord_record p{z, x, 0.0};
    OrientPoint(code, 2, p);
    AddLinearXZ(p.x, p.y);
}

void CMachiningData::OutputArcXZ(double endZ, double endX, double centreZ, double centreX,
                                 int direction)
{
    // End, centre and direction must be mirrored together. For turret position 0, end X 10, centre
    // X 5 and direction 2 become -10, -5 and 1. There is no length test, so an arc that ends where
    // it starts is still output.
    AddCircularMotion(endZ, TurretX(endX), centreZ, TurretX(centreX), CL_ABSOLUTE, CL_ABSOLUTE,
                      TurretDirection(direction));
    m_currentPosition.x = endZ;
    m_currentPosition.y = endX;
}

void CMachiningData::AddArcCCWXZ(double endZ, double endX, double centreZ, double centreX)
{
    OutputArcXZ(endZ, endX, centreZ, centreX, 2);
}

void CMachiningData::AddArcCWXZ(double endZ, double endX, double centreZ, double centreX)
{
    OutputArcXZ(endZ, endX, centreZ, centreX, 1);
}

void CMachiningData::AddArcCCWOriented(double endZ, double endX, double centreZ, double centreX,
                                       int code)
{
    rxyzcoord_record end{endZ, endX, 0.0};
    rxyzcoord_record centre{centreZ, centreX, 0.0};
    // End and centre need the same code, or the arc would lose its radius.
    OrientPoint(code, 2, end);
    OrientPoint(code, 2, centre);
    OutputArcXZ(end.x, end.y, centre.x, centre.y, 2);
}

void CMachiningData::AddArcCWOriented(double endZ, double endX, double centreZ, double centreX,
                                      int code)
{
    rxyzcoord_record end{endZ, endX, 0.0};
    rxyzcoord_record centre{centreZ, centreX, 0.0};
    OrientPoint(code, 2, end);
    OrientPoint(code, 2, centre);
    OutputArcXZ(end.x, end.y, centre.x, centre.y, 1);
}

void CMachiningData::DrawToolpathMarker(platform::DeviceContext& dc, const platform::Point& c,
                                        int style, int size, platform::COLORREF colour)
{
    // Leaving before a pen or brush is selected means the device context needs no restoring.
    if (style < 0 || style > 4)
        return;
    const platform::Pen previous = dc.SelectPen(platform::Pen{platform::PS_SOLID, 1, colour});
    const platform::Brush brush = dc.SelectBrush(platform::Brush{});
    auto plus = [&] {
        dc.MoveTo(c.x - size, c.y);
        dc.LineTo(c.x + size, c.y);
        dc.MoveTo(c.x, c.y - size);
        dc.LineTo(c.x, c.y + size);
    };
    switch (style) {
    case 0:
        plus();
        break;
    case 1:
        dc.Rectangle(c.x - size, c.y - size, c.x + size, c.y + size);
        break;
    case 2:
        dc.Ellipse(c.x - size, c.y - size, c.x + size, c.y + size);
        break;
    case 3:
        // Traces a diamond from the top corner through right, bottom and left; the last line
        // returns to the top to close it.
        dc.MoveTo(c.x, c.y - size);
        dc.LineTo(c.x + size, c.y);
        dc.LineTo(c.x, c.y + size);
        dc.LineTo(c.x - size, c.y);
        dc.LineTo(c.x, c.y - size);
        break;
    // After the range check just style 4 gets here: the circle with the plus inside it.
    default:
        dc.Ellipse(c.x - size, c.y - size, c.x + size, c.y + size);
        plus();
        break;
    }
    // The caller's brush and pen are put back, so drawing a marker does not alter what is drawn
    // next.
    dc.SelectBrush(brush);
    dc.SelectPen(previous);
}
