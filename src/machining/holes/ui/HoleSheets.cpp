/*
 * Builds the property sheet of one lathe hole command, moves an operation's values into its pages
 * and back, and checks the result against the tool axis rule and the part before the sheet closes.
 * The command id picks the page family: a main page with its advanced page, or for boring the
 * milling bore page with its own. At most one of m_pMain and m_pMillBore is set, and both copy
 * methods branch on that. Callers construct the sheet, call ReadOperation, run it, and call
 * WriteOperation after IDOK, as RunHoleSheet does. AcceptPartCut uses the same WriteOperation on a
 * temporary operation, so the values tested are those that would be stored.
 */
#include "machining/holes/ui/HoleSheets.h"

#include "machining/framework/ui/CSaveAsDefaultDlg.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/holes/HoleDefaultsStore.h"
#include "machining/holes/HoleKinds.h"
#include "machining/holes/HolePartCheck.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

namespace detail_holeSheets {

// Null means the command has no main page of this family; the constructor takes that as its cue to
// look for the boring pages. Two commands borrow another command's page kind and differ by a mode
// member: counterboring is a DRILL page with m_nMode 1, centre drilling a COUNTERSINK page with
// m_nCenterDrillMode 1. Code that tests the page kind alone therefore treats each pair alike.
std::unique_ptr<CZezaHolePage> MainPageOf(int commandId)
{
    using K = CZezaHolePage;
    switch (commandId) {
    case holecmd::kDrilling: return std::make_unique<K>(3153, "Drilling", K::DRILL);
    case holecmd::kCounterboring: {
        auto page = std::make_unique<K>(3153, "Drilling", K::DRILL);
        page->m_nMode = 1;
        // The drilling page in counterbore mode has a help topic of its own.
        page->SetHelpContext(platform::kDialogHelpBase + 3260);
        return page;
    }
    case holecmd::kPeckDrilling: return std::make_unique<K>(3159, "Peck drilling", K::PECK_DRILL);
    case holecmd::kDeepDrilling: return std::make_unique<K>(3243, "Deep drilling", K::DEEP_DRILL);
    case holecmd::kCountersinking: return std::make_unique<K>(455, "Countersink", K::COUNTERSINK);
    case holecmd::kCenterDrilling: {
        auto page = std::make_unique<K>(455, platform::LoadString(32952), K::COUNTERSINK);
        page->m_nCenterDrillMode = 1;
        return page;
    }
    case holecmd::kFinishBoring: return std::make_unique<K>(3152, "Finish bore", K::FINISH_BORE);
    case holecmd::kReaming: return std::make_unique<K>(3151, "Reaming", K::REAM);
    case holecmd::kTapping: return std::make_unique<K>(3147, "Tapping", K::TAP);
    default: return nullptr;
    }
}

}  // namespace detail_holeSheets

// Static because the constructor calls it to build the base class, before a member of the sheet
// exists. An unknown command gives 0, which goes to LoadString like the other ids. A new hole
// command needs a case here as well as in MainPageOf.
unsigned CHoleSheet::CaptionId(int commandId)
{
    switch (commandId) {
    case holecmd::kDrilling: return 25032;
    case holecmd::kPeckDrilling: return 25185;
    case holecmd::kDeepDrilling: return 25187;
    case holecmd::kCounterboring: return 25503;
    case holecmd::kCountersinking: return 25184;
    case holecmd::kCenterDrilling: return 32952;
    case holecmd::kFinishBoring: return 25186;
    case holecmd::kReaming: return 25183;
    case holecmd::kTapping: return 25034;
    case holecmd::kBoring: return 25037;
    default: return 0;
    }
}

// The tool, part and defaults are kept as plain pointers, so they must outlive the sheet; the
// pages are owned. Diameter mode is on when a work set-up is given and its program mode is 1;
// without a set-up it is off. A null tool is accepted and leaves out the "Save as default" button.
CHoleSheet::CHoleSheet(int commandId, const CToolData* tool, const HoleSheetArgs& args,
                       QWidget* parent)
    : platform::PropertySheet(platform::LoadString(CaptionId(commandId)), parent, false),
      m_nCommandId(commandId),
      m_pTool(tool),
      m_pPart(args.part),
      m_bDiameterMode(args.workSetUp != nullptr && args.workSetUp->m_nProgramMode == 1),
      m_pMain(detail_holeSheets::MainPageOf(commandId))
{
    // Help beside OK and Cancel, as F1: the active page's topic.
    AddHelpButton();
    // The boring sheet shows the pages of its own family, the bore page and
    // its advanced page: a sheet without pages would make a bore of no
    // depth and no approach.
    if (!m_pMain) {
        // Any other command without a main page leaves here with a sheet that has no pages.
        if (commandId == holecmd::kBoring) {
            m_pMillBore = std::make_unique<CMillBorePage1>();
            m_pMillBore->Form().tool = tool;
            m_pMillBore->Form().defaults = args.defaults;
            m_pMillBore->Form().inch = args.inchUnits;
            m_pMillAdvanced = std::make_unique<CMillDrillAdvancePage>();
            m_pMillAdvanced->m_nViewValue = commandId;
            // The bore form reads the no-cycle flag through this pointer when it saves defaults.
            // The sheet owns both pages, so the pointer holds for as long as the form does.
            m_pMillBore->Form().advanced = m_pMillAdvanced.get();
            AddPage(m_pMillBore.get());
            AddPage(m_pMillAdvanced.get());
            // "Save as default" goes to the bore page whichever page is active.
            if (tool != nullptr) {
                AddButtonBesideOk(6389, platform::LoadString(25110));
                OnClicked(6389, [this] { m_pMillBore->Form().SaveAsDefault(); });
            }
        }
        return;
    }
    m_pMain->m_pTool = tool;
    m_pMain->m_pDefaults = args.defaults;
    m_pMain->m_nInch = args.inchUnits;
    m_pMain->m_pBlank = args.blank;
    m_pAdvanced = std::make_unique<CZezaAdvanceHolePage>();
    // These two flags pick the optional fields of the advanced page: peck drilling sets the first,
    // deep drilling the second, and the other commands neither.
    m_pAdvanced->m_bPeckFields = commandId == holecmd::kPeckDrilling ? 1 : 0;
    m_pAdvanced->m_bReductionField = commandId == holecmd::kDeepDrilling ? 1 : 0;
    AddPage(m_pMain.get());
    AddPage(m_pAdvanced.get());
    // Set on this path alone. The boring sheet leaves it null, since its button calls the bore
    // form, which has the defaults record itself.
    m_pDefaults = args.defaults;
    if (tool != nullptr) {
        AddButtonBesideOk(6389, platform::LoadString(25110));
        OnClicked(6389, [this] { SaveAsDefault(); });
    }
}

// Collects the values from both pages, lists those that matter for the command in a confirmation,
// and stores them after OK. A refused field, a cancelled confirmation or a missing record leaves
// the defaults as they were.
void CHoleSheet::SaveAsDefault()
{
    if (!m_pMain || m_pDefaults == nullptr)
        return;
    // The active page's fields are checked now; the other page's values
    // are those last validated on it.
    if (GetActivePage() == m_pAdvanced.get() ? !m_pAdvanced->ReadPeckFields()
                                             : !m_pMain->ReadDefaultsFields())
        return;
    // From here on the pages' members are read, not their controls, which is why the active page
    // had to be read first.
    const CZezaHolePage& p = *m_pMain;
    const CZezaAdvanceHolePage& a = *m_pAdvanced;
    // The same eleven values are collected whatever the command. The rows below show a part of
    // them, while StoreHoleDefaults gets the whole set together with the command id.
    HoleDefaultValues v;
    v.safeApproach = p.m_dSafeApproach;
    v.dwell = p.m_dDwell;
    v.dwellUnit = p.m_nDwellUnit;
    v.dwellAtStart = p.m_dDwellAtStart;
    v.dwellAtStartUnit = p.m_nDwellAtStartUnit;
    v.radialShift = p.m_dRadialShift;
    v.retractFeedRate = p.m_dRetractFeedRate;
    v.peckReduction = a.m_dPeckReduction;
    v.retractAfterPeck = a.m_dRetractAfterPeck;
    v.approachMode = a.m_nApproachMode;
    v.noCycle = a.m_bNoCycle;
    // Drilling moves no dwell into its operation, so it keeps none.
    const bool drilling = m_nCommandId == holecmd::kDrilling;
    // Cleared in the copy, not on the page, so the sheet itself keeps what it had.
    if (drilling) {
        v.dwell = 0.0;
        v.dwellUnit = 0;
    }
    CSaveAsDefaultDlg confirm(this);
    // Unit 1 is spindle rotations; any other value reads as seconds.
    auto unit = [](int u) { return std::string(u == 1 ? "spindle rotations" : "seconds"); };
    confirm.AddDoubleValue("Safe approach distance", v.safeApproach);
    // Deep drilling shows each dwell's mode before its value, the mode named
    // after the unit; the pages with one dwell name the mode in its label
    // (but countersinking and centre drilling, whose row is the plain label).
    if (m_nCommandId == holecmd::kDeepDrilling) {
        confirm.AddRow("Dwell at hole start", unit(v.dwellAtStartUnit) + " ( mode )");
        confirm.AddDoubleValue("Dwell at hole start", v.dwellAtStart);
        confirm.AddRow("Dwell at hole bottom", unit(v.dwellUnit) + " ( mode )");
        confirm.AddDoubleValue("Dwell at hole bottom", v.dwell);
    } else if (!drilling) {
        if (m_nCommandId == holecmd::kFinishBoring)
            confirm.AddDoubleValue("Radial shift before tool retraction in X", v.radialShift);
        confirm.AddDoubleValue("Dwell at hole bottom", v.dwell);
        // Peck drilling with unit 1 gives the row "Dwell at hole bottom ( mode )" with "spindle
        // rotations". Counterboring is not among the four commands tested, so it takes the plain
        // label too.
        const bool modeInLabel = m_nCommandId == holecmd::kPeckDrilling || m_nCommandId == holecmd::kFinishBoring ||
                                 m_nCommandId == holecmd::kReaming || m_nCommandId == holecmd::kTapping;
        confirm.AddRow(modeInLabel ? "Dwell at hole bottom ( mode )" : "Dwell at hole bottom", unit(v.dwellUnit));
    }
    if (m_nCommandId == holecmd::kReaming)
        confirm.AddDoubleValue("Retract feed rate    =  ", v.retractFeedRate);
    confirm.AddRow("Tool approach to operation",
                   v.approachMode == 1 ? "Via clearance OD + Clearance Z" : "Direct");
    if (m_nCommandId == holecmd::kPeckDrilling)
        confirm.AddDoubleValue("Retract distance at each cut", v.retractAfterPeck);
    if (m_nCommandId == holecmd::kPeckDrilling || m_nCommandId == holecmd::kDeepDrilling)
        confirm.AddDoubleValue("Reduce peck depth after each peck by", v.peckReduction);
    if (m_nCommandId != holecmd::kFinishBoring)
        confirm.AddRow("Do not output as cycle", platform::YesNoText(v.noCycle));
    // A set runConfirmation takes the place of DoModal and must return the same kind of answer,
    // IDOK for yes.
    const int answer = runConfirmation ? runConfirmation(confirm) : confirm.DoModal();
    if (answer == platform::IDOK)
        StoreHoleDefaults(m_nCommandId, v, *m_pDefaults);
}

CHoleSheet::~CHoleSheet() = default;

// Runs the checks in order and ends the dialog only when all of them pass. Apply comes first
// because the tool axis and part checks work on the pages' members, not on the text in their
// controls.
void CHoleSheet::OnOK()
{
    if (!Apply())
        return;
    if (m_pMain) {
        // An empty text means the tool axis is accepted. The operation type comes from
        // ReadOperation and is still -1 if that was not called. The boring sheet has no main page
        // and skips this check.
        const std::string refusal = CMachHoleMachining::ToolAxisRefusal(m_pMain->m_strName, m_nOperationType,
                                                                        m_pMain->m_dToolAxisX, m_bDiameterMode);
        if (!refusal.empty()) {
            platform::DoMessageBox(refusal, platform::MB_OK | platform::MB_ICONEXCLAMATION);
            // The page has to be active before one of its controls can take the focus; if the
            // switch is refused, the focus stays where it is.
            if (SetActivePage(m_pMain.get()))
                m_pMain->GotoDlgCtrl(m_pMain->ToolAxisId());
            return;
        }
    }
    if (!AcceptPartCut())
        return;
    EndDialog(platform::IDOK);
}

// Builds a temporary operation from the typed values and asks the user when its tool would cut
// into the part. Where the question cannot be put (no part, no tool, an unknown kind, or a factory
// product that is not a hole operation) it answers true and the sheet may close.
bool CHoleSheet::AcceptPartCut()
{
    const holekinds::HoleKind* kind = holekinds::Find(m_nCommandId);
    if (m_pPart == nullptr || m_pTool == nullptr || kind == nullptr)
        return true;
    // The values as they would go into the operation, in an operation of
    // the kind that nothing else sees.
    std::unique_ptr<CMachiningData> made = kind->factory.make();
    auto* values = dynamic_cast<CMachHoleMachining*>(made.get());
    if (values == nullptr)
        return true;
    // The real operation stays untouched here, so answering No or cancelling later leaves nothing
    // to undo.
    WriteOperation(*values);
    const HolePartCut cut = FindHolePartCut(*m_pPart, *values, *m_pTool, m_bDiameterMode);
    if (!cut.cuts)
        return true;
    // The second button, No, is the default, so pressing Enter without reading keeps the sheet
    // open.
    const int answer = platform::DoMessageBox(FormatHolePartCut(values->GetName(), cut),
                                              platform::MB_YESNO | platform::MB_ICONEXCLAMATION |
                                                  platform::MB_DEFBUTTON2);
    if (answer == platform::IDYES)
        return true;
    // After No the focus goes to the field that sets how deep the tool reaches: the tool tip depth
    // for the drilling and countersink page kinds, the hole depth for the others. The boring sheet
    // just stays open.
    if (m_pMain && SetActivePage(m_pMain.get())) {
        const CZezaHolePage::Kind page = m_pMain->GetPageKind();
        const bool tip = page == CZezaHolePage::DRILL || page == CZezaHolePage::PECK_DRILL ||
                         page == CZezaHolePage::DEEP_DRILL || page == CZezaHolePage::COUNTERSINK;
        m_pMain->GotoDlgCtrl(tip ? CZezaHolePage::kToolTipId : m_pMain->HoleDepthId());
    }
    return false;
}

// Copies an operation into the pages before the sheet runs. OwnValues gives pointers to the fields
// that not all kinds have; a null pointer means this kind lacks the field and the page keeps its
// value. One test covers a pair: a dwell stands for its unit too, and the bore diameter for the
// radial shift, so an operation must supply both or neither.
void CHoleSheet::ReadOperation(const CMachHoleMachining& op)
{
    const ConstHoleOwnFields own = op.OwnValues();
    if (m_pMillBore) {
        MillHoleValues& v = m_pMillBore->Values();
        v.name = op.GetName();
        v.workFaceZ = op.m_dWorkSurfaceZ;
        v.returnZ = op.m_dReturnZ;
        v.holeDepth = op.m_dHoleDepth;
        v.cuttingSpeed = op.m_dCuttingSpeed;
        v.feedRate = op.m_dFeedRate;
        if (own.dwellAtBottom != nullptr) {
            v.dwell = *own.dwellAtBottom;
            v.dwellUnit = *own.dwellUnit;
        }
        m_pMillAdvanced->m_nCoordinateMode = op.GetCoordinateMode();
        m_pMillAdvanced->m_bNoCycle = op.GetNoCycle();
        m_pMillAdvanced->m_bOptimizeMotion = op.m_bOptimizeMotion;
    }
    if (!m_pMain)
        return;
    // Not shown on a page and not written back; OnOK needs it for the tool axis check.
    m_nOperationType = op.GetOperationType();
    CZezaHolePage& p = *m_pMain;
    p.m_strName = op.GetName();
    p.m_dCuttingSpeed = op.m_dCuttingSpeed;
    p.m_dFeedRate = op.m_dFeedRate;
    p.m_dHoleDepth = op.m_dHoleDepth;
    p.m_dReturnZ = op.m_dReturnZ;
    p.m_dWorkFaceZ = op.m_dWorkSurfaceZ;
    p.m_dToolAxisX = op.m_dToolAxisX;
    p.m_dSafeApproach = op.m_dSafeApproach;
    if (own.toolTipDepth != nullptr)
        p.m_dToolTipDepth = *own.toolTipDepth;
    if (own.dwellAtBottom != nullptr) {
        p.m_dDwell = *own.dwellAtBottom;
        p.m_nDwellUnit = *own.dwellUnit;
    }
    if (own.peckDepth != nullptr)
        p.m_dPeckDepth = *own.peckDepth;
    if (own.dwellAtStart != nullptr) {
        p.m_dDwellAtStart = *own.dwellAtStart;
        p.m_nDwellAtStartUnit = *own.dwellAtStartUnit;
    }
    if (own.boreDiameter != nullptr) {
        p.m_dBoreDiameter = *own.boreDiameter;
        p.m_dRadialShift = *own.radialShift;
    }
    if (own.retractFeedRate != nullptr)
        p.m_dRetractFeedRate = *own.retractFeedRate;
    // Created together with the main page, so it needs no null test of its own.
    CZezaAdvanceHolePage& a = *m_pAdvanced;
    a.m_nApproachMode = op.m_nApproachMode;
    a.m_dSpindleSpeedLimit = op.GetSpindleSpeedLimit();
    a.m_bNoCycle = op.GetNoCycle();
    if (own.retractAfterPeck != nullptr)
        a.m_dRetractAfterPeck = *own.retractAfterPeck;
    if (own.peckReduction != nullptr)
        a.m_dPeckReduction = *own.peckReduction;
}

// The mirror of ReadOperation, with the same null rule for the fields of one kind. A field added
// to one of the two must be added to the other, or it is lost on the way in or out. It changes
// nothing in the sheet, so AcceptPartCut can call it before the sheet has closed.
void CHoleSheet::WriteOperation(CMachHoleMachining& op) const
{
    const HoleOwnFields own = op.OwnFields();
    if (m_pMillBore) {
        const MillHoleValues& v = m_pMillBore->Values();
        op.SetName(v.name);
        op.m_dWorkSurfaceZ = v.workFaceZ;
        op.m_dReturnZ = v.returnZ;
        op.m_dHoleDepth = v.holeDepth;
        op.m_dCuttingSpeed = v.cuttingSpeed;
        op.m_dFeedRate = v.feedRate;
        if (own.dwellAtBottom != nullptr) {
            *own.dwellAtBottom = v.dwell;
            *own.dwellUnit = v.dwellUnit;
        }
        // Coordinate mode and motion optimization are carried by the boring pages alone; for the
        // other commands the operation keeps its own.
        op.SetCoordinateMode(m_pMillAdvanced->m_nCoordinateMode);
        op.SetNoCycle(m_pMillAdvanced->m_bNoCycle);
        op.m_bOptimizeMotion = m_pMillAdvanced->m_bOptimizeMotion;
    }
    if (!m_pMain)
        return;
    const CZezaHolePage& p = *m_pMain;
    op.SetName(p.m_strName);
    op.m_dCuttingSpeed = p.m_dCuttingSpeed;
    op.m_dFeedRate = p.m_dFeedRate;
    op.m_dHoleDepth = p.m_dHoleDepth;
    op.m_dReturnZ = p.m_dReturnZ;
    op.m_dWorkSurfaceZ = p.m_dWorkFaceZ;
    op.m_dSafeApproach = p.m_dSafeApproach;
    // A finish bore keeps the tool axis X it already has, although ReadOperation copied that value
    // into the page.
    if (p.GetPageKind() != CZezaHolePage::FINISH_BORE)
        op.m_dToolAxisX = p.m_dToolAxisX;
    if (own.toolTipDepth != nullptr)
        *own.toolTipDepth = p.m_dToolTipDepth;
    // The drilling opener moves no dwell; the counterboring one does.
    if (own.dwellAtBottom != nullptr) {
        *own.dwellAtBottom = p.m_dDwell;
        *own.dwellUnit = p.m_nDwellUnit;
    }
    if (own.peckDepth != nullptr)
        *own.peckDepth = p.m_dPeckDepth;
    if (own.dwellAtStart != nullptr) {
        *own.dwellAtStart = p.m_dDwellAtStart;
        *own.dwellAtStartUnit = p.m_nDwellAtStartUnit;
    }
    if (own.boreDiameter != nullptr) {
        *own.boreDiameter = p.m_dBoreDiameter;
        *own.radialShift = p.m_dRadialShift;
    }
    if (own.retractFeedRate != nullptr)
        *own.retractFeedRate = p.m_dRetractFeedRate;
    const CZezaAdvanceHolePage& a = *m_pAdvanced;
    op.m_nApproachMode = a.m_nApproachMode;
    op.SetSpindleSpeedLimit(a.m_dSpindleSpeedLimit);
    op.SetNoCycle(a.m_bNoCycle);
    if (own.retractAfterPeck != nullptr)
        *own.retractAfterPeck = a.m_dRetractAfterPeck;
    if (own.peckReduction != nullptr)
        *own.peckReduction = a.m_dPeckReduction;
}

// The sheet lives for this call only, so run must not keep the reference it is given. Any answer
// but IDOK returns 0 before the copy back, which leaves the operation as it was.
int RunHoleSheet(CMachHoleMachining& operation, CToolData& tool, const HoleSheetArgs& args,
                 QWidget* parent, const std::function<int(CHoleSheet&)>& run)
{
    CHoleSheet sheet(args.commandId, &tool, args, parent);
    sheet.ReadOperation(operation);
    if (run(sheet) != platform::IDOK)
        return 0;
    sheet.WriteOperation(operation);
    return 1;
}
