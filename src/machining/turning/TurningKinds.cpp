#include "machining/turning/TurningKinds.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <type_traits>

#include "machining/framework/defaults/CTavContourZezaDefaults.h"
#include "machining/framework/defaults/CTavZezaGrooveDefaults.h"
#include "machining/framework/defaults/CTavZezaPartingDefaults.h"
#include "machining/framework/defaults/CTavZezaThreadingDefaults.h"
#include "machining/framework/kinds/ShownOperation.h"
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

// Sets an operation of the class to its defaults, from the previous
// operation of the kind when that is of the same class; an operation of
// another class is left as it is.
template <class Operation, class Defaults>
void Initialise(CMachiningData& operation, const NewOperationSource& s)
{
    if (auto* own = dynamic_cast<Operation*>(&operation)) {
        const auto* previous = dynamic_cast<const Operation*>(s.previous);
        const auto* defaults = dynamic_cast<const Defaults*>(s.defaults);
        if constexpr (std::is_same_v<Operation, CMachContourZeza>)
            own->InitializeFromDefaults(previous, defaults, s.tool, s.workSetUp);
        else
            own->InitFromDefaults(previous, defaults, s.tool, s.workSetUp);
    }
}

constexpr auto InitialiseContour = &Initialise<CMachContourZeza, CTavContourZezaDefaults>;
constexpr auto InitialiseThread = &Initialise<CMachThread, CTavZezaThreadingDefaults>;
constexpr auto InitialiseGroove = &Initialise<CMachGroove, CTavZezaGrooveDefaults>;
constexpr auto InitialiseParting = &Initialise<CMachParting, CTavZezaPartingDefaults>;

// The contour family draws its layout: the blank, the machined area and,
// with the preview on, the tool and the toolpath.
bool DrawContourGL(COpenGL& gl, const opkind::ShownOperation& shown)
{
    auto* turning = dynamic_cast<CMachContourZeza*>(&shown.operation);
    if (turning == nullptr)
        return false;
    turning->DrawLayoutGL(&gl, shown.tool, &shown.blank, opkind::kShownOperationColour, shown.preview);
    return true;
}

bool DrawContourDC(platform::DeviceContext& dc, const opkind::ShownOperation& shown)
{
    auto* turning = dynamic_cast<CMachContourZeza*>(&shown.operation);
    if (turning == nullptr)
        return false;
    turning->DrawLayoutDC(shown.tool, &shown.blank, 0, shown.preview, &dc);
    return true;
}

template <int Kind, class Operation = CMachContourZeza>
constexpr OperationFactory kContourFactory{&MakeContourKind<Operation, Kind>, InitialiseContour};

// ---- the dialogs, by the class they edit ------------------------------------------

template <class Operation>
Operation* AsOwn(CMachiningData& o)
{
    return dynamic_cast<Operation*>(&o);
}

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
    kDialog<CMachContourZeza, &AsOwn<CMachContourZeza>, &CTurningDialogs::EditContourZezaDialog>;
constexpr Dialog kPlainDialog = kDialog<CMachPlainZeza, &AsOwn<CMachPlainZeza>, &CTurningDialogs::EditPlainZezaDialog>;
constexpr Dialog kMultipassDialog =
    kDialog<CMachMultipass, &AsOwn<CMachMultipass>, &CTurningDialogs::EditMultipassDialog>;
constexpr Dialog kSinglePassDialog =
    kDialog<CMachSinglePass, &AsOwn<CMachSinglePass>, &CTurningDialogs::EditSinglePassDialog>;
constexpr Dialog kThreadDialog = kDialog<CMachThread, &AsOwn<CMachThread>, &CTurningDialogs::EditThreadDialog>;
constexpr Dialog kGrooveDialog = kDialog<CMachGroove, &AsOwn<CMachGroove>, &CTurningDialogs::EditGrooveDialog>;
constexpr Dialog kPartingDialog = kDialog<CMachParting, &AsOwn<CMachParting>, &CTurningDialogs::EditPartingDialog>;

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
    {opkind::kGrooveRadial, {&opkind::MakeOperation<CMachGroove>, InitialiseGroove}, &CTurningCommands::GrooveStep,
     kGrooveDialog},
    {opkind::kGrooveFace, {&MakeFaceGroove, InitialiseGroove}, &CTurningCommands::GrooveStep,
     kGrooveDialog},
    {opkind::kThread, {&opkind::MakeOperation<CMachThread>, InitialiseThread}, &CTurningCommands::ThreadStep,
     kThreadDialog},
    {opkind::kContourTurnAlongPart, kContourFactory<opkind::kContourTurnAlongPart, CMachMultipass>,
     &CTurningCommands::ContourStep, kMultipassDialog},
    {opkind::kContourTurn, kContourFactory<opkind::kContourTurn>, &CTurningCommands::ContourStep, kContourDialog},
    {opkind::kContourFace, kContourFactory<opkind::kContourFace>, &CTurningCommands::ContourStep, kContourDialog},
    {opkind::kParting, {&opkind::MakeOperation<CMachParting>, InitialiseParting}, &CTurningCommands::PartingStep,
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
    // Every turning kind: an operation of the contour family draws its
    // layout whichever turning kind it carries.
    const opkind::OperationDrawing layout{&detail_TurningKinds::DrawContourGL, &detail_TurningKinds::DrawContourDC};
    for (const opkind::Descriptor& d : opkind::All())
        if (d.family == opkind::Family::Turning)
            opkind::RegisterDrawing(d.kind, layout);
}
