#pragma once
// The Geometry mode's drawing, contour and editing commands by name: the ids this library registers
// in the command registry.
// Ids are stored in profiles and tool bars: their numbers never change.
// Command ids name menu items, never operation kinds.

namespace cmd {

// Popup menu of the drawing area.
// Ends the running selection (the view's context menu and the entry bar).
constexpr int kEndSelection = 20304;

// View.
constexpr int kHideBasicObjects = 20303;
constexpr int kList = 59410;
constexpr int kDistance = 20022;
constexpr int kLayers = 20277;
constexpr int kPickCoordinate = 20229;

// Draw, Line.
constexpr int kLinePointPoint = 20041;
constexpr int kLinePerpendicularPoint = 20088;
constexpr int kLinePerpendicularLength = 20168;
constexpr int kLinePerpendicularTangent = 20156;
constexpr int kLineTangentTangent = 20045;
constexpr int kLinePointTangent = 20155;
constexpr int kLineTangentAngle = 20157;
constexpr int kLinePointAngle = 20158;
constexpr int kLineHorizontal = 20159;
constexpr int kLineVertical = 20160;
constexpr int kLineParallel = 20111;
constexpr int kLineInfinite = 20170;

// Draw, Arc.
constexpr int kArc3Points = 20144;
constexpr int kArcStartCenterEnd = 20048;
constexpr int kArcStartCenterAngle = 20046;
constexpr int kArcStartCenterChord = 20049;
constexpr int kArcStartEndAngle = 20145;
constexpr int kArcStartEndDirection = 20146;
constexpr int kArcStartEndRadius = 20047;
constexpr int kArcTangentRadiusSemicircle = 20147;
constexpr int kArcTangentPointRadius = 20148;
constexpr int kArcTangentTangentRadius = 20149;
constexpr int kArcCenterRadiusAngles = 20150;
constexpr int kArcStartRadiusAngles = 20151;
constexpr int kArcEndRadiusAngles = 20152;
constexpr int kArcParallel = 20166;

// Draw, Circle.
constexpr int kCircleCenterRadius = 20050;
constexpr int kCircleCenterDiameter = 20190;
constexpr int kCircle2Points = 20052;
constexpr int kCircle3Points = 20051;
constexpr int kCircleTangentTangentRadius = 20053;
constexpr int kCircleTangentPointRadius = 20153;
constexpr int kCirclePointPointRadius = 20154;
constexpr int kCircleParallel = 20169;

// Draw, Define contour.
constexpr int kInteractiveContour = 20300;
constexpr int kAutoContour = 20109;
constexpr int kOffsetContour = 20024;
constexpr int kContourWindow = 20393;
constexpr int kContourRadius = 20438;

// Draw.
constexpr int kMultiline = 20042;
constexpr int kRadius = 20069;
constexpr int kChamfer = 20070;
constexpr int kFitCurve = 20351;
constexpr int kNurbsFit = 20439;
constexpr int kQuickShaft = 20267;
constexpr int kLabel = 20091;
constexpr int kDefinePart = 20337;
constexpr int kDefineGroove = 20265;
constexpr int kDefineUndercut = 20266;

// Edit.
constexpr int kUndo = 20081;
constexpr int kRedo = 20102;
constexpr int kErase = 20071;
constexpr int kBreak = 20072;
constexpr int kTrim = 20073;
constexpr int kTrimToAxis = 20269;
constexpr int kExtend = 20074;
constexpr int kExtendToAxis = 20270;
constexpr int kMove = 20075;
constexpr int kRotate = 20076;
constexpr int kCopy = 20125;
constexpr int kMirror = 20077;
constexpr int kScale = 20078;
constexpr int kExplode = 20090;
constexpr int kDeleteClamp = 20026;
constexpr int kDeletePart = 20338;
constexpr int kDeleteGroove = 20339;
constexpr int kDeleteUndercut = 20340;
constexpr int kCopyToLayer = 20089;
constexpr int kCopyFromLayer = 20352;
constexpr int kDeleteBlank = 20353;

// Machining, Subprogram.
constexpr int kProfileThreading = 20359;

// NCprogram.
constexpr int kGrid = 20161;
constexpr int kOrtho = 20163;
constexpr int kSnap = 20164;
constexpr int kAxis = 20165;
constexpr int kGridSize = 20162;
constexpr int kLimits = 20006;
constexpr int kSnapSettings = 20245;
constexpr int kMaskSettings = 20302;
constexpr int kAperture = 20167;
constexpr int kCircleResolution = 20007;
constexpr int kSelectedObjectColor = 20009;
constexpr int kContourOptions = 20336;

// Toolbar buttons and internal commands.
constexpr int kAccuracy = 20315;
constexpr int kContourOption1 = 20346;
constexpr int kBlank = 20062;
constexpr int kBlankButton = 20424;

}  // namespace cmd
