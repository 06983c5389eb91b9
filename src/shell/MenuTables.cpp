#include "shell/MenuTables.h"

#include "shell/CommandIds.h"

#include <map>

namespace shellmenus {
namespace detail_menutables {

MenuItem I(unsigned id, const char* text, bool checkable = false)
{
    MenuItem item;
    item.id = id;
    item.text = text;
    item.checkable = checkable;
    return item;
}

MenuItem P(const char* text, std::vector<MenuItem> children)
{
    MenuItem item;
    item.text = text;
    item.children = std::move(children);
    return item;
}

MenuItem Sep() { return MenuItem(); }

// Menu 147: the NC program menu that the main frame shows.
std::vector<MenuItem> BuildNCProgramMenu()
{
    return {
        P("&File", {I(cmd::kFileNew, "&New\tCtrl+N"), I(cmd::kFileOpen, "&Open...\tCtrl+O"),
                    I(cmd::kFileSave, "&Save\tCtrl+S"), I(cmd::kFileSaveAs, "Save &As..."), Sep(),
                    I(cmd::kAppExit, "E&xit")}),
        P("&Edit",
          {I(cmd::kEditorUndo, "&Undo\tCtrl+Z"), Sep(), I(cmd::kEditorCut, "Cu&t\tCtrl+X"),
           I(cmd::kEditorCopy, "&Copy\tCtrl+C"), I(cmd::kEditorPaste, "&Paste\tCtrl+V"),
           I(cmd::kEditorDelete, "&Delete"), I(cmd::kEditorSelectAll, "Select &all"), Sep(),
           I(cmd::kEditorFind, "&Find\tCtrl+F"), I(cmd::kEditorFindNext, "Find next\tF3"),
           I(cmd::kEditorFindReplace, "Find and replace"), I(cmd::kEditorGoToLine, "&Go to line number")}),
        P("&Blank", {I(cmd::kDefineBlank, "&Define blank"), I(cmd::kDeleteBlank, "D&elete blank")}),
        I(cmd::kMachine, "&Machine"),
        I(cmd::kSyntax, "S&yntax"),
        I(cmd::kTools, "&Tools"),
        P("&Simulate",
          {I(cmd::kLineMode, "&Line mode", true), I(cmd::kSolidMode, "S&olid mode", true), Sep(),
           I(cmd::kStartSimulation, "&Start"), I(cmd::kStopSimulation, "S&top"),
           I(cmd::kShowFullComponent, "Show &full component"), Sep(),
           P("&Go to",
             {I(cmd::kNextToolPosition, "Next tool &position"), I(cmd::kNextTool, "Next &tool"),
              I(cmd::kNextOperationSimulated, "Next &operation"), I(cmd::kSimulationEnd, "&End")})}),
        P("&View",
          {I(cmd::kViewTop, "&Top"), I(cmd::kViewFront, "&Front"), I(cmd::kViewLeft, "&Left"),
           I(cmd::kViewRight, "&Right"), I(cmd::kViewBottom, "&Bottom"), I(cmd::kViewIsometric, "&Isometric"),
           Sep(), I(cmd::kErrorMessages, "&Error messages", true),
           I(cmd::kNCProgramPane, "&NC program", true), I(cmd::kScript, "En&quire", true)}),
        P("&Configure",
          {I(cmd::kMachineDataBuilder, "&Machine data builder"), I(cmd::kPreferences, "&Preferences"),
           I(cmd::kToolDatabase, "&Tool database"), Sep(),
           I(cmd::kTemporaryDirectory, "Set &temporary directory"),
           I(cmd::kChangePassword, "Change &password"), Sep(),
           I(cmd::kShowStartupDialog, "Show &startup dialog", true), I(cmd::kShowWizard, "Show &wizard", true)}),
        P("&Help",
          {I(cmd::kNCProgrammingGuide, "&NC programming guide"), Sep(),
           I(cmd::kAppAbout, "&About Lorvo Duze..."), I(cmd::kAppAboutMill, "About Lorvo &Mill...")}),
    };
}

std::vector<MenuItem> BuildJobFileMenu()
{
    return {I(cmd::kFileNew, "&New\tCtrl+N"),
            I(cmd::kFileOpen, "&Open...\tCtrl+O"),
            I(cmd::kFileSave, "&Save\tCtrl+S"),
            I(cmd::kFileSaveAs, "Save &As..."),
            Sep(),
            I(cmd::kNewNCProgram, "New NCprogram"),
            I(cmd::kOpenNCProgram, "Open NCprogram"),
            I(cmd::kSaveNCProgram, "Save NCprogram"),
            I(cmd::kSaveNCProgramAs, "Save NCprogram As"),
            Sep(),
            P("&Import", {I(cmd::kImportDxf, "&DXF file"), I(cmd::kImportIges, "&IGES file"),
                          I(cmd::kImportText, "&Text file")}),
            P("&Export", {I(cmd::kExportDxf, "&DXF file"), I(cmd::kExportText, "&Text file")}),
            P("&Form tools", {I(cmd::kFormToolExport, "&Export"), I(cmd::kFormToolImport, "&Import")}),
            Sep(),
            I(cmd::kReadVersion71File, "Read version 7.1 file"),
            I(cmd::kSaveDefaults, "Save defaults"),
            I(cmd::kLoadDefaults, "Load defaults"),
            I(cmd::kBackupConfiguration, "Backup configuration files"),
            I(cmd::kRestoreConfiguration, "Restore configuration files"),
            I(cmd::kThreadStandard, "Thread standard"),
            I(cmd::kInstallCustomObjects, "Install custom objects"),
            Sep(),
            I(cmd::kFilePrint, "&Print...\tCtrl+P"),
            I(cmd::kFilePrintPreview, "Print Pre&view"),
            I(cmd::kFilePrintSetup, "P&rint Setup..."),
            Sep(),
            I(cmd::kAppExit, "E&xit")};
}

std::vector<MenuItem> BuildJobDrawMenu()
{
    return {
        P("&Line",
          {I(cmd::kLinePointPoint, "Point - point"), I(cmd::kLinePerpendicularPoint, "Perpendicular - point"),
           I(cmd::kLinePerpendicularLength, "Perpendicular - length"),
           I(cmd::kLinePerpendicularTangent, "Perpendicular - tangent"),
           I(cmd::kLineTangentTangent, "Tangent - tangent"), I(cmd::kLinePointTangent, "Point - tangent"),
           I(cmd::kLineTangentAngle, "Tangent - angle"), I(cmd::kLinePointAngle, "Point - angle"),
           I(cmd::kLineHorizontal, "Horizontal"), I(cmd::kLineVertical, "Vertical"),
           I(cmd::kLineParallel, "Parallel")}),
        P("&Arc",
          {I(cmd::kArc3Points, "3 Points"), I(cmd::kArcStartCenterEnd, "Start - center - end"),
           I(cmd::kArcStartCenterAngle, "Start - center - angle"),
           I(cmd::kArcStartCenterChord, "Start - center - Chord"),
           I(cmd::kArcStartEndAngle, "Start - end - angle"),
           I(cmd::kArcStartEndDirection, "Start - end - direction"),
           I(cmd::kArcStartEndRadius, "Start - end - radius"),
           I(cmd::kArcTangentRadiusSemicircle, "Tangent - radius - semi circle"),
           I(cmd::kArcTangentPointRadius, "Tangent - point - radius"),
           I(cmd::kArcTangentTangentRadius, "Tangent - tangent - radius"),
           I(cmd::kArcCenterRadiusAngles, "Center - radius - angle - angle"),
           I(cmd::kArcStartRadiusAngles, "Start - radius - angle - angle"),
           I(cmd::kArcEndRadiusAngles, "End - radius - angle - angle"), I(cmd::kArcParallel, "Parallel")}),
        P("&Circle",
          {I(cmd::kCircleCenterRadius, "Center - radius"), I(cmd::kCircleCenterDiameter, "Center - diameter"),
           I(cmd::kCircle2Points, "2 - Points"), I(cmd::kCircle3Points, "3 - Points"),
           I(cmd::kCircleTangentTangentRadius, "Tangent - tangent - radius"),
           I(cmd::kCircleTangentPointRadius, "Tangent - point - radius"),
           I(cmd::kCirclePointPointRadius, "Point - point - radius"), I(cmd::kCircleParallel, "Parallel")}),
        P("&Shapes", {I(cmd::kRectangleCenter, "Rectangle (Center - length - width)"),
                      I(cmd::kRectangleCorner, "Rectangle (Corner - length - width)"),
                      I(cmd::kRectangleOppositeCorners, "Rectangle (Opposite corners)"),
                      I(cmd::kTrack, "Track"), I(cmd::kPolygon, "Polygon"), I(cmd::kSlot, "Slot"),
                      I(cmd::kRectangularFaceRing, "Rectangular face ring"),
                      I(cmd::kCircularFaceRing, "Circular face ring")}),
        P("&Point pattern",
          {I(cmd::kPointsOnLineEqual, "Points on line - equally spaced"),
           I(cmd::kPointsOnLineUnequal, "Points on line - unequally spaced"),
           I(cmd::kPointsOnParallelogram, "Points on parallelogram"), I(cmd::kPointsOnGrid, "Points on grid"),
           I(cmd::kPointsOnCircle, "Points on circle"),
           I(cmd::kPointsOnArcEqual, "Points on arc - equally spaced"),
           I(cmd::kPointsOnArcUnequal, "Points on arc - unequally spaced"),
           I(cmd::kPointsRandom, "Points - random"), I(cmd::kPointsFromFile, "Points from file")}),
        P("&Define contour", {I(cmd::kInteractiveContour, "Interactive contour"),
                              I(cmd::kAutoContour, "Auto contour"), I(cmd::kOffsetContour, "Offset contour"),
                              I(cmd::kContourWindow, "Window"), I(cmd::kContourRadius, "Radius")}),
        Sep(),
        I(cmd::kMultiline, "&Multiline"),
        I(cmd::kRadius, "&Radius"),
        I(cmd::kChamfer, "C&hamfer"),
        I(cmd::kFitCurve, "&Fit curve"),
        I(cmd::kNurbsFit, "Curves NURBS Fit"),
        I(cmd::kQuickShaft, "&Quick shaft"),
        I(cmd::kGroove, "&Groove"),
        I(cmd::kUndercut, "&Undercut"),
        I(cmd::kLabel, "La&bel"),
        I(cmd::kText, "&Text"),
        Sep(),
        I(cmd::kDefinePart, "Define &part"),
        I(cmd::kDefineBlank, "Define &blank"),
        I(cmd::kDefineGroove, "Define groo&ve"),
        I(cmd::kDefineUndercut, "Define under&cut"),
        I(cmd::kDefineClamp, "Define c&lamp"),
        I(cmd::kCustomObjects, "Custom &objects"),
    };
}

std::vector<MenuItem> BuildJobEditMenu()
{
    return {I(cmd::kUndo, "&Undo"),
            I(cmd::kRedo, "&Redo"),
            Sep(),
            I(cmd::kErase, "&Erase"),
            I(cmd::kBreak, "&Break"),
            I(cmd::kTrim, "&Trim"),
            I(cmd::kTrimToAxis, "Trim to axis"),
            I(cmd::kExtend, "E&xtend"),
            I(cmd::kExtendToAxis, "Extend to axis"),
            I(cmd::kMove, "&Move"),
            I(cmd::kRotate, "R&otate"),
            I(cmd::kCopy, "&Copy"),
            I(cmd::kMirror, "M&irror"),
            I(cmd::kScale, "&Scale"),
            I(cmd::kModifyObject, "Modify &object"),
            I(cmd::kExplode, "Ex&plode"),
            Sep(),
            I(cmd::kDeleteClamp, "Delete clamp"),
            I(cmd::kDeletePart, "Delete part"),
            I(cmd::kDeleteGroove, "Delete groove"),
            I(cmd::kDeleteUndercut, "Delete undercut"),
            I(cmd::kDeleteBlank, "Delete blank"),
            Sep(),
            I(cmd::kCopyToLayer, "Copy to layer"),
            I(cmd::kCopyFromLayer, "Copy from layer")};
}

std::vector<MenuItem> BuildJobMachiningMenu()
{
    return {
        P("&Hole", {I(cmd::kCenterDrill, "Center drill"), I(cmd::kDrilling, "Drilling"),
                    I(cmd::kPeckDrilling, "Peck drilling"), I(cmd::kDeepDrilling, "Deep drilling"),
                    I(cmd::kBoring, "Boring"), I(cmd::kCountersinking, "Countersinking"),
                    I(cmd::kCounterboring, "Counterboring"), I(cmd::kTapping, "Tapping"),
                    I(cmd::kReaming, "Reaming"), I(cmd::kFinishBoring, "Finish boring"),
                    I(cmd::kCombinationHole, "Combination hole"), I(cmd::kBackSpotface, "Back spotface")}),
        P("&Milling",
          {I(cmd::kFaceMill, "Face mill"), I(cmd::kSideMill, "Side mill"), I(cmd::kPocket, "Pocket"),
           I(cmd::kChamferMill, "Chamfer"), I(cmd::kSlotMill, "Slot mill"), I(cmd::kSideSlot, "Side slot"),
           I(cmd::kTSlotMill, "T-slot mill"), I(cmd::kSpotface, "Spotface"),
           I(cmd::kHelicalBoring, "Helical boring"), I(cmd::kThreadMill, "Thread mill"),
           I(cmd::kCylindricalInterpolation, "Cylindrical interpolation"), I(cmd::kEngrave, "Engrave")}),
        P("&Turning",
          {I(cmd::kPlainTurn, "Plain turn"), I(cmd::kPlainFace, "Plain face"),
           I(cmd::kContourTurn, "Contour turn"), I(cmd::kContourFace, "Contour face"),
           I(cmd::kContourTurnAlongPart, "Contour turn - along part"),
           I(cmd::kContourFaceAlongPart, "Contour face - along part"), I(cmd::kFinishTurn, "Finish turn"),
           I(cmd::kFinishFace, "Finish face"), I(cmd::kThread, "Thread"),
           P("&Groove",
             {I(cmd::kGrooveRadial, "Radial"), I(cmd::kGrooveFace, "Face"), I(cmd::kParting, "Parting")})}),
        P("&Single motions",
          {I(cmd::kRapidTraverse, "Rapid traverse"), I(cmd::kFeedTraverse, "Feed traverse"),
           P("Circular CW", {I(cmd::kCwEndRadius, "End - Radius"), I(cmd::kCwCenterEnd, "Center - End"),
                             I(cmd::kCwCenterAngle, "Center - Angle")}),
           P("Circular CCW", {I(cmd::kCcwEndRadius, "End - Radius"), I(cmd::kCcwCenterEnd, "Center - End"),
                              I(cmd::kCcwCenterAngle, "Center - Angle")}),
           I(cmd::kSpindleSpeed, "Spindle speed"), I(cmd::kFeedRate, "Feed rate"),
           I(cmd::kFeedMode, "Feed mode"), I(cmd::kMotionTool, "Tool"),
           I(cmd::kTableRotation, "Table rotation"), I(cmd::kMachiningPlane, "Machining plane"),
           I(cmd::kWorkCoordinateSystem, "Work coordinate system"),
           I(cmd::kLocalCoordinateSystem, "Local coordinate system"), I(cmd::kNCBlock, "NC block"),
           I(cmd::kComments, "Comments"),
           P("Miscellaneous functions",
             {I(cmd::kMiscFunctionStandard, "Standard"), I(cmd::kMiscFunctionMachine, "Machine dependent")}),
           I(cmd::kStartOperation, "Start operation"), I(cmd::kEndOperation, "End operation")}),
        P("S&ubprogram", {I(cmd::kSubprogramDefine, "Define"), I(cmd::kSubprogramDelete, "Delete"),
                          I(cmd::kSubprogramModify, "Modify"), I(cmd::kSubprogramCall, "Call")}),
        I(cmd::kProfileThreading, "Profile threading"),
    };
}

std::vector<MenuItem> BuildJobMenu()
{
    return {
        P("&File", BuildJobFileMenu()),
        P("&Edit", BuildJobEditMenu()),
        P("&View", {I(cmd::kZoom, "&Zoom"), I(cmd::kZoomAll, "Zoom &all"), I(cmd::kPreviousView, "&Previous"),
                    I(cmd::kPan, "P&an"), I(cmd::kZoomLimits, "Zoom &limits"), I(cmd::kRedraw, "&Redraw"),
                    Sep(), I(cmd::kHideBasicObjects, "&Hide basic objects"), I(cmd::kList, "Li&st"),
                    I(cmd::kDistance, "&Distance"), I(cmd::kPickCoordinate, "Pick &coordinate"), Sep(),
                    I(cmd::kViewGeometry, "&Geometry"), I(cmd::kViewMachining, "&Machining"),
                    I(cmd::kViewSimulate, "&Simulate"), Sep(), I(cmd::kLayers, "La&yers"), Sep(),
                    I(cmd::kShowWizard, "Show &wizard", true)}),
        P("&Draw", BuildJobDrawMenu()),
        P("&Machining", BuildJobMachiningMenu()),
        P("&Toolpath",
          {I(cmd::kLineMode, "&Line mode", true), I(cmd::kSolidMode, "&Solid mode", true),
           I(cmd::kSelectOperation, "Select &operation"), I(cmd::kStartSimulation, "S&tart"),
           I(cmd::kStopSimulation, "Sto&p"), I(cmd::kShowFullComponent, "Show &full component"),
           P("&View", {I(cmd::kViewTop, "Top"), I(cmd::kViewFront, "Front"), I(cmd::kViewLeft, "Left"),
                       I(cmd::kViewRight, "Right"), I(cmd::kViewBottom, "Bottom"),
                       I(cmd::kViewIsometric, "Isometric 1 (Front left)")}),
           P("&Go to", {I(cmd::kNextToolPosition, "Next tool position"), I(cmd::kNextTool, "Next tool"),
                        I(cmd::kNextOperationSimulated, "Next operation"), I(cmd::kSimulationEnd, "End")})}),
        P("&NCprogram",
          {I(cmd::kNCProgram, "&NCprogram"), I(cmd::kMachine, "&Machine"), Sep(),
           I(cmd::kContouring, "&Contouring"), I(cmd::kHolePositions, "&Hole positions"),
           P("&Single motions",
             {I(cmd::kNCRapidTraverse, "Rapid traverse"), I(cmd::kNCFeedTraverse, "Feed traverse"),
              I(cmd::kNCCircularCw, "Circular CW"), I(cmd::kNCCircularCcw, "Circular CCW")}),
           P("&Documents",
             {I(cmd::kPowerGraph, "Po&wer "), I(cmd::kTimeStudySheet, "&Time study sheet..."),
              I(cmd::kToolList, "T&ool list"), I(cmd::kToolLayoutSheet, "Tool &layout sheet")}),
           P("S&ettings", {I(cmd::kGrid, "Grid\tF5", true), I(cmd::kOrtho, "Ortho\tF6", true),
                           I(cmd::kSnap, "Snap\tF7", true), I(cmd::kAxis, "Axis\tF8", true),
                           I(cmd::kGridSize, "Grid size"), I(cmd::kLimits, "Limits"),
                           I(cmd::kSnapSettings, "Snap settings"), I(cmd::kMaskSettings, "Mask settings"),
                           I(cmd::kAperture, "Aperture"), I(cmd::kCircleResolution, "Circle resolution"),
                           I(cmd::kSelectedObjectColor, "Selected object color"),
                           I(cmd::kContourOptions, "Contour options")}),
           P("&Utilities",
             {I(cmd::kDnc, "DNC"), I(cmd::kEditor, "Editor"),
              I(cmd::kPostprocessorBuilder, "Postprocessor builder"), I(cmd::kScript, "Script"),
              I(cmd::kToolDatabase, "Tools and &FS database")}),
           Sep(), I(cmd::kTemporaryDirectory, "Set &temporary directory"),
           I(cmd::kChangePassword, "Change &password")}),
        P("&Help", {I(cmd::kAppAbout, "&About Lorvo Duze...")}),
    };
}

void CollectIds(const std::vector<MenuItem>& items, std::vector<unsigned>& out)
{
    for (const MenuItem& item : items) {
        if (item.id != 0)
            out.push_back(item.id);
        CollectIds(item.children, out);
    }
}

const MenuItem* FindItem(const std::vector<MenuItem>& items, unsigned id)
{
    for (const MenuItem& item : items) {
        if (item.id == id)
            return &item;
        if (const MenuItem* found = FindItem(item.children, id))
            return found;
    }
    return nullptr;
}

}  // namespace detail_menutables

const std::vector<MenuItem>& Menu(unsigned resourceId)
{
    static const std::vector<MenuItem> ncProgram = detail_menutables::BuildNCProgramMenu();
    static const std::vector<MenuItem> job = detail_menutables::BuildJobMenu();
    static const std::vector<MenuItem> none;
    if (resourceId == kMenuNCProgram)
        return ncProgram;
    if (resourceId == kMenuJob)
        return job;
    return none;
}

const std::vector<unsigned>& ToolbarButtons(unsigned resourceId)
{
    static const std::vector<unsigned> mainBar = {cmd::kFileNew,
                                                  cmd::kFileOpen,
                                                  cmd::kFileSave,
                                                  0,
                                                  cmd::kBlank,
                                                  cmd::kBlankButton,
                                                  cmd::kSelectMachineForJob,
                                                  cmd::kSelectMachine,
                                                  cmd::kSyntax,
                                                  cmd::kToolsButton,
                                                  cmd::kToolsButton2};
    static const std::vector<unsigned> simulationBar = {cmd::kLineMode,
                                                        cmd::kSolidMode,
                                                        0,
                                                        cmd::kStartSimulation,
                                                        cmd::kStopSimulation,
                                                        0,
                                                        cmd::kNextToolPosition,
                                                        cmd::kNextTool,
                                                        cmd::kNextOperationSimulated,
                                                        cmd::kSimulationEnd,
                                                        0,
                                                        cmd::kViewTop,
                                                        cmd::kViewRight,
                                                        cmd::kViewFront,
                                                        cmd::kViewIsometric,
                                                        cmd::kFlipPart,
                                                        cmd::kRotatePart,
                                                        0,
                                                        cmd::kSimulationSpeed};
    static const std::vector<unsigned> viewBar = {cmd::kZoom,       cmd::kZoomAll,    cmd::kPreviousView,
                                                  cmd::kPan,        cmd::kZoomLimits, cmd::kDynamicZoom,
                                                  cmd::kDynamicPan, cmd::kRedraw};
    static const std::vector<unsigned> none;
    switch (resourceId) {
        case kToolbarMain: return mainBar;
        case kToolbarSimulation: return simulationBar;
        case kToolbarView: return viewBar;
        default: return none;
    }
}

const std::vector<unsigned>& TailoredSimulationButtons()
{
    static const std::vector<unsigned> ids = {cmd::kViewTop,       cmd::kViewRight, cmd::kViewFront,
                                              cmd::kViewIsometric, cmd::kFlipPart,  cmd::kRotatePart};
    return ids;
}

const std::vector<unsigned>& TailoredMainButtons()
{
    static const std::vector<unsigned> ids = {cmd::kBlankButton, cmd::kSelectMachineForJob,
                                              cmd::kToolsButton};
    return ids;
}

const std::vector<Accelerator>& Accelerators()
{
    static const std::vector<Accelerator> table = {
        {"Ctrl+N", cmd::kFileNew},
        {"Ctrl+O", cmd::kFileOpen},
        {"Ctrl+S", cmd::kFileSave},
        {"Ctrl+P", cmd::kFilePrint},
        {"F5", cmd::kGrid},
        {"F6", cmd::kOrtho},
        {"F7", cmd::kSnap},
        {"F8", cmd::kAxis},
        {"F1", cmd::kHelp},
        {"Shift+F1", cmd::kContextHelp},
        {"Alt+A", cmd::kEntryAbsolute},
        {"Alt+R", cmd::kEntryRelative},
        {"Alt+L", cmd::kEntryPolar},
        {"Ctrl+F", cmd::kEditorFind},
        {"F3", cmd::kEditorFindNext},
    };
    return table;
}

std::vector<unsigned> CommandIdsOf(unsigned resourceId)
{
    std::vector<unsigned> ids;
    detail_menutables::CollectIds(Menu(resourceId), ids);
    return ids;
}

std::string MenuTextOf(unsigned resourceId, unsigned id)
{
    const MenuItem* item = detail_menutables::FindItem(Menu(resourceId), id);
    return item ? item->text : std::string();
}

std::string ButtonTextOf(unsigned id)
{
    static const std::map<unsigned, const char*> texts = {
        {cmd::kFileNew, "New"},
        {cmd::kFileOpen, "Open"},
        {cmd::kFileSave, "Save"},
        {cmd::kBlank, "Blank"},
        {cmd::kBlankButton, "Blank"},
        {cmd::kSelectMachineForJob, "Select machine"},
        {cmd::kSelectMachine, "Select machine"},
        {cmd::kSyntax, "Syntax"},
        {cmd::kToolsButton, "Tools"},
        {cmd::kToolsButton2, "Tools"},
        {cmd::kLineMode, "Line mode"},
        {cmd::kSolidMode, "Solid mode"},
        {cmd::kStartSimulation, "Start simulation"},
        {cmd::kStopSimulation, "Stop simulation"},
        {cmd::kNextToolPosition, "Next tool position"},
        {cmd::kNextTool, "Next tool"},
        {cmd::kNextOperationSimulated, "Next operation"},
        {cmd::kSimulationEnd, "End"},
        {cmd::kViewTop, "View from top"},
        {cmd::kViewRight, "View from right"},
        {cmd::kViewFront, "View from front"},
        {cmd::kViewIsometric, "Isometric view"},
        {cmd::kFlipPart, "Flip part"},
        {cmd::kRotatePart, "Rotate part"},
        {cmd::kSimulationSpeed, "Simulation speed"},
        {cmd::kZoom, "Zoom"},
        {cmd::kZoomAll, "Zoom all"},
        {cmd::kPreviousView, "Previous view"},
        {cmd::kPan, "Pan"},
        {cmd::kZoomLimits, "Zoom limits"},
        {cmd::kDynamicZoom, "Dynamic zoom"},
        {cmd::kDynamicPan, "Dynamic pan"},
        {cmd::kRedraw, "Redraw"},
    };
    auto it = texts.find(id);
    return it == texts.end() ? std::string() : std::string(it->second);
}

}  // namespace shellmenus
