#include "shell/MenuTables.h"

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
        P("&File", {I(57600, "&New\tCtrl+N"), I(57601, "&Open...\tCtrl+O"), I(57603, "&Save\tCtrl+S"),
                    I(57604, "Save &As..."), Sep(), I(57665, "E&xit")}),
        P("&Edit", {I(57643, "&Undo\tCtrl+Z"), Sep(), I(57635, "Cu&t\tCtrl+X"), I(57634, "&Copy\tCtrl+C"),
                    I(57637, "&Paste\tCtrl+V"), I(32791, "&Delete"), I(32792, "Select &all"), Sep(),
                    I(57636, "&Find\tCtrl+F"), I(32803, "Find next\tF3"), I(32804, "Find and replace"),
                    I(20429, "&Go to line number")}),
        P("&Blank", {I(20116, "&Define blank"), I(20353, "D&elete blank")}),
        I(20227, "&Machine"),
        I(32793, "S&yntax"),
        I(20413, "&Tools"),
        P("&Simulate", {I(20215, "&Line mode", true), I(20217, "S&olid mode", true), Sep(),
                        I(20243, "&Start"), I(20219, "S&top"), I(20271, "Show &full component"), Sep(),
                        P("&Go to", {I(20240, "Next tool &position"), I(20241, "Next &tool"),
                                     I(20358, "Next &operation"), I(20310, "&End")})}),
        P("&View", {I(20182, "&Top"), I(20179, "&Front"), I(20180, "&Left"), I(20181, "&Right"),
                    I(20183, "&Bottom"), I(20184, "&Isometric"), Sep(), I(32808, "&Error messages", true),
                    I(32809, "&NC program", true), I(20433, "En&quire", true)}),
        P("&Configure", {I(20415, "&Machine data builder"), I(20420, "&Preferences"), Sep(),
                         I(20403, "Set &temporary directory"), I(20261, "Change &password"), Sep(),
                         I(20431, "Show &startup dialog", true)}),
        P("&Help", {I(20432, "&NC programming guide"), Sep(), I(20414, "&About Lorvo Duze..."),
                    I(20416, "About Lorvo &Mill...")}),
    };
}

std::vector<MenuItem> BuildJobFileMenu()
{
    return {I(57600, "&New\tCtrl+N"), I(57601, "&Open...\tCtrl+O"), I(57603, "&Save\tCtrl+S"),
            I(57604, "Save &As..."), Sep(), I(20406, "New NCprogram"), I(20407, "Open NCprogram"),
            I(20408, "Save NCprogram"), I(20409, "Save NCprogram As"), Sep(),
            P("&Import", {I(20252, "&DXF file"), I(20253, "&IGES file"), I(20230, "&Text file")}),
            P("&Export", {I(20254, "&DXF file"), I(20226, "&Text file")}),
            P("&Form tools", {I(20272, "&Export"), I(20273, "&Import")}), Sep(),
            I(20341, "Read version 7.1 file"), I(20000, "Save defaults"), I(20001, "Load defaults"),
            I(20250, "Backup configuration files"), I(20251, "Restore configuration files"),
            I(20231, "Thread standard"), I(20344, "Install custom objects"), Sep(),
            I(57607, "&Print...\tCtrl+P"), I(57609, "Print Pre&view"), I(57606, "P&rint Setup..."), Sep(),
            I(57665, "E&xit")};
}

std::vector<MenuItem> BuildJobDrawMenu()
{
    return {
        P("&Line", {I(20041, "Point - point"), I(20088, "Perpendicular - point"),
                    I(20168, "Perpendicular - length"), I(20156, "Perpendicular - tangent"),
                    I(20045, "Tangent - tangent"), I(20155, "Point - tangent"), I(20157, "Tangent - angle"),
                    I(20158, "Point - angle"), I(20159, "Horizontal"), I(20160, "Vertical"),
                    I(20111, "Parallel")}),
        P("&Arc", {I(20144, "3 Points"), I(20048, "Start - center - end"), I(20046, "Start - center - angle"),
                   I(20049, "Start - center - Chord"), I(20145, "Start - end - angle"),
                   I(20146, "Start - end - direction"), I(20047, "Start - end - radius"),
                   I(20147, "Tangent - radius - semi circle"), I(20148, "Tangent - point - radius"),
                   I(20149, "Tangent - tangent - radius"), I(20150, "Center - radius - angle - angle"),
                   I(20151, "Start - radius - angle - angle"), I(20152, "End - radius - angle - angle"),
                   I(20166, "Parallel")}),
        P("&Circle", {I(20050, "Center - radius"), I(20190, "Center - diameter"), I(20052, "2 - Points"),
                      I(20051, "3 - Points"), I(20053, "Tangent - tangent - radius"),
                      I(20153, "Tangent - point - radius"), I(20154, "Point - point - radius"),
                      I(20169, "Parallel")}),
        P("&Shapes", {I(20037, "Rectangle (Center - length - width)"),
                      I(20142, "Rectangle (Corner - length - width)"), I(20143, "Rectangle (Opposite corners)"),
                      I(20039, "Track"), I(20038, "Polygon"), I(20023, "Slot"),
                      I(20043, "Rectangular face ring"), I(20044, "Circular face ring")}),
        P("&Point pattern", {I(20029, "Points on line - equally spaced"),
                             I(20030, "Points on line - unequally spaced"), I(20031, "Points on parallelogram"),
                             I(20032, "Points on grid"), I(20033, "Points on circle"),
                             I(20034, "Points on arc - equally spaced"),
                             I(20035, "Points on arc - unequally spaced"), I(20028, "Points - random"),
                             I(20036, "Points from file")}),
        P("&Define contour", {I(20300, "Interactive contour"), I(20109, "Auto contour"),
                              I(20024, "Offset contour"), I(20393, "Window"), I(20438, "Radius")}),
        Sep(),
        I(20042, "&Multiline"), I(20069, "&Radius"), I(20070, "C&hamfer"), I(20351, "&Fit curve"),
        I(20439, "Curves NURBS Fit"), I(20267, "&Quick shaft"), I(20263, "&Groove"), I(20264, "&Undercut"),
        I(20091, "La&bel"), I(20054, "&Text"), Sep(), I(20337, "Define &part"), I(20116, "Define &blank"),
        I(20265, "Define groo&ve"), I(20266, "Define under&cut"), I(20118, "Define c&lamp"),
        I(20360, "Custom &objects"),
    };
}

std::vector<MenuItem> BuildJobEditMenu()
{
    return {I(20081, "&Undo"), I(20102, "&Redo"), Sep(), I(20071, "&Erase"), I(20072, "&Break"),
            I(20073, "&Trim"), I(20269, "Trim to axis"), I(20074, "E&xtend"), I(20270, "Extend to axis"),
            I(20075, "&Move"), I(20076, "R&otate"), I(20125, "&Copy"), I(20077, "M&irror"),
            I(20078, "&Scale"), I(20124, "Modify &object"), I(20090, "Ex&plode"), Sep(),
            I(20026, "Delete clamp"), I(20338, "Delete part"), I(20339, "Delete groove"),
            I(20340, "Delete undercut"), I(20353, "Delete blank"), Sep(), I(20089, "Copy to layer"),
            I(20352, "Copy from layer")};
}

std::vector<MenuItem> BuildJobMachiningMenu()
{
    return {
        P("&Hole", {I(20436, "Center drill"), I(20082, "Drilling"), I(20083, "Peck drilling"),
                    I(20084, "Deep drilling"), I(20087, "Boring"), I(20068, "Countersinking"),
                    I(20106, "Counterboring"), I(20086, "Tapping"), I(20085, "Reaming"),
                    I(20065, "Finish boring"), I(20107, "Combination hole"), I(20067, "Back spotface")}),
        P("&Milling", {I(20094, "Face mill"), I(20095, "Side mill"), I(20093, "Pocket"), I(20105, "Chamfer"),
                       I(20114, "Slot mill"), I(20103, "Side slot"), I(20104, "T-slot mill"),
                       I(20066, "Spotface"), I(20437, "Helical boring"), I(20092, "Thread mill"),
                       I(20115, "Cylindrical interpolation"), I(20329, "Engrave")}),
        P("&Turning", {I(20171, "Plain turn"), I(20172, "Plain face"), I(20208, "Contour turn"),
                       I(20209, "Contour face"), I(20207, "Contour turn - along part"),
                       I(20173, "Contour face - along part"), I(20174, "Finish turn"), I(20175, "Finish face"),
                       I(20178, "Thread"),
                       P("&Groove", {I(20176, "Radial"), I(20177, "Face"), I(20233, "Parting")})}),
        P("&Single motions",
          {I(20185, "Rapid traverse"), I(20186, "Feed traverse"),
           P("Circular CW", {I(20187, "End - Radius"), I(20188, "Center - End"), I(20189, "Center - Angle")}),
           P("Circular CCW", {I(20211, "End - Radius"), I(20212, "Center - End"), I(20213, "Center - Angle")}),
           I(20274, "Spindle speed"), I(20214, "Feed rate"), I(20192, "Feed mode"), I(20191, "Tool"),
           I(20332, "Table rotation"), I(20333, "Machining plane"), I(20334, "Work coordinate system"),
           I(20335, "Local coordinate system"), I(20193, "NC block"), I(20195, "Comments"),
           P("Miscellaneous functions", {I(20194, "Standard"), I(20234, "Machine dependent")}),
           I(20216, "Start operation"), I(20218, "End operation")}),
        P("S&ubprogram", {I(20196, "Define"), I(20228, "Delete"), I(20197, "Modify"), I(20198, "Call")}),
        I(20359, "Profile threading"),
    };
}

std::vector<MenuItem> BuildJobMenu()
{
    return {
        P("&File", BuildJobFileMenu()),
        P("&Edit", BuildJobEditMenu()),
        P("&View", {I(20003, "&Zoom"), I(20004, "Zoom &all"), I(20005, "&Previous"), I(20017, "P&an"),
                    I(20275, "Zoom &limits"), I(20002, "&Redraw"), Sep(), I(20303, "&Hide basic objects"),
                    I(59410, "Li&st"), I(20022, "&Distance"), I(20229, "Pick &coordinate"), Sep(),
                    I(20279, "&Geometry"), I(20280, "&Machining"), I(20281, "&Simulate"), Sep(),
                    I(20277, "La&yers")}),
        P("&Draw", BuildJobDrawMenu()),
        P("&Machining", BuildJobMachiningMenu()),
        P("&Toolpath", {I(20215, "&Line mode", true), I(20217, "&Solid mode", true),
                        I(20239, "Select &operation"), I(20243, "S&tart"), I(20219, "Sto&p"),
                        I(20271, "Show &full component"),
                        P("&View", {I(20182, "Top"), I(20179, "Front"), I(20180, "Left"), I(20181, "Right"),
                                    I(20183, "Bottom"), I(20184, "Isometric 1 (Front left)")}),
                        P("&Go to", {I(20240, "Next tool position"), I(20241, "Next tool"),
                                     I(20358, "Next operation"), I(20310, "End")})}),
        P("&NCprogram",
          {I(20202, "&NCprogram"), I(20227, "&Machine"), Sep(), I(20356, "&Contouring"),
           I(20357, "&Hole positions"),
           P("&Single motions", {I(20055, "Rapid traverse"), I(20056, "Feed traverse"),
                                 I(20057, "Circular CW"), I(20058, "Circular CCW")}),
           P("&Documents", {I(20355, "Tool layout sheet"), I(20138, "Time study sheet"), I(20200, "Tool list"),
                            I(20199, "Power graph")}),
           P("S&ettings", {I(20161, "Grid\tF5", true), I(20163, "Ortho\tF6", true), I(20164, "Snap\tF7", true),
                           I(20165, "Axis\tF8", true), I(20162, "Grid size"), I(20006, "Limits"),
                           I(20245, "Snap settings"), I(20302, "Mask settings"), I(20167, "Aperture"),
                           I(20007, "Circle resolution"), I(20009, "Selected object color"),
                           I(20336, "Contour options")}),
           P("&Utilities", {I(20140, "DNC"), I(20141, "Editor"), I(20015, "Postprocessor builder"),
                            I(20433, "Script")}),
           Sep(), I(20403, "Set &temporary directory"), I(20261, "Change &password")}),
        P("&Help", {I(20414, "&About Lorvo Duze...")}),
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
    static const std::vector<unsigned> mainBar = {57600, 57601, 57603, 0,     20062,
                                                  20424, 20349, 20348, 32793, 20425, 20426};
    static const std::vector<unsigned> simulationBar = {20215, 20217, 0,     20243, 20219, 0,     20240,
                                                        20241, 20358, 20310, 0,     20182, 20181, 20179,
                                                        20184, 20361, 20362, 0,     20328};
    static const std::vector<unsigned> viewBar = {20003, 20004, 20005, 20017, 20275, 20313, 20314, 20002};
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
    static const std::vector<unsigned> ids = {20182, 20181, 20179, 20184, 20361, 20362};
    return ids;
}

const std::vector<unsigned>& TailoredMainButtons()
{
    static const std::vector<unsigned> ids = {20424, 20349, 20425};
    return ids;
}

const std::vector<Accelerator>& Accelerators()
{
    static const std::vector<Accelerator> table = {
        {"Ctrl+N", 57600}, {"Ctrl+O", 57601}, {"Ctrl+S", 57603}, {"Ctrl+P", 57607}, {"F5", 20161},
        {"F6", 20163},     {"F7", 20164},     {"F8", 20165},     {"F1", 57670},     {"Shift+F1", 57669},
        {"Alt+A", 5459},   {"Alt+R", 5460},   {"Alt+L", 5461},   {"Ctrl+F", 57636}, {"F3", 32803},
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
        {57600, "New"},
        {57601, "Open"},
        {57603, "Save"},
        {20062, "Blank"},
        {20424, "Blank"},
        {20349, "Select machine"},
        {20348, "Select machine"},
        {32793, "Syntax"},
        {20425, "Tools"},
        {20426, "Tools"},
        {20215, "Line mode"},
        {20217, "Solid mode"},
        {20243, "Start simulation"},
        {20219, "Stop simulation"},
        {20240, "Next tool position"},
        {20241, "Next tool"},
        {20358, "Next operation"},
        {20310, "End"},
        {20182, "View from top"},
        {20181, "View from right"},
        {20179, "View from front"},
        {20184, "Isometric view"},
        {20361, "Flip part"},
        {20362, "Rotate part"},
        {20328, "Simulation speed"},
        {20003, "Zoom"},
        {20004, "Zoom all"},
        {20005, "Previous view"},
        {20017, "Pan"},
        {20275, "Zoom limits"},
        {20313, "Dynamic zoom"},
        {20314, "Dynamic pan"},
        {20002, "Redraw"},
    };
    auto it = texts.find(id);
    return it == texts.end() ? std::string() : std::string(it->second);
}

}  // namespace shellmenus
