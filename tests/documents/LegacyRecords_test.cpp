// The tool, operation, hole and machining-face records of version 7.1
// documents, on files built field by field from the old layouts.
#include "documents/legacy/CLegacyDocumentReader.h"
#include "geometry/objects/shapes/CircRing.h"
#include "geometry/objects/shapes/Clamp.h"
#include "geometry/objects/shapes/Polygon.h"
#include "geometry/objects/shapes/RegisterShapeClasses.h"
#include "geometry/objects/shapes/Slot.h"
#include "geometry/objects/shapes/Track.h"
#include "geometry/contour/Contour.h"
#include "geometry/entities/RegisterEntityClasses.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/holes/CMachCounterBore.h"
#include "machining/holes/CMachDrill.h"
#include "machining/holes/CMachFinishBore.h"
#include "machining/motions/RegisterMotionClasses.h"
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/CMachGroove.h"
#include "machining/turning/CMachPlainZeza.h"
#include "platform/base/Archive.h"
#include "platform/base/MessageService.h"
#include "tools/model/ToolFactory.h"
#include "tools/model/form/CToolForm.h"
#include "tools/model/turning/CToolExtZeza.h"

#include <gtest/gtest.h>

#include "documents/LegacyFixture.h"

namespace detail_legacy_records_test {

using namespace legacyfixture;

// Each test builds old records as OldRecord lambdas, joins them with Document into the bytes of a
// whole file, has the reader fill a job from them and then inspects the job. A record's fields
// carry no names, so the order of the writes in the builders below is the layout; swapping two of
// them changes the record. Tests that read several files use a local OwnedLegacyJob for each one,
// so that the contents do not add up in the shared job.
class LegacyRecords : public ::testing::Test {
protected:
    // The registrations run before each test of this fixture, so a test gives the same result when
    // it is run alone or in another order.
    void SetUp() override
    {
        RegisterEntityClasses();
        RegisterContourClasses();
        RegisterMotionClasses();
        RegisterToolClasses();
        RegisterShapeClasses();
    }
    // Reads the document; the read must succeed.
    void Read(const std::vector<unsigned char>& bytes)
    {
        // ASSERT_EQ compiles only in a function returning void. When it fails it leaves this
        // helper but not the calling test. The first message shown is added to the failure, since
        // the result code alone does not say what went wrong.
        ASSERT_EQ(reader.ReadVersion71Bytes(bytes, job), CLegacyDocumentReader::Read)
            << (messages->shown().empty() ? "" : messages->texts()[0]);
    }
    std::vector<CMachiningBase*> Operations() const
    {
        // The sequence also holds items of other kinds, so its indexes are not operation numbers.
        // The filter keeps the file order, which lets tests match ops[0], ops[1] and so on to the
        // operation records they wrote.
        std::vector<CMachiningBase*> out;
        for (const auto& item : job.operations->GetSequence())
            if (item->GetKind() == CMachiningBase::KIND_OPERATION)
                out.push_back(item.get());
        // The pointers are borrowed: the sequence in the job owns the operations, so the result
        // must not outlive the job.
        return out;
    }
    // Members are built in this order and destroyed in reverse, so the recorder is in place before
    // the reader exists and outlasts both reader and job.
    platform::ScopedRecordingMessages messages;
    CLegacyDocumentReader reader;
    OwnedLegacyJob job;
};

OldRecord EndOfOperationData(int toolChange, int spindle, int coolant)
{
    // The capture is by value because the record is returned and does its writing after these
    // arguments are gone.
    return OldRecord("CEndOfOperationData", [=](platform::Archive& ar) {
        for (int v : {toolChange, spindle, coolant})
            ar.WriteInt32(v);
        // An empty list closes the record; it has to be written even though it holds nothing,
        // because its place is part of the layout.
        List(ar, {});
    });
}

// A plain turn of the given record schema with its own first value.
OldRecord PlainTurn(unsigned schema, double overshoot)
{
    return OldRecord(
        "CPlainZeza",
        [=](platform::Archive& ar) {
            OperationHeader(ar, "Plain");
            ContourTurnBlock(ar, 21286, 0, 10, 20, 10);
            ar.WriteDouble(overshoot);
            // Here 10 and 11 are written, yet the test expects the corner point to end with y =
            // 10, because the read moves it onto the picked contour.
            ar.WriteDouble(10);
            ar.WriteDouble(11);
            // Records below schema 15 end before these three integers. Of 0, 0 and 1, the last is
            // the one that can account for the overshoot flag of 1 that the test expects at schema
            // 15 whatever the overshoot value is.
            if (schema >= 15)
                for (int v : {0, 0, 1})
                    ar.WriteInt32(v);
        },
        schema);
}

OldRecord Grooving(unsigned schema)
{
    // The schema number is used twice: it is stored with the record through the last argument, and
    // it decides which fields are written. Both must agree, or the reader would look for fields
    // that are not there.
    return OldRecord(
        "CGrooving",
        [=](platform::Archive& ar) {
            OperationHeader(ar, "Groove");
            ar.WriteInt32(20180);
            for (double v : {0.1, 0.8, 1.0})
                ar.WriteDouble(v);
            for (int v : {0, 2, 0})
                ar.WriteInt32(v);
            ar.WriteDouble(2.0);
            // This field belongs to schema 1 alone, so the test is for equality, unlike the later
            // ones, which add fields from a schema onwards.
            if (schema == 1)
                ar.WriteInt32(1);
            for (double v : {0.1, 0.05, 120.0, 150.0})
                ar.WriteDouble(v);
            ar.WriteInt32(0);
            ar.WriteDouble(0.5);
            ar.WriteInt32(0);
            ar.WriteDouble(0.0);
            for (double v : {25.0, 12.0, 10.0, 10.0, 15.0, 10.0})  // start position, first and second pick
                ar.WriteDouble(v);
            if (schema >= 7)
                for (double v : {0.0, 1.0})
                    ar.WriteDouble(v);
            // A schema 12 record has this field, so the lateral retract of 0.3 that its test
            // expects comes from the record and is not a default.
            if (schema >= 8)
                ar.WriteDouble(0.3);
            // Schema 12 lacks this block. Its values 0, 1.0, 0.7, 1 and 1 differ, taken in order,
            // from the defaults 1, 0.0, 0.5, 0 and 0 that the schema 12 test expects, so a mix-up
            // of stored and default values would show.
            if (schema >= 13) {
                ar.WriteInt32(0);
                ar.WriteDouble(1.0);
                ar.WriteDouble(0.7);
                ar.WriteInt32(1);
                ar.WriteInt32(1);
            }
            // The last field, from schema 14 on. It is written as 1, while the schema 12 test
            // expects pecking to be off by default.
            if (schema >= 14)
                ar.WriteInt32(1);
        },
        schema);
}

// A lathe drilling record whose seventh value is the counterbore's dwell.
OldRecord Drilling(double seventh)
{
    return OldRecord(
        "CDrilling",
        [=](platform::Archive& ar) {
            OperationHeader(ar, "Drill");
            // The fourth value, -20, comes back as the hole depth with its sign kept. The seventh
            // decides the class: 2.5 gives a CMachCounterBore with that dwell, 0.0 a CMachDrill.
            for (double v : {0.0, 2.0, 5.0, -20.0, -22.0, 0.0, seventh})
                ar.WriteDouble(v);
            ar.WriteInt32(0);
            ar.WriteDouble(25.0);
            ar.WriteDouble(0.1);
            ar.WriteInt32(1);
        },
        10);
}

OldRecord Boring(unsigned schema)
{
    return OldRecord(
        "CBoring",
        [=](platform::Archive& ar) {
            OperationHeader(ar, "Bore");
            for (double v : {0.0, 2.0, 5.0, -20.0, 0.0, 0.0, 0.0})
                ar.WriteDouble(v);
            ar.WriteInt32(0);
            ar.WriteDouble(25.0);
            ar.WriteDouble(0.1);
            // A schema 12 record gets this block, whose 0.2 comes back as the radial shift, but
            // not the 30.0 below. That is why its test expects a bore diameter of 0.0.
            if (schema >= 10) {
                ar.WriteInt32(0);
                ar.WriteDouble(0.2);
            }
            if (schema >= 15)
                ar.WriteDouble(30.0);
        },
        schema);
}

OldRecord DrillTool()
{
    // The lambda captures nothing because the values are fixed. The header fields shared by the
    // tool records come first, then those of the drill.
    return OldRecord("CDrillTool", [](platform::Archive& ar) {
        ToolHeader{}.Write(ar);
        for (double v : {10.0, 80.0, 40.0, 118.0, 0.0})
            ar.WriteDouble(v);
        ar.WriteInt32(0);
    });
}

OldRecord MachiningFace(const std::string& name, int offset)
{
    // The name is what a later CChangeMachFace record refers to, and the offset becomes the number
    // under which the work offset is found.
    return OldRecord("CMachiningFace", [=](platform::Archive& ar) {
        ar.WriteString(name);
        ar.WriteInt32(offset);
        // The third value, 3.0, comes back as the Z of the face's work offset.
        for (double v : {1.0, 2.0, 3.0, 90.0, 50.0, 0.0, 0.0})
            ar.WriteDouble(v);
        ar.WriteInt32(0);
        for (int i = 0; i < 12; ++i)
            ar.WriteDouble(0.0);
        // Two empty lists end the record. Leaving one out would make the reader take the start of
        // the next record for it.
        List(ar, {});
        List(ar, {});
    });
}

OldRecord ChangeFace(const std::string& name)
{
    // This record holds no face data of its own: it selects a face by name for the hole records
    // that follow it.
    return OldRecord("CChangeMachFace", [=](platform::Archive& ar) {
        ar.WriteString(name);
        ar.WriteString("");
        List(ar, {});
    });
}

OldRecord FaceDrill()
{
    // Unlike the lathe records, this one has no OperationHeader and starts with two lists. Its
    // last value, 1.5, comes back as the tool tip depth.
    return OldRecord("CDrill", [](platform::Archive& ar) {
        List(ar, {});
        List(ar, {});
        for (double v : {25.0, 0.1, 12.0, 1.5})
            ar.WriteDouble(v);
    });
}

// A shape record: two member lines, the id, the values, the reference count 3.
OldRecord Shape(const char* name, int id, std::vector<double> doubles, std::vector<int> ints, bool refCount = true)
{
    // This builder suits records whose values are doubles first and integers after. The polygon
    // and the clamp mix the two, so their test writes them out field by field.
    return OldRecord(name, [=](platform::Archive& ar) {
        List(ar, {Line(1, 0, 0, 5, 0), Line(2, 5, 0, 5, 5)});
        ar.WriteInt32(id);
        for (double v : doubles)
            ar.WriteDouble(v);
        for (int v : ints)
            ar.WriteInt32(v);
        if (refCount)
            ar.WriteInt32(3);
    });
}

OldRecord Empty(const char* name)
{
    // Nothing follows the class name, so the next record starts at once. It stands for a class
    // whose record adds no operation.
    return OldRecord(name, [](platform::Archive&) {});
}

}  // namespace detail_legacy_records_test

using namespace detail_legacy_records_test;

TEST_F(LegacyRecords, AToolRecordFillsTheHeaderAndTheClassFields)
{
    ToolHeader header;
    header.coolant = 7;  // out of range: flood
    Read(Document({}, {ExternalTurningTool(header, 0)}));
    ASSERT_EQ(job.operations->GetTools().size(), 1u);
    // The cast proves the class that was built, not merely that some tool was added. The job's
    // list keeps the ownership.
    auto* tool = dynamic_cast<CToolExtZeza*>(job.operations->GetTools().front().get());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->strToolId, "T-OLD");
    EXPECT_EQ(tool->nCoolantType, 1);
    EXPECT_EQ(tool->nSpindleDirection, 1);
    EXPECT_EQ(tool->nLengthOffset, 4);
    EXPECT_EQ(tool->nToolMaterialId, 6);  // the later of the two fields that fill it
    EXPECT_EQ(tool->nToolIndex, 9);
    EXPECT_DOUBLE_EQ(tool->dToolNoseRadius, 0.8);
    EXPECT_DOUBLE_EQ(tool->dHolderLength, 150.0);
    EXPECT_EQ(tool->strISOHolderStyle, "P");
    EXPECT_EQ(tool->nInsertShape, 3);
}

// With turret 0, a stored hand of 0 depends on the mounting: mounting 0 turns it into 1, mounting
// 1 leaves it at 0. A stored hand of 2 is kept under both mountings.
TEST_F(LegacyRecords, RearTurningToolsTakeTheirHandFromTheMounting)
{
    struct Case {
        int mounting, hand, expected;
    };
    for (const Case c : {Case{1, 0, 0}, Case{0, 0, 1}, Case{0, 2, 2}, Case{1, 2, 2}}) {
        // A new job for each case keeps the tool count at one; in a shared job the front tool
        // would stay that of the first case.
        OwnedLegacyJob own;
        ToolHeader header;
        header.turret = 0;
        header.mounting = c.mounting;
        ASSERT_EQ(reader.ReadVersion71Bytes(Document({}, {ExternalTurningTool(header, c.hand)}), own),
                  CLegacyDocumentReader::Read);
        ASSERT_EQ(own.operations->GetTools().size(), 1u);
        EXPECT_EQ(own.operations->GetTools().front()->iToolHand, c.expected) << c.mounting << " " << c.hand;
    }
}

TEST_F(LegacyRecords, AFormToolTakesItsEmbeddedToolAsBaseAndTheEndOfOperationCompletesIt)
{
    const OldRecord base = ExternalTurningTool(ToolHeader{}, 0);
    // Capturing by reference is possible here because base is declared first and lives until the
    // test ends, well after the bytes have been written.
    const OldRecord form("CFormTool", [&](platform::Archive& ar) {
        ToolHeader header;
        header.id = "FORM";
        header.Write(ar);
        ar.WriteString("profile7");
        ar.WriteDouble(0);
        ar.WriteDouble(0);
        // The base tool is written as a complete object inside the form tool's record, after the
        // form tool's own fields. It must not show up as a second entry in the tool list, hence
        // the count of one below.
        ar.WriteObject(&base);
    });
    // The end-of-operation record has to follow the tool, as it completes the one read before it.
    Read(Document({}, {form, EndOfOperationData(5, 2, 3)}));
    ASSERT_EQ(job.operations->GetTools().size(), 1u);
    auto* tool = dynamic_cast<CToolForm*>(job.operations->GetTools().front().get());
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->strToolId, "FORM");
    EXPECT_EQ(tool->strShapeFileName, "profile7");
    ASSERT_NE(tool->GetBaseTool(), nullptr);
    EXPECT_EQ(tool->lFormToolClass, tool->GetBaseTool()->GetToolClass());
    EXPECT_DOUBLE_EQ(tool->GetBaseTool()->GetNoseRadius(), 0.8);
    // The record reaches the form tool and its base alike. The tool change value 5 is kept as a
    // number, while 2 and 3 come out as plain flags of 1. The casts give both pointers one type,
    // which the braced list needs.
    for (const CToolData* t : {static_cast<const CToolData*>(tool), static_cast<const CToolData*>(tool->GetBaseTool())}) {
        EXPECT_EQ(t->bGoToToolChange, 5);
        EXPECT_EQ(t->bStopSpindle, 1);
        EXPECT_EQ(t->bStopCoolant, 1);
    }
}

TEST_F(LegacyRecords, AContourTurnFindsItsContourAndTakesTheToolBeforeIt)
{
    // The tool record stands before both operations, and each takes its number from it. The old
    // codes 21367 and 21368 come out as the operation types 20208 and 20209.
    Read(Document(PartAndBlank(), {ExternalTurningTool(ToolHeader{}, 0), ContourTurn("Finish", 21367, 0, 10, 20, 10),
                                   ContourTurn("Second", 21368, 20, 10, 20, 0)}));
    const auto ops = Operations();
    ASSERT_EQ(ops.size(), 2u);
    // The expected number is taken from the tool as it was read, so the test holds whatever number
    // the tool ends up with.
    const int toolNumber = job.operations->GetTools().front()->nToolNumber;
    auto* first = dynamic_cast<CMachContourZeza*>(ops[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "Finish");
    EXPECT_EQ(first->m_nOperationType, 20208);
    EXPECT_EQ(first->m_nProcess, 5);
    EXPECT_EQ(first->GetToolNumber(), toolNumber);
    EXPECT_EQ(first->GetToolId(), "T-OLD");
    // A picked id other than 0 shows that the pick found a contour in the drawing.
    EXPECT_NE(first->m_nPickedContourId, 0);
    EXPECT_EQ(dynamic_cast<CMachContourZeza*>(ops[1])->m_nOperationType, 20209);
    // The first finds material to cut. (Whether the facing one does is the
    // machining's matter, not the read's.)
    EXPECT_FALSE(first->GetMainList().IsEmpty());
    EXPECT_EQ(ops[1]->GetToolNumber(), toolNumber);
}

TEST_F(LegacyRecords, AContourTurnWithoutItsContourIsLeftOutAndTheReadGoesOn)
{
    // No drawing: the pick finds nothing; the tool record after it is read.
    Read(Document({}, {ExternalTurningTool(ToolHeader{}, 0), ContourTurn("Lost", 21367, 0, 10, 20, 10), DrillTool()}));
    EXPECT_TRUE(Operations().empty());
    // DrillTool stands behind the lost operation, so a count of two proves that the record was
    // consumed to its end although nothing was kept of it.
    EXPECT_EQ(job.operations->GetTools().size(), 2u);
}

TEST_F(LegacyRecords, APlainTurnBeforeSchema15DerivesItsOvershootFlag)
{
    struct Case {
        unsigned schema;
        double overshoot;
        int flag;
    };
    for (const Case c : {Case{14, -999999.999, 0}, Case{14, 12.5, 1}, Case{15, -999999.999, 1}}) {
        OwnedLegacyJob own;
        ASSERT_EQ(reader.ReadVersion71Bytes(
                      Document(PartAndBlank(), {ExternalTurningTool(ToolHeader{}, 0), PlainTurn(c.schema, c.overshoot)}),
                      own),
                  CLegacyDocumentReader::Read);
        const auto& sequence = own.operations->GetSequence();
        CMachPlainZeza* plain = nullptr;
        // Operations() looks at the fixture's job, so the local job is searched here by class
        // instead.
        for (const auto& item : sequence)
            if (auto* p = dynamic_cast<CMachPlainZeza*>(item.get()))
                plain = p;
        ASSERT_NE(plain, nullptr) << c.schema;
        EXPECT_EQ(plain->m_nOvershootRequired, c.flag) << c.schema << " " << c.overshoot;
        EXPECT_EQ(plain->m_nOperationType, 20171);
        // The corner point moves onto the contour picked.
        EXPECT_DOUBLE_EQ(plain->m_CornerPoint.y, 10.0);
    }
}

TEST_F(LegacyRecords, AnOldGrooveTakesTheDefaultsOfTheFieldsItsSchemaLacks)
{
    // Schema 12 carries the fields added at 7 and 8 but not those of 13 and 14, so the record
    // shows stored values and defaults side by side.
    Read(Document(PartAndBlank(), {ExternalTurningTool(ToolHeader{}, 0), Grooving(12)}));
    const auto ops = Operations();
    ASSERT_EQ(ops.size(), 1u);
    auto* g = dynamic_cast<CMachGroove*>(ops[0]);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->bFirstPlungePecking, 1);
    EXPECT_DOUBLE_EQ(g->dFirstPlungePeckDepth, 0.0);
    EXPECT_DOUBLE_EQ(g->dFirstPlungeFeedFactor, 0.5);
    EXPECT_EQ(g->bStartAfterFirstWidth, 0);
    EXPECT_EQ(g->bSkipLastPlunge, 0);
    EXPECT_EQ(g->bPeckingRequired, 0);
    EXPECT_DOUBLE_EQ(g->dLateralRetract, 0.3);
    EXPECT_EQ(g->nProcess, 5);
    // Both picks have to find their entities; an id of 0 would mean that one was left unresolved.
    EXPECT_NE(g->m_nPickedObjectId, 0);
    EXPECT_NE(g->nEndEntityId, 0);
}

TEST_F(LegacyRecords, AGrooveWithoutItsContourIsReportedAndLeftOut)
{
    // The document has no drawing, so the groove's picks have nothing to find. Read still demands
    // success: a lost operation is reported but does not make the file corrupt.
    Read(Document({}, {ExternalTurningTool(ToolHeader{}, 0), Grooving(14)}));
    EXPECT_TRUE(Operations().empty());
    ASSERT_FALSE(messages->shown().empty());
    EXPECT_EQ(messages->texts().back(), "Machining failed, in Groove operation");
}

TEST_F(LegacyRecords, LatheHoleRecordsBecomeTheirOperationsAtTheBlankStart)
{
    // One tool and three operation records: the tool is not counted among the operations, and
    // Operations() returns the holes in file order.
    Read(Document(PartAndBlank(), {DrillTool(), Drilling(2.5), Drilling(0.0), Boring(12)}));
    const auto ops = Operations();
    ASSERT_EQ(ops.size(), 3u);
    auto* counterBore = dynamic_cast<CMachCounterBore*>(ops[0]);
    ASSERT_NE(counterBore, nullptr);
    EXPECT_DOUBLE_EQ(counterBore->m_dDwellAtBottom, 2.5);
    EXPECT_EQ(counterBore->GetName(), "Drill");
    EXPECT_DOUBLE_EQ(counterBore->m_dHoleDepth, -20.0);
    EXPECT_NE(dynamic_cast<CMachDrill*>(ops[1]), nullptr);
    auto* bore = dynamic_cast<CMachFinishBore*>(ops[2]);
    ASSERT_NE(bore, nullptr);
    // A diameter of 0.0 is what remains without the schema 15 field, while the shift of 0.2 was
    // read from the record.
    EXPECT_DOUBLE_EQ(bore->m_dBoreDiameter, 0.0);
    EXPECT_DOUBLE_EQ(bore->m_dRadialShift, 0.2);
    // Each hole is a hidden point at the start of the blank, picked by its operation.
    auto* hole = static_cast<CMachHoleMachining*>(ops[1]);
    ASSERT_EQ(hole->GetSelectedEntities().size(), 1u);
    // The pick holds an entity id and not the point itself, so the point is looked up in the
    // drawing.
    CTavEntity* point = job.drawing->FindById(hole->GetSelectedEntities().front()->GetEntityId());
    ASSERT_NE(point, nullptr);
    EXPECT_TRUE(point->IsHidden());
}

// The hole's point is placed at the start of the blank. With no blank there is no such place, so
// the operation is dropped while the read itself succeeds.
TEST_F(LegacyRecords, ALatheHoleWithoutABlankAddsNothing)
{
    Read(Document({}, {DrillTool(), Drilling(0.0)}));
    EXPECT_TRUE(Operations().empty());
}

TEST_F(LegacyRecords, MachiningFacesBecomeLocationsAndFaceHolesTakeTheCurrentOne)
{
    // The order of the records is the subject here: each hole takes the face current at its place
    // in the file. The two empty records at the end must add nothing, which leaves three
    // operations.
    Read(Document({}, {DrillTool(), MachiningFace("Front", 1), MachiningFace("Side", 7), FaceDrill(),
                       ChangeFace("Side"), FaceDrill(), ChangeFace("Nowhere"), FaceDrill(), Empty("CPocketMill"),
                       Empty("CSpotFace")}));
    const auto& locations = job.workSetUp->m_machiningLocations.GetRecords();
    ASSERT_EQ(locations.size(), 2u);
    EXPECT_EQ(locations[0]->m_strName, "Front");
    EXPECT_EQ(locations[1]->m_nWorkOffset, 7);
    ASSERT_NE(job.workSetUp->m_workOffsets.FindByNumber(7), nullptr);
    EXPECT_DOUBLE_EQ(job.workSetUp->m_workOffsets.FindByNumber(7)->m_dZ, 3.0);
    const auto ops = Operations();
    ASSERT_EQ(ops.size(), 3u);
    // Before any change of face the first one, Front, is current, although Side was read after it.
    // ChangeFace("Side") selects the second, and the unknown name Nowhere leads to location 0 and
    // not to the face used before.
    const std::vector<int> expected{locations[0]->m_nId, locations[1]->m_nId, 0};
    for (size_t i = 0; i < ops.size(); ++i) {
        const auto& ids = static_cast<CMachiningData*>(ops[i])->GetMachiningLocationIds();
        ASSERT_EQ(ids.size(), 1u) << i;
        EXPECT_EQ(ids.front()->m_nLocationId, expected[i]) << i;
        EXPECT_DOUBLE_EQ(static_cast<CMachDrill*>(ops[i])->m_dToolTipDepth, 1.5);
    }
}

TEST_F(LegacyRecords, AFileWithOperationsCutAnywhereIsCorruptNeverACrash)
{
    const auto whole = Document(PartAndBlank(), {ExternalTurningTool(ToolHeader{}, 0), ContourTurn("A", 21367, 0, 10, 20, 10),
                                                 Grooving(14), DrillTool(), Drilling(2.5), MachiningFace("F", 1),
                                                 FaceDrill(), EndOfOperationData(1, 2, 3)});
    {
        // The uncut file must read well first; otherwise the cuts below could fail for a reason
        // unrelated to their length.
        OwnedLegacyJob own;
        ASSERT_EQ(reader.ReadVersion71Bytes(whole, own), CLegacyDocumentReader::Read);
    }
    // Lengths 0, 7, 14 and so on are tried, each shorter than the whole file, so a cut falls in
    // different places within the records.
    for (size_t cut = 0; cut < whole.size(); cut += 7) {
        messages->clear();
        OwnedLegacyJob own;
        const std::vector<unsigned char> part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        ASSERT_EQ(reader.ReadVersion71Bytes(part, own), CLegacyDocumentReader::Corrupt) << cut;
        // The last message is checked and not the count, since operations read before the cut may
        // have reported something of their own.
        EXPECT_EQ(messages->texts().back(), "Invalid file or file may be corrupt");
        // The flag lives outside the reader and the job, so a failed read has to reset it just as
        // a successful one does.
        EXPECT_EQ(GetOldVersionFlag(), 0);
    }
}

TEST_F(LegacyRecords, ShapeRecordsBuildTheirShapesWithTheirMembersOnly)
{
    // Integers and doubles alternate in this layout. The mode is written as 1 for the side length,
    // while the shape built from it reports definition mode 0.
    const OldRecord polygon("CTavPolygon", [](platform::Archive& ar) {
        List(ar, {Line(1, 0, 0, 5, 0), Line(2, 5, 0, 5, 5)});
        ar.WriteInt32(31);
        ar.WriteDouble(12.0);  // side length
        ar.WriteInt32(6);
        ar.WriteDouble(24.0);  // outer circle diameter
        ar.WriteDouble(0.5);
        ar.WriteDouble(15.0);
        ar.WriteInt32(1);  // by side length
        ar.WriteDouble(40.0);
        ar.WriteDouble(50.0);
        ar.WriteInt32(3);
    });
    // The clamp holds one member line and, unlike the other shapes here, no reference count at its
    // end.
    const OldRecord clamp("CFixtureClamp", [](platform::Archive& ar) {
        List(ar, {Line(1, 0, 0, 5, 0)});
        ar.WriteInt32(36);
        for (double v : {30.0, 20.0, 1.0, 0.0, 100.0, 60.0})
            ar.WriteDouble(v);
        ar.WriteInt32(0);
        ar.WriteDouble(15.0);
        ar.WriteDouble(-4.0);
    });
    Read(Document({Layer(5, {polygon, Shape("CTavGroove", 32, {30, 8, 45, 1, 2}, {}),
                              Shape("CTavTrack", 33, {20, 4, 0, 1, 2}, {}), Shape("CTavRect", 34, {10, 6, 1, 0, 3, 4}, {}),
                              Shape("CTavCircRing", 35, {50, 5, 7, 8}, {}), clamp, Line(9, 0, 0, 1, 1)})},
                  {}));
    std::vector<CTavEntity*> placed;
    for (auto& e : job.drawing->Entities())
        placed.push_back(e.get());
    // Seven records give seven entities in file order, so placed[i] belongs to record i. The
    // member lines inside the shapes are not entities of the drawing.
    ASSERT_EQ(placed.size(), 7u);
    auto* p = dynamic_cast<CTavPolygon*>(placed[0]);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetDefinitionMode(), 0);
    int sides = 0;
    double radius = 0, angle = 0, side = 0;
    p->GetBySideLength(sides, radius, angle, side);
    EXPECT_EQ(sides, 6);
    EXPECT_DOUBLE_EQ(side, 12.0);
    EXPECT_DOUBLE_EQ(radius, 0.5);
    // The polygon's record holds a reference count of 3 but the shape ends with 0, as does the
    // track. The slot and the rectangle keep their 3.
    EXPECT_EQ(p->GetRefCount(), 0);
    auto* slot = dynamic_cast<CTavSlot*>(placed[1]);
    ASSERT_NE(slot, nullptr);
    EXPECT_DOUBLE_EQ(slot->GetBreadth(), 8.0);
    EXPECT_DOUBLE_EQ(slot->GetRotation(), 45.0);
    EXPECT_EQ(slot->GetRefCount(), 3);
    ASSERT_NE(dynamic_cast<CTavTrack*>(placed[2]), nullptr);
    EXPECT_EQ(placed[2]->GetRefCount(), 0);
    auto* rect = dynamic_cast<CTavRectangle*>(placed[3]);
    ASSERT_NE(rect, nullptr);
    EXPECT_DOUBLE_EQ(rect->GetBreadth(), 6.0);
    EXPECT_EQ(rect->GetRefCount(), 3);
    auto* ring = dynamic_cast<CTavCircularRing*>(placed[4]);
    ASSERT_NE(ring, nullptr);
    double diameter = 0, width = 0;
    ring->GetParameters(diameter, width);
    EXPECT_DOUBLE_EQ(diameter, 50.0);
    EXPECT_DOUBLE_EQ(width, 5.0);
    auto* fixture = dynamic_cast<CFixtureClamp*>(placed[5]);
    ASSERT_NE(fixture, nullptr);
    EXPECT_DOUBLE_EQ(fixture->GetLength(), 30.0);
    EXPECT_DOUBLE_EQ(fixture->GetHeight(), 15.0);
    EXPECT_DOUBLE_EQ(fixture->GetBottomZ(), -4.0);
    // Only the members the records hold: no empty copies of the old objects.
    EXPECT_EQ(static_cast<CShapeBase*>(placed[0])->GetBoundary().GetCount(), 2);
    EXPECT_EQ(fixture->GetBoundary().GetCount(), 1);
    // The loose line comes last, so finding it shows that the shape records before it were
    // consumed exactly.
    EXPECT_EQ(placed[6]->GetType(), ENTITY_LINE);
}

TEST_F(LegacyRecords, OldRecordsRefuseToLoadOutsideAnOldRead)
{
    const OldRecord tool = DrillTool();
    platform::Archive out;
    // The record goes straight through an archive, with no ReadVersion71Bytes around it. In that
    // state the load must give null and leave the archive failed.
    out.WriteObject(&tool);
    platform::Archive in(out.GetBuffer());
    EXPECT_EQ(in.ReadObject(), nullptr);
    EXPECT_TRUE(in.Failed());
}
