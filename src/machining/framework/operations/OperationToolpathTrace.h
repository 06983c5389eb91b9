#pragma once
// The text trace of every toolpath of an operation, for golden tests of the
// operations: a "== main" section with the main list, then "== secondary",
// "== third" and "== subprogram N" sections for the lists that hold
// records, each followed by its records one a line (see CLRecordTrace.h).
#include <string>

class CMachiningData;

std::string TraceOperationToolpaths(const CMachiningData& operation);
