// Drawing the container: the cached display list of the whole drawing, the
// plain drawing loops and the mirrored pictures of a turned part.
#include "geometry/drawing/CEntityList.h"

#include <algorithm>
#include <deque>

#include "geometry/drawing/CContourChainerLink.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/entities/EntityRecords.h"
#include "platform/base/DrawingTarget.h"

namespace detail_entityListDraw {

// The loops built on this test ignore layer visibility and the type filter, so they also draw
// entities that IsDrawable would reject.
bool IsShown(const CTavEntity& e)
{
    return !e.IsDeleted() && !e.IsHidden();
}

// A clone of the entity mirrored about the X axis, drawn and dropped.
void DrawMirrorImageDC(const CTavEntity& e, platform::DeviceContext* dc)
{
    std::unique_ptr<CTavEntity> image = e.Clone();
    // An entity that yields no clone simply has no mirrored picture.
    if (!image)
        return;
    // The axis is given as a reference point and an angle. The origin with angle 0 is the X axis,
    // so a point at y = 5 is drawn at y = -5. The entity itself is not touched.
    image->Mirror(0.0, 0.0, 0.0, 0.0);
    image->DrawDC(dc);
}

}  // namespace detail_entityListDraw

// Type codes serve as bits here: a type whose bit is clear in m_nTypeFilter is not drawn, whatever
// its layer.
bool CEntityList::IsDrawable(CTavEntity& e)
{
    return !e.IsDeleted() && (static_cast<unsigned>(e.GetType()) & m_nTypeFilter) != 0 &&
           !e.IsHidden() && IsLayerVisible(e.GetLayerId());
}

void CEntityList::CompileDrawing(platform::DrawingTarget& gl, int mode)
{
    // Only mode 0 draws contours: this pass collects them, and the loop after it leaves them out
    // in every mode.
    if (mode == 0) {
        // Part layer first (the last of it first), then the contours of the
        // other layers; the Blank layer shows only its reserved copy.
        std::deque<CTavEntity*> ordered;
        // The deque fixes the drawing order. Part entities A and B followed by a contour C of
        // another layer come out as B, A, C, because the front insertions reverse the container's
        // order while the back insertions keep it.
        for (auto& owned : m_entities) {
            CTavEntity& e = *owned;
            if (!IsDrawable(e))
                continue;
            if (e.GetLayerId() == LAYER_BLANK) {
                if (e.GetId() == RESERVED_BLANK_ID)
                    ordered.push_front(&e);
            } else if (e.GetLayerId() == LAYER_PART) {
                ordered.push_front(&e);
            } else if (e.GetType() == ENTITY_CONTOUR) {
                ordered.push_back(&e);
            }
        }
        for (CTavEntity* e : ordered)
            e->DrawGL(gl);
    }
    for (auto& owned : m_entities) {
        CTavEntity& e = *owned;
        if (!IsDrawable(e) || e.GetType() == ENTITY_CONTOUR)
            continue;
        if (e.GetLayerId() == LAYER_BLANK) {
            const bool reserved = e.GetId() == RESERVED_BLANK_ID;
            // On the Blank layer mode 0 shows only the reserved copy, mode 1 everything except it,
            // and other modes show both.
            if ((mode == 0 && !reserved) || (mode == 1 && reserved))
                continue;
        }
        e.DrawGL(gl);
    }
}

// Entities are compiled only when m_nRebuild is set; otherwise the stored list is replayed as it
// is. The mode therefore has an effect only on a rebuild, and a caller that changes the mode or an
// entity must have the list invalidated first. The colour argument is ignored.
void CEntityList::Draw(platform::DrawingTarget& gl, platform::COLORREF, int mode)
{
    if (m_entities.empty())
        return;
    if (m_nRebuild == 0) {
        if (m_nDisplayList != 0)
            gl.DrawDisplayList(static_cast<int>(m_nDisplayList));
        return;
    }
    // The old list is released before its handle is overwritten, since the handle is the only
    // reference kept to it here.
    if (m_nDisplayList != 0)
        gl.DeleteDisplayList(m_nDisplayList);
    m_nDisplayList = gl.BeginDisplayList();
    CompileDrawing(gl, mode);
    gl.EndDisplayList();
    gl.DrawDisplayList(static_cast<int>(m_nDisplayList));
    // The flag is cleared only once the new list is complete, so the next call can replay it.
    m_nRebuild = 0;
}

void CEntityList::DrawAllGL(platform::DrawingTarget& gl)
{
    for (auto& e : m_entities)
        if (detail_entityListDraw::IsShown(*e))
            e->DrawGL(gl);
}

void CEntityList::DrawAllGLColored(platform::DrawingTarget& gl, int style, int width,
                                   platform::COLORREF colour)
{
    for (auto& e : m_entities)
        if (detail_entityListDraw::IsShown(*e))
            e->DrawGLColored(gl, style, width, colour);
}

void CEntityList::DrawAllDC(platform::DeviceContext* dc, int style, int width,
                            platform::COLORREF colour)
{
    for (auto& e : m_entities)
        if (detail_entityListDraw::IsShown(*e))
            e->DrawWithPen(dc, style, width, colour);
}

void CEntityList::DrawAllDCOwnPen(platform::DeviceContext* dc)
{
    for (auto& e : m_entities)
        if (detail_entityListDraw::IsShown(*e))
            e->DrawDC(dc);
}

// Layer visibility is not consulted: naming a layer draws it even when it is switched off.
void CEntityList::DrawLayerGL(platform::DrawingTarget& gl, int layerId)
{
    for (auto& e : m_entities)
        if (detail_entityListDraw::IsShown(*e) && e->GetLayerId() == layerId)
            e->DrawGL(gl);
}

// Draws lines and arcs only, each as a temporary clone, so the drawing stays unchanged. The points
// p3 and p4 are read only in mode 2. The result is 1 in every case.
int CEntityList::DrawMirroredGL(const rxyzcoord_record& p1, const rxyzcoord_record& p2, int mode,
                                platform::DrawingTarget& gl, const rxyzcoord_record& p3,
                                const rxyzcoord_record& p4)
{
    rxyzcoord_record ref1, ref2;
    double angle1 = 0.0, angle2 = 0.0;
    // The two points are turned into the reference point and angle that Mirror expects.
    MirrorLineOfPoints(p1, p2, ref1, angle1);
    if (mode == 2)
        MirrorLineOfPoints(p3, p4, ref2, angle2);
    for (auto& e : m_entities) {
        if (e->GetType() != ENTITY_LINE && e->GetType() != ENTITY_ARC)
            continue;
        std::unique_ptr<CTavEntity> image = e->Clone();
        if (e->GetType() == ENTITY_ARC) {
            const auto& source = static_cast<const CTavArc&>(*e);
            auto& copy = static_cast<CTavArc&>(*image);
            // The clone takes its orientation and end points from the source before it is
            // mirrored, so that Mirror works on those values.
            copy.SetOrientation(source.GetOrientation());
            copy.SetStartPoint(source.StartPoint());
            copy.SetEndPoint(source.EndPoint());
        }
        image->Mirror(ref1.x, ref1.y, ref1.z, angle1);
        // The second mirror acts on the result of the first. With the X axis first and the Y axis
        // second, the point (3, 2) goes to (3, -2) and then to (-3, -2), which is a half turn. For
        // lines that are not perpendicular the order changes the picture.
        if (mode == 2)
            image->Mirror(ref2.x, ref2.y, ref2.z, angle2);
        image->DrawGL(gl);
    }
    return 1;
}

// Draws the shown entities of the listed layers, and with mirror 1 their images about the X axis
// too. The reserved switch decides which part of the Blank layer appears: with 1 only the reserved
// copy, otherwise everything but that copy.
void CEntityList::DrawLayersDC(platform::DeviceContext* dc, const std::vector<int>& layerIds,
                               int mirror, int reserved)
{
    for (auto& owned : m_entities) {
        CTavEntity& e = *owned;
        if (!detail_entityListDraw::IsShown(e) ||
            std::find(layerIds.begin(), layerIds.end(), e.GetLayerId()) == layerIds.end())
            continue;
        const bool isReserved = e.GetId() == RESERVED_BLANK_ID;
        if (e.GetLayerId() == LAYER_BLANK) {
            if (reserved == 1) {
                if (!isReserved)
                    continue;
                e.DrawDC(dc);
                // The reserved copy gets its mirrored picture here whatever the mirror argument
                // says; the continue keeps it from being drawn again below.
                detail_entityListDraw::DrawMirrorImageDC(e, dc);
                continue;
            }
            if (isReserved)
                continue;
        }
        e.DrawDC(dc);
        if (mirror == 1)
            detail_entityListDraw::DrawMirrorImageDC(e, dc);
    }
}

// Deleted, hidden and filtered types are left out in any case; visibleOnly set to 1 adds the test
// for layers that are switched off.
void CEntityList::DrawAllClipped(const CClipRecord& clip, int visibleOnly)
{
    for (auto& e : m_entities) {
        if (e->IsDeleted() || e->IsHidden() ||
            (static_cast<unsigned>(e->GetType()) & m_nTypeFilter) == 0)
            continue;
        if (visibleOnly == 1 && !IsLayerVisible(e->GetLayerId()))
            continue;
        e->DrawClipped(clip);
    }
}

void CEntityList::DrawTexts(platform::DrawingTarget& gl)
{
    platform::DeviceContext* dc = gl.GetDrawingDC();
    if (dc == nullptr)
        return;
    for (auto& e : m_entities)
        if (e->GetType() == ENTITY_TEXT && IsDrawable(*e))
            e->DrawDC(dc);
}

// The order sets what lies on top: texts first, then the selection highlight, then the marks of
// the chainer, if there is one.
void CEntityList::DrawOverlays(platform::DrawingTarget& gl, int commandId)
{
    DrawTexts(gl);
    DrawSelectionDC(gl, commandId);
    if (m_chainer && gl.GetDrawingDC() != nullptr)
        m_chainer->DrawMarks(gl.GetDrawingDC());
}

void CEntityList::DrawDisplayListTranslated(platform::DrawingTarget& gl, const double& dx,
                                            const double& dy)
{
    // A handle of 0 means that no drag list exists.
    if (m_nDragDisplayList == 0)
        return;
    const double dz = 0.0;
    gl.TransalteDisplayList(m_nDragDisplayList, dx, dy, dz);
}

void CEntityList::DeleteDisplayLists(platform::DrawingTarget& gl)
{
    if (m_nDisplayList != 0)
        gl.DeleteDisplayList(m_nDisplayList);
    if (m_nDragDisplayList != 0)
        gl.DeleteDisplayList(m_nDragDisplayList);
    // Both handles are zeroed so that no later call replays or deletes a released list. The
    // rebuild flag makes the next Draw compile afresh, and the cleared drag handle lets
    // DrawSelectionDC draw again.
    m_nDisplayList = 0;
    m_nDragDisplayList = 0;
    m_nRebuild = 1;
}
