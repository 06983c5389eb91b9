#pragma once
// The control's tool nose radius compensation over an interpreted program
// just read: every motion its own item, each generated from where the one
// before ended, then the compensated path in the place of the programmed
// motions. A block the nose cannot follow is the control's interference
// alarm: an error of the check, at its line.
class CEntityList;
class COperationList;
class CSyntaxStatus;
class CWorkSetUp;

// The number of alarms added to the status.
int CompensateInterpretedMotions(COperationList& list, CWorkSetUp& setUp, CEntityList& drawing,
                                 CSyntaxStatus& status);
