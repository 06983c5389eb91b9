#pragma once
// The commit through which every machining operation defined or modified
// in the main view goes: its toolpath on the stock in front of it, its
// tool, its place in the machining sequence, the operations behind it
// marked to be generated again and the validation of the items that follow
// it.
#include <memory>
#include <string>

class CEntityList;
class CMachiningData;
class COperationList;
class COperationSequenceSteps;
class CToolData;
class CWorkSetUp;

// What the commit tells the view.
class COperationCommitHost {
public:
    virtual ~COperationCommitHost() = default;
    // Ends the running command (the view's OnDone).
    virtual void Done() = 0;
    virtual void Redraw() = 0;
    // A new operation entered the sequence (for the operation tree).
    virtual void OperationInserted(CMachiningData&, CToolData&, int /*previousToolNumber*/) {}
    // A warning of the operation's toolpath generation (the message service
    // by default).
    virtual void ShowWarning(const std::string& text);
    // The job's steps on its sequence, through which a new operation enters
    // it as a step of Edit/Undo; none: it goes into the list alone.
    virtual COperationSequenceSteps* SequenceSteps() { return nullptr; }
};

// The view's fields that the commit reads.
struct OperationCommitState {
    COperationList* operations = nullptr;
    CWorkSetUp* workSetUp = nullptr;
    CEntityList* drawing = nullptr;
    // Sequence id of the item before which a new operation goes; 9999 appends.
    int insertPositionId = 9999;
    // 0 a new operation; 1 an operation of the sequence is modified.
    int modifyOperation = 0;
    int modifiedOperationId = 0;
    // 1 picks, 2 values, 3 tool, 105 tool replaced through the tree.
    int modifyMode = 0;
};

// Commits the pending operation with the tool: a new one is handed over
// in newOperation (the sequence takes it on success, a failure deletes
// it); a modified one is given as modified. Returns 1 when the toolpath
// was generated, 0 otherwise (nothing of the sequence changed).
int CommitOperation(OperationCommitState& state, COperationCommitHost& host,
                    std::unique_ptr<CMachiningData> newOperation, CMachiningData* modified,
                    CToolData* tool);

// The commit's toolpath made on trial, for a dialog's OK before the dialog
// closes, on the stock the commit gives it: the sequence is not changed. 0 when the toolpath can be
// made (its messages are left to the commit); otherwise its messages are
// shown and the result is the string id of the one that refused it, -1
// when none names itself. A redefinition is tried on a copy of the
// sequence's operation (CopyOperation), which keeps its place and id.
int TryOperation(OperationCommitState& state, CMachiningData& operation, CToolData& tool);

// A copy of the operation as its job file keeps it, or null when it does
// not store and read back: a redefinition's values are tried on it so that
// a refusal leaves the sequence's operation as it was.
std::unique_ptr<CMachiningData> CopyOperation(const CMachiningData& operation);
