/*
 * Rounds the corners of a picked contour with one radius in three steps, chosen by the host's step
 * counter. The first step finds the contour and the member under the pick, the second takes the
 * radius and shows two trial circles at that member, and the third turns the circle picked into a
 * side and rounds a clone. What passes between steps is kept in the host, with the contour held by
 * id and looked up again. The counter goes up outside these functions, so lowering it by one asks
 * for the same input again, and 0 leads back to the first step.
 */
#include "commands/ContourRadiusCommand.h"

#include <cmath>

#include "commands/CEntryBar.h"
#include "commands/CommandHost.h"
#include "geometry/contour/Contour.h"
#include "geometry/contour/ContourRounding.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/MathCore.h"
#include "platform/base/MessageService.h"

namespace detail_contourradius {

// Tested as a bit against GetType(), whose values serve as mask bits.
constexpr unsigned kContourMask = 0x400;
// Marks a middle point that was not set. Step3 compares x with it exactly, so the marker must be
// stored as this same value.
constexpr double kUnset = -999999.999;
constexpr double kHalfPi = 1.5707963265;
constexpr double kPi = 3.141592653;
// The side test's point stands a hundred tolerances off the member: at ten
// (1e-4 at the default tolerance) the angle from it to the member's middle
// falls inside the angle routine's own dead band and reads as 0 degrees, so
// both circles gave the same side.
double SideStep() { return 100.0 * GetGeometryTolerance(); }
// A COLORREF holds red in its lowest byte, hence 0x0000FF.
constexpr platform::COLORREF kRed = 0x0000FF;

void Message(unsigned id) { platform::ShowMessageId(id, platform::MB_OK); }

// Finds the single line or arc of the contour under the point, or null. The point must lie within
// half the aperture plus 1e-05: with an aperture of 4, a distance of 2 passes and 2.1 does not. An
// answer that is the contour itself counts as no member.
CTavEntity* MemberAt(CTavEntity* contour, const rxyzcoord_record& p, double aperture)
{
    const double d = contour->DistanceTo(p);
    if (d < 0.0 || d - aperture * 0.5 > 1e-05)
        return nullptr;
    CTavEntity* member = contour->EntityAt(p, aperture);
    return member == contour ? nullptr : member;
}

void BackToContour(CCommandHost& host)
{
    Message(40032);
    host.EntryBar().SetPointEntryState(1, 1, 0, 50079, 0.0, 0.0, 0.0);
    host.Step() = 0;
}

void Step1(CCommandHost& host, const rxyzcoord_record& p)
{
    CEntityList* drawing = host.Drawing();
    CTavEntity* contour = host.m_pChosenEntity;
    // A contour already chosen is used as it is; the hit test runs only without one.
    if (contour == nullptr) {
        std::vector<CTavEntity*> near;
        drawing->CollectHits(p, host.Snaps().aperture, near, 0, 0, host.CurrentCommand());
        if (near.empty()) {
            Message(40032);
            --host.Step();
            return;
        }
        std::vector<CTavEntity*> left;
        for (CTavEntity* e : near)
            if ((static_cast<unsigned>(e->GetType()) & kContourMask) != 0)
                left.push_back(e);
        if (left.empty()) {
            Message(40045);
            --host.Step();
            return;
        }
        // With several contours in reach the user chooses from a list, and the step is lowered so
        // that it runs again with that choice.
        if (left.size() > 1) {
            host.ShowSelectObject(left);
            --host.Step();
            return;
        }
        contour = left.front();
        host.m_pChosenEntity = contour;
    }
    // Step2 searches for the member again from this point, so it has to be stored with the id.
    host.m_firstPoint = p;
    host.m_nPickedContourId = contour->GetId();
    if (MemberAt(contour, p, host.Snaps().aperture) == nullptr) {
        BackToContour(host);
        return;
    }
    host.EntryBar().SetPrompt(50002);
    host.EntryBar().EnablePointEntry(0);
    host.EntryBar().ShowValueEntry();
    host.Invalidate();
}

void Step2(CCommandHost& host, const rxyzcoord_record& p)
{
    CEntityList* drawing = host.Drawing();
    // Step1 switched the entry bar to a single value, which arrives as the x of the point.
    host.m_dFilletRadius = p.x;
    // Looked up afresh, since the contour may no longer be in the drawing; a null result sends the
    // user back to picking.
    CTavEntity* contour = drawing->FindById(host.m_nPickedContourId);
    host.m_pChosenEntity = contour;
    CTavEntity* member = contour ? MemberAt(contour, host.m_firstPoint, host.Snaps().aperture) : nullptr;
    if (member == nullptr) {
        BackToContour(host);
        return;
    }
    rxyzcoord_record nearest{};
    member->GetNearestPoint(nearest, host.m_firstPoint);
    host.m_firstPoint = nearest;
    host.m_secondPoint = nearest;
    rxyzcoord_record mid{};
    member->GetMidPoint(mid);
    double normal = 0.0;
    // The normal is in radians: a line's direction plus a quarter turn, or for an arc the
    // direction from its centre to its middle.
    if (member->GetType() == ENTITY_LINE) {
        const auto* line = static_cast<const CTavLine*>(member);
        normal = GetAngle(2, line->StartPoint(), line->EndPoint()) + kHalfPi;
    } else {
        const auto& arc = static_cast<const CTavArc*>(member)->GetArcData();
        normal = GetAngle(2, rxyzcoord_record{arc.cx, arc.cy, arc.cz}, mid);
    }
    host.m_markedMidPoint = mid;
    host.m_tempEntities.DeleteAll();
    const double r = host.m_dFilletRadius;
    // Each centre lies one radius from the member's middle, so both circles touch the member there
    // from opposite sides. A line from (0, 0) to (10, 0) with radius 2 gives centres (5, 2) and
    // (5, -2).
    for (double a : {normal, normal + kPi}) {
        const rxyzcoord_record centre{mid.x + r * std::cos(a), mid.y + r * std::sin(a), mid.z};
        auto circle = std::make_unique<CTavArc>(r, centre);
        circle->SetColor(kRed);
        host.m_tempEntities.Append(std::move(circle));
    }
    host.EntryBar().SetPrompt(50294);
    host.Invalidate();
}

// Drops the trial circles and the chosen contour before the command is reported done, so nothing
// of this run reaches the next.
void End(CCommandHost& host)
{
    host.m_tempEntities.DeleteAll();
    host.m_pChosenEntity = nullptr;
    host.Step() = 0;
    host.Done();
    host.Invalidate();
}

void Step3(CCommandHost& host, const rxyzcoord_record& p)
{
    CEntityList* drawing = host.Drawing();
    host.m_thirdPoint = p;
    const double aperture = host.Snaps().aperture;
    CTavEntity* chosen = nullptr;
    // Starts at half the aperture and shrinks with each nearer circle, so the closest one in reach
    // wins; at equal distance the later one does.
    double best = aperture * 0.5;
    for (auto& circle : host.m_tempEntities.Entities()) {
        const double d = circle->DistanceTo(p);
        if (d >= 0.0 && d <= best) {
            best = d;
            chosen = circle.get();
        }
    }
    if (chosen == nullptr) {
        Message(40170);
        --host.Step();
        return;
    }
    CTavEntity* contourEntity = drawing->FindById(host.m_nPickedContourId);
    if (contourEntity == nullptr || contourEntity->GetType() != ENTITY_CONTOUR) {
        Message(40032);
        --host.Step();
        return;
    }
    auto* contour = static_cast<CContour*>(contourEntity);
    int side = 0;
    const bool singleCircle = contour->GetMemberCount() == 1 &&
                              contour->GetMemberList().Entities().front()->GetType() == ENTITY_ARC &&
                              static_cast<CTavArc&>(*contour->GetMemberList().Entities().front()).IsFullCircle();
    // A contour made of one full circle skips the side test and goes to the rounding with side 0.
    if (host.m_markedMidPoint.x != kUnset && !singleCircle) {
        rxyzcoord_record centre{};
        chosen->GetCentre(centre);
        rxyzcoord_record test{};
        // Only the direction to the chosen centre counts. The test point stays close to the
        // member, so a large radius whose centre lies beyond another part of the contour does not
        // change the side.
        GetPolarPoint(0, host.m_markedMidPoint, SideStep(), GetAngle(1, host.m_markedMidPoint, centre), &test);
        host.m_thirdPoint = test;
        const int sense = contour->GetOrientation(contour->IsClosed());
        const int position = contour->GetSideOfPoint(test, sense);
        if (position == 2) {
            Message(40032);
            --host.Step();
            return;
        }
        // Position and running sense decide together: position 0 gives side 3 under sense 1 but
        // side 2 under sense 2. Any other pair leaves 0 and is refused below.
        if ((sense == 1 && position == 0) || (sense == 2 && position == 1))
            side = 3;
        else if ((sense == 1 && position == 1) || (sense == 2 && position == 0))
            side = 2;
        if (side == 0) {
            Message(40032);
            --host.Step();
            return;
        }
    }
    if (host.m_dFilletRadius == 0.0) {
        Message(40241);
        --host.Step();
        return;
    }
    // The rounding works on a clone, so a failure leaves the picked contour as it was.
    std::unique_ptr<CTavEntity> copy = contour->Clone();
    int fillets = 0;
    const int result = RoundContourCorners(copy.get(), &host.m_dFilletRadius, &side, &fillets);
    // Only a rounded copy goes into the drawing: a copy whose corners all
    // stay sharp would lie unseen over the contour.
    if (result == 1 && fillets == 0) {
        Message(46220);
    } else if (result == 1) {
        // The drawing takes ownership of the clone, which gets the colour and layer of its source;
        // the source stays in the drawing.
        drawing->AddEntityOnLayer(std::move(copy), contourradius::kContourRadius,
                                  contour->GetColor(), 1, contour->GetLayerId());
        host.m_bObjectsSelected = 1;
    } else if (result == 4) {
        platform::ShowMessageId(40605, platform::MB_OK);
    } else if (result == 5) {
        Message(40032);
    } else if (result == 6) {
        Message(40045);
    }
    // Reached for each result of the rounding, so a failure here ends the command, while the
    // refusals above only step back.
    drawing->InvalidateDisplayList();
    End(host);
}

}  // namespace detail_contourradius

namespace contourradius {

void ContourRadiusStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int)
{
    using namespace detail_contourradius;
    // The steps use the drawing without testing it, so this check must stay ahead of them.
    if (host.Drawing() == nullptr)
        return;
    switch (host.Step()) {
    case 1: Step1(host, p); break;
    case 2: Step2(host, p); break;
    case 3: Step3(host, p); break;
    default: break;
    }
}

}  // namespace contourradius
