#pragma once
// The document's machining job: the ordered sequence of operations and
// single motions, the tools they use and the subprograms they call, with
// numbering, look-ups, tool bookkeeping and modification flags.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "machining/framework/operations/CMachiningBase.h"
#include "machining/framework/operations/CSubProgramEntry.h"
#include "machining/framework/setup/CMachiningFaceList.h"
#include "platform/base/Object.h"

class CMachiningData;
struct CCuttingDataRecord;
class COpenGL;
class CToolData;
class CWorkSetUp;

namespace platform {
class ClassRegistry;
}

using COperationSequence = std::vector<std::unique_ptr<CMachiningBase>>;
using CDocumentToolList = std::vector<std::unique_ptr<CToolData>>;
using CDocumentSubProgramList = std::vector<std::unique_ptr<CSubProgramEntry>>;

class COperationList : public platform::Object {
    TAVO_DECLARE_SERIAL(COperationList)
public:
    enum : int { APPEND = 9999 };
    // Motion types of single motions that the list looks at.
    enum : int {
        MOTION_SUBPROGRAM_CALL = 0,
        MOTION_SPINDLE_SPEED = 1,
        MOTION_FEED_RATE = 3,
        MOTION_TOOL = 6,
        MOTION_START_OF_OPERATION = 11,
        MOTION_END_OF_OPERATION = 12,
        MOTION_FEED = 13,
        MOTION_RAPID = 14,
        MOTION_CIRCULAR = 15,
    };

    COperationList();
    ~COperationList() override;
    COperationList(const COperationList&) = delete;
    COperationList& operator=(const COperationList&) = delete;

    void Serialize(platform::Archive& ar) override;

    // ---- insertion and deletion ----------------------------------------------
    int InsertOperation(std::unique_ptr<CMachiningBase> item, int beforeId);
    int DeleteOperation(int id);
    // Moves item `id` in front of item `beforeId` (APPEND: to the end),
    // keeping its id; 0 when either is not in the sequence.
    int MoveOperation(int id, int beforeId);
    // Rewrites the sequence in one pass: every item that `drop` names leaves
    // it (as DeleteOperation lets one go), and each placed item goes in
    // right after the item it names, which may be one that leaves. Placed
    // items must name their items in sequence order; they take sequence ids
    // in the order given.
    struct PlacedItem {
        const CMachiningBase* after = nullptr;
        std::unique_ptr<CMachiningBase> item;
    };
    void ReplaceItems(const std::function<bool(const CMachiningBase&)>& drop, std::vector<PlacedItem> placed);
    // The sequence's items as the job file keeps them (no toolpaths), and
    // read back in place of the items it holds: the tools and subprograms
    // stay with their numbers, the use counts of both follow. 0 when the
    // bytes do not read.
    std::vector<unsigned char> SequenceSnapshot();
    int RestoreSequence(const std::vector<unsigned char>& snapshot);
    // Closes an open group of single motions with an end-of-operation motion,
    // created by its class name from the registry.
    void AddEndOfOperationIfOpen(const platform::ClassRegistry* registry = nullptr);
    // Takes ownership of a tool that is not yet in the list.
    int AddTool(CToolData* tool);
    // A tool a command entered for an operation it is still making, and the
    // next tool number before it came: EndToolAttempts keeps it when an
    // item uses it by then, else takes it and its number back.
    void NoteToolOfAttempt(int number, int nextNumberBefore);
    // At a command's end: the tools of its attempts that no item of the
    // sequence or of a subprogram uses leave the list. 1 when one left.
    int EndToolAttempts();
    int DeleteTool(int number);
    void ReplaceTool(std::unique_ptr<CToolData> newTool);
    int AddSubProgram(std::unique_ptr<CSubProgramEntry> subprogram);
    void DeleteAll();
    void SetNextToolNumber(int number) { m_nNextToolNumber = number; }
    void AddSelectedLocations(const CWorkSetUp& setUp, const std::vector<int>& locationIds);
    // Drops deleted machining locations from every operation (the location
    // sheet promised it when it asked before deleting). Returns the number of
    // operations changed; the list is marked modified when there is one.
    int RemoveMachiningLocations(const std::vector<std::int32_t>& locationIds);
    void RecountToolUses();
    // Each subprogram counts the calls of it that the sequence holds.
    void RecountSubProgramUses();
    // Operation `id` takes tool `toolNumber` of the list; with `following`
    // so do the operations behind it that used its old tool, up to the first
    // operation with another tool. The tools' use counts follow; the
    // operations that changed are marked to be generated again. Returns how
    // many changed: 0 (nothing changed) when `id` is no machining operation
    // or the tool is not the list's.
    int GiveOperationTool(int id, int toolNumber, bool following);

    // ---- look-ups -------------------------------------------------------------
    CMachiningBase* FindOperation(int id) const;
    CToolData* FindTool(int number) const;
    CSubProgramEntry* FindSubProgram(int id) const;
    CMachiningBase* GetFirstOperation() const;
    CMachiningBase* GetLastOperation() const;
    CMachiningBase* GetNextOperation(const CMachiningBase* item) const;
    CMachiningBase* GetPreviousOperation(const CMachiningBase* item) const;
    int GetItemPosition(const CMachiningBase* item) const;
    CMachiningBase* FindPrecedingItem(int id, int kind) const;
    CMachiningBase* FindNextItemOfKind(int id, int kind) const;
    CMachiningData* FindLastOperationOfType(int type, int toolNumber) const;
    CToolData* GetToolOfOperation(int id, const CMachiningBase* item) const;
    CToolData* GetToolAtOperation(int id) const;
    int IsToolChangeNeeded(int toolNumber, int positionId, const CMachiningBase* item) const;
    CToolData* GetFirstTool() const;
    CToolData* GetNextTool(const CMachiningBase* item) const;
    int IsSpindleSpeedSpecified() const;
    int IsFeedRateSpecified() const;
    int IsInOperationBlock(int id) const;

    // ---- flags -----------------------------------------------------------------
    void SetModified(int value);
    // After a save: the list is no longer modified, but what its shop
    // documents and display still have to rebuild stays marked.
    void ClearModified() { m_nModified = 0; }
    int IsModified() const { return m_nModified; }
    void SetRecomputeFlag(int value) { m_nRecompute = value; }
    int GetRecomputeFlag() const { return m_nRecompute; }
    void SetReportFlag(int value) { m_nReport = value; }
    int GetReportFlag() const { return m_nReport; }
    void SetRefreshFlag(int value) { m_nRefresh = value; }
    int GetRefreshFlag() const { return m_nRefresh; }

    // ---- broadcasts --------------------------------------------------------------
    int SetDisplayFlag(int value);
    void AccumulateExtents(rxyzcoord_record& minCorner, rxyzcoord_record& maxCorner,
                           CLDrawState& state);
    void ClearSubProgramMarks();
    void DeleteToolDisplayLists(COpenGL& gl);
    // Fills the cutting data of every operation with a tool and hands it to
    // the operation's power-graph values.
    void PrepareCuttingData(CCuttingDataRecord& record, double documentValue);
    // Every machining operation takes the number as its part contour; 1.
    int SetPartContourId(int id);

    // ---- the lists -----------------------------------------------------------------
    const COperationSequence& GetSequence() const { return m_sequence; }
    CDocumentToolList& GetTools() { return m_tools; }
    const CDocumentToolList& GetTools() const { return m_tools; }
    CDocumentSubProgramList& GetSubPrograms() { return m_subprograms; }
    int GetNextSequenceId() const { return m_nNextSequenceId; }
    int GetNextToolNumber() const { return m_nNextToolNumber; }
    int GetNextSubProgramId() const { return m_nNextSubProgramId; }

    static bool IsOperation(const CMachiningBase& item);
    static bool IsMotionOfType(const CMachiningBase& item, int motionType);

private:
    std::size_t IndexOf(int id) const;
    int ToolNumberOf(const CMachiningBase& item) const;
    CToolData* ToolOfCall(const CMachiningBase& item) const;
    bool IsToolUsed(int number) const;

    struct ToolAttempt {
        int number;
        int nextBefore;
        int nextAfter;
    };
    std::vector<ToolAttempt> m_toolAttempts;

    COperationSequence m_sequence;
    CDocumentToolList m_tools;
    CDocumentSubProgramList m_subprograms;
    CMachiningFaceList m_machiningFaces;
    std::int32_t m_nNextSequenceId = 1;
    std::int32_t m_nNextToolNumber = 1;
    std::int32_t m_nReserved = 0;
    std::int32_t m_nNextSubProgramId = 1;
    std::int32_t m_nModified = 0;
    std::int32_t m_nRecompute = 1;
    std::int32_t m_nReport = 1;
    std::int32_t m_nRefresh = 1;
};
