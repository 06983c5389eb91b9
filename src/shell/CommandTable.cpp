/*
 * Gathers the program's commands into one list of rows that tie an id to its name, handler, step,
 * snap mode, update rule, input flags and view rules. BuildTable appends the shell's own groups
 * first, then the rows that the subsystems put into the registry. Find looks an id up through an
 * index of pointers into that list, and HasInput and Rules go through Find. Registry, list and
 * index are each built once, on first use, and stay unchanged afterwards; handlers swapped at run
 * time are kept in CommandMap instead.
 */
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
#include "documents/ui/ToolLayoutSheetUi.h"
#include "documents/ui/Version71FileUi.h"
#include "ncgen/ui/CChangePasswordDlg.h"
#include "ncgen/ui/NCContouringUi.h"
#include "ncgen/ui/NCGenerationUi.h"
#include "ncgen/ui/OutsidePrograms.h"
#include "commands/ui/PickCoordinateUi.h"
#include "commands/ui/TextCommandUi.h"
#include "curves/ui/ExchangeCommandsUi.h"
#include "machining/framework/ui/DefaultsCommandsUi.h"
#include "machining/framework/ui/MillingCommandsUi.h"
#include "commands/ui/DrawingSettingsUi.h"
#include "commands/ui/InquiryCommandsUi.h"
#include "tools/editor/ui/FormToolCommandsUi.h"
#include "tools/editor/ui/ToolDatabaseCommand.h"
#include "commands/undercuts/ui/UndercutCommands.h"
#include "machining/holes/ui/HoleCommandsUi.h"
#include "machining/motions/ui/SingleMotionCommandsUi.h"
#include "ncmode/ui/NCModeCommandsUi.h"
#include "machining/turning/ui/TurningCommandsUi.h"
#include "simulation/ui/SimulationCommandsUi.h"
// shell2
#include "shell/CBackupFilesDlg.h"

#include <unordered_map>

#include "shell/CMainFrame.h"
#include "shell/CTAVOApp.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVONCProgramPage.h"
#include "shell/CTAVOView.h"
#include "shell/ShellCommandIds.h"
#include "shell/CommandMap.h"
#include "shell/ViewDrawingTools.h"
#include "shell/UpdateRules.h"
// Point patterns.
// NC generation and scripting (ncgen).
// shellb
#include "shell/CSetTempDirDlg.h"
// shellmisc
#include "shell/PrintWithoutDialog.h"

namespace detail_commandtable {

namespace ur = updaterules;
// Point patterns.

void Done(CTAVOView& view) { view.OnDone(); }
// A view handler in the table is a plain function that takes the view, so member functions of the
// view need small wrappers like these. Document methods need none: OnCommand calls them through a
// member pointer.
void Redraw(CTAVOView& view) { view.Invalidate(); }
void Geometry(CTAVOView& view) { view.OnViewGeometry(); }
void Machining(CTAVOView& view) { view.OnViewMachining(); }
void Simulate(CTAVOView& view) { view.OnViewSimulate(); }
// shell2: printing and the document commands of the shell.
void FilePrint(CTAVOView& view) { view.OnFilePrint(); }
void PrintPreview(CTAVOView& view) { view.OnPrintPreview(); }
void PrintSetup(CTAVOView& view) { view.OnPrintSetup(); }
// The mode is a template argument because a handler receives nothing but the view. Each mode thus
// becomes a function of its own whose address a row can hold. DoModal has to return before the
// model is read, since the restore happens while the dialog runs.
template <int Mode>
void BackupFiles(CTAVOView& view)
{
    CBackupFilesDlg dialog(Mode, &view);
    dialog.DoModal();
    // The defaults restored are the ones in force from now on: the document
    // would otherwise write its own over them when it closes.
    if (dialog.Model().restoredDefaults && view.GetDocument() != nullptr)
        view.GetDocument()->ReloadDefaultsFile();
}
// end shell2

// The view's answer to a command whose handler is not in the program.
const CommandHandler::View kNotAvailable = &CommandMap::NotAvailable;
// In the table for its menu, toolbar or status pane; nobody answers it.
const CommandHandler kNobody;

// The empty step for rows that name no step function. Deselect, Zoom and Pan are the shell rows
// that give one.
const CommandStep kNoStep;
// Served by the step dispatcher, with no step handler in the table: the
// step counts and a handler registered at run time runs.
const CommandStep kDispatched = CommandStep::Dispatched();

// The drawing area's popup menu, File and the NC program editor's Edit.
void AddPopupAndFileRows(std::vector<CommandRow>& t)
{
    // The fields are positional: id, name, handler, step, snap mode, update rule, then input flags
    // and view rules, which take their defaults when left out, as in this whole group. Done and
    // Cancel run the same handler and differ only in their update rule. The recent files count
    // from 1 in their ids but from 0 in the template argument, so file 4 calls OnRecentFile<3>.
    // The editor commands likewise carry their request as a template argument, so a new one needs
    // only a row and a request constant.
    t.insert(t.end(), {
        // Popup menu of the drawing area
        {cmd::kDone, "Done", &Done, kNoStep, kSnapInGeometryMode, &ur::Done},
        {cmd::kCancel, "Cancel", &Done, kNoStep, kSnapInGeometryMode, &ur::Cancel},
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
    // The three mode commands name LeaveAlone, not null, as their update rule; the table keeps the
    // two apart, so they should not be swapped for tidiness.
    t.insert(t.end(), {
        // View
        {cmd::kRedraw, "Redraw", &Redraw, kNoStep, kSnapInGeometryMode, &ur::Redraw},
        {cmd::kViewGeometry, "Geometry", &Geometry, kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
        {cmd::kViewMachining, "Machining", &Machining, kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
        {cmd::kViewSimulate, "Simulate", &Simulate, kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
    });
}

ViewRules DeselectRules()
{
    // Starts from the default rules and changes the pick filter alone, so a field added to
    // ViewRules later keeps its default here.
    ViewRules rules;
    rules.pickFilter = &drawtools::RefusesUnselected;
    return rules;
}

// Selection, one-shot snaps and view commands.
void AddDrawingToolRows(std::vector<CommandRow>& t)
{
    // Deselect has to spell out kInputPlain because its view rules come after the input flags. The
    // snap commands pass their own id as the template argument, which is how one function body can
    // tell them apart; the id in the row and the one in the brackets must therefore match. Zoom
    // and Pan never snap and show no snap marker. The dynamic pair sets the same marker flag but
    // keeps the usual snap mode and has no step function.
    t.insert(t.end(), {
        // Selection, one-shot snaps and view commands
        {cmd::kSelectAll, "Select all", &drawtools::OnSelectAll, kNoStep, kSnapInGeometryMode, &ur::SelectAll},
        {cmd::kDeselect, "Deselect", &drawtools::OnDeselect, &drawtools::DeselectStep, kSnapInGeometryMode, &ur::Deselect,
         kInputPlain, DeselectRules()},
        {cmd::kSnapEndOf, "End of", &drawtools::OnSnapOf<cmd::kSnapEndOf>, kNoStep, kSnapInGeometryMode, &ur::SnapOf},
        {cmd::kSnapIntersectionOf, "Intersection of", &drawtools::OnSnapOf<cmd::kSnapIntersectionOf>, kNoStep, kSnapInGeometryMode, &ur::SnapOf},
        {cmd::kSnapCenterOf, "Center of", &drawtools::OnSnapOf<cmd::kSnapCenterOf>, kNoStep, kSnapInGeometryMode, &ur::SnapOf},
        {cmd::kSnapMidOf, "Mid of", &drawtools::OnSnapOf<cmd::kSnapMidOf>, kNoStep, kSnapInGeometryMode, &ur::SnapOf},
        {cmd::kSnapTangentTo, "Tangent to", &drawtools::OnSnapOf<cmd::kSnapTangentTo>, kNoStep, kSnapInGeometryMode, &ur::TangentTo},
        {cmd::kZoom, "Zoom", &drawtools::OnZoom, &drawtools::ZoomStep, kSnapNever, &ur::ZoomAndPan, kInputNoSnapMarker},
        {cmd::kZoomAll, "Zoom all", &drawtools::OnZoomAll, kNoStep, kSnapInGeometryMode, &ur::ZoomAndPan},
        {cmd::kPreviousView, "Previous view", &drawtools::OnPreviousView, kNoStep, kSnapInGeometryMode, &ur::PreviousView},
        {cmd::kPan, "Pan", &drawtools::OnPan, &drawtools::PanStep, kSnapNever, &ur::ZoomAndPan, kInputNoSnapMarker},
        {cmd::kZoomLimits, "Zoom limits", &drawtools::OnZoomLimits, kNoStep, kSnapInGeometryMode, &ur::ZoomAndPan},
        {cmd::kDynamicZoom, "Dynamic zoom", &drawtools::OnDynamicZoom,
         kNoStep, kSnapInGeometryMode, &ur::DynamicZoomAndPan, kInputNoSnapMarker},
        {cmd::kDynamicPan, "Dynamic pan", &drawtools::OnDynamicPan,
         kNoStep, kSnapInGeometryMode, &ur::DynamicZoomAndPan, kInputNoSnapMarker},
    });
}

// The main frame.
void AddFrameRows(std::vector<CommandRow>& t)
{
    // Rows with OnNoAction still matter: they give the id a name and, where one is set, an update
    // rule that Find can return. Removing such a row would make Find return null for the id. Both
    // About commands lead to the same handler, so a change there shows under both ids.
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
        {cmd::kHelp, "Help", &CTAVOApp::OnHelp, kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
        {cmd::kHelpTopics, "Help topics", &CTAVOApp::OnHelpTopics, kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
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

// The temporary directory and printing without the dialog.
void AddMiscRows(std::vector<CommandRow>& t)
{
    // These handlers are free functions that fit the table as they are, so they need no wrapper
    // above.
    t.insert(t.end(), {
        // shellb: view helpers, text, dialogs.
        {cmd::kTemporaryDirectory, "Set temporary directory", &OnSetWorkingFolder, kNoStep,
         kSnapInGeometryMode, nullptr},
        // end shellb
        // shellmisc: printing without the dialog.
        {cmd::kFilePrintDirect, "Print without the dialog", &printdirect::OnFilePrintDirect, kNoStep,
         kSnapInGeometryMode, nullptr},
        // end shellmisc
    });
}

// Status panes.
void AddStatusPaneRows(std::vector<CommandRow>& t)
{
    // The panes sit in the same list as the commands so that their update rules are found by id in
    // the same way. The Line and Column panes name no rule.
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
    // Each registration is copied into a row of the same form as the shell's, so code that reads
    // the table need not know where a row came from.
    for (const CommandRegistration& r : commands::Registry().Rows()) {
        // A nonzero passesOn decides alone, and the registration's handler is then ignored. With
        // passesOn = 20004, for example, OnCommand asks the frame whether command 20004 is enabled
        // and, if so, sends it in place of the row's own id. Since 0 means that nothing is passed
        // on, 0 cannot be a target.
        const CommandHandler handler = r.passesOn != 0 ? CommandHandler::PassOn(r.passesOn) : CommandHandler(r.handler);
        // The step starts out empty and is filled in by the next two assignments.
        CommandRow row{r.id, r.name, handler, CommandStep(), r.snap, r.update, r.input, r.rules};
        // The flag is copied separately from the step function because a registration may be
        // dispatched without having one; its step then runs through a handler registered at run
        // time.
        row.step.dispatched = r.dispatched;
        row.step.context = r.step;
        t.push_back(row);
    }
}

std::vector<CommandRow> BuildTable()
{
    // The order of these calls is the order of the table and so of CommandMap::CommandIds. It also
    // settles duplicates: Find keeps the first row of an id, so a shell row wins over a registered
    // one. The losing row stays in the list but can no longer be reached by id.
    std::vector<CommandRow> t;
    AddPopupAndFileRows(t);
    AddViewRows(t);
    AddDrawingToolRows(t);
    AddFrameRows(t);
    AddMiscRows(t);
    AddStatusPaneRows(t);
    AddRegisteredRows(t);
    return t;
}

}  // namespace detail_commandtable

const CommandRegistry& commands::Registry()
{
    // The lambda fills a local registry that then becomes the constant one, so callers only see it
    // complete and nothing can be added later. A subsystem that wants to change a handler after
    // this point has to use CommandMap::Register.
    static const CommandRegistry registry = [] {
        // The register functions run while this static is still being initialized. They must not
        // call Registry, Table or Find, since entering the same initialization again is undefined
        // behaviour.
        CommandRegistry r;
        // The order of the calls is the order of the registered rows, and for an id registered
        // twice the earlier call wins in Find. A new subsystem needs its header included above and
        // its call placed before the return.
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
        simulationui::RegisterSimulationCommands(r);
        nccontouring::RegisterNCContouringCommands(r);
        outsideprograms::RegisterOutsideProgramCommands(r);
        toollayoutsheetui::RegisterToolLayoutSheetCommands(r);
        exchangeui::RegisterExchangeCommands(r);
        millingui::RegisterMillingCommands(r);
        drawingsettingsui::RegisterDrawingSettingsCommands(r);
        inquiryui::RegisterInquiryCommands(r);
        formtoolui::RegisterFormToolCommands(r);
        // A second call into ncgenui, apart from the one for NC generation, so its rows follow
        // those of the form tools and do not join the earlier group.
        ncgenui::RegisterChangePasswordCommand(r);
        defaultsui::RegisterDefaultsCommands(r);
        version71fileui::RegisterVersion71FileCommand(r);
        return r;
    }();
    return registry;
}

const std::vector<CommandRow>& commands::Table()
{
    // The vector is complete before it is handed out and never grows afterwards. Find relies on
    // this: its index holds pointers to the elements, and an append could move them and leave
    // those pointers dangling.
    static const std::vector<CommandRow> table = detail_commandtable::BuildTable();
    return table;
}

const CommandRow* commands::Find(int id)
{
    // Built on the first lookup, which also builds the table and the registry if nobody has asked
    // for them yet. Later lookups cost one hash access and no walk through the rows.
    static const std::unordered_map<int, const CommandRow*> index = [] {
        std::unordered_map<int, const CommandRow*> rows;
        // emplace leaves an existing entry alone, so the first row of an id is the one found.
        // Assigning with the index operator would turn that round and let registered rows replace
        // the shell's.
        for (const CommandRow& row : Table())
            rows.emplace(row.id, &row);
        return rows;
    }();
    // An id without a row gives null, which callers must check. The pointer of a known id stays
    // valid until the program ends and may be kept.
    const auto it = index.find(id);
    return it == index.end() ? nullptr : it->second;
}

bool commands::HasInput(int id, CommandInput flag)
{
    const CommandRow* row = Find(id);
    // The parentheses are needed because != binds tighter than &. An unknown id has no flags and
    // gives false. For cmd::kZoom the row's input is kInputNoSnapMarker, so asking for that flag
    // gives true. If several flags are combined in the argument, one match is enough.
    return row != nullptr && (row->input & flag) != 0;
}

const ViewRules& commands::Rules(int id)
{
    // Static because the function returns a reference: a local object would be gone by the time
    // the caller read it. Unknown ids all share this one set of default rules, so callers need no
    // null check.
    static const ViewRules plain;
    const CommandRow* row = Find(id);
    // Both branches are existing constant objects of the same type, so the result refers to one of
    // them and no temporary copy is made.
    return row != nullptr ? row->rules : plain;
}
