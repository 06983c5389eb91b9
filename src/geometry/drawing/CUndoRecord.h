#pragma once
// One step of the drawing's undo history: which entities a command created,
// erased or replaced, and for edits in place the saved line ends or the pairs
// of ids that the transforms swap. Entities are never destroyed by commands,
// so replaying a record only flips deleted flags, swaps ids or puts saved
// points back.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/ArcRecords.h"
#include "core/PointRecord.h"
#include "platform/base/Object.h"

class CEntityList;
class CPointList;
class CTavEntity;

class CUndoRecord : public platform::Object {
public:
    // Replay directions: the Edit/Undo and Edit/Redo command ids.
    enum : int { REPLAY_UNDO = 20081, REPLAY_REDO = 20102 };

    CUndoRecord(int commandId, int layerId);
    ~CUndoRecord() override;
    CUndoRecord(const CUndoRecord&) = delete;
    CUndoRecord& operator=(const CUndoRecord&) = delete;

    // Appends the entity's id to the first (second) ids; unless keep is not 0
    // the entity's deleted flag becomes deletedFlag.
    void AddId(CTavEntity* entity, int deletedFlag, int keep = 0);
    void AddId2(CTavEntity* entity, int deletedFlag, int keep = 0);
    void CreatePointList(int firstId, const rxyzcoord_record& first,
                         const rxyzcoord_record& second, int secondId);
    void CreateIdRecord(int id);

    // A step of another part of the job (its operation sequence) kept in the
    // drawing's history, so that Edit/Undo and Redo take the job's steps and
    // the drawing's in the order they were made. The replay answers false
    // when the step can no longer be replayed (what it changed was changed
    // by other means since).
    using OutsideReplay = std::function<bool(int direction)>;
    void SetOutsideReplay(OutsideReplay replay) { m_outside = std::move(replay); }
    bool IsOutside() const { return static_cast<bool>(m_outside); }
    bool ReplayOutside(int direction) const { return m_outside && m_outside(direction); }

    // What else of the job a drawing step changed (Delete blank marks the
    // set-up's blank to be defined again): played with the record's own
    // replay, so one Undo or Redo takes back or makes again all of the step.
    using Companion = std::function<void(int direction)>;
    void SetCompanion(Companion companion) { m_companion = std::move(companion); }

    // direction REPLAY_UNDO or REPLAY_REDO. Ids of entities that swapped ids
    // while machining refers to them are appended to affected (may be null).
    void Replay(CEntityList& list, int direction, std::vector<unsigned>* affected);

    int GetCommandId() const { return m_nCommandId; }
    int GetLayerId() const { return m_nLayerId; }
    const std::vector<unsigned>& GetFirstIds() const { return m_firstIds; }
    const std::vector<unsigned>& GetSecondIds() const { return m_secondIds; }
    const std::vector<std::unique_ptr<CPointList>>& GetPointRecords() const { return m_points; }

private:
    enum class Handler { none, toggle, edit, transform, modify, groove };
    static Handler HandlerFor(int commandId);

    void ReplayToggle(CEntityList& list, bool undo);
    void ReplayEdit(CEntityList& list, bool undo);
    void ReplayTransform(CEntityList& list, bool undo, std::vector<unsigned>* affected);
    void ReplayModify(CEntityList& list, bool undo);
    void ReplayGroove(CEntityList& list, bool undo);
    // Sets the deleted flag of every entity of the id list found in list.
    static void SetDeletedFlags(CEntityList& list, const std::vector<unsigned>& ids, int flag);
    static std::vector<CTavEntity*> EntitiesToFlag(CEntityList& list,
                                                   const std::vector<unsigned>& ids, int flag);
    // Puts the saved line ends back: the first points on undo, the second on redo.
    void RestoreLineEnds(CEntityList& list, bool undo);

    int m_nCommandId;
    int m_nLayerId;
    std::vector<unsigned> m_firstIds;
    std::vector<unsigned> m_secondIds;
    std::vector<std::unique_ptr<CPointList>> m_points;
    OutsideReplay m_outside;
    Companion m_companion;
};
