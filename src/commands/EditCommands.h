#pragma once
// The step handlers and completions of Erase, Trim, Break, Extend, Extend to
// axis and Trim to axis, and the object pick and window selection that the
// edit commands share.
#include <string>
#include <vector>

#include "core/PointRecord.h"

class CCommandHost;
class CTavEntity;
namespace platform {
class DeviceContext;
}

namespace editcommands {

enum : int {
    kErase = 20071,
    kBreak = 20072,
    kTrim = 20073,
    kExtend = 20074,
    kTrimToAxis = 20269,
    kExtendToAxis = 20270,
};

// How one pick step filters the objects near the point.
struct PickRule {
    int skipSelected = 1;
    unsigned typeMask = 0;      // 0 any type, 3 lines and arcs
    bool noFullCircles = false;
    bool noText = false;
    bool noText8Only = false;   // Mirror: texts (type 8) refused
    bool eraseRule = false;     // referenced, Blank and Part objects refused
    int onlyLayer = 0;          // Copy from layer: the source layer
    unsigned nothingFound = 40032;
    unsigned nothingLeft = 40045;
    bool stepBack = true;
    bool addToPick = true;
};

// The object pick of a step: the object chosen in 'Select object', or the
// one object near the point that passes the rule. Null when the step must
// be asked again (a message was shown or the dialog opened).
CTavEntity* PickOne(CCommandHost& host, const rxyzcoord_record& p, const PickRule& rule);

// The text of prompt 50017 with the count of the selection and of this pick.
std::string SelectionPrompt(int selected, int found);

// The window of a selection: step 1 takes the first corner, step 2 the
// second and selects; the result of the window (count, or -2 when
// referenced objects were left out) or 0 for the first corner.
struct WindowRule {
    int layerId = 0;
    int refuseText = 0;
    int refusePartAndBlank = 1;
};
int WindowStep(CCommandHost& host, const rxyzcoord_record& p, const WindowRule& rule);

void EraseStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc, int kind);
void TrimStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc, int kind);
void ExtendStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc, int kind);
void BreakStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc, int kind);
void ExtendToAxisStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc,
                      int kind);
void TrimToAxisStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc,
                    int kind);

// Completions: the end of the selection.
void EraseSelection(CCommandHost& host, platform::DeviceContext* dc);
void EndTrimBoundaries(CCommandHost& host, platform::DeviceContext* dc);
void EndExtendBoundaries(CCommandHost& host, platform::DeviceContext* dc);

}  // namespace editcommands
