/*
 * Turns clicks in the drawing into NC text and gathers the ids of point patterns. NCContouringStep
 * chooses the handler by the view's step: 1 picks the geometry, 2 takes the start point, 3 the end
 * point and 4 the side of a closed contour. A text or a chain is written and finished in step 1,
 * while a contour or shape goes on to the later steps. Between clicks only its id and the points
 * m_ptAnchor, m_ptSecond and m_ptThird are kept in the view, and each later step makes a fresh
 * working copy. The text leaves through PasteEntities and InsertIntoEditor.
 */
#include "shell/NCContouring.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "commands/Selection.h"
#include "curves/ttftext/CTavTextTTF.h"
#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/edit/CContourChainer.h"
#include "geometry/math/MathCore.h"
#include "ncgen/motiontext/CMotionNCText.h"
#include "platform/base/MessageService.h"
#include "shell/CMainFrame.h"
#include "shell/CNCProgramEditCtrl.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVOView.h"
#include "shell/ViewCommandHost.h"

namespace detail_NCContouring {

constexpr int kContouring = 20356;
constexpr int kHolePositions = 20357;

nccontouring::TextSink& Sink()
{
    // Being a function-local static, the sink lasts for the whole program run; setting an empty
    // one brings the editor back as the target.
    static nccontouring::TextSink sink;
    return sink;
}

// The text goes into the NC program text at the caret, within its size limit.
void InsertIntoEditor(const std::string& text)
{
    if (Sink()) {
        Sink()(text);
        return;
    }
    // Without a main frame or an NC program editor the text is dropped without a message.
    auto* frame = dynamic_cast<CMainFrame*>(GetFrameServices());
    CNCProgramEditCtrl* edit = frame != nullptr ? frame->GetNCProgramEdit() : nullptr;
    if (edit != nullptr)
        edit->InsertTextWithGuard(text);
}

// The NC text of a list of members, pasted at the caret.
void PasteEntities(CTAVODoc& doc, const std::vector<const CTavEntity*>& entities, int continuation)
{
    CMotionNCText writer(&entities, doc.m_PostProcessor);
    writer.SetInsertZ(continuation);
    const std::string text = writer.EntitiesText();
    if (!text.empty())
        InsertIntoEditor(text);
}

void PasteContour(CTAVODoc& doc, CContour& contour, int continuation = 0)
{
    // The list only borrows the members, so the contour must outlive the call. Members marked as
    // deleted are still in the contour's list and have to be left out here.
    std::vector<const CTavEntity*> members;
    for (auto& m : contour.GetMemberList().Entities())
        if (!m->IsDeleted())
            members.push_back(m.get());
    PasteEntities(doc, members, continuation);
}

bool Same(const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    return IsSamePoint(a, b, GetGeometryTolerance());
}

rxyzcoord_record StartOf(CContour& contour)
{
    // With no undeleted member the result stays at the origin.
    rxyzcoord_record s{};
    for (auto& m : contour.GetMemberList().Entities())
        if (!m->IsDeleted()) {
            m->GetStartPoint(s);
            break;
        }
    return s;
}

// Makes the contour's travel begin at p (a member end on it).
void StartAt(CContour& contour, const rxyzcoord_record& p)
{
    // The contour is restarted only when its first member does not already begin at p within the
    // geometry tolerance.
    if (!Same(StartOf(contour), p))
        contour.SetStartAt(p);
}

// A working copy of the picked contour or shape: the drawing's own object
// is never reordered or restarted by the command.
std::unique_ptr<CContour> WorkingCopy(CTavEntity& picked)
{
    if (picked.GetType() == ENTITY_CONTOUR) {
        std::unique_ptr<CTavEntity> clone = picked.Clone();
        // The cast relies on the type test above it: a clone of a contour is again a CContour.
        // Ownership passes from one pointer to the other without a gap.
        return std::unique_ptr<CContour>(static_cast<CContour*>(clone.release()));
    }
    auto contour = std::make_unique<CContour>();
    contour->SetFromShape(&picked);
    return contour;
}

CTavEntity* PickedContour(CTAVOView& view)
{
    CTAVODoc* doc = view.GetDocument();
    if (doc == nullptr || view.m_PickedIds.empty())
        return nullptr;
    // The contour is looked up by id at every step rather than kept as a pointer, so one that has
    // left the drawing since the pick comes back as null and ContourPoint ends the command.
    return doc->m_EntityList.FindById(static_cast<int>(view.m_PickedIds.front()));
}

// A point given for the contour must lie on it; otherwise the same input is
// asked for again.
bool OnContour(CTAVOView& view, const CTavEntity& c, const rxyzcoord_record& p)
{
    // A point may lie off the contour by half the pick distance plus the geometry tolerance. With
    // a pick distance of 2, a click 0.9 away passes and one 1.2 away is refused, given a tolerance
    // well below 0.1.
    if (std::fabs(c.DistanceTo(p)) - 0.5 * view.m_dPickDistance <= GetGeometryTolerance())
        return true;
    platform::ShowMessageId(50217, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    view.m_nStep -= 1;
    return false;
}

// The member of the working copy at p, or null after "No object found".
CTavEntity* MemberAt(CTAVOView& view, CContour& work, const rxyzcoord_record& p)
{
    CTavEntity* member = work.PickMember(p, view.m_dPickDistance, 0);
    if (member == nullptr) {
        platform::ShowMessageId(40032, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        view.m_nStep -= 1;
    }
    return member;
}

void Finish(CTAVOView& view)
{
    view.OnDone();
    view.Invalidate();
}

void PasteText(CTAVOView& view, CTAVODoc& doc, CTavTextTTF& text)
{
    // Only the first glyph written passes 0 as its continuation, the later ones pass 1. If the
    // first glyph is hidden, the second one passes 0 and the third 1.
    bool first = true;
    for (auto& glyph : text.m_glyphs) {
        if (!glyph || glyph->IsHidden() || glyph->GetMemberList().Entities().empty())
            continue;
        // Degenerate members are removed from a clone, so the glyph in the drawing keeps them.
        std::unique_ptr<CTavEntity> clone = glyph->Clone();
        auto& work = static_cast<CContour&>(*clone);
        work.GetMemberList().RemoveDegenerateEntities();
        PasteContour(doc, work, first ? 0 : 1);
        first = false;
    }
    Finish(view);
}

void PasteChain(CTAVOView& view, CTAVODoc& doc)
{
    CContourChainer chainer;
    // Chaining starts from m_ptAnchor, which PickStep has set, and looks in the whole entity list
    // of the document.
    chainer.AutoContour(doc.m_EntityList, view.m_ptAnchor, nullptr, view.m_dPickDistance, 1, 0);
    std::vector<const CTavEntity*> chain;
    for (CTavEntity* e : chainer.GetChainEntities())
        chain.push_back(e);
    PasteEntities(doc, chain, 0);
    // The chainer is cleared only after the text is written, because the list passed on holds
    // pointers obtained from it.
    chainer.Clear();
    Finish(view);
}

void PickStep(CTAVOView& view, CTAVODoc& doc, const rxyzcoord_record& p)
{
    ViewCommandHost& host = view.CommandHost();
    // The anchor takes this click only while the host has no chosen entity; otherwise it keeps its
    // earlier value, and a chain then starts from there.
    if (host.m_pChosenEntity == nullptr)
        view.m_ptAnchor = p;
    selection::PickRule rule;
    rule.nothingMessage = 40032;
    rule.typeMessage = 40045;
    CTavEntity* picked = selection::PickOne(host, p, rule);
    // The choice is used up by this pick, so the next click does not find the same entity still
    // chosen.
    host.m_pChosenEntity = nullptr;
    if (picked == nullptr)
        return;
    const int type = picked->GetType();
    if (type == ENTITY_TEXT_TTF) {
        if (auto* text = dynamic_cast<CTavTextTTF*>(picked))
            PasteText(view, doc, *text);
        else
            Finish(view);
        return;
    }
    if (type == ENTITY_CONTOUR || type == ENTITY_SHAPE) {
        // This replaces the whole list with the one id, which PickedContour reads from its front
        // in the later steps.
        view.m_PickedIds.assign(1, static_cast<unsigned>(picked->GetId()));
        host.ShowPrompt(50080);
        return;
    }
    PasteChain(view, doc);
}

// The working copy of the picked contour, chained, with `at` the member end
// nearer to p (the nearest point of the member with nearest set); null when
// the point was refused and is asked again, or the contour is gone.
std::unique_ptr<CContour> ContourPoint(CTAVOView& view, const rxyzcoord_record& p, rxyzcoord_record& at,
                                       bool nearest = false)
{
    CTavEntity* c = PickedContour(view);
    // The point is preset to the click, so `at` is written even when the function returns null; a
    // repeated click overwrites it.
    at = p;
    if (c == nullptr) {
        Finish(view);
        return nullptr;
    }
    if (!OnContour(view, *c, p))
        return nullptr;
    std::unique_ptr<CContour> work = WorkingCopy(*c);
    // The member is searched in the copy, so its ends and nearest points belong to the geometry
    // that will be cut. This is done before ChainMembers, and `at` holds a plain point that does
    // not depend on the member afterwards.
    CTavEntity* member = MemberAt(view, *work, p);
    if (member == nullptr)
        return nullptr;
    if (nearest)
        member->GetNearestPoint(at, p);
    else
        member->GetNearerEnd(at, p);
    work->ChainMembers();
    return work;
}

void StartPointStep(CTAVOView& view, CTAVODoc& doc, const rxyzcoord_record& p)
{
    std::unique_ptr<CContour> work = ContourPoint(view, p, view.m_ptAnchor);
    if (!work)
        return;
    // The question whether to take the whole contour is put only for a closed one. On yes it is
    // written from the start point and the command ends; on no, or for an open contour, the end
    // point is asked for.
    if (work->IsClosed() &&
        platform::ShowMessageId(50216, platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES) {
        StartAt(*work, view.m_ptAnchor);
        PasteContour(doc, *work);
        Finish(view);
        return;
    }
    view.CommandHost().ShowPrompt(50083);
}

void EndPointStep(CTAVOView& view, CTAVODoc& doc, const rxyzcoord_record& p)
{
    std::unique_ptr<CContour> work = ContourPoint(view, p, view.m_ptSecond);
    if (!work)
        return;
    // Two points split a closed contour into two possible ways round, so a third click has to
    // choose one. On an open contour they leave a single portion, which is written at once.
    if (work->IsClosed()) {
        view.CommandHost().ShowPrompt(50098);
        return;
    }
    std::unique_ptr<CContour> portion = work->CopyBetweenPoints(view.m_ptAnchor, view.m_ptSecond);
    if (portion) {
        // The portion may come back running towards the start point, so its travel is set to begin
        // there before the shapes are exploded and the text is written.
        StartAt(*portion, view.m_ptAnchor);
        portion->ExplodeShapes();
        PasteContour(doc, *portion);
    }
    Finish(view);
}

// The side of a closed contour between the start and end points on which
// the click lies, machined from the start point to the end point.
void PortionStep(CTAVOView& view, CTAVODoc& doc, const rxyzcoord_record& p)
{
    std::unique_ptr<CContour> source = ContourPoint(view, p, view.m_ptThird, true);
    if (!source)
        return;
    CContour sides[2];
    // The two calls swap the points and so give the two ways round: sides[0] from start to end,
    // sides[1] from end to start.
    source->ExtractBetween(view.m_ptAnchor, view.m_ptSecond, sides[0]);
    source->ExtractBetween(view.m_ptSecond, view.m_ptAnchor, sides[1]);
    for (CContour& side : sides) {
        // An empty side is skipped before its distance is asked for. m_ptThird is the nearest
        // point on the contour, not the raw click, and so the tight geometry tolerance is enough
        // to tell the sides apart.
        if (side.GetMemberList().Entities().empty() ||
            std::fabs(side.DistanceTo(view.m_ptThird)) > GetGeometryTolerance())
            continue;
        // A side extracted from the end point to the start point is turned here, so that either
        // choice is machined from the start point. The loop then stops, and a point that lies on
        // both sides gives the first one.
        StartAt(side, view.m_ptAnchor);
        side.ExplodeShapes();
        PasteContour(doc, side);
        break;
    }
    Finish(view);
}

}  // namespace detail_NCContouring

namespace nccontouring {

namespace d = detail_NCContouring;

void SetTextSink(TextSink sink) { d::Sink() = std::move(sink); }

void OnNCContouring(CTAVOView& view)
{
    // The view's present command group is passed on and so stays in force. The ids and the chosen
    // entity of an earlier command are dropped, since the steps would otherwise take them for this
    // one's.
    view.StartCommand(d::kContouring, 1, view.m_nCommandGroup, true, 50235);
    view.m_PickedIds.clear();
    view.CommandHost().m_pChosenEntity = nullptr;
}

void NCContouringStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext*, int)
{
    CTAVODoc* doc = view.GetDocument();
    if (doc == nullptr)
        return;
    switch (view.m_nStep) {
    case 1: d::PickStep(view, *doc, point); break;
    case 2: d::StartPointStep(view, *doc, point); break;
    case 3: d::EndPointStep(view, *doc, point); break;
    case 4: d::PortionStep(view, *doc, point); break;
    default: break;
    }
}

void OnNCHolePositions(CTAVOView& view)
{
    view.StartCommand(d::kHolePositions, 1, 0, true, 50258);
    view.m_PickedIds.clear();
}

void NCHolePositionsStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext*, int)
{
    CTAVODoc* doc = view.GetDocument();
    if (doc == nullptr)
        return;
    view.m_ptAnchor = point;
    // Each click is a new first step: patterns are picked until Done.
    view.m_nStep -= 1;
    CTavEntity* pattern =
        doc->m_EntityList.PickEntity(point, view.m_dPickDistance, ENTITY_POINT_PATTERN, 0, 0, 0, d::kHolePositions);
    if (pattern == nullptr) {
        platform::ShowMessageId(50218, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    const auto id = static_cast<unsigned>(pattern->GetId());
    // A pattern clicked twice is kept once; the second click changes nothing.
    if (std::find(view.m_PickedIds.begin(), view.m_PickedIds.end(), id) != view.m_PickedIds.end())
        return;
    // The entry command is announced with every new pattern, in the view and, where there is one,
    // in the frame. The ids stay in m_PickedIds in the order of the clicks.
    view.m_bEntryCommandFlag = 1;
    if (CTAVOFrameServices* frame = GetFrameServices())
        frame->SetEntryCommand(1, d::kHolePositions);
    view.m_PickedIds.push_back(id);
    pattern->SetSelected(1);
    view.Invalidate();
}

}  // namespace nccontouring
