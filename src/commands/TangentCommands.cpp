/*
 * Runs the step sequences for arcs and circles tangent to picked objects. Arc and circle variants
 * share one routine with a flag, and the geometry is left to the drawing, which receives the step
 * number and the host's temporary entities. A sequence picks its object or objects and a point,
 * takes a typed radius and, where several solutions remain, ends with a click that chooses one.
 * State between calls lives in the host: points, m_dArcValue and the step counter, which is moved
 * back when an input has to be repeated.
 */
#include "commands/TangentCommands.h"

#include <cmath>

#include "commands/ArcCommandsSupport.h"
#include "commands/CEntryBar.h"
#include "commands/CommandHost.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/math/MathCore.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

namespace detail_tangentcommands {

using commandsteps::Format;
using commandsteps::kGeometryTolerance;
using commandsteps::kTyped;
using commandsteps::Refuse;
using commandsteps::RefuseText;

// Bit 1 for lines together with bit 2 for arcs and circles.
constexpr unsigned kLinesAndArcs = 3;

// Step 1 of every tangent command: the object and its pick point.
void PickFirst(CCommandHost& host, const rxyzcoord_record& p, unsigned nextPrompt)
{
    // Has to be read before the pick, which can clear the pending choice. An object chosen in the
    // dialog brings no new pick point, so m_firstPoint keeps its value.
    const bool fromDialog = host.m_pChosenEntity != nullptr;
    if (commandsteps::PickObject(host, p, kLinesAndArcs, 40526) == nullptr)
        return;
    if (!fromDialog)
        host.m_firstPoint = p;
    host.EntryBar().SetPrompt(nextPrompt);
}

void AskValue(CCommandHost& host)
{
    CEntryBar& bar = host.EntryBar();
    bar.EnablePointEntry(0);
    bar.EnableSideEntry(1);
    bar.ShowValueEntry();
}

// The choice of the waiting candidate; the command ends when one is taken.
// A radius must be typed and more than zero.
bool RefusedRadius(CCommandHost& host, const rxyzcoord_record& p, int kind)
{
    // The kind is tested first because p.x is a radius only for typed input; for a click it is a
    // coordinate.
    if (kind != kTyped) {
        Refuse(host, 40073);
        return true;
    }
    if (p.x < kGeometryTolerance) {
        RefuseText(host, Format(40098, 0.0));
        return true;
    }
    return false;
}

// Anything but 1 means no candidate was taken; the marked points are left in place then, so that
// the choice can be repeated.
void Choose(CCommandHost& host, int result)
{
    if (result != 1) {
        Refuse(host, 40032);
        return;
    }
    host.ClearMarkedPoints();
    commandsteps::Finish(host);
}

// The construction of the tangent - point - radius arc or circle at a step.
int TanPoint(CCommandHost& host, bool arc, const rxyzcoord_record& value, int step, double* rmin,
             double* rmax)
{
    // Needs a drawing: TangentPointRadius tests for null before it enters the steps that come
    // here. Step 2 asks for the radius limits, steps 3 and 4 pass null for them.
    CEntityList& drawing = *host.Drawing();
    const int command = arc ? tangentcommands::kArcTangentPointRadius
                            : tangentcommands::kCircleTangentPointRadius;
    return arc ? drawing.ArcTanPointRadius(host.m_firstPoint, host.m_secondPoint, value,
                                           host.m_tempEntities, host.Aperture(), command, step,
                                           rmin, rmax)
               : drawing.CircleTanPointRadius(host.m_firstPoint, host.m_secondPoint, value,
                                              host.m_tempEntities, host.Aperture(), command, step,
                                              rmin, rmax);
}

// Step 2: the through point and the radius limits it allows.
void ThroughPoint(CCommandHost& host, const rxyzcoord_record& p, bool arc)
{
    host.m_secondPoint = p;
    double rmin = 0.0, rmax = 0.0;
    // No radius exists yet, so m_thirdPoint only fills the value argument; the result wanted is
    // the pair of limits.
    if (TanPoint(host, arc, host.m_thirdPoint, 2, &rmin, &rmax) != 1 || rmin < kGeometryTolerance) {
        Refuse(host, 40547);
        return;
    }
    // Equal limits leave no range to choose from. An rmax of 0 means no upper limit and cannot be
    // caught here, since rmin is already known to be at least the tolerance.
    if (std::fabs(rmax - rmin) < kGeometryTolerance) {
        Refuse(host, 40874);
        return;
    }
    host.MarkPoint(p);
    // The limits travel to step 3 in x and y of m_thirdPoint, where RadiusInRange reads them;
    // nothing may overwrite the point before that.
    host.m_thirdPoint = {rmin, rmax, p.z};
    // Limits 5 and 0 show only the minimum 5, limits 5 and 20 show both.
    host.EntryBar().SetPromptText(rmax == 0.0 ? Format(50056, rmin) : Format(50060, rmin, rmax));
    AskValue(host);
}

// The typed radius against the limits of step 2; false when refused.
bool RadiusInRange(CCommandHost& host, double r)
{
    const double rmin = host.m_thirdPoint.x, rmax = host.m_thirdPoint.y;
    // Without an upper limit only the minimum counts, and a radius equal to it passes.
    if (rmax == 0.0) {
        if (r < rmin) {
            RefuseText(host, Format(50056, rmin));
            return false;
        }
        return true;
    }
    // Values strictly inside pass at once; those on or beyond a limit go to the comparison
    // helpers. With limits 5 and 20, 12 passes here, 20 passes below, and 21 is refused with the
    // upper limit in the text.
    if (r > rmin && r < rmax)
        return true;
    if (!IsGreaterOrEqual(r, rmin)) {
        RefuseText(host, Format(40559, rmin));
        return false;
    }
    if (!IsLessOrEqual(r, rmax)) {
        RefuseText(host, Format(40560, rmax));
        return false;
    }
    return true;
}

// Step 3: the radius; the solutions are made or offered.
void Radius(CCommandHost& host, const rxyzcoord_record& p, int kind, bool arc)
{
    if (arc && kind != kTyped) {
        Refuse(host, 40073);
        return;
    }
    // The order of the tests decides the message: an arc refuses a click at once, a circle looks
    // at the value and the range before the input kind.
    if (!arc && p.x < kGeometryTolerance) {
        RefuseText(host, Format(40098, 0.0));
        return;
    }
    if (!RadiusInRange(host, p.x))
        return;
    if (kind != kTyped) {
        Refuse(host, 40073);
        return;
    }
    // Result 1 completes the command. Result 2 ends it with a message for an arc but asks for the
    // radius again for a circle. Any other result leaves candidates waiting for the click of step
    // 4.
    const int result = TanPoint(host, arc, p, 3, nullptr, nullptr);
    if (result == 2 && arc) {
        platform::ShowMessageId(40895, platform::MB_OK);
        commandsteps::Finish(host);
    } else if (result == 2) {
        // The limits in m_thirdPoint are still intact for the next try, because p is stored only
        // in the last branch.
        --host.Step();
    } else if (result == 1) {
        commandsteps::Finish(host);
    } else {
        host.m_thirdPoint = p;
        host.EntryBar().SetPrompt(arc ? 50061 : 50066);
        host.Invalidate();
    }
}

// Steps of the tangent - point - radius arc and circle.
void TangentPointRadius(CCommandHost& host, const rxyzcoord_record& p, int kind, bool arc)
{
    const int step = host.Step();
    if (step == 1) {
        PickFirst(host, p, 50015);
        return;
    }
    if (host.Drawing() == nullptr)
        return;
    if (step == 2) {
        ThroughPoint(host, p, arc);
        return;
    }
    if (step == 3) {
        Radius(host, p, kind, arc);
        return;
    }
    // The input is now the choosing click, passed where step 3 passed the radius.
    host.m_thirdPoint = p;
    Choose(host, TanPoint(host, arc, p, 4, nullptr, nullptr));
}

// Steps of the tangent - tangent - radius arc and circle.
void TangentTangentRadius(CCommandHost& host, const rxyzcoord_record& p, int kind, bool arc)
{
    CEntityList* drawing = host.Drawing();
    const int command = arc ? tangentcommands::kArcTangentTangentRadius
                            : tangentcommands::kCircleTangentTangentRadius;
    const int step = host.Step();
    if (step == 1) {
        PickFirst(host, p, 50022);
        return;
    }
    if (drawing == nullptr)
        return;
    // Starts at 0 on every call, so a minimum found in step 2 is not remembered here; it goes into
    // m_dArcValue.
    double rmin = 0.0;
    // Takes the value by reference, so the drawing may change the caller's point.
    auto operation = [&](rxyzcoord_record& value, int at) {
        return arc ? drawing->ArcTanTanRadius(host.m_firstPoint, host.m_secondPoint, value,
                                              host.m_tempEntities, host.Aperture(), command,
                                              &rmin, at)
                   : drawing->CircleTanTanRadius(host.m_firstPoint, host.m_secondPoint, value,
                                                 host.m_tempEntities, host.Aperture(), command,
                                                 &rmin, at);
    };
    if (step == 2) {
        const bool fromDialog = host.m_pChosenEntity != nullptr;
        if (commandsteps::PickObject(host, p, kLinesAndArcs, 40526) == nullptr)
            return;
        if (!fromDialog)
            host.m_secondPoint = p;
        // Counted after the pick and before the construction, to see whether the construction took
        // an object off the list itself. If it still holds 2 after a failure, the second is
        // removed here; a single entry is left alone.
        const int picks = drawing->GetPickCount();
        // Success is 0 at this step, while steps 3 and 4 report it as 1.
        if (operation(host.m_thirdPoint, 2) != 0) {
            host.m_pChosenEntity = nullptr;
            if (arc && host.m_tempEntities.GetCount() > 0) {
                // Concentric arcs: the two half circles between them are offered at once.
                host.EntryBar().SetPrompt(50061);
                // Skips the radius: the next input arrives as step 4, the choice between the half
                // circles.
                host.Step() = 3;
                host.Invalidate();
                return;
            }
            // The second object is asked again: it goes off the pick list.
            if (drawing->GetPickCount() == picks && picks > 1)
                drawing->UnpickEntity(drawing->GetPickList().back());
            // Puts the counter at 1 so that the next input is taken as the second object again.
            --host.Step();
            return;
        }
        host.m_dArcValue = rmin;
        CEntryBar& bar = host.EntryBar();
        bar.SetPromptText(Format(40076, rmin));
        bar.SetReferencePoint(host.m_secondPoint.x, host.m_secondPoint.y, host.m_secondPoint.z);
        AskValue(host);
        return;
    }
    if (step == 3) {
        if (RefusedRadius(host, p, kind))
            return;
        host.m_thirdPoint = p;
        if (operation(host.m_thirdPoint, 3) != 1) {
            Refuse(host, arc ? 40094 : 40095);
            // Shown only when this very call reported a minimum.
            if (rmin > 0.0)
                host.EntryBar().SetPromptText(Format(40076, rmin));
            return;
        }
        if (!arc) {
            commandsteps::Finish(host);
            return;
        }
        // An arc still needs its choosing click, so both picks are marked until Choose clears
        // them.
        host.EntryBar().SetPrompt(50061);
        host.MarkPoint(host.m_firstPoint);
        host.MarkPoint(host.m_secondPoint);
        host.Invalidate();
        return;
    }
    // The operation needs a modifiable point and p is const, hence the copy.
    rxyzcoord_record click = p;
    Choose(host, operation(click, 4));
}

}  // namespace detail_tangentcommands

namespace tangentcommands {

using namespace detail_tangentcommands;

void ArcTangentSemicircleStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*,
                              int kind)
{
    CEntityList* drawing = host.Drawing();
    const int step = host.Step();
    if (step == 1) {
        PickFirst(host, p, 50062);
        return;
    }
    if (drawing == nullptr)
        return;
    if (step == 2) {
        // The call may change its copy of the click, and the point that comes back, not the raw
        // click, is marked and kept as m_secondPoint.
        rxyzcoord_record onObject = p;
        if (drawing->SemicircleTanRadius(host.m_firstPoint, onObject, host.m_dArcValue,
                                         host.m_tempEntities, host.Aperture(),
                                         kArcTangentSemicircle, 2) != 1) {
            RefuseText(host, platform::LoadString(50062));
            return;
        }
        host.m_secondPoint = onObject;
        host.MarkPoint(onObject);
        AskValue(host);
        host.EntryBar().SetPrompt(50002);
        return;
    }
    if (step == 3) {
        if (RefusedRadius(host, p, kind))
            return;
        host.m_thirdPoint = p;
        // This step builds from m_secondPoint, the point accepted in step 2; steps 2 and 4 pass
        // m_firstPoint instead.
        drawing->SemicircleTanRadius(host.m_secondPoint, host.m_thirdPoint, host.m_dArcValue,
                                     host.m_tempEntities, host.Aperture(), kArcTangentSemicircle,
                                     3);
        host.EntryBar().EnablePointEntry(0);
        host.EntryBar().EnableSideEntry(1);
        host.EntryBar().SetPrompt(50063);
        host.Invalidate();
        return;
    }
    // Kept apart from m_thirdPoint, which holds the radius input of step 3.
    host.m_fourthPoint = p;
    Choose(host, drawing->SemicircleTanRadius(host.m_firstPoint, host.m_fourthPoint,
                                              host.m_dArcValue, host.m_tempEntities,
                                              host.Aperture(), kArcTangentSemicircle, 4));
}

void ArcTangentPointRadiusStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*,
                               int kind)
{
    TangentPointRadius(host, p, kind, true);
}

void CircleTangentPointRadiusStep(CCommandHost& host, rxyzcoord_record p,
                                  platform::DeviceContext*, int kind)
{
    TangentPointRadius(host, p, kind, false);
}

// Goes to a fourth step for the choice, also reached straight from step 2 for concentric arcs.
void ArcTangentTangentRadiusStep(CCommandHost& host, rxyzcoord_record p,
                                 platform::DeviceContext*, int kind)
{
    TangentTangentRadius(host, p, kind, true);
}

// Finishes as soon as step 3 succeeds, without a choosing click.
void CircleTangentTangentRadiusStep(CCommandHost& host, rxyzcoord_record p,
                                    platform::DeviceContext*, int kind)
{
    TangentTangentRadius(host, p, kind, false);
}

}  // namespace tangentcommands
