#pragma once
// The toolpaths of a job read from its file. Cutter-location records are
// never stored, and the NC output's validation and the simulation entry
// only regenerate what an operation no longer holds when it says so; so
// after a read every operation is generated again as its commit generated
// it: for display, on the stock the operation before it leaves, with the
// tool change its place in the sequence asks for. The single motions then
// follow from the positions the operations leave.
class CEntityList;
class COperationList;
class CWorkSetUp;
class GenerationMessages;

// 1 when every operation has its toolpath again. 0 when one or more could
// not be generated: each reported why through messages (the message service
// without them), keeps no toolpath and stays marked for a full
// regeneration, and the stock passes it unchanged. The drawing's blank ends
// as the last operation's machined shape, as after the commits.
int RestoreJobToolpaths(COperationList& list, CWorkSetUp& setUp, CEntityList& drawing,
                        GenerationMessages* messages = nullptr);
