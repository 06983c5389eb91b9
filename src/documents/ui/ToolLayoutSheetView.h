#pragma once
// The view's side of the tool layout sheet: the stepping state the view
// holds and what the sheet's commands, its drawing and its tips need of the
// view and its frame. The view implements CToolLayoutSheetView and offers it
// through its command context; the sheet itself is the shop documents' ui
// (ToolLayoutSheetUi.h).
#include "core/PointRecord.h"
#include "documents/CToolLayoutSheet.h"

class CMachiningBase;
class CToolData;
namespace platform {
struct Point;
}

// The view's member: the sheet and the stepping state.
struct ToolLayoutSheetState {
    CToolLayoutSheet sheet;
    // The current item: a machining operation (kind 2) or a single motion
    // (kind 3); none before the first step.
    CMachiningBase* current = nullptr;
    int currentKind = 0;
    CToolData* currentTool = nullptr;
    int currentId = 0;
    int step = 0;
    // The stock before the current machining operation (empty: the raw blank).
    LayoutShape stock;
    // Remembered between uses of the print selection and while the mode lasts.
    int allSelected = 0;
    int operationsPerPage = 0;
    int dockPaneShown = 1;
    int shownOperationBefore = -1;

    void ClearStepping();
};

// What the sheet's commands need of the view that shows it and its frame.
class CToolLayoutSheetView {
public:
    virtual ~CToolLayoutSheetView() = default;
    virtual ToolLayoutSheetState& State() = 0;
    virtual int WorkingMode() const = 0;
    virtual bool CommandActive() const = 0;
    virtual void SetAxis(bool on) = 0;
    // The operation the status pane shows.
    virtual int ShownOperation() const = 0;
    virtual void SetShownOperation(int id) = 0;
    // Entering: the main menu's items and the entry bar are off; then the
    // sheet's toolbar shows, and bottomPaneShown says whether the bottom
    // pane was shown (left as it is without a frame).
    virtual void DisableFrameMenus() = 0;
    virtual void ShowSheetBar(int& bottomPaneShown) = 0;
    virtual void EnableEntryBar(bool on) = 0;
    // Closing: the toolbar goes, the menus and the working mode's tab come
    // back and the bottom pane is shown as it was.
    virtual void HideSheetBar(bool bottomPaneShown) = 0;
    virtual void UpdateCommandStates() = 0;
    // The blank, part and toolpath colours of the simulation settings.
    virtual LayoutColours Colours() const = 0;

    // The tips. Over the shown sheet: the device pixels of one point of the
    // view and the pick aperture in points.
    virtual double PixelRatio() const = 0;
    virtual double PickAperture() const = 0;
    // Over the operation preview of the Machining mode: the item it shows
    // (null: none) with the tool it shows for it (null: the item's own), the
    // drawing's point under a point of the view and its pick distance.
    virtual CMachiningBase* PreviewedItem(CToolData*& tool) const = 0;
    virtual rxyzcoord_record WorldPoint(const platform::Point& client) const = 0;
    virtual double PickDistance() const = 0;
};
