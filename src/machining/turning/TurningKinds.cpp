#include "machining/turning/TurningKinds.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "machining/framework/defaults/CTavContourZezaDefaults.h"
#include "machining/framework/defaults/CTavZezaGrooveDefaults.h"
#include "machining/framework/defaults/CTavZezaPartingDefaults.h"
#include "machining/framework/defaults/CTavZezaThreadingDefaults.h"
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/CMachGroove.h"
#include "machining/turning/CMachMultipass.h"
#include "machining/turning/CMachParting.h"
#include "machining/turning/CMachPlainZeza.h"
#include "machining/turning/CMachSinglePass.h"
#include "machining/turning/CMachThread.h"
#include "machining/turning/TurningCommands.h"

namespace detail_TurningKinds {

using opkind::NewOperationSource;
using opkind::OperationFactory;
using turningkinds::Dialog;
using turningkinds::TurningKind;

// The contour family keeps its kind in the operation: one class serves
// several kinds.
template <class Operation, int Kind>
std::unique_ptr<CMachiningData> MakeContourKind()
{
    auto operation = std::make_unique<Operation>();
    operation->m_nOperationType = Kind;
    return operation;
}

// A groove's kind follows its groove type: a face groove starts as a right
// face groove until its contour is analysed.
std::unique_ptr<CMachiningData> MakeFaceGroove()
{
    auto groove = std::make_unique<CMachGroove>();
    groove->nGrooveType = CMachGroove::RIGHT_FACE;
    return groove;
}

void InitialiseContour(CMachiningData& operation, const NewOperationSource& s)
{
    operation.AsContourTurning()->InitializeFromDefaults(
        s.previous != nullptr ? s.previous->AsContourTurning() : nullptr,
        dynamic_cast<const CTavContourZezaDefaults*>(s.defaults), s.tool, s.workSetUp);
}

void InitialiseThread(CMachiningData& operation, const NewOperationSource& s)
{
    operation.AsThread()->InitFromDefaults(s.previous != nullptr ? s.previous->AsThread() : nullptr,
                                           dynamic_cast<const CTavZezaThreadingDefaults*>(s.defaults), s.tool,
                                           s.workSetUp);
}

void InitialiseGroove(CMachiningData& operation, const NewOperationSource& s)
{
    operation.AsGroove()->InitFromDefaults(s.previous != nullptr ? s.previous->AsGroove() : nullptr,
                                           dynamic_cast<const CTavZezaGrooveDefaults*>(s.defaults), s.tool,
                                           s.workSetUp);
}

void InitialiseParting(CMachiningData& operation, const NewOperationSource& s)
{
    operation.AsParting()->InitFromDefaults(s.previous != nullptr ? s.previous->AsParting() : nullptr,
                                            dynamic_cast<const CTavZezaPartingDefaults*>(s.defaults), s.tool,
                                            s.workSetUp);
}

template <int Kind, class Operation = CMachContourZeza>
constexpr OperationFactory kContourFactory{&MakeContourKind<Operation, Kind>, &InitialiseContour};

// ---- the dialogs, by the class they edit ------------------------------------------

CMachMultipass* AsMultipass(CMachiningData& o)
{
    CMachContourZeza* c = o.AsContourTurning();
    return c != nullptr ? c->AsMultipass() : nullptr;
}
CMachSinglePass* AsSinglePass(CMachiningData& o)
{
    CMachContourZeza* c = o.AsContourTurning();
    return c != nullptr ? c->AsSinglePass() : nullptr;
}
CMachPlainZeza* AsPlain(CMachiningData& o)
{
    CMachContourZeza* c = o.AsContourTurning();
    return c != nullptr ? c->AsPlainTurning() : nullptr;
}
CMachContourZeza* AsContour(CMachiningData& o) { return o.AsContourTurning(); }
CMachThread* AsThread(CMachiningData& o) { return o.AsThread(); }
CMachGroove* AsGroove(CMachiningData& o) { return o.AsGroove(); }
CMachParting* AsParting(CMachiningData& o) { return o.AsParting(); }

// The dialog that edits operations of one class through one opener of the
// host's dialogs.
template <class Operation, Operation* (*As)(CMachiningData&),
          int (CTurningDialogs::*Edit)(Operation&, CToolData&, const TurningDialogArgs&)>
constexpr Dialog kDialog{
    [](CMachiningData& o) { return As(o) != nullptr; },
    [](CTurningDialogs& dialogs, CMachiningData& o, CToolData& tool, const TurningDialogArgs& args) {
        Operation* operation = As(o);
        return operation != nullptr ? (dialogs.*Edit)(*operation, tool, args) : 0;
    }};

constexpr Dialog kContourDialog =
    kDialog<CMachContourZeza, &AsContour, &CTurningDialogs::EditContourZezaDialog>;
constexpr Dialog kPlainDialog = kDialog<CMachPlainZeza, &AsPlain, &CTurningDialogs::EditPlainZezaDialog>;
constexpr Dialog kMultipassDialog =
    kDialog<CMachMultipass, &AsMultipass, &CTurningDialogs::EditMultipassDialog>;
constexpr Dialog kSinglePassDialog =
    kDialog<CMachSinglePass, &AsSinglePass, &CTurningDialogs::EditSinglePassDialog>;
constexpr Dialog kThreadDialog = kDialog<CMachThread, &AsThread, &CTurningDialogs::EditThreadDialog>;
constexpr Dialog kGrooveDialog = kDialog<CMachGroove, &AsGroove, &CTurningDialogs::EditGrooveDialog>;
constexpr Dialog kPartingDialog = kDialog<CMachParting, &AsParting, &CTurningDialogs::EditPartingDialog>;

const TurningKind kKinds[] = {
    {opkind::kPlainTurn, kContourFactory<opkind::kPlainTurn, CMachPlainZeza>, &CTurningCommands::PlainStep,
     kPlainDialog},
    {opkind::kPlainFace, kContourFactory<opkind::kPlainFace, CMachPlainZeza>, &CTurningCommands::PlainStep,
     kPlainDialog},
    {opkind::kContourFaceAlongPart, kContourFactory<opkind::kContourFaceAlongPart, CMachMultipass>,
     &CTurningCommands::ContourStep, kMultipassDialog},
    {opkind::kFinishTurn, kContourFactory<opkind::kFinishTurn, CMachSinglePass>, &CTurningCommands::ContourStep,
     kSinglePassDialog},
    {opkind::kFinishFace, kContourFactory<opkind::kFinishFace, CMachSinglePass>, &CTurningCommands::ContourStep,
     kSinglePassDialog},
    {opkind::kGrooveRadial, {&opkind::MakeOperation<CMachGroove>, &InitialiseGroove}, &CTurningCommands::GrooveStep,
     kGrooveDialog},
    {opkind::kGrooveFace, {&MakeFaceGroove, &InitialiseGroove}, &CTurningCommands::GrooveStep,
     kGrooveDialog},
    {opkind::kThread, {&opkind::MakeOperation<CMachThread>, &InitialiseThread}, &CTurningCommands::ThreadStep,
     kThreadDialog},
    {opkind::kContourTurnAlongPart, kContourFactory<opkind::kContourTurnAlongPart, CMachMultipass>,
     &CTurningCommands::ContourStep, kMultipassDialog},
    {opkind::kContourTurn, kContourFactory<opkind::kContourTurn>, &CTurningCommands::ContourStep, kContourDialog},
    {opkind::kContourFace, kContourFactory<opkind::kContourFace>, &CTurningCommands::ContourStep, kContourDialog},
    {opkind::kParting, {&opkind::MakeOperation<CMachParting>, &InitialiseParting}, &CTurningCommands::PartingStep,
     kPartingDialog},
};

}  // namespace detail_TurningKinds

const turningkinds::TurningKind* turningkinds::Find(int kind)
{
    namespace d = detail_TurningKinds;
    const auto* end = std::end(d::kKinds);
    const auto* it = std::find_if(std::begin(d::kKinds), end, [kind](const TurningKind& k) { return k.kind == kind; });
    return it != end ? it : nullptr;
}

void turningkinds::RegisterFactories()
{
    for (const TurningKind& k : detail_TurningKinds::kKinds)
        opkind::RegisterFactory(k.kind, k.factory);
}
