#pragma once
// The shared object pick of the step handlers, and the selection commands
// Deselect and Select all.
#include <functional>

#include "core/PointRecord.h"

class CCommandHost;
class CEntityList;
class CTavEntity;
namespace platform {
class DeviceContext;
}

namespace selection {

enum : int { kDeselect = 20299, kSelectAll = 20301 };

struct PickRule {
    unsigned typeMask = 0;            // 1 lines, 2 arcs and circles; 0 any
    std::function<bool(CTavEntity&)> keep;  // the command's own filter
    unsigned nothingMessage = 0;      // nothing near the click (0: silent)
    unsigned typeMessage = 0;         // nothing of the wanted kind left
};

// The object pick of a step: the chosen object of the 'Select object'
// dialog, else the one object near the point that passes the rule. With
// several the dialog is shown; the step is asked again (the step counter
// goes back by one) whenever no object is taken.
CTavEntity* PickOne(CCommandHost& host, const rxyzcoord_record& p, const PickRule& rule);

// Every live object on a visible layer other than the Blank and Part
// layers that is not yet selected goes into the selection; how many.
int SelectAll(CEntityList& drawing, unsigned colour);

// The step of Deselect: takes the object at the point out of the selection.
void DeselectStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc, int kind);

}  // namespace selection
