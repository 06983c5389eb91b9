#pragma once
// The job's sequence as the time study rows take it: the machining times
// of the whole sequence, walked from the work set-up's tool change
// position, and for every item its tool and, for an operation, its own
// feed, cutting speed and spindle values.
#include <vector>

#include "documents/TimeStudyRows.h"

class CMachineTimeData;
class COperationList;
class CWorkSetUp;

// Computes the machining times of the sequence (they stay in its items)
// and gives one item per sequence entry.
std::vector<TimeStudyItem> CollectTimeStudyItems(COperationList& list, const CWorkSetUp& setUp,
                                                 const CMachineTimeData& machine);
