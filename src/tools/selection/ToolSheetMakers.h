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
// The other way: the tool's values of its class back into the block, and
// the grooving tools' reference edge; false for classes that have none here.
bool TakeClassValues(const CToolData& tool, tooldb::ToolSheetFields& block, int& referenceEdge);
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

// The cutting data a tool gets where the cutting-parameter tables hold no
// row for it (a new database holds none): values a machinist accepts for
// steel with carbide inserts (high-speed steel for drills and taps), so
// that an operation's proposal passes its own checks. Fills only what is
// still 0; speeds in m/min (ft/min), feeds per revolution (per tooth for
// milling cutters) in mm (inch). Lathe tools also get the single speed and
// feed that threading and parting read.
void ProposeStatedCuttingData(CToolData& tool, int inch);

}  // namespace toolselection
