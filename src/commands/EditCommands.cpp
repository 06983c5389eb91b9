/*
 * Carries out erase, break, trim and extend, with their to-axis forms, as step functions over the
 * command host. Single picks go through PickOne and windows through WindowStep, while CEntityList
 * does the geometry and returns codes that become messages, prompts and the next step here. The
 * step counter goes up outside between inputs, so a function that leaves 0 gets step 1 next, and
 * one that leaves 1 gets step 2. Trim and extend first collect boundaries, and EndTrimBoundaries
 * or EndExtendBoundaries then opens their edit phase. The host's chosen entity must be cleared
 * after a pick, or PickOne would return it again.
 */
#include "commands/EditCommands.h"

#include <cstdio>

#include "commands/CEntryBar.h"
#include "commands/CommandHost.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/math/MathCore.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

namespace detail_editcommands {

// In this input mode clicks are corners of a selection window instead of picks.
constexpr int kWindowMode = 3;
constexpr int kAfterWindow = 2;
constexpr unsigned kHelpTrim = 200629;
constexpr unsigned kHelpExtendToAxis = 200628;

// The Help button appears only with a help number above 0.
void Message(unsigned id, int help = -1)
{
    platform::ShowMessageId(id, help > 0 ? platform::MB_OK | platform::MB_HELP : platform::MB_OK,
                            help);
}

// Applies the rule's refusals one after another; the first that fits rejects the object. Types are
// compared as bits, so a mask of 3 admits lines and arcs, and a mask of 0 admits every type.
bool Passes(const CTavEntity& e, const editcommands::PickRule& rule)
{
    const int type = e.GetType();
    if (rule.typeMask != 0 && (static_cast<unsigned>(type) & rule.typeMask) == 0)
        return false;
    if (rule.noFullCircles && type == ENTITY_ARC && static_cast<const CTavArc&>(e).IsFullCircle())
        return false;
    if ((rule.noText || rule.noText8Only) && type == ENTITY_TEXT)
        return false;
    if (rule.noText && type == ENTITY_TEXT_TTF)
        return false;
    // Erase leaves out objects that others refer to and whatever lies on the Blank or Part layer.
    if (rule.eraseRule &&
        (e.GetRefCount() > 0 || e.GetLayerId() == CEntityList::LAYER_BLANK ||
         e.GetLayerId() == CEntityList::LAYER_PART))
        return false;
    if (rule.onlyLayer != 0 && e.GetLayerId() != rule.onlyLayer)
        return false;
    return true;
}

void Repaint(CCommandHost& host)
{
    if (CEntityList* d = host.Drawing())
        d->InvalidateDisplayList();
    host.Invalidate();
}

}  // namespace detail_editcommands

namespace detail_editcommands {

// Trim and Extend share the boundary phase.
void BoundaryStep(CCommandHost& host, const rxyzcoord_record& p, bool extend)
{
    using namespace editcommands;
    CEntityList* drawing = host.Drawing();
    if (host.Step() == 1 && host.GetInputMode() == kWindowMode) {
        WindowStep(host, p, {});
        return;
    }
    if (host.Step() == 2 && host.GetInputMode() == kWindowMode) {
        const int result = WindowStep(host, p, {0, 1, 1});
        if (result == 0)
            Message(40032);
        if (result != 0 || extend)
            host.m_bObjectsSelected = 1;
        if (!extend)
            host.EntryBar().SetPrompt(50017);
        return;
    }
    if (host.Step() == 1) {
        PickRule rule;
        rule.noText = true;
        // Extend sets the counter before the pick, so the rule must not step back as well, or a
        // failed pick would leave -1.
        if (extend) {
            host.Step() = 0;
            rule.stepBack = false;
        }
        host.m_firstPoint = p;
        if (PickOne(host, p, rule) == nullptr)
            return;
        host.EntryBar().SetPrompt(50008);
        // Without this the next click would return the same boundary instead of searching at the
        // new point.
        host.m_pChosenEntity = nullptr;
        if (extend)
            host.m_bObjectsSelected = 1;
        else
            host.Step() = 0;
        return;
    }
    if (host.Step() != 2 || drawing == nullptr)
        return;
    // The edit phase: one object per click against the same boundaries.
    host.m_secondPoint = p;
    PickRule rule;
    // A boundary may itself be the object to edit, so selected objects are not skipped. The object
    // picked is not added to the selection, which has to remain the set of boundaries.
    rule.skipSelected = 0;
    rule.addToPick = false;
    if (extend) {
        // Set ahead of the pick so that every way out leads to step 2 again, and the next click
        // extends another object. Trim gets the same effect from PickOne's step back on failure
        // and the assignment after success.
        host.Step() = 1;
        host.m_bObjectsSelected = 1;
        rule.typeMask = 3;
        rule.nothingLeft = 40035;
        rule.stepBack = false;
    }
    CTavEntity* entity = PickOne(host, p, rule);
    if (entity == nullptr)
        return;
    host.m_pChosenEntity = nullptr;
    const int command = host.CurrentCommand();
    if (!extend) {
        // Whatever the result, the next click trims again against the same boundaries.
        host.Step() = 1;
        const int result = drawing->Trim(entity, &host.m_secondPoint, &command);
        host.EntryBar().SetPrompt(50009);
        if (result == 1) {
            host.m_bObjectsSelected = 1;
            Repaint(host);
        } else if (result == 2) {
            Message(40039, static_cast<int>(kHelpTrim));
        } else if (result == 6) {
            Message(40045);
        }
        return;
    }
    const double aperture = host.Snaps().aperture;
    const int result = drawing->Extend(entity, &host.m_secondPoint, host.DrawingDC(), &command,
                                       &aperture);
    if (result == 1)
        Repaint(host);
    else if (result == 4)
        Message(40043);
    else if (result == 6)
        Message(40035);
}

// Serves both phases of trim and extend. A finished boundary pick leaves the counter at 0, so the
// call raises it to 1 and the next click comes in as step 2, the edit phase. Edit clicks leave it
// at 1, so a further call ends the command.
void EndBoundaries(CCommandHost& host, unsigned prompt)
{
    using namespace editcommands;
    if (host.Step() == 1) {
        host.Done();
        host.Invalidate();
        return;
    }
    host.m_bObjectsSelected = 0;
    host.EntryBar().SetPrompt(prompt);
    host.SetInputMode(2);
    ++host.Step();
}

// The first pick of break and of trim or extend to the axis: a line or an
// arc, selected or not, and its point.
CTavEntity* PickLineOrArc(CCommandHost& host, const rxyzcoord_record& p,
                          unsigned nothingLeft = editcommands::PickRule{}.nothingLeft)
{
    // Stored before the search because TrimToAxisStep passes this point on to the drawing.
    host.m_firstPoint = p;
    editcommands::PickRule rule;
    rule.skipSelected = 0;
    rule.typeMask = 3;
    rule.nothingLeft = nothingLeft;
    return editcommands::PickOne(host, p, rule);
}

}  // namespace detail_editcommands

namespace editcommands {

// Returns the one object the click means, or null after a message or a selection list has been
// shown; without a drawing it returns null silently. With stepBack set, each of those failures
// lowers the counter so that the same step is asked again.
CTavEntity* PickOne(CCommandHost& host, const rxyzcoord_record& p, const PickRule& rule)
{
    using namespace detail_editcommands;
    CEntityList* drawing = host.Drawing();
    if (drawing == nullptr)
        return nullptr;
    // An object already chosen is taken without a hit test and without applying the rule.
    CTavEntity* taken = host.m_pChosenEntity;
    if (taken == nullptr) {
        std::vector<CTavEntity*> near;
        drawing->CollectHits(p, host.Snaps().aperture, near, 0, rule.skipSelected,
                             host.CurrentCommand());
        if (near.empty()) {
            Message(rule.nothingFound);
            if (rule.stepBack)
                --host.Step();
            return nullptr;
        }
        std::vector<CTavEntity*> left;
        for (CTavEntity* e : near)
            if (Passes(*e, rule))
                left.push_back(e);
        // Objects were in reach but the rule refused them all, which gets its own message, apart
        // from that for an empty spot.
        if (left.empty()) {
            Message(rule.nothingLeft);
            if (rule.stepBack)
                --host.Step();
            return nullptr;
        }
        // The list shows only objects that passed the rule; the choice is picked up when the step
        // runs again.
        if (left.size() > 1) {
            host.ShowSelectObject(left);
            if (rule.stepBack)
                --host.Step();
            return nullptr;
        }
        taken = left.front();
    }
    if (rule.addToPick)
        drawing->AddToSelection(taken, CEntityList::kHighlightColor, host.DrawingDC());
    return taken;
}

// String 50266 serves as the printf format, so it must take two integers, first the selected count
// and then the found one. Longer text is cut to 95 characters.
std::string SelectionPrompt(int selected, int found)
{
    char counts[96];
    std::snprintf(counts, sizeof counts, platform::LoadString(50266).c_str(), selected, found);
    return platform::LoadString(50017) + " " + counts;
}

// Handles both corners of a selection window. Step 1 stores the first corner, starts the rubber
// band and returns 0, which is no search result. Any other step takes the point as the second
// corner and returns what SelectInWindow gives, or 0 without a drawing.
int WindowStep(CCommandHost& host, const rxyzcoord_record& p, const WindowRule& rule)
{
    CEntityList* drawing = host.Drawing();
    if (host.Step() == 1) {
        host.m_firstPoint = p;
        host.EntryBar().SetPrompt(50005);
        host.SetRubberBand(4, p);
        return 0;
    }
    host.m_secondPoint = p;
    host.SetRubberBand(-1, p);
    int result = 0;
    if (drawing != nullptr)
        result = drawing->SelectInWindow(host.m_firstPoint, host.m_secondPoint, host.DrawingDC(),
                                         CEntityList::kHighlightColor, rule.layerId, 0,
                                         host.CurrentCommand(), rule.refuseText,
                                         rule.refusePartAndBlank);
    // Leaves window mode with the counter at 0, so the next click is a first step and picks a
    // single object.
    host.Step() = 0;
    host.SetInputMode(detail_editcommands::kAfterWindow);
    return result;
}

void EraseStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int)
{
    using namespace detail_editcommands;
    CEntityList* drawing = host.Drawing();
    if (host.Step() == 1 && host.GetInputMode() == kWindowMode) {
        WindowStep(host, p, {});
        return;
    }
    // No mode check is needed: a single pick leaves the counter at 0, so only a first window
    // corner leads here.
    if (host.Step() == 2) {
        const int result = WindowStep(host, p, {0, 0, 1});
        if (result == -2)
            Message(40604);
        else
            host.m_bObjectsSelected = 1;
        // A negative result is a code and not a count, so the prompt shows 0 found for it.
        host.EntryBar().SetPromptText(SelectionPrompt(drawing ? drawing->GetPickCount() : 0,
                                                      result < 0 ? 0 : result));
        return;
    }
    if (host.Step() != 1)
        return;
    host.m_firstPoint = p;
    PickRule rule;
    rule.eraseRule = true;
    rule.nothingLeft = 40605;
    if (PickOne(host, p, rule) == nullptr)
        return;
    // The drawing needs no test here, since PickOne returns an object only when there is one.
    host.EntryBar().SetPromptText(SelectionPrompt(drawing->GetPickCount(), 1));
    host.Step() = 0;
    host.m_pChosenEntity = nullptr;
    host.m_bObjectsSelected = 1;
}

// With nothing picked it returns at once and leaves step, prompt and view alone; otherwise it
// erases the selection and makes the command ready for the next picks.
void EraseSelection(CCommandHost& host, platform::DeviceContext*)
{
    if (CEntityList* drawing = host.Drawing()) {
        if (drawing->GetPickCount() == 0)
            return;
        drawing->EraseSelected(kErase);
    }
    host.Step() = 0;
    host.EntryBar().SetPrompt(50017);
    detail_editcommands::Repaint(host);
}

void TrimStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int)
{
    detail_editcommands::BoundaryStep(host, p, false);
}

void ExtendStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int)
{
    detail_editcommands::BoundaryStep(host, p, true);
}

void EndTrimBoundaries(CCommandHost& host, platform::DeviceContext*) {
    detail_editcommands::EndBoundaries(host, 50009);
}

void EndExtendBoundaries(CCommandHost& host, platform::DeviceContext*)
{
    detail_editcommands::EndBoundaries(host, 50018);
}

void BreakStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int)
{
    using namespace detail_editcommands;
    CEntityList* drawing = host.Drawing();
    // A reference to the host's own counter, which Break also receives by address, so assignments
    // below decide which input comes next.
    int& step = host.Step();
    if (drawing == nullptr)
        return;
    if (step == 1) {
        if (PickLineOrArc(host, p) == nullptr)
            return;
        host.EntryBar().SetPrompt(50010);
        host.m_pChosenEntity = nullptr;
        host.m_bObjectsSelected = 0;
        return;
    }
    const int command = host.CurrentCommand();
    const double aperture = host.Snaps().aperture;
    int result = 0;
    if (step == 2) {
        host.m_secondPoint = p;
        result = drawing->Break(&host.m_secondPoint, &command, &aperture, &step);
        if (result == 2) {
            // Set to 1 and not 2 because the counter rises before the next input; the break point
            // is then asked again for the same object.
            step = 1;
            Message(40040);
            return;
        }
        // One point is not enough for this object. The counter stays at 2, so the next click
        // arrives as step 3 with the other point.
        if (result == 3) {
            host.EntryBar().SetPrompt(50011);
            return;
        }
    } else if (step == 3) {
        // Two break points within 1e-05 of each other count as one, such as x 10 and x 10.000001
        // at equal y and z. The counter falls from 3 to 2 and the second one is asked again.
        if (IsSamePoint(p, host.m_secondPoint, 1e-05)) {
            --step;
            Message(40768);
            return;
        }
        host.m_thirdPoint = p;
        result = drawing->Break(&host.m_thirdPoint, &command, &aperture, &step);
        if (result == 2) {
            step = 2;
            Message(40040);
            return;
        }
    }
    if (result != 1)
        return;
    host.m_bObjectsSelected = 1;
    host.m_pChosenEntity = nullptr;
    host.EntryBar().SetPrompt(50012);
    // The command stays active, and the next click picks another object to break.
    step = 0;
    Repaint(host);
}

void ExtendToAxisStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext* dc, int)
{
    using namespace detail_editcommands;
    CEntityList* drawing = host.Drawing();
    int& step = host.Step();
    if (drawing == nullptr)
        return;
    const int command = host.CurrentCommand();
    const double aperture = host.Snaps().aperture;
    if (step == 1) {
        if (PickLineOrArc(host, p, 40035) == nullptr)
            return;
        host.m_pChosenEntity = nullptr;
        const int result = drawing->ExtendToAxis(p, dc, command, aperture, 1);
        switch (result) {
        case 1:
            Repaint(host);
            host.m_bObjectsSelected = 1;
            step = 0;
            break;
        case 2: Message(40044); step = 0; break;
        // The drawing needs a further point. Returning here skips the deselection below, so the
        // picked object is still selected when step 2 calls ExtendToAxis again.
        case 3:
            Message(25026);
            host.EntryBar().SetPromptText(platform::LoadString(25026));
            step = 1;
            return;
        case 4: Message(40041, static_cast<int>(kHelpExtendToAxis)); step = 0; break;
        case 5: Message(40032); step = 0; break;
        default: Message(40035); step = 0; break;
        }
        // Reached by every result but 3: the object is finished with or refused, so it must not
        // stay selected for the next pick.
        drawing->DeselectAll();
        drawing->ClearSelection(0);
        return;
    }
    if (step != 2)
        return;
    host.m_secondPoint = p;
    const int result = drawing->ExtendToAxis(p, dc, command, aperture, 2);
    switch (result) {
    case 1:
        host.m_pChosenEntity = nullptr;
        Repaint(host);
        host.m_bObjectsSelected = 1;
        host.EntryBar().SetPrompt(50018);
        step = 0;
        break;
    // This result and 5 ask for the second point again and keep the selection, while the default
    // case drops it and goes back to picking an object.
    case 2: Message(40044); step = 1; break;
    case 5: Message(25026); step = 1; break;
    default:
        Message(40041, static_cast<int>(kHelpExtendToAxis));
        step = 0;
        drawing->DeselectAll();
        drawing->ClearSelection(0);
        break;
    }
}

// Needs a single click per object. The counter returns to 0 on success and failure alike, so the
// next click picks the next line or arc.
void TrimToAxisStep(CCommandHost& host, rxyzcoord_record p, platform::DeviceContext*, int)
{
    using namespace detail_editcommands;
    CEntityList* drawing = host.Drawing();
    if (drawing == nullptr || host.Step() != 1)
        return;
    if (PickLineOrArc(host, p) == nullptr)
        return;
    const int command = host.CurrentCommand();
    const double aperture = host.Snaps().aperture;
    const int result = drawing->TrimToAxis(&host.m_firstPoint, &command, &aperture);
    host.m_pChosenEntity = nullptr;
    host.Step() = 0;
    if (result == 1) {
        host.m_bObjectsSelected = 1;
    } else {
        // Result 4 has its own message and the other failures share one; in either case the
        // refused object is deselected.
        Message(result == 4 ? 40042 : 40045);
        drawing->DeselectAll();
        drawing->ClearSelection(0);
    }
    Repaint(host);
}

}  // namespace editcommands
