// The document's defaults behind the 'Select tool' sheet: "Save as default"
// stores the choice (with a grooving tool's reference edge) in the defaults
// object of the operation kind, and the next sheet of the kind opens on it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "machining/framework/defaults/CTavDefaultsList.h"
#include "machining/framework/defaults/CTavZezaGrooveDefaults.h"
#include "machining/framework/ui/ToolSheetDefaults.h"
#include "tools/ToolDbTestFixture.h"
#include "tools/selection/ui/CToolDataPage1.h"
#include "tools/selection/ui/CToolDataSheet.h"

namespace detail_toolSheetDefaultsTest {

// An operation kind and its defaults object are numbered separately: the sheet is opened with the
// first number, and the defaults are looked up with the second.
constexpr int kFaceGrooving = 20177;
constexpr int kFaceGrooveDefaults = 81;

class ToolSheetDefaultsTest : public tooldbtest::ToolDbTest {
protected:
    void SetUp() override
    {
        // The override hides the base SetUp, so it has to be called here for the tool database to
        // be ready before a test opens a sheet on db_.
        tooldbtest::ToolDbTest::SetUp();
        list_.CreateFactoryDefaults(0);
    }
    std::unique_ptr<CToolDataSheet> Sheet(int kind)
    {
        return std::make_unique<CToolDataSheet>("Select tool", kind, 12, toolselection::SheetSetUp{},
                                                std::vector<toolselection::DocumentTool>{}, &db_);
    }
    CTavDefaultsList list_;
};

}  // namespace detail_toolSheetDefaultsTest

using ToolSheetDefaultsTest = detail_toolSheetDefaultsTest::ToolSheetDefaultsTest;
namespace tsd = detail_toolSheetDefaultsTest;

TEST_F(ToolSheetDefaultsTest, AFaceGroovingToolSavedWithItsRightEdgeOpensTheNextSheet)
{
    auto first = Sheet(tsd::kFaceGrooving);
    // The link has to be made before InitDialog, so that a stored choice can be applied while the
    // sheet opens.
    ToolSheetDefaults firstLink(*first, &list_);
    ASSERT_TRUE(firstLink.Linked());
    std::vector<std::pair<std::string, std::string>> asked;
    // This stands in for the confirmation dialog: it keeps the rows offered to the user and
    // answers yes.
    first->m_confirmSaveAsDefault = [&](const CToolDataSheet::Rows& rows) {
        asked = rows;
        return true;
    };
    first->InitDialog();
    ASSERT_GT(first->Data().m_nToolId, 0) << "the fresh database has no face grooving tool";
    // The button selects the other edge, which changes referenceEdge to 1. That value is what the
    // second sheet is later checked for.
    ASSERT_TRUE(first->Page1().PressButton(5432));
    EXPECT_EQ(first->Data().referenceEdge, 1);
    ASSERT_TRUE(first->PressButton(6389));
    ASSERT_EQ(asked.size(), 9u);
    EXPECT_EQ(asked[1].second, "Face groove");
    // The face groove's edges are named by their diameters.
    EXPECT_EQ(asked[8], (std::pair<std::string, std::string>{"Reference edge", "Smaller dia."}));

    // The lookup returns a base pointer, and the reference edge exists only in the grooving
    // defaults, so the cast also checks that the right kind of object was found.
    auto* stored = dynamic_cast<CTavZezaGrooveDefaults*>(list_.FindDefaults(tsd::kFaceGrooveDefaults));
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->HasDefaultTool());
    EXPECT_EQ(stored->m_nReferenceEdge, 1);
    EXPECT_EQ(stored->m_nToolId, first->Data().m_nToolId);
    EXPECT_EQ(stored->m_nToolClass, 23);

    // The second sheet shares only the defaults list and the database with the first, so an equal
    // tool and edge must have come through the stored defaults.
    auto second = Sheet(tsd::kFaceGrooving);
    ToolSheetDefaults secondLink(*second, &list_);
    second->InitDialog();
    EXPECT_EQ(second->Data().referenceEdge, 1);
    EXPECT_EQ(second->Data().m_nManufacturerId, first->Data().m_nManufacturerId);
    EXPECT_EQ(second->Data().m_nToolTypeId, first->Data().m_nToolTypeId);
    EXPECT_EQ(second->Data().m_nToolMaterialId, first->Data().m_nToolMaterialId);
    EXPECT_EQ(second->Data().m_nToolId, first->Data().m_nToolId);
}

TEST_F(ToolSheetDefaultsTest, ANoInTheConfirmationOrNoDefaultsStoresNothing)
{
    auto sheet = Sheet(tsd::kFaceGrooving);
    ToolSheetDefaults link(*sheet, &list_);
    sheet->m_confirmSaveAsDefault = [](const CToolDataSheet::Rows&) { return false; };
    sheet->InitDialog();
    ASSERT_TRUE(sheet->PressButton(6389));
    // The defaults object exists even without a tool, so it is HasDefaultTool that shows nothing
    // was stored.
    EXPECT_FALSE(list_.FindDefaults(tsd::kFaceGrooveDefaults)->HasDefaultTool());
    // Without the document's defaults the button does nothing.
    auto alone = Sheet(tsd::kFaceGrooving);
    ToolSheetDefaults none(*alone, nullptr);
    EXPECT_FALSE(none.Linked());
    alone->InitDialog();
    // The press still counts as handled, and the empty recorder shows that neither half of the
    // test raised a message.
    ASSERT_TRUE(alone->PressButton(6389));
    EXPECT_TRUE(messages_->shown().empty());
}

// Store and ChoiceOf are static, so the round trip needs no sheet or database. The coolant 3 is
// held in m_nToolSelectionOption and has to come back as 3.
TEST(ToolSheetDefaultsFields, TheCoolantTravelsAsTheToolSelectionOption)
{
    CTavZezaFaceGrooveDefaults defaults;
    toolselection::ToolDefaultsChoice choice;
    choice.library = 2;
    choice.toolType = 7;
    choice.toolMaterial = 9;
    choice.toolId = 11;
    choice.toolClass = 23;
    choice.coolant = 3;
    // Zero is a real answer here, so the zeros have to return as zeros beside the fields set to 1.
    choice.goToToolChange = 0;
    choice.stopCoolant = 1;
    choice.stopSpindle = 0;
    choice.referenceEdge = 1;
    ToolSheetDefaults::Store(choice, defaults);
    EXPECT_EQ(defaults.m_nToolSelectionOption, 3);
    const toolselection::ToolDefaultsChoice back = ToolSheetDefaults::ChoiceOf(defaults);
    EXPECT_EQ(back.coolant, 3);
    EXPECT_EQ(back.referenceEdge, 1);
    EXPECT_EQ(back.goToToolChange, 0);
    EXPECT_EQ(back.stopSpindle, 0);
    EXPECT_EQ(back.toolId, 11);
}
