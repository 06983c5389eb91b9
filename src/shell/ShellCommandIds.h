#pragma once
// The shell's own commands and pane messages by name: the ids the shell
// registers in the command registry and the messages its panes send.
// Ids are stored in profiles and tool bars: their numbers never change.
// Command ids name menu items, never operation kinds.

namespace cmd {

// Popup menu of the drawing area.
constexpr int kDone = 20291;
constexpr int kCancel = 20292;
constexpr int kSelectAll = 20301;
constexpr int kDeselect = 20299;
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
constexpr int kFilePrint = 57607;
constexpr int kFilePrintDirect = 57608;
constexpr int kFilePrintPreview = 57609;
constexpr int kFilePrintSetup = 57606;
constexpr int kBackupConfiguration = 20250;
constexpr int kRestoreConfiguration = 20251;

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
constexpr int kRedraw = 20002;
constexpr int kViewGeometry = 20279;
constexpr int kViewMachining = 20280;
constexpr int kViewSimulate = 20281;

// NCprogram.
constexpr int kTemporaryDirectory = 20403;

// Toolbar buttons and internal commands.
constexpr int kDynamicZoom = 20313;
constexpr int kDynamicPan = 20314;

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
constexpr int kErrorMessages = 32808;
constexpr int kNCProgramPane = 32809;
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

}  // namespace cmd
