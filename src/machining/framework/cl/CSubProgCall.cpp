/*
 * Works out the time and distance of a subprogram call by asking the motion state's time source
 * for each repetition, and reads stored calls, passing each one to a handler. Handler and context
 * form one pair shared by all calls, so they must be set before loading starts.
 */
#include "machining/framework/cl/CSubProgCall.h"

#include "machining/framework/cl/CSimulationServices.h"
#include "machining/framework/cl/MotionState.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CSubProgCall, 1)

namespace detail_subProgCall {
CSubProgCall::LegacyHandler handler = nullptr;
void* handlerContext = nullptr;
}  // namespace detail_subProgCall

void CSubProgCall::SetLegacyHandler(LegacyHandler handler, void* context)
{
    detail_subProgCall::handler = handler;
    detail_subProgCall::handlerContext = context;
}

void CSubProgCall::Serialize(platform::Archive& ar)
{
    if (ar.IsStoring())
        return;
    m_nSubprogramId = ar.ReadInt32();
    m_nRepeatCount = ar.ReadInt32();
    // After a failed read the handler is not called, so it never gets half-read values.
    if (ar.Ok() && detail_subProgCall::handler != nullptr)
        detail_subProgCall::handler(detail_subProgCall::handlerContext, m_nSubprogramId,
                                    m_nRepeatCount);
}

double CSubProgCall::ComputeTime(rxyzcoord_record& current, double& distance,
                                 const CMachineTimeData& machine, MotionState& state)
{
    distance = 0.0;
    if (m_nRepeatCount < 1 || state.subprograms == nullptr)
        return 0.0;
    double time = 0.0;
    // Each pass gets the same position and state by reference and so starts from what the last one
    // left; 3 passes of 2 minutes give 6.
    for (int i = 0; i < m_nRepeatCount; ++i) {
        double length = 0.0;
        time += state.subprograms->ComputeSubprogramTime(m_nSubprogramId, current, length, machine,
                                                         state);
        distance += length;
    }
    return time;
}
