/*
 * Turns a drilling cycle code into a hole operation and fills it with the cycle's values. The
 * reader creates the operation, gives it values with the same code, then hands over its points
 * before the toolpath is generated. A face groove that becomes a hole takes its values through
 * SetPeckDrillValues instead of SetHoleValues. Base values go straight into members, while a
 * kind's own values are written through the pointers that OwnFields returns.
 */
#include "ncmode/NCHoleOperations.h"

#include "machining/holes/CMachBore.h"
#include "machining/holes/CMachCounterBore.h"
#include "machining/holes/CMachCounterSink.h"
#include "machining/holes/CMachDeepDrill.h"
#include "machining/holes/CMachDrill.h"
#include "machining/holes/CMachFinishBore.h"
#include "machining/holes/CMachPeckDrill.h"
#include "machining/holes/CMachReam.h"
#include "machining/holes/CMachTap.h"
#include "platform/base/StringTable.h"

namespace detail_NCHoleOperations {

template <class T>
std::unique_ptr<CMachHoleMachining> Make(unsigned nameId)
{
    auto operation = std::make_unique<T>();
    operation->SetName(platform::LoadString(nameId));
    return operation;
}

}  // namespace detail_NCHoleOperations

std::unique_ptr<CMachHoleMachining> CreateHoleOperation(int code)
{
    using detail_NCHoleOperations::Make;
    switch (code) {
    case 151: return Make<CMachDrill>(25032);
    case 152: return Make<CMachPeckDrill>(25185);
    // Peck and deep drilling share one name id, so the name alone does not tell the two kinds
    // apart.
    case 153: return Make<CMachDeepDrill>(25185);
    case 154: return Make<CMachReam>(25183);
    case 155: return Make<CMachCounterBore>(25503);
    // Both codes make the same class; ReadHoleCycleStart puts the hand on the tap itself, 0 for
    // 156 and 1 for 157.
    case 156: case 157: return Make<CMachTap>(25034);
    case 159: return Make<CMachBore>(25037);
    case 160: return Make<CMachFinishBore>(25186);
    case 161: return Make<CMachCounterSink>(25184);
    // Code 158 ends here too, so callers must test the result before using it.
    default: return nullptr;
    }
}

void SetHoleValues(CMachHoleMachining& operation, int code, const NCHoleValues& v)
{
    CMachHoleMachining* hole = &operation;
    hole->m_dReturnZ = v.returnLevel;
    hole->SetWorkFaceZ(v.referenceLevel);
    // The depth is a distance from the reference level, not a coordinate: with an absolute final
    // depth of -20 and a reference of 2, SetHoleParameters passes 22.
    hole->m_dHoleDepth = v.depth;
    hole->m_dFeedRate = v.feed;
    // The cycle code made the operation, so its kind has the values the
    // code sets.
    const HoleOwnFields own = hole->OwnFields();
    // A null pointer is skipped, so a value that the operation does not offer is dropped silently.
    auto set = [](double* field, double value) {
        if (field != nullptr)
            *field = value;
    };
    switch (code) {
    case 151:
        set(own.toolTipDepth, v.depth);
        break;
    case 152:
        set(own.toolTipDepth, v.depth);
        set(own.peckDepth, v.peckDepth);
        set(own.peckReduction, 1.0);
        set(own.dwellAtBottom, v.dwell);
        set(own.retractAfterPeck, v.inch ? 0.01953125 : 0.5);
        break;
    case 153:
        set(own.toolTipDepth, v.depth);
        set(own.peckDepth, v.peckDepth);
        set(own.peckReduction, 1.0);
        set(own.dwellAtStart, 0.0);
        set(own.dwellAtBottom, v.dwell);
        break;
    case 154:
        set(own.dwellAtBottom, v.dwell);
        set(own.retractFeedRate, 1.0);
        break;
    case 155:
    case 161:
        set(own.toolTipDepth, v.depth);
        set(own.dwellAtBottom, v.dwell);
        break;
    case 156: case 157: case 159:
        set(own.dwellAtBottom, v.dwell);
        break;
    case 160:
        set(own.lateralShift, v.lateralShift);
        set(own.dwellAtBottom, v.dwell);
        break;
    default: break;
    }
}

void SetPeckDrillValues(CMachHoleMachining& operation, double peckDepth, double retract, double referenceLevel,
                        double depth)
{
    CMachHoleMachining* hole = &operation;
    // The pointers below are written without a null test, so any other kind must leave before they
    // are used.
    if (hole->GetOperationType() != opkind::kPeckDrill)
        return;
    const HoleOwnFields own = hole->OwnFields();
    *own.peckDepth = peckDepth;
    *own.peckReduction = 1.0;
    *own.dwellAtBottom = 0.0;
    *own.retractAfterPeck = retract;
    hole->SetWorkFaceZ(referenceLevel);
    hole->m_dHoleDepth = depth;
    *own.toolTipDepth = depth;
}

void SetHolePoints(CMachHoleMachining& operation, const std::vector<int>& patternIds, CEntityList& drawing)
{
    CMachHoleMachining* hole = &operation;
    CSelectedEntityList selected;
    for (int id : patternIds)
        selected.push_back(std::make_unique<CSelectedEntity>(id, 0));
    hole->SetEntityLists(selected, COmittedEntityList(), &drawing);
}
