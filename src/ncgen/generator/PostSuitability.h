#pragma once
// Whether a post-processor can write a job's NC program: the kinds of block
// the generation of the job would expand whose templates the post-processor
// leaves empty. The generation itself would stop at each of them with a
// question (or write an operation as nothing); the command asks this first
// and names them all in one message, before any file is written.
#include <string>
#include <vector>

class COperationList;

namespace ncgen {

class CCycleContourSource;
class CPostProcessor;

// A block kind: a block template of the post data (0 to 29, the file's
// order), or from kCycleBlockKinds on the cycle blocks of a cycle data set
// (kCycleBlockKinds + the set).
constexpr int kCycleBlockKinds = 100;

// The block kinds the job needs and the post-processor does not have, in
// ascending order without repeats; empty when the post-processor can write
// the job. The toolpaths are taken as they stand (for NC output they are
// generated first). The post-processor's output state is left as it was.
// contours: where contour cycles take their finishing contour (null: the
// turning operations' own).
std::vector<int> FindMissingBlockKinds(CPostProcessor& post, const COperationList& list,
                                       CCycleContourSource* contours = nullptr);

// The name of a block kind, as the message names it.
std::string BlockKindName(int kind);

// The one message about a post-processor that cannot serve: file is the
// machine's file; machineData is set when that file is a machine data file
// of the interpreter (a .tfg), which holds no block templates at all.
std::string MissingBlocksMessage(const std::string& file, bool machineData, const std::vector<int>& kinds);

// True when the machine's file is a machine data file (.tfg), not a
// post-processor file.
bool IsMachineDataFile(const std::string& file);

}  // namespace ncgen
