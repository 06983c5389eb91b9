/*
 * Reads a version 7.1 job from a file or from bytes into the drawing, work set-up and operations
 * of a LegacyJob. After the view block the body is read in a fixed order: the set-up, two object
 * lists, then the subprogram list. Entities are not returned by the reads; each is appended to the
 * list that is the archive's legacy target at that moment. A layer gathers its entities in
 * converted_ first, and they are then moved into the drawing with new ids, layers and groove or
 * undercut shapes. The entity reader, the contour reader and the tolerance are shared settings
 * that hold for one read only.
 */
#include "documents/legacy/CLegacyDocumentReader.h"

#include "geometry/objects/shapes/Groove.h"
#include "geometry/objects/shapes/LegacyShapes.h"
#include "documents/legacy/LegacyMarkers.h"
#include "documents/legacy/LegacyRecordSupport.h"
#include "geometry/contour/CContourUndercut.h"
#include "geometry/contour/Contour.h"
#include "geometry/drawing/CLayer.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/CTavPoint.h"
#include "geometry/entities/CTavText.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/operations/SimulationToolMotions.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/motions/LegacyMotionReader.h"
#include "platform/base/Archive.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/FileException.h"
#include "platform/base/MessageService.h"


namespace detail_legacy_reader {

constexpr double kDegreesPerRadian = 57.29577951308232;

// Installs this reader for one read and takes it away however the read ends.
class ScopedEntityReader {
public:
    explicit ScopedEntityReader(CLegacyEntityReader* reader) : previous_(GetLegacyEntityReader())
    {
        SetLegacyEntityReader(reader);
    }
    ~ScopedEntityReader()
    {
        SetLegacyEntityReader(previous_);
        // The contour reader is cleared, not put back: ReadBody installs one that captures its own
        // reader object, and it must not be called after the read.
        SetLegacyContourReader({});
    }

private:
    CLegacyEntityReader* previous_;
};

// Reads an object array or list and throws the old placeholders away.
bool ReadPlaceholders(platform::Archive& ar)
{
    // What counts is what reading an object leaves behind, such as entities in the legacy target.
    // The loop ends at the first archive error, so a damaged count cannot keep it running.
    for (std::uint32_t n = ar.ReadCount(); n > 0 && ar.Ok(); --n)
        ar.ReadObject();
    return ar.Ok();
}

}  // namespace detail_legacy_reader

// The base's plain pointers refer to objects owned here, so they are valid only as long as this
// job lives.
OwnedLegacyJob::OwnedLegacyJob()
    : ownDrawing(std::make_unique<CEntityList>()),
      ownWorkSetUp(std::make_unique<CWorkSetUp>()),
      ownOperations(std::make_unique<COperationList>())
{
    drawing = ownDrawing.get();
    workSetUp = ownWorkSetUp.get();
    operations = ownOperations.get();
}

OwnedLegacyJob::~OwnedLegacyJob() = default;

void CLegacyDocumentReader::LoadVersion71WorkSetUp(platform::Archive& ar, CWorkSetUp& s)
{
    // The fields carry no names in the archive, so the order of these reads is the format. A value
    // nobody needs must still be read, or every later field would shift.
    s.m_nDefined = ar.ReadInt32();
    s.m_strMaterial = ar.ReadString();
    s.m_strReserved = ar.ReadString();
    s.m_nTableSetUpKind = ar.ReadInt32();
    s.m_dLoadUnloadTime = ar.ReadDouble();
    s.m_nHolding = ar.ReadInt32();
    s.m_dJawPosition = ar.ReadDouble();
    s.m_dJawHeight = ar.ReadDouble();
    s.m_dJawLength = ar.ReadDouble();
    s.m_dClearanceOd = ar.ReadDouble();
    s.m_dClearanceId = ar.ReadDouble();
    s.m_dClearanceZ = ar.ReadDouble();
    s.m_dFrontToolChangeZ = ar.ReadDouble();
    s.m_dFrontToolChangeX = ar.ReadDouble();
    s.m_dRearToolChangeZ = ar.ReadDouble();
    s.m_dRearToolChangeX = ar.ReadDouble();
    s.m_dLimitingSpindleSpeed = ar.ReadDouble();
    s.m_nUnits = ar.ReadInt32();
    s.m_nProgramMode = ar.ReadInt32();
    s.m_nReserved1 = ar.ReadInt32();
    s.m_nDefaultTurret = ar.ReadInt32();
    s.m_nToolMounting = ar.ReadInt32();
    s.m_strPartName = ar.ReadString();
    s.m_strPartNumber = ar.ReadString();
    s.m_strSetUpNumber = ar.ReadString();
    s.m_strFixture = ar.ReadString();
    s.m_strProgrammer = ar.ReadString();
    s.m_strRemarks = ar.ReadString();
    s.m_dReserved2 = ar.ReadDouble();
    s.m_dReserved3 = ar.ReadDouble();
    s.m_dReserved4 = ar.ReadDouble();
    s.m_nStandardBlankState = ar.ReadInt32();
    // The current tool position starts at the rear tool change point and keeps its old z. It is
    // set before the doubling below: a stored rear X of 50 gives a position of 50 while the field
    // becomes 100.
    const rxyzcoord_record position = s.GetCurrentToolPosition();
    s.SetCurrentToolPosition(s.m_dRearToolChangeZ, s.m_dRearToolChangeX, position.z);
    // The file holds these four values at half of what the set-up works with. The Z values and the
    // jaw dimensions are taken unchanged.
    s.m_dClearanceOd *= 2.0;
    s.m_dClearanceId *= 2.0;
    s.m_dFrontToolChangeX *= 2.0;
    s.m_dRearToolChangeX *= 2.0;
}

void CLegacyDocumentReader::Append(platform::Archive& ar, std::unique_ptr<CTavEntity> entity)
{
    // The cast gives null when there is no target or it is not an entity list. The entity is then
    // destroyed here, as is one whose read ended in an archive error.
    auto* target = dynamic_cast<CEntityList*>(ar.GetLegacyTarget());
    if (ar.Ok() && target)
        target->Append(std::move(entity));
}

void CLegacyDocumentReader::ReadOldLine(platform::Archive& ar)
{
    const int id = ar.ReadInt32();
    // Each declarator is finished before the next begins, so the four values are read left to
    // right. As arguments of a single call their order would not be fixed.
    const double x1 = ar.ReadDouble(), y1 = ar.ReadDouble(), x2 = ar.ReadDouble(), y2 = ar.ReadDouble();
    // The trailing integer is not used, but reading it brings the archive to the next record.
    ar.ReadInt32();
    auto line = std::make_unique<CTavLine>(x1, y1, 0.0, x2, y2, 0.0);
    line->SetId(id);
    Append(ar, std::move(line));
}

void CLegacyDocumentReader::ReadOldArc(platform::Archive& ar)
{
    // Here the orientation comes before the id, while the other entity records start with the id.
    const int orientation = ar.ReadInt32();
    const int id = ar.ReadInt32();
    arctype_record a{};
    a.cx = ar.ReadDouble();
    a.cy = ar.ReadDouble();
    a.cz = 0.0;
    a.radius = ar.ReadDouble();
    a.start_angle = ar.ReadDouble();
    a.end_angle = ar.ReadDouble();
    a.unit = ar.ReadInt32();
    const double sx = ar.ReadDouble(), sy = ar.ReadDouble(), ex = ar.ReadDouble(), ey = ar.ReadDouble();
    ar.ReadInt32();
    // Unit 1 means the angles are in degrees already; any other unit is taken as radians, so
    // 1.5708 becomes about 90.
    if (a.unit != 1) {
        a.unit = 1;
        a.start_angle *= detail_legacy_reader::kDegreesPerRadian;
        a.end_angle *= detail_legacy_reader::kDegreesPerRadian;
    }
    auto arc = std::make_unique<CTavArc>(a);
    arc->SetStartPoint(rxyzcoord_record{sx, sy, 0.0});
    arc->SetEndPoint(rxyzcoord_record{ex, ey, 0.0});
    arc->SetOrientation(orientation);
    arc->SetId(id);
    Append(ar, std::move(arc));
}

void CLegacyDocumentReader::ReadOldPoint(platform::Archive& ar)
{
    const int id = ar.ReadInt32();
    const double x = ar.ReadDouble(), y = ar.ReadDouble();
    ar.ReadInt32();
    auto point = std::make_unique<CTavPoint>(x, y, 0.0);
    point->SetId(id);
    point->SetRefCount(0);
    Append(ar, std::move(point));
}

void CLegacyDocumentReader::ReadOldText(platform::Archive& ar)
{
    const int id = ar.ReadInt32();
    const double x = ar.ReadDouble(), y = ar.ReadDouble();
    const double height = ar.ReadDouble(), spacing = ar.ReadDouble();
    // The text is the last field; unlike the line, arc and point, this record has no trailing
    // integer to skip.
    const std::string text = ar.ReadString();
    auto entity = std::make_unique<CTavText>();
    entity->SetId(id);
    entity->SetInsertionPoint(rxyzcoord_record{x, y, 0.0});
    entity->SetHeight(height);
    entity->SetCharSpacing(spacing);
    entity->SetText(text);
    Append(ar, std::move(entity));
}

void CLegacyDocumentReader::ReadOldContour(platform::Archive& ar)
{
    auto contour = std::make_unique<CContour>();
    contour->SetId(ar.ReadInt32());
    ar.ReadInt32();
    ar.ReadInt32();
    ar.ReadInt32();
    platform::Object* previous = ar.GetLegacyTarget();
    // While the members are read, the contour's own list is the target, so they land in the
    // contour and not beside it.
    ar.SetLegacyTarget(&contour->GetMemberList());
    detail_legacy_reader::ReadPlaceholders(ar);
    // The outer target must be back before Append, or the contour would be added to its own member
    // list. A failed member read needs no check here, since Append drops the contour when the
    // archive is in error.
    ar.SetLegacyTarget(previous);
    contour->SetRefCount(0);
    Append(ar, std::move(contour));
}

void CLegacyDocumentReader::ReadOldLayer(platform::Archive& ar, CLayer& layer)
{
    layer.SetName(ar.ReadString());
    layer.SetId(ar.ReadInt32());
    layer.SetVisible(ar.ReadInt32());
    layer.SetColor(static_cast<platform::COLORREF>(ar.ReadUInt32()));
    layer.SetCurrentFlag(ar.ReadInt32());
    // Entities of an earlier layer must never be placed twice.
    converted_.DeleteAll();
    // The target is saved and put back, so the caller's target survives the layer. ReadObject
    // returns here only after the entities have been appended to converted_.
    platform::Object* previous = ar.GetLegacyTarget();
    ar.SetLegacyTarget(&converted_);
    detail_legacy_reader::ReadPlaceholders(ar);
    ar.SetLegacyTarget(previous);
    // After an archive error nothing of this layer reaches the drawing.
    if (ar.Ok())
        ConvertLayerEntities(layer);
    converted_.DeleteAll();
}

void CLegacyDocumentReader::ConvertLayerEntities(CLayer& old)
{
    // A layer without entities leaves no trace in the drawing, not even an added layer.
    if (converted_.GetCount() == 0 || !drawing_)
        return;
    CEntityList& drawing = *drawing_;
    drawing.SetModified(1);
    CEntityList* container = &drawing;
    // The id for the next entity at the top level of the container. For loose entities it
    // continues the drawing's numbering; for a part or blank contour it is reset to 1 below.
    unsigned outerId = drawing.GetNextId();
    CContour* blank = nullptr;
    int target = 0;
    const int oldNumber = old.GetId();
    if (oldNumber == 1) {
        // Old layer 1 goes to the construction layer as loose entities, without a contour around
        // them.
        target = CEntityList::LAYER_CONSTRUCTION;
    } else if (oldNumber == 2 || oldNumber == 3) {
        // Old layers 2 and 3 become the part and the blank: all their entities are gathered as
        // members of one new contour.
        target = oldNumber == 2 ? CEntityList::LAYER_PART : CEntityList::LAYER_BLANK;
        if (CLayer* layer = drawing.GetLayer(target)) {
            layer->SetVisible(old.GetVisibleFlag());
            layer->SetColor(old.GetColor());
            layer->SetColor2(old.GetColor());
        }
        auto contour = std::make_unique<CContour>();
        contour->SetLayerId(target);
        contour->SetColor(old.GetColor());
        contour->SetId(static_cast<int>(outerId));
        // The contour uses up one drawing id. It is counted here because outerId numbers the
        // contour's members from now on.
        drawing.SetNextId(outerId + 1);
        CContour* placed = static_cast<CContour*>(drawing.Append(std::move(contour)));
        container = &placed->GetMemberList();
        if (target == CEntityList::LAYER_BLANK)
            blank = placed;
        outerId = 1;
    } else {
        // Any other old layer is added under its own name, and its entities are placed loose on
        // it.
        target = drawing.AddLayer(old.GetName(), old.IsCurrent(), old.GetVisibleFlag(), 0xffffff, 0, 1, 0xff0000);
    }
    drawing.SetCurrentLayer(target);
    CEntityList* profileList = container;
    // A false result ends the conversion with the entities placed so far left in the drawing.
    if (!WalkConvertedEntities(target, container, profileList, outerId))
        return;
    if (blank) {
        rxyzcoord_record start{};
        // A blank that starts above y = 0 gets a line up to its start: a start at (100, 25) adds
        // (100, 0) to (100, 25). A start within the tolerance of zero needs none.
        if (blank->GetStartPoint(start) && start.y > GetTolerance()) {
            auto line = std::make_unique<CTavLine>(start.x, 0.0, 0.0, start.x, start.y, 0.0);
            line->SetLayerId(target);
            line->SetId(static_cast<int>(blank->GetMemberList().GetNextId()));
            auto& members = blank->GetMemberList().Entities();
            // The line goes in front because it leads to the contour's start; at the back it would
            // break the order of the members.
            members.push_front(std::move(line));
        }
        // The copy is taken after the line is added, so the contour under the reserved id has it
        // too.
        auto copy = blank->Clone();
        copy->SetId(CEntityList::RESERVED_BLANK_ID);
        drawing.Append(std::move(copy));
        return;
    }
    // For a part, outerId counted contour members from 1, so writing it back would hand out
    // drawing ids that are in use. For loose entities it is the drawing's next free id.
    if (target != CEntityList::LAYER_PART)
        drawing.SetNextId(outerId);
}

// Moves the entities of converted_ to their place in one pass, with at most one groove or undercut
// open at a time. Markers open and close the shape and are not placed themselves. While a shape is
// open, container is its member list; otherwise it is profileList. Returns false only for an
// undercut end with no shape open.
bool CLegacyDocumentReader::WalkConvertedEntities(int target, CEntityList* container, CEntityList* profileList,
                                                  unsigned& outerId)
{
    unsigned innerId = 1;
    std::unique_ptr<CTavEntity> shape;  // the open groove or undercut
    CTavGroove* groove = nullptr;
    rxyzcoord_record start{};
    bool stopped = false;
    // The member list belongs to the opened object, which stays where it is when its unique_ptr is
    // moved, so the reference remains valid.
    const auto enter = [&](std::unique_ptr<CTavEntity> opened, CEntityList& members) {
        shape = std::move(opened);
        container = &members;
        innerId = 1;
    };
    // The finished shape takes one outer id and goes to profileList. The groove pointer is cleared
    // because the shape is no longer owned here.
    const auto close = [&] {
        shape->SetId(static_cast<int>(outerId++));
        shape->SetLayerId(target);
        profileList->Append(std::move(shape));
        groove = nullptr;
        container = profileList;
        innerId = 1;
    };
    for (auto it = converted_.Entities().begin(); it != converted_.Entities().end() && !stopped;) {
        auto& entity = *it;
        // The type and the marker are taken first, since the entity pointer is empty once it has
        // been moved away.
        const unsigned type = entity->GetType();
        const auto* marker = dynamic_cast<const CLegacyMarker*>(entity.get());
        if (type == ENTITY_LINE || type == ENTITY_ARC) {
            entity->SetLayerId(target);
            // Members of an open shape count from 1 on their own. A line, a groove with two lines
            // and another line, starting at outer id 1, give 1, then 1 and 2 inside, 2 for the
            // groove and 3 for the last line.
            entity->SetId(static_cast<int>(shape ? innerId++ : outerId++));
            container->Append(std::move(entity));
        } else if (type == ENTITY_TEXT || type == ENTITY_POINT || type == ENTITY_CONTOUR || type == ENTITY_SHAPE ||
                   type == ENTITY_POINT_PATTERN) {
            // Shapes and patterns are kept like contours: the read must not lose them.
            entity->SetLayerId(target);
            entity->SetId(static_cast<int>(outerId++));
            container->Append(std::move(entity));
        } else if (marker && type == ENTITY_GROOVE_BEGIN) {
            // The point is kept for a groove end that follows, which sets it as the groove's
            // start.
            start = marker->Point();
            // A begin marker also closes an open groove, so a pair stored as end, then begin,
            // still makes one groove starting at the begin marker's point. Inside an open undercut
            // the marker has no effect.
            if (shape && groove) {
                groove->SetStartPoint(start);
                close();
            } else if (!shape) {
                auto opened = std::make_unique<CTavGroove>();
                groove = opened.get();
                groove->SetStartPoint(start);
                CEntityList& members = groove->GetBoundary();
                enter(std::move(opened), members);
            }
        } else if (marker && type == ENTITY_GROOVE_END) {
            if (shape) {
                if (groove)
                    groove->SetStartPoint(start);
                close();
            } else {
                // An end marker with no shape open starts a groove, to be closed by the next
                // marker that closes one.
                auto opened = std::make_unique<CTavGroove>();
                groove = opened.get();
                CEntityList& members = groove->GetBoundary();
                enter(std::move(opened), members);
            }
        } else if (marker && type == ENTITY_UNDERCUT_BEGIN) {
            // An undercut begin inside an open shape is passed over; its members stay in that
            // shape.
            if (!shape) {
                auto opened = std::make_unique<CContourUndercut>();
                CEntityList& members = opened->GetMemberList();
                enter(std::move(opened), members);
            }
        } else if (marker && type == ENTITY_UNDERCUT_END) {
            // This closes whichever shape is open, a groove included.
            if (shape)
                close();
            else
                stopped = true;
        }
        // Placed entities leave an empty pointer behind and markers are used up, so the element is
        // erased either way. After a stop the rest stays in converted_ until ReadOldLayer clears
        // it.
        it = converted_.Entities().erase(it);
    }
    // A shape left open at the end of the layer keeps its members.
    if (shape)
        close();
    return !stopped;
}

int CLegacyDocumentReader::ReadBody(platform::Archive& ar, LegacyJob& job)
{
    // The old classes are registered before the first object is read from the archive.
    RegisterLegacyMarkerClasses();
    legacyrecords::RegisterLegacyToolClasses();
    legacyrecords::RegisterLegacyOperationClasses();
    legacyrecords::RegisterLegacyHoleClasses();
    RegisterLegacyShapeClasses();
    COldVersionReadScope oldRead;
    detail_legacy_reader::ScopedEntityReader installed(this);
    SetLegacyContourReader([this](platform::Archive& a) { ReadOldContour(a); });
    ar.SetLegacyMode(1);
    drawing_ = job.drawing;
    // The default layers must stand before any old layer is converted, because the part and blank
    // layers are looked up, not created, there.
    job.drawing->GetLayerTable().CreateDefaultLayers();
    for (int n = 1; n <= 6; ++n)
        job.workSetUp->m_workOffsets.Add(n, 0.0, 0.0, 0.0);
    // The set-up is read first because its units decide the tolerance and its program mode the X
    // scale.
    LoadVersion71WorkSetUp(ar, *job.workSetUp);
    job.xScale = job.workSetUp->m_nProgramMode == 1 ? 2.0 : 1.0;
    // This tolerance is in force while the objects are read; the blank's start, for one, is
    // compared with it.
    job.tolerance = job.workSetUp->m_nUnits != 0 ? 5e-05 : 0.001;
    SetTolerance(job.tolerance);

    legacymotions::ReadState state;
    state.operations = job.operations;
    state.workSetUp = job.workSetUp;
    state.drawing = job.drawing;
    legacymotions::ScopedRead motions(state);
    legacyrecords::ScopedFaces faces;
    // Two lists follow each other in the file, hence the two equal calls. The && keeps them in
    // order and stops at the first failure.
    bool ok = ar.Ok() && detail_legacy_reader::ReadPlaceholders(ar) && detail_legacy_reader::ReadPlaceholders(ar);
    if (ok) {
        // The flag tells the motion reading that the objects now belong to the subprogram list, so
        // it is set for this list alone.
        state.inSubprogramList = 1;
        ok = detail_legacy_reader::ReadPlaceholders(ar);
        state.inSubprogramList = 0;
    }
    if (ok)
        FinishBody(job);
    // Reached after success and failure alike: the drawing is only borrowed from the job, and the
    // archive must not keep a target that belongs to this read.
    drawing_ = nullptr;
    converted_.DeleteAll();
    ar.SetLegacyMode(0);
    ar.SetLegacyTarget(nullptr);
    return ok ? Read : Corrupt;
}

void CLegacyDocumentReader::FinishBody(LegacyJob& job)
{
    job.drawing->RefreshGrooveShapes();
    // The single motions were generated while the sequence was still being
    // read; they are generated again once every operation stands in it.
    bool hasMotion = false;
    for (const auto& item : job.operations->GetSequence())
        hasMotion = hasMotion || item->GetKind() == CMachiningBase::KIND_SINGLE_MOTION;
    // A sequence without single motions, an empty one included, skips this call.
    if (hasMotion)
        ValidateToolMotions(*job.operations, *job.workSetUp, *job.drawing, 0, 6);
}

int CLegacyDocumentReader::ReadVersion71Bytes(std::vector<unsigned char> bytes, LegacyJob& job)
{
    platform::Archive ar(std::move(bytes));
    // The job may bring its own view block reader, which replaces ReadLegacyViewBlock. Any result
    // but 1 ends the read as too old, without a message from here.
    if (job.readViewBlock && job.readViewBlock(ar) != 1)
        return TooOld;
    // 1 goes on to the body, 0 means too old and is reported, and any other value is treated as
    // corrupt without reading the body.
    const int view = job.readViewBlock ? 1 : ReadLegacyViewBlock(ar, job.view);
    if (view == 0) {
        platform::ShowMessageId(40842, platform::MB_OK | platform::MB_ICONINFORMATION);
        return TooOld;
    }
    // A tolerance belongs to the units of the file; the read changes it only
    // while it runs.
    const double tolerance = GetTolerance();
    const int result = view == 1 ? ReadBody(ar, job) : Corrupt;
    // Put back before the message is shown, and for a corrupt body too.
    SetTolerance(tolerance);
    if (result == Corrupt)
        platform::ShowMessageId(40678, platform::MB_OK);
    return result;
}

int CLegacyDocumentReader::LoadFile(const std::string& path, std::vector<unsigned char>& bytes)
{
    const platform::FileException error =
        platform::ReadWholeFile(path, bytes, platform::Archive::kMaxFileBytes);
    // The failure is shown here, so callers only pass the result on.
    if (error.Failed()) {
        platform::ShowFileException(error);
        return NotOpened;
    }
    return Read;
}

int CLegacyDocumentReader::ReadVersion71File(const std::string& path, LegacyJob& job)
{
    std::vector<unsigned char> bytes;
    // The job is not touched when the file cannot be read.
    if (LoadFile(path, bytes) != Read)
        return NotOpened;
    return ReadVersion71Bytes(std::move(bytes), job);
}
