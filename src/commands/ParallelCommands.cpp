/*
 * Copies a picked arc or circle concentrically in three steps, one call per input. PickAndSide
 * takes the first two: step 1 picks the curve, step 2 stores the side point and opens the value
 * entry. It returns true while it has used the input, so both handlers go on to the construction
 * only from step 3. Between calls the state lives in the host's point members, and the drawing
 * makes the copy.
 */
#include "commands/ParallelCommands.h"

#include "commands/ArcCommandsSupport.h"
#include "commands/CEntryBar.h"
#include "commands/CommandHost.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavArc.h"

namespace detail_parallelcommands {

using commandsteps::kGeometryTolerance;
using commandsteps::kTyped;

// The cast is unchecked, so e must be a CTavArc; PickAndSide passes this filter together with type
// mask 2, arcs and circles.
bool IsArc(const CTavEntity& e) { return !static_cast<const CTavArc&>(e).IsFullCircle(); }
bool IsCircle(const CTavEntity& e) { return static_cast<const CTavArc&>(e).IsFullCircle() != 0; }

// Steps 1 and 2, shared: the picked curve and the side point.
bool PickAndSide(CCommandHost& host, const rxyzcoord_record& p, bool circle)
{
    const int step = host.Step();
    if (step == 1) {
        // Read before the pick, because taking a dialog's object can clear m_pChosenEntity. For
        // such an object p is not a click on the curve, so m_firstPoint stays as it was.
        const bool fromDialog = host.m_pChosenEntity != nullptr;
        if (!commandsteps::PickObject(host, p, 2, circle ? 40091 : 40090,
                                      circle ? IsCircle : IsArc))
            return true;
        if (!fromDialog)
            host.m_firstPoint = p;
        host.EntryBar().SetPrompt(50052);
        return true;
    }
    if (step == 2) {
        host.m_secondPoint = p;
        CEntryBar& bar = host.EntryBar();
        bar.SetPrompt(50047);
        if (circle) {
            bar.EnablePointEntry(0);
            bar.EnableSideEntry(1);
        }
        bar.ShowValueEntry();
        return true;
    }
    return false;
}

}  // namespace detail_parallelcommands

namespace parallelcommands {

void ArcParallelStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int kind)
{
    if (detail_parallelcommands::PickAndSide(host, p, false))
        return;
    CEntityList* drawing = host.Drawing();
    if (drawing == nullptr)
        return;
    host.m_thirdPoint = p;
    if (drawing->ArcParallel(host.m_secondPoint, p, &kind) != 1) {
        commandsteps::Refuse(host, 40078);
        return;
    }
    commandsteps::Finish(host);
}

void CircleParallelStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int kind)
{
    if (detail_parallelcommands::PickAndSide(host, p, true))
        return;
    CEntityList* drawing = host.Drawing();
    if (drawing == nullptr)
        return;
    // Only a typed p.x is a value to test here; with other input p is a point, so x = -20 goes on
    // to the drawing while a typed 0 is refused.
    if (kind == detail_parallelcommands::kTyped &&
        p.x < detail_parallelcommands::kGeometryTolerance) {
        commandsteps::RefuseText(host, commandsteps::Format(40098, 0.0));
        return;
    }
    host.m_thirdPoint = p;
    const double aperture = host.Aperture();
    const int command = kCircleParallel;
    const int step = 3;
    double radius = 0.0;
    if (drawing->CircleParallel(host.m_firstPoint, host.m_secondPoint, p, 0, &aperture, &command,
                                &kind, &step, &radius) == 1) {
        commandsteps::Finish(host);
        return;
    }
    // The radius the failed call reports chooses the message: above zero it is shown with 50058,
    // otherwise 50295 is used.
    if (radius > 0.0) {
        commandsteps::Refuse(host, 40080);
        host.EntryBar().SetPromptText(commandsteps::Format(50058, radius));
    } else {
        commandsteps::Refuse(host, 40896);
        host.EntryBar().SetPromptText(commandsteps::Format(50295, radius));
    }
}

}  // namespace parallelcommands
