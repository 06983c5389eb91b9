/*
 * Defines a groove between two points of a contour and deletes an existing one. DefineGrooveStep
 * keeps the first point and the contour's id in the host, then calls CreateGroove twice: once only
 * to check, and again to build after the user agrees. CreateGroove cuts the section from a clone,
 * analyses it, turns it into a groove object and inserts that into the real contour. Its codes are
 * 1 for success, 0 when the contour or member is not found, and -1 or 2 for a refusal.
 */
#include "commands/GrooveCommands.h"

#include <memory>

#include "commands/CEntryBar.h"
#include "commands/CommandHost.h"
#include "commands/ContourCommands.h"
#include "geometry/contour/Contour.h"
#include "geometry/contour/GrooveSection.h"
#include "geometry/drawing/CLayer.h"
#include "geometry/drawing/CMemberListHolder.h"
#include "geometry/drawing/CShapeKind.h"
#include "platform/base/ClassRegistry.h"
#include "platform/base/MessageService.h"

namespace detail_GrooveCommands {

constexpr unsigned kGrooveHelp = 200622;

// Only the message that a groove exists gets a help topic; the others pass -1.
GeometryPromptHandler Tell()
{
    return [](const CGeometryPrompt& prompt) {
        const int help = prompt.id == kGrooveExists.id ? static_cast<int>(kGrooveHelp) : -1;
        return platform::ShowMessageId(prompt.id, prompt.type, help);
    };
}

// The groove object made from the section's lines and arcs; null when the
// groove class is not in the program.
std::unique_ptr<CTavEntity> MakeGroove(const CContour& section, int layerId)
{
    // made keeps ownership until both casts have succeeded, so an unsuitable object is freed by
    // the early return. After release the same object belongs to groove.
    std::unique_ptr<platform::Object> made = platform::ClassRegistry::Global().Create("CTavGroove");
    auto* entity = dynamic_cast<CTavEntity*>(made.get());
    auto* holder = dynamic_cast<CMemberListHolder*>(made.get());
    if (entity == nullptr || holder == nullptr)
        return nullptr;
    made.release();
    std::unique_ptr<CTavEntity> groove(entity);
    CEntityList& boundary = holder->GetMemberList();
    for (auto& m : const_cast<CContour&>(section).GetMemberList().Entities()) {
        if (m->IsDeleted() || (m->GetType() != ENTITY_LINE && m->GetType() != ENTITY_ARC))
            continue;
        auto clone = m->Clone();
        // Clones are numbered from the groove's own list, so their ids are unique inside the
        // groove and unrelated to those in the source contour.
        clone->SetId(static_cast<int>(boundary.GetNextId()));
        boundary.SetNextId(boundary.GetNextId() + 1);
        boundary.Append(std::move(clone));
    }
    groove->SetLayerId(layerId);
    return groove;
}

}  // namespace detail_GrooveCommands

namespace groovecommands {

namespace dg = detail_GrooveCommands;

// Refuses only contours on the Blank layer; one on any other layer is accepted.
CContour* PickPartContour(CCommandHost& host, const rxyzcoord_record& p)
{
    CEntityList& drawing = *host.Drawing();
    CTavEntity* e = drawing.PickEntity(p, host.Aperture(), ENTITY_CONTOUR, 0, 0, 0, 0);
    if (e == nullptr || e->GetLayerId() == CEntityList::LAYER_BLANK)
        return nullptr;
    return dynamic_cast<CContour*>(e);
}

int CreateGroove(CEntityList& drawing, const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                 platform::DeviceContext* dc, double aperture, int contourId, int mode, int erase,
                 int retry)
{
    auto* contour = dynamic_cast<CContour*>(drawing.FindById(contourId));
    if (contour == nullptr)
        return 0;
    // Picking, cutting and moving the start are done on this clone, so a refusal or a mere check
    // leaves the drawing's contour as it was.
    std::unique_ptr<CTavEntity> copy = contour->Clone();
    auto& work = static_cast<CContour&>(*copy);
    CTavEntity* member = work.PickMember(p2, aperture, 0);
    if (member == nullptr)
        return 0;
    // The second point snaps to the nearer end of the member under it. p1 is used as given, since
    // DefineGrooveStep has already snapped it.
    rxyzcoord_record e2{};
    member->GetNearerEnd(e2, p2);
    std::unique_ptr<CContour> section = work.CopyBetweenPoints(p1, e2);
    if (section == nullptr)
        return -1;
    int kind = -1;
    bool restarted = false;
    rxyzcoord_record restart{};
    // A trial analysis without a message handler. If it does not give 1, the section may run
    // across the contour's start, so the start is moved to the first free end found and the
    // section is cut again.
    if (retry == 1 && AnalyseGrooveSection(*section, kind, 0) != 1) {
        for (auto& m : work.GetMemberList().Entities())
            if (!m->IsDeleted() && work.FindFreeEnd(m.get(), restart)) {
                work.SetStartAt(restart);
                restarted = true;
                // Leaves at once, because SetStartAt has just worked on the contour whose member
                // list this loop walks.
                break;
            }
        // Picked again instead of trusting the earlier pointer, which was taken before the start
        // was moved.
        member = work.PickMember(p2, aperture, 0);
        if (member == nullptr)
            return 0;
        member->GetNearerEnd(e2, p2);
        section = work.CopyBetweenPoints(p1, e2);
        if (section == nullptr)
            return -1;
    }
    // The analysis that counts: it has the message handler and sets the final kind. Only -1 and 2
    // stop here; other results go on.
    const int analysed = AnalyseGrooveSection(*section, kind, 1, dg::Tell());
    if (analysed == -1 || analysed == 2)
        return analysed;
    // Mode 2 ends here, before anything in the drawing is touched.
    if (mode == 2)
        return 1;
    std::unique_ptr<CTavEntity> groove = dg::MakeGroove(*section, contour->GetLayerId());
    if (groove == nullptr)
        return -1;
    // Kind 0 must not run towards larger x: a groove from x 10 to x 25 is reversed and then starts
    // at 25. Equal x values are left alone.
    if (kind == 0) {
        rxyzcoord_record gs{}, ge{};
        if (groove->GetStartPoint(gs) && groove->GetEndPoint(ge) && ge.x > gs.x)
            dynamic_cast<CMemberListHolder&>(*groove).GetMemberList().ReverseChain();
    }
    if (CLayer* part = drawing.GetLayer(CEntityList::LAYER_PART))
        groove->SetColor(part->GetColor3());
    // Taken before the move below empties groove, and used only after the insertion has returned
    // 1.
    CTavEntity* shown = groove.get();
    // The contour is changed only once the insertion is sure to succeed.
    std::unique_ptr<CTavEntity> saved = contour->Clone();
    // Gives the real contour the same start as the clone, from which the section and e2 were
    // taken.
    if (restarted)
        contour->SetStartAt(restart);
    if (InsertGrooveIntoContour(drawing, *contour, dc, p1, e2, std::move(groove), erase) != 1) {
        // Undoes the moved start by putting back the members saved before it; without a restart
        // this function has changed nothing itself.
        if (restarted)
            static_cast<CContour&>(*contour)
                .SetMembersFromList([&] {
                    std::vector<CTavEntity*> v;
                    for (auto& m : static_cast<CContour&>(*saved).GetMemberList().Entities())
                        v.push_back(m.get());
                    return v;
                }());
        return -1;
    }
    if (dc != nullptr)
        shown->DrawDC(dc);
    return 1;
}

void DefineGrooveStep(CCommandHost& host, rxyzcoord_record point, platform::DeviceContext* dc,
                      int /*kind*/)
{
    CEntityList& drawing = *host.Drawing();
    if (host.Step() <= 1) {
        CContour* contour = PickPartContour(host, point);
        CTavEntity* member = contour != nullptr ? contour->PickMember(point, host.Aperture(), 0) : nullptr;
        if (member == nullptr) {
            platform::ShowMessageId(40517, platform::MB_OK);
            host.Step() = 0;
            return;
        }
        member->GetNearerEnd(host.m_firstPoint, point);
        host.MarkPoint(host.m_firstPoint);
        // The id is kept, not the pointer, so CreateGroove looks the contour up again and returns
        // 0 if it is no longer there.
        host.m_idList = {static_cast<unsigned>(contour->GetId())};
        host.EntryBar().SetPrompt(50129);
        return;
    }
    host.m_secondPoint = point;
    const int contourId = host.m_idList.empty() ? 0 : static_cast<int>(host.m_idList[0]);
    // Step 1 makes the next point arrive as step 2, so only the second point is asked for again;
    // the first point and the contour id stay. A code of 2 shows no message here.
    auto refuse = [&](int code) {
        if (code == 0)
            platform::ShowMessageId(40517, platform::MB_OK);
        else if (code == -1)
            platform::ShowMessageId(40482, platform::MB_OK | platform::MB_HELP);
        host.Step() = 1;
    };
    // Checked before the question, so the user is asked only about a groove that passed the
    // analysis.
    const int checked = CreateGroove(drawing, host.m_firstPoint, point, dc, host.Aperture(),
                                     contourId, 2, 1, 1);
    if (checked != 1) {
        refuse(checked);
        return;
    }
    if (platform::ShowMessageId(25586, platform::MB_YESNO | platform::MB_ICONQUESTION) ==
        platform::IDYES) {
        const int made = CreateGroove(drawing, host.m_firstPoint, point, dc, host.Aperture(),
                                      contourId, 3, 1, 1);
        if (made != 1) {
            // A 0 from the second run is reported as -1, since the picks have already been found
            // good by the check.
            refuse(made == 2 ? 2 : -1);
            return;
        }
        // Tool motions are validated only when both the Blank and the Part layer hold a contour.
        if (drawing.CountContours(CEntityList::LAYER_BLANK) > 0 &&
            drawing.CountContours(CEntityList::LAYER_PART) > 0)
            contourcommands::ContourHooks().ValidateToolMotions();
    }
    // Reached after a No as well: the command then ends without a groove.
    host.ClearMarkedPoints();
    host.Invalidate();
    host.Done();
}

void DeleteGrooveStep(CCommandHost& host, rxyzcoord_record point, platform::DeviceContext* /*dc*/,
                      int /*kind*/)
{
    CContour* contour = PickPartContour(host, point);
    CTavEntity* member =
        contour != nullptr ? contour->PickMember(point, host.Aperture(), ENTITY_SHAPE) : nullptr;
    // The null test must come first, as it also covers a missed contour. A shape of another
    // subtype is refused with the same message.
    if (member == nullptr || GetShapeSubTypeOf(member) != CShapeKind::SHAPE_GROOVE) {
        platform::ShowMessageId(40483, platform::MB_OK);
        host.Step() = 0;
        return;
    }
    // Either answer ends the command; only a failed pick lets the user try again.
    if (platform::ShowMessageId(25588, platform::MB_YESNO | platform::MB_ICONQUESTION) ==
        platform::IDYES)
        DeleteGroove(*host.Drawing(), *contour, member);
    host.Invalidate();
    host.Done();
}

}  // namespace groovecommands
