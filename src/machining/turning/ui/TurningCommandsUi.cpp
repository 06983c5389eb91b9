/*
 * Connects the turning operations to the user interface: registers their commands and menu items,
 * forwards starts, points and redefinitions to a CTurningCommands object, and opens the dialog for
 * each kind. A registered handler finds the context's CTurningCommandsUi through CommandsOf, which
 * drives CTurningCommands and keeps its step number equal to the view's. When a dialog is needed,
 * EditOperation looks up the kind in kKinds, the table that registration also uses, and
 * RunOperationDialog moves the values between operation and dialog.
 */
#include "machining/turning/ui/TurningCommandsUi.h"

#include <memory>
#include <vector>

#include "geometry/drawing/CEntityList.h"
#include "machining/framework/commands/CommitOperation.h"
#include "machining/framework/defaults/CTavDefaultsList.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/operations/OperationSequenceSteps.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/framework/ui/OperationCommandView.h"
#include "machining/framework/ui/OperationToolSheet.h"
#include "machining/framework/kinds/OperationKinds.h"
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/CMachGroove.h"
#include "machining/turning/CMachMultipass.h"
#include "machining/turning/CMachParting.h"
#include "machining/turning/CMachPlainZeza.h"
#include "machining/turning/CMachSinglePass.h"
#include "machining/turning/CMachThread.h"
#include "machining/turning/ui/CContourZezaDlg.h"
#include "machining/turning/ui/CGroovingDlg.h"
#include "machining/turning/ui/CMultipassDlg.h"
#include "machining/turning/ui/CPartingDlg.h"
#include "machining/turning/ui/CPlainZezaDlg.h"
#include "machining/turning/ui/CSinglePassDlg.h"
#include "machining/turning/ui/CStdSheet.h"
#include "machining/turning/ui/CThreadingDlg.h"
#include "platform/base/MessageService.h"
#include "platform/ui/AskUser.h"
#include "platform/ui/CommandContextObjects.h"
#include "machining/turning/ui/TurningCommandIds.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/CommandWindows.h"
#include "tools/database/ThreadStandards.h"
#include "tools/model/CToolData.h"

namespace detail_turningcommandsui {

constexpr int kPointInput = 1;
constexpr int kMachiningGroup = 0;
// The thread standards sheet's caption, and the message when the standards
// database does not open.
constexpr unsigned kThreadStandardsCaption = 25697;
constexpr unsigned kNoStandardsDatabase = 50227;

// The step handler shared by every row of kKinds. It need not know the command, because
// CTurningCommandsUi::Step compares the running one itself; without the needed services the point
// is dropped.
void Step(CommandContext& context, rxyzcoord_record point, platform::DeviceContext*, int kind)
{
    if (CTurningCommandsUi* commands = turningui::CommandsOf(context))
        commands->Step(point, kind);
}

// The thread standards sheet as an editor of the standards database.
void ThreadStandard(CommandContext&)
{
    // The sheet works on the pointer owned by this database object, so Close has to wait until the
    // modal run is over.
    CStdMachineDatabase database;
    platform::Database* db = database.Open(platform::AskUser);
    if (db == nullptr) {
        platform::ShowMessageId(kNoStandardsDatabase, platform::MB_OK);
        return;
    }
    CStdSheet sheet(kThreadStandardsCaption, db);
    commandwindows::RunModal(sheet);
    database.Close();
}

// The operation pane's redefinition of a job's item, when it is a turning
// operation.
bool ModifyFromPane(CommandContext& context, int operationId, int kind)
{
    // A missing list, an unknown id and an item that is not a CMachiningData all end as a null
    // pointer, and the pane gets false.
    COperationList* list = context.Service<COperationList>();
    auto* operation = list != nullptr ? dynamic_cast<CMachiningData*>(list->FindOperation(operationId)) : nullptr;
    return operation != nullptr && turningui::ModifyOperation(context, *operation, operationId, kind);
}

}  // namespace detail_turningcommandsui

CTurningCommandsUi::CTurningCommandsUi(CommandContext& context)
    : m_context(context), m_pCommands(std::make_unique<CTurningCommands>(*this))
{
}

CTurningCommandsUi::~CTurningCommandsUi() = default;

// Dereferences the service without a test. CommandsOf refuses to hand out this object when the
// context has no view, so reach it that way.
COperationCommandView& CTurningCommandsUi::View() const
{
    return *m_context.Service<COperationCommandView>();
}

// Starts a command from a clean state: the context is told first, then OnEnded clears what an
// earlier command left, and only then are the insert position and the new command set. Without an
// operation list nothing happens.
void CTurningCommandsUi::Run(int commandId)
{
    if (m_context.Service<COperationList>() == nullptr)
        return;
    m_context.StartCommand(commandId, detail_turningcommandsui::kPointInput,
                           detail_turningcommandsui::kMachiningGroup, true, 0);
    CTurningCommands& c = *m_pCommands;
    c.OnEnded();
    c.m_nInsertPositionId = View().InsertPosition();
    c.Start(commandId);
    // A command can end inside Start, which shows as m_nCommand being -1. Done is then called only
    // if the context still runs this same command; otherwise it would end a different one. A
    // command that goes on hands its step number to the view.
    if (c.m_nCommand == -1 && m_context.CurrentCommand() == commandId)
        m_context.Done();
    else if (c.m_nCommand != -1)
        View().Step() = c.m_nStep;
}

void CTurningCommandsUi::Step(const rxyzcoord_record& point, int kind)
{
    CTurningCommands& c = *m_pCommands;
    // A command the view has ended in the meantime takes no more points.
    if (c.m_nCommand == -1 || c.m_nCommand != m_context.CurrentCommand())
        return;
    // The view's step number is taken over before the point is handled and written back
    // afterwards, because either side may have moved it. It is not written back once the command
    // has ended.
    c.m_nStep = View().Step();
    c.OnStep(point, kind);
    if (c.m_nCommand != -1)
        View().Step() = c.m_nStep;
}

// Prepares like Run, but the operation supplies the command. False means that there is no
// operation list or that StartModify declined, and then neither the command group nor the replay
// is touched.
bool CTurningCommandsUi::Modify(CMachiningData& operation, int operationId, int kind)
{
    if (m_context.Service<COperationList>() == nullptr)
        return false;
    CTurningCommands& c = *m_pCommands;
    c.OnEnded();
    c.m_nInsertPositionId = View().InsertPosition();
    if (!c.StartModify(operation, operationId, kind))
        return false;
    m_context.SetCommandGroup(detail_turningcommandsui::kMachiningGroup);
    // The dispatcher counts the step: a re-pick or a tool change starts at
    // step 0, a dialog-only redefinition at step 1.
    View().ReplayFromStep(kind == 2 ? 0 : -1);
    // The redefinition may already be finished here, for example when no further points were
    // needed. The result is still true, since it was carried out.
    if (c.m_nCommand == -1 && m_context.CurrentCommand() == operation.GetOperationType())
        m_context.Done();
    return true;
}

CEntityList& CTurningCommandsUi::Drawing() { return *m_context.Service<CEntityList>(); }
COperationList& CTurningCommandsUi::Operations() { return *m_context.Service<COperationList>(); }
// Returned as a pointer that may be null, unlike its neighbours, which dereference their service
// and so need it to be present.
COperationSequenceSteps* CTurningCommandsUi::SequenceSteps() { return m_context.Service<COperationSequenceSteps>(); }
CWorkSetUp& CTurningCommandsUi::WorkSetUp() { return *m_context.Service<CWorkSetUp>(); }
CTavDefaultsList& CTurningCommandsUi::Defaults() { return *m_context.Service<CTavDefaultsList>(); }
// Falls back to 0 when the context has no work set-up, where WorkSetUp() would dereference a null
// pointer.
int CTurningCommandsUi::InchUnits() const
{
    const CWorkSetUp* setUp = m_context.Service<CWorkSetUp>();
    return setUp != nullptr ? setUp->m_nUnits : 0;
}
double CTurningCommandsUi::PickAperture() const { return View().PickDistance(); }
int CTurningCommandsUi::CheckPartAndBlank() { return View().CheckPartAndBlank(); }
// The tool sheet is the one every operation command of the context runs.
CToolSheetRunner& CTurningCommandsUi::ToolSheet()
{
    return m_context.Service<CommandContextObjects>()->Get<COperationToolSheet>(m_context);
}
void CTurningCommandsUi::SetPrompt(unsigned stringId) { View().ShowPrompt(stringId); }
void CTurningCommandsUi::SetInputMode(int mode) { View().SetInputMode(mode); }
void CTurningCommandsUi::AskCoordinate(char axis) { View().AskCoordinate(axis); }
void CTurningCommandsUi::MarkPoint(const rxyzcoord_record& point) { View().MarkPoint(point); }
void CTurningCommandsUi::UnmarkPoints() { View().ClearMarkedPoints(); }
void CTurningCommandsUi::Done() { m_context.Done(); }
void CTurningCommandsUi::Redraw() { m_context.Invalidate(); }

namespace detail_TurningCommandsUi {

// The field a refusal of the toolpath names, by the refusal's string id.
struct RefusalField {
    // Compared with the value that tryValues returns for a refusal.
    int stringId;
    int controlId;
};

// The thread's passes would start or end inside the part: the entry and
// exit distances are the fields in question, each where its end is at
// fault.
const std::vector<RefusalField> kThreadRefusals = {{45970, 6191}, {46161, 6191}, {46162, 6227}};

// Every operation dialog runs alike: it shows the operation, the caller
// gives it what else it needs, and OK writes the user's values back; 1 for
// OK. OK first tries the values: a refusal keeps the dialog open with them,
// the field it names focused. A redefined operation is tried on a copy, so
// that a refusal followed by Cancel leaves the sequence's operation and its
// toolpath as they were.
template <class Dialog, class Operation, class Prepare>
int RunOperationDialog(Dialog& dialog, Operation& operation, const TurningDialogArgs& args, Prepare prepare,
                       const std::vector<RefusalField>& fields = {})
{
    // The operation is read before prepare runs, so that what the caller sets, such as the tool
    // change flag, is not overwritten by the operation's values.
    dialog.ReadOperation(operation);
    prepare(dialog);
    if (args.tryValues) {
        // The check returns 0 to accept, a control id to focus, or -1 for a refusal without a
        // known field. It holds references to this call's arguments, so it may run only while
        // DoModal below is active.
        dialog.SetAcceptCheck([&dialog, &operation, &args, &fields] {
            std::unique_ptr<CMachiningData> copy;
            Operation* tried = &operation;
            // A new operation receives the tried values directly; only an edited one is replaced
            // by a copy.
            if (args.editing != 0) {
                copy = CopyOperation(operation);
                tried = dynamic_cast<Operation*>(copy.get());
                // An operation that cannot be copied is left to the commit.
                if (tried == nullptr)
                    return 0;
            }
            dialog.WriteOperation(*tried);
            const int refusal = args.tryValues(*tried);
            if (refusal == 0)
                return 0;
            // With the thread table, refusal 46162 gives control 6227, and both 45970 and 46161
            // give 6191. An id that is not listed gives -1, as does every refusal in the dialogs
            // that pass no table.
            for (const RefusalField& f : fields) {
                if (f.stringId == refusal)
                    return f.controlId;
            }
            return -1;
        });
    }
    if (dialog.DoModal() != platform::IDOK)
        return 0;
    // Needed although the check has written the values before: for an edited operation they went
    // into the copy, which is gone by now.
    dialog.WriteOperation(operation);
    return 1;
}


// ---- the operation dialogs, each on the class it edits ------------------------------------

int EditContourZeza(QWidget* parent, CMachContourZeza& operation, CToolData& tool, const TurningDialogArgs& a)
{
    CContourZezaDlg dialog(&operation, &tool, a.inchUnits, a.defaults, a.commandId, a.blank, a.partSection,
                           a.editing, parent);
    return RunOperationDialog(dialog, operation, a, [&a](CContourZezaDlg& d) {
        d.m_nToolChangeBefore = a.toolChangeBefore;
    });
}

int EditPlainZeza(QWidget* parent, CMachPlainZeza& operation, CToolData& tool, const TurningDialogArgs& a)
{
    // This dialog gets no blank or part section. The material available in X and Z comes as two
    // plain numbers, set after the operation has been read.
    CPlainZezaDlg dialog(&tool, a.inchUnits, a.defaults, a.commandId, parent);
    return RunOperationDialog(dialog, operation, a, [&a](CPlainZezaDlg& d) {
        d.m_dMaterialAvailableX = a.availableX;
        d.m_dMaterialAvailableZ = a.availableZ;
        d.m_nToolChangeBefore = a.toolChangeBefore;
    });
}

int EditMultipass(QWidget* parent, CMachMultipass& operation, CToolData& tool, const TurningDialogArgs& a)
{
    CMultipassDlg dialog(&operation, &tool, a.inchUnits, a.defaults, a.commandId, a.blank, a.partSection, a.editing,
                         parent);
    return RunOperationDialog(dialog, operation, a, [&a](CMultipassDlg& d) {
        d.m_nToolChangeBefore = a.toolChangeBefore;
    });
}

int EditSinglePass(QWidget* parent, CMachSinglePass& operation, CToolData& tool, const TurningDialogArgs& a)
{
    CSinglePassDlg dialog(&operation, &tool, a.inchUnits, a.defaults, a.commandId, a.blank, a.partSection,
                          a.editing, parent);
    return RunOperationDialog(dialog, operation, a, [&a](CSinglePassDlg& d) {
        d.m_nToolChangeBefore = a.toolChangeBefore;
    });
}

int EditThread(QWidget* parent, CMachThread& operation, CToolData& tool, const TurningDialogArgs& a)
{
    // The defaults come before the units here and in the grooving dialog, while the other dialogs
    // take the units first. The thread dialog is the only one that passes a refusal table.
    CThreadingDlg dialog(&tool, a.defaults, a.inchUnits, 1, parent);
    return RunOperationDialog(dialog, operation, a, [](CThreadingDlg&) {}, kThreadRefusals);
}

int EditGroove(QWidget* parent, CMachGroove& operation, CToolData& tool, const TurningDialogArgs& a)
{
    CGroovingDlg dialog(&tool, a.defaults, a.inchUnits, a.editing, parent);
    // Besides the arguments this captures the operation, whose nGrooveType goes with the section
    // and the blank into the dialog's geometry. The tool change member is called m_nToolChange in
    // this class, not m_nToolChangeBefore.
    return RunOperationDialog(dialog, operation, a, [&a, &operation](CGroovingDlg& d) {
        d.m_nToolChange = a.toolChangeBefore;
        d.SetGrooveGeometry(operation.nGrooveType, a.partSection, a.blank);
    });
}

int EditParting(QWidget* parent, CMachParting& operation, CToolData& tool, const TurningDialogArgs& a)
{
    CPartingDlg dialog(&tool, a.inchUnits, a.defaults, a.editing, parent);
    return RunOperationDialog(dialog, operation, a, [](CPartingDlg&) {});
}

using EditDialog = int (*)(QWidget* parent, CMachiningData& operation, CToolData& tool, const TurningDialogArgs& args);

// A dialog on an operation of its class; 0 for another.
template <class Operation, int (*Edit)(QWidget*, Operation&, CToolData&, const TurningDialogArgs&)>
int Open(QWidget* parent, CMachiningData& operation, CToolData& tool, const TurningDialogArgs& args)
{
    // Gives the typed Edit functions one common signature, so that they fit in a table. A wrong
    // class yields 0, the same answer as Cancel, and no dialog appears.
    auto* own = dynamic_cast<Operation*>(&operation);
    return own != nullptr ? Edit(parent, *own, tool, args) : 0;
}

constexpr EditDialog kContourDialog = &Open<CMachContourZeza, &EditContourZeza>;
constexpr EditDialog kPlainDialog = &Open<CMachPlainZeza, &EditPlainZeza>;
constexpr EditDialog kMultipassDialog = &Open<CMachMultipass, &EditMultipass>;
constexpr EditDialog kSinglePassDialog = &Open<CMachSinglePass, &EditSinglePass>;
constexpr EditDialog kThreadDialog = &Open<CMachThread, &EditThread>;
constexpr EditDialog kGrooveDialog = &Open<CMachGroove, &EditGroove>;
constexpr EditDialog kPartingDialog = &Open<CMachParting, &EditParting>;

// ---- one row per turning kind --------------------------------------------------------------

constexpr const char* kTurningPopup = "&Machining/&Turning";
// A path of menu captions, ampersands included. It has to spell the popups just as
// RegisterTurningCommands adds them.
constexpr const char* kGroovePopup = "&Machining/&Turning/&Groove";

// The handler is a plain function that receives only the context, so the kind is fixed as a
// template argument, one instance per row. The command id is looked up through the kind's
// descriptor, which must exist because the result is dereferenced unchecked.
template <int Kind>
void Run(CommandContext& context)
{
    if (CTurningCommandsUi* commands = turningui::CommandsOf(context))
        commands->Run(opkind::Find(Kind)->Command());
}

// What a turning kind offers the user: the command that makes its
// operations (its id is the kind's command), its menu item and its dialog.
struct TurningKindUi {
    int kind;
    const char* name;
    commandregistry::Handler run;
    const char* popup;
    const char* text;
    // Counted separately in each popup: Thread has 80 under Turning, while Groove radial starts
    // again at 0 under Groove. The Groove submenu itself is registered with 90, the next step
    // after Thread.
    int order;
    EditDialog dialog;
};

// In the registry's order.
const TurningKindUi kKinds[] = {
    {opkind::kPlainTurn, "Plain turn", &Run<opkind::kPlainTurn>, kTurningPopup, "&Plain turn", 0, kPlainDialog},
    {opkind::kPlainFace, "Plain face", &Run<opkind::kPlainFace>, kTurningPopup, "P&lain face", 10, kPlainDialog},
    {opkind::kContourTurn, "Contour turn", &Run<opkind::kContourTurn>, kTurningPopup, "Contour &turn", 20,
     kContourDialog},
    {opkind::kContourFace, "Contour face", &Run<opkind::kContourFace>, kTurningPopup, "Contour &face", 30,
     kContourDialog},
    {opkind::kContourTurnAlongPart, "Contour turn - along part", &Run<opkind::kContourTurnAlongPart>, kTurningPopup,
     "&Contour turn - along part", 40, kMultipassDialog},
    {opkind::kContourFaceAlongPart, "Contour face - along part", &Run<opkind::kContourFaceAlongPart>, kTurningPopup,
     "C&ontour face - along part", 50, kMultipassDialog},
    {opkind::kFinishTurn, "Finish turn", &Run<opkind::kFinishTurn>, kTurningPopup, "Fi&nish turn", 60,
     kSinglePassDialog},
    {opkind::kFinishFace, "Finish face", &Run<opkind::kFinishFace>, kTurningPopup, "F&inish face", 70,
     kSinglePassDialog},
    {opkind::kThread, "Thread", &Run<opkind::kThread>, kTurningPopup, "Thr&ead", 80, kThreadDialog},
    {opkind::kGrooveRadial, "Groove radial", &Run<opkind::kGrooveRadial>, kGroovePopup, "&Radial", 0, kGrooveDialog},
    {opkind::kGrooveFace, "Groove face", &Run<opkind::kGrooveFace>, kGroovePopup, "&Face", 10, kGrooveDialog},
    {opkind::kParting, "Parting", &Run<opkind::kParting>, kGroovePopup, "&Parting", 20, kPartingDialog},
};

// Null for a kind without a row here. HasKind and EditOperation both rest on this, so a new kind
// becomes editable by adding its row.
const TurningKindUi* FindKind(int kind)
{
    for (const TurningKindUi& row : kKinds) {
        if (row.kind == kind)
            return &row;
    }
    return nullptr;
}

}  // namespace detail_TurningCommandsUi

// Returns 1 only after OK. Cancel, a kind without a row and an operation of the wrong class all
// give 0, so a caller that must tell them apart has to ask HasKind first.
int CTurningCommandsUi::EditOperation(int kind, CMachiningData& operation, CToolData& tool,
                                      const TurningDialogArgs& args)
{
    const detail_TurningCommandsUi::TurningKindUi* row = detail_TurningCommandsUi::FindKind(kind);
    return row != nullptr ? row->dialog(m_context.DialogParent(), operation, tool, args) : 0;
}

bool turningui::HasKind(int kind) { return detail_TurningCommandsUi::FindKind(kind) != nullptr; }

CTurningCommandsUi* turningui::CommandsOf(CommandContext& context)
{
    // Both services are tested before the object is fetched: the first holds it, and the second is
    // what View() dereferences on nearly every call.
    auto* objects = context.Service<CommandContextObjects>();
    if (objects == nullptr || context.Service<COperationCommandView>() == nullptr)
        return nullptr;
    return &objects->Get<CTurningCommandsUi>(context);
}

bool turningui::ModifyOperation(CommandContext& context, CMachiningData& operation, int operationId, int kind)
{
    CTurningCommandsUi* commands = CommandsOf(context);
    return commands != nullptr && commands->Modify(operation, operationId, kind);
}

void turningui::RegisterTurningCommands(CommandRegistry& registry)
{
    using namespace detail_turningcommandsui;
    namespace ui = detail_TurningCommandsUi;
    constexpr unsigned kJobMenu = menuplace::kJobMenu;
    // Adds the Turning and Groove popups that the rows below name in their paths.
    registry.AddMenuEntry({kJobMenu, "&Machining", "&Turning", 20});
    registry.AddMenuEntry({kJobMenu, ui::kTurningPopup, "&Groove", 90});
    for (const ui::TurningKindUi& row : ui::kKinds) {
        // The id comes from the same descriptor that the row's Run handler consults, so the
        // registered command and the started one agree. Each kind in the table needs a descriptor,
        // since the pointer is used unchecked.
        const opkind::Descriptor* kind = opkind::Find(row.kind);
        registry.Add(CommandRegistration{kind->Command(), row.name, row.run, &Step, kSnapInGeometryMode,
                                         &commandrules::MachiningOperation}
                         .InMenu({kJobMenu, row.popup, row.text, row.order}));
    }
    // Registered without a step handler: the sheet runs modally inside the command, which takes no
    // points.
    registry.Add(CommandRegistration{cmd::kThreadStandard, "Thread standard", &ThreadStandard}.InMenu(
        {kJobMenu, "&NCprogram/&Utilities", "Thread standard", 50}));
    registry.AddOperationModifier(ModifyStage::kRedefinition, &ModifyFromPane);
}
