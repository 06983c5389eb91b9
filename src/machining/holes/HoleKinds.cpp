#include "machining/holes/HoleKinds.h"

#include <algorithm>
#include <iterator>

#include "machining/framework/kinds/ShownOperation.h"
#include "machining/holes/CMachBore.h"
#include "machining/holes/CMachCenterDrill.h"
#include "machining/holes/CMachCombinationHole.h"
#include "machining/holes/CMachCounterBore.h"
#include "machining/holes/CMachCounterSink.h"
#include "machining/holes/CMachDeepDrill.h"
#include "machining/holes/CMachDrill.h"
#include "machining/holes/CMachFinishBore.h"
#include "machining/holes/CMachPeckDrill.h"
#include "machining/holes/CMachReam.h"
#include "machining/holes/CMachTap.h"

namespace detail_HoleKinds {

using holekinds::HoleKind;

void Initialise(CMachiningData& operation, const opkind::NewOperationSource& s)
{
    if (auto* hole = dynamic_cast<CMachHoleMachining*>(&operation))
        hole->SetDefaults(dynamic_cast<const CMachHoleMachining*>(s.previous), s.defaults, s.tool, s.workSetUp);
}

// A hole operation draws its holes and picked geometry in OpenGL and, with
// the preview on, its toolpath as the machine runs it; on the printed page
// it shows as any operation does.
bool DrawHoleGL(COpenGL& gl, const opkind::ShownOperation& shown)
{
    auto* hole = dynamic_cast<CMachHoleMachining*>(&shown.operation);
    if (hole == nullptr)
        return false;
    constexpr unsigned long kWhite = 0xFFFFFF;
    hole->DrawGL(gl, shown.tool, shown.blank, kWhite, shown.preview);
    if (shown.drawing != nullptr)
        hole->DrawPickedGeometryGL(gl, shown.tool, *shown.drawing, 0);
    if (shown.preview == 1)
        opkind::DrawToolpathGL(gl, *hole);
    return true;
}

template <class Operation>
constexpr opkind::OperationFactory kFactory{&opkind::MakeOperation<Operation>, &Initialise};

// Boring, on the milling page, checks no work face against the blank;
// countersinking and centre drilling do, as the drills do: a tool that
// starts at the work face of a part still under its stock would come at
// rapid onto the stock.
const HoleKind kKinds[] = {
    {opkind::kFinishBore, kFactory<CMachFinishBore>, true, true},
    {opkind::kCountersink, kFactory<CMachCounterSink>, true, true},
    {opkind::kDrill, kFactory<CMachDrill>, true, true},
    {opkind::kPeckDrill, kFactory<CMachPeckDrill>, true, true},
    {opkind::kDeepDrill, kFactory<CMachDeepDrill>, true, true},
    {opkind::kReam, kFactory<CMachReam>, true, true},
    {opkind::kTap, kFactory<CMachTap>, true, true},
    {opkind::kBore, kFactory<CMachBore>, true, false},
    {opkind::kCounterbore, kFactory<CMachCounterBore>, true, true},
    {opkind::kCombinationHole, kFactory<CMachCombinationHole>, false, true},
    {opkind::kCentreDrill, kFactory<CMachCenterDrill>, true, true},
};

}  // namespace detail_HoleKinds

const holekinds::HoleKind* holekinds::Find(int kind)
{
    namespace d = detail_HoleKinds;
    const auto* end = std::end(d::kKinds);
    const auto* it = std::find_if(std::begin(d::kKinds), end, [kind](const HoleKind& k) { return k.kind == kind; });
    return it != end ? it : nullptr;
}

void holekinds::RegisterFactories()
{
    for (const HoleKind& k : detail_HoleKinds::kKinds)
        opkind::RegisterFactory(k.kind, k.factory);
    const opkind::OperationDrawing holes{&detail_HoleKinds::DrawHoleGL, nullptr};
    for (const opkind::Descriptor& d : opkind::All())
        if (d.family == opkind::Family::Hole)
            opkind::RegisterDrawing(d.kind, holes);
}
