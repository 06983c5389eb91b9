#pragma once
// A call of a document subprogram from the machining sequence: the
// subprogram's id and the number of calls. The call regenerates the motions
// of its subprogram from the position where it is called.
#include "machining/motions/CSingleMotion.h"

class COperationList;
class CSubProgram;

class CSubprogramCall : public CSingleMotion {
    TAVO_DECLARE_SERIAL(CSubprogramCall)
public:
    CSubprogramCall() = default;
    void Serialize(platform::Archive& ar) override;
    int GetMotionType() const override { return 0; }
    int GetItemNumber() const override { return m_nSubProgramId; }
    // Without its subprogram (no list bound, or an id the list does not
    // hold) the call has no CL records and returns 0.
    int GenerateToolpath(CToolpathContext& context) override;
    std::unique_ptr<CMachiningBase> Clone() const override;
    void BuildDescription(bool diameterDisplay) override;

    void SetSubProgramId(int id) { m_nSubProgramId = id; }
    int GetSubProgramId() const { return m_nSubProgramId; }
    void SetNumberOfCalls(int n) { m_nCalls = n; }
    int GetNumberOfCalls() const { return m_nCalls; }
    // The operation list whose subprogram list the call looks in.
    void SetOperationList(const COperationList* list) { m_pOperations = list; }
    CSubProgram* FindSubProgram() const;

private:
    int m_nSubProgramId = 0;
    int m_nCalls = 1;
    const COperationList* m_pOperations = nullptr;
};

// Binds every subprogram call of the sequence to the list, as a loaded
// document needs before its calls generate or describe themselves.
void BindSubprogramCalls(COperationList& list);
