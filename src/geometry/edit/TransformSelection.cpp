// Rotate, Mirror and Scale of the picked entities through their working
// copies, the layer copies, and Select all.
#include "geometry/edit/TrimHelpers.h"
#include "geometry/drawing/CLayer.h"
#include "geometry/entities/CTavText.h"
#include "platform/base/DrawingTarget.h"

namespace detail_transformselection {

using namespace edithelpers;

// Edits picked entities through the working copies in m_chain: step 3 of Rotate and Mirror
// previews them, step 4 passes them to an Apply method that moves them into m_entities and empties
// the chain. A copy either takes over the id of its source through ReplaceSourceOf or enters as a
// new entity under a fresh id. The drag and apply steps share m_basePoint and m_nBasePending, so
// they have to work on the same chain. Scale has no drag step, and the layer copies fill the chain
// from m_pick.
constexpr int kDragStep = 3;
constexpr int kApplyStep = 4;
constexpr int kCopyToLayer = 20089;
// pi taken as 3.141592653, over 180.
constexpr double kRadiansPerDegree = 0.017453292516666667;

void ClearOutline(CTavEntity* e)
{
    if (e->GetType() == ENTITY_TEXT)
        static_cast<CTavText*>(e)->SetFrame(0);
}

// The mirror line through the point farther from the origin's side, as a
// reference point and an angle in radians.
void MirrorLine(const rxyzcoord_record& first, const rxyzcoord_record& other,
                rxyzcoord_record& reference, double& angle)
{
    // The reference is the point nearer the origin, and the angle runs from it to the other point.
    // On equal distances the second argument becomes the reference.
    const rxyzcoord_record origin{0.0, 0.0, 0.0};
    const double d1 = Distance2D(first, origin), d2 = Distance2D(other, origin);
    if (d2 > d1) {
        reference = first;
        angle = GetAngle(1, first, other);
    } else {
        reference = other;
        angle = GetAngle(1, other, first);
    }
    // Brings the angle to at most 180 degrees before it becomes radians: 270 turns into -90, then
    // about -1.5708.
    if (angle > 180.0)
        angle -= 360.0;
    angle *= kRadiansPerDegree;
}

}  // namespace detail_transformselection

// Swaps identities so that the copy keeps the old id while the source lives on as a deleted entity
// under a new one. With id 7 and m_nNextId 120, the copy stays 7, the source becomes 120 and the
// counter moves to 121. Without a separate source nothing changes, and the caller still adds the
// copy.
void CEntityList::ReplaceSourceOf(CTavEntity* copy, CUndoRecord* record,
                                  std::vector<unsigned>* ids)
{
    CTavEntity* source = FindById(copy->GetId());
    if (source == nullptr || source == copy)
        return;
    source->SetSelected(0);
    // Must run before the ids and reference counts change below, as it reports the id that the
    // references use.
    if (ids != nullptr && source->GetRefCount() > 0)
        ids->push_back(static_cast<unsigned>(source->GetId()));
    // Ties the copy's id to the id the source is about to get, so it has to read m_nNextId before
    // the increment.
    if (record != nullptr)
        record->CreatePointList(copy->GetId(), rxyzcoord_record{}, rxyzcoord_record{},
                                static_cast<int>(m_nNextId));
    // The references follow the id: what machining refers to is the entity
    // at the new place, and Erase must keep protecting it.
    copy->SetRefCount(source->GetRefCount());
    source->SetRefCount(0);
    source->SetId(static_cast<int>(m_nNextId++));
    source->SetDeleted(1);
}

// Each drag step turns the copies by the change since the last one, and the apply step adds only
// what is missing. Drags to 30 and 50 degrees turn by 30 and 20, so applying at 60 turns by 10.
void CEntityList::RotateSelection(const rxyzcoord_record& centre, const rxyzcoord_record& current,
                                  platform::DrawingTarget* gl, int mode, int commandId,
                                  int inputKind, int replace, std::vector<unsigned>* ids)
{
    using namespace detail_transformselection;
    // The base point holds two angles here, not a position. They start at zero, so an apply step
    // without a drag before it turns by the full angle.
    if (m_nBasePending == 1) {
        m_basePoint.x = 0.0;  // last drag angle
        m_basePoint.y = 0.0;  // total drag rotation
    }
    if (mode == kDragStep) {
        const double a = GetAngle(1, centre, current);
        const double delta = a - m_basePoint.x;
        for (auto& copy : m_chain) {
            copy->Rotate(centre.x, centre.y, centre.z, delta);
            if (gl)
                copy->DrawGL(*gl);
        }
        m_basePoint.y += delta;
        m_basePoint.x = a;
        m_nBasePending = 0;
    } else if (mode == kApplyStep) {
        // For input kind 1 the x of current is the angle itself, otherwise current is a point seen
        // from the centre.
        const double angle = inputKind == 1 ? current.x : GetAngle(1, centre, current);
        ApplyRotate(centre, angle - m_basePoint.y, commandId, replace, ids);
    }
}

void CEntityList::ApplyRotate(const rxyzcoord_record& centre, double angle, int, int replace,
                              std::vector<unsigned>* ids)
{
    using namespace detail_transformselection;
    CUndoRecord* record = BeginUndo(20076);
    for (EntityPtr& owned : m_chain) {
        if (!owned)
            continue;
        CTavEntity* copy = owned.get();
        // The swap looks the source up by the id both objects share, so it comes before the copy
        // joins m_entities.
        if (replace == 1) {
            ReplaceSourceOf(copy, record, ids);
        } else {
            copy->SetRefCount(0);
            copy->SetId(static_cast<int>(m_nNextId));
        }
        ClearOutline(copy);
        copy->SetSelected(0);
        m_entities.push_back(std::move(owned));
        copy->Rotate(centre.x, centre.y, centre.z, angle);
        SetModified(1);
        if (replace != 1) {
            if (record)
                record->AddId2(copy, 0);
            // A replacing copy needs no new id, and ReplaceSourceOf has already advanced the
            // counter for its source.
            ++m_nNextId;
        }
    }
    // The moves leave empty pointers behind in the chain, which go here.
    m_chain.clear();
    InvalidateDisplayList();
}

void CEntityList::MirrorSelection(const rxyzcoord_record& first, const rxyzcoord_record& second,
                                  platform::DrawingTarget* gl, int mode, int commandId, int replace,
                                  std::vector<unsigned>* ids)
{
    using namespace detail_transformselection;
    if (m_nBasePending == 1)
        m_basePoint = second;
    rxyzcoord_record reference{};
    double angle = 0.0;
    if (mode == kDragStep) {
        MirrorLine(first, m_basePoint, reference, angle);
        for (auto& copy : m_chain) {
            copy->Mirror(reference.x, reference.y, reference.z, angle);
            if (gl)
                copy->DrawGL(*gl);
            // Mirroring twice about the same line restores the copy, so each drag step starts from
            // the unmirrored shape and the apply step can mirror once in full, with nothing to
            // subtract as in Rotate.
            copy->Mirror(reference.x, reference.y, reference.z, angle);
        }
        m_basePoint = second;
        m_nBasePending = 0;
    } else if (mode == kApplyStep) {
        MirrorLine(first, second, reference, angle);
        ApplyMirror(reference, angle, commandId, replace, ids);
    }
}

// Follows the same path as ApplyRotate, but the angle is that of the mirror line in radians.
void CEntityList::ApplyMirror(const rxyzcoord_record& reference, double angle, int, int replace,
                              std::vector<unsigned>* ids)
{
    using namespace detail_transformselection;
    CUndoRecord* record = BeginUndo(20077);
    for (EntityPtr& owned : m_chain) {
        if (!owned)
            continue;
        CTavEntity* copy = owned.get();
        if (replace == 1) {
            ReplaceSourceOf(copy, record, ids);
        } else {
            copy->SetRefCount(0);
            copy->SetId(static_cast<int>(m_nNextId));
        }
        ClearOutline(copy);
        m_entities.push_back(std::move(owned));
        copy->Mirror(reference.x, reference.y, reference.z, angle);
        copy->SetSelected(0);
        SetModified(1);
        if (replace != 1) {
            if (record)
                record->AddId2(copy, 0);
            ++m_nNextId;
        }
    }
    m_chain.clear();
    InvalidateDisplayList();
}

// Scaling has no variant that keeps the source: each copy replaces the one it finds. Only the x of
// value is used, as a single factor.
void CEntityList::ApplyScale(rxyzcoord_record base, rxyzcoord_record value, int,
                             std::vector<unsigned>* ids)
{
    using namespace detail_transformselection;
    CUndoRecord* record = BeginUndo(20078);
    for (EntityPtr& owned : m_chain) {
        if (!owned)
            continue;
        CTavEntity* copy = owned.get();
        ReplaceSourceOf(copy, record, ids);
        ClearOutline(copy);
        copy->SetSelected(0);
        m_entities.push_back(std::move(owned));
        SetModified(1);
        copy->Scale(base.x, base.y, base.z, value.x);
    }
    m_chain.clear();
    InvalidateDisplayList();
}

// Fills the chain with clones at the current Z and leaves the picked entities as they are.
// AddChainAsNewEntities can then turn the chain into entities.
void CEntityList::AppendPickedToChainOnLayer(int layerId)
{
    for (CTavEntity* e : m_pick) {
        auto clone = e->Clone();
        clone->SetLayerId(layerId);
        const double z = m_dCurrentZ;
        clone->SetZ(z);
        m_chain.push_back(std::move(clone));
    }
}

// Unlike the plain layer variant, this one does not set the Z of the clones.
void CEntityList::AppendPickedToChainWithAttributes(int layerId, int style, int width,
                                                    platform::COLORREF colour)
{
    for (CTavEntity* e : m_pick) {
        auto clone = e->Clone();
        clone->SetLayerId(layerId);
        clone->SetLineStyle(style);
        clone->SetLineWidth(width);
        // A colour change is made in place, without an undo of its own.
        clone->SetColor(colour);
        m_chain.push_back(std::move(clone));
    }
}

void CEntityList::AddChainAsNewEntities(int, int)
{
    using namespace detail_transformselection;
    CUndoRecord* record = BeginUndo(kCopyToLayer);
    for (EntityPtr& owned : m_chain) {
        if (!owned)
            continue;
        CTavEntity* copy = owned.get();
        copy->SetRefCount(0);
        copy->SetSelected(0);
        copy->SetDeleted(0);
        // Fresh ids and zero reference counts keep the copies independent of the entities they
        // were cloned from.
        copy->SetId(static_cast<int>(m_nNextId++));
        m_entities.push_back(std::move(owned));
        if (record)
            record->AddId2(copy, 0);
    }
    m_chain.clear();
    SetModified(1);
    InvalidateDisplayList();
}

void CEntityList::SelectAll()
{
    for (auto& owned : m_entities) {
        CTavEntity& e = *owned;
        // Skipping selected entities keeps them from entering m_pick twice, so the call extends an
        // existing selection. The layer must exist before its visibility is asked for.
        if (e.IsDeleted() || e.IsSelected() || e.GetLayerId() == LAYER_BLANK ||
            e.GetLayerId() == LAYER_PART || GetLayer(e.GetLayerId()) == nullptr ||
            !IsLayerVisible(e.GetLayerId()))
            continue;
        e.SetSelected(1);
        m_pick.push_back(&e);
    }
}
