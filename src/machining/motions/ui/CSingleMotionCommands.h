#pragma once
// The commands of the menus Machining > Single motions and Subprogram: each
// makes its record through its dialog (or changes an existing one in modify
// mode), stores it in the machining sequence at the insert position or in
// the subprogram being defined, and generates its toolpath at once. The
// motion commands take points and arcs from the drawing through a pick step.
#include <memory>
#include <string>
#include <vector>

#include "core/PointRecord.h"
#include "machining/motions/ui/CMotionCommandHost.h"

class CMachiningBase;
class COmittedEntity;
class CSelectedEntity;
class CSubProgramHoles;
class CSingleMotion;
class CSubProgramMotions;
class CSubprogramMotionsDlg;

namespace motioncmd {
// Command ids.
enum : int {
    kRapid = 20185, kFeed = 20186, kArcCwEndRadius = 20187, kArcCwCentreEnd = 20188, kArcCwCentreAngle = 20189,
    kArcCcwEndRadius = 20211, kArcCcwCentreEnd = 20212, kArcCcwCentreAngle = 20213,
    kSpindleSpeed = 20274, kFeedRate = 20214, kFeedMode = 20192, kCompensation = 20210, kTool = 20191,
    kTableRotation = 20332, kMachiningPlane = 20333, kWorkCoords = 20334, kLocalCoords = 20335,
    kNCBlock = 20193, kComments = 20195, kMiscStandard = 20194, kMiscMachine = 20234,
    kStartOperation = 20216, kEndOperation = 20218,
    kSubprogramDefine = 20196, kSubprogramModify = 20197, kSubprogramDelete = 20228, kSubprogramCall = 20198,
};
}  // namespace motioncmd

// Values entered or picked before a motion dialog opens, in the machine's
// order (X first, Z second); unset values hold -999999.999.
struct PendingMotion {
    double end[3] = {-999999.999, -999999.999, -999999.999};
    double centre[3] = {-999999.999, -999999.999, -999999.999};
    double radius = 0.0;
    double angle = 0.0;
};

class CSingleMotionCommands {
public:
    explicit CSingleMotionCommands(CMotionCommandHost& host);
    ~CSingleMotionCommands();

    // Runs a command of the two menus; false for an id that is not one.
    bool Run(int commandId);
    // Runs the command of an existing record in modify mode.
    void ModifySingleMotion(CSingleMotion& record);
    // The point step of the motion commands: kind 1 typed, 2 a click.
    void OnMotionPointStep(const rxyzcoord_record& point, int commandId, int kind);
    // The pick steps of Define and Modify for a subprogram of hole
    // positions: step 1 picks a point pattern, step 2 leaves one of its
    // points out. Takes the view's raised input step and returns the step
    // the view keeps.
    int SubProgramPickStep(const rxyzcoord_record& point, int step);
    // Back to the main sequence; the motion list dialog closes.
    void EndSubprogramDefinition();
    // The view's end of input clears the modify mode.
    void OnInputEnded() { m_nModify = 0; }

    // Update rules of Start and End operation.
    bool CanStartOperation() const;
    bool CanEndOperation() const;

    // The view's state that the commands share.
    int m_nInsertionTarget = 0;  // 1: the subprogram being defined
    int m_nInsertPosition = 9999;
    int m_nSubprogramInsertPosition = 0;
    int m_nSubprogramId = 0;
    int m_nModify = 0;
    int m_nRecordId = 0;
    int m_nCurrentCommand = -1;
    int m_nLastCommand = -1;
    int m_nFeedModeInEffect = 0;
    int m_nOperationOpen = 0;
    PendingMotion m_pending;
    // The pick lists of a subprogram of hole positions.
    std::vector<std::unique_ptr<CSelectedEntity>> m_selected;
    std::vector<std::unique_ptr<COmittedEntity>> m_omitted;
    std::vector<int> m_pickedIds;
    int m_nSelectionMade = 0;
    rxyzcoord_record m_lastPoint{0.0, 0.0, 0.0};
    CSubprogramMotionsDlg* MotionListDialog() const { return m_pListDialog.get(); }

private:
    bool RunMotion(int commandId);
    bool RunParameter(int commandId);
    void RunTool();
    void RunEndOperation();
    void SubprogramDefine();
    void SubprogramModify();
    void SubprogramDelete();
    void SubprogramCall();

    bool Prerequisites(bool needsSpindle);
    CSubProgramMotions* CurrentSubprogram() const;
    CSingleMotion* FindRecord() const;
    void FindFeedModeInEffect(const CSingleMotion* record);
    // Stores a new or changed record and generates its toolpath.
    void Store(std::unique_ptr<CSingleMotion> created, CSingleMotion& record, CToolData* tool = nullptr);
    void Generate(CSingleMotion& record, CToolData* tool);
    const CMachiningBase* PreviousItem(const CSingleMotion& record) const;
    rxyzcoord_record ReferencePosition() const;
    void ClearPending();
    bool Diameter() const;
    void ClearPickLists();
    // The pick lists from a subprogram of hole positions; marked in the drawing.
    void TakeHolePositions(CSubProgramHoles& holes);
    // The subprogram of hole positions being defined holds what was picked.
    void StoreHolePositions();
    void OpenMotionList(CSubProgramMotions& subprogram, int commandId, const std::string& name);

    CMotionCommandHost& m_host;
    MiscFunctionChoices m_functions;
    std::unique_ptr<CSubprogramMotionsDlg> m_pListDialog;
};
