#pragma once
// The command ids of the main program by name. Every id a menu, toolbar,
// accelerator or status pane carries has its row in the command registry:
// the shell's own table or a subsystem's registration. Ids name menu items,
// resources and stored data, never operation kinds. They live beside the
// registry so that a subsystem's ui library can name the commands it
// registers without reaching into the shell.

namespace cmd {

// Popup menu of the drawing area.
constexpr int kDone = 20291;
constexpr int kCancel = 20292;
constexpr int kSelectAll = 20301;
constexpr int kDeselect = 20299;
// Ends the running selection (the view's context menu and the entry bar).
constexpr int kEndSelection = 20304;
constexpr int kSnapEndOf = 20293;
constexpr int kSnapIntersectionOf = 20294;
constexpr int kSnapCenterOf = 20295;
constexpr int kSnapMidOf = 20296;
constexpr int kSnapTangentTo = 20298;

// File.
constexpr int kFileNew = 57600;
constexpr int kFileOpen = 57601;
constexpr int kFileSave = 57603;
constexpr int kFileSaveAs = 57604;
constexpr int kAppExit = 57665;
constexpr int kRecentFile1 = 57616;
constexpr int kRecentFile2 = 57617;
constexpr int kRecentFile3 = 57618;
constexpr int kRecentFile4 = 57619;
constexpr int kOpenLastFile = 20363;
constexpr int kNewNCProgram = 20406;
constexpr int kOpenNCProgram = 20407;
constexpr int kSaveNCProgram = 20408;
constexpr int kSaveNCProgramAs = 20409;
constexpr int kFilePrint = 57607;
constexpr int kFilePrintDirect = 57608;
constexpr int kFilePrintPreview = 57609;
constexpr int kFilePrintSetup = 57606;
constexpr int kImportDxf = 20252;
constexpr int kImportIges = 20253;
constexpr int kExportDxf = 20254;
constexpr int kImportText = 20230;
constexpr int kExportText = 20226;
constexpr int kFormToolExport = 20272;
constexpr int kFormToolImport = 20273;
constexpr int kReadVersion71File = 20341;
constexpr int kSaveDefaults = 20000;
constexpr int kLoadDefaults = 20001;
constexpr int kBackupConfiguration = 20250;
constexpr int kRestoreConfiguration = 20251;
constexpr int kThreadStandard = 20231;
constexpr int kInstallCustomObjects = 20344;

// Edit of the NC program editor.
constexpr int kEditorUndo = 57643;
constexpr int kEditorCut = 57635;
constexpr int kEditorCopy = 57634;
constexpr int kEditorPaste = 57637;
constexpr int kEditorDelete = 32791;
constexpr int kEditorSelectAll = 32792;
constexpr int kEditorFind = 57636;
constexpr int kEditorFindNext = 32803;
constexpr int kEditorFindReplace = 32804;
constexpr int kEditorGoToLine = 20429;

// View.
constexpr int kZoom = 20003;
constexpr int kZoomAll = 20004;
constexpr int kPreviousView = 20005;
constexpr int kPan = 20017;
constexpr int kZoomLimits = 20275;
constexpr int kHideBasicObjects = 20303;
constexpr int kList = 59410;
constexpr int kDistance = 20022;
constexpr int kRedraw = 20002;
constexpr int kViewGeometry = 20279;
constexpr int kViewMachining = 20280;
constexpr int kViewSimulate = 20281;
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

// Draw, Shapes.
constexpr int kRectangleCenter = 20037;
constexpr int kRectangleCorner = 20142;
constexpr int kRectangleOppositeCorners = 20143;
constexpr int kTrack = 20039;
constexpr int kPolygon = 20038;
constexpr int kSlot = 20023;
constexpr int kRectangularFaceRing = 20043;
constexpr int kCircularFaceRing = 20044;

// Draw, Point pattern.
constexpr int kPointsOnLineEqual = 20029;
constexpr int kPointsOnLineUnequal = 20030;
constexpr int kPointsOnParallelogram = 20031;
constexpr int kPointsOnGrid = 20032;
constexpr int kPointsOnCircle = 20033;
constexpr int kPointsOnArcEqual = 20034;
constexpr int kPointsOnArcUnequal = 20035;
constexpr int kPointsRandom = 20028;
constexpr int kPointsFromFile = 20036;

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
constexpr int kGroove = 20263;
constexpr int kUndercut = 20264;
constexpr int kLabel = 20091;
constexpr int kDefinePart = 20337;
constexpr int kDefineBlank = 20116;
constexpr int kDefineGroove = 20265;
constexpr int kDefineUndercut = 20266;
constexpr int kDefineClamp = 20118;
constexpr int kCustomObjects = 20360;
constexpr int kText = 20054;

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
constexpr int kModifyObject = 20124;
constexpr int kExplode = 20090;
constexpr int kDeleteClamp = 20026;
constexpr int kDeletePart = 20338;
constexpr int kDeleteGroove = 20339;
constexpr int kDeleteUndercut = 20340;
constexpr int kCopyToLayer = 20089;
constexpr int kCopyFromLayer = 20352;
constexpr int kDeleteBlank = 20353;

// Machining, Hole.
constexpr int kCenterDrill = 20436;
constexpr int kDrilling = 20082;
constexpr int kPeckDrilling = 20083;
constexpr int kDeepDrilling = 20084;
constexpr int kBoring = 20087;
constexpr int kCountersinking = 20068;
constexpr int kCounterboring = 20106;
constexpr int kTapping = 20086;
constexpr int kReaming = 20085;
constexpr int kFinishBoring = 20065;
constexpr int kCombinationHole = 20107;
constexpr int kBackSpotface = 20067;

// Machining, Milling.
constexpr int kFaceMill = 20094;
constexpr int kSideMill = 20095;
constexpr int kPocket = 20093;
constexpr int kChamferMill = 20105;
constexpr int kSlotMill = 20114;
constexpr int kSideSlot = 20103;
constexpr int kTSlotMill = 20104;
constexpr int kSpotface = 20066;
constexpr int kHelicalBoring = 20437;
constexpr int kThreadMill = 20092;
constexpr int kCylindricalInterpolation = 20115;
constexpr int kEngrave = 20329;

// Machining, Turning.
constexpr int kPlainTurn = 20171;
constexpr int kPlainFace = 20172;
constexpr int kContourTurn = 20208;
constexpr int kContourFace = 20209;
constexpr int kContourTurnAlongPart = 20207;
constexpr int kContourFaceAlongPart = 20173;
constexpr int kFinishTurn = 20174;
constexpr int kFinishFace = 20175;
constexpr int kThread = 20178;
constexpr int kGrooveRadial = 20176;
constexpr int kGrooveFace = 20177;
constexpr int kParting = 20233;

// Machining, Single motions.
constexpr int kRapidTraverse = 20185;
constexpr int kFeedTraverse = 20186;
constexpr int kCwEndRadius = 20187;
constexpr int kCwCenterEnd = 20188;
constexpr int kCwCenterAngle = 20189;
constexpr int kCcwEndRadius = 20211;
constexpr int kCcwCenterEnd = 20212;
constexpr int kCcwCenterAngle = 20213;
constexpr int kSpindleSpeed = 20274;
constexpr int kFeedRate = 20214;
constexpr int kFeedMode = 20192;
constexpr int kMotionTool = 20191;
constexpr int kTableRotation = 20332;
constexpr int kMachiningPlane = 20333;
constexpr int kWorkCoordinateSystem = 20334;
constexpr int kLocalCoordinateSystem = 20335;
constexpr int kNCBlock = 20193;
constexpr int kComments = 20195;
constexpr int kMiscFunctionStandard = 20194;
constexpr int kMiscFunctionMachine = 20234;
constexpr int kStartOperation = 20216;
constexpr int kEndOperation = 20218;

// Machining, Subprogram.
constexpr int kSubprogramDefine = 20196;
constexpr int kSubprogramDelete = 20228;
constexpr int kSubprogramModify = 20197;
constexpr int kSubprogramCall = 20198;
constexpr int kProfileThreading = 20359;

// Toolpath.
constexpr int kLineMode = 20215;
constexpr int kSolidMode = 20217;
constexpr int kSelectOperation = 20239;
constexpr int kStartSimulation = 20243;
constexpr int kStopSimulation = 20219;
constexpr int kShowFullComponent = 20271;
constexpr int kViewTop = 20182;
constexpr int kViewFront = 20179;
constexpr int kViewLeft = 20180;
constexpr int kViewRight = 20181;
constexpr int kViewBottom = 20183;
constexpr int kViewIsometric = 20184;
constexpr int kNextToolPosition = 20240;
constexpr int kNextTool = 20241;
constexpr int kNextOperationSimulated = 20358;
constexpr int kSimulationEnd = 20310;

// NCprogram.
constexpr int kNCProgram = 20202;
constexpr int kMachine = 20227;
constexpr int kContouring = 20356;
constexpr int kHolePositions = 20357;
constexpr int kNCRapidTraverse = 20055;
constexpr int kNCFeedTraverse = 20056;
constexpr int kNCCircularCw = 20057;
constexpr int kNCCircularCcw = 20058;
constexpr int kToolLayoutSheet = 20355;
constexpr int kTimeStudySheet = 20138;
constexpr int kToolList = 20200;
constexpr int kPowerGraph = 20199;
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
constexpr int kDnc = 20140;
constexpr int kEditor = 20141;
constexpr int kPostprocessorBuilder = 20015;
constexpr int kScript = 20433;
constexpr int kTemporaryDirectory = 20403;
constexpr int kChangePassword = 20261;

// Toolbar buttons and internal commands.
constexpr int kDynamicZoom = 20313;
constexpr int kDynamicPan = 20314;
constexpr int kAccuracy = 20315;
constexpr int kLeaveSimulation = 20242;
constexpr int kEnterSimulation = 20283;
constexpr int kFlipPart = 20361;
constexpr int kRotatePart = 20362;
constexpr int kNextOperation = 20322;
constexpr int kPreviousOperation = 20323;
constexpr int kPrintToolLayoutSheet = 20278;
constexpr int kCloseToolLayoutSheet = 20324;
constexpr int kCompensationType = 20210;
constexpr int kModifyFormTool = 20343;
constexpr int kContourOption1 = 20346;
constexpr int kToolpathSwitch1 = 20347;
constexpr int kToolpathSwitch2 = 20350;
constexpr int kSelectMachine = 20348;
constexpr int kSelectMachineForJob = 20349;
constexpr int kBlank = 20062;
constexpr int kBlankButton = 20424;
constexpr int kToolsButton = 20425;
constexpr int kToolsButton2 = 20426;
constexpr int kToolDatabase = 20016;
constexpr int kSimulationSpeed = 20328;

// The main frame.
constexpr int kOperationView = 20282;
constexpr int kNCProgramView = 20284;
constexpr int kShowWizard = 20311;
constexpr int kToolBars = 20262;
constexpr int kShowWizardStartupHelp = 20268;
constexpr int kShowStartupDialogItem = 20260;
constexpr int kUnnamedFrameCommand = 20225;
constexpr int kTutorials = 20059;
constexpr int kHelp = 57670;
constexpr int kHelpTopics = 57667;
constexpr int kEntryAbsolute = 5459;
constexpr int kEntryRelative = 5460;
constexpr int kEntryPolar = 5461;
constexpr int kContextHelp = 57669;
constexpr int kDefaultHelp = 57671;
constexpr int kSyntax = 32793;
constexpr int kPreferences = 20420;
constexpr int kErrorMessages = 32808;
constexpr int kNCProgramPane = 32809;
constexpr int kTools = 20413;
constexpr int kMachineDataBuilder = 20415;
constexpr int kShowStartupDialog = 20431;
constexpr int kNCProgrammingGuide = 20432;
constexpr int kAppAbout = 20414;
constexpr int kAppAboutMill = 20416;

// Status panes.
constexpr int kPaneX = 25003;
constexpr int kViewPane = 25004;
constexpr int kPaneZ = 25005;
constexpr int kPaneEmpty = 25006;
constexpr int kPaneGrid = 25007;
constexpr int kPaneOrtho = 25008;
constexpr int kPaneSnap = 25009;
constexpr int kPaneLine = 104;
constexpr int kPaneColumn = 105;

// Private messages of the panes (WM_USER + n).
constexpr int kWmUser = 0x0400;
constexpr int kPaneEditItem = kWmUser + 101;
constexpr int kPaneDeleteItem = kWmUser + 102;
constexpr int kPaneSetInsertPosition = kWmUser + 103;
constexpr int kPaneEditWorkSetUp = kWmUser + 104;
constexpr int kPaneChangeTool = kWmUser + 105;
constexpr int kPaneShowTool = kWmUser + 106;
constexpr int kPaneSimulationStatus = kWmUser + 117;
constexpr int kPanePreview = kWmUser + 118;
constexpr int kPaneStatusTexts = kWmUser + 119;
constexpr int kPaneMachiningLocations = kWmUser + 125;

// Working modes of the view.
constexpr int kModeGeometry = 0;
constexpr int kModeMachining = 1;
constexpr int kModeToolpath = 2;

}  // namespace cmd
