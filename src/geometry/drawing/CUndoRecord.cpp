#include "geometry/drawing/CUndoRecord.h"

#include <algorithm>
#include <iterator>

#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/CMemberListHolder.h"
#include "geometry/entities/CPointList.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/entities/CTavLine.h"

namespace detail_undoRecord {

// Commands whose records only say which entities they created or erased.
constexpr int kToggleCommands[] = {
    20023, 20026, 20028, 20029, 20030, 20031, 20032, 20033, 20034, 20035, 20037, 20038,
    20039, 20041, 20042, 20043, 20044, 20045, 20046, 20047, 20048, 20049, 20050, 20051,
    20052, 20053, 20054, 20071, 20088, 20091, 20109, 20111, 20118, 20125, 20142, 20143,
    20144, 20145, 20146, 20147, 20148, 20149, 20150, 20151, 20152, 20153, 20154, 20155,
    20156, 20157, 20158, 20159, 20160, 20166, 20168, 20169, 20190, 20263, 20267, 20300,
    20351, 20393,
    // Profile threading and custom objects add their contours as created entities.
    20359, 20360,
    // Contour radius adds its rounded copy as a created entity.
    20438};
// Define blank (20116) replaces the old blank and its reserved copy with
// the new ones like an edit: first ids are the old, second ids the new.
// Copy to layer (20089) records its copies as created entities; Delete part
// (20338) and Delete blank (20353) record the erased part or blank objects.
constexpr int kEditCommands[] = {20024, 20069, 20070, 20072, 20073, 20074, 20089, 20090, 20116, 20269, 20270,
                                 20338, 20353};
constexpr int kTransformCommands[] = {20075, 20076, 20077, 20078};
constexpr int kModifyCommands[] = {20124, 20264};
// Define groove, Define undercut, Delete groove (and undercut): member changes of a contour.
constexpr int kGrooveCommands[] = {20265, 20266, 20339};
constexpr int kRotate = 20076;
constexpr int kMirror = 20077;

template <std::size_t N>
bool Contains(const int (&table)[N], int id)
{
    return std::find(std::begin(table), std::end(table), id) != std::end(table);
}

}  // namespace detail_undoRecord

CUndoRecord::CUndoRecord(int commandId, int layerId) : m_nCommandId(commandId), m_nLayerId(layerId) {}

CUndoRecord::~CUndoRecord() = default;

void CUndoRecord::AddId(CTavEntity* entity, int deletedFlag, int keep)
{
    if (entity == nullptr)
        return;
    m_firstIds.push_back(static_cast<unsigned>(entity->GetId()));
    if (keep == 0)
        entity->SetDeleted(deletedFlag);
}

void CUndoRecord::AddId2(CTavEntity* entity, int deletedFlag, int keep)
{
    if (entity == nullptr)
        return;
    m_secondIds.push_back(static_cast<unsigned>(entity->GetId()));
    if (keep == 0)
        entity->SetDeleted(deletedFlag);
}

void CUndoRecord::CreatePointList(int firstId, const rxyzcoord_record& first,
                                  const rxyzcoord_record& second, int secondId)
{
    auto record = std::make_unique<CPointList>();
    record->m_nFirstId = firstId;
    record->m_firstPoint = first;
    record->m_secondPoint = second;
    record->m_nSecondId = secondId;
    m_points.push_back(std::move(record));
}

void CUndoRecord::CreateIdRecord(int id)
{
    auto record = std::make_unique<CPointList>();
    record->m_nFirstId = id;
    m_points.push_back(std::move(record));
}

CUndoRecord::Handler CUndoRecord::HandlerFor(int commandId)
{
    using namespace detail_undoRecord;
    if (Contains(kToggleCommands, commandId))
        return Handler::toggle;
    if (Contains(kEditCommands, commandId))
        return Handler::edit;
    if (Contains(kTransformCommands, commandId))
        return Handler::transform;
    if (Contains(kModifyCommands, commandId))
        return Handler::modify;
    if (Contains(kGrooveCommands, commandId))
        return Handler::groove;
    return Handler::none;
}

void CUndoRecord::Replay(CEntityList& list, int direction, std::vector<unsigned>* affected)
{
    const bool undo = direction == REPLAY_UNDO;
    if (!undo && direction != REPLAY_REDO)
        return;
    switch (HandlerFor(m_nCommandId)) {
    case Handler::toggle: ReplayToggle(list, undo); break;
    case Handler::edit: ReplayEdit(list, undo); break;
    case Handler::transform: ReplayTransform(list, undo, affected); break;
    case Handler::modify: ReplayModify(list, undo); break;
    case Handler::groove: ReplayGroove(list, undo); break;
    case Handler::none: break;
    }
    if (m_companion)
        m_companion(direction);
}

void CUndoRecord::SetDeletedFlags(CEntityList& list, const std::vector<unsigned>& ids, int flag)
{
    for (unsigned id : ids)
        if (CTavEntity* entity = list.FindById(static_cast<int>(id)))
            entity->SetDeleted(flag);
}

std::vector<CTavEntity*> CUndoRecord::EntitiesToFlag(CEntityList& list,
                                                     const std::vector<unsigned>& ids, int flag)
{
    // Ids are unique but for the reserved blank copy: every blank made and
    // replaced leaves one, erased, under the same id. A record lists the
    // blank before its copy, and the copy follows its blank in the drawing,
    // so each id takes the first entity whose flag has to change after the
    // one the id before it took (searching on from the start when none
    // does), and never one an earlier id took.
    std::vector<CTavEntity*> found;
    const bool deleted = flag != 0;
    auto& entities = list.Entities();
    auto from = entities.begin();
    for (unsigned id : ids) {
        const auto takes = [&](const CEntityList::EntityPtr& entity) {
            return entity->GetId() == static_cast<int>(id) && (entity->IsDeleted() != 0) != deleted &&
                   std::find(found.begin(), found.end(), entity.get()) == found.end();
        };
        auto at = std::find_if(from, entities.end(), takes);
        if (at == entities.end()) {
            at = std::find_if(entities.begin(), from, takes);
            if (at == from)
                continue;
        }
        found.push_back(at->get());
        from = std::next(at);
    }
    return found;
}

void CUndoRecord::ReplayToggle(CEntityList& list, bool undo)
{
    for (unsigned id : m_firstIds)
        if (CTavEntity* entity = list.FindById(static_cast<int>(id)))
            entity->SetDeleted(entity->IsDeleted() ? 0 : 1);
    // An erased undercut gave its corner back to its neighbour lines; their
    // old and new ends travel with the record.
    RestoreLineEnds(list, undo);
}

void CUndoRecord::ReplayEdit(CEntityList& list, bool undo)
{
    // Both sides are found before either changes, so two entities with one
    // id (Define blank) cannot be taken for each other.
    const int firstFlag = undo ? 0 : 1;
    const std::vector<CTavEntity*> first = EntitiesToFlag(list, m_firstIds, firstFlag);
    const std::vector<CTavEntity*> second = EntitiesToFlag(list, m_secondIds, 1 - firstFlag);
    for (CTavEntity* entity : first)
        entity->SetDeleted(firstFlag);
    for (CTavEntity* entity : second)
        entity->SetDeleted(1 - firstFlag);
}

void CUndoRecord::ReplayTransform(CEntityList& list, bool undo, std::vector<unsigned>* affected)
{
    const bool turnOrMirror = m_nCommandId == detail_undoRecord::kRotate ||
                              m_nCommandId == detail_undoRecord::kMirror;
    if (m_points.empty()) {
        if (turnOrMirror)
            ReplayEdit(list, undo);
        return;
    }
    for (const auto& record : m_points) {
        CTavEntity* a = list.FindById(record->m_nFirstId);
        CTavEntity* b = list.FindById(record->m_nSecondId);
        if (a == nullptr || b == nullptr || a == b)
            continue;
        a->SetId(record->m_nSecondId);
        a->SetDeleted(1);
        b->SetId(record->m_nFirstId);
        b->SetDeleted(0);
        // The references travel with the id that operations hold.
        const int count = a->GetRefCount();
        a->SetRefCount(b->GetRefCount());
        b->SetRefCount(count);
        if (affected != nullptr && b->IsReferenced())
            affected->push_back(static_cast<unsigned>(b->GetId()));
    }
}

void CUndoRecord::ReplayModify(CEntityList& list, bool undo)
{
    SetDeletedFlags(list, m_secondIds, undo ? 1 : 0);
    SetDeletedFlags(list, m_firstIds, undo ? 0 : 1);
    RestoreLineEnds(list, undo);
}

void CUndoRecord::RestoreLineEnds(CEntityList& list, bool undo)
{
    for (const auto& record : m_points) {
        CTavEntity* entity = list.FindById(record->m_nFirstId);
        if (entity == nullptr || entity->GetType() != ENTITY_LINE)
            continue;
        const int which = record->m_nSecondId;
        if (which != 1 && which != 2)
            continue;
        const rxyzcoord_record& p = undo ? record->m_firstPoint : record->m_secondPoint;
        static_cast<CTavLine*>(entity)->SetPoint(which, p.x, p.y, p.z);
    }
}

void CUndoRecord::ReplayGroove(CEntityList& list, bool undo)
{
    CMemberListHolder* contour = nullptr;
    for (const auto& record : m_points) {
        CTavEntity* entity = list.FindById(record->m_nFirstId);
        if (entity != nullptr && entity->GetType() == ENTITY_CONTOUR)
            if (auto* holder = dynamic_cast<CMemberListHolder*>(entity))
                contour = holder;
    }
    if (contour == nullptr)
        return;
    CEntityList& members = contour->GetMemberList();
    SetDeletedFlags(members, m_secondIds, undo ? 1 : 0);
    SetDeletedFlags(members, m_firstIds, undo ? 0 : 1);
}
