/*
 * Connects the single-motion and subprogram commands to the command registry and the view. A
 * registered handler fetches the context's CSingleMotionCommandsUi through CommandsOf and calls
 * Run, which takes the insert position from the view, lets CSingleMotionCommands do the work and
 * reports the new state back. While working, that object reaches the job, the view and the tool
 * sheet through the host methods here. Picked points go to it directly from the step handlers,
 * without the copying done in Run.
 */
#include "machining/motions/ui/SingleMotionCommandsUi.h"

#include "geometry/drawing/CEntityList.h"
#include "machining/framework/commands/OperationToolSelection.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/operations/JobToolEntry.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/framework/ui/OperationCommandView.h"
#include "machining/framework/ui/OperationToolSheet.h"
#include "machining/motions/CSingleMotion.h"
#include "machining/motions/ui/CSingleMotionCommands.h"
#include "machining/motions/ui/MotionCommandView.h"
#include "platform/base/MessageService.h"
#include "platform/ui/CommandContextObjects.h"
#include "machining/motions/ui/MotionCommandIds.h"
#include "platform/ui/CommandRegistry.h"
#include "tools/model/CToolData.h"
#include "tools/selection/ui/CToolDataSheet.h"
#include "machining/framework/defaults/CTavDefaultsList.h"
#include "machining/framework/ui/ToolSheetDefaults.h"

namespace detail_singlemotioncommandsui {

constexpr int kMachiningGroup = 0;

// The id is a template argument, so the registry can call each instance with the context alone. In
// a context without the needed views the command does nothing.
template <int Id>
void Run(CommandContext& context)
{
    if (CSingleMotionCommandsUi* commands = motionui::CommandsOf(context))
        commands->Run(Id);
}

// The point step of the motion commands, by command id.
template <int Id>
void MotionStep(CommandContext& context, rxyzcoord_record point, platform::DeviceContext*, int kind)
{
    if (CSingleMotionCommandsUi* commands = motionui::CommandsOf(context))
        commands->Commands().OnMotionPointStep(point, Id, kind);
}

// The point pattern picks of a subprogram of hole positions.
void HolePickStep(CommandContext& context, rxyzcoord_record point, platform::DeviceContext*, int)
{
    CSingleMotionCommandsUi* commands = motionui::CommandsOf(context);
    if (commands == nullptr)
        return;
    // The view is used without a check because CommandsOf returns null for a context that lacks
    // it. Step() gives a reference, so the step returned by the pick is kept in the view for the
    // next one.
    int& step = context.Service<COperationCommandView>()->Step();
    step = commands->Commands().SubProgramPickStep(point, step);
}

// Start operation while none is open, End operation while one is.
void StartOperationRule(const UpdateUIContext& c, CmdUI& ui)
{
    ui.Enable(c.currentCommand == -1 && !c.motionOperationOpen);
}

void EndOperationRule(const UpdateUIContext& c, CmdUI& ui)
{
    ui.Enable(c.currentCommand == -1 && c.motionOperationOpen);
}

// A subprogram is called from the Machining mode, outside a subprogram.
void SubprogramCallRule(const UpdateUIContext& c, CmdUI& ui)
{
    // This rule only disables: when its conditions are met the item keeps the state it came with,
    // whereas the rules of Start and End operation set the state both ways.
    if (c.workingMode != commandrules::kModeMachining || c.subprogramOpen)
        ui.Enable(false);
}

// A subprogram is defined, modified or deleted with nothing else open.
void SubprogramEditRule(const UpdateUIContext& c, CmdUI& ui)
{
    if (c.currentCommand != -1 || c.workingMode != commandrules::kModeMachining || c.motionOperationOpen ||
        c.subprogramOpen)
        ui.Enable(false);
}

// The operation pane's redefinition of a single motion: in the motion's own
// window.
bool ModifyFromPane(CommandContext& context, int itemId, int)
{
    COperationList* list = context.Service<COperationList>();
    CMachiningBase* item = list != nullptr ? list->FindOperation(itemId) : nullptr;
    // An unknown id and an operation of another kind both give false, before any window is opened.
    if (item == nullptr || item->GetKind() != CMachiningBase::KIND_SINGLE_MOTION)
        return false;
    if (auto* motion = dynamic_cast<CSingleMotion*>(item))
        if (CSingleMotionCommandsUi* commands = motionui::CommandsOf(context))
            commands->Modify(*motion);
    // True is returned for an item of this kind even when the cast or CommandsOf gave nothing and
    // no window was shown.
    return true;
}

// The subprogram window closes and the commands let go of the subprogram
// (when the context has run a single motion).
void EndSubprogramWindow(CommandContext& context)
{
    auto* objects = context.Service<CommandContextObjects>();
    // Find may give null, and then there is nothing to close. CommandsOf would go through Get,
    // which hands back an object in any case.
    CSingleMotionCommandsUi* ui = objects != nullptr ? objects->Find<CSingleMotionCommandsUi>() : nullptr;
    if (ui == nullptr)
        return;
    CSingleMotionCommands& commands = ui->Commands();
    // Either sign is enough to end the definition: a motion list window that still exists, or an
    // insertion target other than 0, which means that motions go into a subprogram.
    if (commands.MotionListDialog() != nullptr || commands.m_nInsertionTarget != 0)
        commands.EndSubprogramDefinition();
}

// A new or opened job: the commands start afresh.
void ResetForNewJob(CommandContext& context)
{
    auto* objects = context.Service<CommandContextObjects>();
    CSingleMotionCommandsUi* ui = objects != nullptr ? objects->Find<CSingleMotionCommandsUi>() : nullptr;
    if (ui == nullptr)
        return;
    CSingleMotionCommands& commands = ui->Commands();
    // The view is not written here. With insertion target 0 the next Run takes the view's position
    // again in SyncFromView.
    commands.m_nInsertPosition = 9999;
    commands.m_nOperationOpen = 0;
    commands.m_nSubprogramId = 0;
    // The same call clears modify mode before a fresh command in Run, so a redefinition begun in
    // the old job does not carry over.
    commands.OnInputEnded();
}

}  // namespace detail_singlemotioncommandsui

// The commands receive this object while it is still being built. m_context is declared before
// m_pCommands and is already bound by then, but m_nRunning and m_nCursorShown are initialized
// later, so the CSingleMotionCommands constructor must not use them through the host.
CSingleMotionCommandsUi::CSingleMotionCommandsUi(CommandContext& context)
    : m_context(context), m_pCommands(std::make_unique<CSingleMotionCommands>(*this))
{
}

// The destructor is defined here because the header only forward-declares CSingleMotionCommands,
// and unique_ptr needs the complete type to delete it.
CSingleMotionCommandsUi::~CSingleMotionCommandsUi() = default;

COperationCommandView& CSingleMotionCommandsUi::View() const
{
    // There is no null check: CommandsOf has found both views before it hands this object out.
    // Code that gets the object by Find has no such assurance.
    return *m_context.Service<COperationCommandView>();
}

CMotionCommandView& CSingleMotionCommandsUi::MotionView() const
{
    return *m_context.Service<CMotionCommandView>();
}

void CSingleMotionCommandsUi::SyncFromView()
{
    CSingleMotionCommands& c = *m_pCommands;
    // With a subprogram as target, m_nInsertPosition is a place within that subprogram and must
    // survive from one command to the next. If it is 4 there while the view stands at 12, the 4 is
    // kept here and SyncToView leaves the 12 alone.
    if (c.m_nInsertionTarget == 0)
        c.m_nInsertPosition = View().InsertPosition();
}

void CSingleMotionCommandsUi::SyncToView()
{
    // The main insert position belongs to the sequence: a subprogram's
    // insertion point never moves it.
    if (m_pCommands->m_nInsertionTarget == 0)
        View().InsertPosition() = m_pCommands->m_nInsertPosition;
    // Unlike the position, these two are reported for either target, since input and menu states
    // depend on them.
    MotionView().SetOperationOpen(m_pCommands->m_nOperationOpen);
    MotionView().SetSubprogramTarget(m_pCommands->m_nInsertionTarget);
}

void CSingleMotionCommandsUi::Run(int commandId)
{
    // Operations() dereferences the list unchecked, so no command may start without one.
    if (m_context.Service<COperationList>() == nullptr)
        return;
    SyncFromView();
    // A fresh command (not the re-run after a pick) is never in modify mode.
    if (View().InputMode() == -1 && m_nRunning == 0)
        m_pCommands->OnInputEnded();
    // The id stays set for the length of the call, so a Run entered from inside it finds a value
    // other than 0 and skips OnInputEnded, which would otherwise drop a modification under way.
    m_nRunning = commandId;
    m_pCommands->Run(commandId);
    m_nRunning = 0;
    SyncToView();
}

void CSingleMotionCommandsUi::Modify(CSingleMotion& record)
{
    SyncFromView();
    // No command id applies here, but -1 differs from 0, which is all that Run tests. A Run
    // started during the modification therefore does not end it.
    m_nRunning = -1;
    m_pCommands->ModifySingleMotion(record);
    m_nRunning = 0;
    SyncToView();
}

// Operations and WorkSetUp return references and need their service to be present, while Drawing
// passes a null on to its caller.
COperationList& CSingleMotionCommandsUi::Operations() { return *m_context.Service<COperationList>(); }
CWorkSetUp& CSingleMotionCommandsUi::WorkSetUp() { return *m_context.Service<CWorkSetUp>(); }
CEntityList* CSingleMotionCommandsUi::Drawing() { return m_context.Service<CEntityList>(); }
double CSingleMotionCommandsUi::PickAperture() const { return MotionView().Aperture(); }
int CSingleMotionCommandsUi::Units() const
{
    const CWorkSetUp* setUp = m_context.Service<CWorkSetUp>();
    // Without a set-up the units are 0, the value that RunToolSheet treats as not inch.
    return setUp != nullptr ? setUp->m_nUnits : 0;
}
MiscFunctionChoices CSingleMotionCommandsUi::MiscFunctions() const { return MotionView().MiscFunctions(); }
std::vector<int> CSingleMotionCommandsUi::WorkCoordNumbers() const { return MotionView().WorkCoordNumbers(); }

// The 'Select tool' sheet: a new tool enters the tool list, a changed one
// takes the place of the tool of its number.
CToolData* CSingleMotionCommandsUi::SelectTool(CToolData* current)
{
    COperationList* ops = m_context.Service<COperationList>();
    if (ops == nullptr)
        return nullptr;
    // The call goes through the replaceable function, not straight to RunToolSheet. An empty
    // result leaves the tool list as it was.
    std::unique_ptr<CToolData> chosen = motionui::ToolSheet()(m_context, current);
    if (!chosen)
        return nullptr;
    if (current == nullptr)
        return jobtools::EnterChosenTool(*ops, std::move(chosen));
    // The number is read before the move, which leaves chosen empty. The tool is then looked up
    // again, so callers must go on with the returned pointer and not with current.
    const int number = chosen->nToolNumber;
    ops->ReplaceTool(std::move(chosen));
    return ops->FindTool(number);
}

void CSingleMotionCommandsUi::Done() { m_context.Done(); }

void CSingleMotionCommandsUi::SetInputMode(int mode)
{
    // Point input for the command that waits for its pick or its points.
    const int command = m_pCommands->m_nCurrentCommand;
    // Only modes 1 and 2 start the command again for picking, and only when a command id is set;
    // other modes, such as -1, go to the view alone. The view's mode is set last, so the requested
    // value stands whatever StartCommand did to it.
    if ((mode == 1 || mode == 2) && command > 0)
        m_context.StartCommand(command, mode, detail_singlemotioncommandsui::kMachiningGroup, true, 0);
    View().SetInputMode(mode);
}

int CSingleMotionCommandsUi::GetInputMode() const { return View().InputMode(); }
void CSingleMotionCommandsUi::SetPrompt(unsigned stringId) { View().ShowPrompt(stringId); }
void CSingleMotionCommandsUi::PostCommand(int commandId) { m_context.PostCommand(commandId); }
int CSingleMotionCommandsUi::CheckPartAndBlank() { return View().CheckPartAndBlank(); }
void CSingleMotionCommandsUi::Redraw() { m_context.Invalidate(); }
QWidget* CSingleMotionCommandsUi::DialogParent() { return m_context.DialogParent(); }
// The caller gets the address of a member and can change the flag through it; the address is valid
// only while this object lives.
int* CSingleMotionCommandsUi::CursorShownFlag() { return &m_nCursorShown; }
// The view learns of the new target at once, not only when SyncToView runs at the end of the
// command.
void CSingleMotionCommandsUi::InsertionTargetChanged(int target) { MotionView().SetSubprogramTarget(target); }

CSingleMotionCommandsUi* motionui::CommandsOf(CommandContext& context)
{
    // Both views are tested here so that View() and MotionView() need no test of their own. The
    // operation list is not tested, which is why Run does so itself.
    auto* objects = context.Service<CommandContextObjects>();
    if (objects == nullptr || context.Service<COperationCommandView>() == nullptr ||
        context.Service<CMotionCommandView>() == nullptr)
        return nullptr;
    // Commands of one context share this object, so the insert position and an open operation last
    // beyond a single command.
    return &objects->Get<CSingleMotionCommandsUi>(context);
}

motionui::ToolSheetFn& motionui::ToolSheet()
{
    // The static is set on the first call and returned by reference: assigning to it changes the
    // sheet for every context until it is set back.
    static ToolSheetFn sheet = &RunToolSheet;
    return sheet;
}

std::unique_ptr<CToolData> motionui::RunToolSheet(CommandContext& context, const CToolData* current)
{
    const CWorkSetUp* setUp = context.Service<CWorkSetUp>();
    const COperationList* operations = context.Service<COperationList>();
    if (setUp == nullptr || operations == nullptr)
        return nullptr;
    std::vector<toolselection::DocumentTool> tools = operationtoolsheet::DocumentToolsOf(*operations);
    std::unique_ptr<CToolDataSheet> sheet;
    if (current != nullptr) {
        // The sheet owns and edits a copy, so the job's tool stays unchanged until SelectTool
        // replaces it.
        std::unique_ptr<CToolData> copy = current->Clone();
        if (!copy)
            return nullptr;
        sheet = std::make_unique<CToolDataSheet>("Select tool", std::move(copy), motioncmd::kTool, tools, nullptr,
                                                 context.DialogParent());
    } else {
        toolselection::SheetSetUp sheetSetUp = operationtoolsheet::SheetSetUpOf(*setUp);
        // Any unit value other than 0 counts as inch and is brought to 1. Only the empty sheet
        // takes the set-up; the other starts from the copied tool.
        sheetSetUp.inch = setUp->m_nUnits != 0 ? 1 : 0;
        sheet = std::make_unique<CToolDataSheet>("Select tool", motioncmd::kTool, toolselect::kMachineKindLathe,
                                                 sheetSetUp, tools, nullptr, context.DialogParent());
    }
    // Declared after the sheet it refers to, this object is destroyed before it. It has to exist
    // before DoModal and stay until the sheet has closed.
    ToolSheetDefaults defaults(*sheet, context.Service<CTavDefaultsList>(), context.DialogParent());
    std::unique_ptr<CToolData> chosen;
    // The tool is created only after OK and while the sheet still exists. On any other result
    // chosen stays empty, which SelectTool takes as no change.
    if (sheet->DoModal() == platform::IDOK)
        chosen = sheet->CreateSelectedTool(setUp->m_nMaterialId);
    context.Invalidate();
    return chosen;
}

void motionui::RegisterSingleMotionCommands(CommandRegistry& registry)
{
    using namespace detail_singlemotioncommandsui;
    constexpr unsigned kJobMenu = menuplace::kJobMenu;
    constexpr const char* kMotions = "&Machining/&Single motions";
    constexpr const char* kCw = "&Machining/&Single motions/&Circular CW";
    constexpr const char* kCcw = "&Machining/&Single motions/Circular CC&W";
    constexpr const char* kMisc = "&Machining/&Single motions/Miscellaneous f&unctions";
    constexpr const char* kSubprogram = "&Machining/S&ubprogram";
    const auto motion = &commandrules::SingleMotion;
    // The last number orders entries within one popup, and submenus share the scale with commands:
    // under Single motions, Rapid traverse has 0, Feed traverse 10, the two circular popups 20 and
    // 30, and Spindle speed 40. The gaps leave room for new entries.
    registry.AddMenuEntry({kJobMenu, "&Machining", "&Single motions", 30});
    registry.AddMenuEntry({kJobMenu, kMotions, "&Circular CW", 20});
    registry.AddMenuEntry({kJobMenu, kMotions, "Circular CC&W", 30});
    registry.AddMenuEntry({kJobMenu, kMotions, "Miscellaneous f&unctions", 140});
    registry.AddMenuEntry({kJobMenu, "&Machining", "S&ubprogram", 40});
    // Builds one registration and its menu place from a row. A null step is for a command that
    // takes no picked points.
    const auto add = [&](int id, const char* name, commandregistry::Handler run, commandregistry::StepHandler step,
                         commandregistry::UpdateRule rule, const char* popup, const char* text, int order) {
        registry.Add(CommandRegistration{id, name, run, step, kSnapInGeometryMode, rule}.InMenu(
            {kJobMenu, popup, text, order}));
    };
    // The id appears up to three times in a row, and all must agree: the handlers act on their
    // template argument, not on the registered id. With Run<cmd::kRapidTraverse> in the row of
    // kFeedTraverse, that menu item would run the rapid traverse.
    add(cmd::kRapidTraverse, "Rapid traverse", &Run<cmd::kRapidTraverse>, &MotionStep<cmd::kRapidTraverse>, motion,
        kMotions, "&Rapid traverse", 0);
    add(cmd::kFeedTraverse, "Feed traverse", &Run<cmd::kFeedTraverse>, &MotionStep<cmd::kFeedTraverse>, motion,
        kMotions, "&Feed traverse", 10);
    add(cmd::kCwEndRadius, "Circular CW end - radius", &Run<cmd::kCwEndRadius>, &MotionStep<cmd::kCwEndRadius>,
        motion, kCw, "&End - Radius", 0);
    add(cmd::kCwCenterEnd, "Circular CW center - end", &Run<cmd::kCwCenterEnd>, &MotionStep<cmd::kCwCenterEnd>,
        motion, kCw, "&Center - End", 10);
    add(cmd::kCwCenterAngle, "Circular CW center - angle", &Run<cmd::kCwCenterAngle>,
        &MotionStep<cmd::kCwCenterAngle>, motion, kCw, "Center - &Angle", 20);
    add(cmd::kCcwEndRadius, "Circular CCW end - radius", &Run<cmd::kCcwEndRadius>, &MotionStep<cmd::kCcwEndRadius>,
        motion, kCcw, "&End - Radius", 0);
    add(cmd::kCcwCenterEnd, "Circular CCW center - end", &Run<cmd::kCcwCenterEnd>, &MotionStep<cmd::kCcwCenterEnd>,
        motion, kCcw, "&Center - End", 10);
    add(cmd::kCcwCenterAngle, "Circular CCW center - angle", &Run<cmd::kCcwCenterAngle>,
        &MotionStep<cmd::kCcwCenterAngle>, motion, kCcw, "Center - &Angle", 20);
    add(cmd::kSpindleSpeed, "Spindle speed", &Run<cmd::kSpindleSpeed>, nullptr, motion, kMotions, "&Spindle speed",
        40);
    add(cmd::kFeedRate, "Feed rate", &Run<cmd::kFeedRate>, nullptr, motion, kMotions, "F&eed rate", 50);
    add(cmd::kFeedMode, "Feed mode", &Run<cmd::kFeedMode>, nullptr, motion, kMotions, "Feed &mode", 60);
    add(cmd::kMotionTool, "Tool", &Run<cmd::kMotionTool>, nullptr, motion, kMotions, "&Tool", 70);
    add(cmd::kTableRotation, "Table rotation", &Run<cmd::kTableRotation>, nullptr, motion, kMotions,
        "Ta&ble &rotation", 80);
    add(cmd::kMachiningPlane, "Machining plane", &Run<cmd::kMachiningPlane>, nullptr, motion, kMotions,
        "&Machining plane", 90);
    add(cmd::kWorkCoordinateSystem, "Work coordinate system", &Run<cmd::kWorkCoordinateSystem>, nullptr, motion,
        kMotions, "Wor&k coordinate system", 100);
    add(cmd::kLocalCoordinateSystem, "Local coordinate system", &Run<cmd::kLocalCoordinateSystem>, nullptr, motion,
        kMotions, "&Local coordinate system", 110);
    add(cmd::kNCBlock, "NC block", &Run<cmd::kNCBlock>, nullptr, motion, kMotions, "&NC block", 120);
    add(cmd::kComments, "Comments", &Run<cmd::kComments>, nullptr, motion, kMotions, "C&omments", 130);
    add(cmd::kMiscFunctionStandard, "Miscellaneous function standard", &Run<cmd::kMiscFunctionStandard>, nullptr,
        motion, kMisc, "&Standard", 0);
    add(cmd::kMiscFunctionMachine, "Miscellaneous function machine dependent", &Run<cmd::kMiscFunctionMachine>,
        nullptr, motion, kMisc, "&Machine dependent", 10);
    // Start and End operation have rules of their own, which exclude each other through
    // motionOperationOpen, so at most one of the two is enabled.
    add(cmd::kStartOperation, "Start operation", &Run<cmd::kStartOperation>, nullptr, &StartOperationRule, kMotions,
        "St&art operation", 150);
    add(cmd::kEndOperation, "End operation", &Run<cmd::kEndOperation>, nullptr, &EndOperationRule, kMotions,
        "En&d operation", 160);
    // Define and Modify share HolePickStep because both can pick hole positions; Delete picks
    // nothing.
    add(cmd::kSubprogramDefine, "Subprogram define", &Run<cmd::kSubprogramDefine>, &HolePickStep,
        &SubprogramEditRule, kSubprogram, "&Define", 0);
    add(cmd::kSubprogramDelete, "Subprogram delete", &Run<cmd::kSubprogramDelete>, nullptr, &SubprogramEditRule,
        kSubprogram, "De&lete", 10);
    add(cmd::kSubprogramModify, "Subprogram modify", &Run<cmd::kSubprogramModify>, &HolePickStep,
        &SubprogramEditRule, kSubprogram, "&Modify", 20);
    // C typed while a Machining command waits for its first input calls a
    // subprogram.
    ViewRules callKey;
    callKey.startKey = 'C';
    callKey.startKeyGroup = kMachiningGroup;
    // Registered without the add helper, which has no place for the key rule.
    registry.Add(CommandRegistration{cmd::kSubprogramCall, "Subprogram call", &Run<cmd::kSubprogramCall>, nullptr,
                                     kSnapInGeometryMode, &SubprogramCallRule}
                     .WithRules(callKey)
                     .InMenu({kJobMenu, kSubprogram, "&Call", 30}));
    // The compensation type has a toolbar button and no menu item.
    registry.Add(CommandRegistration{cmd::kCompensationType, "Compensation type", &Run<cmd::kCompensationType>,
                                     nullptr, kSnapInGeometryMode, motion});
    registry.AddOperationModifier(ModifyStage::kWithoutView, &ModifyFromPane);
    // Both hooks do nothing in a context whose commands were never created, so they can be
    // registered unconditionally.
    registry.AddJobHook(JobEvent::kReleaseWindows, &EndSubprogramWindow);
    registry.AddJobHook(JobEvent::kNewJob, &ResetForNewJob);
}
