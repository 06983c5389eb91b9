// The Undercut command and the modification of an undercut.
#include "commands/undercuts/UndercutCommand.h"

#include <cmath>
#include <memory>
#include <vector>

#include "commands/CEntryBar.h"
#include "commands/CommandHost.h"
#include "commands/ContourCommands.h"
#include "commands/ObjectModifiers.h"
#include "geometry/objects/undercuts/CTavUndercut.h"
#include "geometry/objects/undercuts/UndercutDialogs.h"
#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/CLayer.h"
#include "geometry/drawing/CUndoRecord.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/math/MathCore.h"
#include "platform/base/MessageService.h"

namespace detail_UndercutCommand {

// What the steps need to remember between clicks: the type chosen in Begin, and for the diameter
// way the line of the first click. The line is kept by id, not by pointer, so the second click can
// look it up again and notice that it has gone.
struct State {
    int button = 6444;
    int kind = 1;
    int pickedLineId = 0;
};

// One state for the whole program: Begin overwrites all of it, and the steps and ChosenKind and
// ChosenButton read it.
State& Current()
{
    static State state;
    return state;
}

// Takes null as well, so the result of FindById can be passed in directly.
bool IsLiveLine(const CTavEntity* e)
{
    return e != nullptr && e->GetType() == ENTITY_LINE && !e->IsDeleted() && !e->IsHidden();
}

// The live, visible entity nearest the point within the aperture, other
// than skip; null when none.
CTavEntity* Nearest(CEntityList& drawing, const rxyzcoord_record& p, double aperture,
                    const CTavEntity* skip = nullptr, bool overContours = false)
{
    CTavEntity* best = nullptr;
    double bestDistance = aperture;
    for (auto& e : drawing.Entities()) {
        if (e.get() == skip || e->IsDeleted() || e->IsHidden())
            continue;
        // The part, the blank and other contours lie over the drawn lines
        // they were made of: an undercut is cut into those lines.
        if (overContours && e->GetType() == ENTITY_CONTOUR)
            continue;
        // Only a known layer that is switched off hides its entities; an entity whose layer cannot
        // be found can still be picked.
        if (drawing.GetLayer(e->GetLayerId()) != nullptr && !drawing.IsLayerVisible(e->GetLayerId()))
            continue;
        const double d = e->DistanceTo(p);
        // The search starts with the aperture as the best distance, so an entity exactly at the
        // aperture still counts. Of two entities at the same distance the later one in the list
        // wins.
        if (d <= bestDistance) {
            bestDistance = d;
            best = e.get();
        }
    }
    return best;
}

// Drops the point at right angles onto the line through both ends. For a line from (0,0) to (10,0)
// and the point (4,3), l2 is 100 and t is 40/100 = 0.4, which gives (4,0). t is not limited to
// 0..1, so the foot can lie beyond the ends; a line without length gives its start point. Z comes
// from the point, not from the line.
rxyzcoord_record Foot(const CTavLine& line, const rxyzcoord_record& p)
{
    const rxyzcoord_record& a = line.StartPoint();
    const rxyzcoord_record& b = line.EndPoint();
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    const double t = l2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0.0;
    return rxyzcoord_record{a.x + t * dx, a.y + t * dy, p.z};
}

void Message(unsigned id) { platform::ShowMessageId(id, platform::MB_OK); }

// Records the ends of the line that move and writes the new record.
void WriteLine(CUndoRecord* record, CTavLine* line, const UndercutLineRecord& r)
{
    // A line record holds the start in 0 to 2 and the end in 3 to 5, each as x, y, z.
    const rxyzcoord_record newStart{r[0], r[1], r[2]}, newEnd{r[3], r[4], r[5]};
    const rxyzcoord_record oldStart = line->StartPoint(), oldEnd = line->EndPoint();
    auto moved = [](const rxyzcoord_record& a, const rxyzcoord_record& b) {
        return a.x != b.x || a.y != b.y || a.z != b.z;
    };
    // The old ends are read from the line itself, so the line must not have been moved before this
    // call, or undo would bring back the wrong place. The last argument tells the ends apart: 1
    // for the start, 2 for the end. Without a record the line changes with no undo.
    if (record != nullptr) {
        if (moved(oldStart, newStart))
            record->CreatePointList(line->GetId(), oldStart, newStart, 1);
        if (moved(oldEnd, newEnd))
            record->CreatePointList(line->GetId(), oldEnd, newEnd, 2);
    }
    line->SetLineData(r[0], r[1], r[2], r[3], r[4], r[5]);
}

UndercutLineRecord RecordOf(const CTavLine& line)
{
    UndercutLineRecord r{};
    line.GetLineData(r[0], r[1], r[2], r[3], r[4], r[5]);
    return r;
}

void AddUndercut(CEntityList& drawing, std::unique_ptr<CTavUndercut> undercut, CUndoRecord* record)
{
    CLayer* layer = drawing.GetCurrentLayer();
    const int layerId = layer ? layer->GetId() : drawing.GetCurrentLayerId();
    const double z = drawing.GetDrawingZ();
    undercut->SetZ(z);
    undercut->SetLayerId(layerId);
    const platform::COLORREF colour = undercut->GetColor();
    // Taken before the move empties the pointer, because the undo record needs the object after
    // the drawing has received it.
    CTavUndercut* raw = undercut.get();
    drawing.AddEntityForCommand(std::move(undercut), undercutcommand::kUndercut, 0, 1, colour,
                                layerId);
    if (record != nullptr)
        record->AddId2(raw, 0);
}

// The current layer's colour, or white when there is no current layer.
platform::COLORREF UndercutColour(CEntityList& drawing)
{
    CLayer* layer = drawing.GetCurrentLayer();
    return layer ? layer->GetColor4() : 0xFFFFFF;
}

// The members of a part contour as they stand, kept for undo and redo.
using MemberSnapshot = std::vector<std::unique_ptr<CTavEntity>>;

// The members are cloned, so cutting the contour afterwards does not change the snapshot.
MemberSnapshot SnapshotOf(CContour& contour)
{
    MemberSnapshot copy;
    for (auto& member : contour.GetMemberList().Entities())
        copy.push_back(member->Clone());
    return copy;
}

// Clones once more instead of moving the members in, so the same snapshot can serve any number of
// undo and redo runs. The contour holds new member objects afterwards, and its extents have to be
// worked out again.
void PutBack(CContour& contour, const MemberSnapshot& members)
{
    contour.RemoveAllMembers();
    for (const auto& member : members)
        contour.GetMemberList().Entities().push_back(member->Clone());
    contour.UpdateExtents();
}

// One part contour before and after the cut. It is known by its id, since the callback looks it up
// only when undo or redo runs.
struct PartChange {
    int contourId = 0;
    MemberSnapshot before, after;
};

// True when the point lies beside the line within the tolerance and between its ends. For a line
// from (0,0) to (10,0) the point (4,0.001) has t = 0.4 and a distance of 0.001, so it passes with
// a tolerance of 0.01. A line without length holds no point.
bool OnSegment(const CTavLine& line, const rxyzcoord_record& p, double tolerance)
{
    const rxyzcoord_record a = line.StartPoint(), b = line.EndPoint();
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    if (!(l2 > 0.0))
        return false;
    const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2;
    const double px = a.x + t * dx - p.x, py = a.y + t * dy - p.y;
    return t >= -tolerance && t <= 1.0 + tolerance && std::hypot(px, py) <= tolerance;
}

// The two ends of the undercut's profile: the member ends that no other
// member shares. The members do not run head to tail (a fillet leaves the
// lines it joins running towards it), so the first member's start and the
// last one's end are not these ends: with a fillet at the flank's foot the
// last member ends inside the groove.
bool ProfileEnds(const CTavUndercut& undercut, double tolerance, rxyzcoord_record& a, rxyzcoord_record& b)
{
    // Start and end of each live member go into one flat list; which member they came from no
    // longer matters for the count below.
    std::vector<rxyzcoord_record> ends;
    for (const auto& member : const_cast<CTavUndercut&>(undercut).GetMemberList().Entities()) {
        if (member->IsDeleted())
            continue;
        rxyzcoord_record s{}, e{};
        member->GetStartPoint(s);
        member->GetEndPoint(e);
        ends.push_back(s);
        ends.push_back(e);
    }
    std::vector<rxyzcoord_record> free;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        // Counts the other ends at the same place. With members from P to Q and from Q to R, both
        // ends at Q find each other and drop out, while P and R stay free.
        int shared = 0;
        for (std::size_t j = 0; j < ends.size(); ++j)
            shared += j != i && IsSamePoint(ends[i], ends[j], tolerance) ? 1 : 0;
        if (shared == 0)
            free.push_back(ends[i]);
    }
    // A closed profile, or one with a gap, does not leave exactly two free ends; a and b are then
    // left untouched. Their order follows the member list, not the direction of the part, which is
    // why CutPartCorner tries both ways round.
    if (free.size() != 2)
        return false;
    a = free[0];
    b = free[1];
    return true;
}

// The part keeps its own copies of the lines it was made of: when the
// shoulder under the undercut is a corner of the part, that corner takes the
// undercut too. Otherwise the part would keep the sharp corner the drawing no
// longer shows, machining would follow it, and Define undercut could not find
// the undercut on the part. 1 when the contour was cut.
int CutPartCorner(CContour& part, const rxyzcoord_record& corner, const CTavUndercut& undercut,
                  platform::COLORREF colour)
{
    const double t = GetChainingTolerance();
    rxyzcoord_record us{}, ue{};
    if (!ProfileEnds(undercut, t, us, ue))
        return 0;
    auto& list = part.GetMemberList().Entities();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->IsDeleted() || (*it)->GetType() != ENTITY_LINE)
            continue;
        // Deleted members stay in the list, so the neighbour is the next one that is not deleted.
        auto next = std::next(it);
        while (next != list.end() && (*next)->IsDeleted())
            ++next;
        if (next == list.end() || (*next)->GetType() != ENTITY_LINE)
            continue;
        auto* in = static_cast<CTavLine*>(it->get());
        auto* out = static_cast<CTavLine*>(next->get());
        // The corner counts only where one line runs into it and the next line runs out of it, in
        // the direction of the part.
        if (!IsSamePoint(in->EndPoint(), corner, t) || !IsSamePoint(out->StartPoint(), corner, t))
            continue;
        // One end of the profile must lie on the incoming line and the other on the outgoing one.
        // When they fit only the other way round, enter and leave are exchanged.
        bool reversed = false;
        if (!(OnSegment(*in, us, t) && OnSegment(*out, ue, t))) {
            if (!(OnSegment(*in, ue, t) && OnSegment(*out, us, t)))
                continue;
            reversed = true;
        }
        const rxyzcoord_record enter = reversed ? ue : us, leave = reversed ? us : ue;
        // Work goes on with a clone, and the part's lines are not touched until all checks have
        // passed. A corner that fails one of them leaves the contour as it was.
        std::unique_ptr<CTavEntity> copy = undercut.Clone();
        auto* member = static_cast<CTavUndercut*>(copy.get());
        // In the part the undercut runs as the part does, member after
        // member, from the line before the corner to the line after it.
        if (member->SetStartAt(enter) != 0)
            continue;
        rxyzcoord_record last{};
        // After the start is set, the other end must come out where the outgoing line is to begin;
        // otherwise the contour would have a gap.
        if (!member->GetEndPoint(last) || !IsSamePoint(last, leave, t))
            continue;
        member->SetDeleted(0);
        member->SetSelected(0);
        member->SetLayerId(part.GetLayerId());
        member->SetLineStyle(in->GetLineStyle());
        member->SetLineWidth(in->GetLineWidth());
        member->SetColor(colour);
        CEntityList& members = part.GetMemberList();
        // The id comes from the part's own member list, not from the drawing, and the counter
        // moves on so that the next member gets another one.
        member->SetId(static_cast<int>(members.GetNextId()));
        members.SetNextId(members.GetNextId() + 1);
        const rxyzcoord_record a = in->StartPoint(), b = out->EndPoint();
        // The incoming line now stops where the undercut starts, and the outgoing line starts
        // where it ends. Each line keeps the Z of its outer end.
        in->SetLineData(a.x, a.y, a.z, enter.x, enter.y, a.z);
        out->SetLineData(leave.x, leave.y, b.z, b.x, b.y, b.z);
        // Goes in directly before the outgoing line, which keeps the members in running order. The
        // function returns without using the iterators again, so a contour takes the undercut at
        // one corner per call.
        list.insert(next, std::move(copy));
        part.UpdateExtents();
        return 1;
    }
    return 0;
}

// Every part contour with the corner takes the undercut; one undo step with
// the command's own.
void CutThePartsToo(CEntityList& drawing, CUndoRecord* record, const rxyzcoord_record& corner,
                    const CTavUndercut& undercut)
{
    CLayer* layer = drawing.GetLayer(CEntityList::LAYER_PART);
    const platform::COLORREF colour = layer != nullptr ? layer->GetColor4() : undercut.GetColor();
    // The undo callback needs the snapshots long after this function has returned. They hold
    // unique pointers and cannot be copied, so the callback shares them.
    auto changes = std::make_shared<std::vector<PartChange>>();
    for (auto& e : drawing.Entities()) {
        if (e->IsDeleted() || e->GetType() != ENTITY_CONTOUR || e->GetLayerId() != CEntityList::LAYER_PART)
            continue;
        auto* part = dynamic_cast<CContour*>(e.get());
        if (part == nullptr)
            continue;
        // The snapshot has to be taken before the cut; it is thrown away when the part does not
        // have this corner.
        PartChange change{part->GetId(), SnapshotOf(*part), {}};
        if (CutPartCorner(*part, corner, undercut, colour) != 1)
            continue;
        change.after = SnapshotOf(*part);
        changes->push_back(std::move(change));
    }
    if (changes->empty())
        return;
    if (record != nullptr) {
        // The callback keeps a plain pointer to the drawing, so the record must not be run once
        // the drawing is gone.
        CEntityList* list = &drawing;
        record->SetCompanion([list, changes](int direction) {
            for (const PartChange& change : *changes)
                if (auto* part = dynamic_cast<CContour*>(list->FindById(change.contourId)))
                    PutBack(*part, direction == CUndoRecord::REPLAY_UNDO ? change.before : change.after);
            list->InvalidateDisplayList();
        });
    }
    // Runs only when a part has really been cut and the drawing has a blank contour.
    if (drawing.CountContours(CEntityList::LAYER_BLANK) > 0)
        contourcommands::ContourHooks().ValidateToolMotions();
}

// The corner of the shoulder: the end of the face line nearest the other
// line's ends (the pick made sure they meet there).
rxyzcoord_record CornerOf(const CTavLine& face, const CTavLine& other)
{
    // Compares all four pairs of ends; -1 means that nothing has been compared yet. With the face
    // from (10,0) to (10,5) and the other line from (0,0) to (10,0), the pair at (10,0) has
    // distance 0 and is the corner.
    rxyzcoord_record best = face.StartPoint();
    double bestDistance = -1.0;
    for (const rxyzcoord_record& f : {face.StartPoint(), face.EndPoint()})
        for (const rxyzcoord_record& o : {other.StartPoint(), other.EndPoint()}) {
            const double d = std::hypot(f.x - o.x, f.y - o.y);
            if (bestDistance < 0.0 || d < bestDistance) {
                bestDistance = d;
                best = f;
            }
        }
    return best;
}

// One click does the whole shoulder undercut: it finds both lines, lets the undercut work out its
// shape, shortens the lines, adds the undercut and cuts the parts. The drawing changes only when
// Generate returns 1.
void ShoulderStep(CCommandHost& host, const rxyzcoord_record& p)
{
    CEntityList& drawing = *host.Drawing();
    if (host.Step() != 1) {
        host.Step() = 0;
        return;
    }
    CTavLine *face = nullptr, *horizontal = nullptr;
    int quadrant = 0;
    // The pick has already shown its message; only the step goes back, so the command goes on and
    // the user can click again.
    if (undercutcommand::PickShoulderLines(drawing, p, host.Aperture(), face, horizontal, quadrant) == 0) {
        host.Step() = 0;
        return;
    }
    std::unique_ptr<CTavUndercut> undercut = CreateUndercut(Current().button, quadrant);
    if (!undercut) {
        host.Done();
        return;
    }
    undercut->SetReferencePoint(Foot(*face, p));
    undercut->SetColor(UndercutColour(drawing));
    // Generate gets copies of the lines, and the new ends come back in the two records. The drawn
    // lines are changed later by WriteLine, which can then still read their old ends for undo.
    CTavLine faceCopy(*face), horizontalCopy(*horizontal);
    UndercutLineRecord faceRecord = RecordOf(*face), horizontalRecord = RecordOf(*horizontal);
    int result = 2;
    // A result of 2 asks for another run, 1 means that the undercut is to be made, and with other
    // values the command ends without a change.
    while (result == 2)
        result = undercut->Generate(&faceCopy, &horizontalCopy, &faceRecord, &horizontalRecord);
    if (result == 1) {
        const double z = drawing.GetDrawingZ();
        faceRecord[2] = faceRecord[5] = z;
        horizontalRecord[2] = horizontalRecord[5] = z;
        // Has to be found before WriteLine moves the ends away from it; the parts are searched for
        // this old corner.
        const rxyzcoord_record corner = CornerOf(*face, *horizontal);
        // The undo step is opened only once the result is certain, so an abandoned undercut leaves
        // no empty step behind.
        CUndoRecord* record = drawing.BeginUndo(undercutcommand::kUndercut);
        WriteLine(record, face, faceRecord);
        WriteLine(record, horizontal, horizontalRecord);
        // The face line first, the horizontal one second: ModifyShoulder reads the ids back in
        // this order.
        undercut->SetEntityIds(face->GetId(), horizontal->GetId(), 0);
        const CTavUndercut* added = undercut.get();
        AddUndercut(drawing, std::move(undercut), record);
        CutThePartsToo(drawing, record, corner, *added);
        drawing.InvalidateDisplayList();
    }
    host.Done();
    host.Invalidate();
}

// Works with two clicks: the first picks the line, the second the place on it. Both clicks can be
// refused with a message, and the step is then set back so that only the refused click has to be
// repeated, unless the line itself has gone.
void DiameterStep(CCommandHost& host, const rxyzcoord_record& p)
{
    CEntityList& drawing = *host.Drawing();
    State& state = Current();
    if (host.Step() <= 1) {
        CTavEntity* e = Nearest(drawing, p, host.Aperture(), nullptr, true);
        if (e == nullptr || e->GetType() != ENTITY_LINE) {
            Message(40034);
            host.Step() = 0;
            return;
        }
        state.pickedLineId = e->GetId();
        host.EntryBar().SetPrompt(50023);
        return;
    }
    // The line may have been deleted or hidden since the first click, so it is looked up and
    // checked again; if it has gone, picking starts over.
    CTavEntity* e = drawing.FindById(state.pickedLineId);
    if (!IsLiveLine(e)) {
        Message(40034);
        host.Step() = 0;
        return;
    }
    auto* line = static_cast<CTavLine*>(e);
    const rxyzcoord_record foot = Foot(*line, p);
    // The second click must be closer to the line than half the aperture. With an aperture of 10,
    // a click 4.9 away is taken and one 5 away is refused. The step goes back to 1, not 0, because
    // the picked line is still good.
    if (std::hypot(foot.x - p.x, foot.y - p.y) >= host.Aperture() * 0.5) {
        Message(40046);
        host.Step() = 1;
        return;
    }
    // The -1 stands in place of a shoulder quadrant, which a single line does not have.
    std::unique_ptr<CTavUndercut> undercut = CreateUndercut(state.button, -1);
    if (!undercut) {
        host.Done();
        return;
    }
    undercut->SetReferencePoint(foot);
    undercut->SetModifyFlag(0);
    // Generate expects two lines, so it gets two copies of the same one; the two records start
    // equal and come back as the pieces left on either side.
    CTavLine copyA(*line), copyB(*line);
    UndercutLineRecord first = RecordOf(*line), second = RecordOf(*line);
    int result = 2;
    while (result == 2) {
        undercut->SetColor(UndercutColour(drawing));
        result = undercut->Generate(&copyA, &copyB, &first, &second);
    }
    if (result == 1) {
        const double z = drawing.GetDrawingZ();
        first[2] = first[5] = second[2] = second[5] = z;
        CUndoRecord* record = drawing.BeginUndo(undercutcommand::kUndercut);
        int trim = 0, pieces = 0;
        // These two values decide what happens to the line: trim 1 with one piece shortens it,
        // trim 1 with two pieces replaces it by two new lines, and in other cases it stays whole
        // under the undercut.
        undercut->GetLinkFields(trim, pieces);
        const int id = line->GetId();
        // Without a split all three ids name the picked line. ModifyDiameter recognises an
        // undercut on a single line by this.
        undercut->SetEntityIds(id, id, id);
        if (trim == 1 && pieces == 1) {
            WriteLine(record, line, first);
        } else if (trim == 1 && pieces == 2) {
            CLayer* layer = drawing.GetCurrentLayer();
            const int layerId = layer ? layer->GetId() : 0;
            CTavLine* a = drawing.AddLineOnLayer({first[0], first[1], first[2]},
                                                 {first[3], first[4], first[5]},
                                                 undercutcommand::kUndercut, 0, layerId);
            CTavLine* b = drawing.AddLineOnLayer({second[0], second[1], second[2]},
                                                 {second[3], second[4], second[5]},
                                                 undercutcommand::kUndercut, 0, layerId);
            if (record != nullptr) {
                record->AddId2(a, 0);
                record->AddId2(b, 0);
                // The picked line leaves the drawing with undo (not only hidden), so
                // that undoing the undercut brings it back.
                record->AddId(line, 1);
            } else {
                line->SetDeleted(1);
            }
            // After a split the first two ids name the pieces and the third the erased whole line,
            // from which ModifyDiameter can start again.
            undercut->SetEntityIds(a->GetId(), b->GetId(), id);
        }
        AddUndercut(drawing, std::move(undercut), record);
        drawing.InvalidateDisplayList();
    }
    host.Done();
    host.Invalidate();
}

// The live lines other than skip that end at the point.
CTavLine* LiveLineEndingAt(CEntityList& drawing, const rxyzcoord_record& p, const CTavEntity* skip)
{
    // The first match in the list is taken, and either end of a line may be the one at the point.
    for (auto& e : drawing.Entities()) {
        if (e.get() == skip || !IsLiveLine(e.get()))
            continue;
        auto* line = static_cast<CTavLine*>(e.get());
        if (line->IsEndPoint(p, 1e-05) != 0)
            return line;
    }
    return nullptr;
}

// The modified undercut stays; a full copy of its old state goes into the
// drawing erased, and the record swaps the two on undo and redo.
void RecordOldState(CEntityList& drawing, CUndoRecord* record, CTavUndercut& undercut,
                    std::unique_ptr<CTavUndercut> old)
{
    // Without a record there is nothing to undo, and the old copy is simply dropped.
    if (record == nullptr)
        return;
    CTavUndercut* raw = old.get();
    old->SetLayerId(undercut.GetLayerId());
    drawing.AddEntityForCommand(std::move(old), undercutcommand::kModifyObject,
                                undercut.GetLineStyle(), undercut.GetLineWidth(),
                                undercut.GetColor(), undercut.GetLayerId());
    // AddId names the object that leaves the drawing, here the old state, and AddId2 the one that
    // is there after the command, as DiameterStep does with the picked line and its pieces.
    record->AddId(raw, 1);
    record->AddId2(&undercut, 0);
}

// Common end of both modifications, with or without a change. The command number is handed to the
// dialogs before Done, while the host still has the running command.
void EndModify(CCommandHost& host)
{
    if (CUndercutDialogs* dialogs = GetUndercutDialogs())
        dialogs->m_currentCommand = host.CurrentCommand();
    host.Drawing()->InvalidateDisplayList();
    host.Done();
    host.Invalidate();
}

void ModifyShoulder(CCommandHost& host, CTavUndercut& undercut)
{
    CEntityList& drawing = *host.Drawing();
    CTavEntity* a = drawing.FindById(undercut.GetFirstEntityId());
    CTavEntity* b = drawing.FindById(undercut.GetSecondEntityId());
    if (a == nullptr || b == nullptr || a->GetType() != ENTITY_LINE ||
        b->GetType() != ENTITY_LINE) {
        // The stored ids no longer lead to two lines, so lines that end where the undercut starts
        // and ends are taken instead. The link is renewed only when both are found; the line at
        // the start counts as the face line.
        rxyzcoord_record start{}, end{};
        undercut.GetStartPoint(start);
        undercut.GetEndPoint(end);
        CTavLine* atStart = LiveLineEndingAt(drawing, start, &undercut);
        CTavLine* atEnd = LiveLineEndingAt(drawing, end, &undercut);
        if (atStart != nullptr && atEnd != nullptr) {
            a = atStart;
            b = atEnd;
            undercut.SetEntityIds(a->GetId(), b->GetId(), undercut.GetReplacedEntityId());
        }
    }
    // Checks again for both ways of getting here: the search may have found nothing, or the stored
    // ids may lead to lines that have been deleted.
    if (a == nullptr || b == nullptr || a->GetType() != ENTITY_LINE ||
        b->GetType() != ENTITY_LINE || a->IsDeleted() || b->IsDeleted()) {
        Message(40018);
        host.Step() = 0;
        return;
    }
    auto* face = static_cast<CTavLine*>(a);
    auto* horizontal = static_cast<CTavLine*>(b);
    // Must be copied before Modify changes the undercut in place; this copy is what undo brings
    // back.
    std::unique_ptr<CTavUndercut> old = undercut.FullCopy();
    UndercutLineRecord faceRecord{}, horizontalRecord{};
    if (undercut.Modify(face, horizontal, &faceRecord, &horizontalRecord) == 1) {
        const double z = drawing.GetDrawingZ();
        faceRecord[2] = faceRecord[5] = horizontalRecord[2] = horizontalRecord[5] = z;
        CUndoRecord* record = drawing.BeginUndo(undercutcommand::kModifyObject);
        WriteLine(record, face, faceRecord);
        WriteLine(record, horizontal, horizontalRecord);
        undercut.SetZ(z);
        RecordOldState(drawing, record, undercut, std::move(old));
    }
    EndModify(host);
}

// Rebuilds one line across the groove from the two pieces beside it. With a from (0,5) to (40,5)
// and b from (60,5) to (100,5), 40 is less than 60, so the line runs from (100,5) to (0,5), over
// the gap between them.
CTavLine LineFromPieces(const CTavEntity& a, const CTavEntity& b)
{
    rxyzcoord_record aMax{}, aMin{}, bMax{}, bMin{};
    a.GetMaxCorner(aMax);
    a.GetMinCorner(aMin);
    b.GetMaxCorner(bMax);
    b.GetMinCorner(bMin);
    if (aMax.x < bMin.x)
        return CTavLine(bMax, aMin);
    return CTavLine(aMax, bMin);
}

// Modify needs the line as it was before the groove, so most of the work is to get that back: from
// the replaced line, from the two pieces, or from lines that end at the undercut. It is built up
// in a local line, and the drawing changes only when Modify returns 1.
void ModifyDiameter(CCommandHost& host, CTavUndercut& undercut)
{
    CEntityList& drawing = *host.Drawing();
    undercut.SetModifyFlag(1);
    CTavEntity* A = drawing.FindById(undercut.GetFirstEntityId());
    CTavEntity* B = drawing.FindById(undercut.GetSecondEntityId());
    CTavEntity* R = drawing.FindById(undercut.GetReplacedEntityId());
    int trim = 0, pieces = 0;
    undercut.GetLinkFields(trim, pieces);
    CTavLine work;
    // True when the undercut sits on a single line that was never split, as DiameterStep links it.
    const bool oneLine = A != nullptr && A == B && A == R && A->GetType() == ENTITY_LINE;
    if (A != nullptr && B != nullptr && R != nullptr && R->GetType() == ENTITY_LINE) {
        // After a split this is the erased original, still at full length. It is copied, so the
        // changes below do not reach the entity itself.
        work = *static_cast<CTavLine*>(R);
        // A line that an earlier run cut to one piece: the end at the groove
        // goes back to the reference point, so the line is whole again.
        if (oneLine && trim == 1) {
            const rxyzcoord_record ref = undercut.GetReferencePoint();
            // A reference point that is no longer on the line shows that the line was cut short of
            // it. With a line now running from 0 to 40 and the reference at 50, the end at 40 is
            // nearer and goes to 50.
            if (work.IsPointOn(ref) == 0) {
                rxyzcoord_record near{};
                work.GetNearerEnd(near, ref);
                const bool startNear = work.IsEndPoint(near, 1e-05) == 1;
                if (startNear)
                    work.SetStartPoint(ref.x, ref.y, work.StartPoint().z);
                else
                    work.SetEndPoint(ref.x, ref.y, work.EndPoint().z);
            }
        }
    } else if (A != nullptr && B != nullptr) {
        // The replaced line cannot be used, but both pieces are there.
        work = LineFromPieces(*A, *B);
    } else {
        // At least one piece is missing. The neighbours are found by where the undercut starts and
        // ends, and the undercut gets a new reference point and new links to them.
        rxyzcoord_record start{}, end{}, corner{};
        undercut.GetStartPoint(start);
        undercut.GetEndPoint(end);
        undercut.GetMaxCorner(corner);
        CTavLine* atStart = LiveLineEndingAt(drawing, start, &undercut);
        CTavLine* atEnd = LiveLineEndingAt(drawing, end, &undercut);
        if (atStart == nullptr || atEnd == nullptr) {
            Message(40018);
            host.Step() = 0;
            return;
        }
        undercut.SetReferencePoint(corner);
        undercut.SetEntityIds(atStart->GetId(), atEnd->GetId(), undercut.GetReplacedEntityId());
        // A and B must follow the new links, because the results are written to them further down.
        A = atStart;
        B = atEnd;
        work = LineFromPieces(*A, *B);
    }
    // Copied only now, so the old state kept for undo already has the renewed links and reference
    // point.
    std::unique_ptr<CTavUndercut> old = undercut.FullCopy();
    CTavLine copy(work);
    UndercutLineRecord first = RecordOf(work), second = RecordOf(work);
    if (undercut.Modify(&work, &copy, &first, &second) == 1) {
        const double z = drawing.GetDrawingZ();
        first[2] = first[5] = second[2] = second[5] = z;
        CUndoRecord* record = drawing.BeginUndo(undercutcommand::kModifyObject);
        // Read again, since Modify may have changed how the line is divided.
        undercut.GetLinkFields(trim, pieces);
        // Two separate pieces each get their own record. A single line gets the first record, or
        // the ends of the copy when no piece is reported.
        if (trim == 1 && pieces == 2 && A != nullptr && B != nullptr && A != B &&
            A->GetType() == ENTITY_LINE && B->GetType() == ENTITY_LINE) {
            WriteLine(record, static_cast<CTavLine*>(A), first);
            WriteLine(record, static_cast<CTavLine*>(B), second);
        } else if (oneLine && trim == 1) {
            WriteLine(record, static_cast<CTavLine*>(A), pieces >= 1 ? first : RecordOf(copy));
        }
        undercut.SetZ(z);
        RecordOldState(drawing, record, undercut, std::move(old));
    }
    EndModify(host);
}

bool AcceptsUndercut(const CTavEntity* object)
{
    return dynamic_cast<const CTavUndercut*>(object) != nullptr;
}

}  // namespace detail_UndercutCommand

namespace undercutcommand {

// Finds the two lines of a shoulder near the click and sorts them into face and horizontal. They
// must meet, stand at right angles and run along the axes. Each refusal shows its own message and
// returns 0; face, horizontal and quadrant are set only when the result is 1.
int PickShoulderLines(CEntityList& drawing, const rxyzcoord_record& p, double aperture,
                       CTavLine*& face, CTavLine*& horizontal, int& quadrant)
{
    using namespace detail_UndercutCommand;
    CTavEntity* first = Nearest(drawing, p, aperture, nullptr, true);
    if (first == nullptr) {
        Message(40034);
        return 0;
    }
    if (first->GetType() != ENTITY_LINE) {
        Message(40013);
        return 0;
    }
    // The same search again without the first line gives the second nearest entity. If that is not
    // a line, the pick is refused rather than searched further.
    CTavEntity* second = Nearest(drawing, p, aperture, first, true);
    if (second == nullptr) {
        Message(40012);
        return 0;
    }
    if (second->GetType() != ENTITY_LINE) {
        Message(40013);
        return 0;
    }
    auto* a = static_cast<CTavLine*>(first);
    auto* b = static_cast<CTavLine*>(second);
    const rxyzcoord_record &a1 = a->StartPoint(), &a2 = a->EndPoint();
    const rxyzcoord_record &b1 = b->StartPoint(), &b2 = b->EndPoint();
    const double ax = a2.x - a1.x, ay = a2.y - a1.y, bx = b2.x - b1.x, by = b2.y - b1.y;
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    const double den = ax * by - ay * bx;
    // den is the product of both lengths and the sine of the angle between the lines. Comparing it
    // with the lengths makes the test for parallel lines independent of their size; lines without
    // length are refused first, because the code below divides by la and lb.
    if (la < 1e-12 || lb < 1e-12 || std::fabs(den) < 1e-12 * la * lb) {
        Message(40014);
        return 0;
    }
    // t and u tell how far along a and b the crossing lies, 0 at the start and 1 at the end.
    // Outside that range the lines would meet only if extended.
    const double t = ((b1.x - a1.x) * by - (b1.y - a1.y) * bx) / den;
    const double u = ((b1.x - a1.x) * ay - (b1.y - a1.y) * ax) / den;
    // Turns a distance of 1e-05 into a fraction of each line: for a line of length 10 it is 1e-06.
    const double tolA = 1e-05 / la, tolB = 1e-05 / lb;
    if (t < -tolA || t > 1.0 + tolA || u < -tolB || u > 1.0 + tolB) {
        Message(40014);
        return 0;
    }
    // The cosine of the angle, which is 0 for lines at right angles.
    if (std::fabs(ax * bx + ay * by) / (la * lb) > 1e-05) {
        Message(40015);
        return 0;
    }
    const rxyzcoord_record corner{a1.x + t * ax, a1.y + t * ay, a1.z};
    // The end away from the corner shows which way a line runs, whatever direction it was drawn
    // in.
    auto farEnd = [&](const CTavLine* l) {
        const double ds = std::hypot(l->StartPoint().x - corner.x, l->StartPoint().y - corner.y);
        const double de = std::hypot(l->EndPoint().x - corner.x, l->EndPoint().y - corner.y);
        return ds > de ? l->StartPoint() : l->EndPoint();
    };
    // The shoulder stands on the axes: one line runs along Y from the corner
    // (the face line), the other along X.
    const double tolerance = GetGeometryTolerance();
    const rxyzcoord_record farA = farEnd(a), farB = farEnd(b);
    auto atX = [&](const rxyzcoord_record& q) { return std::fabs(q.x - corner.x) <= tolerance; };
    auto atY = [&](const rxyzcoord_record& q) { return std::fabs(q.y - corner.y) <= tolerance; };
    // One far end must share the corner's X and one its Y; a shoulder turned away from the axes is
    // refused here although its angle is right.
    if ((!atX(farA) && !atX(farB)) || (!atY(farA) && !atY(farB))) {
        Message(40015);
        return 0;
    }
    const bool aIsFace = atX(farA);
    face = aIsFace ? a : b;
    horizontal = aIsFace ? b : a;
    // Adds 1 when the horizontal line runs to the left of the corner and 2 when the face runs down
    // from it. With the corner at (10,0), the horizontal line going to (0,0) and the face to
    // (10,5), the quadrant is 1.
    quadrant = 0;
    if (farEnd(horizontal).x < corner.x)
        quadrant += 1;
    if (farEnd(face).y < corner.y)
        quadrant += 2;
    return 1;
}


// Asks for the undercut type and returns 1 when the command may go on. Without dialogs, or when
// the choice is cancelled, it returns 0 and both the earlier choice and the prompt stay as they
// were.
int Begin(CCommandHost& host, unsigned& prompt)
{
    CUndercutDialogs* dialogs = GetUndercutDialogs();
    if (dialogs == nullptr)
        return 0;
    int button = 6444, kind = 1;
    if (dialogs->ChooseType(button, kind) != 1)
        return 0;
    detail_UndercutCommand::State& state = detail_UndercutCommand::Current();
    state.button = button;
    state.kind = kind;
    // Forgets the line of an earlier run, so the diameter way starts with a new pick.
    state.pickedLineId = 0;
    prompt = kind == 1 ? 50024u : 40034u;
    host.EntryBar().SetPrompt(prompt);
    return 1;
}

int ChosenKind() { return detail_UndercutCommand::Current().kind; }
int ChosenButton() { return detail_UndercutCommand::Current().button; }

// Kind 2 goes to the diameter way and any other value to the shoulder. The dialogs are told the
// command first, before Generate can run.
void Step(CCommandHost& host, rxyzcoord_record point, platform::DeviceContext*, int)
{
    if (CUndercutDialogs* dialogs = GetUndercutDialogs())
        dialogs->m_currentCommand = kUndercut;
    if (detail_UndercutCommand::Current().kind == 2)
        detail_UndercutCommand::DiameterStep(host, point);
    else
        detail_UndercutCommand::ShoulderStep(host, point);
}

void ModifyUndercut(CCommandHost& host, CTavEntity* object, const rxyzcoord_record&,
                    platform::DeviceContext*, int)
{
    auto* undercut = dynamic_cast<CTavUndercut*>(object);
    if (undercut == nullptr)
        return;
    if (CUndercutDialogs* dialogs = GetUndercutDialogs())
        dialogs->m_currentCommand = kModifyObject;
    // The undercut's own kind decides here, not the last choice in the type dialog, which may
    // belong to another undercut.
    if (undercut->GetUndercutKind() == 2)
        detail_UndercutCommand::ModifyDiameter(host, *undercut);
    else
        detail_UndercutCommand::ModifyShoulder(host, *undercut);
}

}  // namespace undercutcommand

// Pairs the test for an undercut with its modifier. ModifyUndercut repeats the cast, so it does
// nothing when it is called with another object.
void RegisterUndercutModifiers()
{
    modifyobject::RegisterModifier(&detail_UndercutCommand::AcceptsUndercut,
                                   &undercutcommand::ModifyUndercut);
}
