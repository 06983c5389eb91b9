#pragma once
// The tool layout sheet as a mode of the main view. Tool layout sheet (20355)
// puts the view into the mode: its paint then draws the sheet through the
// device-context interface instead of the drawing, the sheet toolbar shows
// Next operation (20322), Previous operation (20323), Print (20278) and
// Close (20324), and Close returns the view to the drawing. The view holds
// the stepping state (the current item, its tool and the stock before it)
// and gives the commands its side through CToolLayoutSheetView; the sheet's
// layout and drawing are the shop documents' CToolLayoutSheet.
#include <functional>

#include "documents/CToolLayoutSheet.h"

class CJob;
class CMachiningBase;
class COperationList;
class CPrintSelectionDlg;
class CToolData;
class CommandContext;
class CommandRegistry;
class QPagedPaintDevice;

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
};

namespace toollayoutsheetui {

void RegisterToolLayoutSheetCommands(CommandRegistry& registry);

// Close (also Esc while the sheet shows).
void CloseSheet(CommandContext& context);

// The sheet's blank, part, part name, colours and notice from the job.
void PrepareSheet(CJob& job, ToolLayoutSheetState& state, const LayoutColours& colours);
// Makes the item current: a single motion with the tool in effect at it, an
// operation with its tool and the stock before it.
void MakeCurrent(ToolLayoutSheetState& state, const COperationList& list, CMachiningBase* item);
// The current item found again by its id (the sequence may have changed
// since it was made current); none when it is gone.
void Refresh(ToolLayoutSheetState& state, const COperationList& list);
// An item as the sheet draws it, with its tool and the stock before it.
LayoutSheetItem BuildItem(CJob& job, CMachiningBase* item, CToolData* tool, const LayoutShape& stock);
// The current item as it is drawn; empty before the first step.
LayoutSheetItem CurrentItem(CJob& job, ToolLayoutSheetState& state);

// The selected items of the sequence printed two or four to a page (the
// mode chosen in 'Select operations for print'); the number of pages.
int PrintSelected(CJob& job, ToolLayoutSheetState& state, const LayoutColours& colours, QPagedPaintDevice& device,
                  bool preview = false);

// The selected items printed (action 1) or previewed (2) as the last
// selection chose; File/Print and Print Preview while the sheet is shown.
void PrintSheet(CommandContext& context, int action);

// Print runs 'Select operations for print' through selection (modally when
// not set) and hands the chosen output (1 print, 2 preview) to output, which
// calls the given printing with its device (a printer after the print dialog
// when not set).
using SelectionRunner = std::function<int(CPrintSelectionDlg&)>;
using OutputRunner = std::function<void(int action, const std::function<int(QPagedPaintDevice&)>& print)>;
void SetPrintRunners(SelectionRunner selection, OutputRunner output);

}  // namespace toollayoutsheetui
