/*
 * Holds the table of operation kinds and answers questions about a kind by number. All builds the
 * table once, sorted by kind, and Find searches it; the free functions and RegisterFactory go
 * through Find, so an unknown number gives false, 0 or null instead of an error. Factories live in
 * a second sorted list that registration fills at start-up, and a Descriptor looks its own up
 * there at each call. Making an operation therefore works only after its kind has been registered.
 */
#include "machining/framework/kinds/OperationKinds.h"
#include "machining/framework/kinds/TurningCut.h"

#include <algorithm>
#include <utility>

#include "machining/framework/defaults/CTavDefaultsList.h"
#include "machining/framework/operations/CMachiningData.h"
#include "tools/model/CToolData.h"
#include "tools/model/OperationToolRules.h"
#include "tools/model/SelectToolRules.h"

namespace detail_OperationKinds {

using opkind::Descriptor;
using opkind::Family;
// Short names for the trait bits, combined with | in the table: plain face has P | F, which is 8 |
// 1 = 9, so Is answers true for kPlain and for kFacing.
constexpr unsigned F = opkind::kFacing, A = opkind::kAlongPart, N = opkind::kFinishing, P = opkind::kPlain,
                   C = opkind::kContour;
// The post's name of a kind the post scripts know.
const char* const kNone = "";

// The fields are filled by position, so a new member of Descriptor must match the column order in
// each row. Rows may stand in any order because of the sort at the end. A 0 as post code and -1 in
// the defaults, icon and simulation columns mean "none"; a kind can lack the code and still have a
// post name, as the thread mill does.
std::vector<Descriptor> Build()
{
    // kind, name, family, traits, defaults kind, tree icon, simulation index, post code, post name
    std::vector<Descriptor> kinds = {
        {opkind::kFinishBore, "finish bore", Family::Hole, 0, 70, 95, 10, opkind::kFinishBore, "ID_HOLE_FINISHBORE"},
        {opkind::kSpotface, "spotface", Family::Hole, 0, -1, 18, 18, opkind::kSpotface, "ID_HOLE_SPOTFACE"},
        {opkind::kBackSpotface, "back spotface", Family::Hole, 0, -1, 7, 7, opkind::kBackSpotface, kNone},
        {opkind::kCountersink, "countersink", Family::Hole, 0, 65, 5, 5, opkind::kCountersink, "ID_HOLE_COUNTERSINK"},
        {opkind::kDrill, "drill", Family::Hole, 0, 62, 90, 0, opkind::kDrill, "ID_HOLE_DRILL"},
        {opkind::kPeckDrill, "peck drill", Family::Hole, 0, 63, 91, 1, opkind::kPeckDrill, "ID_HOLE_PECKDRILL"},
        {opkind::kDeepDrill, "deep drill", Family::Hole, 0, 64, 92, 2, opkind::kDeepDrill, "ID_HOLE_DEEPDRILL"},
        {opkind::kReam, "ream", Family::Hole, 0, 71, 94, 9, opkind::kReam, "ID_HOLE_REAM"},
        {opkind::kTap, "tap", Family::Hole, 0, 69, 93, 8, opkind::kTap, "ID_HOLE_TAP"},
        {opkind::kBore, "bore", Family::Hole, 0, 67, 3, 3, opkind::kBore, "ID_HOLE_BORE"},
        {opkind::kThreadMill, "thread mill", Family::Hole, 0, -1, 19, 19, 0, "ID_HOLE_THREADMILL"},
        {opkind::kPocket, "pocket", Family::Milling, 0, -1, 13, 13, 0, "ID_POCKET"},
        {opkind::kFaceMill, "face mill", Family::Milling, 0, -1, 11, 11, 0, "ID_FACEMILL"},
        {opkind::kSideMill, "side mill", Family::Milling, 0, -1, 12, 12, 0, "ID_SIDEMILL"},
        {opkind::kSideSlot, "side slot", Family::Milling, 0, -1, 16, 16, 0, "ID_SIDE_SLOT"},
        {opkind::kTSlot, "T-slot", Family::Milling, 0, -1, 17, 17, 0, "ID_TSLOT"},
        {opkind::kChamfer, "chamfer", Family::Milling, 0, -1, 14, 14, 0, "ID_CHAMFER"},
        {opkind::kCounterbore, "counterbore", Family::Hole, 0, 66, 96, 6, opkind::kCounterbore, "ID_COUNTERBORE"},
        {opkind::kCombinationHole, "combination hole", Family::Hole, 0, 68, 4, 4, 0, "ID_COMBINATION_HOLE"},
        {opkind::kContourMill, "contour mill", Family::Milling, 0, -1, 15, 15, 0, kNone},
        {opkind::kCylindricalInterpolation, "cylindrical interpolation", Family::Milling, 0, -1, 20, 20, 0,
         "ID_CYLINDRICAL_INTERPOLATION"},
        {opkind::kPlainTurn, "plain turn", Family::Turning, P, 80, 22, 22, opkind::kPlainTurn, kNone},
        {opkind::kPlainFace, "plain face", Family::Turning, P | F, 79, 23, 23, opkind::kPlainFace, kNone},
        {opkind::kContourFaceAlongPart, "contour face along part", Family::Turning, A | F, 75, 27, 27,
         opkind::kContourFaceAlongPart, kNone},
        {opkind::kFinishTurn, "finish turn", Family::Turning, N, 78, 28, 28, opkind::kFinishTurn, kNone},
        {opkind::kFinishFace, "finish face", Family::Turning, N | F, 76, 29, 29, opkind::kFinishFace, kNone},
        {opkind::kGrooveRadial, "radial groove", Family::Turning, 0, 83, 30, 30, opkind::kGrooveRadial, kNone},
        {opkind::kGrooveFace, "face groove", Family::Turning, 0, 81, 31, 31, opkind::kGrooveFace, kNone},
        {opkind::kThread, "thread", Family::Turning, 0, 85, 33, 33, opkind::kThread, kNone},
        {opkind::kContourTurnAlongPart, "contour turn along part", Family::Turning, A, 77, 26, 26,
         opkind::kContourTurnAlongPart, kNone},
        {opkind::kContourTurn, "contour turn", Family::Turning, C, 73, 24, 24, opkind::kContourTurn, kNone},
        {opkind::kContourFace, "contour face", Family::Turning, C | F, 74, 25, 25, opkind::kContourFace, kNone},
        {opkind::kParting, "parting", Family::Turning, 0, 84, 32, 32, 0, kNone},
        {opkind::kEngrave, "engrave", Family::Milling, 0, -1, -1, -1, 0, "ID_MILLING_ENGRAVE"},
        {opkind::kCentreDrill, "centre drill", Family::Hole, 0, 96, 97, 5, opkind::kCentreDrill, kNone},
        {opkind::kHelicalBore, "helical bore", Family::Hole, 0, -1, -1, 6, 0, kNone},
    };
    // Find uses a binary search, which gives wrong answers on an unsorted table.
    std::sort(kinds.begin(), kinds.end(), [](const Descriptor& a, const Descriptor& b) { return a.kind < b.kind; });
    return kinds;
}

// The factories by kind, in kind order; written only by registration at
// start-up.
std::vector<std::pair<int, opkind::OperationFactory>>& Factories()
{
    // A local static exists from the first call on, so registration works even when it runs during
    // the static initialisation of another source file.
    static std::vector<std::pair<int, opkind::OperationFactory>> factories;
    return factories;
}

}  // namespace detail_OperationKinds

namespace opkind {

const std::vector<Descriptor>& All()
{
    // Built on the first call and not changed afterwards, so the pointers Find returns stay valid
    // until the program ends.
    static const std::vector<Descriptor> kinds = detail_OperationKinds::Build();
    return kinds;
}

const Descriptor* Find(int kind)
{
    const auto& kinds = All();
    // lower_bound gives the first kind not below the number, which need not be equal to it: 20070
    // stops at kDrill (20082), and the comparison that follows turns that into null.
    const auto it = std::lower_bound(kinds.begin(), kinds.end(), kind,
                                     [](const Descriptor& d, int k) { return d.kind < k; });
    return it != kinds.end() && it->kind == kind ? &*it : nullptr;
}

// Registering a kind a second time replaces its factory. A new entry is inserted at the position
// lower_bound found, which keeps the list sorted for the search in Factory.
bool RegisterFactory(int kind, const OperationFactory& factory)
{
    if (Find(kind) == nullptr)
        return false;
    auto& factories = detail_OperationKinds::Factories();
    const auto it = std::lower_bound(factories.begin(), factories.end(), kind,
                                     [](const auto& entry, int k) { return entry.first < k; });
    if (it != factories.end() && it->first == kind)
        it->second = factory;
    else
        factories.insert(it, {kind, factory});
    return true;
}

// An unregistered kind yields the shared empty factory, whose function pointers are null, so
// callers test the pointer they need. The reference points into the factory list and a later
// registration may move its entries; do not keep it across one.
const OperationFactory& Descriptor::Factory() const
{
    static const OperationFactory none;
    const auto& factories = detail_OperationKinds::Factories();
    const auto it = std::lower_bound(factories.begin(), factories.end(), kind,
                                     [](const auto& entry, int k) { return entry.first < k; });
    return it != factories.end() && it->first == kind ? it->second : none;
}

std::unique_ptr<CMachiningData> Descriptor::Make() const
{
    const OperationFactory& factory = Factory();
    return factory.make != nullptr ? factory.make() : nullptr;
}

// Initialising is optional: a factory without that function yields the operation with its class's
// initial values. The source is passed on as it is, so the initialise function has to cope with
// its null members.
std::unique_ptr<CMachiningData> Descriptor::Make(const NewOperationSource& source) const
{
    std::unique_ptr<CMachiningData> operation = Make();
    const OperationFactory& factory = Factory();
    if (operation != nullptr && factory.initialise != nullptr)
        factory.initialise(*operation, source);
    return operation;
}

// Goes through the defaults list by defaultsKind and does not use the kind's registered factory.
// The negative value is caught here, before CreateOfKind is called.
std::unique_ptr<CTavDefaults> Descriptor::MakeDefaults(int inch) const
{
    return defaultsKind >= 0 ? CTavDefaultsList::CreateOfKind(defaultsKind, inch) : nullptr;
}

bool IsOfFamily(int kind, Family family)
{
    const Descriptor* d = Find(kind);
    return d != nullptr && d->family == family;
}

bool Has(int kind, Trait trait)
{
    const Descriptor* d = Find(kind);
    return d != nullptr && d->Is(trait);
}

// A result of 0 does not tell an unknown number from a known kind without a code, such as kPocket;
// use Find where that matters.
int PostOperationCode(int kind)
{
    const Descriptor* d = Find(kind);
    return d != nullptr ? d->postOperationCode : 0;
}

const toolselection::OperationToolRule* Descriptor::ToolRule() const
{
    return toolselection::FindOperationToolRule(kind);
}

// Returns a copy, empty when the kind has no tool rule, so callers can loop over it without a null
// test.
std::vector<int> Descriptor::SheetToolClasses() const
{
    const toolselection::OperationToolRule* rule = ToolRule();
    return rule != nullptr ? rule->sheetClasses : std::vector<int>{};
}

bool Descriptor::AcceptsTool(const CToolData& tool) const
{
    // The machine is fixed to a lathe here, so the answer does not depend on the machine of the
    // job.
    constexpr int kLathe = 12;
    return toolselection::IsToolClassSuitable(kind, kLathe, toolselection::ListedToolClass(tool)) != 0;
}

}  // namespace opkind

namespace opkind {

// Works on the number alone without the table. Grooves, threads, parting, the kinds of the other
// families and unknown numbers all come out as Other, so a new turning kind does too until it gets
// a case here.
CContour::TurningCut TurningCutOf(int kind)
{
    using Cut = CContour::TurningCut;
    switch (kind) {
    case kContourTurn: return Cut::Turn;
    case kContourTurnAlongPart: return Cut::TurnAlong;
    case kFinishTurn: return Cut::FinishTurn;
    case kContourFace: return Cut::Face;
    case kContourFaceAlongPart: return Cut::FaceAlong;
    case kFinishFace: return Cut::FinishFace;
    case kPlainTurn: return Cut::PlainTurn;
    case kPlainFace: return Cut::PlainFace;
    default: return Cut::Other;
    }
}

}  // namespace opkind
