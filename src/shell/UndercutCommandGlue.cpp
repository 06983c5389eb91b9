/*
 * Links the undercut command and its model to the main view and to the Qt dialogs. The model asks
 * for dialogs through the CUndercutDialogs interface, for which one shared object is installed at
 * the first start. StartUndercut begins the command and registers it with the view; UndercutStep
 * then forwards the points and passes changed prompts to the frame.
 */
#include "shell/UndercutCommandGlue.h"

#include <QApplication>

#include "commands/undercuts/UndercutCommand.h"
#include "geometry/objects/undercuts/UndercutDialogs.h"
#include "commands/undercuts/ui/UndercutDialogsUi.h"
#include "platform/base/MessageService.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVOView.h"
#include "shell/ViewCommandHost.h"
#include "shell/ViewDrawingTools.h"

namespace detail_UndercutCommandGlue {

// Asked anew for each dialog, so it opens over the window active at that moment; with none active
// the result is null and the dialog has no parent.
QWidget* Parent() { return QApplication::activeWindow(); }

class ShellUndercutDialogs : public CUndercutDialogs {
public:
    // On cancel it returns 0 and leaves both output values untouched.
    int ChooseType(int& buttonId, int& kind) override
    {
        CUndercutsDlg dialog(Parent());
        if (drawtools::RunModalDialog(dialog) != platform::IDOK)
            return 0;
        buttonId = dialog.m_nSelectedButton;
        kind = dialog.m_nSelectedKind;
        return 1;
    }
    int EditParameters(CUndercutEditRequest& request) override
    {
        CUndercutParameterDlg dialog(request, Parent());
        if (drawtools::RunModalDialog(dialog) != platform::IDOK)
            return 0;
        dialog.TakeResults(request);
        return 1;
    }
    void ShowFailure(const std::string& message, int requiredScript, int generatedScript,
                     int highlightCode) override
    {
        CUndercutFailedDlg dialog(message, requiredScript, generatedScript, highlightCode, Parent());
        drawtools::RunModalDialog(dialog);
    }
    int SelectPlacement(CUndercutSelection& selection) override
    {
        CSelectUndercutDlg dialog(selection.shortDialog, selection, Parent());
        // Returns the dialog's own result code, not the 1 or 0 of the methods above.
        return drawtools::RunModalDialog(dialog);
    }
};

ShellUndercutDialogs& Dialogs()
{
    // A function static lives until the program ends, so the raw pointer given to
    // SetUndercutDialogs stays valid.
    static ShellUndercutDialogs dialogs;
    return dialogs;
}

}  // namespace detail_UndercutCommandGlue

namespace undercutglue {

void InstallUndercutDialogs()
{
    // Dialogs that are already installed stay in place, which makes repeated calls harmless.
    if (GetUndercutDialogs() == nullptr)
        SetUndercutDialogs(&detail_UndercutCommandGlue::Dialogs());
}

void StartUndercut(CTAVOView& view)
{
    InstallUndercutDialogs();
    // A running command is ended before Begin, so that its state does not mix with the new one.
    if (view.m_nCurrentCommand != -1) {
        view.OnDone();
        view.Invalidate();
    }
    if (CUndercutDialogs* dialogs = GetUndercutDialogs())
        dialogs->m_highlightColour = view.GetHighlightColor();
    unsigned prompt = 0;
    // Begin comes before StartCommand because it can decline; the view is then left without a
    // command.
    if (undercutcommand::Begin(view.CommandHost(), prompt) != 1)
        return;
    const int group = view.m_nCommandGroup;
    view.StartCommand(undercutcommand::kUndercut, 1, group, true, prompt);
}

void UndercutStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int kind)
{
    ViewCommandHost& host = view.CommandHost();
    if (CUndercutDialogs* dialogs = GetUndercutDialogs())
        dialogs->m_highlightColour = view.GetHighlightColor();
    // The revision tells whether this step touched the entry bar. If it goes from 7 to 8 and the
    // prompt id is not 0, the frame gets the new prompt; if it stays 7, the frame's text is left
    // alone.
    const unsigned before = host.EntryBar().Revision();
    undercutcommand::Step(host, point, dc, kind);
    if (host.EntryBar().Revision() != before && host.EntryBar().PromptId() != 0)
        if (CTAVOFrameServices* frame = GetFrameServices())
            frame->SetPrompt(host.EntryBar().PromptId());
}

}  // namespace undercutglue
