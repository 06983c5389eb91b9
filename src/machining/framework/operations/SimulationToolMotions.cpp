/*
 * Regenerates the single motions of a sequence in order, giving each the end position of its
 * predecessor as its start. Operations are not regenerated, but their current position is the
 * start of the motion that follows. Since every start depends on the item before, the walk runs
 * forward only and begins at the first item even when generation starts later. The working
 * tolerance is swapped for the length of the walk, and a progress callback can end it early.
 */
#include "machining/framework/operations/SimulationToolMotions.h"

#include "geometry/drawing/CEntityList.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "tools/model/CToolData.h"

#include <utility>

namespace detail_SimulationToolMotions {
// The working tolerance takes the geometry tolerance for the walk and gets
// its value back however the walk ends.
class WorkingTolerance {
public:
    // The initialiser saves the old value before the body overwrites it; a copy would restore it a
    // second time, so copying is ruled out below.
    WorkingTolerance() : m_saved(GetTolerance()) { SetTolerance(GetGeometryTolerance()); }
    ~WorkingTolerance() { SetTolerance(m_saved); }
    WorkingTolerance(const WorkingTolerance&) = delete;
    WorkingTolerance& operator=(const WorkingTolerance&) = delete;

private:
    double m_saved;
};

// Start for a motion with nothing before it. Without a tool the rear position is taken. The
// set-up's X is halved, so 200 gives 100.
rxyzcoord_record ToolChangeStart(const CWorkSetUp& setUp, const CToolData* tool)
{
    const bool front = tool != nullptr && tool->nTurretPosition == 0;
    const double z = front ? setUp.m_dFrontToolChangeZ : setUp.m_dRearToolChangeZ;
    const double x = front ? setUp.m_dFrontToolChangeX : setUp.m_dRearToolChangeX;
    return {z, x / 2.0, -999999.999};
}
ToolMotionProgressFactory& DefaultProgress()
{
    // Built on the first call, so a factory installed during static initialisation finds it ready.
    static ToolMotionProgressFactory factory;
    return factory;
}
}  // namespace detail_SimulationToolMotions

void SetDefaultToolMotionProgress(ToolMotionProgressFactory factory)
{
    detail_SimulationToolMotions::DefaultProgress() = std::move(factory);
}

ToolMotionProgress DefaultToolMotionProgress()
{
    const ToolMotionProgressFactory& factory = detail_SimulationToolMotions::DefaultProgress();
    return factory ? factory() : ToolMotionProgress();
}

int ValidateToolMotions(COperationList& list, CWorkSetUp& setUp, CEntityList& drawing, int fromId,
                        int mode, const ToolMotionProgress& given)
{
    using namespace detail_SimulationToolMotions;
    const COperationSequence& sequence = list.GetSequence();
    // Returns before the factory is asked, so an empty sequence shows no progress.
    if (sequence.empty())
        return 1;
    const ToolMotionProgress progress = given ? given : DefaultToolMotionProgress();
    WorkingTolerance tolerance;
    const int total = static_cast<int>(sequence.size());
    CToolData* tool = nullptr;
    bool reached = fromId == 0;
    const CMachiningBase* previous = nullptr;
    for (int i = 0; i < total; ++i) {
        // Called before each item: for 3 items it gets 0, 1 and 2, then 3 after the loop, also
        // when it ended the walk itself. Motions generated by then stay as they are.
        if (progress && !progress(i, total))
            break;
        CMachiningBase& item = *sequence[static_cast<std::size_t>(i)];
        if (item.GetKind() == CMachiningBase::KIND_OPERATION) {
            previous = &item;
            continue;
        }
        // Looked up ahead of the start test, so a tool motion before the starting item still
        // supplies the tool. If the lookup gives null, the next tool motion is tried.
        if (tool == nullptr && item.GetMotionType() == COperationList::MOTION_TOOL)
            tool = list.FindTool(item.GetItemNumber());
        if (!reached && item.GetId() == fromId)
            reached = true;
        if (reached) {
            item.SetCurrentPosition(previous != nullptr ? previous->GetCurrentPosition()
                                                        : ToolChangeStart(setUp, tool));
            CToolpathContext context;
            context.tool = tool;
            context.workSetUp = &setUp;
            context.drawing = &drawing;
            context.mode = mode;
            item.GenerateToolpath(context);
        }
        previous = &item;
    }
    if (progress)
        progress(total, total);
    return 1;
}

int ValidateAllToolMotions(COperationList& list, CWorkSetUp& setUp, CEntityList& drawing,
                           const ToolMotionProgress& progress)
{
    if (list.GetSequence().empty())
        return 1;
    return ValidateToolMotions(list, setUp, drawing, 0, 6, progress);
}
