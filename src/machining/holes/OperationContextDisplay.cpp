/*
 * Turns a selection in the operation tree into a small stored state and draws from that state.
 * ShowOperationContext records the item's id, the blank before it and, for a single motion, its
 * start point; for two special ids it also draws at once when it is given a gl. For later drawing,
 * FindShownItem turns the id back into pointers, which ShownItemDrawsEntity and
 * DrawShownHoleOperation then use. Set-up positions travel as (Z, diameter), so the code that
 * marks them halves the second value.
 */
#include "machining/holes/OperationContextDisplay.h"

#include <algorithm>
#include <memory>

#include "geometry/contour/PartBlank.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavEntity.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/holes/CMachHoleMachining.h"
#include "opengl/COpenGL.h"

namespace detail_operationContext {

constexpr unsigned long kGrey = 0xC0C0C0;
constexpr unsigned long kWhite = 0xFFFFFF;
constexpr unsigned kDashed = 20;
constexpr double kBeyond = 100.0;

// The mirror is applied to a clone, so the drawing's own entity keeps its geometry. If no clone
// can be made, just the entity itself is drawn.
void DrawWithMirror(COpenGL& gl, CTavEntity& entity)
{
    entity.DrawGL(gl);
    std::unique_ptr<CTavEntity> mirror = entity.Clone();
    if (!mirror)
        return;
    mirror->Mirror(0.0, 0.0, 0.0, 0.0);
    mirror->DrawGL(gl);
}

void DrawPartAndBlank(COpenGL& gl, CEntityList& drawing)
{
    if (CContour* part = GetPartContour(drawing, 0))
        DrawWithMirror(gl, *part);
    if (CTavEntity* blank = drawing.GetBlankContour())
        DrawWithMirror(gl, *blank);
}

// Resets the id alone. The blank, kind and marked point keep their last values, so a reader must
// test shownItem before using them.
void ClearShown(OperationContextState& state)
{
    state.shownItem = operationcontext::kNoItem;
}

// A machining operation has an end position of its own; any other item answers with its current
// position.
rxyzcoord_record EndOf(CMachiningBase& item)
{
    if (auto* operation = dynamic_cast<CMachiningData*>(&item))
        return operation->GetEndPosition();
    return item.GetCurrentPosition();
}

}  // namespace detail_operationContext

// Turret 0 takes the front pair, any other value the rear pair. A front Z of 100 and X of 200 give
// (100, 200), which is marked at radius 100.
rxyzcoord_record operationcontext::ToolChangePosition(const CWorkSetUp& s)
{
    if (s.m_nDefaultTurret == 0)
        return {s.m_dFrontToolChangeZ, s.m_dFrontToolChangeX, 0.0};
    return {s.m_dRearToolChangeZ, s.m_dRearToolChangeX, 0.0};
}

// Doubles y to match the (Z, diameter) form of ToolChangePosition. DrawClearanceLines halves it
// again, so the marker lands on the tool position itself.
rxyzcoord_record operationcontext::SecondToolPosition(const CWorkSetUp& s)
{
    const rxyzcoord_record p = s.GetCurrentToolPosition();
    return {p.x, p.y * 2.0, 0.0};
}

int ShowOperationContext(OperationContextState& state, const OperationContextDocument& document,
                         int itemId, int toolpathMode, COpenGL* gl)
{
    namespace d = detail_operationContext;
    namespace oc = operationcontext;
    if (toolpathMode != 0) {
        state.shownItem = oc::kNoItem;
        return 0;
    }
    // The state is left as it is and the view is just asked to repaint.
    if (itemId == oc::kNoItem)
        return 1;
    CEntityList* drawing = document.drawing;
    // The null test has to come first, as the counts are asked of the drawing. Both a blank and a
    // part contour are required before an item can be shown.
    if (drawing == nullptr || drawing->CountContours(CEntityList::LAYER_BLANK) == 0 ||
        drawing->CountContours(CEntityList::LAYER_PART) == 0) {
        d::ClearShown(state);
        return 0;
    }
    // This id is drawn at once but not remembered: the state ends up with no item, so a later
    // FindShownItem returns nulls.
    if (itemId == oc::kAllItems) {
        d::ClearShown(state);
        if (gl != nullptr)
            d::DrawPartAndBlank(*gl, *drawing);
        return 1;
    }
    if (itemId == oc::kWholeJob) {
        d::ClearShown(state);
        // Must be set before the drawing call, because DrawClearanceLines adds the dashed lines
        // only when the state names the whole job.
        state.shownItem = oc::kWholeJob;
        if (gl != nullptr)
            DrawClearanceLines(*gl, state, document);
        return 1;
    }
    COperationList* list = document.operations;
    CMachiningBase* item = list != nullptr ? list->FindOperation(itemId) : nullptr;
    // With no list, or an id the list doesn't hold, the former item is cleared and a repaint is
    // asked for so that the view can drop it.
    if (item == nullptr) {
        d::ClearShown(state);
        return 1;
    }
    // The blank before the item is the contour of the machining operation preceding it. With no
    // such operation it is the drawing's reserved blank, and failing that an empty contour, so
    // that the blank of an earlier selection doesn't remain.
    auto* before = dynamic_cast<CMachiningData*>(
        list->FindPrecedingItem(itemId, CMachiningBase::KIND_OPERATION));
    if (before != nullptr)
        state.shownBlank.Copy(before->GetContour());
    else if (auto* reserved = dynamic_cast<CContour*>(drawing->GetReservedBlank()))
        state.shownBlank.Copy(*reserved);
    else
        state.shownBlank.RemoveAllMembers();
    state.shownItem = itemId;
    if (item->GetKind() == CMachiningBase::KIND_OPERATION) {
        state.shownKind = CMachiningBase::KIND_OPERATION;
        return 1;
    }
    state.shownKind = CMachiningBase::KIND_SINGLE_MOTION;
    // The message doesn't stop the selection; the motion is still shown, with a null tool.
    if (list->GetToolOfOperation(itemId, item) == nullptr && document.showMessage)
        document.showMessage(oc::kNoToolForMotion);
    // A motion starts where the previous item ended, or at the tool change position when it is the
    // first. The marked point holds a radius, so the tool change diameter is halved: (100, 200) is
    // marked at (100, 100).
    if (CMachiningBase* previous = list->GetPreviousOperation(item)) {
        const rxyzcoord_record end = d::EndOf(*previous);
        state.markedPoint = {end.x, end.y, 0.0};
    } else if (document.workSetUp != nullptr) {
        const rxyzcoord_record change = oc::ToolChangePosition(*document.workSetUp);
        state.markedPoint = {change.x, change.y / 2.0, 0.0};
    }
    state.markedPointSet = 1;
    return 1;
}

ShownItem FindShownItem(const OperationContextState& state, const COperationList* list)
{
    ShownItem shown;
    // The special ids don't name an entry of the list, so they give an empty result without a
    // search.
    if (list == nullptr || state.shownItem == operationcontext::kNoItem ||
        state.shownItem == operationcontext::kWholeJob || state.shownItem == operationcontext::kAllItems)
        return shown;
    CMachiningBase* item = list->FindOperation(state.shownItem);
    if (item == nullptr)
        return shown;
    // An operation carries its own tool number. For a motion the list works out the tool from the
    // item's place in the job.
    if (item->GetKind() == CMachiningBase::KIND_OPERATION) {
        shown.operation = dynamic_cast<CMachiningData*>(item);
        shown.tool = list->FindTool(item->GetToolNumber());
        return shown;
    }
    shown.motion = item;
    shown.tool = list->GetToolOfOperation(state.shownItem, item);
    return shown;
}

bool ShownItemDrawsEntity(const ShownItem& shown, int entityId)
{
    // The cast of a null operation gives null, so an empty ShownItem or a single motion answers
    // false here.
    const auto* holes = dynamic_cast<const CMachHoleMachining*>(shown.operation);
    if (holes == nullptr)
        return false;
    const auto& picked = holes->GetSelectedEntities();
    return std::any_of(picked.begin(), picked.end(),
                       [entityId](const auto& entity) { return entity->GetEntityId() == entityId; });
}

void DrawClearanceLines(COpenGL& gl, const OperationContextState& state,
                        const OperationContextDocument& document)
{
    namespace d = detail_operationContext;
    if (document.drawing != nullptr)
        d::DrawPartAndBlank(gl, *document.drawing);
    if (document.workSetUp == nullptr)
        return;
    const CWorkSetUp& s = *document.workSetUp;
    if (state.shownItem == operationcontext::kWholeJob) {
        double xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
        gl.GetWorldWindow(&xmin, &ymin, &xmax, &ymax);
        // A window from -50 to 150 gives lines from -150 to 250, so their ends stay out of view.
        // Clearance OD and ID are diameters: an OD of 80 is drawn at y = 40 and y = -40.
        const double x1 = xmin - d::kBeyond;
        const double x2 = xmax + d::kBeyond;
        for (double y : {s.m_dClearanceOd / 2.0, -s.m_dClearanceOd / 2.0, s.m_dClearanceId / 2.0,
                         -s.m_dClearanceId / 2.0})
            gl.DrawLine(x1, y, 0.0, x2, y, 0.0, d::kGrey, 1.0f, d::kDashed);
        gl.DrawLine(s.m_dClearanceZ, ymin - d::kBeyond, 0.0, s.m_dClearanceZ, ymax + d::kBeyond,
                    0.0, d::kGrey, 1.0f, d::kDashed);
    }
    // The two markers don't depend on the selected item, just on there being a set-up.
    const rxyzcoord_record second = operationcontext::SecondToolPosition(s);
    const rxyzcoord_record change = operationcontext::ToolChangePosition(s);
    gl.MarkPoint_OpenGL({second.x, second.y / 2.0, 0.0}, 1, d::kWhite, 3.0, 1);
    gl.MarkPoint_OpenGL({change.x, change.y / 2.0, 0.0}, 1, d::kWhite, 3.0, 1);
}

// The pointers in shown are used as they are, so it should come from a FindShownItem call made for
// this repaint. The stored blank is the one saved at selection time.
void DrawShownHoleOperation(COpenGL& gl, OperationContextState& state, const ShownItem& shown,
                            CEntityList& drawing)
{
    CMachHoleMachining* hole = dynamic_cast<CMachHoleMachining*>(shown.operation);
    if (hole == nullptr)
        return;
    hole->DrawGL(gl, shown.tool, state.shownBlank, detail_operationContext::kWhite, 1);
    hole->DrawPickedGeometryGL(gl, shown.tool, drawing, 0);
}
