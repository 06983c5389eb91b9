/*
 * These commands turn picked geometry into contours, blanks and parts, and also delete, explode
 * and offset them. The step handlers take one input per call, run the geometry on the drawing and
 * show a message when it is refused; the host counts the step up before each call, so a handler
 * that sets it to 0 gets its next input as step 1. Between picks the chain lives in the drawing's
 * chainer, while the hooks hold the target that decides what the finished chain becomes. Erased
 * entities stay in the drawing, marked through an undo record, and new ones are entered in the
 * same record.
 */
#include "commands/ContourCommands.h"

#include <cmath>
#include <memory>
#include <vector>

#include "commands/CEntryBar.h"
#include "commands/CommandHost.h"
#include "commands/Selection.h"
#include "geometry/contour/Contour.h"
#include "geometry/contour/PartBlank.h"
#include "geometry/drawing/CLayer.h"
#include "geometry/drawing/CMemberListHolder.h"
#include "geometry/drawing/CShapeKind.h"
#include "geometry/drawing/CUndoRecord.h"
#include "geometry/edit/CContourChainer.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/math/MathCore.h"
#include "platform/base/ClassRegistry.h"
#include "platform/base/MessageService.h"

namespace detail_ContourCommands {

contourcommands::CContourCommandHooks g_defaultHooks;
contourcommands::CContourCommandHooks* g_hooks = nullptr;

void Message(unsigned id) { platform::ShowMessageId(id, platform::MB_OK); }

bool AskYesNo(unsigned id)
{
    return platform::ShowMessageId(id, platform::MB_YESNO | platform::MB_ICONQUESTION) ==
           platform::IDYES;
}

// Questions raised inside the geometry code are shown as message boxes, and the button pressed
// goes back as the answer.
GeometryPromptHandler Ask()
{
    return [](const CGeometryPrompt& prompt) {
        return platform::ShowMessageId(prompt.id, prompt.type);
    };
}

// Makes the contour of the finished chain by the target; the number made
// (0 none).
int MakeContourOfTarget(CCommandHost& host, int commandId)
{
    CEntityList& drawing = *host.Drawing();
    contourcommands::CContourCommandHooks& hooks = contourcommands::ContourHooks();
    const int target = hooks.m_nContourTarget;
    int kind = SHAPE_KIND_CONTOUR;
    int style = 0, width = 1;
    // For a blank or a part the command id is replaced too, so the shape is made under the define
    // command and not under the contour command that collected the chain.
    if (target == contourcommands::TARGET_BLANK || target == contourcommands::TARGET_PART) {
        kind = target == contourcommands::TARGET_BLANK ? SHAPE_KIND_BLANK : SHAPE_KIND_PART;
        commandId = target == contourcommands::TARGET_BLANK ? contourcommands::kDefineBlank
                                                            : contourcommands::kDefinePart;
        // The kind doubles as the layer id here, so the blank and part kinds must keep the same
        // values as their layers.
        if (CLayer* layer = drawing.GetLayer(kind)) {
            style = layer->GetLineStyle();
            width = layer->GetLineWidth();
            // A hidden layer is shown again, or the user would not see the shape just made.
            layer->SetVisible(1);
        }
    }
    // A plain contour takes its colour from the construction layer, a blank or part from its own;
    // a missing layer gives colour 0.
    CLayer* colourLayer = drawing.GetLayer(kind == SHAPE_KIND_CONTOUR ? CEntityList::LAYER_CONSTRUCTION : kind);
    const platform::COLORREF colour = colourLayer != nullptr ? colourLayer->GetColor2() : 0;
    const int id = MakeShapeFromChain(drawing, GetChainerOf(drawing).GetChainEntities(), commandId,
                                      style, width, colour, kind, Ask());
    // Where only one part is allowed, the hooks are told which id it has.
    if (target == contourcommands::TARGET_PART && hooks.SeveralPartsAllowed() == 0)
        hooks.SetPartContourId(id);
    return id;
}

}  // namespace detail_ContourCommands

namespace contourcommands {

namespace dcc = detail_ContourCommands;

// The hooks are kept by pointer and not owned, so the object must stay alive until another is set.
// Null goes back to the default hooks.
void SetContourCommandHooks(CContourCommandHooks* hooks) { dcc::g_hooks = hooks; }

CContourCommandHooks& ContourHooks()
{
    return dcc::g_hooks != nullptr ? *dcc::g_hooks : dcc::g_defaultHooks;
}

// ---- Auto and Interactive contour ---------------------------------------------------

void AutoContourStep(CCommandHost& host, rxyzcoord_record point, platform::DeviceContext* dc,
                     int /*kind*/)
{
    host.m_firstPoint = point;
    CEntityList& drawing = *host.Drawing();
    CContourCommandHooks& hooks = ContourHooks();
    const int code = AutoContour(drawing, point, dc, host.Aperture(), host.Step(),
                                 hooks.m_nContourTarget);
    // The walked chain is drawn over the next frame of the view: the user
    // sees it while asked whether to keep it.
    host.Invalidate();
    if (code == CHAIN_COMPLETE) {
        // The target is copied because the hook is reset below, before the wizard page is chosen
        // by it.
        const int target = hooks.m_nContourTarget;
        dcc::MakeContourOfTarget(host, kAutoContour);
        // Tool motions are validated only after a blank or part was defined and once the drawing
        // has contours on both layers.
        if ((target == TARGET_BLANK || target == TARGET_PART) &&
            drawing.CountContours(CEntityList::LAYER_BLANK) > 0 &&
            drawing.CountContours(CEntityList::LAYER_PART) > 0)
            hooks.ValidateToolMotions();
        // The target holds for one contour only; the next command makes a plain contour unless it
        // is set again.
        hooks.m_nContourTarget = TARGET_CONTOUR;
        // The chain may be cleared only now, as the shape was made from its entities.
        GetChainerOf(drawing).Clear();
        host.Invalidate();
        host.Done();
        if (target != TARGET_PART)
            hooks.ShowWizardPage(target);
        return;
    }
    // After a refused pick the target is kept, so the next try still makes the blank or part that
    // was asked for. Codes not handled here leave the step as it is.
    if (code == 4 || code == CHAIN_WRONG_TYPE) {
        dcc::Message(40035);
        host.Step() = 0;
    } else if (code == CHAIN_NOTHING_PICKED) {
        dcc::Message(40032);
        host.Step() = 0;
    }
}

void InteractiveContourStep(CCommandHost& host, rxyzcoord_record point,
                            platform::DeviceContext* dc, int /*kind*/)
{
    CEntityList& drawing = *host.Drawing();
    CContourCommandHooks& hooks = ContourHooks();
    auto finish = [&] {
        dcc::MakeContourOfTarget(host, kInteractiveContour);
        hooks.m_nContourTarget = TARGET_CONTOUR;
        host.Done();
        host.Invalidate();
    };
    if (host.Step() <= 1) {
        host.m_firstPoint = point;
        const int code = InteractiveContour(drawing, point, dc, host.Aperture(), 1);
        // The chain and the pieces offered next are drawn over the next
        // frame of the view, at once and before any question.
        host.Invalidate();
        // The first pick alone may already give the whole contour. Answering No then ends the
        // command, whereas at a later pick it only takes that pick back.
        if (code == CHAIN_COMPLETE) {
            if (dcc::AskYesNo(25080))
                finish();
            else
                host.Done();
            return;
        }
        if (code == 4 || code == CHAIN_WRONG_TYPE || code == CHAIN_NOTHING_PICKED) {
            dcc::Message(code == CHAIN_NOTHING_PICKED ? 40032 : 40035);
            host.Step() = 0;
            return;
        }
        // Objects count as selected only if the pick really put something into the chain.
        if (!GetChainerOf(drawing).GetChain().empty())
            host.m_bObjectsSelected = 1;
        host.EntryBar().SetPrompt(50022);
        return;
    }
    host.m_secondPoint = point;
    // The step stays at 2 for every further pick.
    host.Step() = 1;
    // The step is passed as a fixed 2, since host.Step() was set back to 1 just above.
    const int code = InteractiveContour(drawing, point, dc, host.Aperture(), 2);
    host.Invalidate();
    switch (code) {
    case CHAIN_COMPLETE:
    case CHAIN_RUNS_INTO_ITSELF:
        // A chain that runs into itself is offered as finished too. On No, the last snapshot is
        // popped and picking goes on from the chain before it.
        if (dcc::AskYesNo(25080))
            finish();
        else
            GetChainerOf(drawing).PopSnapshot();
        break;
    // The refusals from here on leave the chain alone, so the user can simply pick another piece.
    case CHAIN_NOTHING_PICKED: dcc::Message(40032); break;
    case CHAIN_WRONG_TYPE: dcc::Message(40035); break;
    case CHAIN_DUPLICATE: dcc::Message(40071); break;
    case CHAIN_NOT_A_CANDIDATE: dcc::Message(40070); break;
    default: break;
    }
}

void DeleteClampStep(CCommandHost& host, rxyzcoord_record point, platform::DeviceContext* /*dc*/,
                     int /*kind*/)
{
    CEntityList& drawing = *host.Drawing();
    CTavEntity* clamp = drawing.PickEntity(point, host.Aperture(), ENTITY_SHAPE, 0, 0, 0, kDeleteClamp);
    // The pick is filtered by entity type only, so other shapes can come back; the subtype test
    // lets through nothing but clamps.
    if (clamp == nullptr || GetShapeSubTypeOf(clamp) != CShapeKind::SHAPE_FIXTURE_CLAMP) {
        dcc::Message(40032);
        host.Step() = 0;
        return;
    }
    // The 1 marks the entity as erased by this record; entities that a command adds are entered
    // with 0.
    drawing.BeginUndo(kDeleteClamp)->AddId(clamp, 1);
    drawing.SetModified(1);
    // The command keeps running, and the next click deletes another clamp.
    host.Step() = 0;
    host.Invalidate();
}

// Undo during a chain command takes back one snapshot of the chain and leaves the drawing's own
// undo records alone. The result 0 tells the caller that no chain command is running and nothing
// was done.
int UndoChainStep(CCommandHost& host)
{
    const int command = host.CurrentCommand();
    if (command != kInteractiveContour && command != kAutoContour)
        return 0;
    GetChainerOf(*host.Drawing()).PopSnapshot();
    host.Invalidate();
    return 1;
}

void WindowContourStep(CCommandHost& host, rxyzcoord_record point, platform::DeviceContext* dc,
                       int /*kind*/)
{
    if (host.Step() <= 1) {
        host.m_firstPoint = point;
        host.EntryBar().SetPrompt(50005);
        host.SetRubberBand(4, point);
        return;
    }
    host.SetRubberBand(-1, point);
    host.m_secondPoint = point;
    CEntityList& drawing = *host.Drawing();
    const int picked = drawing.SelectInWindow(host.m_firstPoint, point, dc, host.SelectionColour(),
                                              0, 0, kContourWindow, 1, 1);
    if (picked > 0 && drawing.GetPickCount() > 0) {
        host.m_bObjectsSelected = 1;
        MakeContoursFromSelection(drawing);
    } else {
        dcc::Message(40032);
    }
    // The selection is needed until the contours have been made from it, and is dropped whether or
    // not any were.
    drawing.ClearSelection(0);
    host.Step() = 0;
    host.Done();
    host.Invalidate();
}

// ---- Define blank and Delete part ------------------------------------------------------

int DefineStandardBlank(CEntityList& drawing, double diameter, double length, double startZ,
                        CUndoRecord** made)
{
    // Written as a negated comparison, the test refuses NaN as well as zero and negative sizes.
    if (!(diameter > 0.0) || !(length > 0.0))
        return 0;
    CLayer* layer = drawing.GetLayer(CEntityList::LAYER_BLANK);
    const int style = layer != nullptr ? layer->GetLineStyle() : 0;
    const int width = layer != nullptr ? layer->GetLineWidth() : 1;
    const platform::COLORREF colour = layer != nullptr ? layer->GetColor() : 0;
    if (layer != nullptr)
        layer->SetVisible(1);
    auto blank = std::make_unique<CContour>();
    const double r = diameter / 2.0;
    // Only the upper half of the profile is drawn: the face from the axis up to the radius, then
    // the outside towards smaller x. Diameter 50, length 100 and start 2 give (2,0) to (2,25) to
    // (-98,25).
    blank->AddLine(CLineRecord{{startZ, 0.0, 0.0}, {startZ, r, 0.0}}, style, width, colour);
    blank->AddLine(CLineRecord{{startZ, r, 0.0}, {startZ - length, r, 0.0}}, style, width, colour);
    rxyzcoord_record start{};
    blank->Validate(0, start, GetGeometryTolerance());
    blank->SetLayerId(CEntityList::LAYER_BLANK);
    // The contour takes the layer's second colour, while its lines were given the first.
    blank->SetColor(layer != nullptr ? layer->GetColor2() : colour);
    blank->SetLineStyle(style);
    blank->SetLineWidth(width);
    const double z = drawing.GetDrawingZ();
    blank->SetZ(z);
    // The id is taken by hand, so the counter must be moved on or the next entity would get the
    // same one.
    blank->SetId(static_cast<int>(drawing.GetNextId()));
    drawing.SetNextId(drawing.GetNextId() + 1);
    // The copy is made after the layer, colours and height are set, so that it differs from the
    // blank only in its id.
    std::unique_ptr<CTavEntity> reserved = blank->Clone();
    reserved->SetId(CEntityList::RESERVED_BLANK_ID);
    // The former blank and its reserved copy stay, erased, so that one Undo
    // brings them back in place of the new ones.
    CUndoRecord* record = drawing.BeginUndo(kDefineBlank);
    // This loop must run before the new blank is appended, or it would erase that one as well.
    for (auto& e : drawing.Entities())
        if (!e->IsDeleted() && e->GetLayerId() == CEntityList::LAYER_BLANK)
            record->AddId(e.get(), 1);
    record->AddId2(drawing.Append(std::move(blank)), 0);
    record->AddId2(drawing.Append(std::move(reserved)), 0);
    drawing.SetModified(1);
    if (made != nullptr)
        *made = record;
    return 1;
}

// The dialog works on copies, so the caller's values change only when it was confirmed and the
// blank was really made. After a cancel or a size of 0 they are as before.
int RunDefineBlank(CEntityList& drawing, double& diameter, double& length, double& startZ, CUndoRecord** record)
{
    double d = diameter, l = length, z = startZ;
    if (ContourHooks().EditStandardBlank(d, l, z) != 1)
        return 0;
    if (DefineStandardBlank(drawing, d, l, z, record) != 1)
        return 0;
    diameter = d;
    length = l;
    startZ = z;
    return 1;
}

// The parts are collected before anything is changed, so that finding none leaves no empty undo
// record. An id of 0 takes every part, and the result is the number erased.
int DeletePart(CEntityList& drawing, int id)
{
    std::vector<CTavEntity*> erased;
    for (auto& e : drawing.Entities())
        if (!e->IsDeleted() && e->GetLayerId() == CEntityList::LAYER_PART &&
            (id == 0 || e->GetId() == id))
            erased.push_back(e.get());
    if (erased.empty())
        return 0;
    CUndoRecord* record = drawing.BeginUndo(kDeletePart);
    for (CTavEntity* e : erased)
        record->AddId(e, 1);
    drawing.SetModified(1);
    // Where only one part is allowed, the hooks get the undo record, already filled with the
    // erased parts.
    if (ContourHooks().SeveralPartsAllowed() == 0)
        ContourHooks().PartDeleted(*record);
    return static_cast<int>(erased.size());
}

// Unlike DeletePart, this opens an undo record and marks the drawing as modified even when there
// is no blank; the record returned is then empty.
CUndoRecord* DeleteBlank(CEntityList& drawing)
{
    std::vector<CTavEntity*> erased;
    for (auto& e : drawing.Entities())
        if (!e->IsDeleted() && e->GetLayerId() == CEntityList::LAYER_BLANK)
            erased.push_back(e.get());
    CUndoRecord* record = drawing.BeginUndo(kDeleteBlank);
    for (CTavEntity* e : erased)
        record->AddId(e, 1);
    drawing.SetModified(1);
    return record;
}

// The id 0 passed on deletes all parts. The result is 0 both when the user declines and when there
// was no part.
int AskAndDeletePart(CCommandHost& host)
{
    if (!dcc::AskYesNo(40554))
        return 0;
    return DeletePart(*host.Drawing(), 0) > 0 ? 1 : 0;
}

void DeletePartStep(CCommandHost& host, rxyzcoord_record point, platform::DeviceContext* /*dc*/,
                    int /*kind*/)
{
    // The question comes before the pick is looked at, so it is asked again for each click after a
    // miss.
    if (!dcc::AskYesNo(40554)) {
        host.Done();
        return;
    }
    CEntityList& drawing = *host.Drawing();
    CTavEntity* part = drawing.PickEntity(point, host.Aperture(), ENTITY_CONTOUR, 0, 0,
                                          CEntityList::LAYER_PART, kDeletePart);
    if (part == nullptr || part->GetLayerId() != CEntityList::LAYER_PART) {
        dcc::Message(40517);
        host.Step() = 0;
        return;
    }
    DeletePart(drawing, part->GetId());
    host.Invalidate();
    host.Done();
}

// ---- Explode and Offset contour ----------------------------------------------------------

int ExplodeEntity(CEntityList& drawing, CTavEntity* entity)
{
    // The result is 1 when exploded, 4 when the entity is referenced and 6 when it cannot be
    // exploded; ExplodeStep turns the last two into messages. Blanks and parts are never taken
    // apart.
    if (entity == nullptr || entity->GetLayerId() == CEntityList::LAYER_BLANK ||
        entity->GetLayerId() == CEntityList::LAYER_PART)
        return 6;
    if (entity->IsReferenced())
        return 4;
    const int type = entity->GetType();
    auto* holder = dynamic_cast<CMemberListHolder*>(entity);
    if (holder == nullptr || (type != ENTITY_POINT_PATTERN && type != ENTITY_CONTOUR &&
                              type != ENTITY_SHAPE && type != ENTITY_TEXT_TTF))
        return 6;
    CLayer* layer = drawing.GetCurrentLayer();
    const int layerId = drawing.GetCurrentLayerId();
    const double z = drawing.GetDrawingZ();
    CUndoRecord* record = drawing.BeginUndo(kExplode);
    // The whole entity is erased but kept with its members, and the drawing gets clones of them.
    // One Undo can therefore bring it back intact.
    record->AddId(entity, 1);
    for (auto& member : holder->GetMemberList().Entities()) {
        if (member->IsDeleted() || member->IsHidden())
            continue;
        std::unique_ptr<CTavEntity> copy;
        if (member->GetType() == ENTITY_POINT) {
            rxyzcoord_record p{};
            member->GetStartPoint(p);
            // A point does not go into the drawing by itself but inside a point pattern.
            // AddPointPattern adds the pattern to the drawing, so there is no Append in this
            // branch.
            CTavEntity* pattern = drawing.AddPointPattern(p, 0.0, layerId);
            if (pattern == nullptr)
                continue;
            pattern->SetZ(z);
            if (auto* own = dynamic_cast<CMemberListHolder*>(pattern)) {
                // The members the pattern was created with are replaced by a clone of the original
                // point, which keeps that point's own data.
                own->GetMemberList().DeleteAll();
                own->GetMemberList().Append(member->Clone());
            }
            record->AddId2(pattern, 0);
            continue;
        }
        copy = member->Clone();
        copy->SetZ(z);
        copy->SetId(static_cast<int>(drawing.GetNextId()));
        drawing.SetNextId(drawing.GetNextId() + 1);
        copy->SetLayerId(layerId);
        const int memberType = copy->GetType();
        // Lines and arcs take the current layer's first colour, everything else its second.
        if (layer != nullptr)
            copy->SetColor(memberType == ENTITY_LINE || memberType == ENTITY_ARC ? layer->GetColor()
                                                                                : layer->GetColor2());
        if (memberType == ENTITY_CONTOUR)
            if (auto* contour = dynamic_cast<CContour*>(copy.get())) {
                // Degenerate members go first, so that the start point is read from a piece that
                // remains.
                contour->GetMemberList().RemoveDegenerateEntities();
                rxyzcoord_record start{};
                if (contour->GetStartPoint(start))
                    contour->SetStartAt(start);
            }
        // The pieces get style 0 and width 1, not the line settings of the layer.
        copy->SetLineStyle(0);
        copy->SetLineWidth(1);
        copy->SetDeleted(0);
        record->AddId2(drawing.Append(std::move(copy)), 0);
    }
    drawing.SetModified(1);
    return 1;
}

// Offsets a clone of the first picked contour to the given side. The result is 1 when it was added
// and 2 when there is nothing to offset or nothing is left; other codes come straight from
// OffsetWithCleanup.
int OffsetContour(CEntityList& drawing, const rxyzcoord_record& side, double distance,
                  int removeLoops)
{
    if (drawing.GetPickList().empty())
        return 2;
    auto* picked = dynamic_cast<CContour*>(drawing.GetPickList().front());
    if (picked == nullptr || !(distance > 0.0))
        return 2;
    CEntityList& members = picked->GetMemberList();
    int live = 0;
    CTavEntity* only = nullptr;
    for (auto& m : members.Entities())
        if (!m->IsDeleted()) {
            ++live;
            only = m.get();
        }
    // A single arc offset inwards by its radius or more would vanish. With radius 10 and the side
    // point inside, a distance of 9 leaves radius 1, while 10 is refused.
    if (live == 1 && only->GetType() == ENTITY_ARC) {
        const arctype_record& arc = static_cast<CTavArc*>(only)->GetArcData();
        const double d = std::hypot(side.x - arc.cx, side.y - arc.cy);
        if (d < arc.radius && distance >= arc.radius)
            return 2;
    }
    // The picked contour itself is never changed. The clone is owned here until it is appended, so
    // the early returns below free it.
    std::unique_ptr<CTavEntity> cloned = picked->Clone();
    auto* offset = static_cast<CContour*>(cloned.get());
    offset->ExplodeShapes();
    CLayer* layer = drawing.GetCurrentLayer();
    const platform::COLORREF c2 = layer != nullptr ? layer->GetColor2() : 0;
    const int status = offset->OffsetWithCleanup(side, distance, 1, c2, removeLoops, 0);
    int left = 0;
    for (auto& m : offset->GetMemberList().Entities())
        left += m->IsDeleted() ? 0 : 1;
    // This is tested before the status, so an offset with no live members gives 2 whatever the
    // status says.
    if (left == 0)
        return 2;
    if (status != 1)
        return status;
    offset->SetZ(drawing.GetDrawingZ());
    // The new contour starts with no references, and further down unselected, whatever state the
    // clone took over from the picked one.
    offset->SetRefCount(0);
    offset->JoinMembers();
    offset->SetLayerId(drawing.GetCurrentLayerId());
    offset->SetColor(c2);
    if (layer != nullptr)
        offset->SetColors(c2, c2, layer->GetColor3(), layer->GetColor4());
    offset->SetDeleted(0);
    offset->SetSelected(0);
    offset->SetId(static_cast<int>(drawing.GetNextId()));
    drawing.SetNextId(drawing.GetNextId() + 1);
    CTavEntity* added = drawing.Append(std::move(cloned));
    // The undo record is opened only after success, so a failed offset leaves none behind.
    drawing.BeginUndo(kOffsetContour)->AddId2(added, 0);
    drawing.SetModified(1);
    return 1;
}

void ExplodeStep(CCommandHost& host, rxyzcoord_record point, platform::DeviceContext* /*dc*/,
                 int /*kind*/)
{
    selection::PickRule rule;
    rule.typeMask = 0x16C00;
    rule.nothingMessage = 40032;
    rule.typeMessage = 40045;
    CTavEntity* picked = selection::PickOne(host, point, rule);
    // A choice from the selection dialog comes back through this field. It must be cleared after
    // use, or it would still be set at the next click.
    host.m_pChosenEntity = nullptr;
    if (picked != nullptr) {
        switch (ExplodeEntity(*host.Drawing(), picked)) {
        case 1:
            host.m_bObjectsSelected = 1;
            host.Invalidate();
            break;
        case 4: dcc::Message(40605); break;
        case 5: dcc::Message(40032); break;
        default: dcc::Message(40045); break;
        }
    }
    // Explode stays at its first step for the next object.
    host.Step() = 0;
}

void OffsetContourStep(CCommandHost& host, rxyzcoord_record point, platform::DeviceContext* dc,
                       int kind)
{
    CEntityList& drawing = *host.Drawing();
    if (host.Step() == 1) {
        host.m_firstPoint = point;
        selection::PickRule rule;
        rule.typeMask = ENTITY_CONTOUR;
        rule.nothingMessage = 40032;
        rule.typeMessage = 40644;
        CTavEntity* picked = selection::PickOne(host, point, rule);
        host.m_pChosenEntity = nullptr;
        if (picked == nullptr)
            return;
        // OffsetContour takes the front of the pick list two steps later, so this contour has to
        // be the only one in it.
        drawing.ClearSelection(0);
        drawing.AddToSelection(picked, host.SelectionColour(), dc);
        host.EntryBar().SetPrompt(50054);
        return;
    }
    if (host.Step() == 2) {
        // The second point only tells on which side of the contour the offset lies.
        host.m_secondPoint = point;
        host.EntryBar().SetPrompt(50071);
        return;
    }
    host.m_thirdPoint = point;
    // The distance is read from point.x, so an input of another kind is refused here.
    if (kind != 1) {
        dcc::Message(40103);
        // The host counts up to 3 again, so only the distance is asked for once more; the contour
        // and the side are kept.
        host.Step() = 2;
        return;
    }
    const int code = OffsetContour(drawing, host.m_secondPoint, point.x,
                                   ContourHooks().RemoveLoopBack());
    if (code == 2)
        dcc::Message(40556);
    else if (code != 1)
        dcc::Message(40110);
    // The command ends after a failed offset too, and the user starts again with the pick.
    drawing.ClearSelection(0);
    host.Done();
    host.Invalidate();
}

}  // namespace contourcommands
