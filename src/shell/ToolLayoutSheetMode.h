#pragma once
// The tool layout sheet as a mode of the main view. Tool layout sheet (20355)
// puts the view into the mode: its paint then draws the sheet through the
// device-context interface instead of the drawing, the sheet toolbar shows
// Next operation (20322), Previous operation (20323), Print (20278) and
// Close (20324), and Close returns the view to the drawing. The view holds
// the stepping state (the current item, its tool and the stock before it);
// the sheet's layout and drawing are the shop documents' CToolLayoutSheet.
#include "documents/CToolLayoutSheet.h"

#include <functional>
#include <string>

class CMachiningBase;
class CPrintSelectionDlg;
class CTAVODoc;
class CTAVOView;
class CToolData;
class QPagedPaintDevice;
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

namespace layoutsheetmode {

// The commands of the mode.
void OnToolLayoutSheet(CTAVOView& view);
void OnNextOperation(CTAVOView& view);
void OnPreviousOperation(CTAVOView& view);
void OnCloseToolLayoutSheet(CTAVOView& view);
void OnPrintToolLayoutSheet(CTAVOView& view);

// True while the view shows the sheet.
bool IsShown(const CTAVOView& view);
// The view's paint while the sheet is shown.
void DrawToolLayoutSheet(CTAVOView& view);
// The sheet's item as it is drawn (the current item with its tool and stock).
LayoutSheetItem CurrentItem(CTAVOView& view);

// The tip over the sheet (the element under the client point of the drawn
// sheet) and over the operation preview of the Machining mode (the element
// of the shown item at the world point under the cursor).
std::string TipText(CTAVOView& view, const platform::Point& client);

// The selected items of the sequence printed two or four to a page (the
// mode chosen in 'Select operations for print'); the number of pages.
int PrintSelected(CTAVOView& view, QPagedPaintDevice& device, bool preview = false);

// The selected items printed (action 1) or previewed (2) as the last
// selection chose; File/Print and Print Preview while the sheet is shown.
void PrintSheet(CTAVOView& view, int action);

// Print runs 'Select operations for print' through selection (modally when
// not set) and hands the chosen output (1 print, 2 preview) to output, which
// calls the given printing with its device (a printer after the print dialog
// when not set).
using SelectionRunner = std::function<int(CPrintSelectionDlg&)>;
using OutputRunner = std::function<void(int action, const std::function<int(QPagedPaintDevice&)>& print)>;
void SetPrintRunners(SelectionRunner selection, OutputRunner output);

}  // namespace layoutsheetmode
