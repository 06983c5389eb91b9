#pragma once
// The steps on a job's operation sequence that Edit/Undo and Redo take back
// and make again. The job carries them out; a command that changes the
// sequence (the commit of a new operation) hands its change to them instead
// of editing the operation list, so that the change joins the history.
#include <memory>

class CMachiningBase;
class GenerationMessages;

class COperationSequenceSteps {
public:
    virtual ~COperationSequenceSteps() = default;
    // Puts the item in front of item `beforeId` (APPEND: at the end) and
    // generates again the operations whose stock it changes: an operation
    // handed over with its toolpath already made for that place (validation
    // state 0) is not generated again itself. Generations report to
    // messages (none: the message service). Returns the item's id; 0 for
    // no item.
    virtual int InsertOperation(std::unique_ptr<CMachiningBase> item, int beforeId,
                                GenerationMessages* messages) = 0;
};
