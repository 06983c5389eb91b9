#include "shell/CommandTable.h"
// The subsystems' registrations.
#include "commands/patterns/ui/PatternCommandsUi.h"
#include "commands/ui/ContourCommandsUi.h"
#include "commands/ui/DrawCommandsUi.h"
#include "commands/ui/EditCommandsUi.h"
#include "commands/ui/LayersCommandUi.h"
#include "commands/shapes/ui/ShapeCommandsUi.h"
#include "commands/ui/ModifyObjectUi.h"
#include "documents/ui/ShopDocumentsUi.h"
#include "ncgen/ui/NCGenerationUi.h"
#include "commands/ui/PickCoordinateUi.h"
#include "commands/ui/TextCommandUi.h"
#include "tools/editor/ui/ToolDatabaseCommand.h"
#include "commands/undercuts/ui/UndercutCommands.h"
#include "machining/holes/ui/HoleCommandsUi.h"
#include "machining/motions/ui/SingleMotionCommandsUi.h"
#include "ncmode/ui/NCModeCommandsUi.h"
#include "machining/turning/ui/TurningCommandsUi.h"
// shell2
#include "shell/CBackupFilesDlg.h"
#include "shell/CChangePasswordDlg.h"

#include <unordered_map>

#include "shell/CMainFrame.h"
#include "shell/CTAVOApp.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVONCProgramPage.h"
#include "shell/CTAVOView.h"
#include "platform/ui/CommandIds.h"
#include "shell/CommandMap.h"
#include "shell/DrawCommands.h"
#include "shell/ViewDrawingTools.h"
#include "shell/UpdateRules.h"
#include "shell/SimulationHosting.h"
// Point patterns.
// NC generation and scripting (ncgen).
// documents: shop documents and the version 7.1 reader.
#include "shell/Version71File.h"
#include "shell/ToolLayoutSheetMode.h"  // layout
// shella: small drawing commands, document commands, Contouring, form tools.
#include "shell/SmallDrawingCommands.h"
#include "shell/NCContouring.h"
#include "shell/FormToolCommands.h"
// shellb
#include "shell/ToolbarForwards.h"
#include "shell/CSetTempDirDlg.h"
// shellmisc
#include "shell/PrintWithoutDialog.h"

namespace detail_commandtable {

namespace ur = updaterules;
namespace sh = simulationhost;
// Point patterns.

void Done(CTAVOView& view) { view.OnDone(); }
void Redraw(CTAVOView& view) { view.Invalidate(); }
void Geometry(CTAVOView& view) { view.OnViewGeometry(); }
void Machining(CTAVOView& view) { view.OnViewMachining(); }
void Simulate(CTAVOView& view) { view.OnViewSimulate(); }
void Nothing(CTAVOView&) {}
// shell2: printing and the document commands of the shell.
void FilePrint(CTAVOView& view) { view.OnFilePrint(); }
void PrintPreview(CTAVOView& view) { view.OnPrintPreview(); }
void PrintSetup(CTAVOView& view) { view.OnPrintSetup(); }
void ChangePassword(CTAVOView& view)
{
    if (CTAVODoc* document = view.GetDocument())
        ChangeDocumentPassword(*document, &view);
}
template <int Mode>
void BackupFiles(CTAVOView& view)
{
    CBackupFilesDlg dialog(Mode, &view);
    dialog.DoModal();
}
// end shell2
// shellmisc: the simulation toggle buttons.
void ToggleSimulation(CTAVOView& view) { view.OnToggleSimulation(); }
// end shellmisc

// The view's answer to a command whose handler is not in the program.
const CommandHandler::View kNotAvailable = &CommandMap::NotAvailable;
// Answered and doing nothing: the milling items, engrave, the flip and
// rotate buttons of the simulation toolbar and Modify form tool, whose
// dialog no command opens.
const CommandHandler::View kAnsweredSilently = &Nothing;
// In the table for its menu, toolbar or status pane; nobody answers it.
const CommandHandler kNobody;

const CommandStep kNoStep;
// Served by the step dispatcher, with no step handler in the table: the
// step counts and a handler registered at run time runs.
const CommandStep kDispatched = CommandStep::Dispatched();

// The drawing area's popup menu, File and the NC program editor's Edit.
void AddPopupAndFileRows(std::vector<CommandRow>& t)
{
    t.insert(t.end(), {
        // Popup menu of the drawing area
        {cmd::kDone, "Done", &Done, kNoStep, kSnapInGeometryMode, &ur::Done},
        {cmd::kCancel, "Cancel", &Done, kNoStep, kSnapInGeometryMode, &ur::Cancel},
        {cmd::kEndSelection, "End selection", &drawcommands::EndSelection, kNoStep, kSnapInGeometryMode, nullptr},
        // File
        {cmd::kFileNew, "New", &CTAVODoc::OnFileNew, kNoStep, kSnapInGeometryMode, &ur::NotWhileSimulating},
        {cmd::kFileOpen, "Open", &CTAVOApp::OnFileOpen, kNoStep, kSnapInGeometryMode, &ur::NotWhileSimulating},
        {cmd::kFileSave, "Save", &CTAVODoc::OnFileSave, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kFileSaveAs, "Save As", &CMainFrame::OnFileSaveAs, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kAppExit, "Exit", &CTAVOApp::OnAppExit, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kRecentFile1, "Recent file 1", &CMainFrame::OnRecentFile<0>, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kRecentFile2, "Recent file 2", &CMainFrame::OnRecentFile<1>, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kRecentFile3, "Recent file 3", &CMainFrame::OnRecentFile<2>, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kRecentFile4, "Recent file 4", &CMainFrame::OnRecentFile<3>, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kOpenLastFile, "Open last file", &CTAVODoc::OnOpenLastFile, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kFilePrint, "Print", &FilePrint, kNoStep, kSnapInGeometryMode, &ur::NotInToolpathMode},
        {cmd::kFilePrintPreview, "Print Preview", &PrintPreview, kNoStep, kSnapInGeometryMode, &ur::NotInToolpathMode},
        {cmd::kFilePrintSetup, "Print Setup", &PrintSetup, kNoStep, kSnapInGeometryMode, &ur::NotInToolpathMode},
        {cmd::kFormToolExport, "Export form tool", &formtoolcommands::OnFormToolExport,
         &formtoolcommands::FormToolExportStep, kSnapInGeometryMode, &ur::DrawingCommand, kInputWindowSelect},
        {cmd::kFormToolImport, "Import form tool", &formtoolcommands::OnFormToolImport,
         &formtoolcommands::FormToolImportStep, kSnapInGeometryMode, &ur::ImportFormTool},
        // documents: the version 7.1 reader.
        {cmd::kReadVersion71File, "Read version 7.1 file", &version71file::ReadVersion71File,
         kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
        {cmd::kSaveDefaults, "Save defaults", &CTAVODoc::OnSaveDefaults, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kLoadDefaults, "Load defaults", &CTAVODoc::OnLoadDefaults, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kBackupConfiguration, "Backup configuration files", &BackupFiles<backup::kBackup>,
         kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kRestoreConfiguration, "Restore configuration files", &BackupFiles<backup::kRestore>,
         kNoStep, kSnapInGeometryMode, nullptr},
        // Edit of the NC program editor
        {cmd::kEditorUndo, "Undo", &CMainFrame::OnNCEditRequest<CTAVONCProgramPage::EDIT_UNDO>,
         kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kEditorCut, "Cut", &CMainFrame::OnNCEditRequest<CTAVONCProgramPage::EDIT_CUT>,
         kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kEditorCopy, "Copy", &CMainFrame::OnNCEditRequest<CTAVONCProgramPage::EDIT_COPY>,
         kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kEditorPaste, "Paste", &CMainFrame::OnNCEditRequest<CTAVONCProgramPage::EDIT_PASTE>,
         kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kEditorDelete, "Delete", &CMainFrame::OnNCEditRequest<CTAVONCProgramPage::EDIT_DELETE>,
         kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kEditorSelectAll, "Select all", &CMainFrame::OnNCEditRequest<CTAVONCProgramPage::EDIT_SELECT_ALL>,
         kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kEditorFind, "Find", &CMainFrame::OnNCEditRequest<CTAVONCProgramPage::EDIT_FIND>,
         kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kEditorFindNext, "Find next", &CMainFrame::OnNCEditRequest<CTAVONCProgramPage::EDIT_FIND_NEXT>,
         kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kEditorFindReplace, "Find and replace", &CMainFrame::OnNCEditRequest<CTAVONCProgramPage::EDIT_FIND_REPLACE>,
         kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kEditorGoToLine, "Go to line number", &CMainFrame::OnNCEditRequest<CTAVONCProgramPage::EDIT_GOTO_LINE>,
         kNoStep, kSnapInGeometryMode, nullptr},
    });
}

// View: redraw and the working modes.
void AddViewRows(std::vector<CommandRow>& t)
{
    t.insert(t.end(), {
        // View
        {cmd::kRedraw, "Redraw", &Redraw, kNoStep, kSnapInGeometryMode, &ur::Redraw},
        {cmd::kViewGeometry, "Geometry", &Geometry, kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
        {cmd::kViewMachining, "Machining", &Machining, kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
        {cmd::kViewSimulate, "Simulate", &Simulate, kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
    });
}

// Machining: the milling items, answered without an action.
void AddMillingRows(std::vector<CommandRow>& t)
{
    t.insert(t.end(), {
        // Machining, Milling
        {cmd::kFaceMill, "Face mill", kAnsweredSilently, kNoStep, kSnapInGeometryMode, &ur::MachiningOperation},
        {cmd::kSideMill, "Side mill", kAnsweredSilently, kNoStep, kSnapInGeometryMode, &ur::MachiningOperation},
        {cmd::kPocket, "Pocket", kAnsweredSilently, kNoStep, kSnapInGeometryMode, &ur::MachiningOperation},
        {cmd::kChamferMill, "Chamfer", kAnsweredSilently, kNoStep, kSnapInGeometryMode, &ur::MachiningOperation},
        {cmd::kSlotMill, "Slot mill", kAnsweredSilently, kNoStep, kSnapInGeometryMode, &ur::MachiningOperation},
        {cmd::kSideSlot, "Side slot", kAnsweredSilently, kNoStep, kSnapInGeometryMode, &ur::MachiningOperation},
        {cmd::kTSlotMill, "T-slot mill", kAnsweredSilently, kNoStep, kSnapInGeometryMode, &ur::MachiningOperation},
        {cmd::kSpotface, "Spotface", kAnsweredSilently, kNoStep, kSnapInGeometryMode, &ur::MachiningOperation},
        {cmd::kHelicalBoring, "Helical boring", kAnsweredSilently,
         kNoStep, kSnapInGeometryMode, &ur::MachiningOperation},
        {cmd::kThreadMill, "Thread mill", kAnsweredSilently, kNoStep, kSnapInGeometryMode, &ur::MachiningOperation},
        {cmd::kCylindricalInterpolation, "Cylindrical interpolation", kAnsweredSilently,
         kNoStep, kSnapInGeometryMode, &ur::MachiningOperation},
        {cmd::kEngrave, "Engrave", kAnsweredSilently,
         kNoStep, kSnapInGeometryMode, &ur::MachiningOperation, kInputWindowSelect},
    });
}

// Machining: profile threading.
void AddProfileThreadingRows(std::vector<CommandRow>& t)
{
    t.insert(t.end(), {
        {cmd::kProfileThreading, "Profile threading", &smalldrawing::OnProfileThreading,
         &smalldrawing::ProfileThreadingStep, kSnapInGeometryMode, nullptr},
    });
}

// Simulation.
void AddSimulationRows(std::vector<CommandRow>& t)
{
    t.insert(t.end(), {
        // Simulation: the controller's commands, their states and the selection dialog
        {cmd::kEnterSimulation, "Enter the simulation mode", &sh::Run<cmd::kEnterSimulation>, kNoStep, kSnapInGeometryMode, &sh::CommandState},
        {cmd::kLeaveSimulation, "Leave the simulation mode", &sh::Run<cmd::kLeaveSimulation>, kNoStep, kSnapInGeometryMode, &sh::CommandState},
        {cmd::kViewFront, "View from front", &sh::Run<cmd::kViewFront>, kNoStep, kSnapInGeometryMode, &sh::CommandState},
        {cmd::kViewLeft, "View from left", &sh::Run<cmd::kViewLeft>, kNoStep, kSnapInGeometryMode, &sh::CommandState},
        {cmd::kViewRight, "View from right", &sh::Run<cmd::kViewRight>, kNoStep, kSnapInGeometryMode, &sh::CommandState},
        {cmd::kViewTop, "View from top", &sh::Run<cmd::kViewTop>, kNoStep, kSnapInGeometryMode, &sh::CommandState},
        {cmd::kViewBottom, "View from bottom", &sh::Run<cmd::kViewBottom>, kNoStep, kSnapInGeometryMode, &sh::CommandState},
        {cmd::kViewIsometric, "Isometric view", &sh::Run<cmd::kViewIsometric>, kNoStep, kSnapInGeometryMode, &sh::CommandState},
        {cmd::kLineMode, "Line mode", &sh::Run<cmd::kLineMode>, kNoStep, kSnapInGeometryMode, &sh::CommandState},
        {cmd::kSolidMode, "Solid mode", &sh::Run<cmd::kSolidMode>, kNoStep, kSnapInGeometryMode, &sh::CommandState},
        {cmd::kShowFullComponent, "Show full component", &sh::Run<cmd::kShowFullComponent>, kNoStep, kSnapInGeometryMode, &sh::CommandState},
        {cmd::kSelectOperation, "Select operation", &sh::OnSelectOperations, kNoStep, kSnapInGeometryMode, &sh::CommandState},
        {cmd::kStartSimulation, "Start simulation", &sh::Run<cmd::kStartSimulation>, kNoStep, kSnapInGeometryMode, &sh::CommandState},
        {cmd::kStopSimulation, "Stop simulation", &sh::Run<cmd::kStopSimulation>, kNoStep, kSnapInGeometryMode, &sh::CommandState},
        {cmd::kNextToolPosition, "Next tool position", &sh::Run<cmd::kNextToolPosition>, kNoStep, kSnapInGeometryMode, &sh::CommandState},
        {cmd::kNextTool, "Next tool", &sh::Run<cmd::kNextTool>, kNoStep, kSnapInGeometryMode, &sh::CommandState},
        {cmd::kNextOperationSimulated, "Next operation", &sh::Run<cmd::kNextOperationSimulated>, kNoStep, kSnapInGeometryMode, &sh::CommandState},
        {cmd::kSimulationEnd, "End", &sh::Run<cmd::kSimulationEnd>, kNoStep, kSnapInGeometryMode, &sh::CommandState},
    });
}

// NC program: contouring and hole positions.
void AddNCProgramRows(std::vector<CommandRow>& t)
{
    t.insert(t.end(), {
        {cmd::kContouring, "Contouring", &nccontouring::OnNCContouring, &nccontouring::NCContouringStep, kSnapInGeometryMode, &ur::LeaveAlone},
        {cmd::kHolePositions, "Hole positions", &nccontouring::OnNCHolePositions,
         &nccontouring::NCHolePositionsStep, kSnapInGeometryMode, &ur::LeaveAlone},
    });
}

// The tool layout sheet and the shop documents.
void AddShopDocumentRows(std::vector<CommandRow>& t)
{
    t.insert(t.end(), {
        // layout: the tool layout sheet, a mode of the main view.
        {cmd::kToolLayoutSheet, "Tool layout sheet", &layoutsheetmode::OnToolLayoutSheet,
         kNoStep, kSnapInGeometryMode, &ur::ToolLayoutSheet},
        {cmd::kContourOptions, "Contour options", &smalldrawing::OnContourOptions, kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
        {cmd::kChangePassword, "Change password", &ChangePassword, kNoStep, kSnapInGeometryMode, nullptr},
    });
}

// Toolbar buttons and internal commands.
void AddToolbarRows(std::vector<CommandRow>& t)
{
    t.insert(t.end(), {
        // Toolbar buttons and internal commands
        {cmd::kRotatePart, "Rotate part", kAnsweredSilently, kNoStep, kSnapInGeometryMode, nullptr},
        // layout: the tool layout sheet's toolbar.
        {cmd::kNextOperation, "Next operation of the tool layout sheet", &layoutsheetmode::OnNextOperation,
         kNoStep, kSnapInGeometryMode, &ur::NextOperation},
        {cmd::kPreviousOperation, "Previous operation of the tool layout sheet", &layoutsheetmode::OnPreviousOperation,
         kNoStep, kSnapInGeometryMode, &ur::PreviousOperation},
        {cmd::kPrintToolLayoutSheet, "Print the tool layout sheet", &layoutsheetmode::OnPrintToolLayoutSheet,
         kNoStep, kSnapInGeometryMode, &ur::NeedsJob},
        {cmd::kCloseToolLayoutSheet, "Close the tool layout sheet", &layoutsheetmode::OnCloseToolLayoutSheet,
         kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
        // End of layout.
        {cmd::kContourOption1, "Contour option", &smalldrawing::OnToggleRemoveLoopBack, kNoStep, kSnapInGeometryMode, &ur::ContourOption},
        {cmd::kSimulationSpeed, "Simulation speed", kNobody, kNoStep, kSnapInGeometryMode, nullptr},
    });
}

// Selection, one-shot snaps, view commands, drawing settings, exchange, outside programs.
void AddDrawingToolRows(std::vector<CommandRow>& t)
{
    t.insert(t.end(), {
        // Selection, one-shot snaps, view commands, drawing settings, exchange and outside programs
        {cmd::kSelectAll, "Select all", &drawtools::OnSelectAll, kNoStep, kSnapInGeometryMode, &ur::SelectAll},
        {cmd::kDeselect, "Deselect", &drawtools::OnDeselect, &drawtools::DeselectStep, kSnapInGeometryMode, &ur::Deselect},
        {cmd::kSnapEndOf, "End of", &drawtools::OnSnapOf<cmd::kSnapEndOf>, kNoStep, kSnapInGeometryMode, &ur::SnapOf},
        {cmd::kSnapIntersectionOf, "Intersection of", &drawtools::OnSnapOf<cmd::kSnapIntersectionOf>, kNoStep, kSnapInGeometryMode, &ur::SnapOf},
        {cmd::kSnapCenterOf, "Center of", &drawtools::OnSnapOf<cmd::kSnapCenterOf>, kNoStep, kSnapInGeometryMode, &ur::SnapOf},
        {cmd::kSnapMidOf, "Mid of", &drawtools::OnSnapOf<cmd::kSnapMidOf>, kNoStep, kSnapInGeometryMode, &ur::SnapOf},
        {cmd::kSnapTangentTo, "Tangent to", &drawtools::OnSnapOf<cmd::kSnapTangentTo>, kNoStep, kSnapInGeometryMode, &ur::TangentTo},
        {cmd::kImportDxf, "Import DXF file", &drawtools::OnImportDxf, kNoStep, kSnapInGeometryMode, &ur::DrawingCommand},
        {cmd::kImportIges, "Import IGES file", &drawtools::OnImportIges, kNoStep, kSnapInGeometryMode, &ur::DrawingCommand},
        {cmd::kExportDxf, "Export DXF file", &drawtools::OnExportDxf, kNoStep, kSnapInGeometryMode, &ur::DrawingCommand},
        {cmd::kImportText, "Import text file", &drawtools::OnImportText, kNoStep, kSnapInGeometryMode, &ur::DrawingCommand},
        {cmd::kExportText, "Export text file", &drawtools::OnExportText, kNoStep, kSnapInGeometryMode, &ur::DrawingCommand},
        {cmd::kZoom, "Zoom", &drawtools::OnZoom, &drawtools::ZoomStep, kSnapNever, &ur::ZoomAndPan, kInputNoSnapMarker},
        {cmd::kZoomAll, "Zoom all", &drawtools::OnZoomAll, kNoStep, kSnapInGeometryMode, &ur::ZoomAndPan},
        {cmd::kPreviousView, "Previous view", &drawtools::OnPreviousView, kNoStep, kSnapInGeometryMode, &ur::PreviousView},
        {cmd::kPan, "Pan", &drawtools::OnPan, &drawtools::PanStep, kSnapNever, &ur::ZoomAndPan, kInputNoSnapMarker},
        {cmd::kZoomLimits, "Zoom limits", &drawtools::OnZoomLimits, kNoStep, kSnapInGeometryMode, &ur::ZoomAndPan},
        {cmd::kHideBasicObjects, "Hide basic objects", &drawtools::OnHideBasicObjects,
         kNoStep, kSnapInGeometryMode, &ur::DrawingCommand},
        {cmd::kList, "List", &drawtools::OnList,
         &drawtools::ListStep, kSnapInGeometryMode, &ur::NotInToolpathMode, kInputNoSnapMarker},
        {cmd::kDistance, "Distance", &drawtools::OnDistance, &drawtools::DistanceStep, kSnapInGeometryMode, &ur::NotInToolpathMode},
        {cmd::kGrid, "Grid", &drawtools::OnGrid, kNoStep, kSnapInGeometryMode, &ur::GridCheck},
        {cmd::kOrtho, "Ortho", &drawtools::OnOrtho, kNoStep, kSnapInGeometryMode, &ur::OrthoCheck},
        {cmd::kSnap, "Snap", &drawtools::OnSnap, kNoStep, kSnapInGeometryMode, &ur::SnapCheck},
        {cmd::kAxis, "Axis", &drawtools::OnAxis, kNoStep, kSnapInGeometryMode, &ur::AxisCheck},
        {cmd::kGridSize, "Grid size", &drawtools::OnGridSize, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kLimits, "Limits", &drawtools::OnLimits, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kSnapSettings, "Snap settings", &drawtools::OnSnapSettings, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kMaskSettings, "Mask settings", &drawtools::OnMaskSettings, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kAperture, "Aperture", &drawtools::OnAperture, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kCircleResolution, "Circle resolution", &drawtools::OnCircleResolution, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kSelectedObjectColor, "Selected object color", &drawtools::OnSelectedObjectColor, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kDnc, "DNC", &drawtools::OnDnc, kNoStep, kSnapInGeometryMode, &ur::NotWhileSimulating},
        {cmd::kEditor, "Editor", &drawtools::OnEditor, kNoStep, kSnapInGeometryMode, &ur::NotWhileSimulating},
        {cmd::kPostprocessorBuilder, "Postprocessor builder", &drawtools::OnPostprocessorBuilder, kNoStep, kSnapInGeometryMode, &ur::NotWhileSimulating},
        {cmd::kDynamicZoom, "Dynamic zoom", &drawtools::OnDynamicZoom,
         kNoStep, kSnapInGeometryMode, &ur::DynamicZoomAndPan, kInputNoSnapMarker},
        {cmd::kDynamicPan, "Dynamic pan", &drawtools::OnDynamicPan,
         kNoStep, kSnapInGeometryMode, &ur::DynamicZoomAndPan, kInputNoSnapMarker},
        {cmd::kAccuracy, "Accuracy", &drawtools::OnAccuracy, kNoStep, kSnapInGeometryMode, nullptr},
    });
}

// The main frame.
void AddFrameRows(std::vector<CommandRow>& t)
{
    t.insert(t.end(), {
        // The main frame
        {cmd::kOperationView, "Operation view", &CMainFrame::OnNoAction,
         kNoStep, kSnapInGeometryMode, &ur::OperationView},
        {cmd::kNCProgramView, "NCProgram view", &CMainFrame::OnNoAction,
         kNoStep, kSnapInGeometryMode, &ur::NCProgramView},
        {cmd::kShowWizard, "Show wizard", &CMainFrame::OnShowWizard, kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
        {cmd::kToolBars, "Tool bars", &CMainFrame::OnNoAction, kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
        {cmd::kShowWizardStartupHelp, "Show wizard startup help", &CMainFrame::OnNoAction,
         kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
        {cmd::kShowStartupDialogItem, "Show start-up dialog", &CMainFrame::OnNoAction,
         kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
        {cmd::kUnnamedFrameCommand, "Frame command without a menu item", &CMainFrame::OnNoAction,
         kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
        {cmd::kTutorials, "Tutorials", &CMainFrame::OnNoAction, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kHelp, "Help", &CMainFrame::OnNoAction, kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
        {cmd::kHelpTopics, "Help topics", &CMainFrame::OnNoAction, kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
        {cmd::kEntryAbsolute, "Absolute entry", &CMainFrame::OnNoAction, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kEntryRelative, "Relative entry", &CMainFrame::OnNoAction, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kEntryPolar, "Polar entry", &CMainFrame::OnNoAction, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kContextHelp, "Context help", &CMainFrame::OnNoAction, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kDefaultHelp, "Default help", &CMainFrame::OnNoAction, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kErrorMessages, "Error messages", &CMainFrame::OnErrorMessages,
         kNoStep, kSnapInGeometryMode, &ur::ErrorMessagesPane},
        {cmd::kNCProgramPane, "NC program", &CMainFrame::OnNCProgramPane,
         kNoStep, kSnapInGeometryMode, &ur::NCProgramPane},
        {cmd::kShowStartupDialog, "Show startup dialog", &CMainFrame::OnShowStartupDialog,
         kNoStep, kSnapInGeometryMode, &ur::ShowStartupDialog},
        {cmd::kNCProgrammingGuide, "NC programming guide", &CMainFrame::OnNCProgrammingGuide,
         kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kAppAbout, "About Lorvo Duze", &CTAVOApp::OnAppAbout, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kAppAboutMill, "About Lorvo Mill", &CTAVOApp::OnAppAbout, kNoStep, kSnapInGeometryMode, nullptr},
    });
}

// The NC program mode.
void AddNCModeRows(std::vector<CommandRow>& t)
{
    t.insert(t.end(), {
        // The NC program menu's machine data builder.
        {cmd::kMachineDataBuilder, "Machine data builder", &CMainFrame::OnMachineDataBuilder,
         kNoStep, kSnapInGeometryMode, nullptr},
    });
}

// Toolbar forwards, text, dialogs, printing and toggles.
void AddMiscRows(std::vector<CommandRow>& t)
{
    t.insert(t.end(), {
        // shellb: toolbar forwards, view helpers, text, dialogs.
        {cmd::kBlank, "Blank", &toolbarforwards::OnBlank, kNoStep, kSnapInGeometryMode, &toolbarforwards::BlankRule},
        {cmd::kBlankButton, "Blank", &toolbarforwards::OnBlank, kNoStep, kSnapInGeometryMode,
         &toolbarforwards::BlankRule},
        {cmd::kToolsButton, "Tools", &toolbarforwards::OnTools, kNoStep, kSnapInGeometryMode,
         &toolbarforwards::ToolsRule},
        {cmd::kToolsButton2, "Tools", &toolbarforwards::OnTools, kNoStep, kSnapInGeometryMode,
         &toolbarforwards::ToolsRule},
        {cmd::kTemporaryDirectory, "Set temporary directory", &OnSetWorkingFolder, kNoStep,
         kSnapInGeometryMode, nullptr},
        // end shellb
        // shellmisc: printing without the dialog, the simulation toggles, and
        // the buttons answered without an action.
        {cmd::kFilePrintDirect, "Print without the dialog", &printdirect::OnFilePrintDirect, kNoStep,
         kSnapInGeometryMode, nullptr},
        {cmd::kToolpathSwitch1, "Toolpath switch", &ToggleSimulation, kNoStep, kSnapInGeometryMode,
         &ur::ToolpathSwitch},
        {cmd::kToolpathSwitch2, "Toolpath switch", &ToggleSimulation, kNoStep, kSnapInGeometryMode,
         &ur::ToolpathSwitch},
        {cmd::kFlipPart, "Flip part", kAnsweredSilently, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kModifyFormTool, "Modify form tool", kAnsweredSilently, kNoStep, kSnapInGeometryMode,
         &ur::NoCommandInProgress},
        // end shellmisc
    });
}

// Status panes.
void AddStatusPaneRows(std::vector<CommandRow>& t)
{
    t.insert(t.end(), {
        // Status panes
        {cmd::kPaneX, "X coordinate pane", kNobody, kNoStep, kSnapInGeometryMode, &ur::XCoordinatePane},
        {cmd::kViewPane, "View pane", kNobody, kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
        {cmd::kPaneZ, "Z coordinate pane", kNobody, kNoStep, kSnapInGeometryMode, &ur::ZCoordinatePane},
        {cmd::kPaneEmpty, "Empty pane", kNobody, kNoStep, kSnapInGeometryMode, &ur::EmptyPane},
        {cmd::kPaneGrid, "GRID pane", kNobody, kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
        {cmd::kPaneOrtho, "ORTHO pane", kNobody, kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
        {cmd::kPaneSnap, "SNAP pane", kNobody, kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
        {cmd::kPaneLine, "Line pane of the NC program text", kNobody, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kPaneColumn, "Column pane of the NC program text", kNobody, kNoStep, kSnapInGeometryMode, nullptr},
    });
}

// The rows the subsystems registered, answered through the view's context.
void AddRegisteredRows(std::vector<CommandRow>& t)
{
    for (const CommandRegistration& r : commands::Registry().Rows()) {
        CommandRow row{r.id, r.name, CommandHandler(r.handler), CommandStep(), r.snap, r.update, r.input};
        row.step.dispatched = r.dispatched;
        row.step.context = r.step;
        t.push_back(row);
    }
}

std::vector<CommandRow> BuildTable()
{
    std::vector<CommandRow> t;
    AddPopupAndFileRows(t);
    AddViewRows(t);
    AddMillingRows(t);
    AddProfileThreadingRows(t);
    AddSimulationRows(t);
    AddNCProgramRows(t);
    AddShopDocumentRows(t);
    AddToolbarRows(t);
    AddDrawingToolRows(t);
    AddFrameRows(t);
    AddNCModeRows(t);
    AddMiscRows(t);
    AddStatusPaneRows(t);
    AddRegisteredRows(t);
    return t;
}

}  // namespace detail_commandtable

const CommandRegistry& commands::Registry()
{
    static const CommandRegistry registry = [] {
        CommandRegistry r;
        undercutui::RegisterUndercutCommands(r);
        patternui::RegisterPatternCommands(r);
        shapeui::RegisterShapeCommands(r);
        contourui::RegisterContourCommands(r);
        drawcommandsui::RegisterDrawCommands(r);
        editcommandsui::RegisterEditCommands(r);
        layersui::RegisterLayersCommand(r);
        textui::RegisterTextCommand(r);
        modifyobjectui::RegisterModifyObjectCommand(r);
        ncgenui::RegisterNCGenerationCommands(r);
        shopdocumentsui::RegisterShopDocumentCommands(r);
        pickcoordinateui::RegisterPickCoordinateCommand(r);
        tooleditorui::RegisterToolEditorCommands(r);
        holeui::RegisterHoleCommands(r);
        turningui::RegisterTurningCommands(r);
        motionui::RegisterSingleMotionCommands(r);
        ncmodeui::RegisterNCModeCommands(r);
        return r;
    }();
    return registry;
}

const std::vector<CommandRow>& commands::Table()
{
    static const std::vector<CommandRow> table = detail_commandtable::BuildTable();
    return table;
}

const CommandRow* commands::Find(int id)
{
    static const std::unordered_map<int, const CommandRow*> index = [] {
        std::unordered_map<int, const CommandRow*> rows;
        for (const CommandRow& row : Table())
            rows.emplace(row.id, &row);
        return rows;
    }();
    const auto it = index.find(id);
    return it == index.end() ? nullptr : it->second;
}

bool commands::HasInput(int id, CommandInput flag)
{
    const CommandRow* row = Find(id);
    return row != nullptr && (row->input & flag) != 0;
}
