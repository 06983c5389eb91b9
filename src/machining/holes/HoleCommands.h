#pragma once
// The Machining menu's hole commands as a state machine of steps: the tool
// step, the automatic axis hole, the picking of points and point patterns
// (one by one or by window), the holes left out, the completion that
// creates the operation with its defaults and opens its sheet, and the
// commit. The view feeds it the picked points and the end of the
// selection; everything that shows a window is asked for through the host.
#include <memory>
#include <string>
#include <vector>

#include "geometry/math/MathTypes.h"
#include "machining/holes/CMachHoleMachining.h"
#include "machining/framework/commands/CommitOperation.h"
#include "machining/framework/commands/OperationToolSelection.h"
#include "machining/framework/kinds/OperationKind.h"
#include "platform/base/Question.h"

class CContour;
class CTavDefaults;
class CTavDefaultsList;
class CTavEntity;

// What a hole sheet is opened with besides the operation and tool.
struct HoleSheetArgs {
    int commandId = 0;
    int inchUnits = 0;
    CTavDefaults* defaults = nullptr;
    // The drawing's blank contour for the sheets that check the work face
    // against it; null for boring, countersinking and centre drilling.
    CContour* blank = nullptr;
    CWorkSetUp* workSetUp = nullptr;
    // The drawing's part contour, that a tool on the turning axis must not
    // cut into; null without one.
    const CContour* part = nullptr;
};

// The sheet openers: the kind's sheet (by the command id) on the operation,
// copied in before and back only after OK; 1 OK, 0 Cancel.
class CHoleSheets {
public:
    virtual ~CHoleSheets() = default;
    virtual int EditHoleSheet(CMachHoleMachining& operation, CToolData& tool,
                              const HoleSheetArgs& args) = 0;
};

// The view as the hole commands see it.
class CHoleCommandHost : public COperationCommitHost {
public:
    virtual CEntityList& Drawing() = 0;
    virtual COperationList& Operations() = 0;
    virtual CWorkSetUp& WorkSetUp() = 0;
    virtual CTavDefaultsList& Defaults() = 0;
    virtual int InchUnits() const = 0;
    virtual double PickAperture() const = 0;
    // -1 without a blank contour, 0 without a part contour, 1 with both.
    virtual int CheckPartAndBlank() = 0;
    virtual CToolSheetRunner& ToolSheet() = 0;
    virtual CHoleSheets& Sheets() = 0;
    virtual void SetPrompt(unsigned stringId) = 0;
    // 1 point input, 2 object selection, 3 window selection.
    virtual void SetInputMode(int mode) = 0;
    virtual int GetInputMode() const = 0;
    virtual void ShowMessageId(unsigned stringId);
    virtual void ShowMessage(const std::string& text);
    // The command's Yes/No question, answered by whoever runs the command
    // (the view asks the user); true Yes.
    virtual bool Decide(const platform::Question& question) = 0;
    // Several entities under the cursor: the 'nearest entities' list shows
    // them; the user's choice comes back with the next pick.
    virtual void ShowNearestEntities(const std::vector<CTavEntity*>&) {}
    virtual void HideNearestEntities() {}
    // The entity chosen from the list and waiting for the pick (taken once).
    virtual CTavEntity* TakeChosenEntity() { return nullptr; }
    virtual void StartRubberBand(const rxyzcoord_record&) {}
    virtual void StopRubberBand() {}
};

namespace holecmd {
constexpr int kDrilling = opkind::kDrill;
constexpr int kPeckDrilling = opkind::kPeckDrill;
constexpr int kDeepDrilling = opkind::kDeepDrill;
constexpr int kReaming = opkind::kReam;
constexpr int kTapping = opkind::kTap;
constexpr int kBoring = opkind::kBore;
constexpr int kFinishBoring = opkind::kFinishBore;
constexpr int kCounterboring = opkind::kCounterbore;
constexpr int kCountersinking = opkind::kCountersink;
constexpr int kCenterDrilling = opkind::kCentreDrill;
bool IsHoleCommand(int commandId);
// The defaults kind of a command (0 for other ids).
int DefaultsKind(int commandId);
}  // namespace holecmd

class CHoleCommands {
public:
    explicit CHoleCommands(CHoleCommandHost& host);
    ~CHoleCommands();
    CHoleCommands(const CHoleCommands&) = delete;
    CHoleCommands& operator=(const CHoleCommands&) = delete;

    // The menu handler: checks part and blank, then runs step 0.
    void Start(int commandId);
    // The operation tree's modify request: 1 re-pick, 2 values, 3 tool.
    void StartModify(CMachHoleMachining& operation, int operationId, int mode);
    // The step function of every hole command: a pick or typed point (the
    // view has counted the step already).
    void OnStep(const rxyzcoord_record& point, int kind);
    // The picking of the hole commands.
    void PickHolePoints(const rxyzcoord_record& point);
    // The end of the selection: the completion of the running command.
    void CompleteSelection();
    // The tool step: 0 cancelled (the command has ended), 1 committed
    // directly, 3 go on with the geometry.
    int AcquireOperationTool();
    // The command ended by the view (Done, another command).
    void OnEnded();

    // ---- the view's command fields ---------------------------------------------------
    int m_nCommand = -1;
    int m_nLastCommand = -1;
    int m_nStep = 0;
    int m_nSelectionMode = 0;
    int m_bModifyOperation = 0;
    int m_nModifiedOperationId = 0;
    CMachHoleMachining* m_pModifiedOperation = nullptr;
    int m_nCurrentToolNumber = 0;
    int m_bToolChosen = 0;
    int m_bUseCurrentTool = 0;
    int m_nInsertPositionId = 9999;
    int m_nInsertItemKind = 0;
    // The click that filled the nearest entities list.
    rxyzcoord_record m_ptListPick{0.0, 0.0, 0.0};
    rxyzcoord_record m_ptFirst{};
    CSelectedEntityList m_selectedEntities;
    COmittedEntityList m_omittedEntities;
    std::vector<unsigned> m_idList;
    // A new operation's hole on the axis, placed in the drawing when the
    // operation is committed with no hole picked.
    int m_bAxisHolePending = 0;

private:
    void End();
    void Repeat(unsigned messageId);
    void ClearSelection();
    CToolData* CurrentTool();
    bool IsSelected(int entityId) const;
    COmittedEntity* OmittedOf(int entityId);
    void PlaceAxisHole();
    void PickOne(const rxyzcoord_record& point);
    void PickWindow(const rxyzcoord_record& point);
    void PickOmission(const rxyzcoord_record& point);
    // Why the machine cannot drill a pattern's holes; empty when it can.
    std::string RefusalOf(CTavEntity& pattern);
    void TakePattern(CTavEntity& pattern);
    // On a lathe: a pattern that the window from the first corner to this
    // one only partly holds. Its holes in the window are taken, the others
    // left out (or the refusal kept in `refused`); false when none lies in
    // the window.
    bool TakeMembersInWindow(CTavEntity& pattern, const rxyzcoord_record& corner, std::string& refused);
    // The entity under the cursor, or the one chosen from the nearest
    // entities list; point becomes the click that the entity was picked by.
    CTavEntity* EntityUnderCursor(rxyzcoord_record& point, bool& several);
    void FinishOperation();
    int Commit(std::unique_ptr<CMachiningData> operation, CMachiningData* modified,
               CToolData* tool);
    OperationCommitState CommitState();

    // The stock in front of the operation (the one modified, else the insert
    // position), as the job's operations leave it: what the sheets and the
    // axis hole take their values from, whatever the view shows. Kept until
    // the next call; null without a blank.
    CContour* StockInFront();

    CHoleCommandHost& m_host;
    std::unique_ptr<CContour> m_pStockInFront;
};
