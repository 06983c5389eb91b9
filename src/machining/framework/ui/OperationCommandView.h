#pragma once
// What the Machining menu's operation commands need of the main view beyond
// the command context: a service of the context, so that the commands'
// hosts and windows live with the subsystem that owns them and the view
// stays behind this small interface.
#include <vector>

#include "core/PointRecord.h"

class CTavEntity;

class COperationCommandView {
public:
    virtual ~COperationCommandView() = default;

    // The running command's step counter; the dispatcher counts each point
    // before the command's step handler runs.
    virtual int& Step() = 0;
    // The prompt the entry bar shows.
    virtual void ShowPrompt(unsigned stringId) = 0;
    // The entry bar asks for one coordinate ('X' or 'Z').
    virtual void AskCoordinate(char axis) = 0;
    // A point marked on the screen, and every marked point taken off.
    virtual void MarkPoint(const rxyzcoord_record& point) = 0;
    virtual void ClearMarkedPoints() = 0;
    // 1 point input, 2 object selection, 3 window selection, -1 none.
    virtual int InputMode() const = 0;
    virtual void SetInputMode(int mode) = 0;
    // The pick distance in world units.
    virtual double PickDistance() const = 0;
    // -1 without a blank contour, 0 without a part contour, 1 with both.
    virtual int CheckPartAndBlank() = 0;
    // Where a new operation enters the sequence: the id it goes after
    // (9999 the end).
    virtual int& InsertPosition() = 0;
    // Several entities under the cursor: the 'Select object' list shows them
    // and the choice comes back with the next pick (taken once).
    virtual void ShowNearestEntities(const std::vector<CTavEntity*>& candidates) = 0;
    virtual void HideNearestEntities() = 0;
    virtual CTavEntity* TakeChosenEntity() = 0;
    // A redefinition replays the running command: its picks dropped, the
    // step counter set, and one typed step with the unset point dispatched
    // (counted first, as every point is).
    virtual void ReplayFromStep(int step) = 0;
};
