/*
 * Connects the main view to the single-motion command object. Running a command copies the view's
 * insert position in, executes it, and copies the position and the mode flags back out. When the
 * command asks for points, the glue starts it on the view, and the view's picks come back through
 * step handlers registered by command id. Other overrides answer the command object's requests
 * from the view's document, such as its operations, post-processor lists and tool selection.
 */
#include "shell/SingleMotionGlue.h"

#include "machining/motions/CSingleMotion.h"
#include "platform/base/MessageService.h"
#include "machining/motions/ui/CSingleMotionCommands.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "platform/ui/CommandIds.h"
#include "shell/UpdateUI.h"
#include "shell/ViewCommandHost.h"
#include "tools/model/CToolData.h"
#include "tools/selection/ui/CToolDataSheet.h"

namespace detail_SingleMotionGlue {

// The point step of the motion commands, by command id.
template <int Id>
void MotionStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext*, int kind) {
    view.SingleMotions().Commands().OnMotionPointStep(point, Id, kind);
}

// The point pattern picks of a subprogram of hole positions.
void HolePickStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext*, int) {
    view.m_nStep = view.SingleMotions().Commands().SubProgramPickStep(point, view.m_nStep);
}

// The handlers belong to the view class, not to one view, so the flag lets the first glue register
// them and later ones skip it.
void RegisterSteps() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    CTAVOView::RegisterStepHandler(motioncmd::kRapid, &MotionStep<motioncmd::kRapid>);
    CTAVOView::RegisterStepHandler(motioncmd::kFeed, &MotionStep<motioncmd::kFeed>);
    CTAVOView::RegisterStepHandler(motioncmd::kArcCwEndRadius, &MotionStep<motioncmd::kArcCwEndRadius>);
    CTAVOView::RegisterStepHandler(motioncmd::kArcCwCentreEnd, &MotionStep<motioncmd::kArcCwCentreEnd>);
    CTAVOView::RegisterStepHandler(motioncmd::kArcCwCentreAngle, &MotionStep<motioncmd::kArcCwCentreAngle>);
    CTAVOView::RegisterStepHandler(motioncmd::kArcCcwEndRadius, &MotionStep<motioncmd::kArcCcwEndRadius>);
    CTAVOView::RegisterStepHandler(motioncmd::kArcCcwCentreEnd, &MotionStep<motioncmd::kArcCcwCentreEnd>);
    CTAVOView::RegisterStepHandler(motioncmd::kArcCcwCentreAngle, &MotionStep<motioncmd::kArcCcwCentreAngle>);
    CTAVOView::RegisterStepHandler(motioncmd::kSubprogramDefine, &HolePickStep);
    CTAVOView::RegisterStepHandler(motioncmd::kSubprogramModify, &HolePickStep);
}

}  // namespace detail_SingleMotionGlue

// Members are initialised in declaration order, so the command object gets its host while m_view
// is already bound but m_nRunning and m_nCursorShown are not yet set; its constructor must not
// rely on those two.
SingleMotionGlue::SingleMotionGlue(CTAVOView& view)
    : m_view(view), m_pCommands(std::make_unique<CSingleMotionCommands>(*this)) {
    detail_SingleMotionGlue::RegisterSteps();
}

// Defined here because deleting the command object needs its full type, which the header only
// forward-declares.
SingleMotionGlue::~SingleMotionGlue() = default;

// Target 0 is the main sequence. For any other target the command object keeps its own position:
// with the view at 5 and target 2, nothing is copied and the subprogram's point stays where it
// was.
void SingleMotionGlue::SyncFromView() {
    CSingleMotionCommands& c = *m_pCommands;
    if (c.m_nInsertionTarget == 0) c.m_nInsertPosition = m_view.m_nInsertPosition;
}

void SingleMotionGlue::SyncToView() {
    // The main insert position belongs to the sequence: a subprogram's
    // insertion point never moves it.
    if (m_pCommands->m_nInsertionTarget == 0) m_view.m_nInsertPosition = m_pCommands->m_nInsertPosition;
    m_view.m_nSingleMotionMode = m_pCommands->m_nOperationOpen;
    m_view.m_bSingleMotionEdit = m_pCommands->m_nInsertionTarget;
}

void SingleMotionGlue::Run(int commandId) {
    // Operations(), WorkSetUp() and Drawing() use the document without a check, so no command may
    // start without one.
    if (m_view.GetDocument() == nullptr) return;
    SyncFromView();
    // A fresh command (not the re-run after a pick) is never in modify mode.
    if (m_view.GetInputMode() == -1 && m_nRunning == 0) m_pCommands->OnInputEnded();
    // Nonzero while the command executes, so a Run called from inside it skips OnInputEnded and
    // does not lose the modify mode.
    m_nRunning = commandId;
    m_pCommands->Run(commandId);
    m_nRunning = 0;
    SyncToView();
}

void SingleMotionGlue::Modify(CSingleMotion& record) {
    SyncFromView();
    // -1 stands for a modification, which has no command id here; being nonzero, it also keeps a
    // nested Run from calling OnInputEnded and leaving modify mode halfway.
    m_nRunning = -1;
    m_pCommands->ModifySingleMotion(record);
    m_nRunning = 0;
    SyncToView();
}

COperationList& SingleMotionGlue::Operations() { return m_view.GetDocument()->m_OperationList; }
CWorkSetUp& SingleMotionGlue::WorkSetUp() { return m_view.GetDocument()->m_WorkSetUp; }
CEntityList* SingleMotionGlue::Drawing() { return &m_view.GetDocument()->m_EntityList; }
double SingleMotionGlue::PickAperture() const { return m_view.m_dAperture; }
int SingleMotionGlue::Units() const {
    return m_view.GetDocument() != nullptr ? m_view.GetDocument()->m_WorkSetUp.m_nUnits : 0;
}

// The machine's functions and work coordinate codes, from the document's
// post-processor, in file order.
MiscFunctionChoices SingleMotionGlue::MiscFunctions() const
{
    MiscFunctionChoices choices;
    const CTAVODoc* doc = m_view.GetDocument();
    if (doc == nullptr) return choices;
    for (const auto& f : doc->m_PostProcessor.m_miscFunctions)
        choices.push_back({f->m_strName, f->m_nCodeNumber, f->m_nKind, f->m_strNote});
    return choices;
}

std::vector<int> SingleMotionGlue::WorkCoordNumbers() const
{
    std::vector<int> numbers;
    if (const CTAVODoc* doc = m_view.GetDocument())
        for (const auto& code : doc->m_PostProcessor.m_workCoords) numbers.push_back(code->m_nNumber);
    return numbers;
}

// The 'Select tool' sheet: a new tool enters the tool list, a changed one
// takes the place of the tool of its number.
CToolData* SingleMotionGlue::SelectTool(CToolData* current)
{
    CTAVODoc* doc = m_view.GetDocument();
    if (doc == nullptr) return nullptr;
    // Called through ToolSheet(), so a replacement sheet set there is used here too. A null
    // result, as after Cancel, leaves the tool list as it was.
    std::unique_ptr<CToolData> chosen = singlemotionglue::ToolSheet()(m_view, current);
    if (!chosen) return nullptr;
    COperationList& ops = doc->m_OperationList;
    if (current == nullptr) {
        // AddTool takes a raw pointer, so ownership is released first; the same pointer then goes
        // back to the caller.
        CToolData* tool = chosen.release();
        ops.AddTool(tool);
        return tool;
    }
    // The number is read before the move, which leaves chosen empty. The tool is then looked up
    // again, so the caller gets the list's own pointer and should use it instead of current.
    const int number = chosen->nToolNumber;
    ops.ReplaceTool(std::move(chosen));
    return ops.FindTool(number);
}

void SingleMotionGlue::Done() { m_view.OnDone(); }

void SingleMotionGlue::SetInputMode(int mode) {
    // Point input for the command that waits for its pick or its points.
    const int command = m_pCommands->m_nCurrentCommand;
    // Starting the command on the view routes the next points to its step handler: mode 1 during
    // kRapid calls StartCommand(kRapid, 1, 0), and picks reach MotionStep<kRapid>. Other modes, or
    // no current command, only change the input mode.
    if ((mode == 1 || mode == 2) && command > 0) m_view.StartCommand(command, mode, 0);
    m_view.SetInputMode(mode);
}

int SingleMotionGlue::GetInputMode() const { return m_view.GetInputMode(); }
void SingleMotionGlue::SetPrompt(unsigned stringId) { m_view.CommandHost().ShowPrompt(stringId); }
void SingleMotionGlue::PostCommand(int commandId) { m_view.PostCommand(commandId); }
int SingleMotionGlue::CheckPartAndBlank() { return m_view.CheckPartAndBlank(); }
void SingleMotionGlue::Redraw() { m_view.Invalidate(); }
QWidget* SingleMotionGlue::DialogParent() { return &m_view; }
int* SingleMotionGlue::CursorShownFlag() { return &m_nCursorShown; }
void SingleMotionGlue::InsertionTargetChanged(int target) { m_view.m_bSingleMotionEdit = target; }

SingleMotionGlue& CTAVOView::SingleMotions() {
    if (!m_pSingleMotions) m_pSingleMotions = std::make_unique<SingleMotionGlue>(*this);
    return *m_pSingleMotions;
}

namespace singlemotionglue {

// The body is visible only in this source file, so each id needs an explicit instantiation below;
// a command table entry without one fails to link.
template <int Id>
void Run(CTAVOView& view) {
    view.SingleMotions().Run(Id);
}

// Every command id of the two menus.
template void Run<20185>(CTAVOView&);
template void Run<20186>(CTAVOView&);
template void Run<20187>(CTAVOView&);
template void Run<20188>(CTAVOView&);
template void Run<20189>(CTAVOView&);
template void Run<20211>(CTAVOView&);
template void Run<20212>(CTAVOView&);
template void Run<20213>(CTAVOView&);
template void Run<20274>(CTAVOView&);
template void Run<20214>(CTAVOView&);
template void Run<20192>(CTAVOView&);
template void Run<20210>(CTAVOView&);
template void Run<20191>(CTAVOView&);
template void Run<20332>(CTAVOView&);
template void Run<20333>(CTAVOView&);
template void Run<20334>(CTAVOView&);
template void Run<20335>(CTAVOView&);
template void Run<20193>(CTAVOView&);
template void Run<20195>(CTAVOView&);
template void Run<20194>(CTAVOView&);
template void Run<20234>(CTAVOView&);
template void Run<20216>(CTAVOView&);
template void Run<20218>(CTAVOView&);
template void Run<20196>(CTAVOView&);
template void Run<20197>(CTAVOView&);
template void Run<20228>(CTAVOView&);
template void Run<20198>(CTAVOView&);

// Start and End operation need opposite states of motionOperationOpen, so at most one of them is
// enabled, and neither while a command is active (currentCommand other than -1).
void StartOperation(const UpdateUIContext& c, CmdUI& ui) {
    ui.Enable(c.currentCommand == -1 && !c.motionOperationOpen);
}

void EndOperation(const UpdateUIContext& c, CmdUI& ui) {
    ui.Enable(c.currentCommand == -1 && c.motionOperationOpen);
}

// Returns a reference to a single static, so assigning to it changes the sheet for all later
// calls.
ToolSheetFn& ToolSheet() {
    static ToolSheetFn sheet = &RunToolSheet;
    return sheet;
}

std::unique_ptr<CToolData> RunToolSheet(CTAVOView& view, const CToolData* current) {
    CTAVODoc* doc = view.GetDocument();
    if (doc == nullptr) return nullptr;
    const CWorkSetUp& setUp = doc->m_WorkSetUp;
    std::vector<toolselection::DocumentTool> tools;
    for (const auto& t : doc->m_OperationList.GetTools())
        tools.push_back({t->nToolIndex, t->nToolNumber, t->nLengthOffset, t->nDiameterOffset});
    std::unique_ptr<CToolDataSheet> sheet;
    if (current != nullptr) {
        // The sheet works on a clone, so Cancel leaves the listed tool unchanged; SelectTool swaps
        // the result in after OK.
        std::unique_ptr<CToolData> copy = current->Clone();
        if (!copy) return nullptr;
        sheet = std::make_unique<CToolDataSheet>("Select tool", std::move(copy), motioncmd::kTool, tools, nullptr,
                                                 &view);
    } else {
        toolselection::SheetSetUp sheetSetUp;
        sheetSetUp.toolMounting = setUp.m_nToolMounting;
        sheetSetUp.turretPosition = setUp.m_nDefaultTurret;
        sheetSetUp.frontToolChangeX = setUp.m_dFrontToolChangeX;
        sheetSetUp.frontToolChangeZ = setUp.m_dFrontToolChangeZ;
        sheetSetUp.rearToolChangeX = setUp.m_dRearToolChangeX;
        sheetSetUp.rearToolChangeZ = setUp.m_dRearToolChangeZ;
        sheetSetUp.inch = setUp.m_nUnits != 0 ? 1 : 0;
        sheet = std::make_unique<CToolDataSheet>("Select tool", motioncmd::kTool, CTAVODoc::GetMachineKind(),
                                                 sheetSetUp, tools, nullptr, &view);
    }
    std::unique_ptr<CToolData> chosen;
    if (sheet->DoModal() == platform::IDOK) chosen = sheet->CreateSelectedTool(setUp.m_nMaterialId);
    view.Invalidate();
    return chosen;
}

}  // namespace singlemotionglue
