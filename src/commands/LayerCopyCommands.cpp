/*
 * Copies picked objects from one layer of the drawing to another. A shared selection step collects
 * the objects, singly or by a window, with a layer filter that depends on the command. The closing
 * functions then find the target layer, put the picks on the drawing's chain and turn that chain
 * into new entities. The copy from a layer needs BeginCopyFromLayer to run first, because it
 * leaves the source layer and the properties flag in the host's m_idList, where the later calls
 * read them.
 */
#include "commands/LayerCopyCommands.h"

#include "commands/CEntryBar.h"
#include "commands/CommandHost.h"
#include "commands/EditCommands.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/CLayer.h"
#include "platform/base/MessageService.h"

namespace detail_layercopy {

constexpr int kWindowMode = 3;

// Reads entry 0 of m_idList, which BeginCopyFromLayer stored; an empty list gives layer 0.
int SourceLayer(const CCommandHost& host)
{
    return host.m_idList.empty() ? 0 : static_cast<int>(host.m_idList.front());
}

void SelectionStep(CCommandHost& host, const rxyzcoord_record& p, bool fromLayer)
{
    CEntityList* drawing = host.Drawing();
    if (drawing == nullptr)
        return;
    if (host.Step() == 1 && host.GetInputMode() == kWindowMode) {
        editcommands::WindowStep(host, p, {});
        return;
    }
    // The filter matters only at the second corner, when the window is complete: the source layer
    // when copying from a layer, otherwise the current layer with refusePartAndBlank set.
    if (host.Step() == 2 && host.GetInputMode() == kWindowMode) {
        editcommands::WindowRule rule;
        rule.layerId = fromLayer ? SourceLayer(host) : drawing->GetCurrentLayerId();
        rule.refusePartAndBlank = fromLayer ? 0 : 1;
        const int found = editcommands::WindowStep(host, p, rule);
        if (found == 0)
            platform::ShowMessageId(40032, platform::MB_OK);
        else
            host.m_bObjectsSelected = 1;
        // A negative result is shown as 0 objects in the prompt.
        host.EntryBar().SetPromptText(
            editcommands::SelectionPrompt(drawing->GetPickCount(), found < 0 ? 0 : found));
        return;
    }
    if (host.Step() != 1)
        return;
    host.m_firstPoint = p;
    // With the counter at 0 the next point comes in as step 1 again, so single picks can follow
    // one another and add up in the pick count.
    host.Step() = 0;
    editcommands::PickRule rule;
    rule.stepBack = false;
    rule.nothingLeft = 40032;
    rule.onlyLayer = fromLayer ? SourceLayer(host) : 0;
    if (editcommands::PickOne(host, p, rule) == nullptr)
        return;
    host.EntryBar().SetPromptText(editcommands::SelectionPrompt(drawing->GetPickCount(), 1));
    host.m_pChosenEntity = nullptr;
    host.m_bObjectsSelected = 1;
}

// A null layer leaves the picks and the chain as they are. With properties the copies get the
// target layer's line style, width and colour; without them only its id is handed over.
void CopyInto(CEntityList& drawing, const CLayer* layer, int withProperties)
{
    if (layer == nullptr)
        return;
    if (withProperties)
        drawing.AppendPickedToChainWithAttributes(layer->GetId(), layer->GetLineStyle(),
                                                  layer->GetLineWidth(), layer->GetColor());
    else
        drawing.AppendPickedToChainOnLayer(layer->GetId());
    // The picks may be dropped only now that the chain holds them; done before the append, there
    // would be nothing left to copy.
    drawing.DeselectAll();
    drawing.ClearSelection(0);
    drawing.AddChainAsNewEntities(0, 0);
}

// The drawing when something is picked; with nothing picked it says so
// and gives null.
CEntityList* DrawingWithPicks(CCommandHost& host)
{
    CEntityList* drawing = host.Drawing();
    if (drawing == nullptr)
        return nullptr;
    if (drawing->GetPickCount() == 0) {
        platform::ShowMessageId(40835, platform::MB_OK);
        return nullptr;
    }
    return drawing;
}

}  // namespace detail_layercopy

namespace layercopy {

// The pointers belong to the drawing's layer table and hold only as long as it keeps those layers.
// Without a current layer nothing is skipped on that account.
std::vector<const CLayer*> ListedLayers(CEntityList& drawing, int commandId)
{
    std::vector<const CLayer*> out;
    const CLayer* current = drawing.GetCurrentLayer();
    for (const auto& layer : drawing.GetLayerTable().GetLayerList()) {
        if (current != nullptr && layer->GetId() == current->GetId())
            continue;
        const int id = layer->GetId();
        if (commandId == kCopyToLayer && (id == CEntityList::LAYER_BLANK ||
                                          id == CEntityList::LAYER_PART ||
                                          id == CEntityList::LAYER_FIXTURE))
            continue;
        out.push_back(layer.get());
    }
    return out;
}

int BeginCopyFromLayer(CCommandHost& host)
{
    int layerId = -1, withProperties = 0;
    host.m_idList.clear();
    if (host.ChooseLayer(kCopyFromLayer, layerId, withProperties) != 1 || layerId < 0) {
        host.Done();
        return 0;
    }
    // The order is fixed: entry 0 is the source layer and entry 1 the properties flag. Layer 7
    // with properties is stored as 7, 1.
    host.m_idList.push_back(static_cast<unsigned>(layerId));
    host.m_idList.push_back(static_cast<unsigned>(withProperties));
    host.m_bObjectsSelected = 0;
    host.SetInputMode(1);
    host.EntryBar().SetPrompt(50017);
    host.Invalidate();
    return 1;
}

void CopyToLayerStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int)
{
    detail_layercopy::SelectionStep(host, p, false);
}

void CopyFromLayerStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int)
{
    detail_layercopy::SelectionStep(host, p, true);
}

void CopySelectionToLayer(CCommandHost& host, platform::DeviceContext*)
{
    CEntityList* drawing = detail_layercopy::DrawingWithPicks(host);
    if (drawing == nullptr)
        return;
    // Asked before the dialog opens, since a dialog without a single layer to list could only be
    // cancelled.
    if (ListedLayers(*drawing, kCopyToLayer).empty()) {
        platform::ShowMessageId(50149, platform::MB_OK);
        drawing->DeleteChainEntities();
        host.Done();
        host.Invalidate();
        return;
    }
    int layerId = -1, withProperties = 0;
    if (host.ChooseLayer(kCopyToLayer, layerId, withProperties) == 1 && layerId >= 0)
        detail_layercopy::CopyInto(*drawing, drawing->GetLayer(layerId), withProperties);
    else
        drawing->DeleteChainEntities();
    host.Done();
    host.Invalidate();
}

void CopySelectionFromLayer(CCommandHost& host, platform::DeviceContext*)
{
    CEntityList* drawing = detail_layercopy::DrawingWithPicks(host);
    if (drawing == nullptr)
        return;
    // The flag was chosen at the start of the command, so it must be read before the list is
    // cleared below; a list without entry 1 counts as no properties.
    const int withProperties = host.m_idList.size() > 1 ? static_cast<int>(host.m_idList[1]) : 0;
    detail_layercopy::CopyInto(*drawing, drawing->GetCurrentLayer(), withProperties);
    host.m_idList.clear();
    host.Invalidate();
    host.Done();
}

}  // namespace layercopy
