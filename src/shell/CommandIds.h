#pragma once
// Command ids of the main view and the document that the shell's own code
// names, and the private messages of the panes. The full list of ids that
// the view answers is the command table (CommandMap.cpp).

namespace cmd {

// Popup menu of the drawing area.
constexpr int kDone = 20291;
constexpr int kCancel = 20292;

// View.
constexpr int kZoom = 20003;
constexpr int kZoomAll = 20004;
constexpr int kPan = 20017;
constexpr int kDistance = 20022;
constexpr int kList = 59410;
constexpr int kDynamicZoom = 20313;
constexpr int kDynamicPan = 20314;
constexpr int kRotatePart = 20362;

// Draw and Edit commands that the input code treats specially.
constexpr int kLinePointPoint = 20041;
constexpr int kMultiline = 20042;
constexpr int kLineHorizontal = 20159;
constexpr int kLineVertical = 20160;
constexpr int kText = 20054;
constexpr int kQuickShaft = 20267;
constexpr int kFitCurve = 20351;
constexpr int kNurbsFit = 20439;
constexpr int kErase = 20071;
constexpr int kBreak = 20072;
constexpr int kTrim = 20073;
constexpr int kExtend = 20074;
constexpr int kMove = 20075;
constexpr int kRotate = 20076;
constexpr int kMirror = 20077;
constexpr int kScale = 20078;
constexpr int kCopyToLayer = 20089;
constexpr int kModifyObject = 20124;
constexpr int kCopy = 20125;
constexpr int kCopyFromLayer = 20352;
constexpr int kEngrave = 20329;
constexpr int kFormToolExport = 20272;

// Simulation and shop documents.
constexpr int kStartSimulation = 20243;
constexpr int kToolLayoutSheet = 20355;

// Document commands.
constexpr int kFileNew = 57600;
constexpr int kFileSave = 57603;
constexpr int kOpenLastFile = 20363;
constexpr int kSaveDefaults = 20000;
constexpr int kLoadDefaults = 20001;
constexpr int kTools = 20413;
constexpr int kSyntax = 32793;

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
