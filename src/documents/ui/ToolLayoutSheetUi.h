#pragma once
// The tool layout sheet as a mode of the main view. Tool layout sheet (20355)
// puts the view into the mode: its paint then draws the sheet through the
// device-context interface instead of the drawing, the sheet toolbar shows
// Next operation (20322), Previous operation (20323), Print (20278) and
// Close (20324), and Close returns the view to the drawing. The view holds
// the stepping state (the current item, its tool and the stock before it)
// and gives the commands its side through CToolLayoutSheetView
// (ToolLayoutSheetView.h); the sheet's layout and drawing are the shop
// documents' CToolLayoutSheet. The view knows the sheet only as the
// registry's CViewSheet service.
#include <functional>

#include "documents/CToolLayoutSheet.h"
#include "documents/ui/ToolLayoutSheetView.h"

class CJob;
class CMachiningBase;
class COperationList;
class CPrintSelectionDlg;
class CToolData;
class CommandContext;
class CommandRegistry;
class QPagedPaintDevice;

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
