/*
 * Gives the shape commands their dialogs, questions and drag image in the main view. A starter or
 * step handler passes the view's command host and its ShapeCommandGlue to the shape commands,
 * which call back through the CShapeDialogs interface. The drag image passes through three states:
 * SetPreview stores the shape, the next DrawPreview compiles its display list, and DropPreview
 * retires that list for a later draw to delete. Display lists are built and deleted only while
 * drawing, when the OpenGL object is at hand.
 */
#include "shell/ShapeCommandGlue.h"

#include "geometry/objects/shapes/ShapeBase.h"
#include "commands/shapes/ShapeCommands.h"
#include "commands/shapes/ui/CCircularRingDlg.h"
#include "commands/shapes/ui/CClampDlg.h"
#include "commands/shapes/ui/CGrooveDlg.h"
#include "commands/shapes/ui/CPolygonDlg.h"
#include "commands/shapes/ui/CRectRingDlg.h"
#include "commands/shapes/ui/CRectangleDlg.h"
#include "commands/shapes/ui/CSlotDlg.h"
#include "commands/shapes/ui/CTrackDlg.h"
#include "opengl/COpenGL.h"
#include "platform/base/MessageService.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVOView.h"
#include "shell/CommandTable.h"
#include "shell/ViewCommandHost.h"

namespace detail_shapeCommandGlue {

using namespace shapecommands;

// Everything but OK counts as a cancel, so the Edit functions below return before they write
// anything back to the caller's values.
bool Run(platform::Dialog& dialog)
{
    return dialog.DoModal() == platform::IDOK;
}

// Pattern of all the Edit functions: copy the values into the dialog, run it, and copy them back
// only after OK. A field added to one copy must be added to the other, or the edit is lost.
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

// The side length travels in the length field. The dialog is also told whether an existing polygon
// is being modified, and the size mode is kept with the values, so it returns with them at the
// next edit.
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

// CShapeValues holds the ring's width in its radius field, so code that reads radius for this
// command gets a width.
bool EditRectRing(QWidget* parent, CShapeValues& v)
{
    CRectRingDlg dlg(parent);
    dlg.m_dLength = v.length;
    dlg.m_dBreadth = v.breadth;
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

// As with the rectangular ring, the radius field carries the ring's width; the size itself is the
// diameter.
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

// The dialog's width is the breadth field here, not the width field that the groove uses. The
// clamp dialog has no colour, so v.colour stays as it was.
bool EditClamp(QWidget* parent, CShapeValues& v)
{
    CClampDlg dlg(parent);
    dlg.m_dLength = v.length;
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
    // For a new groove the type and the two kinds keep the dialog's own initial choice; only a
    // modified groove brings its own. After OK all three are read back in both cases.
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

// Tells whether a drag image may stay on screen while this command is current: either the command
// is listed with preview input, or it is Modify object, which edits shapes too.
bool IsShapeCommand(int id)
{
    return commands::HasInput(id, kInputPreview) || id == kModifyObject;
}

}  // namespace detail_shapeCommandGlue

ShapeCommandGlue::ShapeCommandGlue(CTAVOView& view) : view_(view) {}

ShapeCommandGlue::~ShapeCommandGlue() = default;

// Both rectangle commands listed share one dialog. A command without a case, such as
// kRectangleCorners, gets false, the same answer as a cancelled dialog.
bool ShapeCommandGlue::EditShape(int commandId, CShapeValues& values, bool modify)
{
    namespace d = detail_shapeCommandGlue;
    QWidget* parent = &view_;
    switch (commandId) {
    case shapecommands::kRectangleCentre:
    case shapecommands::kRectangleCorner: return d::EditRectangle(parent, values);
    case shapecommands::kTrack: return d::EditTrack(parent, values);
    case shapecommands::kPolygon: return d::EditPolygon(parent, values, modify);
    case shapecommands::kSlot: return d::EditSlot(parent, values);
    case shapecommands::kRectRing: return d::EditRectRing(parent, values);
    case shapecommands::kCircRing: return d::EditCircRing(parent, values);
    case shapecommands::kClamp: return d::EditClamp(parent, values);
    case shapecommands::kGroove: return d::EditGroove(parent, values, modify);
    default: return false;
    }
}

// Returns the message box's answer unchanged, so the caller must handle Cancel as well as Yes and
// No.
int ShapeCommandGlue::Ask(unsigned stringId)
{
    return platform::ShowMessageId(stringId, platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION);
}

// Takes ownership of the shape; a null shape just clears the image.
void ShapeCommandGlue::SetPreview(std::unique_ptr<CShapeBase> shape)
{
    // The old image goes first: this sets listId_ back to 0, without which DrawPreview would go on
    // showing the old list for the new shape.
    DropPreview();
    preview_ = std::move(shape);
    view_.Invalidate();
}

void ShapeCommandGlue::DropPreview()
{
    // An id of 0 means the image was never compiled, so there is nothing to delete later.
    // Otherwise the id is kept in stale_, as no OpenGL object is available here.
    if (listId_ != 0)
        stale_.push_back(listId_);
    listId_ = 0;
    preview_.reset();
}

void ShapeCommandGlue::DrawPreview(COpenGL& gl, const rxyzcoord_record& cursor)
{
    // Retired lists are deleted before the test for a shape, so they are released even when no new
    // image follows.
    for (unsigned id : stale_)
        gl.DeleteDisplayList(id);
    stale_.clear();
    if (!preview_)
        return;
    if (listId_ == 0)
        listId_ = preview_->BuildDisplayList(gl);
    // The compiled list is only shifted to the cursor, so moving the mouse does not build the
    // shape again.
    gl.TransalteDisplayList(listId_, cursor.x, cursor.y, 0.0);
}

ShapeCommandGlue& CTAVOView::ShapeCommands()
{
    // Made on first use and kept by the view, so the references handed out stay valid between the
    // steps of a command.
    if (!m_pShapeCommands)
        m_pShapeCommands = std::make_unique<ShapeCommandGlue>(*this);
    return *m_pShapeCommands;
}

namespace shapecommandglue {

template <int Id>
void Start(CTAVOView& view)
{
    // The view's command state is set up before the shape command starts on the host, because the
    // command works on that host.
    view.StartCommand(Id, 1, 3, true, 0);
    ViewCommandHost& host = view.CommandHost();
    shapecommands::Start(host, view.ShapeCommands(), Id);
    // A prompt id of 0 means the entry bar has no prompt to show.
    if (host.EntryBar().PromptId() != 0)
        host.ShowPrompt(host.EntryBar().PromptId());
}

// The template's body is in this source, so each id that the command table uses needs an
// instantiation here; without one the program does not link.
template void Start<shapecommands::kRectangleCentre>(CTAVOView&);
template void Start<shapecommands::kRectangleCorner>(CTAVOView&);
template void Start<shapecommands::kRectangleCorners>(CTAVOView&);
template void Start<shapecommands::kTrack>(CTAVOView&);
template void Start<shapecommands::kPolygon>(CTAVOView&);
template void Start<shapecommands::kSlot>(CTAVOView&);
template void Start<shapecommands::kRectRing>(CTAVOView&);
template void Start<shapecommands::kCircRing>(CTAVOView&);
template void Start<shapecommands::kClamp>(CTAVOView&);
template void Start<shapecommands::kGroove>(CTAVOView&);

void OnStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int kind)
{
    ViewCommandHost& host = view.CommandHost();
    // The revision is noted before the step, so the prompt is shown again only when the step has
    // changed the entry bar.
    const unsigned before = host.EntryBar().Revision();
    shapecommands::Step(host, view.ShapeCommands(), point, dc, kind);
    if (host.EntryBar().Revision() != before && host.EntryBar().PromptId() != 0)
        host.ShowPrompt(host.EntryBar().PromptId());
}

void DrawPreview(CTAVOView& view, const rxyzcoord_record& cursor)
{
    if (view.GetOpenGL() == nullptr)
        return;
    ShapeCommandGlue& glue = view.ShapeCommands();
    // A command ended another way (Esc, another command) leaves no image.
    if (!detail_shapeCommandGlue::IsShapeCommand(view.CommandHost().CurrentCommand()))
        glue.DropPreview();
    // Called even after the image was dropped, because this call also deletes the retired display
    // lists.
    glue.DrawPreview(*view.GetOpenGL(), cursor);
}

CShapeDialogs* DialogsFor(CCommandHost& host)
{
    CTAVOView* view = GetActiveTAVOView();
    // Hosts are compared by address: a host that does not belong to the active view gets null
    // rather than another view's dialogs.
    if (view == nullptr || &view->CommandHost() != &host)
        return nullptr;
    return &view->ShapeCommands();
}

}  // namespace shapecommandglue
