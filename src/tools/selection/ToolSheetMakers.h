#pragma once
// The per-class values and cutting data of the tool selection's makers for
// the classes beside the turning tools (hole, milling, grooving, threading).
#include "tools/database/ToolSheetFields.h"

class CToolData;
namespace platform {
class Database;
}

namespace toolselection {

// The block's values of the tool's class into the tool, with the hand the
// class keeps (the effective hand) and the grooving tools' reference edge;
// false for classes that have none here.
bool PutClassValues(const tooldb::ToolSheetFields& block, int hand, int referenceEdge,
                    CToolData& tool);
// 'A' end and face milling, 'B' slot, side and dovetail, 'C' drilling,
// 'D' tapping, 'E' turning, '-' none.
char CuttingDataRule(int toolClass);

// The keys of a cutting data lookup and the class's cutting diameter.
struct CuttingKeys {
    long toolType = 0, toolMaterial = 0, workMaterial = 0, library = 0;
    double diameter = 0.0;
};
// Rules A to D into the tool (E is the turning makers').
void TakeRotatingCuttingData(const CuttingKeys& keys, CToolData& tool, platform::Database* db);

}  // namespace toolselection
