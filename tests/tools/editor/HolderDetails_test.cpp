// Checking and storing a tool of a library, on a fresh tool database.
#include "tools/ToolDbTestFixture.h"
#include "tools/database/ToolTable.h"
#include "tools/editor/HolderDetails.h"

using namespace tooleditor;

namespace detail_HolderDetailsTest {

// Plays the user and the dialogs for ValidateTool. It counts or records what it is asked to show,
// and its answers are set beforehand, so a test can tell which dialog was reached and in what
// order the checks ran.
class Host : public HolderDetailsHost {
public:
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void FocusIdentification() override { ++identificationFocused; }
    bool EditGeometry(HolderDetailsData& data) override
    {
        ++geometryOpened;
        // The default answer acts as Cancel: the call is counted, but the tool's geometry stays as
        // it was.
        if (!geometryAnswer)
            return false;
        data.geometry = geometryReturned;
        return true;
    }
    // Succeeds without touching the tool, so the factors that get checked are the ones the test
    // put there.
    bool ReadCuttingFactors(HolderDetailsData&) override { return true; }
    void FocusFactor(int index) override { factorFocused = index; }

    std::vector<std::string> messages;
    int identificationFocused = 0;
    int geometryOpened = 0;
    bool geometryAnswer = false;
    tooldb::ToolDbRecord geometryReturned;
    // -1 means that no factor was focused; 0 could not say so, as it is the index of the first
    // factor.
    int factorFocused = -1;
};

class HolderDetailsTest : public tooldbtest::ToolDbTest {
protected:
    // Gives the lowest tool type key of a class in one library, or -1 when there is none. Tests
    // that need the key to be real assert that it is above 0.
    long ToolType(int toolClass, long library)
    {
        std::vector<std::vector<platform::DbValue>> rows;
        db_.Query("SELECT nToolTypeId FROM ToolTypeTbl WHERE lToolClass = ? AND nManufacturerId = ? ORDER BY nToolTypeId",
                  {toolClass, library}, rows);
        return rows.empty() ? -1 : static_cast<long>(rows[0][0].AsInt());
    }
    HolderDetailsData EndMill(const std::string& name, long toolType, long library = 1)
    {
        HolderDetailsData d;
        d.toolClass = 13;
        d.toolTypeId = toolType;
        d.manufacturerId = library;
        d.identification = name;
        // Runs after the class is set, because the presets depend on it, and before the
        // dimensions, so that it cannot overwrite them.
        PresetNewTool(d);
        d.geometry.Set("dDiameter", 10.0);
        d.geometry.Set("dFluteLength", 20.0);
        d.geometry.Set("dLengthFromHolderFace", 60.0);
        return d;
    }
};

}  // namespace detail_HolderDetailsTest

using detail_HolderDetailsTest::HolderDetailsTest;
using detail_HolderDetailsTest::Host;

TEST_F(HolderDetailsTest, NamesAreUniqueWithinOneLibraryAndToolTypeIgnoringCase)
{
    const long endMills = ToolType(13, 1);
    ASSERT_GT(endMills, 0);
    long id = 0;
    ASSERT_EQ(StoreNewTool(EndMill("End mill 10", endMills), id, &db_), 1);
    EXPECT_GT(id, 0);

    Host host;
    HolderDetailsData same = EndMill("END MILL 10", endMills);
    EXPECT_FALSE(ValidateTool(host, same, &db_));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0], "Specified tool name already exists. Enter a different name.");

    // A second tool type of the same class in the same library, so only the tool type differs when
    // the name is tried again.
    db_.Execute("INSERT INTO ToolTypeTbl (strToolType, lToolClass, dMMSafeHeight, dFeedRatio, nManufacturerId, "
                "dInchSafeHeight) VALUES ('Second', 13, 3, 1, 1, 0.1)");
    const long other = static_cast<long>(Count("SELECT max(nToolTypeId) FROM ToolTypeTbl"));
    Host host2;
    HolderDetailsData elsewhere = EndMill("END MILL 10", other);
    EXPECT_TRUE(ValidateTool(host2, elsewhere, &db_));
    EXPECT_TRUE(host2.messages.empty());

    // Modifying a tool may keep its name in another letter case.
    Host host3;
    HolderDetailsData renamed = EndMill("END MILL 10", endMills);
    // The former name is what marks this as a change to an existing tool. Without it the same name
    // was refused above.
    renamed.previousIdentification = "End mill 10";
    EXPECT_TRUE(ValidateTool(host3, renamed, &db_));
}

// A tool added to a library starts left-hand with no nose angle or nose
// radius and, for a turning, boring or grooving tool, no cutting factors:
// the user types them. A thread starts at 60 degrees (0 would pass every
// check with a form of no flanks) and a form tool's factors at 1 (they are
// not checked, and 0 would give it no feed).
TEST(HolderDetailsPresets, ANewToolStartsWithWhatItsDialogsAskFor)
{
    const struct {
        int toolClass;
        int inch;
        const char* column;  // "" for the four factors
        double value;
    } cases[] = {
        {2, 0, "nHand", 0},   {2, 0, "dNoseAngle", 0},       {4, 0, "nHand", 0},
        {8, 0, "dNoseAngle", 0}, {13, 0, "nHand", 0},        {17, 0, "dThreadAngle", 60},
        {20, 0, "dToolNoseRadius", 0}, {20, 1, "dToolNoseRadius", 0}, {21, 0, "dToolNoseRadius", 0},
        {24, 0, "dToolNoseRadius", 0}, {26, 0, "dThreadAngle", 60}, {27, 0, "dThreadAngle", 60},
        {20, 0, "", 0},       {22, 0, "", 0},                {25, 0, "", 0},
        {28, 0, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.toolClass) + " " + c.column);
        HolderDetailsData d;
        d.toolClass = c.toolClass;
        d.inch = c.inch;
        PresetNewTool(d);
        // An empty column name stands for the factors, and all of them must have the expected
        // value.
        if (*c.column == '\0') {
            for (double f : d.factors)
                EXPECT_DOUBLE_EQ(f, c.value);
            continue;
        }
        // A column that the presets leave out counts as 0, so a case expecting 0 passes whether
        // the preset writes a zero or nothing.
        EXPECT_DOUBLE_EQ(d.geometry.Has(c.column) ? d.geometry.GetDouble(c.column) : 0.0, c.value);
    }
}

TEST_F(HolderDetailsTest, AFailedGeometryIsStoredOnlyAfterItsDialogClosedWithOk)
{
    const long turnTools = ToolType(20, 1);
    ASSERT_GT(turnTools, 0);
    HolderDetailsData d;
    d.toolClass = 20;
    d.toolTypeId = turnTools;
    d.manufacturerId = 1;
    PresetNewTool(d);
    // The factors are asked for before the geometry.
    Host noFactors;
    EXPECT_FALSE(ValidateTool(noFactors, d, &db_));
    // The factors of a new turning tool start at 0, so the check stops at the first one and the
    // geometry dialog is not opened.
    EXPECT_EQ(noFactors.factorFocused, 0);
    EXPECT_EQ(noFactors.geometryOpened, 0);
    for (double& f : d.factors)
        f = 1.0;
    // With valid factors the check moves on to the geometry, which fails and opens the dialog
    // once. The cancel then refuses the tool.
    Host cancelled;
    EXPECT_FALSE(ValidateTool(cancelled, d, &db_));
    EXPECT_EQ(cancelled.geometryOpened, 1);
    EXPECT_EQ(cancelled.messages.back(), "Invalid tool geometry details.\nEnter the correct geometry details.");

    Host accepted;
    accepted.geometryAnswer = true;
    // The dialog returns the preset geometry with the holder's length and width added, which is
    // enough to pass.
    accepted.geometryReturned = d.geometry;
    accepted.geometryReturned.Set("dHolderLength", 100.0);
    accepted.geometryReturned.Set("dHolderWidth", 20.0);
    EXPECT_TRUE(ValidateTool(accepted, d, &db_));
    // ValidateTool works on the caller's data, so what the dialog returned is now in d and can be
    // checked and stored from there.
    EXPECT_TRUE(GeometryPasses(20, d.geometry));

    // The geometry is valid by now, so the zero factor is the only fault, and its index 2 must be
    // the one focused.
    d.factors[2] = 0.0;
    Host badFactor;
    EXPECT_FALSE(ValidateTool(badFactor, d, &db_));
    EXPECT_EQ(badFactor.factorFocused, 2);
    EXPECT_EQ(badFactor.messages, std::vector<std::string>{
                                      "Invalid input\nFeed rate factor, roughing must be more than 0 and at most 99999.999."});
}

TEST_F(HolderDetailsTest, NamesLongerThanTheColumnAreRefused)
{
    HolderDetailsData d;
    d.toolClass = 1;  // the centre drill table keeps 32 characters
    d.toolTypeId = ToolType(1, 1);
    d.manufacturerId = 1;
    // One character more than the column holds.
    d.identification = std::string(33, 'x');
    Host host;
    EXPECT_EQ(IdentificationWidth(1), 32);
    EXPECT_FALSE(ValidateTool(host, d, &db_));
    EXPECT_EQ(host.messages, std::vector<std::string>{"The tool name may hold at most 32 characters."});
}

TEST_F(HolderDetailsTest, AModifyWhoseRowIsGoneChangesNothing)
{
    const long endMills = ToolType(13, 1);
    long first = 0, second = 0;
    ASSERT_EQ(StoreNewTool(EndMill("A", endMills), first, &db_), 1);
    ASSERT_EQ(StoreNewTool(EndMill("B", endMills), second, &db_), 1);

    HolderDetailsData read;
    read.toolClass = 13;
    read.manufacturerId = 1;
    read.toolTypeId = endMills;
    read.toolId = first;
    ASSERT_EQ(ReadStoredTool(read, &db_), 1);
    EXPECT_EQ(read.identification, "A");
    EXPECT_DOUBLE_EQ(read.geometry.GetDouble("dDiameter"), 10.0);

    // Removes the row after the tool was read, as if it had been deleted while its dialog was
    // open.
    db_.Execute("DELETE FROM EndMillTbl WHERE nToolId = ?", {first});
    // The dump covers the database as text, so an insert in place of the missing row or a partly
    // written change would show as a difference.
    const std::string before = tooldbtest::Dump(db_);
    read.identification = "changed";
    EXPECT_EQ(StoreChangedTool(read, &db_), 0);
    EXPECT_EQ(tooldbtest::Dump(db_), before);
    EXPECT_EQ(messages_->last()->text, "The tool is no longer in the database. Nothing was changed.");

    // The same data with the key of a row that still exists is stored, so the refusal above came
    // from the missing row and not from the data.
    read.toolId = second;
    EXPECT_EQ(StoreChangedTool(read, &db_), 1);
    EXPECT_EQ(Count("SELECT count(*) FROM EndMillTbl WHERE strToolId = 'changed' AND nToolId = ?", {second}), 1);
}

TEST_F(HolderDetailsTest, AnAddThatCannotWriteGivesNoKey)
{
    const long endMills = ToolType(13, 1);
    platform::Database::InjectWriteFault(0);
    // A starting value that no stored tool would have, so it shows whether the failed call wrote
    // to the key.
    long id = -5;
    EXPECT_EQ(StoreNewTool(EndMill("C", endMills), id, &db_), 0);
    EXPECT_EQ(id, -5);
    // The fault is set on the class and not on db_, so it would outlast this test if left on. The
    // checks in between are EXPECTs, which do not leave the test on failure, so this line is still
    // reached.
    platform::Database::InjectWriteFault(-1);
    EXPECT_EQ(Count("SELECT count(*) FROM EndMillTbl WHERE strToolId = 'C'"), 0);
}
