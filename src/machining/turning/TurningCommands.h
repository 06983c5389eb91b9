#pragma once
// The Machining menu's contour turning, plain turning and along-part
// commands as a state machine of steps: the tool step, the picks of the
// section on the part (or of the plain region on blank or part), the
// creation of the operation with its defaults, its dialog and the commit.
// The view feeds it the picked points; everything that shows a window
// (the tool sheet, the dialogs) is asked for through the host.
#include <functional>
#include <memory>

#include "geometry/math/MathTypes.h"
#include "machining/framework/commands/CommitOperation.h"
#include "machining/framework/kinds/OperationKind.h"
#include "machining/framework/commands/OperationToolSelection.h"

class CContour;
class CMachContourZeza;
class CTavDefaults;
class CTavDefaultsList;
class CTavEntity;
class CMachiningData;

// What an operation dialog is opened with besides the operation and tool.
struct TurningDialogArgs {
    int commandId = 0;
    int inchUnits = 0;
    CTavDefaults* defaults = nullptr;
    CContour* blank = nullptr;
    // The picked piece of the part contour (contour and along-part kinds).
    CContour* partSection = nullptr;
    int editing = 0;
    // A tool change is needed at the insert position.
    int toolChangeBefore = 0;
    // The material between the picked points (plain kinds).
    double availableX = 0.0;
    double availableZ = 0.0;
    // The operation's toolpath from the values of the dialog, tried when
    // its OK is pressed (the operation holds them; a redefined one is a
    // copy of the sequence's): 0 when it can be made, else the string id of
    // the message that refused it (-1: none). A refusal keeps the dialog
    // open with the values as typed.
    std::function<int(CMachiningData&)> tryValues;
};

// The operation dialogs: each kind has its own, which copies the operation
// into its fields, runs modally and after OK copies them back.
class CTurningDialogs {
public:
    virtual ~CTurningDialogs() = default;
    // The dialog of the kind on the operation; 1 OK, 0 Cancel, and 0 when
    // the kind has no dialog or the operation is not of the class it edits
    // (the new operation is then not made).
    virtual int EditOperation(int kind, CMachiningData& operation, CToolData& tool,
                              const TurningDialogArgs& args) = 0;
};

// The view as the commands see it.
class CTurningCommandHost : public COperationCommitHost {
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
    virtual CTurningDialogs& Dialogs() = 0;
    virtual void SetPrompt(unsigned stringId) = 0;
    // One coordinate is typed for the step ('Z' or 'X'): the entry takes a single value.
    virtual void AskCoordinate(char axis) { (void)axis; }
    virtual void SetInputMode(int mode) = 0;
    // The start marker (style 4, size 20, white) at the point, and taken off.
    virtual void MarkPoint(const rxyzcoord_record& point) = 0;
    virtual void UnmarkPoints() {}
    // A message of the string table (the message service by default).
    virtual void ShowMessageId(unsigned stringId);
};

namespace turningcmd {
// The commands that make the turning kinds carry the kinds' numbers.
constexpr int kContourTurn = opkind::kContourTurn;
constexpr int kContourFace = opkind::kContourFace;
constexpr int kContourTurnAlongPart = opkind::kContourTurnAlongPart;
constexpr int kContourFaceAlongPart = opkind::kContourFaceAlongPart;
constexpr int kPlainTurn = opkind::kPlainTurn;
constexpr int kPlainFace = opkind::kPlainFace;
constexpr int kFinishTurn = opkind::kFinishTurn;
constexpr int kFinishFace = opkind::kFinishFace;
constexpr int kGrooveRadial = opkind::kGrooveRadial;
constexpr int kGrooveFace = opkind::kGrooveFace;
constexpr int kThread = opkind::kThread;
constexpr int kParting = opkind::kParting;
// True for the commands above.
bool IsTurningCommand(int commandId);
// The defaults kind of a command (0 for other ids).
int DefaultsKind(int commandId);
}  // namespace turningcmd

// The corner that closes a plain region between two points on the blank,
// a point of the part: for turning (side 2 external, 3 internal) on the
// part's outermost (2) or innermost (3) radius between the points, nearest
// the smaller x; for facing (side 1 right hand 0, side 0 otherwise) on the
// part's face nearest the points' side, nearest the smaller radius.
rxyzcoord_record FindRegionCorner(const CContour& part, const rxyzcoord_record& start,
                                  const rxyzcoord_record& end, int side);

// The groove kind of a groove contour by the directions its members travel
// (0 external, 1 internal, 2 right face, 3 left face), -1 when it is no
// groove: at most one reversal per axis, travel one way along the other.
int AnalyseGrooveContour(const CContour& contour);

class CTurningCommands {
public:
    explicit CTurningCommands(CTurningCommandHost& host);
    ~CTurningCommands();
    CTurningCommands(const CTurningCommands&) = delete;
    CTurningCommands& operator=(const CTurningCommands&) = delete;

    // The menu handler: ends nothing itself (the view ends a running
    // command first), checks part and blank, then runs step 0.
    void Start(int commandId);
    // The operation tree's redefinition of an operation of the sequence:
    // mode 1 picks its geometry again without its dialog, 2 opens its dialog
    // on the stored geometry, 3 changes its tool. Sets the command's fields;
    // the view then dispatches step 0 (modes 1, 3) or step 1 (mode 2).
    // False for an operation no turning command made.
    bool StartModify(CMachiningData& operation, int operationId, int mode);
    // A pick or typed point; the view has counted the step already.
    void OnStep(const rxyzcoord_record& point, int kind);
    // The tool step: 0 cancelled (the command has ended), 1 the operation
    // was committed directly, 3 go on with the geometry.
    int AcquireOperationTool();
    // The command ended by the view (Done, another command).
    void OnEnded();
    // A drawn start marker taken off the screen.
    void EraseStartMarker();

    // ---- the view's command fields -------------------------------------------------
    int m_nCommand = -1;
    int m_nLastCommand = -1;
    int m_nStep = 0;
    // 0 new; 1 re-pick without dialog; 2 dialog without re-pick; 3 tool.
    int m_nSelectionMode = 0;
    int m_bModifyOperation = 0;
    int m_nModifiedOperationId = 0;
    CMachiningData* m_pModifiedOperation = nullptr;
    int m_nCurrentToolNumber = 0;
    int m_bToolChosen = 0;
    int m_bUseCurrentTool = 0;
    int m_nInsertPositionId = 9999;
    int m_nInsertItemKind = 0;
    int m_nPickedContourId = 0;
    rxyzcoord_record m_ptStart{};
    rxyzcoord_record m_ptEnd{};
    // The other end of the groove's first wall: the groove may start there
    // when the click was nearer the wall's foot.
    rxyzcoord_record m_ptStartOther{};
    // Plain region: 1 the point lies on the part, 2 on the blank.
    int m_nStartOn = 0;
    int m_nEndOn = 0;
    int m_bMarkerDrawn = 0;
    // The groove picked as a whole shape (its entity number), else 0.
    int m_nGrooveEntityId = 0;
    int m_nPickedMemberId = 0;

    // ---- the picking steps of the kinds (each kind's row names its own) --------------
    void ContourStep(const rxyzcoord_record& point);
    void PlainStep(const rxyzcoord_record& point);
    void ThreadStep(const rxyzcoord_record& point);
    void GrooveStep(const rxyzcoord_record& point);
    void PartingStep(const rxyzcoord_record& point);

private:
    // The operation being modified as a contour kind (null for other kinds).
    CMachContourZeza* ModifiedContour() const;
    bool IsModifying() const { return m_bModifyOperation != 0 && m_pModifiedOperation != nullptr; }
    void End();
    void Repeat(unsigned messageId);
    CToolData* CurrentTool();
    CContour* PickedPartContour();
    // The stock in front of the operation (the one modified, else the insert
    // position), as the job's operations leave it: what the dialogs propose
    // their values from, whatever the view shows (a simulation, another
    // operation's preview). Kept until the next call; null without a blank.
    CContour* StockInFront();

    int ContourPickStart(const rxyzcoord_record& point);
    void ContourFinish(const rxyzcoord_record& point);
    int CreateContourOperation(CToolData& tool, CContour& section, CContour* blank);

    void GrooveFinish(const rxyzcoord_record& point);
    int PlainPickPoint(const rxyzcoord_record& point, rxyzcoord_record& out, int& on,
                       int partOnly);
    void PlainFinish();

    // A new operation of the running command's kind, set to its defaults
    // (or to the last operation of the kind with the same tool).
    std::unique_ptr<CMachiningData> NewOperation(const CTavDefaults* defaults, const CToolData& tool);
    // The dialog of the running command's kind on the operation; 0 as Cancel
    // when the kind has none for it.
    int OpenDialog(CMachiningData& operation, CToolData& tool, const TurningDialogArgs& args);
    int Commit(std::unique_ptr<CMachiningData> operation, CToolData* tool);
    OperationCommitState CommitState();
    TurningDialogArgs DialogArgs(CToolData& tool);

    CTurningCommandHost& m_host;
    std::unique_ptr<CContour> m_pStockInFront;
};
