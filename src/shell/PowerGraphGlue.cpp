/*
 * Supplies the power graph dialog with the cutting power of the operations in the document's
 * sequence. PowerGraph reads the material's specific cutting forces, refreshes the stored powers
 * when the report flag asks for it, and runs the dialog on a DocumentPowerSource. The source finds
 * an operation's type by a chain of casts, lets the operation compute its power, and reads the
 * result back from the operation's graph values. Trying values goes through PowerAt, which raises
 * the report flag again, while Apply writes them into the operation.
 */
#include "shell/PowerGraphGlue.h"

#include "machining/framework/operations/COperationList.h"
#include "machining/holes/CMachHoleMachining.h"
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/CMachGroove.h"
#include "machining/turning/CMachParting.h"
#include "machining/turning/CMachThread.h"
#include "machining/turning/TurningOperationSupport.h"
#include "platform/base/MessageService.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "tools/database/WpMaterialTable.h"
#include "tools/model/CToolData.h"

namespace detail_PowerGraphGlue {

// The machine data give no efficiency: the power is the power at the tool.
constexpr double kEfficiency = 1.0;

// Indexes into kc_. They must keep the order in which PowerGraph lists the forces: index 2, for
// example, reads the drill force.
enum Force { kTurning = 0, kGrooving = 1, kDrilling = 2 };

}  // namespace detail_PowerGraphGlue

namespace powerglue {

DocumentPowerSource::DocumentPowerSource(CTAVODoc& doc, const double specificCuttingForce[3]) : doc_(doc)
{
    // The caller's array must hold three values; they are copied, so it need not outlive the
    // source.
    for (int i = 0; i < 3; ++i)
        kc_[i] = specificCuttingForce[i];
}

int DocumentPowerSource::Units() const
{
    // Any unit code other than zero counts as 1.
    return doc_.m_WorkSetUp.m_nUnits != 0 ? 1 : 0;
}

// Collects the feed, speed and depth an operation holds now. The first matching cast decides, and
// a type outside the chain returns the default values. Only a contour leaves depthApplies at its
// default; grooves and threads report a depth too, but marked as not applying.
powerchart::CuttingParameters CuttingValuesOf(const CMachiningData& operation)
{
    powerchart::CuttingParameters v;
    // Turning and hole operations have no cutter shift.
    v.cutterShift = 1.0;
    v.cutterShiftApplies = false;
    if (const auto* c = dynamic_cast<const CMachContourZeza*>(&operation)) {
        CMachContourZeza::CuttingParameters p;
        c->GetCuttingParameters(p, 0);
        v.feed = p.feedRate;
        v.cuttingSpeed = p.cuttingSpeed;
        v.depthOfCut = p.depth;
    } else if (const auto* p = dynamic_cast<const CMachParting*>(&operation)) {
        v.feed = p->dFeed;
        v.cuttingSpeed = p->dCuttingSpeed;
        v.depthApplies = false;
    } else if (const auto* g = dynamic_cast<const CMachGroove*>(&operation)) {
        v.feed = g->dRoughFeed;
        v.cuttingSpeed = g->dRoughCuttingSpeed;
        v.depthOfCut = g->dDepthOfCut;
        v.depthApplies = false;
    } else if (const auto* t = dynamic_cast<const CMachThread*>(&operation)) {
        v.feed = t->dFeed;
        v.cuttingSpeed = t->dCuttingSpeed;
        v.depthOfCut = t->dFirstCutDepth;
        v.depthApplies = false;
    } else if (const auto* h = dynamic_cast<const CMachHoleMachining*>(&operation)) {
        v.feed = h->m_dFeedRate;
        v.cuttingSpeed = h->m_dCuttingSpeed;
        v.depthApplies = false;
    }
    return v;
}

// Computes the power of one operation and leaves the result in the operation itself. With a null
// edited the operation's present values are used, otherwise the caller's.
void DocumentPowerSource::Compute(CMachiningData& operation, const powerchart::CuttingParameters* edited)
{
    namespace d = detail_PowerGraphGlue;
    // An operation whose tool is not in the list keeps the power figures it already had.
    const CToolData* tool = doc_.m_OperationList.FindTool(operation.GetToolNumber());
    if (tool == nullptr)
        return;
    // The flag is 1 for values handed in by the caller and 0 for values read from the operation.
    // The values are passed along in both cases.
    const int own = edited != nullptr ? 1 : 0;
    const powerchart::CuttingParameters values = edited != nullptr ? *edited : CuttingValuesOf(operation);
    if (auto* c = dynamic_cast<CMachContourZeza*>(&operation)) {
        CMachContourZeza::PowerRecord r;
        r.specificCuttingForce = kc_[d::kTurning];
        r.enteringAngle = tool->GetApproachAngle();
        r.mode = own;
        r.cuttingSpeed = values.cuttingSpeed;
        r.depth = values.depthOfCut;
        r.feed = values.feed;
        r.tool = tool;
        r.efficiency = d::kEfficiency;
        c->ComputeCuttingPower(r);
    } else if (auto* p = dynamic_cast<CMachParting*>(&operation)) {
        // Parting uses the grooving force as well, with the tip width of its own tool.
        p->ComputeCuttingPower(kc_[d::kGrooving], tool->GetTipWidth(), d::kEfficiency, own, values.feed,
                               values.cuttingSpeed);
    } else if (auto* g = dynamic_cast<CMachGroove*>(&operation)) {
        // The width of a grooving cut is the tip width (a form tool's base tool's).
        g->ComputeCuttingPower(kc_[d::kGrooving], turning_ops::BaseTool(tool)->GetTipWidth(), d::kEfficiency, own, values.feed,
                               values.cuttingSpeed);
    } else if (auto* t = dynamic_cast<CMachThread*>(&operation)) {
        // A thread takes the turning force and no tool geometry, yet the tool check above still
        // applies to it.
        t->ComputeCuttingPower(kc_[d::kTurning], d::kEfficiency, own, values.feed, values.cuttingSpeed);
    } else if (auto* h = dynamic_cast<CMachHoleMachining*>(&operation)) {
        // Holes need more than the force: the tool's diameter and nose angle, and the material id
        // from the work set-up.
        HoleCuttingPower r;
        r.kc = kc_[d::kDrilling];
        r.toolDiameter = tool->GetDiameter();
        r.pointAngle = tool->GetNoseAngle();
        r.material = doc_.m_WorkSetUp.m_nMaterialId;
        r.efficiency = d::kEfficiency;
        r.useOwnValues = own;
        r.cuttingSpeed = values.cuttingSpeed;
        r.feed = values.feed;
        h->ComputeCuttingPower(r);
    }
}

void DocumentPowerSource::ComputeAll()
{
    // The sequence may hold entries that are not operations, so both tests are needed. Bars
    // filters in the same way, so every bar belongs to an operation this loop passes to Compute.
    for (const auto& item : doc_.m_OperationList.GetSequence())
        if (auto* operation = dynamic_cast<CMachiningData*>(item.get()); operation && COperationList::IsOperation(*item))
            Compute(*operation, nullptr);
}

std::vector<PowerGraphSource::Bar> DocumentPowerSource::Bars()
{
    std::vector<Bar> bars;
    for (const auto& item : doc_.m_OperationList.GetSequence()) {
        auto* operation = dynamic_cast<CMachiningData*>(item.get());
        if (operation == nullptr || !COperationList::IsOperation(*item))
            continue;
        Bar bar;
        bar.id = operation->GetId();
        bar.name = operation->GetName();
        // Nothing is computed here: the bar shows what the last Compute left, so stale powers have
        // to be refreshed by ComputeAll first. The second graph value is the one PowerAt returns
        // for tried values.
        bar.power = operation->GetGraphValueA();
        bar.modifiedPower = operation->GetGraphValueB();
        bar.values = CuttingValuesOf(*operation);
        bars.push_back(bar);
    }
    return bars;
}

double DocumentPowerSource::PowerAt(int id, const powerchart::CuttingParameters& values)
{
    // The cast of a null pointer is null, so one test covers both an unknown id and an entry of
    // another type; the power is then 0.
    auto* operation = dynamic_cast<CMachiningData*>(doc_.m_OperationList.FindOperation(id));
    if (operation == nullptr)
        return 0.0;
    Compute(*operation, &values);
    // The powers from the operations' own values are computed again at the next opening.
    doc_.m_OperationList.SetReportFlag(1);
    return operation->GetGraphValueB();
}

void DocumentPowerSource::Apply(int id, const powerchart::CuttingParameters& values)
{
    auto* operation = dynamic_cast<CMachiningData*>(doc_.m_OperationList.FindOperation(id));
    if (operation == nullptr)
        return;
    if (auto* c = dynamic_cast<CMachContourZeza*>(operation)) {
        CMachContourZeza::CuttingParameters p;
        // The present parameters are read first and only three of them replaced, so that the
        // others go back unchanged.
        c->GetCuttingParameters(p, 0);
        p.feedRate = values.feed;
        p.cuttingSpeed = values.cuttingSpeed;
        p.depth = values.depthOfCut;
        c->SetCuttingParameters(p);
    } else if (auto* p = dynamic_cast<CMachParting*>(operation)) {
        p->dFeed = values.feed;
        p->dCuttingSpeed = values.cuttingSpeed;
    } else if (auto* g = dynamic_cast<CMachGroove*>(operation)) {
        // The groove's own depth is passed back, since the edited depth does not apply to grooves.
        g->SetCuttingData(values.feed, values.cuttingSpeed, g->dDepthOfCut);
    } else if (auto* t = dynamic_cast<CMachThread*>(operation)) {
        t->dFeed = values.feed;
        t->dCuttingSpeed = values.cuttingSpeed;
    } else if (auto* h = dynamic_cast<CMachHoleMachining*>(operation)) {
        h->SetCuttingData(values.feed, values.cuttingSpeed);
    }
    // Reached for every operation found, whichever branch took the values; an unknown id has
    // returned before and leaves the list unmarked.
    doc_.m_OperationList.SetModified(1);
}

void PowerGraph(CTAVOView& view)
{
    CTAVODoc* doc = view.GetDocument();
    if (doc == nullptr)
        return;
    // The machine is checked before the sequence, so at most one of the two messages appears.
    if (!doc->m_bMachineSelected) {
        platform::ShowMessageId(50287, platform::MB_OK);
        return;
    }
    if (doc->m_OperationList.GetSequence().empty()) {
        platform::ShowMessageId(50165, platform::MB_OK);
        return;
    }
    tooldb::WorkPieceRecord material;
    CWpMaterialTable table;
    table.GetWorkPiece(doc->m_WorkSetUp.m_nMaterialId, material);
    const double forces[3] = {material.turnForce, material.grooveForce, material.drillForce};
    DocumentPowerSource source(*doc, forces);
    // The flag is cleared before the dialog runs. A PowerAt call during the dialog sets it again,
    // and the next opening then recomputes all powers from the operations' own values.
    if (doc->m_OperationList.GetReportFlag() != 0) {
        source.ComputeAll();
        doc->m_OperationList.SetReportFlag(0);
    }
    // The dialog works on the local source, which lives until the modal loop has ended.
    CPowerGraphDlg dialog(source, &view);
    dialog.DoModal();
}

}  // namespace powerglue
