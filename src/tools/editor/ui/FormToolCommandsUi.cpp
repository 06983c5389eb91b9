/*
 * Connects the export and import of form tool files to the command framework. Export gathers
 * entities by single picks or a window, then BeginReference turns to the reference point, and the
 * next point asks for a file and writes it. Import works the other way round: the file is chosen
 * first, its path is kept in the context's objects, and the next point reads it into the drawing.
 * The host's step count tells the phases apart, and the functions rely on it having moved on by
 * one when the next point arrives. Each function builds a new Run, so nothing is held between
 * calls except through the services.
 */
#include "tools/editor/ui/FormToolCommandsUi.h"

#include <string>

#include "commands/CEntryBar.h"
#include "commands/CommandHost.h"
#include "geometry/drawing/CEntityList.h"
#include "platform/base/FileException.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/CommandContextObjects.h"
#include "tools/editor/ui/ToolEditorCommandIds.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/CommandWindows.h"
#include "tools/editor/ui/CFileListDlg.h"
#include "tools/model/form/FormToolFile.h"

namespace detail_formtoolcommandsui {

constexpr int kDrawGroup = 3;
constexpr int kPickInput = 1;
constexpr int kWindowSelection = 3;
constexpr int kWindowBand = 4;

// The file Import asked for, read at its point.
struct ImportFile {
    explicit ImportFile(CommandContext&) {}
    std::string path;
};

// What a step of the commands works with; null pieces when no job is open.
struct Run {
    CommandContext& context;
    CCommandHost* host = nullptr;
    CEntityList* drawing = nullptr;
    CFormToolCommandView* view = nullptr;

    explicit Run(CommandContext& c)
        : context(c),
          host(c.Service<CCommandHost>()),
          drawing(c.Service<CEntityList>()),
          view(c.Service<CFormToolCommandView>())
    {
    }
    // The steps use all three services without further tests, so they have to ask this first.
    bool Ready() const { return host != nullptr && drawing != nullptr && view != nullptr; }
    void ShowPrompt(unsigned id) { context.SetPrompt(id); }
};

// The chosen form tool file, or "" after Cancel.
std::string ChooseFile(CommandContext& context, bool open)
{
    CFileListDlg dialog(context.DialogParent());
    platform::GetAppDirectory(dialog.m_strFolder);
    dialog.m_strExtension = "ft";
    // Opening gives mode 1 with caption 25583, saving gives mode 0 with caption 25582.
    dialog.m_bOpenMode = open ? 1 : 0;
    dialog.m_strCaption = platform::LoadString(open ? 25583 : 25582);
    if (commandwindows::RunModal(dialog) != platform::IDOK)
        return std::string();
    return dialog.GetFilePath();
}

// The entry field takes up the export command only once something has been picked; a miss leaves
// it as it is.
void NoteEntryCommand(Run& run, int picked)
{
    if (picked > 0)
        run.view->SetEntryCommand(true, cmd::kFormToolExport);
}

void SelectStep(Run& run, const rxyzcoord_record& p, platform::DeviceContext* dc)
{
    const auto colour = static_cast<platform::COLORREF>(run.host->SelectionColour());
    // This is a reference to the host's own count, so the assignments below change the phase of
    // the running command.
    int& step = run.host->Step();
    // First corner of a window: only the rubber band and the prompt change. The step is left
    // alone, so the second corner arrives with a higher count and falls through to the end of the
    // function.
    if (step == 1 && run.host->GetInputMode() == kWindowSelection) {
        run.host->SetRubberBand(kWindowBand, p);
        run.ShowPrompt(50005);
        return;
    }
    if (step == 1) {
        run.view->Anchor() = p;
        NoteEntryCommand(run, run.drawing->PickAndHighlight(p, dc, run.view->PickDistance(), colour, 0, 0, 0,
                                                            cmd::kFormToolExport, 0, 0));
        // Back to 0 after a finished pick. The next pick then comes in as step 1 again, and
        // BeginReference accepts the end of the selection only at 0.
        step = 0;
        return;
    }
    // The window's second corner.
    run.view->EndWindow(p);
    NoteEntryCommand(run, run.drawing->SelectInWindow(run.view->Anchor(), p, dc, colour, 0, 0,
                                                      cmd::kFormToolExport, 0, 0));
    run.ShowPrompt(50017);
    step = 0;
    run.host->SetInputMode(2);
    run.context.Invalidate();
}

void ReferenceStep(Run& run, const rxyzcoord_record& r)
{
    // Cancelling the file window skips the writing but still ends the command, as does a failed
    // write after its message. The chain is deleted last because the writer works on the drawing
    // that holds it.
    const std::string path = ChooseFile(run.context, false);
    if (!path.empty()) {
        const platform::FileException failure =
            formtool::WriteFormToolFile(path, run.view->InchUnits(), *run.drawing, r);
        if (failure.Failed())
            platform::ShowFileException(failure);
    }
    run.drawing->DeleteChainEntities();
    run.context.Done();
    run.context.Invalidate();
}

void StartExport(CommandContext& context)
{
    // Prompt 50017 is the one SelectStep puts back after a window, so the selection always returns
    // to the same request.
    context.StartCommand(cmd::kFormToolExport, kPickInput, kDrawGroup, true, 50017);
}

void ExportStep(CommandContext& context, rxyzcoord_record point, platform::DeviceContext* dc, int)
{
    Run run(context);
    if (!run.Ready())
        return;
    // BeginReference leaves the count at 2, so the point that follows it arrives as 3. Any other
    // count still belongs to the selection.
    if (run.host->Step() == 3)
        ReferenceStep(run, point);
    else
        SelectStep(run, point, dc);
}

// End selection: from selecting to the reference point, only while the
// selection runs.
void BeginReference(CommandContext& context)
{
    Run run(context);
    if (!run.Ready() || context.CurrentCommand() != cmd::kFormToolExport || run.host->Step() != 0)
        return;
    // Set to 2 so that the next point reaches ExportStep as 3 and is taken as the reference point.
    run.host->Step() = 2;
    run.view->SetEntryCommand(false, cmd::kFormToolExport);
    CEntryBar& bar = run.host->EntryBar();
    bar.EnablePointEntry(1);
    bar.EnablePolarEntry(0);
    bar.EnableRelativeEntry(0);
    run.ShowPrompt(50031);
    // The old chain goes before the pending entities are added; the other way round, the new
    // selection would be deleted with it.
    run.drawing->DeleteChainEntities();
    run.drawing->AppendPendingToChain();
    run.host->SetInputMode(kPickInput);
    context.Invalidate();
}

void StartImport(CommandContext& context)
{
    Run run(context);
    auto* objects = context.Service<CommandContextObjects>();
    if (run.host == nullptr || objects == nullptr)
        return;
    // The command is started before the file is asked for, so a cancelled choice has to end it
    // with Done.
    context.StartCommand(cmd::kFormToolImport, kPickInput, kDrawGroup, true, 0);
    const std::string path = ChooseFile(context, true);
    if (path.empty()) {
        context.Done();
        return;
    }
    // Kept in the context's objects because the point arrives in a later call, where ImportStep
    // looks the path up again.
    objects->Get<ImportFile>(context).path = path;
    CEntryBar& bar = run.host->EntryBar();
    bar.EnablePointEntry(1);
    bar.EnableAbsoluteEntry(1);
    bar.EnablePolarEntry(0);
    bar.EnableRelativeEntry(0);
    bar.EnableValueEntry(0);
    run.ShowPrompt(50206);
}

void ImportStep(CommandContext& context, rxyzcoord_record point, platform::DeviceContext*, int)
{
    Run run(context);
    auto* objects = context.Service<CommandContextObjects>();
    if (!run.Ready() || objects == nullptr || run.host->Step() != 1)
        return;
    // Find can give null, in which case the reader gets an empty path.
    const ImportFile* file = objects->Find<ImportFile>();
    const formtool::ReadOutcome outcome = formtool::ReadFormToolFile(
        file != nullptr ? file->path : std::string(), run.view->InchUnits(), *run.drawing, point);
    // A warning and a message can both be shown, but not the same id twice: warning 7 with message
    // 7 gives one box. Only message 0 marks the drawing as modified, whether or not there was a
    // warning.
    if (outcome.warning != 0)
        platform::ShowMessageId(outcome.warning, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    if (outcome.message != 0 && outcome.message != outcome.warning)
        platform::ShowMessageId(outcome.message, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    else if (outcome.message == 0)
        run.drawing->SetModified(1);
    context.Done();
    context.Invalidate();
}

// A new job forgets the file Import asked for.
void ForgetImportFile(CommandContext& context)
{
    auto* objects = context.Service<CommandContextObjects>();
    // Find is used so that a job which never imported is left alone. The object stays and only its
    // path is emptied.
    if (ImportFile* file = objects != nullptr ? objects->Find<ImportFile>() : nullptr)
        file->path.clear();
}

// Answered and doing nothing: no command opens the form tool's dialog.
void Nothing(CommandContext&) {}

// The rule only switches the item off; it never switches it on.
void ImportRule(const UpdateUIContext& c, CmdUI& ui)
{
    if (c.workingMode != commandrules::kModeGeometry || !c.jobLoaded)
        ui.Enable(false);
}

// Off while an interactive command is in progress.
void NoCommandInProgress(const UpdateUIContext& c, CmdUI& ui)
{
    if (c.currentCommand != -1)
        ui.Enable(false);
}

}  // namespace detail_formtoolcommandsui

void formtoolui::RegisterFormToolCommands(CommandRegistry& registry)
{
    using namespace detail_formtoolcommandsui;
    constexpr unsigned kJobMenu = menuplace::kJobMenu;
    // Both commands name this entry by its path, "&File/&Form tools", so a change to either text
    // here has to be made there as well.
    registry.AddMenuEntry({kJobMenu, "&File", "&Form tools", 120});
    registry.Add(CommandRegistration{cmd::kFormToolExport, "Export form tool", &StartExport, &ExportStep,
                                     kSnapInGeometryMode, &commandrules::DrawingCommand, kInputWindowSelect}
                     .InMenu({kJobMenu, "&File/&Form tools", "&Export", 0})
                     .EndsSelectionWith(&BeginReference));
    registry.Add(CommandRegistration{cmd::kFormToolImport, "Import form tool", &StartImport, &ImportStep,
                                     kSnapInGeometryMode, &ImportRule}
                     .InMenu({kJobMenu, "&File/&Form tools", "&Import", 10}));
    // Has no step function and no menu place, so starting it runs Nothing and no point is handled.
    registry.Add(CommandRegistration{cmd::kModifyFormTool, "Modify form tool", &Nothing, nullptr,
                                     kSnapInGeometryMode, &NoCommandInProgress});
    registry.AddJobHook(JobEvent::kNewJob, &ForgetImportFile);
}
