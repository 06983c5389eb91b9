/*
 * Runs two click-driven commands on the drawing. Contouring dispatches each click by the host's
 * step number: pick an object, give the start, give the end, and for a closed contour choose the
 * side. Between clicks only the object's id and the points are kept in the view, so each later
 * step finds the contour again and builds a fresh working copy. The resulting members are turned
 * into NC text and sent to the sink if one is set, otherwise to the view. Hole positions writes no
 * text; it gathers the ids of the clicked patterns and marks them selected.
 */
#include "ncgen/ui/NCContouringUi.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "commands/CommandHost.h"
#include "commands/CEntryBar.h"
#include "commands/Selection.h"
#include "curves/ttftext/CTavTextTTF.h"
#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/edit/CContourChainer.h"
#include "geometry/math/MathCore.h"
#include "job/CJob.h"
#include "ncgen/motiontext/CMotionNCText.h"
#include "platform/base/MessageService.h"
#include "ncgen/ui/NCGenerationCommandIds.h"
#include "platform/ui/CommandRegistry.h"

namespace detail_NCContouringUi {

nccontouring::TextSink& Sink()
{
    // Empty until SetTextSink is called, and an empty sink means that the view receives the text.
    static nccontouring::TextSink sink;
    return sink;
}

// One step of either command: the context and what it works on.
struct Run {
    // References only: a Run is built for a single click and must not outlive it.
    CommandContext& context;
    CJob& job;
    CCommandHost& host;
    CNCContouringView& view;

    void ShowPrompt(unsigned id) { context.SetPrompt(id); }
    void Finish()
    {
        context.Done();
        context.Invalidate();
    }
    // The same input is asked for again.
    void AskAgain() { host.Step() -= 1; }
};

// The text goes into the NC program text at the caret, within its size limit.
void InsertIntoEditor(Run& run, const std::string& text)
{
    if (Sink())
        Sink()(text);
    else
        run.view.InsertNCText(text);
}

// The NC text of a list of members, pasted at the caret.
void PasteEntities(Run& run, const std::vector<const CTavEntity*>& entities, int continuation)
{
    // The writer is given the address of the list, so the list must stay alive until EntitiesText
    // has returned. The post-processor, lathe mode and continuation flag are all set before the
    // text is made.
    CMotionNCText writer(&entities, run.job.PostProcessor());
    writer.SetLathe(run.job.WorkSetUp().m_nProgramMode);
    writer.SetInsertZ(continuation);
    const std::string text = writer.EntitiesText();
    if (!text.empty())
        InsertIntoEditor(run, text);
}

void PasteContour(Run& run, CContour& contour, int continuation = 0)
{
    // The pointers are borrowed from the contour, which must outlive the call. Members marked
    // deleted are still in the list and have to be skipped.
    std::vector<const CTavEntity*> members;
    for (auto& m : contour.GetMemberList().Entities())
        if (!m->IsDeleted())
            members.push_back(m.get());
    PasteEntities(run, members, continuation);
}

bool Same(const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    return IsSamePoint(a, b, GetGeometryTolerance());
}

rxyzcoord_record StartOf(CContour& contour)
{
    // Without a live member the zero-initialised point is returned.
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
    if (!Same(StartOf(contour), p))
        contour.SetStartAt(p);
}

// A working copy of the picked contour or shape: the drawing's own object
// is never reordered or restarted by the command.
std::unique_ptr<CContour> WorkingCopy(CTavEntity& picked)
{
    // The type test is what allows the static_cast of the clone. Any other entity is wrapped as a
    // shape in a new contour, so later steps handle both alike.
    if (picked.GetType() == ENTITY_CONTOUR) {
        std::unique_ptr<CTavEntity> clone = picked.Clone();
        return std::unique_ptr<CContour>(static_cast<CContour*>(clone.release()));
    }
    auto contour = std::make_unique<CContour>();
    contour->SetFromShape(&picked);
    return contour;
}

CTavEntity* PickedContour(Run& run)
{
    if (run.view.PickedIds().empty())
        return nullptr;
    // Looked up by id at each click instead of keeping a pointer, as the drawing may change in
    // between. ContourPoint ends the command when this gives null.
    return run.job.Drawing().FindById(static_cast<int>(run.view.PickedIds().front()));
}

// A point given for the contour must lie on it; otherwise the same input is
// asked for again.
bool OnContour(Run& run, const CTavEntity& c, const rxyzcoord_record& p)
{
    // Half the pick distance is allowed on top of the tolerance. With a pick distance of 2, a
    // click 0.9 away gives -0.1 and passes, while one 1.5 away gives 0.5 and is refused if the
    // tolerance is smaller than that.
    if (std::fabs(c.DistanceTo(p)) - 0.5 * run.view.PickDistance() <= GetGeometryTolerance())
        return true;
    platform::ShowMessageId(50217, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    run.AskAgain();
    return false;
}

// The member of the working copy at p, or null after "No object found".
CTavEntity* MemberAt(Run& run, CContour& work, const rxyzcoord_record& p)
{
    CTavEntity* member = work.PickMember(p, run.view.PickDistance(), 0);
    if (member == nullptr) {
        platform::ShowMessageId(40032, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        run.AskAgain();
    }
    return member;
}

void PasteText(Run& run, CTavTextTTF& text)
{
    bool first = true;
    for (auto& glyph : text.m_glyphs) {
        // Skipped glyphs leave first unchanged, so the first glyph actually written gets
        // continuation 0 and the later ones 1. For a letter, an empty glyph and another letter the
        // flags are 0 and 1.
        if (!glyph || glyph->IsHidden() || glyph->GetMemberList().Entities().empty())
            continue;
        // Removing degenerate members alters the list, so it is done on a clone and not on the
        // text's own glyph.
        std::unique_ptr<CTavEntity> clone = glyph->Clone();
        auto& work = static_cast<CContour&>(*clone);
        work.GetMemberList().RemoveDegenerateEntities();
        PasteContour(run, work, first ? 0 : 1);
        first = false;
    }
    run.Finish();
}

void PasteChain(Run& run)
{
    CContourChainer chainer;
    chainer.AutoContour(run.job.Drawing(), run.view.Anchor(), nullptr, run.view.PickDistance(), 1, 0);
    std::vector<const CTavEntity*> chain;
    // These entities come from the chainer, so the text is written before Clear is called.
    for (CTavEntity* e : chainer.GetChainEntities())
        chain.push_back(e);
    PasteEntities(run, chain, 0);
    chainer.Clear();
    run.Finish();
}

void PickStep(Run& run, const rxyzcoord_record& p)
{
    CCommandHost& host = run.host;
    // PasteChain starts its search at this point. When an entity is already chosen, the earlier
    // point is kept.
    if (host.m_pChosenEntity == nullptr)
        run.view.Anchor() = p;
    selection::PickRule rule;
    rule.nothingMessage = 40032;
    rule.typeMessage = 40045;
    CTavEntity* picked = selection::PickOne(host, p, rule);
    // Reset whether or not something was picked, so the next click sets the anchor again.
    host.m_pChosenEntity = nullptr;
    if (picked == nullptr)
        return;
    const int type = picked->GetType();
    if (type == ENTITY_TEXT_TTF) {
        if (auto* text = dynamic_cast<CTavTextTTF*>(picked))
            PasteText(run, *text);
        else
            run.Finish();
        return;
    }
    if (type == ENTITY_CONTOUR || type == ENTITY_SHAPE) {
        // Replaces any earlier id, since PickedContour reads the front one.
        run.view.PickedIds().assign(1, static_cast<unsigned>(picked->GetId()));
        run.ShowPrompt(50080);
        return;
    }
    // Whatever is neither TrueType text, contour nor shape is taken as the start of a chain, and
    // the command finishes after this one click.
    PasteChain(run);
}

// The working copy of the picked contour, chained, with `at` the member end
// nearer to p (the nearest point of the member with nearest set); null when
// the point was refused and is asked again, or the contour is gone.
std::unique_ptr<CContour> ContourPoint(Run& run, const rxyzcoord_record& p, rxyzcoord_record& at,
                                       bool nearest = false)
{
    CTavEntity* c = PickedContour(run);
    // The callers pass the view's own record as at, which is how the point survives until the next
    // click.
    at = p;
    if (c == nullptr) {
        run.Finish();
        return nullptr;
    }
    if (!OnContour(run, *c, p))
        return nullptr;
    std::unique_ptr<CContour> work = WorkingCopy(*c);
    CTavEntity* member = MemberAt(run, *work, p);
    if (member == nullptr)
        return nullptr;
    // A portion has to start and end where members meet, so start and end clicks snap to a member
    // end. The side click needs just a point on the contour.
    if (nearest)
        member->GetNearestPoint(at, p);
    else
        member->GetNearerEnd(at, p);
    work->ChainMembers();
    return work;
}

void StartPointStep(Run& run, const rxyzcoord_record& p)
{
    std::unique_ptr<CContour> work = ContourPoint(run, p, run.view.Anchor());
    if (!work)
        return;
    // An open contour is never asked about. Yes writes the whole closed contour from the start
    // point; any other answer goes on to the end point.
    if (work->IsClosed() &&
        platform::ShowMessageId(50216, platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES) {
        StartAt(*work, run.view.Anchor());
        PasteContour(run, *work);
        run.Finish();
        return;
    }
    run.ShowPrompt(50083);
}

void EndPointStep(Run& run, const rxyzcoord_record& p)
{
    std::unique_ptr<CContour> work = ContourPoint(run, p, run.view.Second());
    if (!work)
        return;
    // Two points split a closed contour into two portions, so a further click must say which one
    // is meant.
    if (work->IsClosed()) {
        run.ShowPrompt(50098);
        return;
    }
    std::unique_ptr<CContour> portion = work->CopyBetweenPoints(run.view.Anchor(), run.view.Second());
    // With no portion between the points nothing is written, yet the command still finishes.
    if (portion) {
        StartAt(*portion, run.view.Anchor());
        portion->ExplodeShapes();
        PasteContour(run, *portion);
    }
    run.Finish();
}

// The side of a closed contour between the start and end points on which
// the click lies, machined from the start point to the end point.
void PortionStep(Run& run, const rxyzcoord_record& p)
{
    std::unique_ptr<CContour> source = ContourPoint(run, p, run.view.Third(), true);
    if (!source)
        return;
    // On a closed contour running A, B, C, D with start A and end C, the first side is A-B-C and
    // the second C-D-A. A click between D and A selects the second, and StartAt makes it begin at
    // A, giving A-D-C.
    CContour sides[2];
    source->ExtractBetween(run.view.Anchor(), run.view.Second(), sides[0]);
    source->ExtractBetween(run.view.Second(), run.view.Anchor(), sides[1]);
    for (CContour& side : sides) {
        // Third was moved onto the contour by ContourPoint, so the plain tolerance is enough here
        // without the pick distance.
        if (side.GetMemberList().Entities().empty() ||
            std::fabs(side.DistanceTo(run.view.Third())) > GetGeometryTolerance())
            continue;
        StartAt(side, run.view.Anchor());
        side.ExplodeShapes();
        PasteContour(run, side);
        // A point shared by both sides would match twice; only the first match is written.
        break;
    }
    run.Finish();
}

void OnNCContouring(CommandContext& context)
{
    context.StartCommand(cmd::kContouring, 1, context.CommandGroup(), true, 50235);
    // Ids and a chosen entity left from an earlier run would otherwise be taken up by the first
    // click.
    if (auto* view = context.Service<CNCContouringView>())
        view->PickedIds().clear();
    if (auto* host = context.Service<CCommandHost>())
        host->m_pChosenEntity = nullptr;
}

void NCContouringStep(CommandContext& context, rxyzcoord_record point, platform::DeviceContext*, int)
{
    CJob* job = context.Service<CJob>();
    CCommandHost* host = context.Service<CCommandHost>();
    CNCContouringView* view = context.Service<CNCContouringView>();
    if (job == nullptr || host == nullptr || view == nullptr)
        return;
    Run run{context, *job, *host, *view};
    // A refused click has lowered the step by one, which brings the next click back to the same
    // case.
    switch (host->Step()) {
    case 1: PickStep(run, point); break;
    case 2: StartPointStep(run, point); break;
    case 3: EndPointStep(run, point); break;
    case 4: PortionStep(run, point); break;
    default: break;
    }
}

void OnNCHolePositions(CommandContext& context)
{
    context.StartCommand(cmd::kHolePositions, 1, 0, true, 50258);
    if (auto* view = context.Service<CNCContouringView>())
        view->PickedIds().clear();
}

void NCHolePositionsStep(CommandContext& context, rxyzcoord_record point, platform::DeviceContext*, int)
{
    CEntityList* drawing = context.Service<CEntityList>();
    CCommandHost* host = context.Service<CCommandHost>();
    CNCContouringView* view = context.Service<CNCContouringView>();
    if (drawing == nullptr || host == nullptr || view == nullptr)
        return;
    view->Anchor() = point;
    // Each click is a new first step: patterns are picked until Done.
    host->Step() -= 1;
    CTavEntity* pattern =
        drawing->PickEntity(point, view->PickDistance(), ENTITY_POINT_PATTERN, 0, 0, 0, cmd::kHolePositions);
    if (pattern == nullptr) {
        platform::ShowMessageId(50218, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    const auto id = static_cast<unsigned>(pattern->GetId());
    std::vector<unsigned>& picked = view->PickedIds();
    // A second click on a pattern already in the list is ignored, so each id is held once and the
    // pattern stays selected.
    if (std::find(picked.begin(), picked.end(), id) != picked.end())
        return;
    view->SetEntryCommand(cmd::kHolePositions);
    picked.push_back(id);
    pattern->SetSelected(1);
    context.Invalidate();
}

// A text is no contour to follow.
bool RefusesText(CommandContext&, const CTavEntity& e) { return e.GetType() == ENTITY_TEXT; }

}  // namespace detail_NCContouringUi

namespace nccontouring {

// Passing an empty function sends the text to the view again.
void SetTextSink(TextSink sink) { detail_NCContouringUi::Sink() = std::move(sink); }

void RegisterNCContouringCommands(CommandRegistry& registry)
{
    using namespace detail_NCContouringUi;
    using menuplace::kJobMenu;
    // The filter refuses ENTITY_TEXT only; TrueType text has its own type and still reaches
    // PickStep.
    ViewRules contouring;
    contouring.pickFilter = &RefusesText;
    registry.Add(CommandRegistration{cmd::kContouring, "Contouring", &OnNCContouring, &NCContouringStep,
                                     kSnapInGeometryMode, &commandrules::LeaveAlone}
                     .WithRules(contouring)
                     .InMenu({kJobMenu, "&NCprogram", "&Contouring", 30}));
    registry.Add(CommandRegistration{cmd::kHolePositions, "Hole positions", &OnNCHolePositions,
                                     &NCHolePositionsStep, kSnapInGeometryMode, &commandrules::LeaveAlone}
                     .InMenu({kJobMenu, "&NCprogram", "&Hole positions", 40}));
}

}  // namespace nccontouring
