// Archive layouts of the tool classes: the bytes each family stores, what
// loading gives back, older schemas, clones, and records that cannot make a
// usable tool.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/base/Archive.h"
#include "tools/model/ToolFactory.h"
#include "tools/model/form/CToolForm.h"
#include "tools/model/rotating/CToolBallNoseEndMill.h"
#include "tools/model/rotating/CToolCenterDrill.h"
#include "tools/model/rotating/CToolCountersink.h"
#include "tools/model/rotating/CToolDoveTailCutter.h"
#include "tools/model/rotating/CToolSideAndFaceMill.h"
#include "tools/model/rotating/CToolTap.h"
#include "tools/model/rotating/CToolTrepan.h"
#include "tools/model/turning/CToolBackBore.h"
#include "tools/model/turning/CToolExtGroove.h"
#include "tools/model/turning/CToolExtThread.h"
#include "tools/model/turning/CToolIntGroove.h"
#include "tools/model/rotating/CToolBore.h"
#include "tools/model/rotating/CToolCombination.h"
#include "tools/model/rotating/CToolCounterBore.h"
#include "tools/model/rotating/CToolDrill.h"
#include "tools/model/rotating/CToolFaceMill.h"
#include "tools/model/rotating/CToolReamer.h"
#include "tools/model/rotating/CToolRoundedEndMill.h"
#include "tools/model/rotating/CToolThreadMill.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "tools/model/turning/CToolFaceGroove.h"
#include "tools/model/turning/CToolIntThread.h"
#include "tools/model/turning/CToolIntZeza.h"
#include "ToolModelTestSupport.h"

namespace toolmodel_archive_test {

using toolmodeltest::BaseBytes;
using toolmodeltest::Bytes;
using toolmodeltest::FillBase;

// Calls Serialize directly, so the result is the tool's fields alone, without the class name and
// schema that WriteObject puts in front. That lets the tests compare it with BaseBytes() plus a
// family's own bytes.
std::vector<unsigned char> Stored(CToolData& tool)
{
    platform::Archive ar;
    tool.Serialize(ar);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and cannot
    // be used in a function that returns one.
    EXPECT_TRUE(ar.Ok());
    return ar.GetBuffer();
}

// Writes the tool as an object and reads it back from the bytes.
std::unique_ptr<CToolData> RoundTrip(const CToolData& tool)
{
    platform::Archive out;
    out.WriteObject(&tool);
    platform::Archive in(out.GetBuffer());
    // The class to build comes from the record, so reading as CToolData works for every family.
    // The result may be null after a failed read, so callers assert it before use.
    auto loaded = in.ReadOwnedObject<CToolData>();
    EXPECT_TRUE(in.Ok());
    // Loading must use up exactly the bytes that storing wrote; a field left unread would put the
    // next object in an archive out of step.
    EXPECT_TRUE(in.AtEnd());
    return loaded;
}

// One family's layout: how to fill a tool of the class and what it must then store after the base
// part.
struct LayoutCase {
    int code;
    std::function<void(CToolData&)> fill;
    // In stored order, which is often not the order in which fill assigns the fields.
    Bytes own;
};

// Turns a filler for one class into one that takes CToolData, so that all families fit in one
// list. The cast is unchecked: T must be the class that the case's code creates, as 2 goes with
// CToolDrill, or the behavior is undefined.
template <class T>
std::function<void(CToolData&)> Fill(std::function<void(T&)> f)
{
    return [f](CToolData& t) { f(static_cast<T&>(t)); };
}

// Values within a case mostly differ, so that two swapped fields change the bytes. The cases do
// not depend on each other's order, since the test creates a new tool for each.
std::vector<LayoutCase> LayoutCases()
{
    std::vector<LayoutCase> cases;
    cases.push_back({2, Fill<CToolDrill>([](CToolDrill& t) {
                         t.dDiameter = 10; t.dFluteLength = 40; t.dNoseAngle = 118;
                         t.dLengthFromHolderFace = 60; t.nHand = 1; }),
                     Bytes().f64(10).f64(40).f64(118).f64(60).i32(1)});
    // Flute length is stored before the length from the holder face, so 30 comes before 50
    // although it is assigned later.
    cases.push_back({3, Fill<CToolReamer>([](CToolReamer& t) {
                         t.dDiameter = 8; t.dLengthFromHolderFace = 50; t.dFluteLength = 30;
                         t.nHand = 0; }),
                     Bytes().f64(8).f64(30).f64(50).i32(0)});
    cases.push_back({7, Fill<CToolBore>([](CToolBore& t) {
                         t.dDiameter = 10; t.nHand = 1; t.dLength = 30;
                         t.dLengthFromHolderFace = 60; }),
                     Bytes().f64(10).f64(30).f64(60).i32(1)});
    // The shank diameter 8 comes after the hand, at the very end; records before schema 3 stop at
    // the hand.
    cases.push_back({9, Fill<CToolCounterBore>([](CToolCounterBore& t) {
                         t.dDiameter = 20; t.dShankDiameter = 8; t.dLength = 15;
                         t.dLengthFromHolderFace = 70; t.nHand = 1; }),
                     Bytes().f64(20).f64(15).f64(70).i32(1).f64(8)});
    // Stored by kind and not by step: five angles, five diameters, five lengths. The two steps in
    // use fill the first two places of each group, and the other three places hold 0, whatever
    // nNumOfSteps says.
    cases.push_back({10, Fill<CToolCombination>([](CToolCombination& t) {
                          t.dStep1Angle = 118; t.dStep2Angle = 90; t.dStep1Diameter = 5;
                          t.dStep2Diameter = 8; t.dStep1Length = 10; t.dStep2Length = 8;
                          t.dLengthFromHolderFace = 80; t.nHand = 1; t.nNumOfSteps = 2; }),
                      Bytes().f64(118).f64(90).f64(0).f64(0).f64(0).f64(5).f64(8).f64(0).f64(0)
                          .f64(0).f64(10).f64(8).f64(0).f64(0).f64(0).f64(80).i32(1).i32(2)});
    // The tooth count, an integer, sits between the doubles: 5 comes after the body height and
    // before the holder length 60 and the cutting length 6.
    cases.push_back({11, Fill<CToolFaceMill>([](CToolFaceMill& t) {
                          t.dInsideDiameter = 40; t.dOutsideDiameter = 63; t.dShankDiameter = 22;
                          t.dApproachAngle = 45; t.dBodyHeight = 40; t.nNumTeeth = 5;
                          t.dMaxCuttingLength = 6; t.dLengthFromHolderFace = 60; t.nHand = 1; }),
                      Bytes().f64(40).f64(63).f64(22).f64(45).f64(40).i32(5).f64(60).f64(6)
                          .i32(1)});
    // Here the hand comes before the tooth count: 1, then 4.
    cases.push_back({15, Fill<CToolRoundedEndMill>([](CToolRoundedEndMill& t) {
                          t.dDiameter = 12; t.dCornerRadius = 1; t.dFluteLength = 25;
                          t.nNumTeeth = 4; t.dLengthFromHolderFace = 70; t.nHand = 1; }),
                      Bytes().f64(12).f64(1).f64(25).f64(70).i32(1).i32(4)});
    cases.push_back({17, Fill<CToolThreadMill>([](CToolThreadMill& t) {
                          t.dDiameter = 20; t.nNumberOfTeeth = 3; t.dThreadPitch = 2;
                          t.dThreadLength = 7; t.dThreadAngle = 60; t.nHand = 1;
                          t.nSingleOrMultiple = 1; t.dLengthFromHolderFace = 50; }),
                      Bytes().f64(20).f64(2).f64(7).f64(50).f64(60).i32(3).i32(1).i32(1)});
    // The hand 2 is expected among the family's own bytes while the base part stays equal to
    // BaseBytes(), so filling this field must not alter what the base stores.
    cases.push_back({20, Fill<CToolExtZeza>([](CToolExtZeza& t) {
                          t.dToolNoseRadius = 0.8; t.dToolNoseAngle = 80; t.dCuttingLength = 12;
                          t.dCuttingAngle = 95; t.dHolderWidth = 25; t.dHolderLength = 150;
                          t.dRotationAngle = 90; t.dReserved = 0; t.nInsertShape = 0;
                          t.iToolHand = 2; t.nReserved2 = 0; t.strISOHolderStyle = "L"; }),
                      Bytes().f64(0.8).f64(80).f64(12).f64(95).f64(25).f64(150).f64(90).f64(0)
                          .i32(0).i32(2).i32(0).str("L")});
    cases.push_back({21, Fill<CToolIntZeza>([](CToolIntZeza& t) {
                          t.dBarDiameter = 16; t.dBarLength = 200; t.dCutEdgeAngle = 93;
                          t.dCutEdgeLength = 11; t.dInscribedCircleDiameter = 6.35;
                          t.dToolNoseAngle = 55; t.dToolNoseRadius = 0.4; t.dTipOffset = 11;
                          t.nInsertShape = 1; t.iToolHand = 1; t.nBarStyleCode = 5;
                          t.strISOBarStyle = "U"; }),
                      Bytes().f64(16).f64(200).f64(93).f64(11).f64(6.35).f64(55).f64(0.4).f64(11)
                          .i32(1).i32(1).i32(5).str("U")});
    // The hand 0 is stored before the reference corner 1, and the largest groove diameter 80
    // before the smallest 40.
    cases.push_back({23, Fill<CToolFaceGroove>([](CToolFaceGroove& t) {
                          t.dToolTipWidth = 3; t.dShankWidth = 20; t.dShankLength = 120;
                          t.dEffectiveCutLength = 12; t.dToolNoseRadius = 0.2;
                          t.nReferenceCorner = 1; t.iToolHand = 0; t.dMaxGrooveDiaRange = 80;
                          t.dMinGrooveDiaRange = 40; t.iToolDirection = 1; }),
                      Bytes().f64(120).f64(20).f64(0.2).f64(3).f64(12).i32(0).i32(1).f64(80)
                          .f64(40).i32(1)});
    // The tip offset 5 follows the hand; the external thread tool, case 26, has the same layout
    // without it.
    cases.push_back({27, Fill<CToolIntThread>([](CToolIntThread& t) {
                          t.dThreadAngle = 60; t.dMaxThreadDepth = 1.5; t.dMinDepthOfCut = 0.05;
                          t.dShankWidth = 20; t.dShankLength = 100; t.iToolHand = 1;
                          t.dTipOffset = 5; }),
                      Bytes().f64(60).f64(1.5).f64(0.05).f64(20).f64(100).i32(1).f64(5)});
    // The length from the holder face, 50, is stored second, between the tip diameter 4 and the
    // tip length 5.
    cases.push_back({1, Fill<CToolCenterDrill>([](CToolCenterDrill& t) {
                         t.dTipDiameter = 4; t.dTipLength = 5; t.dTipAngle = 118;
                         t.dPriChamferAngle = 60; t.dSecChamferAngle = 120; t.dShankDiameter = 10;
                         t.dLengthFromHolderFace = 50; t.nHand = 1; t.nDrillType = 1; }),
                     Bytes().f64(4).f64(50).f64(5).f64(118).f64(60).f64(120).f64(10).i32(1)
                         .i32(1)});
    cases.push_back({4, Fill<CToolTap>([](CToolTap& t) {
                         t.dDiameter = 10; t.dThreadLength = 20; t.dThreadPitch = 1.5;
                         t.dLengthFromHolderFace = 60; t.nHand = 1; }),
                     Bytes().f64(10).f64(20).f64(1.5).f64(60).i32(1)});
    cases.push_back({6, Fill<CToolTrepan>([](CToolTrepan& t) {
                         t.dOuterDiameter = 50; t.dInnerDiameter = 40; t.dLength = 20;
                         t.dLengthFromHolderFace = 70; t.nHand = 0; }),
                     Bytes().f64(50).f64(40).f64(20).f64(70).i32(0)});
    cases.push_back({8, Fill<CToolCountersink>([](CToolCountersink& t) {
                         t.dLargeDiameter = 20; t.dSmallDiameter = 4; t.dNoseAngle = 90;
                         t.dLength = 40; t.dLengthFromHolderFace = 60; t.nHand = 1; }),
                     Bytes().f64(20).f64(4).f64(90).f64(40).f64(60).i32(1)});
    // The 14 teeth are stored before the holder length 90, so an integer again splits the doubles.
    cases.push_back({12, Fill<CToolSideAndFaceMill>([](CToolSideAndFaceMill& t) {
                          t.dDiameter = 80; t.dShankDiameter = 27; t.dWidth = 10;
                          t.dHeightOfNut = 12; t.nNumTeeth = 14; t.dLengthFromHolderFace = 90;
                          t.nHand = 1; }),
                      Bytes().f64(80).f64(27).f64(10).f64(12).i32(14).f64(90).i32(1)});
    // As the rounded end mill, but without a corner radius: hand 0, then 2 teeth.
    cases.push_back({14, Fill<CToolBallNoseEndMill>([](CToolBallNoseEndMill& t) {
                          t.dDiameter = 8; t.dFluteLength = 16; t.nNumTeeth = 2;
                          t.dLengthFromHolderFace = 55; t.nHand = 0; }),
                      Bytes().f64(8).f64(16).f64(55).i32(0).i32(2)});
    // The reverse of the end mills: 6 teeth first, then hand 1.
    cases.push_back({19, Fill<CToolDoveTailCutter>([](CToolDoveTailCutter& t) {
                          t.dDiameter = 25; t.dAngle = 60; t.dHeight = 8; t.nNumTeeth = 6;
                          t.dLengthFromHolderFace = 65; t.nHand = 1; }),
                      Bytes().f64(25).f64(60).f64(8).f64(65).i32(6).i32(1)});
    // As the internal turning tool of case 21, with one more double: the tip's distance from the
    // end, 20, goes just before the tip offset 10.
    cases.push_back({22, Fill<CToolBackBore>([](CToolBackBore& t) {
                          t.dBarDiameter = 25; t.dBarLength = 150; t.dCutEdgeAngle = 95;
                          t.dCutEdgeLength = 12; t.dInscribedCircleDiameter = 9.525;
                          t.dToolNoseAngle = 80; t.dToolNoseRadius = 0.4;
                          t.dTipDistanceFromEnd = 20; t.dTipOffset = 10; t.nInsertShape = 0;
                          t.iToolHand = 1; t.nBarStyleCode = 6; t.strISOBarStyle = "X"; }),
                      Bytes().f64(25).f64(150).f64(95).f64(12).f64(9.525).f64(80).f64(0.4)
                          .f64(20).f64(10).i32(0).i32(1).i32(6).str("X")});
    cases.push_back({24, Fill<CToolExtGroove>([](CToolExtGroove& t) {
                          t.dToolTipWidth = 3; t.dShankWidth = 20; t.dShankLength = 100;
                          t.dEffectiveCutLength = 15; t.dToolNoseRadius = 0.2;
                          t.nReferenceCorner = 1; t.iToolHand = 1; }),
                      Bytes().f64(100).f64(20).f64(0.2).f64(3).f64(15).i32(1).i32(1)});
    // The external groove layout of case 24 with the tip offset 9 added after the two integers.
    cases.push_back({25, Fill<CToolIntGroove>([](CToolIntGroove& t) {
                          t.dToolTipWidth = 2; t.dShankWidth = 16; t.dShankLength = 90;
                          t.dEffectiveCutLength = 4; t.dToolNoseRadius = 0.1;
                          t.nReferenceCorner = 0; t.iToolHand = 0; t.dTipOffset = 9; }),
                      Bytes().f64(90).f64(16).f64(0.1).f64(2).f64(4).i32(0).i32(0).f64(9)});
    cases.push_back({26, Fill<CToolExtThread>([](CToolExtThread& t) {
                          t.dThreadAngle = 55; t.dMaxThreadDepth = 1.2; t.dMinDepthOfCut = 0.04;
                          t.dShankWidth = 25; t.dShankLength = 120; t.iToolHand = 0; }),
                      Bytes().f64(55).f64(1.2).f64(0.04).f64(25).f64(120).i32(0)});
    return cases;
}

// Takes each case through three checks: the exact bytes, a load that must store the same bytes
// again, and a clone that must do so too.
TEST(ToolModelArchive, EachFamilyStoresTheBasePartThenItsOwnFieldsInItsOrder)
{
    for (const LayoutCase& c : LayoutCases()) {
        SCOPED_TRACE(GetToolClassName(c.code));
        auto tool = CreateToolOfClass(c.code);
        // A failed ASSERT ends the whole test, so the remaining cases do not run; a failed EXPECT
        // lets them go on.
        ASSERT_TRUE(tool);
        FillBase(*tool);
        c.fill(*tool);
        // FillBase gives the base fields the values that BaseBytes() encodes, so the fill that
        // follows it must leave the stored base part as it is.
        EXPECT_EQ(Stored(*tool), Bytes(BaseBytes()).append(c.own).b);

        auto loaded = RoundTrip(*tool);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->GetToolClass(), c.code);
        EXPECT_EQ(loaded->nSchema, 4);
        EXPECT_EQ(loaded->GetLoadStatus(), 0);
        // Storing the loaded tool again checks all stored fields at once: one read into the wrong
        // member would come out in the wrong place.
        EXPECT_EQ(Stored(*loaded), Stored(*tool));

        // Set after the check against BaseBytes() and just before cloning, so the clone has to
        // take the 3 from the tool in memory.
        tool->nUseCount = 3;
        auto clone = tool->Clone();
        ASSERT_TRUE(clone);
        EXPECT_EQ(clone->GetToolClass(), c.code);
        EXPECT_EQ(clone->GetUseCount(), 3);
        EXPECT_EQ(Stored(*clone), Stored(*tool));
    }
}

TEST(ToolModelArchive, ObjectRecordCarriesClassNameAndSchemaFour)
{
    CToolDrill drill;
    platform::Archive out;
    out.WriteObject(&drill);
    const auto& bytes = out.GetBuffer();
    // The 16 has to equal the length of the expected class record, since vectors of different
    // length are never equal; a class with a longer or shorter name would need another number.
    const std::vector<unsigned char> head(bytes.begin(), bytes.begin() + 16);
    EXPECT_EQ(head, Bytes().classRecord("CToolDrill", 4).b);
}

// Records are built by hand, since storing a tool gives schema 4. A field that the older schema
// lacks must keep the value that the constructor gave it.
TEST(ToolModelArchive, OlderSchemasKeepConstructedHandAndToolChangePosition)
{
    // Schema 1: no hand, no tool change position; schema 3: the hand only.
    for (int schema : {1, 3}) {
        SCOPED_TRACE(schema);
        Bytes record;
        // The family's own part is the same for both schemas; the base part alone depends on the
        // number.
        record.classRecord("CToolBore", static_cast<unsigned>(schema))
            .append(BaseBytes(schema))
            .f64(10).f64(30).f64(60).i32(1);
        platform::Archive in(record.b);
        auto bore = in.ReadOwnedObject<CToolData>();
        ASSERT_TRUE(in.Ok());
        ASSERT_TRUE(bore);
        EXPECT_TRUE(in.AtEnd());
        // The tool remembers the schema of the record it came from and is not raised to 4 by
        // loading.
        EXPECT_EQ(bore->nSchema, schema);
        // Schema 1 has no hand, so the constructed -1 stays; schema 3 brings the 1 from
        // BaseBytes(3).
        EXPECT_EQ(bore->iToolHand, schema == 1 ? -1 : 1);
        EXPECT_EQ(bore->dToolChangeZ, 350.0);
        EXPECT_EQ(bore->dToolChangeX, 100.0);
        EXPECT_EQ(bore->dToolChangeY, 25.0);
        // The diameter is the first value after the base part, so 10 shows that the base read
        // stopped at the right byte for its schema.
        EXPECT_EQ(bore->GetDiameter(), 10.0);
    }
}

TEST(ToolModelArchive, CounterboreBeforeSchemaThreeHasNoShankDiameter)
{
    Bytes record;
    // Ends at the hand: 20, 15, 70, 1. The schema 4 record in LayoutCases has one more double, the
    // shank diameter, after it.
    record.classRecord("CToolCounterBore", 2).append(BaseBytes(2)).f64(20).f64(15).f64(70).i32(1);
    platform::Archive in(record.b);
    auto tool = in.ReadOwnedObject<CToolCounterBore>();
    ASSERT_TRUE(in.Ok());
    ASSERT_TRUE(tool);
    // Shows that the loader did not look for a shank diameter and left nothing unread.
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(tool->dShankDiameter, 0.0);
    EXPECT_EQ(tool->dLengthFromHolderFace, 70.0);
}

// With diameters 5 and 8 set and a stored count of 0, loading finds two steps in use and sets the
// count to 2.
TEST(ToolModelArchive, CombinationStepCountOutsideOneToFiveIsRepairedFromDiameters)
{
    CToolCombination tool;
    tool.dStep1Diameter = 5;
    tool.dStep2Diameter = 8;
    tool.nNumOfSteps = 0;
    auto loaded = RoundTrip(tool);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(static_cast<CToolCombination&>(*loaded).nNumOfSteps, 2);
    // 8 is the diameter of step 2; an unrepaired count of 0 would name no step at all.
    EXPECT_EQ(loaded->GetDiameter(), 8.0);
}

TEST(ToolModelArchive, FormToolStoresItsBaseToolInlineAndReadsItBack)
{
    CToolForm form;
    FillBase(form);
    form.strShapeFileName = "forms/profile";
    // Must be set before CreateBaseTool, which makes a tool of this class; 2 is the drill, so the
    // cast to CToolDrill below is valid.
    form.lFormToolClass = 2;
    ASSERT_EQ(form.CreateBaseTool(), 1);
    // A reference into the form, which keeps ownership; changes to the drill from here on are
    // changes to the form's base tool.
    auto& drill = static_cast<CToolDrill&>(*form.GetBaseTool());
    FillBase(drill);
    drill.dDiameter = 10;
    drill.nHand = 1;
    form.dRotationAngle = 90.0;

    // The lengths and the nose angle were not set, so the drill's own part is 10, 0, 0, 0 and hand
    // 1. It has no class record in front: the form's class number 2 already tells the loader what
    // to create.
    Bytes drillRecord = Bytes(BaseBytes()).f64(10).f64(0).f64(0).f64(0).i32(1);
    EXPECT_EQ(Stored(form), Bytes(BaseBytes()).str("forms/profile").i32(2).append(drillRecord).b);

    auto loaded = RoundTrip(form);
    ASSERT_TRUE(loaded);
    auto& back = static_cast<CToolForm&>(*loaded);
    ASSERT_TRUE(back.GetBaseTool());
    EXPECT_EQ(back.GetBaseTool()->GetToolClass(), 2);
    // Both values were set on the drill, and the form gives them as its own, while its class stays
    // 28 and not the drill's 2.
    EXPECT_EQ(back.GetDiameter(), 10.0);
    EXPECT_EQ(back.GetHand(), 1);
    EXPECT_EQ(back.GetToolClass(), 28);
    // The 90 set above is not among the expected bytes, so a loaded form starts again at 0.
    EXPECT_EQ(back.dRotationAngle, 0.0);
    // The inline drill has no schema number of its own in the bytes, yet it must end up with 4, as
    // its form does.
    EXPECT_EQ(back.GetBaseTool()->nSchema, 4);

    auto clone = form.Clone();
    auto& cloned = static_cast<CToolForm&>(*clone);
    ASSERT_TRUE(cloned.GetBaseTool());
    // The clone needs a base tool of its own; with a shared one, a change to either form would
    // show in the other.
    EXPECT_NE(cloned.GetBaseTool(), form.GetBaseTool());
    EXPECT_EQ(cloned.GetDiameter(), 10.0);
    // The record holds no rotation, but a copy in memory keeps it.
    EXPECT_EQ(cloned.dRotationAngle, 90.0);
}

// A form tool of a class outside 1 to 27, and a tool of an intermediate
// class (no copy of it can be made), are read whole but marked unusable;
// the record after them still reads.
TEST(ToolModelArchive, UnusableToolRecordsFailTheirToolButNotTheArchive)
{
    CToolForm form;
    form.lFormToolClass = 31;
    // The raw pointer is what WriteObject takes; groovingOwner owns the tool from the next line on
    // and deletes it even if an ASSERT leaves the test early.
    CToolData* grooving = CreateToolByClassName("CToolGrooving").release();
    std::unique_ptr<CToolData> groovingOwner(grooving);
    CToolDrill after;
    after.dDiameter = 6.5;

    platform::Archive out;
    out.WriteObject(&form);
    out.WriteObject(grooving);
    out.WriteObject(&after);
    platform::Archive in(out.GetBuffer());
    // Objects come back in the order they were written, so the three reads must match the three
    // writes above.
    auto first = in.ReadOwnedObject<CToolData>();
    auto second = in.ReadOwnedObject<CToolData>();
    auto third = in.ReadOwnedObject<CToolData>();
    ASSERT_TRUE(in.Ok());
    // A tool that cannot be used still comes back as an object and not as null, so a null check is
    // not enough: callers have to look at GetLoadStatus(), where 0 means usable.
    ASSERT_TRUE(first && second && third);
    EXPECT_NE(first->GetLoadStatus(), 0);
    // No base tool is made for class 31, so code that handles a loaded form must allow for null
    // here.
    EXPECT_EQ(static_cast<CToolForm&>(*first).GetBaseTool(), nullptr);
    EXPECT_NE(second->GetLoadStatus(), 0);
    EXPECT_EQ(third->GetLoadStatus(), 0);
    // The right 6.5 shows that both unusable records were read to their last byte; one byte more
    // or less would have spoiled the drill.
    EXPECT_EQ(third->GetDiameter(), 6.5);
}

}  // namespace toolmodel_archive_test
