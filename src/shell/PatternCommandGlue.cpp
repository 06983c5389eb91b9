/*
 * Ties the pattern commands to the main view. A finder turns a command host into one dialog
 * object, kept in a static map under the host's address, and the commands reach dialogs, prompts,
 * file choice and preview through it. The starters install that finder before they hand control to
 * the commands. A preview handed over by a command stays owned by the dialog object, where
 * DrawPreview finds it through the same map entry.
 */
#include "shell/PatternCommandGlue.h"

#include <map>
#include <memory>

#include "geometry/objects/patterns/CPointPattern.h"
#include "commands/patterns/ui/PatternDialogs.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "shell/ViewCommandHost.h"
#include "shell/ViewDrawingTools.h"

namespace detail_patternCommandGlue {

constexpr int kRandom = 20028;
constexpr int kPointsFile = 20036;
constexpr unsigned kPromptRandom = 50132;

class ViewPatternDialogs : public CPatternDialogs {
public:
    explicit ViewPatternDialogs(CTAVOView& view) : view_(view) {}

    int EditPattern(int kind, CPatternValues& values) override
    {
        return RunPatternDialog(&view_, kind, values, &drawtools::RunModalDialog);
    }
    int AskYesNoCancel(unsigned messageId) override
    {
        return platform::ShowMessageId(messageId, platform::MB_YESNOCANCEL);
    }
    void ShowMessage(const std::string& text) override { platform::DoMessageBox(text, platform::MB_OK); }
    void ShowPreview(std::unique_ptr<CPointPattern> preview) override
    {
        // The stored pattern is replaced and the former one freed; after a null, DrawPreview finds
        // nothing and returns.
        preview_ = std::move(preview);
        ViewCommandHost& host = view_.CommandHost();
        // The band is taken off only while it is still the preview band, so a null preview does
        // not disturb a band set for something else.
        if (preview_)
            host.SetRubberBand(patternglue::kPreviewBand, rxyzcoord_record{});
        else if (view_.m_nRubberBand == patternglue::kPreviewBand)
            host.SetRubberBand(-1, rxyzcoord_record{});
        view_.Invalidate();
    }
    void SetPrompt(unsigned id) override { view_.CommandHost().ShowPrompt(id); }
    void SetEntryText(const std::string& text) override
    {
        view_.CommandHost().EntryBar().SetEntryText(text);
    }
    int ChoosePointsFile(std::string& path) override
    {
        drawtools::FileRequest request;
        request.title = platform::LoadString(25090);
        request.filter = "Points files (*.dat);;All files (*)";
        return drawtools::AskForFile(request, path) ? 1 : 0;
    }
    CPointPattern* Preview() const { return preview_.get(); }

private:
    CTAVOView& view_;
    std::unique_ptr<CPointPattern> preview_;
};

std::map<CCommandHost*, std::unique_ptr<ViewPatternDialogs>>& Registry()
{
    static std::map<CCommandHost*, std::unique_ptr<ViewPatternDialogs>> registry;
    return registry;
}

ViewPatternDialogs& DialogsOf(CTAVOView& view)
{
    // The lookup inserts an empty slot for a new host, which is filled just below; later calls for
    // that host get the same object and so the same preview.
    auto& slot = Registry()[&view.CommandHost()];
    if (!slot)
        slot = std::make_unique<ViewPatternDialogs>(view);
    return *slot;
}

CPatternDialogs* Find(CCommandHost& host)
{
    // A view's host gets its dialogs made on demand, while other hosts get only an entry that
    // already exists, or null.
    if (auto* viewHost = dynamic_cast<ViewCommandHost*>(&host))
        return &DialogsOf(viewHost->View());
    auto it = Registry().find(&host);
    return it == Registry().end() ? nullptr : it->second.get();
}

}  // namespace detail_patternCommandGlue

namespace patternglue {

void Install()
{
    SetPatternDialogsFinder(&detail_patternCommandGlue::Find);
}

void StartDialogPattern(CTAVOView& view, int commandId)
{
    Install();
    // A cancelled dialog of the line pattern leaves it the last command (a
    // right click opens it again); the others leave the last command as it was.
    const int last = view.m_nLastCommand;
    // The last command is read before this call because starting a command may change it. If 20028
    // was the last command and the dialog returns 0, 20028 is put back, except for the line
    // pattern.
    view.StartCommand(commandId, 1, 3, true, 0);
    if (patterncommands::StartDialogPattern(view.CommandHost(), commandId) == 0 &&
        commandId != patterncommands::CMD_LINE_EQUAL)
        view.m_nLastCommand = last;
}

void StartRandom(CTAVOView& view)
{
    Install();
    view.StartCommand(detail_patternCommandGlue::kRandom, 1, 3, true,
                      detail_patternCommandGlue::kPromptRandom);
}

void PointsFromFile(CTAVOView& view)
{
    Install();
    std::string path;
    // Leaving here on Cancel keeps the current command number as it was.
    if (detail_patternCommandGlue::DialogsOf(view).ChoosePointsFile(path) != 1)
        return;
    // The running command is not ended first and stays the last command.
    view.m_nCurrentCommand = detail_patternCommandGlue::kPointsFile;
    patterncommands::ReadPointsFileAt(view.CommandHost(), path);
}

void DrawPreview(CTAVOView& view, platform::DeviceContext* dc, const rxyzcoord_record& at)
{
    CPointPattern* preview = detail_patternCommandGlue::DialogsOf(view).Preview();
    if (preview == nullptr || dc == nullptr)
        return;
    const rxyzcoord_record key = preview->GetKeyPoint();
    // The stored pattern itself is moved by the difference to its key point, so the key point is
    // read anew at each draw: from (10, 5) to (12, 9) the shift is (2, 4).
    preview->Move(at.x - key.x, at.y - key.y);
    preview->DrawWithPen(dc, platform::PS_SOLID, 1, 0xFFFFFF);
}

}  // namespace patternglue
