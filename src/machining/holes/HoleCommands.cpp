/*
 * Runs the hole commands step by step, from the tool through the picked point patterns to the
 * sheet and the commit. Start and StartModify set the command fields and enter OnStep; later picks
 * come back through OnStep, and CompleteSelection leads to FinishOperation, which ends in Commit.
 * m_nStep ties these calls together: the caller counts it up before each pick, so a step that
 * wants another pick leaves it one lower. The picked and omitted lists, the tool number and the
 * pending axis hole are kept in fields between picks.
 */
#include "machining/framework/operations/OperationStock.h"
#include "machining/holes/HoleCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "geometry/contour/Contour.h"
#include "geometry/contour/PartBlank.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavEntity.h"
#include "machining/framework/defaults/CTavDefaultsList.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/holes/HoleKinds.h"
#include "machining/framework/commands/OperationToolStep.h"
#include "platform/base/MessageService.h"
#include "platform/base/Question.h"
#include "tools/model/CToolData.h"

namespace detail_HoleCommands {

constexpr unsigned kNoPart = 40522;
constexpr unsigned kNoBlank = 40523;
constexpr unsigned kNoObject = 40032;
constexpr unsigned kImproperObject = 40248;
constexpr unsigned kOmitQuestion = 40247;
constexpr unsigned kPromptOmit = 50101;
constexpr unsigned kPromptPoints = 50102;
constexpr unsigned kPromptSecondCorner = 50005;
constexpr unsigned kPromptSelect = 50017;
constexpr unsigned kAllTypes = 0xFFFFFFFFu;
constexpr double kUnset = -999999.999;

// The corners may come in any order: (10, 5) and (2, 20) give x from 2 to 10 and y from 5 to 20.
// An entity must lie wholly inside, with touching the edge allowed, and one that cannot give both
// of its corners counts as outside.
bool InsideWindow(CTavEntity& entity, const rxyzcoord_record& a, const rxyzcoord_record& b)
{
    rxyzcoord_record lo{}, hi{};
    if (entity.GetMinCorner(lo) == 0 || entity.GetMaxCorner(hi) == 0)
        return false;
    const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    const double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    return lo.x >= x0 && hi.x <= x1 && lo.y >= y0 && hi.y <= y1;
}


// Takes an entity the command added out of the drawing again, with the id
// it took.
void RemoveEntity(CEntityList& drawing, int id, unsigned nextIdBefore)
{
    CEntityList::EntityContainer& entities = drawing.Entities();
    for (auto it = entities.begin(); it != entities.end(); ++it) {
        if (*it && (*it)->GetId() == id) {
            drawing.Detach(it);
            break;
        }
    }
    // The id is given back only when no other was taken since: with 57 before and 58 now the
    // counter returns to 57, but at 59 another entity may hold 58 and the counter stays.
    if (drawing.GetNextId() == nextIdBefore + 1)
        drawing.SetNextId(nextIdBefore);
    drawing.InvalidateDisplayList();
}

}  // namespace detail_HoleCommands

void CHoleCommandHost::ShowMessageId(unsigned stringId)
{
    platform::ShowMessageId(stringId, platform::MB_OK);
}

void CHoleCommandHost::ShowMessage(const std::string& text)
{
    platform::DoMessageBox(text, platform::MB_OK, 0);
}

bool holecmd::IsHoleCommand(int commandId)
{
    const holekinds::HoleKind* kind = holekinds::Find(commandId);
    return kind != nullptr && kind->command;
}

int holecmd::DefaultsKind(int commandId)
{
    return IsHoleCommand(commandId) ? opkind::Find(commandId)->defaultsKind : 0;
}

CHoleCommands::CHoleCommands(CHoleCommandHost& host) : m_host(host) {}

// Defined here because the unique_ptr to CContour needs the full type to delete it, and the header
// only declares that class.
CHoleCommands::~CHoleCommands() = default;

// The stock is taken in front of the modified operation, or of the insert position for a new one.
// Each call replaces the copy held in m_pStockInFront, so a pointer from an earlier call must no
// longer be used.
CContour* CHoleCommands::StockInFront()
{
    const int id = m_bModifyOperation != 0 ? m_nModifiedOperationId : m_nInsertPositionId;
    m_pStockInFront = StockCopyBefore(m_host.Operations(), m_host.Drawing(), id);
    return m_pStockInFront.get();
}

// With m_nCommand at -1, OnStep and CompleteSelection return at once. The picked lists and the
// tool number are left alone, because Commit calls this before it hands the operation on and
// clears the selection only afterwards.
void CHoleCommands::OnEnded()
{
    m_nCommand = -1;
    m_nStep = 0;
    m_bModifyOperation = 0;
    m_pModifiedOperation = nullptr;
    m_nSelectionMode = 0;
    m_bAxisHolePending = 0;
}

void CHoleCommands::End()
{
    OnEnded();
    m_host.Done();
}

// Makes the same step come round again: a pick handled as step 1 leaves m_nStep at 0, and the
// count made before the next pick brings it back to 1. An id of 0 shows no message.
void CHoleCommands::Repeat(unsigned messageId)
{
    if (messageId != 0)
        m_host.ShowMessageId(messageId);
    --m_nStep;
}

void CHoleCommands::ClearSelection()
{
    m_bAxisHolePending = 0;
    m_selectedEntities.clear();
    m_omittedEntities.clear();
    m_idList.clear();
}

CToolData* CHoleCommands::CurrentTool()
{
    return m_host.Operations().FindTool(m_nCurrentToolNumber);
}

void CHoleCommands::Start(int commandId)
{
    namespace d = detail_HoleCommands;
    if (!holecmd::IsHoleCommand(commandId))
        return;
    const int parts = m_host.CheckPartAndBlank();
    if (parts != 1) {
        m_host.ShowMessageId(parts == 0 ? d::kNoPart : d::kNoBlank);
        return;
    }
    m_nCommand = commandId;
    m_nLastCommand = commandId;
    m_nStep = 0;
    OnStep(rxyzcoord_record{d::kUnset, d::kUnset, d::kUnset}, 1);
}

// OnStep tells the modes apart: 3 goes straight to the tool step, 2 straight to the sheet, and 1
// waits for new picks. The operation is held by a plain pointer, so it must outlive the command.
void CHoleCommands::StartModify(CMachHoleMachining& operation, int operationId, int mode)
{
    namespace d = detail_HoleCommands;
    ClearSelection();
    m_nCommand = operation.GetOperationType();
    m_nLastCommand = m_nCommand;
    // Redefining the parameters starts where a new operation's sheet opens.
    m_nStep = mode == 2 ? 1 : 0;
    m_bModifyOperation = 1;
    m_bUseCurrentTool = 0;
    m_pModifiedOperation = &operation;
    m_nModifiedOperationId = operationId;
    m_nSelectionMode = mode;
    m_nCurrentToolNumber = operation.GetToolNumber();
    OnStep(rxyzcoord_record{d::kUnset, d::kUnset, d::kUnset}, 1);
}

int CHoleCommands::AcquireOperationTool()
{
    m_host.SetInputMode(1);
    std::shared_ptr<const CToolData> replaced;
    const int result =
        RunOperationToolStep(*this, m_host.Operations(), m_host.Drawing(), m_host.ToolSheet(), &replaced);
    // A cancelled tool step ends the command here, so callers only have to return. When a modified
    // operation is to be committed directly and the commit returns 0, the tool that was replaced
    // in the list is put back.
    if (result == toolstep::kCancelled)
        End();
    else if (result == toolstep::kCommitModified && Commit(nullptr, m_pModifiedOperation, CurrentTool()) == 0)
        PutBackReplacedTool(m_host.Operations(), replaced);
    return result;
}

void CHoleCommands::OnStep(const rxyzcoord_record& point, int)
{
    if (m_nCommand == -1)
        return;
    if (m_nStep == 0 && m_nSelectionMode == 3 && m_bModifyOperation != 0) {
        m_nStep = 2;
        CompleteSelection();
        return;
    }
    if (m_nStep == 1 && m_nSelectionMode == 2 && m_bModifyOperation != 0) {
        m_nStep = 2;
        CompleteSelection();
        return;
    }
    PickHolePoints(point);
}

void CHoleCommands::PickHolePoints(const rxyzcoord_record& point)
{
    namespace d = detail_HoleCommands;
    switch (m_nStep) {
    case 0:
        if (m_bModifyOperation != 0 && m_nSelectionMode != 3) {
            m_host.SetInputMode(2);
            m_host.SetPrompt(d::kPromptPoints);
            return;
        }
        if (AcquireOperationTool() != 3)
            return;
        // Must come before m_bAxisHolePending is raised, since clearing the selection also lowers
        // that flag.
        ClearSelection();
        // A new operation's holes are picked now; the end of the selection
        // goes on to the question, the sheet and the commit. Without a
        // pick the hole on the axis is the operation's hole; it enters the
        // drawing with the operation only, so a command left before (Esc
        // at a pick, Cancel in the sheet) leaves the drawing as it was.
        m_bAxisHolePending = 1;
        m_nStep = 0;
        m_host.SetInputMode(2);
        m_host.SetPrompt(d::kPromptPoints);
        return;
    case 1:
        // In window mode this click is only the first corner. m_nStep stays at 1, so the opposite
        // corner arrives as step 2; a single pick calls Repeat instead and the next one is step 1
        // again.
        if (m_host.GetInputMode() == 3) {
            m_ptFirst = point;
            m_host.SetPrompt(d::kPromptSecondCorner);
            m_host.StartRubberBand(point);
            return;
        }
        PickOne(point);
        return;
    case 2:
        if (m_host.GetInputMode() == 3)
            PickWindow(point);
        return;
    case 3:
        PickOmission(point);
        return;
    default:
        return;
    }
}

// Takes the x of the blank's start point and sets y and z to 0, so a start at (50, 20, 0) gives a
// pattern at (50, 0, 0). Without a blank or a start point nothing is added and the lists stay as
// they are.
void CHoleCommands::PlaceAxisHole()
{
    CEntityList& drawing = m_host.Drawing();
    CContour* blank = StockInFront();
    rxyzcoord_record start{0.0, 0.0, 0.0};
    if (blank == nullptr || blank->GetStartPoint(start) == 0)
        return;
    start.y = 0.0;
    start.z = 0.0;
    CTavEntity* pattern = drawing.AddPointPattern(start, 0.0, CEntityList::LAYER_CONSTRUCTION);
    if (pattern == nullptr)
        return;
    pattern->SetHidden(1);
    // Entered by hand rather than through TakePattern, which would also mark the pattern as
    // selected. It goes to the end of the list, where FinishOperation reads its id.
    m_selectedEntities.push_back(std::make_unique<CSelectedEntity>(pattern->GetId(), 0));
    m_idList.push_back(static_cast<unsigned>(pattern->GetId()));
}

bool CHoleCommands::IsSelected(int entityId) const
{
    for (const auto& selected : m_selectedEntities) {
        if (selected->GetEntityId() == entityId)
            return true;
    }
    return false;
}

COmittedEntity* CHoleCommands::OmittedOf(int entityId)
{
    for (const auto& omitted : m_omittedEntities) {
        if (omitted->GetEntityId() == entityId)
            return omitted.get();
    }
    return nullptr;
}

// A pick among several entities takes two calls. The first keeps the click in m_ptListPick, shows
// the list and returns null with several set, so the caller can repeat the step in silence. The
// second finds the chosen entity waiting and gives back the first click, because the callers look
// for the hole near that place.
CTavEntity* CHoleCommands::EntityUnderCursor(rxyzcoord_record& point, bool& several)
{
    several = false;
    if (CTavEntity* chosen = m_host.TakeChosenEntity()) {
        m_host.HideNearestEntities();
        point = m_ptListPick;
        return chosen;
    }
    m_ptListPick = point;
    std::vector<CTavEntity*> hits;
    m_host.Drawing().CollectHits(point, m_host.PickAperture(), hits, detail_HoleCommands::kAllTypes,
                                 0, m_nCommand);
    if (hits.empty())
        return nullptr;
    if (hits.size() == 1) {
        m_host.HideNearestEntities();
        return hits.front();
    }
    several = true;
    m_host.ShowNearestEntities(hits);
    return nullptr;
}

void CHoleCommands::PickOne(const rxyzcoord_record& click)
{
    namespace d = detail_HoleCommands;
    rxyzcoord_record point = click;
    bool several = false;
    CTavEntity* entity = EntityUnderCursor(point, several);
    if (entity == nullptr) {
        Repeat(several ? 0 : d::kNoObject);
        return;
    }
    if (entity->GetType() != ENTITY_POINT_PATTERN) {
        Repeat(d::kImproperObject);
        return;
    }
    // A click on a pattern already picked does not drop it: it takes back an omitted hole under
    // the cursor, and otherwise leaves the selection as it was.
    if (IsSelected(entity->GetId())) {
        CTavEntity* member = entity->EntityAt(point, m_host.PickAperture());
        COmittedEntity* omitted = OmittedOf(entity->GetId());
        if (member != nullptr && omitted != nullptr &&
            omitted->RemoveOmittedId(static_cast<unsigned>(member->GetId())))
            member->SetSelected(1);
        m_host.Redraw();
        Repeat(0);
        return;
    }
    const std::string refused = RefusalOf(*entity);
    if (refused.empty()) {
        TakePattern(*entity);
        m_host.Redraw();
    } else {
        m_host.ShowMessage(refused);
    }
    Repeat(0);
}

// Outside program mode 1 nothing is refused. In mode 1 a member off the axis is looked for first,
// then the holes are counted together with those already picked. Callers must pass over selected
// patterns, which would be counted twice.
std::string CHoleCommands::RefusalOf(CTavEntity& pattern)
{
    // A lathe set-up drills with the part turning: a hole away from the
    // axis would be a ring, and the machine data know no driven tools.
    rxyzcoord_record offAxis{};
    const bool diameterMode = m_host.WorkSetUp().m_nProgramMode == 1;
    if (!diameterMode)
        return std::string();
    char place[64];
    if (CMachHoleMachining::HasMemberOffTurningAxis(pattern, offAxis)) {
        std::snprintf(place, sizeof place, "%s", CMachHoleMachining::PlaceText(offAxis, true).c_str());
        return std::string("The hole at ") + place +
               " lies off the turning axis. The machine has no driven tools or C axis to drill it: pick holes on "
               "the axis.";
    }
    // Every hole on the axis is the one hole the operation drills from the
    // work face: a second one would drill it again.
    int holes = 0;
    for (const auto& selected : m_selectedEntities)
        if (CTavEntity* picked = m_host.Drawing().FindById(selected->GetEntityId()))
            CMachHoleMachining::ForEachMember(*picked, [&holes](CTavEntity&, const rxyzcoord_record&) { ++holes; });
    rxyzcoord_record second{};
    // The count goes on from the picked holes: with one already picked, the first hole of this
    // pattern brings it to 2 and is the one named. With none picked it is the pattern's second
    // hole, and a pattern of one hole passes.
    CMachHoleMachining::ForEachMember(pattern, [&](CTavEntity&, const rxyzcoord_record& at) {
        if (++holes == 2)
            second = at;
    });
    if (holes < 2)
        return std::string();
    std::snprintf(place, sizeof place, "%s", CMachHoleMachining::PlaceText({second.x, 0.0, 0.0}, true).c_str());
    return std::string("The hole at ") + place +
           " would be a second hole on the turning axis. A lathe drills the one hole on its axis in an operation: "
           "pick one hole.";
}

void CHoleCommands::TakePattern(CTavEntity& pattern)
{
    m_idList.push_back(static_cast<unsigned>(pattern.GetId()));
    m_selectedEntities.push_back(std::make_unique<CSelectedEntity>(pattern.GetId(), 0));
    pattern.SetSelected(1);
    // Picked holes take the place of the hole on the axis.
    m_bAxisHolePending = 0;
}

void CHoleCommands::PickWindow(const rxyzcoord_record& point)
{
    namespace d = detail_HoleCommands;
    int found = 0;
    std::string refused;
    const bool lathe = m_host.WorkSetUp().m_nProgramMode == 1;
    // Patterns are judged in drawing order, and each one taken counts against the next: on a lathe
    // with two single holes on the axis in the window, the first is taken and the second refused.
    for (const auto& entity : m_host.Drawing().Entities()) {
        if (!entity || entity->IsDeleted() || entity->IsHidden() ||
            entity->GetType() != ENTITY_POINT_PATTERN)
            continue;
        if (!d::InsideWindow(*entity, m_ptFirst, point)) {
            // A lathe drills the one hole on its axis: a window around some
            // holes of a pattern takes those, the others left out.
            if (lathe && TakeMembersInWindow(*entity, point, refused))
                ++found;
            continue;
        }
        ++found;
        // Without this test a picked hole on a lathe would be counted with itself, 1 + 1 = 2, and
        // be refused as a second hole.
        if (IsSelected(entity->GetId()))
            continue;
        const std::string refusal = RefusalOf(*entity);
        if (refusal.empty())
            TakePattern(*entity);
        else if (refused.empty())
            refused = refusal;
    }
    if (found == 0)
        m_host.ShowMessageId(d::kNoObject);
    else
        m_host.Redraw();
    // One box for the window, with the first hole it could not take.
    if (!refused.empty())
        m_host.ShowMessage(refused);
    // The next click is counted to 1 and handled as a single pick, since the input mode goes back
    // to object selection.
    m_nStep = 0;
    m_host.StopRubberBand();
    m_host.SetInputMode(2);
    m_host.SetPrompt(d::kPromptSelect);
}

// With holes at x 10, 20 and 30 on the axis and a window from 15 to 25, the pattern is taken and
// the holes at 10 and 30 are entered as omitted. True means that the window reached a hole, not
// that one was taken: a refused or already selected pattern returns true as well.
bool CHoleCommands::TakeMembersInWindow(CTavEntity& pattern, const rxyzcoord_record& corner, std::string& refused)
{
    const double z0 = std::min(m_ptFirst.x, corner.x), z1 = std::max(m_ptFirst.x, corner.x);
    const double r0 = std::min(m_ptFirst.y, corner.y), r1 = std::max(m_ptFirst.y, corner.y);
    std::vector<unsigned> outside;
    int inside = 0;
    rxyzcoord_record offAxis{};
    bool insideOffAxis = false;
    CMachHoleMachining::ForEachMember(pattern, [&](CTavEntity& member, const rxyzcoord_record& at) {
        if (at.x >= z0 && at.x <= z1 && at.y >= r0 && at.y <= r1) {
            ++inside;
            if (!insideOffAxis && std::fabs(at.y) > CMachHoleMachining::kTolerance) {
                insideOffAxis = true;
                offAxis = at;
            }
        } else {
            outside.push_back(static_cast<unsigned>(member.GetId()));
        }
    });
    if (inside == 0)
        return false;
    if (IsSelected(pattern.GetId()))
        return true;
    if (insideOffAxis) {
        if (refused.empty()) {
            char place[64];
            std::snprintf(place, sizeof place, "%s", CMachHoleMachining::PlaceText(offAxis, true).c_str());
            refused = std::string("The hole at ") + place +
                      " lies off the turning axis. The machine has no driven tools or C axis to drill it: pick "
                      "holes on the axis.";
        }
        return true;
    }
    // Two holes in the window, or an earlier pick, refuse the pattern. A reason already in refused
    // is kept, so the first one is shown.
    if (inside > 1 || !m_selectedEntities.empty()) {
        if (refused.empty())
            refused = "A lathe drills the one hole on its axis in an operation: pick one hole.";
        return true;
    }
    // TakePattern marks the whole pattern as selected, so the unmarking of the left-out holes has
    // to follow it. When outside is empty the window held all the holes though not the pattern's
    // full extent, and nothing is omitted.
    TakePattern(pattern);
    if (!outside.empty()) {
        COmittedEntity* omitted = OmittedOf(pattern.GetId());
        if (omitted == nullptr) {
            m_omittedEntities.push_back(std::make_unique<COmittedEntity>(pattern.GetId(), 0));
            omitted = m_omittedEntities.back().get();
        }
        for (unsigned id : outside) {
            omitted->AddOmittedId(id);
            CMachHoleMachining::ForEachMember(pattern, [id](CTavEntity& member, const rxyzcoord_record&) {
                if (static_cast<unsigned>(member.GetId()) == id)
                    member.SetSelected(0);
            });
        }
    }
    return true;
}

void CHoleCommands::PickOmission(const rxyzcoord_record& click)
{
    namespace d = detail_HoleCommands;
    rxyzcoord_record point = click;
    bool several = false;
    CTavEntity* entity = EntityUnderCursor(point, several);
    if (entity == nullptr) {
        Repeat(0);
        return;
    }
    if (entity->GetType() != ENTITY_POINT_PATTERN) {
        Repeat(d::kImproperObject);
        return;
    }
    CTavEntity* member = entity->EntityAt(point, m_host.PickAperture());
    if (member == nullptr) {
        Repeat(0);
        return;
    }
    COmittedEntity* omitted = OmittedOf(entity->GetId());
    if (omitted == nullptr) {
        m_omittedEntities.push_back(std::make_unique<COmittedEntity>(entity->GetId(), 0));
        omitted = m_omittedEntities.back().get();
    }
    omitted->AddOmittedId(static_cast<unsigned>(member->GetId()));
    member->SetSelected(0);
    m_host.Redraw();
    // The next hole to leave out is counted to 3 again, while the end of the selection finds step
    // 2 and finishes the operation.
    m_nStep = 2;
}

// The first call after picking moves from step 0 to 2 and stops there if holes are to be left out;
// the next call then finishes. If the question does not arise or is answered No, the same call
// finishes. At step 1, between the two corners of a window, nothing happens.
void CHoleCommands::CompleteSelection()
{
    namespace d = detail_HoleCommands;
    if (m_nCommand == -1)
        return;
    if (m_nStep == 0) {
        m_nStep = 2;
        // Only a picked pattern of several holes has holes to leave out.
        int most = 0;
        for (const auto& selected : m_selectedEntities)
            if (CTavEntity* picked = m_host.Drawing().FindById(selected->GetEntityId())) {
                int members = 0;
                CMachHoleMachining::ForEachMember(*picked, [&members](CTavEntity&, const rxyzcoord_record&) {
                    ++members;
                });
                // The largest pattern decides, not the total: two patterns of one hole give 1 and
                // no question, while patterns of 1 and 4 holes give 4.
                most = std::max(most, members);
            }
        if (most > 1 && m_host.Decide(platform::QuestionOf(d::kOmitQuestion))) {
            m_host.SetInputMode(2);
            m_host.SetPrompt(d::kPromptOmit);
            return;
        }
    }
    if (m_nStep == 2) {
        FinishOperation();
        return;
    }
    if (m_nStep == 3 && m_pModifiedOperation != nullptr)
        Commit(nullptr, m_pModifiedOperation, CurrentTool());
}

// When modifying, mode 3 goes back to the tool step, mode 1 exchanges the picked holes and commits
// without a sheet, and mode 2 shares the sheet with new operations. A new operation is owned by
// created until Commit takes it; operation is a plain pointer to whichever object is worked on.
void CHoleCommands::FinishOperation()
{
    CTavDefaults* defaults = m_host.Defaults().FindDefaults(holecmd::DefaultsKind(m_nCommand));
    const bool modifying = m_bModifyOperation != 0 && m_pModifiedOperation != nullptr;
    if (modifying)
        m_nCurrentToolNumber = m_pModifiedOperation->GetToolNumber();
    if (modifying && m_nSelectionMode == 3) {
        // The tool step commits the operation with the tool chosen, or
        // ends the command after Cancel.
        AcquireOperationTool();
        return;
    }
    CToolData* tool = CurrentTool();
    if (tool == nullptr) {
        End();
        return;
    }
    CEntityList& drawing = m_host.Drawing();
    std::unique_ptr<CMachiningData> created;
    CMachHoleMachining* operation = m_pModifiedOperation;
    const holekinds::HoleKind* kind = holekinds::Find(m_nCommand);
    if (!modifying) {
        // The hole library's own row holds the factory the kind's descriptor
        // is given: the commands need no registration to have run.
        if (kind == nullptr) {
            End();
            return;
        }
        created = kind->factory.make();
        opkind::NewOperationSource source;
        source.previous = m_host.Operations().FindLastOperationOfType(m_nCommand, m_nCurrentToolNumber);
        source.defaults = defaults;
        source.tool = tool;
        source.workSetUp = &m_host.WorkSetUp();
        kind->factory.initialise(*created, source);
        operation = dynamic_cast<CMachHoleMachining*>(created.get());
    }
    if (modifying && m_nSelectionMode == 1) {
        // The old picks are passed with 0 while the operation still holds them, and the new ones
        // with 1 after the exchange. Once SetEntityLists has run, the old ones could no longer be
        // reached through the operation.
        operation->ReferencePickedEntities(drawing, 0);
        operation->SetEntityLists(m_selectedEntities, m_omittedEntities, &drawing);
        operation->ReferencePickedEntities(drawing, 1);
        Commit(nullptr, operation, tool);
        return;
    }
    if (modifying && m_nSelectionMode != 2)
        return;
    HoleSheetArgs args;
    args.commandId = m_nCommand;
    args.inchUnits = m_host.InchUnits();
    args.defaults = defaults;
    args.workSetUp = &m_host.WorkSetUp();
    // This pointer lasts until PlaceAxisHole asks for the stock again, which happens after the
    // sheet has closed.
    if (kind != nullptr && kind->sheetTakesBlank)
        args.blank = StockInFront();
    args.part = GetPartContour(drawing, 0);
    if (m_host.Sheets().EditHoleSheet(*operation, *tool, args) == 0) {
        created.reset();
        ClearSelection();
        End();
        m_host.Redraw();
        return;
    }
    // Must be read before the axis hole takes an id, because RemoveEntity compares the counter
    // with it.
    const unsigned nextIdBefore = drawing.GetNextId();
    int placedId = 0;
    if (!modifying) {
        if (m_bAxisHolePending != 0) {
            PlaceAxisHole();
            // Kept in a local because Commit clears the selection before its result is looked at.
            // A pending axis hole means that no pattern was picked, so an entry found here is the
            // hole just placed.
            placedId = m_selectedEntities.empty() ? 0 : m_selectedEntities.back()->GetEntityId();
        }
        m_bAxisHolePending = 0;
        operation->SetEntityLists(m_selectedEntities, m_omittedEntities, &drawing);
        operation->ReferencePickedEntities(drawing, 1);
    } else {
        operation->ClearPickedObjects();
    }
    // Every kind goes to the commit, also with the boring sheet's pick
    // flag and for centre drilling: nothing else would keep the operation.
    if (!created) {
        Commit(nullptr, operation, tool);
        return;
    }
    // An operation whose toolpath was refused takes its axis hole with it.
    if (Commit(std::move(created), nullptr, tool) == 0 && placedId != 0)
        detail_HoleCommands::RemoveEntity(drawing, placedId, nextIdBefore);
}

OperationCommitState CHoleCommands::CommitState()
{
    OperationCommitState s;
    s.operations = &m_host.Operations();
    s.workSetUp = &m_host.WorkSetUp();
    s.drawing = &m_host.Drawing();
    s.insertPositionId = m_nInsertPositionId;
    s.modifyOperation = m_bModifyOperation;
    s.modifiedOperationId = m_nModifiedOperationId;
    s.modifyMode = m_nSelectionMode;
    return s;
}

int CHoleCommands::Commit(std::unique_ptr<CMachiningData> operation, CMachiningData* modified,
                          CToolData* tool)
{
    // The fields are copied before OnEnded resets them; in the other order CommitOperation would
    // be told that nothing is being modified. The modified pointer is an argument of its own, so
    // it survives the reset of m_pModifiedOperation.
    OperationCommitState state = CommitState();
    OnEnded();
    const int result = CommitOperation(state, m_host, std::move(operation), modified, tool);
    ClearSelection();
    return result;
}
