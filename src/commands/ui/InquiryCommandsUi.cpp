/*
 * Runs the two inquiries on the drawing, listing one picked object or measuring between two
 * points. Both start through StartMeasure, which ends the running command and resets the step, and
 * then bring up the view's single list page. Their step handlers fill that page, keeping the first
 * point in the host between calls. After a result the step goes back to 0, so the same command
 * takes the next pick or pair of points without being started again.
 */
#include "commands/ui/InquiryCommandsUi.h"

#include <string>

#include "commands/CEntryBar.h"
#include "commands/CommandHost.h"
#include "commands/DraggedObject.h"
#include "commands/Selection.h"
#include "commands/ViewCommands.h"
#include "commands/ui/CTAVOListPage.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/drawing/CLayer.h"
#include "geometry/entities/CTavEntity.h"
#include "platform/base/DeviceContext.h"
#include "commands/ui/GeometryCommandIds.h"
#include "platform/ui/CommandRegistry.h"

namespace detail_inquirycommandsui {

constexpr int kEditGroup = 4;
constexpr int kPickInput = 1;
constexpr int kLineRubberBand = 1;

// Ends what runs (a rubber band is wiped first) and waits for picks.
bool StartMeasure(CommandContext& context, int id, unsigned prompt, int group)
{
    // The services are checked before anything is changed, so a false result leaves the running
    // command as it was. After a true result the callers use the host and the inquiry view without
    // testing them again.
    CCommandHost* host = context.Service<CCommandHost>();
    CDraggedObject* view = context.Service<CDraggedObject>();
    if (host == nullptr || view == nullptr || context.Service<CInquiryView>() == nullptr)
        return false;
    // The value -1 means no command or no rubber band. The test stands ahead of SetCurrentCommand
    // because it asks about the command being replaced.
    if (context.CurrentCommand() != -1 && context.RubberBand() != -1)
        context.Invalidate();
    // Done has to come before the new id is set, otherwise it would end the inquiry that is just
    // starting.
    context.Done();
    context.SetCurrentCommand(id);
    context.SetLastCommand(id);
    host->Step() = 0;
    view->ErasePickBox();
    view->DrawPickBox();
    host->SetInputMode(kPickInput);
    context.SetCommandGroup(group);
    context.SetPrompt(prompt);
    return true;
}

// The page is prepared for its mode and the job's X factor first, so it comes to the front already
// set up.
void ShowListPage(CInquiryView& view, bool distance)
{
    view.ListPage().Prepare(distance, view.DiameterFactor());
    view.ShowListPage(distance ? "Distance" : "List");
}

void OnList(CommandContext& context)
{
    // Passes the present command group back in, so List leaves the group unchanged, whereas
    // Distance switches to kEditGroup.
    if (StartMeasure(context, viewcommands::kList, 50185, context.CommandGroup()))
        ShowListPage(*context.Service<CInquiryView>(), false);
}

void ListStep(CommandContext& context, rxyzcoord_record p, platform::DeviceContext* dc, int)
{
    CCommandHost* host = context.Service<CCommandHost>();
    CInquiryView* view = context.Service<CInquiryView>();
    if (host == nullptr || view == nullptr)
        return;
    selection::PickRule rule;
    rule.typeMask = view->WorkingMode() == 1 ? 0x408 : 0;
    rule.keep = [](CTavEntity& e) { return e.GetId() != 99999; };
    rule.nothingMessage = 40032;
    rule.typeMessage = 40032;
    // The point is stored only while no entity is chosen yet. A pick that goes on over several
    // calls thus keeps the point it began with, and FillListPage gets that point instead of the
    // latest p.
    if (host->m_pChosenEntity == nullptr)
        host->m_firstPoint = p;
    CTavEntity* e = selection::PickOne(*host, p, rule);
    // Reset ahead of the null test, so a miss also leaves the command waiting for a fresh pick.
    host->Step() = 0;
    if (e == nullptr)
        return;
    CEntityList* drawing = context.Service<CEntityList>();
    // A missing drawing or an unknown layer does not stop the listing; the layer name is then
    // passed as an empty string.
    CLayer* layer = drawing ? drawing->GetLayer(e->GetLayerId()) : nullptr;
    CTAVOListPage& page = view->ListPage();
    // Both lists are emptied only once an object has been found, so a miss keeps the previous
    // listing on the page.
    page.ResetList(CListPageInterface::IDC_LIST_FIRST);
    page.ResetList(CListPageInterface::IDC_LIST_SECOND);
    e->FillListPage(page, layer ? layer->GetName() : std::string(), host->m_firstPoint, view->PickDistance(), dc,
                    static_cast<platform::COLORREF>(host->SelectionColour()));
    page.m_pListedObject = e;
    context.Invalidate();
}

void OnDistance(CommandContext& context)
{
    if (!StartMeasure(context, viewcommands::kDistance, 50037, kEditGroup))
        return;
    CEntryBar& bar = context.Service<CCommandHost>()->EntryBar();
    bar.EnablePointEntry(1);
    bar.EnableAbsoluteEntry(1);
    ShowListPage(*context.Service<CInquiryView>(), true);
}

void DistanceStep(CommandContext& context, rxyzcoord_record p, platform::DeviceContext*, int)
{
    CCommandHost* host = context.Service<CCommandHost>();
    CInquiryView* view = context.Service<CInquiryView>();
    if (host == nullptr || view == nullptr)
        return;
    CTAVOListPage& page = view->ListPage();
    // Step 1 is the first point: it clears the old result and starts the rubber band. Any other
    // step is taken as the second point, which finishes the measurement.
    if (host->Step() == 1) {
        context.SetPrompt(50006);
        host->m_firstPoint = p;
        page.ResetList(CListPageInterface::IDC_LIST_FIRST);
        view->HideDistance();
        host->SetRubberBand(kLineRubberBand, p);
        context.Invalidate();
        return;
    }
    host->m_secondPoint = p;
    // The rubber band is ended before the measured line is shown, so the line takes its place.
    view->EndRubberBand();
    view->ShowDistance(host->m_firstPoint, p);
    context.SetPrompt(50037);
    // Back to 0, so the next point counts as a first point again and starts a new measurement.
    host->Step() = 0;
    page.ResetList(CListPageInterface::IDC_LIST_FIRST);
    for (const auto& [name, value] : viewcommands::DistanceRows(host->m_firstPoint, p, page.m_nYFactor))
        page.AddRow(CListPageInterface::IDC_LIST_FIRST, name, value);
    host->m_bObjectsSelected = 1;
    view->SetEntryCommand(viewcommands::kDistance);
    context.Invalidate();
}

// Off in the Toolpath mode, where nothing of the drawing shows.
void NotInToolpathMode(const UpdateUIContext& c, CmdUI& ui)
{
    // Only ever disables: in other modes the item keeps the state it already had.
    if (c.workingMode == commandrules::kModeToolpath)
        ui.Enable(false);
}

}  // namespace detail_inquirycommandsui

void inquiryui::RegisterInquiryCommands(CommandRegistry& registry)
{
    using namespace detail_inquirycommandsui;
    constexpr unsigned kJob = menuplace::kJobMenu;
    // List picks an object and therefore goes without the snap marker, while Distance takes points
    // and keeps it.
    registry.Add(CommandRegistration{cmd::kList, "List", &OnList, &ListStep, kSnapInGeometryMode,
                                     &NotInToolpathMode, kInputNoSnapMarker}
                     .InMenu({kJob, "&View", "Li&st", 80})
                     .OnToolbar({toolbarplace::kViewBar, 80, "List"}));
    // Distance draws its line dotted, in the colour of picked objects.
    ViewRules dotted;
    dotted.dottedRubberBand = true;
    registry.Add(CommandRegistration{cmd::kDistance, "Distance", &OnDistance, &DistanceStep, kSnapInGeometryMode,
                                     &NotInToolpathMode}
                     .WithRules(dotted)
                     .InMenu({kJob, "&View", "&Distance", 90}));
}
