// Every operation class of the contour family, the NC program mode's cycle
// operations among them, answers the family's accessors exactly as its
// place in the class tree says: the turning code that works on a class's
// own values finds the same operations through them as a cast would.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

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
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/CMachGroove.h"
#include "machining/turning/CMachMultipass.h"
#include "machining/turning/CMachParting.h"
#include "machining/turning/CMachPlainZeza.h"
#include "machining/turning/CMachSinglePass.h"
#include "machining/turning/CMachThread.h"
#include "ncmode/NCCycleOperations.h"

namespace detail_OperationFamilies_test {

// Pairs a class name with a factory. No operation exists until make() is called, so a loop pass
// builds its own object and drops it before the next one.
struct Made {
    std::string name;
    std::function<std::unique_ptr<CMachiningData>()> make;
};

// T has to be default-constructible and derive from CMachiningData, because the lambda's
// unique_ptr<T> is converted to the base pointer that std::function returns. The lambda captures
// nothing; name is copied into the string.
template <class T>
Made Of(const char* name)
{
    return {name, [] { return std::make_unique<T>(); }};
}

// This list is kept by hand: a class that is not entered here is not checked by the test below, so
// a new operation class needs its own line.
std::vector<Made> EveryOperationClass()
{
    return {Of<CMachiningData>("CMachiningData"),
            Of<CMachDrill>("CMachDrill"),
            Of<CMachPeckDrill>("CMachPeckDrill"),
            Of<CMachDeepDrill>("CMachDeepDrill"),
            Of<CMachReam>("CMachReam"),
            Of<CMachTap>("CMachTap"),
            Of<CMachBore>("CMachBore"),
            Of<CMachFinishBore>("CMachFinishBore"),
            Of<CMachCounterBore>("CMachCounterBore"),
            Of<CMachCounterSink>("CMachCounterSink"),
            Of<CMachCenterDrill>("CMachCenterDrill"),
            Of<CMachCombinationHole>("CMachCombinationHole"),
            Of<CMachContourZeza>("CMachContourZeza"),
            Of<CMachPlainZeza>("CMachPlainZeza"),
            Of<CMachMultipass>("CMachMultipass"),
            Of<CMachSinglePass>("CMachSinglePass"),
            Of<CMachThread>("CMachThread"),
            Of<CMachGroove>("CMachGroove"),
            Of<CMachParting>("CMachParting"),
            Of<CNCMachSinglePass>("CNCMachSinglePass"),
            Of<CNCMachContourZeza>("CNCMachContourZeza"),
            Of<CNCMachAlongPart>("CNCMachAlongPart"),
            Of<CNCMachThread>("CNCMachThread"),
            Of<CNCMachGroove>("CNCMachGroove")};
}

TEST(OperationFamilies, EveryClassAnswersAsItsPlaceInTheClassTree)
{
    for (const Made& m : EveryOperationClass()) {
        // The expectations are the same lines for every class; without this trace a failure would
        // not say which class caused it.
        SCOPED_TRACE(m.name);
        std::unique_ptr<CMachiningData> made = m.make();
        CMachiningData* op = made.get();
        // The cast gives null for a class outside the contour branch, and such an entry passes
        // with no expectation run. For the others the cast serves as the reference the accessors
        // are measured against.
        if (auto* contour = dynamic_cast<CMachContourZeza*>(op)) {
            // A call through a pointer to const can reach const accessors only, so the last three
            // expectations cover those.
            const CMachContourZeza* c = contour;
            // Whole pointers are compared, not just null against non-null: an accessor must return
            // null exactly where the cast does, and otherwise the same address.
            EXPECT_EQ(contour->AsPlainTurning(), dynamic_cast<CMachPlainZeza*>(op));
            EXPECT_EQ(contour->AsMultipass(), dynamic_cast<CMachMultipass*>(op));
            EXPECT_EQ(contour->AsSinglePass(), dynamic_cast<CMachSinglePass*>(op));
            EXPECT_EQ(c->AsPlainTurning(), dynamic_cast<const CMachPlainZeza*>(c));
            EXPECT_EQ(c->AsMultipass(), dynamic_cast<const CMachMultipass*>(c));
            EXPECT_EQ(c->AsSinglePass(), dynamic_cast<const CMachSinglePass*>(c));
        }
    }
}

}  // namespace detail_OperationFamilies_test
