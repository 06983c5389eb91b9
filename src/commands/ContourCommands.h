#pragma once
// The contour commands (Auto contour, Interactive contour, Define contour by
// window), the Part and Blank commands built on them (Define part, Define
// blank, Delete part, Delete blank), Explode and Offset contour, as step handlers on the
// command host. What a command needs beyond the drawing (the machining
// sequence, the 'Standard blank' dialog, the wizard) it asks of the hooks
// the shell installs; without hooks those parts are left out.
#include "core/PointRecord.h"

class CCommandHost;
class CEntityList;
class CTavEntity;
class CUndoRecord;
namespace platform {
class DeviceContext;
}

namespace contourcommands {

constexpr int kAutoContour = 20109;
constexpr int kInteractiveContour = 20300;
constexpr int kContourWindow = 20393;
constexpr int kDefinePart = 20337;
constexpr int kDeletePart = 20338;
constexpr int kDefineBlank = 20116;
constexpr int kDeleteBlank = 20353;
constexpr int kExplode = 20090;
constexpr int kOffsetContour = 20024;

// Contour targets: what a finished chain becomes.
enum : int { TARGET_BLANK = 1, TARGET_PART = 2, TARGET_CONTOUR = 3 };

class CContourCommandHooks {
public:
    virtual ~CContourCommandHooks() = default;
    // The document lets the drawing hold several part contours.
    virtual int SeveralPartsAllowed() { return 0; }
    // Every machining operation takes the part contour number.
    virtual void SetPartContourId(int /*id*/) {}
    // Delete part erased the part under the record: the operations lose its
    // number, and what else of the job goes with it joins the record (so
    // one Undo gives all of it back).
    virtual void PartDeleted(CUndoRecord& /*record*/) { SetPartContourId(0); }
    // The machining sequence is computed again (a part and a blank exist).
    virtual void ValidateToolMotions() {}
    // The wizard turns to its page for the target that was finished.
    virtual void ShowWizardPage(int /*target*/) {}
    // The 'Standard blank' dialog on the document's values: 1 OK (values
    // taken), 0 anything else.
    virtual int EditStandardBlank(double& /*diameter*/, double& /*length*/, double& /*startZ*/)
    {
        return 0;
    }
    // "Remove loop back after offset".
    virtual int RemoveLoopBack() { return 1; }

    // What the next finished chain becomes (Define part sets the Part).
    int m_nContourTarget = TARGET_CONTOUR;
};

// The hooks of the running program (not owned); null removes them.
void SetContourCommandHooks(CContourCommandHooks* hooks);
CContourCommandHooks& ContourHooks();

// ---- steps --------------------------------------------------------------------------
void AutoContourStep(CCommandHost& host, rxyzcoord_record point, platform::DeviceContext* dc,
                     int kind);
void InteractiveContourStep(CCommandHost& host, rxyzcoord_record point,
                            platform::DeviceContext* dc, int kind);
void WindowContourStep(CCommandHost& host, rxyzcoord_record point, platform::DeviceContext* dc,
                       int kind);
// Delete part with several parts: each click asks, then deletes the part picked.
void DeletePartStep(CCommandHost& host, rxyzcoord_record point, platform::DeviceContext* dc,
                    int kind);
void ExplodeStep(CCommandHost& host, rxyzcoord_record point, platform::DeviceContext* dc, int kind);
void OffsetContourStep(CCommandHost& host, rxyzcoord_record point, platform::DeviceContext* dc,
                       int kind);
// Delete clamp: the fixture clamp clicked is erased under one undo record.
void DeleteClampStep(CCommandHost& host, rxyzcoord_record point, platform::DeviceContext* dc,
                     int kind);
constexpr int kDeleteClamp = 20026;
// Undo while a contour command chains: the chain steps back. 1 when handled.
int UndoChainStep(CCommandHost& host);

// ---- operations on the drawing (undoable) -----------------------------------------------
// Define blank: the blank contour of the diameter and length from the start Z
// replaces the former blank (reserved copy 99999 included) under one undo
// record (handed out through `record` when given). 1 done, 0 for a diameter
// or length not above 0.
int DefineStandardBlank(CEntityList& drawing, double diameter, double length, double startZ,
                        CUndoRecord** record = nullptr);
// Delete part: every live object of the Part layer (id 0) or the one with
// that id is erased under one undo record. The number of objects erased.
int DeletePart(CEntityList& drawing, int id);
// Delete blank: every live object of the Blank layer (the reserved copy
// 99999 too) is erased under one undo record, which it returns (a record
// without objects when the layer held none).
CUndoRecord* DeleteBlank(CEntityList& drawing);
// Explode: 1 done, 4 referenced, 6 not explodable (layer or type).
int ExplodeEntity(CEntityList& drawing, CTavEntity* entity);
// Offset of the first picked contour: 1 added, 2 invalid distance or
// nothing left, else the offset's failure code.
int OffsetContour(CEntityList& drawing, const rxyzcoord_record& side, double distance,
                  int removeLoops);

// ---- starters' halves the shell calls ---------------------------------------------------
// Delete part without a pick: asks 40554 and deletes the part. 1 when deleted.
int AskAndDeletePart(CCommandHost& host);
// Define blank with the hooks' dialog. 1 when a blank was made (its undo
// record handed out through `record` when given).
int RunDefineBlank(CEntityList& drawing, double& diameter, double& length, double& startZ,
                   CUndoRecord** record = nullptr);

}  // namespace contourcommands
