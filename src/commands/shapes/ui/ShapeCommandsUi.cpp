/*
 * Connects the shape commands to the menus, their dialogs and the drag image. A menu choice runs
 * Start, later point input runs Step, and both pass the host and its ShapeWindows on to
 * shapecommands, which can call back through CShapeDialogs to edit values, ask a question or set a
 * preview. DrawDragImage draws that preview at the cursor as part of the scene. The ShapeWindows
 * live in one map keyed by host, so the commands and Modify object share the same dialogs and
 * preview for a host.
 */
#include "commands/shapes/ui/ShapeCommandsUi.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "commands/CEntryBar.h"
#include "commands/CommandHost.h"
#include "commands/shapes/ShapeCommands.h"
#include "commands/shapes/ui/CCircularRingDlg.h"
#include "commands/shapes/ui/CClampDlg.h"
#include "commands/shapes/ui/CGrooveDlg.h"
#include "commands/shapes/ui/CPolygonDlg.h"
#include "commands/shapes/ui/CRectRingDlg.h"
#include "commands/shapes/ui/CRectangleDlg.h"
#include "commands/shapes/ui/CSlotDlg.h"
#include "commands/shapes/ui/CTrackDlg.h"
#include "geometry/objects/shapes/ShapeBase.h"
#include "platform/base/DrawingTarget.h"
#include "platform/base/MessageService.h"
#include "commands/shapes/ui/ShapeCommandIds.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/CommandWindows.h"

namespace detail_shapecommandsui {

constexpr int kPointInput = 1;
constexpr int kDrawGroup = 3;

// True for OK alone. The Edit functions below rely on it: they copy values into a dialog and copy
// them back only after true, so a cancelled edit leaves v untouched.
bool Run(platform::Dialog& dialog)
{
    return commandwindows::RunModal(dialog) == platform::IDOK;
}

bool EditRectangle(QWidget* parent, CShapeValues& v)
{
    CRectangleDlg dlg(parent);
    dlg.m_dLength = v.length;
    dlg.m_dBreadth = v.breadth;
    dlg.m_dRadius = v.radius;
    dlg.m_dAngle = v.angle;
    dlg.m_color = v.colour;
    if (!Run(dlg))
        return false;
    v.length = dlg.m_dLength;
    v.breadth = dlg.m_dBreadth;
    v.radius = dlg.m_dRadius;
    v.angle = dlg.m_dAngle;
    v.colour = dlg.m_color;
    return true;
}

bool EditTrack(QWidget* parent, CShapeValues& v)
{
    CTrackDlg dlg(parent);
    dlg.m_dLength = v.length;
    dlg.m_dRadius = v.radius;
    dlg.m_dAngle = v.angle;
    dlg.m_color = v.colour;
    if (!Run(dlg))
        return false;
    v.length = dlg.m_dLength;
    v.radius = dlg.m_dRadius;
    v.angle = dlg.m_dAngle;
    v.colour = dlg.m_color;
    return true;
}

// The side travels in v.length and the choice of size in v.sizeMode, 1 for the diameter and 0 for
// the side. After OK the size whose field was closed comes back as -999999.999, so read the one
// that sizeMode names.
bool EditPolygon(QWidget* parent, CShapeValues& v, bool modify)
{
    CPolygonDlg dlg(parent);
    dlg.m_nSides = v.sides;
    dlg.m_dRadius = v.radius;
    dlg.m_dAngle = v.angle;
    dlg.m_dSide = v.length;
    dlg.m_dDiameter = v.diameter;
    dlg.m_nMode = v.sizeMode;
    dlg.m_nModify = modify ? 1 : 0;
    dlg.m_color = v.colour;
    if (!Run(dlg))
        return false;
    v.sides = dlg.m_nSides;
    v.radius = dlg.m_dRadius;
    v.angle = dlg.m_dAngle;
    v.length = dlg.m_dSide;
    v.diameter = dlg.m_dDiameter;
    v.sizeMode = dlg.m_nMode;
    v.colour = dlg.m_color;
    return true;
}

bool EditSlot(QWidget* parent, CShapeValues& v)
{
    CSlotDlg dlg(parent);
    dlg.m_dLength = v.length;
    dlg.m_dBreadth = v.breadth;
    dlg.m_dAngle = v.angle;
    dlg.m_color = v.colour;
    if (!Run(dlg))
        return false;
    v.length = dlg.m_dLength;
    v.breadth = dlg.m_dBreadth;
    v.angle = dlg.m_dAngle;
    v.colour = dlg.m_color;
    return true;
}

bool EditRectRing(QWidget* parent, CShapeValues& v)
{
    CRectRingDlg dlg(parent);
    dlg.m_dLength = v.length;
    dlg.m_dBreadth = v.breadth;
    // The ring width travels in v.radius, not in v.width, which the groove uses.
    dlg.m_dWidth = v.radius;
    dlg.m_dAngle = v.angle;
    dlg.m_color = v.colour;
    if (!Run(dlg))
        return false;
    v.length = dlg.m_dLength;
    v.breadth = dlg.m_dBreadth;
    v.radius = dlg.m_dWidth;
    v.angle = dlg.m_dAngle;
    v.colour = dlg.m_color;
    return true;
}

bool EditCircRing(QWidget* parent, CShapeValues& v)
{
    CCircularRingDlg dlg(parent);
    dlg.m_dDiameter = v.diameter;
    dlg.m_dWidth = v.radius;
    dlg.m_color = v.colour;
    if (!Run(dlg))
        return false;
    v.diameter = dlg.m_dDiameter;
    v.radius = dlg.m_dWidth;
    v.colour = dlg.m_color;
    return true;
}

bool EditClamp(QWidget* parent, CShapeValues& v)
{
    CClampDlg dlg(parent);
    dlg.m_dLength = v.length;
    // The clamp's width travels in v.breadth. No colour is passed either way, so v.colour keeps
    // its value.
    dlg.m_dWidth = v.breadth;
    dlg.m_dHeight = v.height;
    dlg.m_dBottomZ = v.bottomZ;
    dlg.m_dAngle = v.angle;
    if (!Run(dlg))
        return false;
    v.length = dlg.m_dLength;
    v.breadth = dlg.m_dWidth;
    v.height = dlg.m_dHeight;
    v.bottomZ = dlg.m_dBottomZ;
    v.angle = dlg.m_dAngle;
    return true;
}

bool EditGroove(QWidget* parent, CShapeValues& v, bool modify)
{
    CGrooveDlg dlg(parent);
    dlg.m_dDepth = v.depth;
    dlg.m_dWidth = v.width;
    dlg.m_dSideAngle = v.sideAngle;
    dlg.m_dTop = v.top;
    dlg.m_dBase = v.base;
    // A new groove starts from the dialog's own type and corner kinds rather than those in v;
    // after OK the chosen ones are stored in both cases.
    if (modify) {
        dlg.m_nType = v.grooveType;
        dlg.m_nTopKind = v.topKind;
        dlg.m_nBaseKind = v.baseKind;
    }
    dlg.m_color = v.colour;
    if (!Run(dlg))
        return false;
    v.depth = dlg.m_dDepth;
    v.width = dlg.m_dWidth;
    v.sideAngle = dlg.m_dSideAngle;
    v.top = dlg.m_dTop;
    v.base = dlg.m_dBase;
    v.grooveType = dlg.m_nType;
    v.topKind = dlg.m_nTopKind;
    v.baseKind = dlg.m_nBaseKind;
    v.colour = dlg.m_color;
    return true;
}

// The commands that place a shape with its drag image, and Modify object,
// which shows the image of a shape it moves.
bool ShowsDragImage(int id)
{
    // Rectangle by opposite corners is left out: it is registered with a rubber box and plain
    // input instead of a drag image. A new command that sets a preview needs a case here, or
    // DrawDragImage drops the image before drawing it.
    switch (id) {
    case cmd::kRectangleCenter:
    case cmd::kRectangleCorner:
    case cmd::kTrack:
    case cmd::kPolygon:
    case cmd::kSlot:
    case cmd::kRectangularFaceRing:
    case cmd::kCircularFaceRing:
    case cmd::kGroove:
    case cmd::kDefineClamp:
    case cmd::kModifyObject: return true;
    default: return false;
    }
}

class ShapeWindows;
// Declared ahead because the handler in FollowContext uses the map before its definition below.
std::map<CCommandHost*, std::unique_ptr<ShapeWindows>>& AllWindows();

// The window side of one command host's shape commands: the dialogs, the
// question and the drag image. Modify object reaches it by the host alone,
// so the dialogs' parent is the one the host's context last named (the
// active window before any did); they go when that window goes.
class ShapeWindows : public CShapeDialogs {
public:
    explicit ShapeWindows(CCommandHost& host) : host_(host) {}
    // The connection has no receiver that would end it with this object, so it is cut here.
    ~ShapeWindows() override { QObject::disconnect(watch_); }

    void FollowContext(CommandContext& context)
    {
        QWidget* parent = context.DialogParent();
        if (parent == nullptr || parent == parent_.data())
            return;
        // Cut the old watch first: otherwise closing the former parent would throw away the state
        // that now belongs to the new one.
        QObject::disconnect(watch_);
        parent_ = parent;
        // The handler erases the map entry that owns this object, so it captures the key and not
        // this.
        CCommandHost* key = &host_;
        watch_ = QObject::connect(parent, &QObject::destroyed, [key] { AllWindows().erase(key); });
    }

    bool EditShape(int commandId, CShapeValues& values, bool modify) override
    {
        // parent_ turns null by itself when its widget is destroyed; activeWindow may give null
        // too, and then the dialog has no parent.
        QWidget* parent = parent_ ? parent_.data() : QApplication::activeWindow();
        // The modify flag goes on to the polygon and the groove alone, whose dialogs open
        // differently for a new shape. An id without a case returns false, which reads the same as
        // Cancel.
        switch (commandId) {
        case shapecommands::kRectangleCentre:
        case shapecommands::kRectangleCorner: return EditRectangle(parent, values);
        case shapecommands::kTrack: return EditTrack(parent, values);
        case shapecommands::kPolygon: return EditPolygon(parent, values, modify);
        case shapecommands::kSlot: return EditSlot(parent, values);
        case shapecommands::kRectRing: return EditRectRing(parent, values);
        case shapecommands::kCircRing: return EditCircRing(parent, values);
        case shapecommands::kClamp: return EditClamp(parent, values);
        case shapecommands::kGroove: return EditGroove(parent, values, modify);
        default: return false;
        }
    }
    int Ask(unsigned stringId) override
    {
        return platform::ShowMessageId(stringId, platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
    }
    void SetPreview(std::unique_ptr<CShapeBase> shape) override
    {
        // Retire the old image before its pointer is replaced, so that its display list is not
        // reused for the new shape. A null shape just clears the image; either way a repaint is
        // requested.
        DropPreview();
        preview_ = std::move(shape);
        host_.Invalidate();
    }

    // Takes the drag image away without a repaint.
    void DropPreview()
    {
        if (listId_ != 0)
            stale_.push_back(listId_);
        // Zero means not compiled yet, which makes the next preview build its own list.
        listId_ = 0;
        preview_.reset();
    }
    // Draws the drag image with its reference point at the cursor; the
    // display list is compiled once, on the first draw after the dialog.
    void DrawPreview(platform::DrawingTarget& gl, const rxyzcoord_record& cursor)
    {
        // Released before the early return, so that old lists go even when no new image follows.
        for (unsigned id : stale_)
            gl.DeleteDisplayList(id);
        stale_.clear();
        if (!preview_)
            return;
        if (listId_ == 0)
            listId_ = preview_->BuildDisplayList(gl);
        gl.TransalteDisplayList(listId_, cursor.x, cursor.y, 0.0);
    }

private:
    CCommandHost& host_;
    QPointer<QWidget> parent_;
    QMetaObject::Connection watch_;
    std::unique_ptr<CShapeBase> preview_;
    unsigned listId_ = 0;
    // Lists of earlier drag images, released on the next draw (with the
    // rendering context current).
    std::vector<unsigned> stale_;
};

std::map<CCommandHost*, std::unique_ptr<ShapeWindows>>& AllWindows()
{
    static std::map<CCommandHost*, std::unique_ptr<ShapeWindows>> windows;
    return windows;
}

ShapeWindows& WindowsOf(CCommandHost& host)
{
    // The map makes an empty slot on the first call for a host, and again after the handler in
    // FollowContext has erased it; the object is then built here. The returned reference must not
    // be kept past the life of the parent window.
    auto& slot = AllWindows()[&host];
    if (!slot)
        slot = std::make_unique<ShapeWindows>(host);
    return *slot;
}

ShapeWindows* WindowsOf(CommandContext& context)
{
    CCommandHost* host = context.Service<CCommandHost>();
    if (host == nullptr)
        return nullptr;
    ShapeWindows& windows = WindowsOf(*host);
    windows.FollowContext(context);
    return &windows;
}

CShapeDialogs* DialogsOf(CCommandHost& host) { return &WindowsOf(host); }

// One instance per command: the id is fixed at compile time, so each handler takes just the
// context. The same number goes to shapecommands::Start, so cmd and shapecommands must agree on
// it.
template <int Id>
void Start(CommandContext& context)
{
    context.StartCommand(Id, kPointInput, kDrawGroup, true, 0);
    CCommandHost* host = context.Service<CCommandHost>();
    ShapeWindows* windows = WindowsOf(context);
    if (host == nullptr || windows == nullptr)
        return;
    shapecommands::Start(*host, *windows, Id);
}

void Step(CommandContext& context, rxyzcoord_record point, platform::DeviceContext* dc, int kind)
{
    CCommandHost* host = context.Service<CCommandHost>();
    ShapeWindows* windows = WindowsOf(context);
    if (host == nullptr || windows == nullptr)
        return;
    shapecommands::Step(*host, *windows, point, dc, kind);
}

void DrawDragImage(CommandContext& context, platform::DrawingTarget& gl, const rxyzcoord_record& cursor)
{
    CCommandHost* host = context.Service<CCommandHost>();
    ShapeWindows* windows = WindowsOf(context);
    if (host == nullptr || windows == nullptr)
        return;
    // A command ended another way (Esc, another command) leaves no image.
    if (!ShowsDragImage(host->CurrentCommand()))
        windows->DropPreview();
    // Comes after the drop so that one pass does both: if list 7 was dropped above, 7 is deleted
    // here and nothing is drawn.
    windows->DrawPreview(gl, cursor);
}

}  // namespace detail_shapecommandsui

// Passes the function, not its result, so the dialogs are looked up for the host at the time of
// use.
void shapeui::InstallShapeModifiers() { RegisterShapeModifiers(&detail_shapecommandsui::DialogsOf); }

void shapeui::RegisterShapeCommands(CommandRegistry& registry)
{
    using namespace detail_shapecommandsui;
    // Modify object redefines a shape in its dialog; once for the program,
    // however many registries are made.
    static std::once_flag modifiers;
    std::call_once(modifiers, &shapeui::InstallShapeModifiers);
    constexpr unsigned kJob = menuplace::kJobMenu;
    constexpr const char* kShapes = "&Draw/&Shapes";
    const auto drawing = &commandrules::DrawingCommand;
    registry.AddMenuEntry({kJob, "&Draw", "&Shapes", 30});
    // The rectangles, the track and polygon, the slot and rings: three groups.
    registry.AddMenuEntry({kJob, kShapes, "", 25});
    // The place numbers step by ten, so 25 falls between the rectangles, which end at 20, and the
    // track at 30; 45 falls between the polygon at 40 and the slot at 50.
    registry.AddMenuEntry({kJob, kShapes, "", 45});
    // Puts in what the shape commands share, the Step handler and the snap mode; the update rule,
    // input kind and place differ by command.
    const auto shape = [&](int id, const char* name, commandregistry::Handler start,
                           commandregistry::UpdateRule update, unsigned char input, MenuPlace place,
                           const ViewRules& rules = ViewRules()) {
        registry.Add(CommandRegistration{id, name, start, &Step, kSnapInGeometryMode, update, input}
                         .WithRules(rules)
                         .InMenu(place));
    };
    // The rectangle by its corners is drawn as a window's box, solid
    // whichever way the mouse goes.
    ViewRules solidBox;
    solidBox.solidRubberBox = true;
    shape(cmd::kRectangleCenter, "Rectangle (Center - length - width)", &Start<cmd::kRectangleCenter>, drawing,
          kInputPreview, {kJob, kShapes, "Rectangle (Center - length - width)", 0});
    shape(cmd::kRectangleCorner, "Rectangle (Corner - length - width)", &Start<cmd::kRectangleCorner>, nullptr,
          kInputPreview, {kJob, kShapes, "Rectangle (Corner - length - width)", 10});
    shape(cmd::kRectangleOppositeCorners, "Rectangle (Opposite corners)", &Start<cmd::kRectangleOppositeCorners>,
          drawing, kInputPlain, {kJob, kShapes, "Rectangle (Opposite corners)", 20}, solidBox);
    shape(cmd::kTrack, "Track", &Start<cmd::kTrack>, drawing, kInputPreview, {kJob, kShapes, "&Track", 30});
    shape(cmd::kPolygon, "Polygon", &Start<cmd::kPolygon>, drawing, kInputPreview, {kJob, kShapes, "Poly&gon", 40});
    shape(cmd::kSlot, "Slot", &Start<cmd::kSlot>, drawing, kInputPreview, {kJob, kShapes, "Sl&ot", 50});
    shape(cmd::kRectangularFaceRing, "Rectangular face ring", &Start<cmd::kRectangularFaceRing>, drawing,
          kInputPreview, {kJob, kShapes, "Rectangular face ring", 60});
    shape(cmd::kCircularFaceRing, "Circular face ring", &Start<cmd::kCircularFaceRing>, drawing, kInputPreview,
          {kJob, kShapes, "Circular face ring", 70});
    // Groove and clamp go straight into the Draw menu and not under Shapes; the groove also has
    // its own update rule, GeometryModeOnly.
    shape(cmd::kGroove, "Groove", &Start<cmd::kGroove>, &commandrules::GeometryModeOnly, kInputPreview,
          {kJob, "&Draw", "&Groove", 130});
    shape(cmd::kDefineClamp, "Define clamp", &Start<cmd::kDefineClamp>, drawing, kInputPreview,
          {kJob, "&Draw", "Define c&lamp", 220});
    // One drawer serves all the commands above. It has work to do even without a preview, as
    // drawing is where old display lists are released.
    registry.AddSceneDrawer(&DrawDragImage);
}
