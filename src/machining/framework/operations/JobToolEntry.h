#pragma once
// A tool the user chose for an operation or a tool motion enters the job's
// tool list here. The same tool chosen again (the same database tool with
// the same settings) is the job's tool it already holds, under its number:
// a tool keeps one T number however often operations are made with it. A
// new tool keeps the tool number the user gave it when no job tool holds
// that number.
#include <memory>

class COperationList;
class CToolData;

namespace jobtools {

// The job's tool that equals the given one in everything but its tool,
// offset and use numbers, or null.
CToolData* FindSameTool(const COperationList& list, const CToolData& tool);

// The job's tool that stands for the chosen one: the same tool already in
// the list (the chosen one is then dropped), else the chosen tool added to
// the list. Null only when nothing was chosen.
CToolData* EnterChosenTool(COperationList& list, std::unique_ptr<CToolData> chosen);

// The same for the tool of an operation a command is still making: a tool
// new to the list is noted as the attempt's, so that the command's end
// takes it back, number and all, when no operation took it.
CToolData* EnterToolOfAttempt(COperationList& list, std::unique_ptr<CToolData> chosen);

}  // namespace jobtools
