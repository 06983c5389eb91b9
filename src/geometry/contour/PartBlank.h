#pragma once
// The part and blank contours of a turning drawing and the chain services of
// the drawing container: contours made from a chain of picked entities and
// stored by kind, found, replaced, recoloured and drawn with their mirror
// image; chains built from the selection and gaps of chains closed.
//
// The part contour lives on layer 2; the blank on layer 1 as two contours,
// the blank contour itself and the reserved copy (id 99999) that the drawing
// shows.
#include <vector>

#include "geometry/contour/GeometryPrompt.h"
#include "geometry/math/MathTypes.h"
#include "platform/base/DeviceContext.h"

class CContour;
class CEntityList;
namespace platform {
class DrawingTarget;
}
class CTavEntity;

// Kinds of MakeShapeFromChain.
enum : int { SHAPE_KIND_BLANK = 1, SHAPE_KIND_PART = 2, SHAPE_KIND_CONTOUR = 3,
             SHAPE_KIND_FIXTURE = 4 };

// Builds a contour from the chained entities (copies of the lines, arcs,
// undercut contours and groove shapes, with the style, width and colour
// given), checks it with the user and stores it by kind: 1 blank, 2 part,
// 3 a plain contour on the current layer, 4 fixture. The drawing's contour
// chainer is cleared. A new blank replaces the old one only once it is
// accepted, as one undoable step. The result is the new contour's id, or 0
// when the user declined or the shape was refused. The user is asked and
// told through ask (the prompts below); without it every question is
// answered No.
int MakeShapeFromChain(CEntityList& drawing, const std::vector<CTavEntity*>& chain, int commandId,
                       int style, int width, platform::COLORREF colour, int kind,
                       const GeometryPromptHandler& ask = {});

// The prompts of MakeShapeFromChain: a part or blank below the axis (Yes
// trims it to the axis, No declines), a closed shape (refused), and the
// last question before the shape is stored (by kind).
constexpr CGeometryPrompt kPartCrossesAxis{
    40551, "Part shape is crossing the Z axis. Trim to the axis?",
    platform::MB_YESNO | platform::MB_ICONQUESTION};
constexpr CGeometryPrompt kBlankCrossesAxis{
    40693, "Blank shape is crossing the Z axis. Trim to the axis?",
    platform::MB_YESNO | platform::MB_ICONQUESTION};
constexpr CGeometryPrompt kImproperPart{40822, "Improper part shape",
                                        platform::MB_OK | platform::MB_HELP};
// What the user of a closed part is told: the refusal and how to draw a part
// (a tube's closed half-section is the usual case).
constexpr CGeometryPrompt kImproperPartHowToDraw{
    40825,
    "Improper part shape\nA part is an open profile. Draw a shaft from the axis over its outside back "
    "to the axis. Leave one face of a tube open: draw its bore, its front face and its outside, "
    "without the face at the chuck, and pick that profile for the part.",
    platform::MB_OK | platform::MB_HELP};
constexpr CGeometryPrompt kImproperBlank{40823, "Improper blank shape",
                                         platform::MB_OK | platform::MB_HELP};
// What the user of a closed blank is told: a tube or a cored casting is drawn
// with its chuck face open, and the bar dialog cannot make one.
constexpr CGeometryPrompt kImproperBlankHowToDraw{
    46150,
    "Improper blank shape\nA blank is an open profile. For a bar, give its diameter, length and start Z in "
    "Draw > Define blank. Leave one face of a tube or a cored casting open: draw its bore, its front face "
    "and its outside, without the face at the chuck; then, in the wizard, choose Draw blank, \"I will  "
    "construct a blank.\" and pick that profile with Define blank.",
    platform::MB_OK | platform::MB_HELP};
constexpr CGeometryPrompt kImproperContour{40824, "Improper contour",
                                           platform::MB_OK | platform::MB_HELP};
constexpr CGeometryPrompt kCreatePart{50145, "Create part shape ?",
                                      platform::MB_YESNO | platform::MB_ICONQUESTION};
constexpr CGeometryPrompt kCreateBlank{50146, "Create blank shape ?",
                                       platform::MB_YESNO | platform::MB_ICONQUESTION};
constexpr CGeometryPrompt kSaveContour{25080, "Do you want to save it as a contour?",
                                       platform::MB_YESNO | platform::MB_ICONQUESTION};

// The first live contour on the Part layer, or with an id other than 0 the
// live one with that id; null when none.
CContour* GetPartContour(CEntityList& drawing, int id);
// The blank contour takes the members of the given contour and the Blank
// layer's colours; nothing happens without a blank contour.
void SetBlankContour(CEntityList& drawing, const CContour& contour);
// Target takes the members of the given contour and the drawing's Blank
// layer's colours, as the blank contour does.
void CopyAsBlank(CEntityList& drawing, CContour& target, const CContour& contour);
// Recolours the live, unhidden entities of one layer (0: of all layers),
// from each entity's own layer (useGiven 0) or from c1 to c4.
void ApplyLayerColors(CEntityList& drawing, int layerId, int useGiven, platform::COLORREF c1,
                      platform::COLORREF c2, platform::COLORREF c3, platform::COLORREF c4);
// Draws the part (layer 2) and the blank (layer 1: the reserved copy, or
// the other blank entities) each with its mirror image below the axis.
void DrawPartAndBlankMirrored(CEntityList& drawing, platform::DrawingTarget& gl, int useReserved,
                              int drawBlank, int drawPart);
// Draws the contour and its mirror image about the X axis.
void DrawContourAndMirror(platform::DrawingTarget& gl, CContour& contour);

// ---- chains from the selection and gap closing ---------------------------------------

// "Define contour": the picked entities become contours (copies), chain by
// chain, on the current layer, as one undoable step.
void MakeContoursFromSelection(CEntityList& drawing);
// The first live entity of the list that ends at the point (reversed to
// start there unless its start lies nearer in x) or else starts there.
CTavEntity* TakeEntityAt(CEntityList& list, const rxyzcoord_record& p);
// Closes the gaps of a member list: near joints are snapped, wider ones
// moved to the crossing of the carriers, or bridged by a new line.
void JoinChain(CEntityList& list);
// Moves the nearer end of each entity that does not pass through the point
// onto it.
void MeetAtPoint(CTavEntity& a, CTavEntity& b, const rxyzcoord_record& p);
// 1 when every entity starts where the one before it ends (empty: 1).
int IsChained(CEntityList& list);
// The entity of the drawing that turns away from E at its end nearer to P
// (a collinear continuation does not count); its mid point goes to out.
CTavEntity* FindCornerNeighbour(CEntityList& drawing, CTavEntity* e, const rxyzcoord_record& p,
                                rxyzcoord_record& out);
// 1 for two lines on one carrier line, or two arcs on one circle.
int IsSameCarrier(const CTavEntity& a, const CTavEntity& b);
// Consecutive lines that do not meet: the later one starts where the
// earlier ends.
void SnapLineStarts(CEntityList& list);
