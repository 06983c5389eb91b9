/*
 * Gives the single motions their common ground: the end point with its input mode, the frame
 * around generating CL records, shared archive and copy steps, and the replay of the finished
 * records. A derived motion calls BeginGeneration, adds its records and, if it moves the tool,
 * ends with EndMotionGeneration. SimulateToolpath later walks the same main list and steps its
 * records through the simulation services or, without them, directly.
 */
#include "machining/motions/CSingleMotion.h"

#include <cmath>

#include "machining/framework/cl/CSimulationServices.h"
#include "machining/framework/cl/MotionState.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/motions/CBlockStepHost.h"
#include "platform/base/Archive.h"
#include "platform/base/Numbers.h"

CSingleMotion::CSingleMotion() = default;

void CSingleMotion::SetEndPoint(double x, double y, double z, int inputMode) {
    m_endPoint = rxyzcoord_record{x, y, z};
    m_nInputMode = inputMode;
}

void CSingleMotion::SelectOwnToolpath() { SetCurrentList(&GetMainList(), 0); }

// Points the current list at this motion's own list and empties it, so generating twice does not
// pile up records. The start position is taken from the current position before the motion adds
// its own.
void CSingleMotion::BeginGeneration() {
    SelectOwnToolpath();
    GetMainList().Clear();
    SetStartPosition(GetCurrentPosition());
}

// Hands the reached position to the set-up, if there is one, and clears the regeneration flag
// either way.
void CSingleMotion::EndMotionGeneration(CToolpathContext& context) {
    const rxyzcoord_record& p = GetCurrentPosition();
    if (context.workSetUp != nullptr) context.workSetUp->SetCurrentToolPosition(p.x, p.y, p.z);
    m_nRegenerate = 0;
}

// Works out the target from the previous point. Unset coordinates keep the previous value in the
// absolute and relative modes: from x 10, a relative 5 gives 15 and an unset x stays 10.
rxyzcoord_record CSingleMotion::ComputeEndPoint(double px, double py, double pz) const {
    const rxyzcoord_record& e = m_endPoint;
    auto keep = [](double v, double previous) { return v == kUnsetCoordinate ? previous : v; };
    auto add = [](double v, double previous) { return v == kUnsetCoordinate ? previous : previous + v; };
    switch (m_nInputMode) {
    case kAbsolute: return rxyzcoord_record{keep(e.x, px), keep(e.y, py), keep(e.z, pz)};
    case kRelative: return rxyzcoord_record{add(e.x, px), add(e.y, py), add(e.z, pz)};
    case kPolar: {
        // The angle is in degrees in y and the distance in x: from (10, 5), distance 4 at 90
        // degrees ends at about (10, 9).
        const double a = e.y * M_PI / 180.0;
        return rxyzcoord_record{px + e.x * std::cos(a), py + e.x * std::sin(a), pz};
    }
    default: return e;
    }
}

void CSingleMotion::SerializeTextMotion(platform::Archive& ar, std::string& text) {
    if (ar.IsStoring()) {
        ar.WriteString(text);
        ar.WriteInt32(m_nId);
        ar.WriteString(m_strName);
        ar.WriteInt32(m_nSubprogramItem);
        return;
    }
    text = ar.ReadString();
    m_nId = ar.ReadInt32();
    m_strName = ar.ReadString();
    m_nSubprogramItem = ar.ReadInt32();
}

// Copies the end point, mode and block number only. Id, name and subprogram item stay as the
// clone's constructor left them, and the derived Clone copies its own fields.
void CSingleMotion::CopySingleMotionTo(CSingleMotion& clone) const {
    clone.SetEndPoint(m_endPoint.x, m_endPoint.y, m_endPoint.z, m_nInputMode);
    clone.m_nNCBlock = m_nNCBlock;
}

// Gives five decimals, 12.5 as 12.50000, and an empty text for the unset value.
std::string MotionNumber(double value) {
    return value == kUnsetCoordinate ? std::string() : platform::FormatC("%.5lf", value);
}

namespace detail_CSingleMotion {

bool IsReplayed(int type) {
    return type == CL_SUBPROGRAM_CALL || type == CL_LINEAR || type == CL_RAPID || type == CL_CIRCULAR ||
           type == CL_DWELL || type == CL_HELICAL || type == CL_CYLINDRICAL;
}

}  // namespace detail_CSingleMotion

int CSingleMotion::SimulateToolpath(COpenGL* gl, int second, rxyzcoord_record& position, int stepping,
                                    MotionState* statePointer) {
    using namespace detail_CSingleMotion;
    if (statePointer == nullptr) return 0;
    MotionState& state = *statePointer;
    CSimulationServices* services = state.simulation;
    // The cast gives null both for missing services and for services that are no block step host,
    // so each is tested separately below.
    auto* host = dynamic_cast<CBlockStepHost*>(services);
    // The simulation marks the block of the motion in the program's text,
    // as it does for the operations.
    if (host == nullptr && services != nullptr && m_nNCBlock >= 1) services->HighlightNCLine(m_nNCBlock - 1);
    // Asked after a record has been stepped, so a stop request takes effect between records.
    auto stopped = [&] {
        return (services != nullptr && services->IsStopRequested()) || (host != nullptr && host->IsStopped());
    };
    auto step = [&](CCLRecord& record, int wait) {
        // Comes before the type filter, so records that are not replayed still reach the state.
        if (services != nullptr) services->UpdateState(record, state);
        if (!IsReplayed(record.GetType())) return;
        state.drawFlag = 1;
        if (services != nullptr) services->StepRecord(record, gl, second, position, wait, state);
        else record.SimulateStep(gl, second, position, wait, state);
    };
    if (stepping == 0) {
        // Returns 1 without stepping a record; the other ways out of this function return 0.
        if (host != nullptr && host->IsSolidMode()) return 1;
        for (const auto& record : m_mainList) {
            step(*record, 0);
            if (stopped()) break;
        }
        return 0;
    }
    std::size_t index = 0;
    const std::size_t count = m_mainList.GetCount();
    for (const auto& record : m_mainList) {
        ++index;
        step(*record, stepping);
        if (host != nullptr) {
            if (host->HighlightsNCLines()) host->HighlightNCProgramLine(m_nNCBlock - 1);
            // Waits once per block, after the motion's last record. If two motions share block 12,
            // the first waits and stores 12, and the second runs on without a pause.
            if (host->IsBlockStepMode() && m_nNCBlock != host->LastBlockNumber() && index == count) {
                host->LastBlockNumber() = m_nNCBlock;
                host->SetContinuePrompt(true);
                host->WaitForNextBlock();
                host->SetContinuePrompt(false);
            }
        }
        if (stopped()) break;
    }
    // Stored even when there was no wait, so the next motion is compared with this one's block.
    if (host != nullptr) host->LastBlockNumber() = m_nNCBlock;
    return 0;
}
