#pragma once
// One descriptor per operation kind: everything the subsystems know about
// a kind besides its operation class (its defaults, its pictures in the
// operation tree and the simulation, its code and name for the post
// processor, the tools it takes). Callers look the kind up here instead
// of keeping their own tables or switching on kind numbers.
#include <memory>
#include <vector>

#include "machining/framework/kinds/OperationKind.h"

class CMachiningData;
class CTavDefaults;
class CToolData;
class CWorkSetUp;
namespace toolselection {
struct OperationToolRule;
}

namespace opkind {

enum class Family { Hole, Milling, Turning };

// What the turning toolpaths ask of a turning kind.
enum Trait : unsigned {
    kFacing = 1u << 0,     // cuts along x (face, plain face, along-part face, finish face)
    kAlongPart = 1u << 1,  // follows the part in passes (along-part turn and face)
    kFinishing = 1u << 2,  // one finishing pass (finish turn and face)
    kPlain = 1u << 3,      // a plain region between two points (plain turn and face)
    kContour = 1u << 4,    // the contour roughing kinds (contour turn and face)
};

// What a new operation of a kind starts from; each may be null.
struct NewOperationSource {
    // The last operation of the same kind and tool in the sequence.
    const CMachiningData* previous = nullptr;
    // The kind's defaults record.
    const CTavDefaults* defaults = nullptr;
    const CToolData* tool = nullptr;
    const CWorkSetUp* workSetUp = nullptr;
};

// How the subsystem that owns a kind's operation class makes its
// operations. The framework cannot name those classes, so each subsystem
// hands its factories in at start-up (RegisterFactory).
struct OperationFactory {
    // A new operation of the kind with its class's initial values, as a
    // reader fills it.
    std::unique_ptr<CMachiningData> (*make)() = nullptr;
    // Sets a new operation made by `make` to its kind's defaults.
    void (*initialise)(CMachiningData& operation, const NewOperationSource& source) = nullptr;
    // A new object of the kind's own defaults class with the factory values
    // of the unit system (inch 1). Null for the kinds whose defaults classes
    // the defaults list has had from its first version: a kind added since
    // brings its class here, and the list takes it in after its own.
    std::unique_ptr<CTavDefaults> (*makeDefaults)(int inch) = nullptr;
};

// The factory function of an operation class.
template <class Operation>
std::unique_ptr<CMachiningData> MakeOperation()
{
    return std::make_unique<Operation>();
}

struct Descriptor {
    int kind = 0;
    // A short name for traces and reports ("contour turn").
    const char* name = "";
    Family family = Family::Turning;
    unsigned traits = 0;
    // The defaults kind of the defaults list, which names the kind's
    // defaults class; -1 for kinds without defaults.
    int defaultsKind = -1;
    // The image of the kind in the operation tree; -1 for none.
    int treeIcon = -1;
    // The image index of the kind in the simulation's operation list; -1 for none.
    int simulationIndex = -1;
    // The operation code the post processors know the kind by; 0 for none.
    int postOperationCode = 0;
    // The name the post scripts know the kind by; "" for none.
    const char* postName = "";

    bool Is(Trait trait) const { return (traits & trait) != 0; }
    // The menu command that makes operations of the kind, which the view
    // runs again to redefine one. It carries the kind's number (profiles
    // and tool bars store it), but only the descriptor says so.
    int Command() const { return kind; }
    // What the kind asks of the tool selection (null for kinds that take
    // no tool there).
    const toolselection::OperationToolRule* ToolRule() const;
    // The tool classes the tool selection sheet offers for the kind, in tree order.
    std::vector<int> SheetToolClasses() const;
    // The 'Select an existing tool' rule: the tool's class (a form tool
    // counts as its base tool's) suits the kind on a lathe.
    bool AcceptsTool(const CToolData& tool) const;
    // The kind's factory; empty until the owning subsystem has registered it.
    const OperationFactory& Factory() const;
    // A new operation of the kind, as a reader fills it; null while no
    // factory is registered for the kind.
    std::unique_ptr<CMachiningData> Make() const;
    // A new operation of the kind set to its defaults; null as Make.
    std::unique_ptr<CMachiningData> Make(const NewOperationSource& source) const;
    // A new object of the kind's defaults class with the factory values of
    // the unit system; null for a kind without defaults or whose defaults
    // kind no class has.
    std::unique_ptr<CTavDefaults> MakeDefaults(int inch) const;
};

// The descriptor of a kind; null for a number that is no operation kind.
const Descriptor* Find(int kind);
// Every kind, in kind order.
const std::vector<Descriptor>& All();
// True when the number is a kind of the family.
bool IsOfFamily(int kind, Family family);
// The trait of a kind; false for numbers that are no kind.
bool Has(int kind, Trait trait);
// The operation code the post processors know the kind by; 0 for a kind
// they do not know and for numbers that are no kind.
int PostOperationCode(int kind);
// Hands the factory of a kind to its descriptor; false for a number that
// is no kind. Subsystems call it from their registration functions at
// start-up, before any operation is made.
bool RegisterFactory(int kind, const OperationFactory& factory);

}  // namespace opkind
