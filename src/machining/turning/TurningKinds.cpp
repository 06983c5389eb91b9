#include "machining/turning/TurningKinds.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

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
#include "platform/base/ClassRegistry.h"

namespace detail_TurningKinds {

using opkind::NewOperationSource;
using opkind::OperationFactory;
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

// The dialog of a kind edits operations of one class.
template <class Operation>
bool Edits(CMachiningData& o)
{
    return dynamic_cast<Operation*>(&o) != nullptr;
}

// One row per turning kind: its factory, its picking steps and the class
// its dialog edits.
const TurningKind kKinds[] = {
    {opkind::kPlainTurn, kContourFactory<opkind::kPlainTurn, CMachPlainZeza>, &CTurningCommands::PlainStep,
     &Edits<CMachPlainZeza>},
    {opkind::kPlainFace, kContourFactory<opkind::kPlainFace, CMachPlainZeza>, &CTurningCommands::PlainStep,
     &Edits<CMachPlainZeza>},
    {opkind::kContourFaceAlongPart, kContourFactory<opkind::kContourFaceAlongPart, CMachMultipass>,
     &CTurningCommands::ContourStep, &Edits<CMachMultipass>},
    {opkind::kFinishTurn, kContourFactory<opkind::kFinishTurn, CMachSinglePass>, &CTurningCommands::ContourStep,
     &Edits<CMachSinglePass>},
    {opkind::kFinishFace, kContourFactory<opkind::kFinishFace, CMachSinglePass>, &CTurningCommands::ContourStep,
     &Edits<CMachSinglePass>},
    {opkind::kGrooveRadial, {&opkind::MakeOperation<CMachGroove>, InitialiseGroove}, &CTurningCommands::GrooveStep,
     &Edits<CMachGroove>},
    {opkind::kGrooveFace, {&MakeFaceGroove, InitialiseGroove}, &CTurningCommands::GrooveStep, &Edits<CMachGroove>},
    {opkind::kThread, {&opkind::MakeOperation<CMachThread>, InitialiseThread}, &CTurningCommands::ThreadStep,
     &Edits<CMachThread>},
    {opkind::kContourTurnAlongPart, kContourFactory<opkind::kContourTurnAlongPart, CMachMultipass>,
     &CTurningCommands::ContourStep, &Edits<CMachMultipass>},
    {opkind::kContourTurn, kContourFactory<opkind::kContourTurn>, &CTurningCommands::ContourStep,
     &Edits<CMachContourZeza>},
    {opkind::kContourFace, kContourFactory<opkind::kContourFace>, &CTurningCommands::ContourStep,
     &Edits<CMachContourZeza>},
    {opkind::kParting, {&opkind::MakeOperation<CMachParting>, InitialiseParting}, &CTurningCommands::PartingStep,
     &Edits<CMachParting>},
};

}  // namespace detail_TurningKinds

const turningkinds::TurningKind* turningkinds::Find(int kind)
{
    namespace d = detail_TurningKinds;
    const auto* end = std::end(d::kKinds);
    const auto* it = std::find_if(std::begin(d::kKinds), end, [kind](const TurningKind& k) { return k.kind == kind; });
    return it != end ? it : nullptr;
}

int turningkinds::RegisterFactories()
{
    namespace d = detail_TurningKinds;
    // Every turning kind: an operation of the contour family draws its
    // layout whichever turning kind it carries.
    const opkind::OperationDrawing layout{&d::DrawContourGL, &d::DrawContourDC};
    for (const opkind::Descriptor& descriptor : opkind::All())
        if (descriptor.family == opkind::Family::Turning)
            opkind::RegisterDrawing(descriptor.kind, layout);
    // The job file makes what the factories make by class name.
    std::vector<const platform::ClassInfo*> classes;
    for (const TurningKind& k : d::kKinds) {
        opkind::RegisterFactory(k.kind, k.factory);
        const platform::ClassInfo& made = k.factory.make()->GetClassInfo();
        if (std::find(classes.begin(), classes.end(), &made) == classes.end())
            classes.push_back(&made);
        if (k.factory.makeDefaults != nullptr)
            platform::ClassRegistry::Global().Register(k.factory.makeDefaults(0)->GetClassInfo());
    }
    for (const platform::ClassInfo* info : classes)
        platform::ClassRegistry::Global().Register(*info);
    return static_cast<int>(classes.size());
}
