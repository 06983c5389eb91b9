// The diameters the Parting command hands to its dialog come from the blank:
// its diameter, and 0 for a bar or the bore of a tube, also when the
// toolpath Z (one tool width beyond the pick for a left reference corner)
// lies beyond the end of the blank.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TurningChainFixture.h"
#include "geometry/contour/PartBlank.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/defaults/CTavDefaultsList.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/turning/CMachParting.h"
#include "machining/turning/TurningCommands.h"
#include "machining/turning/TurningDialogsByClass.h"
#include "platform/base/MessageService.h"
#include "tools/model/turning/CToolExtGroove.h"

namespace detail_partingDefaultsTest {

class Sheet : public CToolSheetRunner {
public:
    int referenceCorner = 0;
    std::unique_ptr<CToolData> RunNewTool(const std::string&, int, int) override
    {
        auto tool = std::make_unique<CToolExtGroove>();
        tool->dToolTipWidth = 3.0;
        tool->nReferenceCorner = referenceCorner;
        return tool;
    }
    std::unique_ptr<CToolData> RunModifyTool(const std::string&, std::unique_ptr<CToolData> copy,
                                             int) override
    {
        return copy;
    }
};

// The dialog notes the diameters it would show.
class Dialogs : public turning_test::TurningDialogsByClass {
public:
    int EditContourZezaDialog(CMachContourZeza&, CToolData&, const TurningDialogArgs&) override { return 1; }
    int EditPlainZezaDialog(CMachPlainZeza&, CToolData&, const TurningDialogArgs&) override { return 1; }
    int EditMultipassDialog(CMachMultipass&, CToolData&, const TurningDialogArgs&) override { return 1; }
    int EditPartingDialog(CMachParting& op, CToolData&, const TurningDialogArgs&) override
    {
        startDiameter = 2.0 * op.dStartRadius;
        endDiameter = 2.0 * op.dEndRadius;
        return answer;
    }
    int answer = 1;
    double startDiameter = -1.0;
    double endDiameter = -1.0;
};

class Host : public CTurningCommandHost {
public:
    explicit Host(const turning_test::Points& blank)
    {
        SetGeometryTolerance(0.001);
        drawing.ResetLayers();
        turning_test::AppendBlankAndPart(drawing, blank, {{0, 0, 0}, {0, 20, 0}, {-50, 20, 0}, {-50, 0, 0}});
    }
    CEntityList& Drawing() override { return drawing; }
    COperationList& Operations() override { return operations; }
    CWorkSetUp& WorkSetUp() override { return setUp; }
    CTavDefaultsList& Defaults() override { return defaults; }
    int InchUnits() const override { return 0; }
    double PickAperture() const override { return 0.5; }
    int CheckPartAndBlank() override { return 1; }
    CToolSheetRunner& ToolSheet() override { return sheet; }
    CTurningDialogs& Dialogs() override { return dialogs; }
    void SetPrompt(unsigned) override {}
    void SetInputMode(int) override {}
    void MarkPoint(const rxyzcoord_record&) override {}
    void ShowMessageId(unsigned id) override { messages.push_back(id); }
    void Done() override {}
    void Redraw() override {}

    CEntityList drawing;
    COperationList operations;
    CWorkSetUp setUp;
    CTavDefaultsList defaults;
    Sheet sheet;
    detail_partingDefaultsTest::Dialogs dialogs;
    std::vector<unsigned> messages;
};

// An operation of the sequence that leaves the bar turned down to a radius.
class TurnedDown : public CMachiningData {
public:
    explicit TurnedDown(double radius)
    {
        GetContour().AppendLineFromPoints({1, 0, 0}, {1, radius, 0});
        GetContour().AppendLineFromPoints({1, radius, 0}, {-50, radius, 0});
        GetContour().AppendLineFromPoints({-50, radius, 0}, {-50, 0, 0});
    }
    int GetKind() const override { return KIND_OPERATION; }
};

}  // namespace detail_partingDefaultsTest

TEST(PartingDefaults, TheDialogShowsTheBlankDiameterAndTheAxisOrTheBore)
{
    using namespace detail_partingDefaultsTest;
    platform::ScopedRecordingMessages shown;
    const turning_test::Points bar{{1, 0, 0}, {1, 22, 0}, {-50, 22, 0}, {-50, 0, 0}};
    const turning_test::Points closedBar{{1, 0, 0}, {1, 22, 0}, {-50, 22, 0}, {-50, 0, 0}, {1, 0, 0}};
    const turning_test::Points tube{{1, 10, 0}, {1, 22, 0}, {-50, 22, 0}, {-50, 10, 0}, {1, 10, 0}};
    struct Case {
        const char* name;
        turning_test::Points blank;
        double pickZ;
        int referenceCorner;
        double start;
        double end;
    };
    const Case cases[] = {
        // The shaft parted at the end of the part, which is the
        // end of the blank; the left corner's toolpath Z lies beyond it.
        {"bar at its end, left corner", bar, -50.0, 0, 44.0, 0.0},
        {"bar at its end, right corner", bar, -50.0, 1, 44.0, 0.0},
        {"bar inside, left corner", bar, -30.0, 0, 44.0, 0.0},
        {"closed bar at its end", closedBar, -50.0, 0, 44.0, 0.0},
        {"tube at its end", tube, -50.0, 0, 44.0, 20.0},
        {"tube inside", tube, -30.0, 1, 44.0, 20.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Host host(c.blank);
        host.sheet.referenceCorner = c.referenceCorner;
        CTurningCommands commands(host);
        commands.Start(turningcmd::kParting);
        ++commands.m_nStep;
        commands.OnStep({c.pickZ, 10.0, 0.0}, 2);
        EXPECT_TRUE(host.messages.empty());
        EXPECT_DOUBLE_EQ(host.dialogs.startDiameter, c.start);
        EXPECT_DOUBLE_EQ(host.dialogs.endDiameter, c.end);
        ASSERT_EQ(host.operations.GetSequence().size(), 1u);
    }
}

// The dialog proposes from the stock the job's operations leave in front of
// the new operation's place, not from what the drawing shows: showing the
// stock in front of a later operation (its preview, its edit) changes no
// proposal.
TEST(PartingDefaults, TheDialogProposesFromTheStockInFrontOfItsPlaceWhateverTheDrawingShows)
{
    using namespace detail_partingDefaultsTest;
    platform::ScopedRecordingMessages shown;
    const turning_test::Points bar{{1, 0, 0}, {1, 22, 0}, {-50, 22, 0}, {-50, 0, 0}};
    Host host(bar);
    auto reserved = turning_test::Chain(bar);
    reserved->SetLayerId(CEntityList::LAYER_BLANK);
    reserved->SetId(CEntityList::RESERVED_BLANK_ID);
    host.drawing.Append(std::move(reserved));
    const int first = host.operations.InsertOperation(std::make_unique<TurnedDown>(18.0), COperationList::APPEND);
    const int later = host.operations.InsertOperation(std::make_unique<TurnedDown>(15.0), COperationList::APPEND);
    auto* laterStock = dynamic_cast<CMachiningData*>(host.operations.FindOperation(later));
    ASSERT_NE(laterStock, nullptr);
    host.dialogs.answer = 0;  // Cancel: the sequence stays as it is
    const auto proposed = [&](int insertBefore) {
        host.dialogs.startDiameter = -1.0;
        CTurningCommands commands(host);
        commands.m_nInsertPositionId = insertBefore;
        commands.Start(turningcmd::kParting);
        ++commands.m_nStep;
        commands.OnStep({-30.0, 10.0, 0.0}, 2);
        return host.dialogs.startDiameter;
    };
    struct Case {
        const char* name;
        int insertBefore;
        double start;
    };
    const Case cases[] = {
        {"in front of the first operation: the bar", first, 44.0},
        {"in front of the later one: what the first leaves", later, 36.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* drawn = dynamic_cast<CContour*>(host.drawing.GetBlankContour());
        ASSERT_NE(drawn, nullptr);
        CopyAsBlank(host.drawing, *drawn, *turning_test::Chain(bar));
        const double asDrawn = proposed(c.insertBefore);
        EXPECT_DOUBLE_EQ(asDrawn, c.start);
        // The drawing shows the stock behind the later operation.
        CopyAsBlank(host.drawing, *drawn, laterStock->GetContour());
        EXPECT_DOUBLE_EQ(proposed(c.insertBefore), asDrawn);
    }
    EXPECT_EQ(host.operations.GetSequence().size(), 2u);
}
