// Move and Copy of the selection: the working copies of the chain list are
// dragged as one translated display list and then put into the drawing.
#include "geometry/drawing/CEntityList.h"

#include "geometry/drawing/CUndoRecord.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/entities/CTavText.h"
#include "platform/base/DrawingTarget.h"

namespace detail_entityListTransform {

constexpr int kCopy = 20125;
constexpr int kDragStep = 3;
constexpr int kApplyStep = 4;

}  // namespace detail_entityListTransform

void CEntityList::EmptyChainList()
{
    m_chain.clear();
}

void CEntityList::MoveSelection(const rxyzcoord_record& base, const rxyzcoord_record& current,
                                platform::DrawingTarget* gl, int mode, int commandId, int,
                                std::vector<unsigned>* ids)
{
    using namespace detail_entityListTransform;
    // The base argument counts only until a drag step clears the flag at its end; later calls
    // measure from the stored point, whatever base they pass.
    if (m_nBasePending == 1)
        m_basePoint = base;
    // Total offset from the base point, not from the last step: base (10, 5) and current (14, 2)
    // give 4 and -3.
    const double dx = current.x - m_basePoint.x;
    const double dy = current.y - m_basePoint.y;
    if (mode == kDragStep) {
        if (gl != nullptr) {
            // The copies are recorded once, where they stand; later steps only shift the finished
            // list by the new offset.
            if (m_nDragDisplayList == 0) {
                m_nDragDisplayList = gl->BeginDisplayList();
                for (const auto& copy : m_chain)
                    if (copy->GetType() != ENTITY_TEXT)
                        copy->DrawGL(*gl);
                gl->EndDisplayList();
            }
            const double dz = 0.0;
            gl->TransalteDisplayList(m_nDragDisplayList, dx, dy, dz);
        }
        m_nBasePending = 0;
    } else if (mode == kApplyStep) {
        ApplyMove(dx, dy, commandId, ids);
    }
}

void CEntityList::ApplyMove(double dx, double dy, int commandId, std::vector<unsigned>* ids)
{
    using namespace detail_entityListTransform;
    CUndoRecord* record = BeginUndo(commandId);
    for (EntityPtr& owned : m_chain) {
        if (!owned)
            continue;
        CTavEntity* copy = owned.get();
        // A working copy carries its source's id, which finds the entity to replace. Copy skips
        // the search, so its copies take the new-entity branch below.
        CTavEntity* source = commandId == kCopy ? nullptr : FindById(copy->GetId());
        if (source != nullptr)
            ReplaceSourceOf(copy, record, ids);
        if (copy->GetType() == ENTITY_TEXT)
            static_cast<CTavText*>(copy)->SetFrame(0);
        // Ownership passes to the drawing here; copy still points at the same entity, and the
        // emptied slot goes with the final clear.
        m_entities.push_back(std::move(owned));
        copy->Move(dx, dy);
        if (source == nullptr) {
            // A copy, or a working copy whose source has gone: a new entity.
            copy->SetId(static_cast<int>(m_nNextId++));
            copy->SetRefCount(0);
            copy->SetSelected(0);
            // The new id is set before this because AddId stores the id the entity has at that
            // moment; flag 0 keeps it live.
            if (record != nullptr)
                record->AddId(copy, 0);
        }
    }
    m_chain.clear();
}
