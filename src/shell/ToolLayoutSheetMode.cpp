/*
 * Paints the tool layout sheet in the view and finds the tip text under the cursor. TipText has
 * two sources, chosen by IsShown: the sheet's stepping state with its own scale, or the view's
 * operation context in world coordinates. Both branches fill the same things, an item, a tool
 * number and a record with position and pick distance, and CToolLayoutSheet then turns these into
 * an element and its text.
 */
#include "shell/ToolLayoutSheetMode.h"

#include <algorithm>

#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/holes/OperationContextDisplay.h"
#include "platform/base/ErrorLog.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/ViewSheet.h"
#include "shell/CommandTable.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVOView.h"
#include "shell/ViewCommandContext.h"
#include "simulation/control/SimulationController.h"
#include "simulation/settings/SimulationSettings.h"
#include "tools/model/CToolData.h"

namespace layoutsheetmode {

bool IsShown(const CTAVOView& view) { return view.m_nCommandGroup == cmd::kToolLayoutSheet; }

LayoutColours Colours(CTAVOView& view)
{
    simulation::SimulationController* controller = view.GetSimulationController();
    const simulation::SimulationSettings settings =
        controller ? controller->GetSettings() : simulation::SimulationSettings::Load();
    LayoutColours colours;
    colours.blank = settings.blankColour;
    colours.part = settings.partColour;
    colours.toolpath = layoutsheet::ToolpathColour(settings.toolPathColour);
    return colours;
}

LayoutSheetItem CurrentItem(CTAVOView& view)
{
    CTAVODoc* doc = view.GetDocument();
    if (doc == nullptr)
        return {};
    return toollayoutsheetui::CurrentItem(doc->Job(), view.LayoutSheet());
}

void DrawToolLayoutSheet(CTAVOView& view)
{
    CTAVODoc* doc = view.GetDocument();
    // The picture under the sheet is an empty frame; the sheet is drawn over it.
    view.PrepareForDrawing();
    // The empty frame is finished before the checks below, so it is drawn even when there is no
    // document or no device context for the sheet.
    view.GetOpenGL()->PostDrawing();
    platform::DeviceContext* dc = view.GetDrawingDC();
    const platform::Size client = view.ClientSize();
    if (doc == nullptr || dc == nullptr || client.cx <= 0 || client.cy <= 0)
        return;
    // The rectangle names the last pixel, not the one after it: an 800 by 600 client gives 0, 0,
    // 799, 599. Without a registered sheet the frame stays empty.
    if (CViewSheet* sheet = commands::Registry().Service<CViewSheet>())
        sheet->Draw(view.Context(), *dc, platform::Rect{0, 0, client.cx - 1, client.cy - 1});
}

std::string TipText(CTAVOView& view, const platform::Point& client)
{
    CTAVODoc* doc = view.GetDocument();
    if (doc == nullptr)
        return {};
    ToolLayoutSheetState& state = view.LayoutSheet();
    LayoutTipRecord record;
    record.coordinateKind = doc->Job().m_WorkSetUp.m_nProgramMode == 1 ? 2 : 1;
    LayoutSheetItem item;
    int toolNumber = 0;
    if (IsShown(view)) {
        // The state is refreshed against the operation list before its current entry is read.
        toollayoutsheetui::Refresh(state, doc->Job().m_OperationList);
        // Qt reports the cursor in logical pixels while the sheet is measured in device pixels: at
        // ratio 1.5 an x of 101 becomes 151.5 and is cut to 151.
        const double ratio = view.devicePixelRatioF();
        if (state.current == nullptr ||
            !state.sheet.DeviceToWorld(static_cast<int>(client.x * ratio), static_cast<int>(client.y * ratio),
                                       record.x, record.y))
            return {};
        // Turns the aperture into sheet units: aperture 5 at ratio 2 and scale 4 gives 2.5. The
        // lower bound on the scale prevents a division by zero.
        record.pickDistance = view.m_dAperture * ratio / std::max(state.sheet.Scale(), 1e-12);
        item = CurrentItem(view);
        toolNumber = state.currentTool ? state.currentTool->nToolNumber : state.current->GetToolNumber();
    } else {
        const OperationContextState* shown = view.m_operationContext.get();
        CMachiningBase* shownItem = nullptr;
        // A shown operation goes before a shown motion; with neither there is no tip.
        if (shown != nullptr)
            shownItem = shown->shownOperation ? shown->shownOperation : shown->shownMotion;
        if (shownItem == nullptr)
            return {};
        rxyzcoord_record at{};
        view.LPtoUC(client, &at, 0);
        record.x = at.x;
        record.y = at.y;
        // Used as it is, without the pixel ratio, since LPtoUC has already given the position in
        // world coordinates.
        record.pickDistance = view.m_dPickDistance;
        // A local state takes the shown item, so asking for a tip does not move the sheet's own
        // current item.
        ToolLayoutSheetState shownState;
        toollayoutsheetui::MakeCurrent(shownState, doc->Job().m_OperationList, shownItem);
        CToolData* tool = shown->shownTool ? shown->shownTool : shownState.currentTool;
        item = toollayoutsheetui::BuildItem(doc->Job(), shownItem, tool, shownState.stock);
        toolNumber = tool ? tool->nToolNumber : shownItem->GetToolNumber();
    }
    // A missing tool is logged but does not stop the tip; the record just gets no tool text here.
    if (const CToolData* tool = doc->Job().m_OperationList.FindTool(toolNumber))
        record.toolText = tool->GetToolId();
    else
        platform::WriteErrorLog("TAVOView", 12188, "Tool not found.");
    const LayoutElement element = CToolLayoutSheet::ElementAt(item, record.x, record.y, record.pickDistance);
    return element.kind == LayoutElement::None ? std::string() : CToolLayoutSheet::ElementText(item, element, record);
}

}  // namespace layoutsheetmode
