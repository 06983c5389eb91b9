/*
 * Registers the hole commands of the machining menu and connects each command context to a
 * CHoleCommands state machine. The registered handlers are free functions that look up the
 * context's CHoleCommandsUi through CommandsOf and forward to its Run, Step or Complete. That
 * object is also the host CHoleCommands calls back for services, prompts and sheets, and it
 * answers most of those calls from the context or its view. The step number lives in both the view
 * and CHoleCommands, so it is read from the view before a step and written back after it.
 * Redefining an existing operation enters through the two operation modifiers instead of a menu
 * handler.
 */
#include "machining/holes/ui/HoleCommandsUi.h"

#include <algorithm>
#include <iterator>

#include "geometry/drawing/CEntityList.h"
#include "machining/framework/defaults/CTavDefaultsList.h"
#include "machining/framework/kinds/OperationKind.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/operations/OperationSequenceSteps.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/framework/ui/OperationCommandView.h"
#include "machining/framework/ui/OperationToolSheet.h"
#include "machining/holes/ui/HoleSheets.h"
#include "platform/ui/AskUser.h"
#include "platform/ui/CommandContextObjects.h"
#include "machining/holes/ui/HoleCommandIds.h"
#include "platform/ui/CommandRegistry.h"

namespace detail_holecommandsui {

// Hole commands take objects and points: the view's object selection input.
constexpr int kSelectionInput = 2;
// Passed to StartCommand and, for a redefinition, to SetCommandGroup, so both ways into a hole
// command use the same group.
constexpr int kMachiningGroup = 0;

// The handler receives only the context, so the command id is carried as a template argument and
// each id gets a function of its own.
template <int Id>
void Run(CommandContext& context)
{
    if (CHoleCommandsUi* commands = holeui::CommandsOf(context))
        commands->Run(Id);
}

void Step(CommandContext& context, rxyzcoord_record point, platform::DeviceContext*, int kind)
{
    if (CHoleCommandsUi* commands = holeui::CommandsOf(context))
        commands->Step(point, kind);
}

void Complete(CommandContext& context)
{
    if (CHoleCommandsUi* commands = holeui::CommandsOf(context))
        commands->Complete();
}

// Answered and doing nothing: the hole kinds the lathe does not make.
void Nothing(CommandContext&) {}

// The operation pane's redefinition of a job's item, when it is a hole
// operation.
bool ModifyFromPane(CommandContext& context, int operationId, int kind)
{
    COperationList* list = context.Service<COperationList>();
    // A missing operation and one that is not a CMachiningData both end as null here, and the
    // request is then declined with false.
    auto* operation = list != nullptr ? dynamic_cast<CMachiningData*>(list->FindOperation(operationId)) : nullptr;
    return operation != nullptr && holeui::ModifyOperation(context, *operation, operationId, kind);
}

// The pane redefines no geometry of these hole kinds: the request is taken
// here, so that the view starts nothing.
bool RefuseGeometryFromPane(CommandContext& context, int operationId, int kind)
{
    static const int kFixedGeometry[] = {opkind::kDrill,      opkind::kPeckDrill,   opkind::kDeepDrill,
                                         opkind::kReam,       opkind::kTap,         opkind::kFinishBore,
                                         opkind::kCentreDrill, opkind::kHelicalBore};
    COperationList* list = context.Service<COperationList>();
    auto* operation = list != nullptr ? dynamic_cast<CMachiningData*>(list->FindOperation(operationId)) : nullptr;
    // Only kind 1, the redefinition of the holes, is refused; values (2) and tool (3) return false
    // here and stay open to ModifyFromPane.
    if (kind != 1 || operation == nullptr)
        return false;
    const int type = operation->GetOperationType();
    return std::find(std::begin(kFixedGeometry), std::end(kFixedGeometry), type) != std::end(kFixedGeometry);
}

}  // namespace detail_holecommandsui

// m_context is declared before m_pCommands and is therefore already set when CHoleCommands
// receives this object as its host.
CHoleCommandsUi::CHoleCommandsUi(CommandContext& context)
    : m_context(context), m_pCommands(std::make_unique<CHoleCommands>(*this))
{
}

CHoleCommandsUi::~CHoleCommandsUi() = default;

// Requires a context with a view. CommandsOf checks this on every lookup, so code that reaches
// this object by another way must make sure of it itself.
COperationCommandView& CHoleCommandsUi::View() const
{
    return *m_context.Service<COperationCommandView>();
}

// Hands the step that CHoleCommands has reached back to the view. With m_nCommand at -1 no hole
// command is running, and the view's step is left as it is.
void CHoleCommandsUi::SyncStep()
{
    if (m_pCommands->m_nCommand != -1)
        View().Step() = m_pCommands->m_nStep;
}

void CHoleCommandsUi::Run(int commandId)
{
    // Checked before StartCommand, so without an operation list the current command of the context
    // is not disturbed.
    if (m_context.Service<COperationList>() == nullptr)
        return;
    m_context.StartCommand(commandId, detail_holecommandsui::kSelectionInput, detail_holecommandsui::kMachiningGroup,
                           true, 0);
    CHoleCommands& c = *m_pCommands;
    // The previous hole command is ended first, and the insert position is set before Start so
    // that it is in place when the new command begins.
    c.OnEnded();
    c.m_nInsertPositionId = View().InsertPosition();
    c.Start(commandId);
    // Start may finish at once and leave m_nCommand at -1. Done is called only if the context
    // still names this command: if drilling (20082) ended but another id is current by now, Done
    // would end that other command. SyncStep then does nothing, because of the -1.
    if (c.m_nCommand == -1 && m_context.CurrentCommand() == commandId)
        m_context.Done();
    else
        SyncStep();
}

void CHoleCommandsUi::Step(const rxyzcoord_record& point, int kind)
{
    CHoleCommands& c = *m_pCommands;
    // This object outlives a single command, so a pick can arrive after the context has moved on
    // to something else. Both sides must name the same running command.
    if (c.m_nCommand == -1 || c.m_nCommand != m_context.CurrentCommand())
        return;
    // The view's step is taken over first, since it may have changed between two picks; OnStep
    // then advances from it.
    c.m_nStep = View().Step();
    c.OnStep(point, kind);
    SyncStep();
}

void CHoleCommandsUi::Complete()
{
    CHoleCommands& c = *m_pCommands;
    // The same condition as in Step: an end of selection meant for another command must not
    // complete this one.
    if (c.m_nCommand == -1 || c.m_nCommand != m_context.CurrentCommand())
        return;
    c.m_nStep = View().Step();
    c.CompleteSelection();
    SyncStep();
}

bool CHoleCommandsUi::Modify(CMachHoleMachining& operation, int operationId, int kind)
{
    // Nothing has been changed yet at this point, so returning false leaves a running hole command
    // untouched.
    if (!holecmd::IsHoleCommand(operation.GetOperationType()) || kind < 1 || kind > 3)
        return false;
    CHoleCommands& c = *m_pCommands;
    c.OnEnded();
    c.m_nInsertPositionId = View().InsertPosition();
    // The machining group takes the W and C keys while the holes are picked.
    m_context.SetCommandGroup(detail_holecommandsui::kMachiningGroup);
    c.StartModify(operation, operationId, kind);
    if (c.m_nCommand == -1 && m_context.CurrentCommand() == operation.GetOperationType())
        m_context.Done();
    else
        SyncStep();
    // True means the request was taken, even when the command has already ended by itself.
    return true;
}

CEntityList& CHoleCommandsUi::Drawing() { return *m_context.Service<CEntityList>(); }
COperationList& CHoleCommandsUi::Operations() { return *m_context.Service<COperationList>(); }
// Unlike the references around it, this result may be null, and the caller has to test it.
COperationSequenceSteps* CHoleCommandsUi::SequenceSteps() { return m_context.Service<COperationSequenceSteps>(); }
CWorkSetUp& CHoleCommandsUi::WorkSetUp() { return *m_context.Service<CWorkSetUp>(); }
CTavDefaultsList& CHoleCommandsUi::Defaults() { return *m_context.Service<CTavDefaultsList>(); }
int CHoleCommandsUi::InchUnits() const
{
    // Without a work setup the unit flag is 0.
    const CWorkSetUp* setUp = m_context.Service<CWorkSetUp>();
    return setUp != nullptr ? setUp->m_nUnits : 0;
}
double CHoleCommandsUi::PickAperture() const { return View().PickDistance(); }
int CHoleCommandsUi::CheckPartAndBlank() { return View().CheckPartAndBlank(); }
// The tool sheet is the one every operation command of the context runs.
CToolSheetRunner& CHoleCommandsUi::ToolSheet()
{
    return m_context.Service<CommandContextObjects>()->Get<COperationToolSheet>(m_context);
}
void CHoleCommandsUi::SetPrompt(unsigned stringId) { View().ShowPrompt(stringId); }
void CHoleCommandsUi::SetInputMode(int mode) { View().SetInputMode(mode); }
int CHoleCommandsUi::GetInputMode() const { return View().InputMode(); }
void CHoleCommandsUi::Done() { m_context.Done(); }
void CHoleCommandsUi::Redraw() { m_context.Invalidate(); }
void CHoleCommandsUi::ShowNearestEntities(const std::vector<CTavEntity*>& candidates)
{
    View().ShowNearestEntities(candidates);
}
void CHoleCommandsUi::HideNearestEntities() { View().HideNearestEntities(); }
CTavEntity* CHoleCommandsUi::TakeChosenEntity() { return View().TakeChosenEntity(); }
bool CHoleCommandsUi::Decide(const platform::Question& question) { return platform::AskUser(question); }

int CHoleCommandsUi::EditHoleSheet(CMachHoleMachining& operation, CToolData& tool, const HoleSheetArgs& args)
{
    const int ok = RunHoleSheet(operation, tool, args, m_context.DialogParent(),
                                [](CHoleSheet& sheet) { return sheet.DoModal(); });
    // The drawing is invalidated only for a nonzero result; a cancelled sheet causes no repaint.
    if (ok != 0)
        m_context.Invalidate();
    return ok;
}

CHoleCommandsUi* holeui::CommandsOf(CommandContext& context)
{
    auto* objects = context.Service<CommandContextObjects>();
    if (objects == nullptr || context.Service<COperationCommandView>() == nullptr)
        return nullptr;
    // Handlers rely on getting the same object for the same context each time, because the
    // selection in progress is kept in its CHoleCommands.
    return &objects->Get<CHoleCommandsUi>(context);
}

bool holeui::ModifyOperation(CommandContext& context, CMachiningData& operation, int operationId, int kind)
{
    // The cast separates hole operations from other machining, and the context's commands are
    // looked up only for a hole.
    auto* hole = dynamic_cast<CMachHoleMachining*>(&operation);
    CHoleCommandsUi* commands = hole != nullptr ? CommandsOf(context) : nullptr;
    return commands != nullptr && commands->Modify(*hole, operationId, kind);
}

void holeui::RegisterHoleCommands(CommandRegistry& registry)
{
    using namespace detail_holecommandsui;
    constexpr unsigned kJobMenu = menuplace::kJobMenu;
    constexpr const char* kPopup = "&Machining/&Hole";
    const auto rule = &commandrules::MachiningOperation;
    registry.AddMenuEntry({kJobMenu, "&Machining", "&Hole", 0});
    // Help topics of their own (topic numbers, not commands): 0 the command's id.
    // The menu text carries the item's access key; the name does not.
    const auto hole = [&](int id, const char* name, const char* text, commandregistry::Handler run, int order,
                          unsigned topic = 0) {
        // All these commands share Step and Complete without an id, since CHoleCommandsUi already
        // knows which one is running.
        registry.Add(CommandRegistration{id, name, run, &Step, kSnapInGeometryMode, rule}
                         .InMenu({kJobMenu, kPopup, text, order})
                         .EndsSelectionWith(&Complete)
                         .WithHelpTopic(topic));
    };
    hole(cmd::kCenterDrill, "Center drill", "&Center drill", &Run<cmd::kCenterDrill>, 0, 20063);
    hole(cmd::kDrilling, "Drilling", "&Drilling", &Run<cmd::kDrilling>, 10, 20063);
    hole(cmd::kPeckDrilling, "Peck drilling", "&Peck drilling", &Run<cmd::kPeckDrilling>, 20, 20064);
    // No topic is passed, so it stays 0 and help uses the command's own id, here 20084.
    hole(cmd::kDeepDrilling, "Deep drilling", "D&eep drilling", &Run<cmd::kDeepDrilling>, 30);
    hole(cmd::kBoring, "Boring", "&Boring", &Run<cmd::kBoring>, 40);
    hole(cmd::kCountersinking, "Countersinking", "Countersinking", &Run<cmd::kCountersinking>, 50);
    hole(cmd::kCounterboring, "Counterboring", "Counterboring", &Run<cmd::kCounterboring>, 60);
    hole(cmd::kTapping, "Tapping", "Tapping", &Run<cmd::kTapping>, 70, 20112);
    hole(cmd::kReaming, "Reaming", "&Reaming", &Run<cmd::kReaming>, 80, 20113);
    hole(cmd::kFinishBoring, "Finish boring", "Finish boring", &Run<cmd::kFinishBoring>, 90, 20096);
    // Registered without the helper above, as this entry has no step handler and no end of
    // selection.
    registry.Add(CommandRegistration{cmd::kCombinationHole, "Combination hole", &Nothing, nullptr,
                                     kSnapInGeometryMode, rule}
                     .InMenu({kJobMenu, kPopup, "Combination hole", 100}));
    registry.Add(CommandRegistration{cmd::kBackSpotface, "Back spotface", &Nothing, nullptr, kSnapInGeometryMode,
                                     rule}
                     .InMenu({kJobMenu, kPopup, "Back spotface", 110}));
    // For a drill and kind 1 both modifiers could accept the request, so the stage decides which
    // one answers. This one needs only the operation list, while ModifyFromPane depends on the
    // view through CommandsOf.
    registry.AddOperationModifier(ModifyStage::kWithoutView, &RefuseGeometryFromPane);
    registry.AddOperationModifier(ModifyStage::kRedefinition, &ModifyFromPane);
}
