#pragma once
// The tool motion validation: the single motions of the sequence are
// generated again, each from the position the item before it left, with the
// tool of the first tool motion met. Operations keep their toolpaths.
#include <functional>

class CEntityList;
class COperationList;
class CWorkSetUp;

// Shows the count of items validated so far of the total (the modeless
// dialog 'Validating tool motions'); false when the user pressed its Abort.
using ToolMotionProgress = std::function<bool(int validated, int total)>;

// The progress shown by a validation whose caller gives none: the program
// installs its 'Validating tool motions' window here; without one (tests,
// runs without windows) a validation shows nothing. The factory is asked
// once per validation run.
using ToolMotionProgressFactory = std::function<ToolMotionProgress()>;
void SetDefaultToolMotionProgress(ToolMotionProgressFactory factory);
// The progress of a run that names none (empty without a factory).
ToolMotionProgress DefaultToolMotionProgress();

// From the item with id `fromId` on (0: all); mode 4 simulation entry,
// NC-program import and shop documents, 5 scripted NC generation, 6 document
// open and edits. Returns 1.
int ValidateToolMotions(COperationList& list, CWorkSetUp& setUp, CEntityList& drawing, int fromId,
                        int mode, const ToolMotionProgress& progress = ToolMotionProgress());
// Mode 6 from the first item, when the sequence is not empty.
int ValidateAllToolMotions(COperationList& list, CWorkSetUp& setUp, CEntityList& drawing,
                           const ToolMotionProgress& progress = ToolMotionProgress());
