/*
 * Connects the point pattern commands to menus, dialogs and the cursor preview. A starter first
 * makes sure that the host has its PatternWindows object, then hands over to the command logic,
 * which gets back to that object through Find, the function Install sets as finder. The objects
 * live in one map keyed by host, so a preview outlasts the call that made it. ShowPreview stores
 * the preview and turns its rubber band on; DrawPreview, registered for that band, moves and draws
 * it.
 */
#include "commands/patterns/ui/PatternCommandsUi.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "commands/CEntryBar.h"
#include "commands/CommandHost.h"
#include "geometry/objects/patterns/CPointPattern.h"
#include "commands/patterns/PatternCommands.h"
#include "commands/patterns/ui/PatternDialogs.h"
#include "commands/ui/CommandSteps.h"
#include "platform/base/DeviceContext.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/CommandWindows.h"
#include "platform/ui/Dialog.h"

namespace detail_patterncommandsui {

// These have to be compile-time constants, because StartPattern takes the id as a template
// argument.
constexpr int kPointsOnLineEqual = patterncommands::CMD_LINE_EQUAL;
constexpr int kPointsOnLineUnequal = patterncommands::CMD_LINE_UNEQUAL;
constexpr int kPointsOnParallelogram = patterncommands::CMD_PARALLELOGRAM;
constexpr int kPointsOnGrid = patterncommands::CMD_GRID;
constexpr int kPointsOnCircle = patterncommands::CMD_CIRCLE;
constexpr int kPointsOnArcEqual = patterncommands::CMD_ARC_EQUAL;
constexpr int kPointsOnArcUnequal = patterncommands::CMD_ARC_UNEQUAL;
constexpr int kRandom = patterncommands::CMD_RANDOM;
constexpr int kPointsFile = patterncommands::CMD_POINTS_FILE;
constexpr unsigned kPromptRandom = 50132;
constexpr int kDrawGroup = 3;

// The answers to one host's pattern commands, in the context that runs them.
class PatternWindows : public CPatternDialogs {
public:
    PatternWindows(CommandContext& context, CCommandHost& host) : context_(&context), host_(host) {}
    // The object outlives a single command, so WindowsOf points it at the context of the current
    // call before it is used again.
    void SetContext(CommandContext& context) { context_ = &context; }

    int EditPattern(int kind, CPatternValues& values) override
    {
        return RunPatternDialog(context_->DialogParent(), kind, values,
                                [](platform::Dialog& dialog) { return commandwindows::RunModal(dialog); });
    }
    int AskYesNoCancel(unsigned messageId) override
    {
        return platform::ShowMessageId(messageId, platform::MB_YESNOCANCEL);
    }
    void ShowMessage(const std::string& text) override { platform::DoMessageBox(text, platform::MB_OK); }
    void ShowPreview(std::unique_ptr<CPointPattern> preview) override
    {
        // Takes ownership and destroys the preview held before; a null argument clears it.
        preview_ = std::move(preview);
        // On clearing, the band is removed only if it is the preview's own, so a band of another
        // kind stays up.
        if (preview_)
            host_.SetRubberBand(patternui::kPreviewBand, rxyzcoord_record{});
        else if (context_->RubberBand() == patternui::kPreviewBand)
            host_.SetRubberBand(-1, rxyzcoord_record{});
        context_->Invalidate();
    }
    void SetPrompt(unsigned promptId) override { context_->SetPrompt(promptId); }
    void SetEntryText(const std::string& text) override { host_.EntryBar().SetEntryText(text); }
    int ChoosePointsFile(std::string& path) override
    {
        commandwindows::FileRequest request;
        request.title = platform::LoadString(25090);
        request.filter = "Points files (*.dat);;All files (*)";
        return commandwindows::AskForFile(request, path) ? 1 : 0;
    }
    // The pointer stays owned by this object and is valid only until the next ShowPreview.
    CPointPattern* Preview() const { return preview_.get(); }

private:
    CommandContext* context_;
    CCommandHost& host_;
    std::unique_ptr<CPointPattern> preview_;
};

std::map<CCommandHost*, std::unique_ptr<PatternWindows>>& Windows()
{
    // Created on the first call and shared by WindowsOf and Find, so the command logic finds the
    // very objects the starters made.
    static std::map<CCommandHost*, std::unique_ptr<PatternWindows>> windows;
    return windows;
}

// The windows of the context's host, made on its first pattern command.
PatternWindows* WindowsOf(CommandContext& context)
{
    CCommandHost* host = context.Service<CCommandHost>();
    if (host == nullptr)
        return nullptr;
    // Indexing adds an empty slot for a host seen for the first time, and the test below fills it.
    // For a known host only the context changes, and its preview is kept.
    auto& slot = Windows()[host];
    if (!slot)
        slot = std::make_unique<PatternWindows>(context, *host);
    else
        slot->SetContext(context);
    return slot.get();
}

CPatternDialogs* Find(CCommandHost& host)
{
    // Uses find and not indexing, so asking about a host without windows gives null and leaves no
    // empty slot in the map.
    auto it = Windows().find(&host);
    return it == Windows().end() ? nullptr : it->second.get();
}

// A dialog pattern command: the command state, then the dialog.
void StartDialogPattern(CommandContext& context, int commandId)
{
    // The finder must be set before the command logic runs, as that is how it reaches the dialogs.
    patternui::Install();
    // Without a host there is nobody to answer the dialog, so the command state is not touched.
    if (WindowsOf(context) == nullptr)
        return;
    // A cancelled dialog of the line pattern leaves it the last command (a
    // right click opens it again); the others leave the last command as it was.
    const int last = context.LastCommand();
    // The last command is read before this call because it may have to be put back once the dialog
    // has answered 0.
    context.StartCommand(commandId, 1, kDrawGroup, true, 0);
    if (patterncommands::StartDialogPattern(*context.Service<CCommandHost>(), commandId) == 0 &&
        commandId != patterncommands::CMD_LINE_EQUAL)
        context.SetLastCommand(last);
}

// Each instantiation is a function of the context alone with its id built in, which is the form
// the registry takes.
template <int Id>
void StartPattern(CommandContext& context)
{
    StartDialogPattern(context, Id);
}

void StartRandom(CommandContext& context)
{
    patternui::Install();
    // Called for its effect: the host's object must exist and hold this context before the command
    // logic asks for it.
    WindowsOf(context);
    context.StartCommand(kRandom, 1, kDrawGroup, true, kPromptRandom);
}

void PointsFromFile(CommandContext& context)
{
    patternui::Install();
    PatternWindows* windows = WindowsOf(context);
    std::string path;
    // A cancelled file choice returns here, before the current command is changed.
    if (windows == nullptr || windows->ChoosePointsFile(path) != 1)
        return;
    // The running command is not ended first and stays the last command.
    context.SetCurrentCommand(kPointsFile);
    // The host is known to exist, since WindowsOf gives null without one.
    patterncommands::ReadPointsFileAt(*context.Service<CCommandHost>(), path);
}

// The preview pattern with its key point at the point, in the inverting mode.
void DrawPreview(CommandContext& context, platform::DeviceContext* dc, const rxyzcoord_record& at)
{
    PatternWindows* windows = WindowsOf(context);
    CPointPattern* preview = windows ? windows->Preview() : nullptr;
    if (preview == nullptr || dc == nullptr)
        return;
    // Move takes a shift, so the key point's present position is subtracted. With the key at (10,
    // 5) and the cursor at (12, 9) the shift is (2, 4). The stored preview itself moves, so the
    // next call measures from where this one left it.
    const rxyzcoord_record key = preview->GetKeyPoint();
    preview->Move(at.x - key.x, at.y - key.y);
    preview->DrawWithPen(dc, platform::PS_SOLID, 1, 0xFFFFFF);
}

}  // namespace detail_patterncommandsui

// Sets the same function each time, so the starters can repeat the call without changing anything.
void patternui::Install() { SetPatternDialogsFinder(&detail_patterncommandsui::Find); }

void patternui::RegisterPatternCommands(CommandRegistry& registry)
{
    using namespace detail_patterncommandsui;
    // Modify object redefines a pattern in its dialog; once for the program,
    // however many registries are made.
    static std::once_flag modifiers;
    std::call_once(modifiers, [] {
        RegisterPatternModifiers();
        patternui::Install();
    });
    using commandsteps::OnHostStep;
    // The seven dialog patterns share this one step function.
    const auto dialogStep = &OnHostStep<&patterncommands::DialogPatternStep>;
    const auto drawing = &commandrules::DrawingCommand;
    constexpr unsigned kJobMenu = menuplace::kJobMenu;
    constexpr const char* kPopup = "&Draw/&Point pattern";
    registry.AddMenuEntry({kJobMenu, "&Draw", "&Point pattern", 40});
    // Holds what the seven have in common; the calls below differ only in id, text, starter and
    // menu order.
    const auto dialogPattern = [&](int id, const char* text, commandregistry::Handler start, int order) {
        registry.Add(CommandRegistration{id, text, start, dialogStep, kSnapInGeometryMode, drawing, kInputPreview}
                         .InMenu({kJobMenu, kPopup, text, order}));
    };
    dialogPattern(kPointsOnLineEqual, "Points on line - equally spaced", &StartPattern<kPointsOnLineEqual>, 0);
    dialogPattern(kPointsOnLineUnequal, "Points on line - unequally spaced", &StartPattern<kPointsOnLineUnequal>, 10);
    dialogPattern(kPointsOnParallelogram, "Points on parallelogram", &StartPattern<kPointsOnParallelogram>, 20);
    dialogPattern(kPointsOnGrid, "Points on grid", &StartPattern<kPointsOnGrid>, 30);
    dialogPattern(kPointsOnCircle, "Points on circle", &StartPattern<kPointsOnCircle>, 40);
    dialogPattern(kPointsOnArcEqual, "Points on arc - equally spaced", &StartPattern<kPointsOnArcEqual>, 50);
    dialogPattern(kPointsOnArcUnequal, "Points on arc - unequally spaced", &StartPattern<kPointsOnArcUnequal>, 60);
    // Has a step of its own and, unlike the dialog patterns, is registered without kInputPreview.
    registry.Add(CommandRegistration{kRandom, "Points - random", &StartRandom,
                                     &OnHostStep<&patterncommands::RandomStep>, kSnapInGeometryMode, drawing}
                     .InMenu({kJobMenu, kPopup, "Points - random", 70}));
    // The step is null because the starter does the whole job: it asks for the file and reads it
    // in one call.
    registry.Add(CommandRegistration{kPointsFile, "Points from file", &PointsFromFile, nullptr, kSnapInGeometryMode,
                                     drawing}
                     .InMenu({kJobMenu, kPopup, "Points from file", 80}));
    // Ties the band kind that ShowPreview sets to the function that paints it.
    registry.AddRubberBand(kPreviewBand, &DrawPreview);
}
