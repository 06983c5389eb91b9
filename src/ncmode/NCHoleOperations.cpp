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
std::unique_ptr<CMachiningData> Make(unsigned nameId)
{
    auto operation = std::make_unique<T>();
    operation->SetName(platform::LoadString(nameId));
    return operation;
}

}  // namespace detail_NCHoleOperations

std::unique_ptr<CMachiningData> CreateHoleOperation(int code)
{
    using detail_NCHoleOperations::Make;
    switch (code) {
    case 151: return Make<CMachDrill>(25032);
    case 152: return Make<CMachPeckDrill>(25185);
    case 153: return Make<CMachDeepDrill>(25185);
    case 154: return Make<CMachReam>(25183);
    case 155: return Make<CMachCounterBore>(25503);
    case 156: case 157: return Make<CMachTap>(25034);
    case 159: return Make<CMachBore>(25037);
    case 160: return Make<CMachFinishBore>(25186);
    case 161: return Make<CMachCounterSink>(25184);
    default: return nullptr;
    }
}

void SetHoleValues(CMachiningData& operation, int code, const NCHoleValues& v)
{
    auto* hole = dynamic_cast<CMachHoleMachining*>(&operation);
    if (hole == nullptr)
        return;
    hole->m_dReturnZ = v.returnLevel;
    hole->SetWorkFaceZ(v.referenceLevel);
    hole->m_dHoleDepth = v.depth;
    hole->m_dFeedRate = v.feed;
    switch (code) {
    case 151:
        static_cast<CMachDrill*>(hole)->m_dToolTipDepth = v.depth;
        break;
    case 152: {
        auto* o = static_cast<CMachPeckDrill*>(hole);
        o->m_dToolTipDepth = v.depth;
        o->m_dPeckDepth = v.peckDepth;
        o->m_dPeckReduction = 1.0;
        o->m_dDwellAtBottom = v.dwell;
        o->m_dRetractAfterPeck = v.inch ? 0.01953125 : 0.5;
        break;
    }
    case 153: {
        auto* o = static_cast<CMachDeepDrill*>(hole);
        o->m_dToolTipDepth = v.depth;
        o->m_dPeckDepth = v.peckDepth;
        o->m_dPeckReduction = 1.0;
        o->m_dDwellAtStart = 0.0;
        o->m_dDwellAtBottom = v.dwell;
        break;
    }
    case 154: {
        auto* o = static_cast<CMachReam*>(hole);
        o->m_dDwellAtBottom = v.dwell;
        o->m_dRetractFeedRate = 1.0;
        break;
    }
    case 155: {
        auto* o = static_cast<CMachCounterBore*>(hole);
        o->m_dToolTipDepth = v.depth;
        o->m_dDwellAtBottom = v.dwell;
        break;
    }
    case 156: case 157:
        static_cast<CMachTap*>(hole)->m_dDwellAtBottom = v.dwell;
        break;
    case 159:
        static_cast<CMachBore*>(hole)->m_dDwellAtBottom = v.dwell;
        break;
    case 160: {
        auto* o = static_cast<CMachFinishBore*>(hole);
        o->m_dLateralShift = v.lateralShift;
        o->m_dDwellAtBottom = v.dwell;
        break;
    }
    case 161: {
        auto* o = static_cast<CMachCounterSink*>(hole);
        o->m_dToolTipDepth = v.depth;
        o->m_dDwellAtBottom = v.dwell;
        break;
    }
    default: break;
    }
}

void SetPeckDrillValues(CMachiningData& operation, double peckDepth, double retract, double referenceLevel,
                        double depth)
{
    auto* o = dynamic_cast<CMachPeckDrill*>(&operation);
    if (o == nullptr)
        return;
    o->m_dPeckDepth = peckDepth;
    o->m_dPeckReduction = 1.0;
    o->m_dDwellAtBottom = 0.0;
    o->m_dRetractAfterPeck = retract;
    o->SetWorkFaceZ(referenceLevel);
    o->m_dHoleDepth = depth;
    o->m_dToolTipDepth = depth;
}

void SetHolePoints(CMachiningData& operation, const std::vector<int>& patternIds, CEntityList& drawing)
{
    auto* hole = dynamic_cast<CMachHoleMachining*>(&operation);
    if (hole == nullptr)
        return;
    CSelectedEntityList selected;
    for (int id : patternIds)
        selected.push_back(std::make_unique<CSelectedEntity>(id, 0));
    hole->SetEntityLists(selected, COmittedEntityList(), &drawing);
}
