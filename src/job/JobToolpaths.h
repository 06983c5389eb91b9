#pragma once
// The one walk that generates a job's operations again, in order, each on
// the stock the one before it leaves, with the tool change its place in the
// sequence asks for. Cutter-location records are never stored, so a job
// read from its file generates every operation once; after that only an
// operation whose state asks for it (an edit, a failed generation) and the
// operations behind it, whose stock it changes, are generated again.
#include <vector>

class CContour;
class CEntityList;
class COperationList;
class CWorkSetUp;
class GenerationMessages;

// The parts of a job the walk works on.
struct JobSequence {
    COperationList& list;
    CWorkSetUp& setUp;
    CEntityList& drawing;
};

struct RegenerationRequest {
    // Every operation from this item on is generated again whatever its
    // state; 0: only those that need it.
    int fromId = 0;
    // The walk ends in front of this item; 0: behind the last.
    int upToId = 0;
    // For the NC output: each operation is generated for the output too
    // (it decides itself whether its toolpath serves), and the walk ends at
    // the first that fails.
    bool forOutput = false;
    // Where the generations report; none: the message service.
    GenerationMessages* messages = nullptr;
};

struct RegenerationResult {
    // Every operation walked has its toolpath.
    bool ok = true;
    // The operations generated again for display, in sequence order. One
    // that failed is among them: it keeps no toolpath and stays marked to
    // be generated again, and the stock passes it unchanged.
    std::vector<int> regenerated;
    // The first operation walked that has no toolpath; 0: none.
    int failedId = 0;
};

RegenerationResult RegenerateOperations(JobSequence job, const RegenerationRequest& request);

// After a read: every operation generated as its commit generated it. 1
// when every operation has its toolpath again; 0 when one or more could not
// be generated (each reported why through messages, the message service
// without them). The single motions then follow from the positions the
// operations leave. The drawing's blank shows the stock behind the last
// operation.
int RestoreJobToolpaths(COperationList& list, CWorkSetUp& setUp, CEntityList& drawing,
                        GenerationMessages* messages = nullptr);

// The run before the NC generation, on the user-interface thread before the
// generation's worker starts (which only reads the records it leaves). 1
// when every operation has its toolpath for NC output; 0 at the first that
// fails, whose id goes to failedId when given. The drawing's blank shows
// the stock behind the last operation.
int GenerateOperationsForNCOutput(COperationList& list, CWorkSetUp& setUp, CEntityList& drawing,
                                  GenerationMessages* messages = nullptr, int* failedId = nullptr);

// The drawing's blank shows the given stock; the user's blank stays in its
// reserved copy, and without that copy (the drawing's blank is then the
// user's own) nothing changes.
void ShowStock(CEntityList& drawing, const CContour& stock);
