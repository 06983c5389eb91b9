/*
 * Turns a stretch of a part contour into an undercut member and back. Defining takes two clicks:
 * the first stores a member end and the ids of contour and member in the host, the second finds
 * the contour again by id, checks the stretch between both ends and asks for confirmation.
 * CreateUndercut then repeats the checks on its own copy before it changes the contour, so it does
 * not depend on the click handler. Deleting takes one click and a confirmation.
 */
#include "commands/UndercutDefinition.h"

#include <memory>

#include "commands/CEntryBar.h"
#include "commands/CommandHost.h"
#include "commands/ContourCommands.h"
#include "commands/GrooveCommands.h"
#include "geometry/contour/CContourUndercut.h"
#include "geometry/contour/Contour.h"
#include "geometry/contour/GrooveSection.h"
#include "geometry/drawing/CLayer.h"
#include "geometry/math/MathCore.h"
#include "platform/base/MessageService.h"

namespace detail_UndercutDefinition {

constexpr int kNotOnPart = 40453;
constexpr int kAlreadyDefined = 40518;
constexpr int kLineRefused = 40516;
constexpr int kNotAnUndercut = 40519;

// The two member types an undercut may be built from; another type, such as an existing undercut,
// is refused.
bool IsLineOrArc(const CTavEntity* e)
{
    return e->GetType() == ENTITY_LINE || e->GetType() == ENTITY_ARC;
}

// Falls back to the contour's own colour when the drawing has no part layer.
platform::COLORREF UndercutColour(CEntityList& drawing, const CContour& contour)
{
    CLayer* part = drawing.GetLayer(CEntityList::LAYER_PART);
    return part != nullptr ? part->GetColor4() : contour.GetColor();
}

// The stretch between the two ends, or null when it is empty or does not
// reach the other end (the copy then runs to the contour's end).
std::unique_ptr<CContour> Stretch(CContour& contour, const rxyzcoord_record& p1,
                                  const rxyzcoord_record& p2)
{
    std::unique_ptr<CContour> stretch = contour.CopyBetweenPoints(p1, p2);
    if (stretch == nullptr || stretch->GetMemberList().GetCount() == 0)
        return nullptr;
    rxyzcoord_record s{}, e{};
    const double t = GetChainingTolerance();
    if (!stretch->GetStartPoint(s) || !stretch->GetEndPoint(e))
        return nullptr;
    // The copy may run either way. For ends 0,0 and 10,0 a stretch from 10,0 to 0,0 also passes,
    // but one that runs on to 25,0 does not. The ends are compared within the chaining tolerance.
    const bool forward = IsSamePoint(s, p1, t) && IsSamePoint(e, p2, t);
    const bool backward = IsSamePoint(s, p2, t) && IsSamePoint(e, p1, t);
    if (!forward && !backward)
        return nullptr;
    return stretch;
}

void EndCommand(CCommandHost& host)
{
    host.ClearMarkedPoints();
    host.Invalidate();
    host.Done();
}

}  // namespace detail_UndercutDefinition

namespace undercutdefinition {

namespace du = detail_UndercutDefinition;

int CreateUndercut(CEntityList& drawing, int contourId, const rxyzcoord_record& p1,
                   const rxyzcoord_record& p2, platform::DeviceContext* dc)
{
    auto* contour = dynamic_cast<CContour*>(drawing.FindById(contourId));
    if (contour == nullptr)
        return 0;
    std::unique_ptr<CContour> stretch = du::Stretch(*contour, p1, p2);
    if (stretch == nullptr)
        return 0;
    // Deleted members stay in the list and are skipped, so they cannot cause a refusal.
    for (auto& m : stretch->GetMemberList().Entities())
        if (!m->IsDeleted() && !du::IsLineOrArc(m.get()))
            return -1;
    auto undercut = std::make_unique<CContourUndercut>();
    undercut->CopyFrom(*stretch);
    undercut->SetLayerId(contour->GetLayerId());
    undercut->SetColor(du::UndercutColour(drawing, *contour));
    // The pointer is taken before ownership moves into the insertion, and is used only after that
    // has returned 1.
    CTavEntity* shown = undercut.get();
    if (InsertGrooveIntoContour(drawing, *contour, dc, p1, p2, std::move(undercut), 1,
                                kDefineUndercut) != 1)
        return 0;
    if (dc != nullptr)
        shown->DrawDC(dc);
    return 1;
}

// Steps 0 and 1 take the first end, later steps the second. A refused first click sets the step to
// 0 and starts over; a refused second click sets it to 1, so that the stored first end is kept and
// only the second is asked for again.
void DefineUndercutStep(CCommandHost& host, rxyzcoord_record point, platform::DeviceContext* dc,
                        int /*kind*/)
{
    CEntityList& drawing = *host.Drawing();
    if (host.Step() <= 1) {
        CContour* contour = groovecommands::PickPartContour(host, point);
        CTavEntity* member =
            contour != nullptr ? contour->PickMember(point, host.Aperture(), 0) : nullptr;
        if (member == nullptr) {
            platform::ShowMessageId(du::kNotOnPart, platform::MB_OK);
            host.Step() = 0;
            return;
        }
        if (!du::IsLineOrArc(member)) {
            platform::ShowMessageId(du::kAlreadyDefined, platform::MB_OK);
            host.Step() = 0;
            return;
        }
        // The click only has to hit the member; the point kept is the member's end nearer to it.
        member->GetNearerEnd(host.m_firstPoint, point);
        host.MarkPoint(host.m_firstPoint);
        // Ids are kept instead of pointers, so the second click notices when the contour is no
        // longer in the drawing.
        host.m_idList = {static_cast<unsigned>(contour->GetId()),
                         static_cast<unsigned>(member->GetId())};
        host.EntryBar().SetPrompt(50134);
        return;
    }
    auto again = [&](int message) {
        platform::ShowMessageId(message, platform::MB_OK);
        host.Step() = 1;
    };
    const int contourId = host.m_idList.empty() ? 0 : static_cast<int>(host.m_idList[0]);
    auto* contour = dynamic_cast<CContour*>(drawing.FindById(contourId));
    CTavEntity* member =
        contour != nullptr ? contour->PickMember(point, host.Aperture(), 0) : nullptr;
    if (member == nullptr) {
        again(du::kNotOnPart);
        return;
    }
    // A line clicked twice is refused even when the clicks are near different ends. An arc may be
    // clicked twice, which selects the whole arc by its two ends.
    const bool sameMember = host.m_idList.size() > 1 &&
                            static_cast<unsigned>(member->GetId()) == host.m_idList[1];
    if (sameMember && member->GetType() == ENTITY_LINE) {
        again(du::kLineRefused);
        return;
    }
    if (!du::IsLineOrArc(member)) {
        again(du::kAlreadyDefined);
        return;
    }
    member->GetNearerEnd(host.m_secondPoint, point);
    // Both clicks at one joint (or the same end of one arc) leave no stretch.
    std::unique_ptr<CContour> stretch = du::Stretch(*contour, host.m_firstPoint, host.m_secondPoint);
    if (stretch == nullptr) {
        again(du::kNotOnPart);
        return;
    }
    for (auto& m : stretch->GetMemberList().Entities())
        if (!m->IsDeleted() && !du::IsLineOrArc(m.get())) {
            again(du::kAlreadyDefined);
            return;
        }
    // Shows the stretch in the undercut colour while the question is open; after No the contour is
    // drawn again over it.
    if (dc != nullptr) {
        stretch->SetColor(du::UndercutColour(drawing, *contour));
        stretch->DrawDC(dc);
    }
    if (platform::ShowMessageId(25585, platform::MB_YESNO | platform::MB_ICONQUESTION) ==
        platform::IDYES) {
        // The tool motions are checked again only when the contour really changed and the drawing
        // holds both a blank and a part contour.
        if (CreateUndercut(drawing, contourId, host.m_firstPoint, host.m_secondPoint, dc) == 1 &&
            drawing.CountContours(CEntityList::LAYER_BLANK) > 0 &&
            drawing.CountContours(CEntityList::LAYER_PART) > 0)
            contourcommands::ContourHooks().ValidateToolMotions();
    } else if (dc != nullptr) {
        contour->DrawDC(dc);
    }
    // Reached after Yes and No alike, so either answer ends the command and clears the marked
    // points.
    du::EndCommand(host);
}

// A miss or a member that is not an undercut resets the step to 0 so that the user can pick again.
// After a hit the command ends whatever the answer, and No leaves the contour as it was.
void DeleteUndercutStep(CCommandHost& host, rxyzcoord_record point, platform::DeviceContext* /*dc*/,
                        int /*kind*/)
{
    CContour* contour = groovecommands::PickPartContour(host, point);
    CTavEntity* member =
        contour != nullptr ? contour->PickMember(point, host.Aperture(), 0) : nullptr;
    // A member is found only on a contour, so past this test the contour is not null either.
    if (member == nullptr || member->GetType() != ENTITY_UNDERCUT) {
        platform::ShowMessageId(du::kNotAnUndercut, platform::MB_OK);
        host.Step() = 0;
        return;
    }
    if (platform::ShowMessageId(25589, platform::MB_YESNO | platform::MB_ICONQUESTION) ==
        platform::IDYES)
        DeleteGroove(*host.Drawing(), *contour, member);
    host.Invalidate();
    host.Done();
}

}  // namespace undercutdefinition
