/*
 * Connects the Undercut command and its model to the windows of this library. The starter ends a
 * running command, passes on the highlight colour, lets the model ask for the type and starts the
 * command only when the model wants clicks; each click then goes through the step function to the
 * model. The model reaches the windows through one installed dialogs object, which both
 * registration and the starter make sure is there.
 */
#include "commands/undercuts/ui/UndercutCommands.h"

#include <mutex>
#include <string>

#include <QApplication>

#include "commands/CEntryBar.h"
#include "commands/CommandHost.h"
#include "commands/undercuts/UndercutCommand.h"
#include "geometry/objects/undercuts/UndercutDialogs.h"
#include "commands/undercuts/ui/UndercutDialogsUi.h"
#include "platform/base/MessageService.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/CommandWindows.h"

namespace detail_undercutcommands {

QWidget* Parent() { return QApplication::activeWindow(); }

class UndercutWindows : public CUndercutDialogs {
public:
    int ChooseType(int& buttonId, int& kind) override
    {
        CUndercutsDlg dialog(Parent());
        // Any other way out leaves the caller's button and kind untouched.
        if (commandwindows::RunModal(dialog) != platform::IDOK)
            return 0;
        buttonId = dialog.m_nSelectedButton;
        kind = dialog.m_nSelectedKind;
        return 1;
    }
    int EditParameters(CUndercutEditRequest& request) override
    {
        CUndercutParameterDlg dialog(request, Parent());
        if (commandwindows::RunModal(dialog) != platform::IDOK)
            return 0;
        // The request changes only after OK, so a cancelled edit keeps its old values.
        dialog.TakeResults(request);
        return 1;
    }
    void ShowFailure(const std::string& message, int requiredScript, int generatedScript,
                     int highlightCode) override
    {
        CUndercutFailedDlg dialog(message, requiredScript, generatedScript, highlightCode, Parent());
        commandwindows::RunModal(dialog);
    }
    int SelectPlacement(CUndercutSelection& selection) override
    {
        CSelectUndercutDlg dialog(selection.shortDialog, selection, Parent());
        // The caller gets the window's end code as it is: a picture's kind (22 for kind 2), 2 for
        // Cancel, or the id of the Edit button.
        return commandwindows::RunModal(dialog);
    }
};

UndercutWindows& Windows()
{
    // The model keeps a pointer to this object, so it has to outlive every window and command.
    static UndercutWindows windows;
    return windows;
}

void StartUndercut(CommandContext& context)
{
    undercutui::InstallUndercutDialogs();
    // The running command is ended before the type dialog opens, so it stays ended even if that
    // dialog is cancelled.
    if (context.CurrentCommand() != -1) {
        context.Done();
        context.Invalidate();
    }
    if (CUndercutDialogs* dialogs = GetUndercutDialogs())
        dialogs->m_highlightColour = context.HighlightColour();
    CCommandHost* host = context.Service<CCommandHost>();
    unsigned prompt = 0;
    if (host == nullptr || undercutcommand::Begin(*host, prompt) != 1)
        return;
    context.StartCommand(undercutcommand::kUndercut, 1, context.CommandGroup(), true, prompt);
}

void UndercutStep(CommandContext& context, rxyzcoord_record point, platform::DeviceContext* dc, int kind)
{
    CCommandHost* host = context.Service<CCommandHost>();
    if (host == nullptr)
        return;
    if (CUndercutDialogs* dialogs = GetUndercutDialogs())
        dialogs->m_highlightColour = context.HighlightColour();
    undercutcommand::Step(*host, point, dc, kind);
}

}  // namespace detail_undercutcommands

void undercutui::InstallUndercutDialogs()
{
    // Dialogs installed earlier by someone else stay in place.
    if (GetUndercutDialogs() == nullptr)
        SetUndercutDialogs(&detail_undercutcommands::Windows());
}

void undercutui::RegisterUndercutCommands(CommandRegistry& registry)
{
    using namespace detail_undercutcommands;
    // Modify object redefines an undercut in its dialog; once for the
    // program, however many registries are made.
    static std::once_flag modifiers;
    std::call_once(modifiers, [] {
        RegisterUndercutModifiers();
        undercutui::InstallUndercutDialogs();
    });
    // It picks lines, not points: no snap and no snap marker, which a
    // refused pick would otherwise leave on the screen.
    registry.Add(CommandRegistration{undercutcommand::kUndercut, "Undercut", &StartUndercut, &UndercutStep,
                                     kSnapNever, &commandrules::GeometryModeOnly, kInputNoSnapMarker}
                     .InMenu({menuplace::kJobMenu, "&Draw", "&Undercut", 140}));
}
