#pragma once
// A tool with an insert and a holder and a single plunge with it, shared by
// the controller's tests and the scene's pixel tests.
#include "geometry/drawing/CEntityList.h"
#include "machining/framework/operations/CMachiningData.h"
#include "tools/model/CToolData.h"

namespace simulation_fixtures {

// A tool whose outline is a 2 by 2 insert on its control point, then a wider
// holder behind it: (1, 2) to (4, 2), (4, 10), (-1, 10), (-1, 2).
class InsertAndHolderTool : public CToolData {
public:
    int BuildOutline() override
    {
        CEntityList& outline = GetOutline();
        outline.DeleteAll();
        const rxyzcoord_record insert[4] = {{-1, 0, 0}, {1, 0, 0}, {1, 2, 0}, {-1, 2, 0}};
        for (int i = 0; i < 4; ++i)
            outline.AddLine(insert[i], insert[(i + 1) % 4]);
        const rxyzcoord_record holder[5] = {{1, 2, 0}, {4, 2, 0}, {4, 10, 0}, {-1, 10, 0}, {-1, 2, 0}};
        for (int i = 0; i + 1 < 5; ++i)
            outline.AddLine(holder[i], holder[i + 1]);
        return TOOL_BUILD_OK;
    }
};

// A plunge from r 60 down to r 40 at z -50 and back out.
class PlungeOperation : public CMachiningData {
public:
    PlungeOperation()
    {
        AssignToolNumber(1);
        AddRapidMotion(-50.0, 60.0, 0.0, 0);
        AddLinearMotion(-50.0, 40.0, 0.0, 0);
        AddRapidMotion(-50.0, 60.0, 0.0, 0);
    }
    int GetKind() const override { return KIND_OPERATION; }
};

}  // namespace simulation_fixtures
