#include "shell/CommandTable.h"
// The subsystems' registrations.
#include "commands/patterns/ui/PatternCommandsUi.h"
#include "commands/ui/ModifyObjectUi.h"
#include "commands/ui/TextCommandUi.h"
#include "tools/editor/ui/ToolDatabaseCommand.h"
#include "commands/undercuts/ui/UndercutCommands.h"
#include "machining/holes/ui/HoleCommandsUi.h"
#include "machining/motions/ui/SingleMotionCommandsUi.h"
#include "ncmode/ui/NCModeCommandsUi.h"
#include "machining/turning/ui/TurningCommandsUi.h"
// shell2
#include "shell/CBackupFilesDlg.h"
#include "shell/CChangePasswordDlg.h"

#include <unordered_map>

#include "shell/CMainFrame.h"
#include "shell/CTAVOApp.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVONCProgramPage.h"
#include "shell/CTAVOView.h"
#include "platform/ui/CommandIds.h"
#include "shell/CommandMap.h"
#include "shell/DrawCommands.h"
// Shapes.
#include "shell/ShapeCommandGlue.h"
#include "shell/ViewDrawingTools.h"
#include "commands/ArcCommands.h"
#include "commands/CircleCommands.h"
#include "commands/LineCommands.h"
// Edit commands of the drawing.
#include "commands/ContourRadiusCommand.h"
#include "commands/EditCommands.h"
#include "commands/FilletChamferCommands.h"
#include "commands/LayerCopyCommands.h"
#include "commands/TransformCommands.h"
#include "shell/EditCommandStarters.h"
#include "commands/ParallelCommands.h"
#include "commands/TangentCommands.h"
#include "shell/ConstructionCommands.h"
#include "shell/UpdateRules.h"
#include "shell/SimulationHosting.h"
// Point patterns.
// Contours, part and blank.
#include "shell/ContourCommandGlue.h"
#include "shell/PickCoordinateGlue.h"
// NC generation and scripting (ncgen).
#include "shell/NCGenerationGlue.h"
// documents: shop documents and the version 7.1 reader.
#include "shell/DocumentsGlue.h"
#include "shell/ToolLayoutSheetMode.h"  // layout
#include "shell/PowerGraphGlue.h"
// shella: small drawing commands, document commands, Contouring, form tools.
#include "shell/SmallDrawingCommands.h"
#include "shell/NCContouring.h"
#include "shell/FormToolCommands.h"
// shellb
#include "shell/NCProgramFileCommands.h"
#include "shell/CSetTempDirDlg.h"
// shellmisc
#include "shell/PrintWithoutDialog.h"

namespace detail_commandtable {

namespace ur = updaterules;
namespace sh = simulationhost;
// Edit commands of the drawing.
namespace es = editstarters;
namespace ec = editcommands;
namespace fc = filletchamfer;
namespace lc = layercopy;
namespace tc = transformcommands;
namespace cc = constructioncommands;
// Shapes.
namespace sg = shapecommandglue;
// Point patterns.
// Contours, part and blank.
namespace ctg = contourglue;
namespace pcg = pickcoordinateglue;

void Done(CTAVOView& view) { view.OnDone(); }
void Redraw(CTAVOView& view) { view.Invalidate(); }
void Geometry(CTAVOView& view) { view.OnViewGeometry(); }
void Machining(CTAVOView& view) { view.OnViewMachining(); }
void Simulate(CTAVOView& view) { view.OnViewSimulate(); }
void Nothing(CTAVOView&) {}
// shell2: printing and the document commands of the shell.
void FilePrint(CTAVOView& view) { view.OnFilePrint(); }
void PrintPreview(CTAVOView& view) { view.OnPrintPreview(); }
void PrintSetup(CTAVOView& view) { view.OnPrintSetup(); }
void ChangePassword(CTAVOView& view)
{
    if (CTAVODoc* document = view.GetDocument())
        ChangeDocumentPassword(*document, &view);
}
template <int Mode>
void BackupFiles(CTAVOView& view)
{
    CBackupFilesDlg dialog(Mode, &view);
    dialog.DoModal();
}
// end shell2
// shellmisc: the simulation toggle buttons.
void ToggleSimulation(CTAVOView& view) { view.OnToggleSimulation(); }
// end shellmisc

// The view's answer to a command whose handler is not in the program.
const CommandHandler::View kNotAvailable = &CommandMap::NotAvailable;
// Answered and doing nothing: the milling items, engrave, the flip and
// rotate buttons of the simulation toolbar and Modify form tool, whose
// dialog no command opens.
const CommandHandler::View kAnsweredSilently = &Nothing;
// In the table for its menu, toolbar or status pane; nobody answers it.
const CommandHandler kNobody;

const CommandStep kNoStep;
// Served by the step dispatcher, with no step handler in the table: the
// step counts and a handler registered at run time runs.
const CommandStep kDispatched = CommandStep::Dispatched();

// The drawing area's popup menu, File and the NC program editor's Edit.
void AddPopupAndFileRows(std::vector<CommandRow>& t)
{
    t.insert(t.end(), {
        // Popup menu of the drawing area
        {cmd::kDone, "Done", &Done, kNoStep, kSnapInGeometryMode, &ur::Done},
        {cmd::kCancel, "Cancel", &Done, kNoStep, kSnapInGeometryMode, &ur::Cancel},
        {cmd::kEndSelection, "End selection", &drawcommands::EndSelection, kNoStep, kSnapInGeometryMode, nullptr},
        // File
        {cmd::kFileNew, "New", &CTAVODoc::OnFileNew, kNoStep, kSnapInGeometryMode, &ur::NotWhileSimulating},
        {cmd::kFileOpen, "Open", &CTAVOApp::OnFileOpen, kNoStep, kSnapInGeometryMode, &ur::NotWhileSimulating},
        {cmd::kFileSave, "Save", &CTAVODoc::OnFileSave, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kFileSaveAs, "Save As", &CMainFrame::OnFileSaveAs, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kAppExit, "Exit", &CTAVOApp::OnAppExit, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kRecentFile1, "Recent file 1", &CMainFrame::OnRecentFile<0>, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kRecentFile2, "Recent file 2", &CMainFrame::OnRecentFile<1>, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kRecentFile3, "Recent file 3", &CMainFrame::OnRecentFile<2>, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kRecentFile4, "Recent file 4", &CMainFrame::OnRecentFile<3>, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kOpenLastFile, "Open last file", &CTAVODoc::OnOpenLastFile, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kFilePrint, "Print", &FilePrint, kNoStep, kSnapInGeometryMode, &ur::NotInToolpathMode},
        {cmd::kFilePrintPreview, "Print Preview", &PrintPreview, kNoStep, kSnapInGeometryMode, &ur::NotInToolpathMode},
        {cmd::kFilePrintSetup, "Print Setup", &PrintSetup, kNoStep, kSnapInGeometryMode, &ur::NotInToolpathMode},
        {cmd::kFormToolExport, "Export form tool", &formtoolcommands::OnFormToolExport,
         &formtoolcommands::FormToolExportStep, kSnapInGeometryMode, &ur::DrawingCommand, kInputWindowSelect},
        {cmd::kFormToolImport, "Import form tool", &formtoolcommands::OnFormToolImport,
         &formtoolcommands::FormToolImportStep, kSnapInGeometryMode, &ur::ImportFormTool},
        // documents: the version 7.1 reader.
        {cmd::kReadVersion71File, "Read version 7.1 file", &documentsglue::ReadVersion71File,
         kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
        {cmd::kSaveDefaults, "Save defaults", &CTAVODoc::OnSaveDefaults, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kLoadDefaults, "Load defaults", &CTAVODoc::OnLoadDefaults, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kBackupConfiguration, "Backup configuration files", &BackupFiles<backup::kBackup>,
         kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kRestoreConfiguration, "Restore configuration files", &BackupFiles<backup::kRestore>,
         kNoStep, kSnapInGeometryMode, nullptr},
        // Edit of the NC program editor
        {cmd::kEditorUndo, "Undo", &CMainFrame::OnNCEditRequest<CTAVONCProgramPage::EDIT_UNDO>,
         kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kEditorCut, "Cut", &CMainFrame::OnNCEditRequest<CTAVONCProgramPage::EDIT_CUT>,
         kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kEditorCopy, "Copy", &CMainFrame::OnNCEditRequest<CTAVONCProgramPage::EDIT_COPY>,
         kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kEditorPaste, "Paste", &CMainFrame::OnNCEditRequest<CTAVONCProgramPage::EDIT_PASTE>,
         kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kEditorDelete, "Delete", &CMainFrame::OnNCEditRequest<CTAVONCProgramPage::EDIT_DELETE>,
         kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kEditorSelectAll, "Select all", &CMainFrame::OnNCEditRequest<CTAVONCProgramPage::EDIT_SELECT_ALL>,
         kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kEditorFind, "Find", &CMainFrame::OnNCEditRequest<CTAVONCProgramPage::EDIT_FIND>,
         kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kEditorFindNext, "Find next", &CMainFrame::OnNCEditRequest<CTAVONCProgramPage::EDIT_FIND_NEXT>,
         kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kEditorFindReplace, "Find and replace", &CMainFrame::OnNCEditRequest<CTAVONCProgramPage::EDIT_FIND_REPLACE>,
         kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kEditorGoToLine, "Go to line number", &CMainFrame::OnNCEditRequest<CTAVONCProgramPage::EDIT_GOTO_LINE>,
         kNoStep, kSnapInGeometryMode, nullptr},
    });
}

// View: redraw, the working modes and the layers.
void AddViewRows(std::vector<CommandRow>& t)
{
    t.insert(t.end(), {
        // View
        {cmd::kRedraw, "Redraw", &Redraw, kNoStep, kSnapInGeometryMode, &ur::Redraw},
        {cmd::kViewGeometry, "Geometry", &Geometry, kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
        {cmd::kViewMachining, "Machining", &Machining, kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
        {cmd::kViewSimulate, "Simulate", &Simulate, kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
        {cmd::kLayers, "Layers", &smalldrawing::OnViewLayers, kNoStep, kSnapInGeometryMode, &ur::Layers},
    });
}

// Draw: lines, arcs and circles.
void AddDrawRows(std::vector<CommandRow>& t)
{
    t.insert(t.end(), {
        // Draw, Line
        {cmd::kLinePointPoint, "Line point - point", &drawcommands::StartLinePointPoint,
         &drawcommands::OnStep<&linecommands::PointPointStep>, kSnapInGeometryMode, &ur::DrawingCommand},
        {cmd::kLinePerpendicularPoint, "Line perpendicular - point", &cc::Start<cmd::kLinePerpendicularPoint, 40034, 0>,
         &cc::OnStep<&linecommands::PerpendicularPointStep>, kSnapNotAtStep1, &ur::DrawingCommand},
        {cmd::kLinePerpendicularLength, "Line perpendicular - length", &cc::Start<cmd::kLinePerpendicularLength, 40034, 0>,
         &cc::OnStep<&linecommands::PerpendicularLengthStep>, kSnapNotAtStep1, &ur::DrawingCommand},
        {cmd::kLinePerpendicularTangent, "Line perpendicular - tangent", &cc::Start<cmd::kLinePerpendicularTangent, 40034, 0>,
         &cc::OnStep<&linecommands::PerpendicularTangentStep>, kSnapNever, &ur::DrawingCommand, kInputNoSnapMarker},
        {cmd::kLineTangentTangent, "Line tangent - tangent", &cc::Start<cmd::kLineTangentTangent, 50046, 0>,
         &cc::OnStep<&linecommands::TangentTangentStep>, kSnapNever, &ur::DrawingCommand, kInputNoSnapMarker},
        {cmd::kLinePointTangent, "Line point - tangent", &cc::Start<cmd::kLinePointTangent, 50015, 1>,
         &cc::OnStep<&linecommands::PointTangentStep>, kSnapAtStep1Only, &ur::DrawingCommand},
        {cmd::kLineTangentAngle, "Line tangent - angle", &cc::Start<cmd::kLineTangentAngle, 50046, 0>,
         &cc::OnStep<&linecommands::TangentAngleStep>, kSnapNever, &ur::DrawingCommand, kInputNoSnapMarker},
        {cmd::kLinePointAngle, "Line point - angle", &drawcommands::StartLinePointAngle,
         &drawcommands::OnStep<&linecommands::PointAngleStep>, kSnapInGeometryMode, &ur::DrawingCommand},
        {cmd::kLineHorizontal, "Line horizontal", &drawcommands::StartLineHorizontal,
         &drawcommands::OnStep<&linecommands::HorizontalStep>, kSnapInGeometryMode, &ur::DrawingCommand},
        {cmd::kLineVertical, "Line vertical", &drawcommands::StartLineVertical,
         &drawcommands::OnStep<&linecommands::VerticalStep>, kSnapInGeometryMode, &ur::DrawingCommand},
        {cmd::kLineParallel, "Line parallel", &cc::Start<cmd::kLineParallel, 40034, 0>,
         &cc::OnStep<&linecommands::ParallelStep>, kSnapNotAtStep1, &ur::DrawingCommand},
        {cmd::kLineInfinite, "Line infinite", kNobody, kNoStep, kSnapInGeometryMode, &ur::DrawingCommand},
        // Draw, Arc
        {cmd::kArc3Points, "Arc 3 points", &cc::Start<cmd::kArc3Points, 50015, 1>,
         &cc::OnStep<&arccommands::Arc3PointsStep>, kSnapInGeometryMode, &ur::DrawingCommand},
        {cmd::kArcStartCenterEnd, "Arc start - center - end", &cc::Start<cmd::kArcStartCenterEnd, 50015, 1>,
         &cc::OnStep<&arccommands::ArcStartCenterEndStep>, kSnapInGeometryMode, &ur::DrawingCommand},
        {cmd::kArcStartCenterAngle, "Arc start - center - angle", &cc::Start<cmd::kArcStartCenterAngle, 50015, 1>,
         &cc::OnStep<&arccommands::ArcStartCenterAngleStep>, kSnapInGeometryMode, &ur::DrawingCommand},
        {cmd::kArcStartCenterChord, "Arc start - center - chord", &cc::Start<cmd::kArcStartCenterChord, 50015, 1>,
         &cc::OnStep<&arccommands::ArcStartCenterChordStep>, kSnapInGeometryMode, &ur::DrawingCommand},
        {cmd::kArcStartEndAngle, "Arc start - end - angle", &cc::Start<cmd::kArcStartEndAngle, 50015, 1>,
         &cc::OnStep<&arccommands::ArcStartEndAngleStep>, kSnapInGeometryMode, &ur::DrawingCommand},
        {cmd::kArcStartEndDirection, "Arc start - end - direction", &cc::Start<cmd::kArcStartEndDirection, 50015, 1>,
         &cc::OnStep<&arccommands::ArcStartEndDirectionStep>, kSnapInGeometryMode, &ur::DrawingCommand},
        {cmd::kArcStartEndRadius, "Arc start - end - radius", &cc::Start<cmd::kArcStartEndRadius, 50015, 1>,
         &cc::OnStep<&arccommands::ArcStartEndRadiusStep>, kSnapInGeometryMode, &ur::DrawingCommand},
        {cmd::kArcTangentRadiusSemicircle, "Arc tangent - radius - semi circle", &cc::Start<cmd::kArcTangentRadiusSemicircle, 50143, 0>,
         &cc::OnStep<&tangentcommands::ArcTangentSemicircleStep>, kSnapNever, &ur::DrawingCommand, kInputNoSnapMarker},
        {cmd::kArcTangentPointRadius, "Arc tangent - point - radius", &cc::Start<cmd::kArcTangentPointRadius, 50143, 0>,
         &cc::OnStep<&tangentcommands::ArcTangentPointRadiusStep>, kSnapNotAtSteps1And4, &ur::DrawingCommand},
        {cmd::kArcTangentTangentRadius, "Arc tangent - tangent - radius", &cc::Start<cmd::kArcTangentTangentRadius, 50143, 0>,
         &cc::OnStep<&tangentcommands::ArcTangentTangentRadiusStep>, kSnapNever, &ur::DrawingCommand, kInputNoSnapMarker},
        {cmd::kArcCenterRadiusAngles, "Arc center - radius - angle - angle", &cc::Start<cmd::kArcCenterRadiusAngles, 50016, 1>,
         &cc::OnStep<&arccommands::ArcCenterRadiusAnglesStep>, kSnapInGeometryMode, &ur::DrawingCommand},
        {cmd::kArcStartRadiusAngles, "Arc start - radius - angle - angle", &cc::Start<cmd::kArcStartRadiusAngles, 50015, 1>,
         &cc::OnStep<&arccommands::ArcStartRadiusAnglesStep>, kSnapInGeometryMode, &ur::DrawingCommand},
        {cmd::kArcEndRadiusAngles, "Arc end - radius - angle - angle", &cc::Start<cmd::kArcEndRadiusAngles, 50000, 1>,
         &cc::OnStep<&arccommands::ArcEndRadiusAnglesStep>, kSnapInGeometryMode, &ur::DrawingCommand},
        {cmd::kArcParallel, "Arc parallel", &cc::Start<cmd::kArcParallel, 50051, 1>,
         &cc::OnStep<&parallelcommands::ArcParallelStep>, kSnapNotAtStep1, &ur::DrawingCommand},
        // Draw, Circle
        {cmd::kCircleCenterRadius, "Circle center - radius", &cc::Start<cmd::kCircleCenterRadius, 50016, 1>,
         &cc::OnStep<&circlecommands::CenterRadiusStep>, kSnapInGeometryMode, &ur::DrawingCommand},
        {cmd::kCircleCenterDiameter, "Circle center - diameter", &cc::Start<cmd::kCircleCenterDiameter, 50016, 1>,
         &cc::OnStep<&circlecommands::CenterDiameterStep>, kSnapInGeometryMode, &ur::DrawingCommand},
        {cmd::kCircle2Points, "Circle 2 points", &cc::Start<cmd::kCircle2Points, 50057, 1>,
         &cc::OnStep<&circlecommands::TwoPointsStep>, kSnapInGeometryMode, &ur::DrawingCommand},
        {cmd::kCircle3Points, "Circle 3 points", &cc::Start<cmd::kCircle3Points, 50057, 1>,
         &cc::OnStep<&circlecommands::ThreePointsStep>, kSnapInGeometryMode, &ur::DrawingCommand},
        {cmd::kCircleTangentTangentRadius, "Circle tangent - tangent - radius", &cc::Start<cmd::kCircleTangentTangentRadius, 50143, 0>,
         &cc::OnStep<&tangentcommands::CircleTangentTangentRadiusStep>, kSnapNever, &ur::DrawingCommand, kInputNoSnapMarker},
        {cmd::kCircleTangentPointRadius, "Circle tangent - point - radius", &cc::Start<cmd::kCircleTangentPointRadius, 50143, 0>,
         &cc::OnStep<&tangentcommands::CircleTangentPointRadiusStep>, kSnapNotAtSteps1And4, &ur::DrawingCommand},
        {cmd::kCirclePointPointRadius, "Circle point - point - radius", &cc::Start<cmd::kCirclePointPointRadius, 50057, 1>,
         &cc::OnStep<&circlecommands::PointPointRadiusStep>, kSnapInGeometryMode, &ur::DrawingCommand},
        {cmd::kCircleParallel, "Circle parallel", &cc::Start<cmd::kCircleParallel, 50059, 0>,
         &cc::OnStep<&parallelcommands::CircleParallelStep>, kSnapNotAtStep1, &ur::DrawingCommand},
    });
}

// Draw: the shapes, the clamp and the groove.
void AddShapeRows(std::vector<CommandRow>& t)
{
    t.insert(t.end(), {
        // Shapes: the shape commands, the clamp and the groove.
        {cmd::kRectangleCenter, "Rectangle (Center - length - width)", &sg::Start<cmd::kRectangleCenter>,
         CommandStep::Dispatched(&sg::OnStep), kSnapInGeometryMode, &ur::DrawingCommand, kInputPreview},
        {cmd::kRectangleCorner, "Rectangle (Corner - length - width)", &sg::Start<cmd::kRectangleCorner>,
         CommandStep::Dispatched(&sg::OnStep), kSnapInGeometryMode, nullptr, kInputPreview},
        {cmd::kRectangleOppositeCorners, "Rectangle (Opposite corners)", &sg::Start<cmd::kRectangleOppositeCorners>,
         CommandStep::Dispatched(&sg::OnStep), kSnapInGeometryMode, &ur::DrawingCommand},
        {cmd::kTrack, "Track", &sg::Start<cmd::kTrack>, CommandStep::Dispatched(&sg::OnStep),
         kSnapInGeometryMode, &ur::DrawingCommand, kInputPreview},
        {cmd::kPolygon, "Polygon", &sg::Start<cmd::kPolygon>, CommandStep::Dispatched(&sg::OnStep),
         kSnapInGeometryMode, &ur::DrawingCommand, kInputPreview},
        {cmd::kSlot, "Slot", &sg::Start<cmd::kSlot>, CommandStep::Dispatched(&sg::OnStep),
         kSnapInGeometryMode, &ur::DrawingCommand, kInputPreview},
        {cmd::kRectangularFaceRing, "Rectangular face ring", &sg::Start<cmd::kRectangularFaceRing>,
         CommandStep::Dispatched(&sg::OnStep), kSnapInGeometryMode, &ur::DrawingCommand, kInputPreview},
        {cmd::kCircularFaceRing, "Circular face ring", &sg::Start<cmd::kCircularFaceRing>,
         CommandStep::Dispatched(&sg::OnStep), kSnapInGeometryMode, &ur::DrawingCommand, kInputPreview},
        {cmd::kGroove, "Groove", &sg::Start<cmd::kGroove>, CommandStep::Dispatched(&sg::OnStep),
         kSnapInGeometryMode, &ur::GeometryModeOnly, kInputPreview},
        {cmd::kDefineClamp, "Define clamp", &sg::Start<cmd::kDefineClamp>, CommandStep::Dispatched(&sg::OnStep),
         kSnapInGeometryMode, &ur::DrawingCommand, kInputPreview},
        // End of the shapes.
    });
}

// Contours, part and blank.
void AddContourRows(std::vector<CommandRow>& t)
{
    t.insert(t.end(), {
        // Contours, part and blank: the contour commands, Define part, Define
        // blank, Delete part, Explode, Offset contour, Define and Delete groove,
        // Quick shaft, Delete clamp, Fit curve and NURBS fit, Define and Delete
        // undercut (ContourCommandGlue); Pick coordinate (PickCoordinateGlue).
        {cmd::kInteractiveContour, "Interactive contour", &ctg::StartInteractiveContour,
         &ctg::InteractiveContourStep, kSnapNever, &ur::GeometryModeOnly, kInputNoSnapMarker},
        {cmd::kAutoContour, "Auto contour", &ctg::StartAutoContour, &ctg::AutoContourStep,
         kSnapNever, nullptr, kInputNoSnapMarker},
        {cmd::kOffsetContour, "Offset contour", &ctg::StartOffsetContour, &ctg::OffsetContourStep,
         kSnapNever, &ur::DrawingCommand, kInputNoSnapMarker},
        {cmd::kContourWindow, "Contour window", &ctg::StartContourWindow, &ctg::ContourWindowStep,
         kSnapInGeometryMode, nullptr},
        {cmd::kDefinePart, "Define part", &ctg::StartDefinePart, kNoStep, kSnapInGeometryMode,
         &ur::DefinePart},
        {cmd::kDefineBlank, "Define blank", &ctg::DefineBlank, kDispatched, kSnapInGeometryMode,
         &ur::LeaveAlone},
        {cmd::kExplode, "Explode", &ctg::StartExplode, &ctg::ExplodeStep, kSnapNever,
         &ur::DrawingCommand, kInputNoSnapMarker},
        {cmd::kDeletePart, "Delete part", &ctg::StartDeletePart, &ctg::DeletePartStep,
         kSnapInGeometryMode, &ur::DeletePart},
        {cmd::kDefineGroove, "Define groove", &ctg::StartDefineGroove, &ctg::DefineGrooveStep,
         kSnapNever, &ur::DefineGroove, kInputNoSnapMarker},
        {cmd::kDeleteGroove, "Delete groove", &ctg::StartDeleteGroove, &ctg::DeleteGrooveStep,
         kSnapNever, &ur::DeleteGroove, kInputNoSnapMarker},
        {cmd::kQuickShaft, "Quick shaft", &ctg::StartQuickShaft, &ctg::QuickShaftStep,
         kSnapInGeometryMode, &ur::DrawingCommand},
        {cmd::kDeleteClamp, "Delete clamp", &ctg::StartDeleteClamp, &ctg::DeleteClampStep,
         kSnapNever, &ur::DeleteClamp, kInputNoSnapMarker},
        {cmd::kFitCurve, "Fit curve", &ctg::StartFitCurve, &ctg::FitCurveStep, kSnapInGeometryMode,
         &ur::DrawingCommand},
        {cmd::kNurbsFit, "Curves NURBS fit", &ctg::StartNurbsFit, &ctg::FitCurveStep,
         kSnapInGeometryMode, &ur::DrawingCommand},
        {cmd::kDefineUndercut, "Define undercut", &ctg::StartDefineUndercut, &ctg::DefineUndercutStep,
         kSnapInGeometryMode, &ur::DefineGroove},
        {cmd::kDeleteUndercut, "Delete undercut", &ctg::StartDeleteUndercut, &ctg::DeleteUndercutStep,
         kSnapNever, &ur::DeleteUndercut, kInputNoSnapMarker},
        {cmd::kPickCoordinate, "Pick coordinate", &pcg::StartPickCoordinate, &pcg::PickCoordinateStep,
         kSnapInGeometryMode, nullptr},
    });
}

// Draw: multiline and the label.
void AddMultilineAndLabelRows(std::vector<CommandRow>& t)
{
    t.insert(t.end(), {
        // Draw
        {cmd::kMultiline, "Multiline", &drawcommands::StartMultiline,
         &drawcommands::OnStep<&linecommands::MultilineStep>, kSnapInGeometryMode, &ur::DrawingCommand},
        {cmd::kLabel, "Label", &smalldrawing::StartLabel, &smalldrawing::LabelStep, kSnapInGeometryMode, &ur::GeometryModeOnly},
    });
}

// Edit: undo and redo, Modify object and the drawing's edit commands.
void AddEditRows(std::vector<CommandRow>& t)
{
    t.insert(t.end(), {
        // Edit
        {cmd::kUndo, "Undo", &drawcommands::OnEditUndo, kNoStep, kSnapInGeometryMode, &ur::Undo},
        {cmd::kRedo, "Redo", &ctg::OnEditRedo, kNoStep, kSnapInGeometryMode, &ur::Redo},
        {cmd::kDeleteBlank, "Delete blank", &smalldrawing::OnDeleteBlank, kNoStep, kSnapInGeometryMode, &ur::DeleteBlank},
        // Edit commands of the drawing: erase, trim, break, extend, the axes,
        // radius, chamfer, the layer copies, contour radius and the transforms.
        {cmd::kErase, "Erase", &es::StartErase, &es::OnStep<&ec::EraseStep>,
         kSnapNever, &ur::DrawingCommand, kInputNoSnapMarker | kInputWindowSelect},
        {cmd::kBreak, "Break", &es::StartBreak, &es::OnStep<&ec::BreakStep>, kSnapNever, &ur::DrawingCommand},
        {cmd::kTrim, "Trim", &es::StartTrim, &es::OnStep<&ec::TrimStep>,
         kSnapNever, &ur::DrawingCommand, kInputNoSnapMarker | kInputWindowSelect},
        {cmd::kTrimToAxis, "Trim to axis", &es::StartTrimToAxis, &es::OnStep<&ec::TrimToAxisStep>,
         kSnapNever, &ur::DrawingCommand, kInputNoSnapMarker},
        {cmd::kExtend, "Extend", &es::StartExtend, &es::OnStep<&ec::ExtendStep>,
         kSnapNever, &ur::DrawingCommand, kInputNoSnapMarker | kInputWindowSelect},
        {cmd::kExtendToAxis, "Extend to axis", &es::StartExtendToAxis, &es::OnStep<&ec::ExtendToAxisStep>,
         kSnapNever, &ur::DrawingCommand, kInputNoSnapMarker},
        {cmd::kRadius, "Radius", &es::StartRadius, &es::OnStep<&fc::RadiusStep>,
         kSnapNever, &ur::DrawingCommand, kInputNoSnapMarker},
        {cmd::kChamfer, "Chamfer", &es::StartChamfer, &es::OnStep<&fc::ChamferStep>,
         kSnapNever, &ur::DrawingCommand, kInputNoSnapMarker},
        {cmd::kCopyToLayer, "Copy to layer", &es::StartCopyToLayer, &es::OnStep<&lc::CopyToLayerStep>,
         kSnapNever, &ur::LeaveAlone, kInputNoSnapMarker | kInputWindowSelect},
        {cmd::kCopyFromLayer, "Copy from layer", &es::StartCopyFromLayer, &es::OnStep<&lc::CopyFromLayerStep>,
         kSnapNever, nullptr, kInputNoSnapMarker | kInputWindowSelect},
        {cmd::kContourRadius, "Contour radius", &es::StartContourRadius,
         &es::OnStep<&contourradius::ContourRadiusStep>, kSnapNever, nullptr},
        {cmd::kMove, "Move", &es::StartMove, &es::OnStep<&tc::MoveStep>,
         kSnapFromStep2, &ur::DrawingCommand, kInputWindowSelect},
        {cmd::kRotate, "Rotate", &es::StartRotate, &es::OnStep<&tc::RotateStep>,
         kSnapFromStep2, &ur::DrawingCommand, kInputWindowSelect},
        {cmd::kCopy, "Copy", &es::StartCopy, &es::OnStep<&tc::CopyStep>,
         kSnapFromStep2, &ur::DrawingCommand, kInputWindowSelect},
        {cmd::kMirror, "Mirror", &es::StartMirror, &es::OnStep<&tc::MirrorStep>,
         kSnapFromStep2, &ur::DrawingCommand, kInputWindowSelect},
        {cmd::kScale, "Scale", &es::StartScale, &es::OnStep<&tc::ScaleStep>,
         kSnapFromStep2, &ur::DrawingCommand, kInputWindowSelect},
    });
}

// Machining: the milling items, answered without an action.
void AddMillingRows(std::vector<CommandRow>& t)
{
    t.insert(t.end(), {
        // Machining, Milling
        {cmd::kFaceMill, "Face mill", kAnsweredSilently, kNoStep, kSnapInGeometryMode, &ur::MachiningOperation},
        {cmd::kSideMill, "Side mill", kAnsweredSilently, kNoStep, kSnapInGeometryMode, &ur::MachiningOperation},
        {cmd::kPocket, "Pocket", kAnsweredSilently, kNoStep, kSnapInGeometryMode, &ur::MachiningOperation},
        {cmd::kChamferMill, "Chamfer", kAnsweredSilently, kNoStep, kSnapInGeometryMode, &ur::MachiningOperation},
        {cmd::kSlotMill, "Slot mill", kAnsweredSilently, kNoStep, kSnapInGeometryMode, &ur::MachiningOperation},
        {cmd::kSideSlot, "Side slot", kAnsweredSilently, kNoStep, kSnapInGeometryMode, &ur::MachiningOperation},
        {cmd::kTSlotMill, "T-slot mill", kAnsweredSilently, kNoStep, kSnapInGeometryMode, &ur::MachiningOperation},
        {cmd::kSpotface, "Spotface", kAnsweredSilently, kNoStep, kSnapInGeometryMode, &ur::MachiningOperation},
        {cmd::kHelicalBoring, "Helical boring", kAnsweredSilently,
         kNoStep, kSnapInGeometryMode, &ur::MachiningOperation},
        {cmd::kThreadMill, "Thread mill", kAnsweredSilently, kNoStep, kSnapInGeometryMode, &ur::MachiningOperation},
        {cmd::kCylindricalInterpolation, "Cylindrical interpolation", kAnsweredSilently,
         kNoStep, kSnapInGeometryMode, &ur::MachiningOperation},
        {cmd::kEngrave, "Engrave", kAnsweredSilently,
         kNoStep, kSnapInGeometryMode, &ur::MachiningOperation, kInputWindowSelect},
    });
}

// Machining: profile threading.
void AddProfileThreadingRows(std::vector<CommandRow>& t)
{
    t.insert(t.end(), {
        {cmd::kProfileThreading, "Profile threading", &smalldrawing::OnProfileThreading,
         &smalldrawing::ProfileThreadingStep, kSnapInGeometryMode, nullptr},
    });
}

// Simulation.
void AddSimulationRows(std::vector<CommandRow>& t)
{
    t.insert(t.end(), {
        // Simulation: the controller's commands, their states and the selection dialog
        {cmd::kEnterSimulation, "Enter the simulation mode", &sh::Run<cmd::kEnterSimulation>, kNoStep, kSnapInGeometryMode, &sh::CommandState},
        {cmd::kLeaveSimulation, "Leave the simulation mode", &sh::Run<cmd::kLeaveSimulation>, kNoStep, kSnapInGeometryMode, &sh::CommandState},
        {cmd::kViewFront, "View from front", &sh::Run<cmd::kViewFront>, kNoStep, kSnapInGeometryMode, &sh::CommandState},
        {cmd::kViewLeft, "View from left", &sh::Run<cmd::kViewLeft>, kNoStep, kSnapInGeometryMode, &sh::CommandState},
        {cmd::kViewRight, "View from right", &sh::Run<cmd::kViewRight>, kNoStep, kSnapInGeometryMode, &sh::CommandState},
        {cmd::kViewTop, "View from top", &sh::Run<cmd::kViewTop>, kNoStep, kSnapInGeometryMode, &sh::CommandState},
        {cmd::kViewBottom, "View from bottom", &sh::Run<cmd::kViewBottom>, kNoStep, kSnapInGeometryMode, &sh::CommandState},
        {cmd::kViewIsometric, "Isometric view", &sh::Run<cmd::kViewIsometric>, kNoStep, kSnapInGeometryMode, &sh::CommandState},
        {cmd::kLineMode, "Line mode", &sh::Run<cmd::kLineMode>, kNoStep, kSnapInGeometryMode, &sh::CommandState},
        {cmd::kSolidMode, "Solid mode", &sh::Run<cmd::kSolidMode>, kNoStep, kSnapInGeometryMode, &sh::CommandState},
        {cmd::kShowFullComponent, "Show full component", &sh::Run<cmd::kShowFullComponent>, kNoStep, kSnapInGeometryMode, &sh::CommandState},
        {cmd::kSelectOperation, "Select operation", &sh::OnSelectOperations, kNoStep, kSnapInGeometryMode, &sh::CommandState},
        {cmd::kStartSimulation, "Start simulation", &sh::Run<cmd::kStartSimulation>, kNoStep, kSnapInGeometryMode, &sh::CommandState},
        {cmd::kStopSimulation, "Stop simulation", &sh::Run<cmd::kStopSimulation>, kNoStep, kSnapInGeometryMode, &sh::CommandState},
        {cmd::kNextToolPosition, "Next tool position", &sh::Run<cmd::kNextToolPosition>, kNoStep, kSnapInGeometryMode, &sh::CommandState},
        {cmd::kNextTool, "Next tool", &sh::Run<cmd::kNextTool>, kNoStep, kSnapInGeometryMode, &sh::CommandState},
        {cmd::kNextOperationSimulated, "Next operation", &sh::Run<cmd::kNextOperationSimulated>, kNoStep, kSnapInGeometryMode, &sh::CommandState},
        {cmd::kSimulationEnd, "End", &sh::Run<cmd::kSimulationEnd>, kNoStep, kSnapInGeometryMode, &sh::CommandState},
    });
}

// NC program: generation, machine, scripts, contouring.
void AddNCProgramRows(std::vector<CommandRow>& t)
{
    t.insert(t.end(), {
        // NCprogram
        // NC generation and scripting (ncgen).
        {cmd::kNCProgram, "NCprogram", &ncgenerationglue::OnNCProgram, kNoStep, kSnapInGeometryMode, &ur::NCProgram},
        {cmd::kMachine, "Machine", &ncgenerationglue::OnMachine, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kSelectMachine, "Select machine", &ncgenerationglue::OnMachine, kNoStep, kSnapInGeometryMode, &ur::Machine},
        {cmd::kSelectMachineForJob, "Select machine for the job", &ncgenerationglue::OnMachine,
         kNoStep, kSnapInGeometryMode, &ur::MachineForJob},
        {cmd::kScript, "Script (Enquire in the NC program menu)", &ncgenerationglue::OnScript,
         kNoStep, kSnapInGeometryMode, &ur::Enquire},
        {cmd::kCustomObjects, "Custom objects", &ncgenerationglue::OnCustomObjects, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kInstallCustomObjects, "Install custom objects", &ncgenerationglue::OnInstallCustomObjects, kNoStep,
         kSnapInGeometryMode, nullptr},
        // End of NC generation and scripting (ncgen).
        {cmd::kContouring, "Contouring", &nccontouring::OnNCContouring, &nccontouring::NCContouringStep, kSnapInGeometryMode, &ur::LeaveAlone},
        {cmd::kHolePositions, "Hole positions", &nccontouring::OnNCHolePositions,
         &nccontouring::NCHolePositionsStep, kSnapInGeometryMode, &ur::LeaveAlone},
    });
}

// The tool layout sheet and the shop documents.
void AddShopDocumentRows(std::vector<CommandRow>& t)
{
    t.insert(t.end(), {
        // layout: the tool layout sheet, a mode of the main view.
        {cmd::kToolLayoutSheet, "Tool layout sheet", &layoutsheetmode::OnToolLayoutSheet,
         kNoStep, kSnapInGeometryMode, &ur::ToolLayoutSheet},
        // documents: the time study sheet and the tool list.
        {cmd::kTimeStudySheet, "Time study sheet", &documentsglue::TimeStudySheet, kNoStep, kSnapInGeometryMode,
         &documentsglue::ShopDocument},
        {cmd::kToolList, "Tool list", &documentsglue::ToolList, kNoStep, kSnapInGeometryMode,
         &documentsglue::ShopDocument},
        {cmd::kPowerGraph, "Power graph", &powerglue::PowerGraph, kNoStep, kSnapInGeometryMode,
         &documentsglue::ShopDocument},
        {cmd::kContourOptions, "Contour options", &smalldrawing::OnContourOptions, kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
        {cmd::kChangePassword, "Change password", &ChangePassword, kNoStep, kSnapInGeometryMode, nullptr},
    });
}

// Toolbar buttons and internal commands.
void AddToolbarRows(std::vector<CommandRow>& t)
{
    t.insert(t.end(), {
        // Toolbar buttons and internal commands
        {cmd::kRotatePart, "Rotate part", kAnsweredSilently, kNoStep, kSnapInGeometryMode, nullptr},
        // layout: the tool layout sheet's toolbar.
        {cmd::kNextOperation, "Next operation of the tool layout sheet", &layoutsheetmode::OnNextOperation,
         kNoStep, kSnapInGeometryMode, &ur::NextOperation},
        {cmd::kPreviousOperation, "Previous operation of the tool layout sheet", &layoutsheetmode::OnPreviousOperation,
         kNoStep, kSnapInGeometryMode, &ur::PreviousOperation},
        {cmd::kPrintToolLayoutSheet, "Print the tool layout sheet", &layoutsheetmode::OnPrintToolLayoutSheet,
         kNoStep, kSnapInGeometryMode, &ur::NeedsJob},
        {cmd::kCloseToolLayoutSheet, "Close the tool layout sheet", &layoutsheetmode::OnCloseToolLayoutSheet,
         kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
        // End of layout.
        {cmd::kContourOption1, "Contour option", &smalldrawing::OnToggleRemoveLoopBack, kNoStep, kSnapInGeometryMode, &ur::ContourOption},
        {cmd::kSimulationSpeed, "Simulation speed", kNobody, kNoStep, kSnapInGeometryMode, nullptr},
    });
}

// Selection, one-shot snaps, view commands, drawing settings, exchange, outside programs.
void AddDrawingToolRows(std::vector<CommandRow>& t)
{
    t.insert(t.end(), {
        // Selection, one-shot snaps, view commands, drawing settings, exchange and outside programs
        {cmd::kSelectAll, "Select all", &drawtools::OnSelectAll, kNoStep, kSnapInGeometryMode, &ur::SelectAll},
        {cmd::kDeselect, "Deselect", &drawtools::OnDeselect, &drawtools::DeselectStep, kSnapInGeometryMode, &ur::Deselect},
        {cmd::kSnapEndOf, "End of", &drawtools::OnSnapOf<cmd::kSnapEndOf>, kNoStep, kSnapInGeometryMode, &ur::SnapOf},
        {cmd::kSnapIntersectionOf, "Intersection of", &drawtools::OnSnapOf<cmd::kSnapIntersectionOf>, kNoStep, kSnapInGeometryMode, &ur::SnapOf},
        {cmd::kSnapCenterOf, "Center of", &drawtools::OnSnapOf<cmd::kSnapCenterOf>, kNoStep, kSnapInGeometryMode, &ur::SnapOf},
        {cmd::kSnapMidOf, "Mid of", &drawtools::OnSnapOf<cmd::kSnapMidOf>, kNoStep, kSnapInGeometryMode, &ur::SnapOf},
        {cmd::kSnapTangentTo, "Tangent to", &drawtools::OnSnapOf<cmd::kSnapTangentTo>, kNoStep, kSnapInGeometryMode, &ur::TangentTo},
        {cmd::kImportDxf, "Import DXF file", &drawtools::OnImportDxf, kNoStep, kSnapInGeometryMode, &ur::DrawingCommand},
        {cmd::kImportIges, "Import IGES file", &drawtools::OnImportIges, kNoStep, kSnapInGeometryMode, &ur::DrawingCommand},
        {cmd::kExportDxf, "Export DXF file", &drawtools::OnExportDxf, kNoStep, kSnapInGeometryMode, &ur::DrawingCommand},
        {cmd::kImportText, "Import text file", &drawtools::OnImportText, kNoStep, kSnapInGeometryMode, &ur::DrawingCommand},
        {cmd::kExportText, "Export text file", &drawtools::OnExportText, kNoStep, kSnapInGeometryMode, &ur::DrawingCommand},
        {cmd::kZoom, "Zoom", &drawtools::OnZoom, &drawtools::ZoomStep, kSnapNever, &ur::ZoomAndPan, kInputNoSnapMarker},
        {cmd::kZoomAll, "Zoom all", &drawtools::OnZoomAll, kNoStep, kSnapInGeometryMode, &ur::ZoomAndPan},
        {cmd::kPreviousView, "Previous view", &drawtools::OnPreviousView, kNoStep, kSnapInGeometryMode, &ur::PreviousView},
        {cmd::kPan, "Pan", &drawtools::OnPan, &drawtools::PanStep, kSnapNever, &ur::ZoomAndPan, kInputNoSnapMarker},
        {cmd::kZoomLimits, "Zoom limits", &drawtools::OnZoomLimits, kNoStep, kSnapInGeometryMode, &ur::ZoomAndPan},
        {cmd::kHideBasicObjects, "Hide basic objects", &drawtools::OnHideBasicObjects,
         kNoStep, kSnapInGeometryMode, &ur::DrawingCommand},
        {cmd::kList, "List", &drawtools::OnList,
         &drawtools::ListStep, kSnapInGeometryMode, &ur::NotInToolpathMode, kInputNoSnapMarker},
        {cmd::kDistance, "Distance", &drawtools::OnDistance, &drawtools::DistanceStep, kSnapInGeometryMode, &ur::NotInToolpathMode},
        {cmd::kGrid, "Grid", &drawtools::OnGrid, kNoStep, kSnapInGeometryMode, &ur::GridCheck},
        {cmd::kOrtho, "Ortho", &drawtools::OnOrtho, kNoStep, kSnapInGeometryMode, &ur::OrthoCheck},
        {cmd::kSnap, "Snap", &drawtools::OnSnap, kNoStep, kSnapInGeometryMode, &ur::SnapCheck},
        {cmd::kAxis, "Axis", &drawtools::OnAxis, kNoStep, kSnapInGeometryMode, &ur::AxisCheck},
        {cmd::kGridSize, "Grid size", &drawtools::OnGridSize, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kLimits, "Limits", &drawtools::OnLimits, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kSnapSettings, "Snap settings", &drawtools::OnSnapSettings, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kMaskSettings, "Mask settings", &drawtools::OnMaskSettings, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kAperture, "Aperture", &drawtools::OnAperture, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kCircleResolution, "Circle resolution", &drawtools::OnCircleResolution, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kSelectedObjectColor, "Selected object color", &drawtools::OnSelectedObjectColor, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kDnc, "DNC", &drawtools::OnDnc, kNoStep, kSnapInGeometryMode, &ur::NotWhileSimulating},
        {cmd::kEditor, "Editor", &drawtools::OnEditor, kNoStep, kSnapInGeometryMode, &ur::NotWhileSimulating},
        {cmd::kPostprocessorBuilder, "Postprocessor builder", &drawtools::OnPostprocessorBuilder, kNoStep, kSnapInGeometryMode, &ur::NotWhileSimulating},
        {cmd::kDynamicZoom, "Dynamic zoom", &drawtools::OnDynamicZoom,
         kNoStep, kSnapInGeometryMode, &ur::DynamicZoomAndPan, kInputNoSnapMarker},
        {cmd::kDynamicPan, "Dynamic pan", &drawtools::OnDynamicPan,
         kNoStep, kSnapInGeometryMode, &ur::DynamicZoomAndPan, kInputNoSnapMarker},
        {cmd::kAccuracy, "Accuracy", &drawtools::OnAccuracy, kNoStep, kSnapInGeometryMode, nullptr},
    });
}

// The main frame.
void AddFrameRows(std::vector<CommandRow>& t)
{
    t.insert(t.end(), {
        // The main frame
        {cmd::kOperationView, "Operation view", &CMainFrame::OnNoAction,
         kNoStep, kSnapInGeometryMode, &ur::OperationView},
        {cmd::kNCProgramView, "NCProgram view", &CMainFrame::OnNoAction,
         kNoStep, kSnapInGeometryMode, &ur::NCProgramView},
        {cmd::kShowWizard, "Show wizard", &CMainFrame::OnShowWizard, kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
        {cmd::kToolBars, "Tool bars", &CMainFrame::OnNoAction, kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
        {cmd::kShowWizardStartupHelp, "Show wizard startup help", &CMainFrame::OnNoAction,
         kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
        {cmd::kShowStartupDialogItem, "Show start-up dialog", &CMainFrame::OnNoAction,
         kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
        {cmd::kUnnamedFrameCommand, "Frame command without a menu item", &CMainFrame::OnNoAction,
         kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
        {cmd::kTutorials, "Tutorials", &CMainFrame::OnNoAction, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kHelp, "Help", &CMainFrame::OnNoAction, kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
        {cmd::kHelpTopics, "Help topics", &CMainFrame::OnNoAction, kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
        {cmd::kEntryAbsolute, "Absolute entry", &CMainFrame::OnNoAction, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kEntryRelative, "Relative entry", &CMainFrame::OnNoAction, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kEntryPolar, "Polar entry", &CMainFrame::OnNoAction, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kContextHelp, "Context help", &CMainFrame::OnNoAction, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kDefaultHelp, "Default help", &CMainFrame::OnNoAction, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kErrorMessages, "Error messages", &CMainFrame::OnErrorMessages,
         kNoStep, kSnapInGeometryMode, &ur::ErrorMessagesPane},
        {cmd::kNCProgramPane, "NC program", &CMainFrame::OnNCProgramPane,
         kNoStep, kSnapInGeometryMode, &ur::NCProgramPane},
        {cmd::kShowStartupDialog, "Show startup dialog", &CMainFrame::OnShowStartupDialog,
         kNoStep, kSnapInGeometryMode, &ur::ShowStartupDialog},
        {cmd::kNCProgrammingGuide, "NC programming guide", &CMainFrame::OnNCProgrammingGuide,
         kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kAppAbout, "About Lorvo Duze", &CTAVOApp::OnAppAbout, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kAppAboutMill, "About Lorvo Mill", &CTAVOApp::OnAppAbout, kNoStep, kSnapInGeometryMode, nullptr},
    });
}

// The NC program mode.
void AddNCModeRows(std::vector<CommandRow>& t)
{
    t.insert(t.end(), {
        // The NC program menu's machine data builder.
        {cmd::kMachineDataBuilder, "Machine data builder", &CMainFrame::OnMachineDataBuilder,
         kNoStep, kSnapInGeometryMode, nullptr},
    });
}

// NC program files, toolbar forwards, text, dialogs, printing and toggles.
void AddMiscRows(std::vector<CommandRow>& t)
{
    t.insert(t.end(), {
        // shellb: NC program files, toolbar forwards, view helpers, text, dialogs.
        {cmd::kNewNCProgram, "New NCprogram", &ncprogramfiles::OnNewNCProgram, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kOpenNCProgram, "Open NCprogram", &ncprogramfiles::OnOpenNCProgram, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kSaveNCProgram, "Save NCprogram", &ncprogramfiles::OnSaveNCProgram, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kSaveNCProgramAs, "Save NCprogram As", &ncprogramfiles::OnSaveNCProgramAs,
         kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kBlank, "Blank", &ncprogramfiles::OnToolbarBlank, kNoStep, kSnapInGeometryMode, &ncprogramfiles::BlankRule},
        {cmd::kBlankButton, "Blank", &ncprogramfiles::OnToolbarBlank, kNoStep, kSnapInGeometryMode,
         &ncprogramfiles::BlankRule},
        {cmd::kToolsButton, "Tools", &ncprogramfiles::OnToolbarTools, kNoStep, kSnapInGeometryMode,
         &ncprogramfiles::ToolsRule},
        {cmd::kToolsButton2, "Tools", &ncprogramfiles::OnToolbarTools, kNoStep, kSnapInGeometryMode,
         &ncprogramfiles::ToolsRule},
        {cmd::kTemporaryDirectory, "Set temporary directory", &OnSetWorkingFolder, kNoStep,
         kSnapInGeometryMode, nullptr},
        // end shellb
        // shellmisc: printing without the dialog, the simulation toggles, and
        // the buttons answered without an action.
        {cmd::kFilePrintDirect, "Print without the dialog", &printdirect::OnFilePrintDirect, kNoStep,
         kSnapInGeometryMode, nullptr},
        {cmd::kToolpathSwitch1, "Toolpath switch", &ToggleSimulation, kNoStep, kSnapInGeometryMode,
         &ur::ToolpathSwitch},
        {cmd::kToolpathSwitch2, "Toolpath switch", &ToggleSimulation, kNoStep, kSnapInGeometryMode,
         &ur::ToolpathSwitch},
        {cmd::kFlipPart, "Flip part", kAnsweredSilently, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kModifyFormTool, "Modify form tool", kAnsweredSilently, kNoStep, kSnapInGeometryMode,
         &ur::NoCommandInProgress},
        // end shellmisc
    });
}

// Status panes.
void AddStatusPaneRows(std::vector<CommandRow>& t)
{
    t.insert(t.end(), {
        // Status panes
        {cmd::kPaneX, "X coordinate pane", kNobody, kNoStep, kSnapInGeometryMode, &ur::XCoordinatePane},
        {cmd::kViewPane, "View pane", kNobody, kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
        {cmd::kPaneZ, "Z coordinate pane", kNobody, kNoStep, kSnapInGeometryMode, &ur::ZCoordinatePane},
        {cmd::kPaneEmpty, "Empty pane", kNobody, kNoStep, kSnapInGeometryMode, &ur::EmptyPane},
        {cmd::kPaneGrid, "GRID pane", kNobody, kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
        {cmd::kPaneOrtho, "ORTHO pane", kNobody, kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
        {cmd::kPaneSnap, "SNAP pane", kNobody, kNoStep, kSnapInGeometryMode, &ur::LeaveAlone},
        {cmd::kPaneLine, "Line pane of the NC program text", kNobody, kNoStep, kSnapInGeometryMode, nullptr},
        {cmd::kPaneColumn, "Column pane of the NC program text", kNobody, kNoStep, kSnapInGeometryMode, nullptr},
    });
}

// The rows the subsystems registered, answered through the view's context.
void AddRegisteredRows(std::vector<CommandRow>& t)
{
    for (const CommandRegistration& r : commands::Registry().Rows()) {
        CommandRow row{r.id, r.name, CommandHandler(r.handler), CommandStep(), r.snap, r.update, r.input};
        row.step.dispatched = r.dispatched;
        row.step.context = r.step;
        t.push_back(row);
    }
}

std::vector<CommandRow> BuildTable()
{
    std::vector<CommandRow> t;
    AddPopupAndFileRows(t);
    AddViewRows(t);
    AddDrawRows(t);
    AddShapeRows(t);
    AddContourRows(t);
    AddMultilineAndLabelRows(t);
    AddEditRows(t);
    AddMillingRows(t);
    AddProfileThreadingRows(t);
    AddSimulationRows(t);
    AddNCProgramRows(t);
    AddShopDocumentRows(t);
    AddToolbarRows(t);
    AddDrawingToolRows(t);
    AddFrameRows(t);
    AddNCModeRows(t);
    AddMiscRows(t);
    AddStatusPaneRows(t);
    AddRegisteredRows(t);
    return t;
}

}  // namespace detail_commandtable

const CommandRegistry& commands::Registry()
{
    static const CommandRegistry registry = [] {
        CommandRegistry r;
        undercutui::RegisterUndercutCommands(r);
        patternui::RegisterPatternCommands(r);
        textui::RegisterTextCommand(r);
        modifyobjectui::RegisterModifyObjectCommand(r);
        tooleditorui::RegisterToolEditorCommands(r);
        holeui::RegisterHoleCommands(r);
        turningui::RegisterTurningCommands(r);
        motionui::RegisterSingleMotionCommands(r);
        ncmodeui::RegisterNCModeCommands(r);
        return r;
    }();
    return registry;
}

const std::vector<CommandRow>& commands::Table()
{
    static const std::vector<CommandRow> table = detail_commandtable::BuildTable();
    return table;
}

const CommandRow* commands::Find(int id)
{
    static const std::unordered_map<int, const CommandRow*> index = [] {
        std::unordered_map<int, const CommandRow*> rows;
        for (const CommandRow& row : Table())
            rows.emplace(row.id, &row);
        return rows;
    }();
    const auto it = index.find(id);
    return it == index.end() ? nullptr : it->second;
}

bool commands::HasInput(int id, CommandInput flag)
{
    const CommandRow* row = Find(id);
    return row != nullptr && (row->input & flag) != 0;
}
