#pragma once
// Modify object: the pick of one object and its hand-over to the modifier
// of its class, and the modifiers of lines, arcs, contours, splines and
// texts. The windows these modifiers open (the property choice, the colour
// dialog, the spline popup, the 'Text' dialog) and the text that follows
// the cursor are asked of CModifyObjectDialogs, which the view implements
// and tests implement without a window.
#include <memory>

#include "commands/ObjectModifiers.h"
#include "core/ArcRecords.h"
#include "core/PointRecord.h"
#include "platform/base/DeviceContext.h"

class CCommandHost;
class CTavEntity;
class CTextTTFSettings;

namespace modifyobject {

enum : int { kModifyObject = 20124 };

// The choices of 'Select property to modify', in the order of its buttons.
enum : int {
    kEditEndPoint = 0,
    kEditCenterPoint = 1,
    kEditRadius = 2,
    kChangeColor = 3,
    kChangeStyle = 4,
    kChangeThickness = 5,
};

// The items of the spline popup.
enum : int { kSplineInsert = 1, kSplineRelocate = 2, kSplineRemove = 3, kSplineDone = 4, kSplineCancel = 5 };

class CModifyObjectDialogs {
public:
    virtual ~CModifyObjectDialogs() = default;
    // 'Select property to modify' for an object of this type code: IDOK
    // with the choice (and for "Edit radius" the radius), else IDCANCEL.
    virtual int SelectProperty(int entityType, int fullCircle, int& choice, double& value) = 0;
    // The colour dialog preset with the colour: 1 and the chosen colour, 0
    // when cancelled.
    virtual int ChooseColor(platform::COLORREF& colour) = 0;
    // The spline popup: the code of the item clicked (1 to 5).
    virtual int SplinePointPopup() = 0;
    // The 'Text' dialog preset with the settings: IDOK with the new ones.
    virtual int EditText(CTextTTFSettings& settings) = 0;
    // 1 when the document works in inches.
    virtual int IsInchDocument() const { return 0; }
    // The new text that follows the cursor until it is placed; the host
    // keeps it (null takes it off). Returns the text kept.
    virtual CTavEntity* PlaceText(std::unique_ptr<CTavEntity> text) = 0;
    // Gives back the text that follows the cursor (null when none).
    virtual std::unique_ptr<CTavEntity> TakePlacedText() = 0;
};

// The dialogs of the running view (tests install their own); null: none.
void SetDialogs(CModifyObjectDialogs* dialogs);
CModifyObjectDialogs* GetDialogs();

// What the view draws while the command waits: the type of the object of
// the last step, and the arc preview of an arc being reshaped.
struct ModifyState {
    int modifiedType = 0;
    int modifyFeedback = 0;  // 2 while an arc is reshaped
    int arcEditMode = 0;     // 1 start, 2 end, 3 centre
    int splinePointOp = 0;   // 1 insert, 2 relocate, 3 remove
    int removeFailed = 0;
};
ModifyState& State();

// The part of the starter that the view does not do itself: state, pick
// input and prompt 50152.
void Begin(CCommandHost& host);
// The step handler: the pick at step 1, then the modifier of the object.
void ModifyObjectStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc, int kind);

// The arc that the next step of an arc reshape makes with the cursor as its
// point; 0 when no arc is being reshaped.
int PreviewArc(const CCommandHost& host, const rxyzcoord_record& cursor, arctype_record& arc);

void ModifyLine(CCommandHost& host, CTavEntity* object, const rxyzcoord_record& p,
                platform::DeviceContext* dc, int kind);
void ModifyArc(CCommandHost& host, CTavEntity* object, const rxyzcoord_record& p,
               platform::DeviceContext* dc, int kind);
void ModifyContour(CCommandHost& host, CTavEntity* object, const rxyzcoord_record& p,
                   platform::DeviceContext* dc, int kind);
void ModifySpline(CCommandHost& host, CTavEntity* object, const rxyzcoord_record& p,
                  platform::DeviceContext* dc, int kind);
void ModifyText(CCommandHost& host, CTavEntity* object, const rxyzcoord_record& p,
                platform::DeviceContext* dc, int kind);

// Registers the modifiers of lines, arcs, contours, splines and texts.
void RegisterDrawingModifiers();

}  // namespace modifyobject
