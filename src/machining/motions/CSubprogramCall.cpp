/*
 * Resolves a subprogram id through a bound operation list and generates that subprogram's motions
 * from the place of the call. The list pointer is not stored, so a loaded call finds nothing until
 * BindSubprogramCalls has run. Generation hands the position from the call to each motion and
 * back, so the call ends where its last motion ends.
 */
#include "machining/motions/CSubprogramCall.h"

#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/motions/CSubProgramMotions.h"
#include "machining/motions/LegacyMotionReader.h"
#include "platform/base/Archive.h"

TAVO_IMPLEMENT_SERIAL(CSubprogramCall, platform::VERSIONABLE_SCHEMA | 1)

void CSubprogramCall::Serialize(platform::Archive& ar) {
    if (legacymotions::ReadOldRecord(GetClassInfo().name, ar)) return;
    if (ar.IsStoring()) {
        ar.WriteInt32(m_nSubProgramId);
        ar.WriteInt32(m_nCalls);
        ar.WriteInt32(m_nId);
        ar.WriteString(m_strName);
        return;
    }
    m_nSubProgramId = ar.ReadInt32();
    m_nCalls = ar.ReadInt32();
    m_nId = ar.ReadInt32();
    m_strName = ar.ReadString();
}

CSubProgram* CSubprogramCall::FindSubProgram() const {
    if (m_pOperations == nullptr) return nullptr;
    return dynamic_cast<CSubProgram*>(m_pOperations->FindSubProgram(m_nSubProgramId));
}

int CSubprogramCall::GenerateToolpath(CToolpathContext& context) {
    auto* subprogram = dynamic_cast<CSubProgramMotions*>(FindSubProgram());
    // Runs before the null test so that a call whose subprogram is not found, or is not a list of
    // motions, still drops its earlier records.
    BeginGeneration();
    if (subprogram == nullptr) return 0;
    AddSubprogramCall(m_nSubProgramId, m_nCalls);
    const int mode = context.mode;
    context.mode = 0;
    // One pass whatever the number of calls: with m_nCalls at 3 the count goes into the call
    // record and the motions are generated once, under mode 0.
    for (const auto& motion : subprogram->GetMotions()) {
        motion->SetCurrentPosition(GetCurrentPosition());
        motion->GenerateToolpath(context);
        SetCurrentPosition(motion->GetCurrentPosition());
    }
    context.mode = mode;
    const rxyzcoord_record& p = GetCurrentPosition();
    if (context.workSetUp != nullptr) context.workSetUp->SetCurrentToolPosition(p.x, p.y, p.z);
    return 1;
}

std::unique_ptr<CMachiningBase> CSubprogramCall::Clone() const {
    auto clone = std::make_unique<CSubprogramCall>();
    clone->m_nSubProgramId = m_nSubProgramId;
    clone->m_nCalls = m_nCalls;
    // Shared, not owned: the copy looks in the same list, which must outlive both calls.
    clone->m_pOperations = m_pOperations;
    CopySingleMotionTo(*clone);
    return clone;
}

void CSubprogramCall::BuildDescription(bool) {
    const CSubProgram* subprogram = FindSubProgram();
    SetName("Subprogram Call (" + (subprogram != nullptr ? subprogram->GetName() : std::string()) + ")");
}

void BindSubprogramCalls(COperationList& list) {
    for (const auto& item : list.GetSequence())
        if (auto* call = dynamic_cast<CSubprogramCall*>(item.get())) call->SetOperationList(&list);
}
