/*
 * Resolves a click to one object for the step handlers and changes the drawing's selection.
 * PickOne collects the hits, filters them by the caller's rule and either returns the single
 * survivor or sends the step back. Several survivors go to a dialog, whose choice arrives through
 * the host's m_pChosenEntity on a later call. DeselectStep is built on that pick, while SelectAll
 * walks the entities directly.
 */
#include "commands/Selection.h"

#include <algorithm>
#include <vector>

#include "commands/CEntryBar.h"
#include "commands/CommandHost.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavEntity.h"
#include "platform/base/MessageService.h"

namespace detail_selection {

constexpr int kLayerBlank = 1;
constexpr int kLayerPart = 2;

// Clears the pending choice so that the next pick does not take it again; e is a copy of the
// pointer and outlives the reset.
CTavEntity* Take(CCommandHost& host, CTavEntity* e)
{
    host.m_pChosenEntity = nullptr;
    return e;
}

}  // namespace detail_selection

namespace selection {

CTavEntity* PickOne(CCommandHost& host, const rxyzcoord_record& p, const PickRule& rule)
{
    using namespace detail_selection;
    // A dialog choice is returned without applying the rule again, because the list offered was
    // already filtered.
    if (host.m_pChosenEntity != nullptr)
        return Take(host, host.m_pChosenEntity);
    CEntityList* drawing = host.Drawing();
    std::vector<CTavEntity*> near;
    if (drawing != nullptr)
        drawing->CollectHits(p, host.Snaps().aperture, near, 0, 0, -1);
    if (near.empty()) {
        if (rule.nothingMessage != 0)
            platform::ShowMessageId(rule.nothingMessage, platform::MB_OK);
        --host.Step();
        return nullptr;
    }
    near.erase(std::remove_if(near.begin(), near.end(),
                              [&rule](CTavEntity* e) {
                                  // The type acts as a bit: a line, type 1, fails mask 2 but
                                  // passes mask 3. An empty keep accepts whatever passes the mask.
                                  if (rule.typeMask != 0 &&
                                      (static_cast<unsigned>(e->GetType()) & rule.typeMask) == 0)
                                      return true;
                                  return rule.keep && !rule.keep(*e);
                              }),
               near.end());
    if (near.empty()) {
        if (rule.typeMessage != 0)
            platform::ShowMessageId(rule.typeMessage, platform::MB_OK);
        --host.Step();
        return nullptr;
    }
    if (near.size() > 1) {
        host.ShowSelectObject(near);
        --host.Step();
        return nullptr;
    }
    return Take(host, near.front());
}

int SelectAll(CEntityList& drawing, unsigned colour)
{
    using namespace detail_selection;
    int n = 0;
    for (auto& owned : drawing.Entities()) {
        CTavEntity* e = owned.get();
        // Skipping objects already selected keeps them from being added twice and from being
        // counted.
        if (e->IsDeleted() || e->IsSelected() || !drawing.IsLayerVisible(e->GetLayerId()) ||
            e->GetLayerId() == kLayerBlank || e->GetLayerId() == kLayerPart)
            continue;
        drawing.AddToSelection(e, colour, nullptr);
        ++n;
    }
    return n;
}

void DeselectStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int)
{
    if (host.Step() != 1)
        return;
    // Both messages are the same, so an empty spot and an unselected object get one answer.
    PickRule rule;
    rule.keep = [](CTavEntity& e) { return e.IsSelected() != 0; };
    rule.nothingMessage = 40032;
    rule.typeMessage = 40032;
    CTavEntity* e = PickOne(host, p, rule);
    CEntityList* drawing = host.Drawing();
    host.m_pChosenEntity = nullptr;
    if (e == nullptr || drawing == nullptr) {
        host.EntryBar().EnablePointEntry(0);
        host.SetRubberBand(-1, p);
        host.SetInputMode(2);
        // Step 0 makes the next input step 1 again, whichever of the two tests failed.
        host.Step() = 0;
        return;
    }
    drawing->UnpickEntity(e);
    // The keep rule above reads this flag, so a cleared object is no longer accepted by a later
    // Deselect.
    e->SetSelected(0);
    host.Step() = 0;
    host.EntryBar().SetPrompt(50020);
    host.Invalidate();
}

}  // namespace selection
