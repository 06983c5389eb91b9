#pragma once
// The run for NC output that precedes the NC generation: every operation
// of the sequence generated in mode 5, in order, each on the stock that the
// one before it left. It runs on the caller's thread, which is the
// user-interface thread, before the generation's worker starts: the
// generations change the drawing's blank and may report messages, and the
// worker only reads the records they leave.
class CEntityList;
class COperationList;
class CWorkSetUp;
class GenerationMessages;

// 1 when every operation has its toolpath for NC output; 0 at the first
// operation that fails (its messages went to messages, or to the message
// service without them). The drawing's blank is the last operation's
// machined shape afterwards, as after the commits.
int GenerateOperationsForNCOutput(COperationList& list, CWorkSetUp& setUp, CEntityList& drawing,
                                  GenerationMessages* messages = nullptr);
