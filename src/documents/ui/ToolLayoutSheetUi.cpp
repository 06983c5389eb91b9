#include "documents/ui/ToolLayoutSheetUi.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <utility>

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "documents/ToolLayoutPages.h"
#include "documents/ui/CPrintSelectionDlg.h"
#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "job/CJob.h"
#include "machining/framework/cl/CCLCircular.h"
#include "machining/framework/cl/CCLRecord.h"
#include "machining/framework/cl/CCLRecordList.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/kinds/OperationKinds.h"
#include "machining/framework/operations/COperationList.h"
#include "platform/base/DeviceContext.h"
#include "platform/base/ErrorLog.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "documents/ui/DocumentCommandIds.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/QPainterDeviceContext.h"
#include "simulation/selection/OperationSelection.h"
#include "platform/ui/ViewSheet.h"
#include "tools/model/CToolData.h"

void ToolLayoutSheetState::ClearStepping()
{
    current = nullptr;
    currentKind = 0;
    currentTool = nullptr;
    currentId = 0;
    step = 0;
    stock.clear();
}

namespace detail_ToolLayoutSheetUi {

constexpr int kOperation = CMachiningBase::KIND_OPERATION;
constexpr int kSingleMotion = CMachiningBase::KIND_SINGLE_MOTION;

toollayoutsheetui::SelectionRunner g_selectionRunner;
toollayoutsheetui::OutputRunner g_outputRunner;

double Degrees(double cx, double cy, double x, double y)
{
    double a = std::atan2(y - cy, x - cx) * 57.29577951308232;
    return a < 0.0 ? a + 360.0 : a;
}

void AppendShape(LayoutShape& shape, CTavEntity* entity, double dx, double dy)
{
    if (entity == nullptr || entity->IsDeleted())
        return;
    if (auto* line = dynamic_cast<CTavLine*>(entity)) {
        LayoutSegment s;
        s.x1 = line->StartPoint().x + dx;
        s.y1 = line->StartPoint().y + dy;
        s.x2 = line->EndPoint().x + dx;
        s.y2 = line->EndPoint().y + dy;
        shape.push_back(s);
    } else if (auto* arc = dynamic_cast<CTavArc*>(entity)) {
        const arctype_record& a = arc->GetArcData();
        LayoutSegment s;
        s.kind = LayoutSegment::Arc;
        s.cx = a.cx + dx;
        s.cy = a.cy + dy;
        s.radius = a.radius;
        const double factor = a.unit == 1 ? 1.0 : 57.29577951308232;
        s.start = a.start_angle * factor;
        s.end = a.end_angle * factor;
        shape.push_back(s);
    } else if (auto* contour = dynamic_cast<CContour*>(entity)) {
        // Nested contours are walked the same way.
        for (auto& member : contour->GetMemberList().Entities())
            AppendShape(shape, member.get(), dx, dy);
    }
}

LayoutShape ShapeOf(CTavEntity* entity)
{
    LayoutShape shape;
    AppendShape(shape, entity, 0.0, 0.0);
    return shape;
}

CTavEntity* PartContour(CEntityList& drawing)
{
    for (auto& e : drawing.Entities())
        if (!e->IsDeleted() && e->GetType() == ENTITY_CONTOUR && e->GetLayerId() == CEntityList::LAYER_PART)
            return e.get();
    return nullptr;
}

// The operation's toolpath from its start position; the machining start
// (where the first feed motion begins) becomes the tool's position.
LayoutShape ToolpathOf(CMachiningData& op, rxyzcoord_record& machiningStart)
{
    LayoutShape path;
    rxyzcoord_record position = op.GetStartPosition();
    machiningStart = position;
    bool feedSeen = false;
    CCLRecordList& list = op.SelectMainToolpath();
    for (std::size_t i = 0; i < list.GetCount(); ++i) {
        CCLRecord* record = list.GetAt(i);
        const rxyzcoord_record end = record->ComputeEndPoint(position);
        const int type = record->GetType();
        LayoutSegment s;
        s.x1 = position.x;
        s.y1 = position.y;
        s.x2 = end.x;
        s.y2 = end.y;
        if (type == 13 || type == 36 || type == 14) {
            s.kind = type == 14 ? LayoutSegment::Rapid : LayoutSegment::Line;
            path.push_back(s);
        } else if (auto* arc = dynamic_cast<CCLCircular*>(record)) {
            const rxyzcoord_record c = arc->GetCentre();
            s.kind = LayoutSegment::Arc;
            s.cx = c.x;
            s.cy = c.y;
            s.radius = std::hypot(end.x - c.x, end.y - c.y);
            const double from = Degrees(c.x, c.y, position.x, position.y);
            const double to = Degrees(c.x, c.y, end.x, end.y);
            s.start = arc->GetDirection() == 1 ? to : from;
            s.end = arc->GetDirection() == 1 ? from : to;
            // A record that ends where it starts is a full circle.
            if (std::fabs(s.end - s.start) < 0.00001) {
                s.start = 0.0;
                s.end = 360.0;
            }
            path.push_back(s);
        }
        if (!feedSeen && (s.kind == LayoutSegment::Line || s.kind == LayoutSegment::Arc) &&
            (type == 13 || type == 36 || type == 15)) {
            feedSeen = true;
            machiningStart = position;
        }
        position = end;
    }
    return path;
}

// The stock before an operation: the contour of the last machining
// operation before it, or the raw blank (empty) for the first.
LayoutShape StockBefore(const COperationList& list, const CMachiningBase* item)
{
    for (const CMachiningBase* p = list.GetPreviousOperation(item); p != nullptr; p = list.GetPreviousOperation(p))
        if (auto* op = dynamic_cast<const CMachiningData*>(p))
            return ShapeOf(&const_cast<CMachiningData*>(op)->GetContour());
    return {};
}

std::vector<PrintSelectionEntry> SelectionEntries(const COperationList& list)
{
    std::vector<PrintSelectionEntry> entries;
    for (const auto& item : list.GetSequence()) {
        PrintSelectionEntry entry{item->GetId(), item->GetName(),
                                  COperationList::IsOperation(*item) ? 0 : item->GetMotionType(),
                                  item->IsSelected() != 0};
        // The image of its kind, as the tree of the simulation's selection shows it.
        const auto* operation = dynamic_cast<const CMachiningData*>(item.get());
        if (COperationList::IsOperation(*item)) {
            const opkind::Descriptor* kind = operation ? opkind::Find(operation->GetOperationType()) : nullptr;
            if (kind != nullptr)
                entry.image = kind->simulationIndex;
        } else {
            entry.image = simulation::GetTreeImageIndex(simulation::kItemSingleMotion, item->GetMotionType());
        }
        entries.push_back(entry);
    }
    return entries;
}

bool IsShown(const CommandContext& context) { return context.CommandGroup() == cmd::kToolLayoutSheet; }

void Repaint(CommandContext& context, CToolLayoutSheetView& view)
{
    view.SetShownOperation(view.State().currentId);
    context.Invalidate();
    view.UpdateCommandStates();
}

std::string FooterDate()
{
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return CToolLayoutSheet::FooterDate(local);
}

void RunOutput(int action, const std::function<int(QPagedPaintDevice&)>& print, QWidget* parent, int mode)
{
    QPrinter printer;
    printer.setPageOrientation(mode == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (action == CPrintSelectionDlg::Preview) {
        QPrintPreviewDialog preview(&printer, parent);
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                         [&](QPrinter* device) { print(*device); });
        preview.exec();
        return;
    }
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() == QDialog::Accepted)
        print(printer);
}

// Next (forward) and Previous: the item after or before the current one
// becomes current. Before the first item the sheet shows the raw blank and
// the part again; after the last nothing changes.
void Step(CommandContext& context, bool forward)
{
    CJob* job = context.Service<CJob>();
    CToolLayoutSheetView* view = context.Service<CToolLayoutSheetView>();
    if (job == nullptr || view == nullptr || !IsShown(context))
        return;
    ToolLayoutSheetState& state = view->State();
    COperationList& list = job->Operations();
    toollayoutsheetui::Refresh(state, list);
    if (forward) {
        CMachiningBase* next = state.current ? list.GetNextOperation(state.current) : list.GetFirstOperation();
        if (next == nullptr)
            return;
        ++state.step;
        toollayoutsheetui::MakeCurrent(state, list, next);
    } else {
        CMachiningBase* previous = state.current ? list.GetPreviousOperation(state.current) : nullptr;
        if (previous == nullptr) {
            state.ClearStepping();
        } else {
            --state.step;
            toollayoutsheetui::MakeCurrent(state, list, previous);
        }
    }
    Repaint(context, *view);
}

void OnToolLayoutSheet(CommandContext& context)
{
    CJob* job = context.Service<CJob>();
    CToolLayoutSheetView* view = context.Service<CToolLayoutSheetView>();
    if (job == nullptr || view == nullptr)
        return;
    if (!job->MachineSelected()) {
        platform::ShowMessageId(50287, platform::MB_OK);
        return;
    }
    if (view->WorkingMode() == cmd::kModeToolpath) {
        platform::ShowMessageId(50292, platform::MB_OK);
        return;
    }
    view->DisableFrameMenus();
    // A command in progress ends: its rubber band and prompts belong to the drawing.
    if (view->CommandActive())
        context.Done();
    ToolLayoutSheetState& state = view->State();
    view->SetAxis(false);
    state.ClearStepping();
    double maxX = -99999.999, maxY = -99999.999, minX = 99999.999, minY = 99999.999;
    job->Drawing().GetExtents(maxX, maxY, minX, minY, 0);
    state.sheet.SetWorldFromExtents(minX, maxX, std::max(std::fabs(maxY), std::fabs(minY)));
    context.SetCurrentCommand(cmd::kToolLayoutSheet);
    context.SetCommandGroup(cmd::kToolLayoutSheet);
    state.shownOperationBefore = view->ShownOperation();
    view->ShowSheetBar(state.dockPaneShown);
    Repaint(context, *view);
}

void OnNextOperation(CommandContext& context) { Step(context, true); }

void OnPreviousOperation(CommandContext& context) { Step(context, false); }

void OnPrintToolLayoutSheet(CommandContext& context)
{
    CJob* job = context.Service<CJob>();
    CToolLayoutSheetView* view = context.Service<CToolLayoutSheetView>();
    if (job == nullptr || view == nullptr)
        return;
    ToolLayoutSheetState& state = view->State();
    COperationList& list = job->Operations();
    CPrintSelectionDlg ask(SelectionEntries(list), state.allSelected, state.operationsPerPage,
                           context.DialogParent());
    if ((g_selectionRunner ? g_selectionRunner(ask) : ask.DoModal()) == platform::IDCANCEL)
        return;
    state.allSelected = ask.AllSelected();
    state.operationsPerPage = ask.Mode();
    // The choice is kept in the sequence items, so with the document.
    for (const auto& entry : ask.Entries())
        if (CMachiningBase* item = list.FindOperation(entry.id))
            item->SetSelected(entry.selected ? 1 : 0);
    const int action = ask.GetAction();
    if (action == CPrintSelectionDlg::Done)
        return;
    toollayoutsheetui::PrintSheet(context, action);
}

void OffWhen(CmdUI& ui, bool condition)
{
    if (condition)
        ui.Enable(false);
}

void ToolLayoutSheetRule(const UpdateUIContext& c, CmdUI& ui) { ui.Enable(c.currentCommand != cmd::kToolLayoutSheet); }

void NextOperationRule(const UpdateUIContext& c, CmdUI& ui)
{
    if (!c.operationListEmpty)
        ui.Enable(c.shownOperation != c.lastOperationNumber);
}

void PreviousOperationRule(const UpdateUIContext& c, CmdUI& ui) { ui.Enable(c.shownOperation != 0); }

void NeedsJobRule(const UpdateUIContext& c, CmdUI& ui) { OffWhen(ui, !c.jobLoaded); }

// The tip over the shown sheet: the element of the drawn current item under
// the view's point; false off the drawn sheet or before the first step.
bool SheetTipPoint(CJob& job, CToolLayoutSheetView& view, const platform::Point& client, LayoutTipRecord& record,
                   LayoutSheetItem& item, int& toolNumber)
{
    ToolLayoutSheetState& state = view.State();
    toollayoutsheetui::Refresh(state, job.Operations());
    const double ratio = view.PixelRatio();
    if (state.current == nullptr ||
        !state.sheet.DeviceToWorld(static_cast<int>(client.x * ratio), static_cast<int>(client.y * ratio), record.x,
                                   record.y))
        return false;
    record.pickDistance = view.PickAperture() * ratio / std::max(state.sheet.Scale(), 1e-12);
    item = toollayoutsheetui::CurrentItem(job, state);
    toolNumber = state.currentTool ? state.currentTool->nToolNumber : state.current->GetToolNumber();
    return true;
}

// The tip over the operation preview: the previewed item as the sheet would
// draw it, at the drawing's point under the cursor.
bool PreviewTipPoint(CJob& job, CToolLayoutSheetView& view, const platform::Point& client, LayoutTipRecord& record,
                     LayoutSheetItem& item, int& toolNumber)
{
    CToolData* shownTool = nullptr;
    CMachiningBase* shownItem = view.PreviewedItem(shownTool);
    if (shownItem == nullptr)
        return false;
    const rxyzcoord_record at = view.WorldPoint(client);
    record.x = at.x;
    record.y = at.y;
    record.pickDistance = view.PickDistance();
    ToolLayoutSheetState shownState;
    toollayoutsheetui::MakeCurrent(shownState, job.Operations(), shownItem);
    CToolData* tool = shownTool ? shownTool : shownState.currentTool;
    item = toollayoutsheetui::BuildItem(job, shownItem, tool, shownState.stock);
    toolNumber = tool ? tool->nToolNumber : shownItem->GetToolNumber();
    return true;
}

std::string TipText(CommandContext& context, const platform::Point& client)
{
    CJob* job = context.Service<CJob>();
    CToolLayoutSheetView* view = context.Service<CToolLayoutSheetView>();
    if (job == nullptr || view == nullptr)
        return {};
    LayoutTipRecord record;
    record.coordinateKind = job->WorkSetUp().m_nProgramMode == 1 ? 2 : 1;
    LayoutSheetItem item;
    int toolNumber = 0;
    const bool found = IsShown(context) ? SheetTipPoint(*job, *view, client, record, item, toolNumber)
                                        : PreviewTipPoint(*job, *view, client, record, item, toolNumber);
    if (!found)
        return {};
    if (const CToolData* tool = job->Operations().FindTool(toolNumber))
        record.toolText = tool->GetToolId();
    else
        platform::WriteErrorLog("TAVOView", 12188, "Tool not found.");
    const LayoutElement element = CToolLayoutSheet::ElementAt(item, record.x, record.y, record.pickDistance);
    return element.kind == LayoutElement::None ? std::string() : CToolLayoutSheet::ElementText(item, element, record);
}

}  // namespace detail_ToolLayoutSheetUi

namespace toollayoutsheetui {

namespace d = detail_ToolLayoutSheetUi;

void MakeCurrent(ToolLayoutSheetState& state, const COperationList& list, CMachiningBase* item)
{
    state.current = item;
    state.currentId = item->GetId();
    if (item->GetKind() == d::kSingleMotion) {
        state.currentKind = d::kSingleMotion;
        state.currentTool = list.GetToolAtOperation(item->GetId());
        state.stock.clear();
    } else {
        state.currentKind = d::kOperation;
        state.currentTool = list.FindTool(item->GetToolNumber());
        state.stock = d::StockBefore(list, item);
    }
}

void Refresh(ToolLayoutSheetState& state, const COperationList& list)
{
    CMachiningBase* item = state.currentId != 0 ? list.FindOperation(state.currentId) : nullptr;
    if (item == nullptr)
        state.ClearStepping();
    else
        MakeCurrent(state, list, item);
}

LayoutSheetItem BuildItem(CJob& job, CMachiningBase* item, CToolData* tool, const LayoutShape& stock)
{
    LayoutSheetItem out;
    if (item == nullptr)
        return out;
    COperationList& list = job.Operations();
    out.id = item->GetId();
    out.name = item->GetName();
    out.kind = COperationList::IsOperation(*item) ? 0 : item->GetMotionType();
    out.selected = item->IsSelected() != 0;
    out.position = std::to_string(list.GetItemPosition(item)) + " of " + std::to_string(list.GetSequence().size());
    out.tool = tool ? tool->GetToolId() : std::string("UNKNOWN");
    rxyzcoord_record at = item->GetStartPosition();
    if (auto* op = dynamic_cast<CMachiningData*>(item)) {
        out.stock = stock;
        out.contour = d::ShapeOf(&op->GetContour());
        out.toolpath = d::ToolpathOf(*op, at);
    }
    out.toolX = at.x;
    out.toolY = at.y;
    if (tool != nullptr) {
        out.hasTool = true;
        tool->DeleteOutline();
        tool->BuildOutline();
        for (auto& e : tool->GetOutline().Entities())
            d::AppendShape(out.toolOutline, e.get(), at.x, at.y);
    }
    return out;
}

LayoutSheetItem CurrentItem(CJob& job, ToolLayoutSheetState& state)
{
    Refresh(state, job.Operations());
    if (state.current == nullptr)
        return {};
    return BuildItem(job, state.current, state.currentTool, state.stock);
}

void PrepareSheet(CJob& job, ToolLayoutSheetState& state, const LayoutColours& colours)
{
    CToolLayoutSheet& sheet = state.sheet;
    CEntityList& drawing = job.Drawing();
    // The reserved copy of the blank, else the user's blank.
    CTavEntity* blank = drawing.GetReservedBlank();
    sheet.SetBlank(d::ShapeOf(blank ? blank : drawing.GetBlankContour()));
    sheet.SetPart(d::ShapeOf(d::PartContour(drawing)));
    sheet.SetPartName(job.WorkSetUp().m_strPartName);
    sheet.SetColours(colours);
    // The blank is asked for first; the notice is drawn in the view, not boxed.
    if (drawing.CountContours(CEntityList::LAYER_BLANK) == 0)
        sheet.SetNotice(platform::LoadString(40523));
    else if (drawing.CountContours(CEntityList::LAYER_PART) == 0)
        sheet.SetNotice(platform::LoadString(40522));
    else
        sheet.SetNotice(std::string());
}

void CloseSheet(CommandContext& context)
{
    CToolLayoutSheetView* view = context.Service<CToolLayoutSheetView>();
    if (view == nullptr || !d::IsShown(context))
        return;
    ToolLayoutSheetState& state = view->State();
    view->EnableEntryBar(true);
    context.SetCurrentCommand(-1);
    context.SetCommandGroup(-1);
    // The axis display is on after the sheet, whatever it was before.
    view->SetAxis(true);
    state.ClearStepping();
    view->SetShownOperation(state.shownOperationBefore);
    view->HideSheetBar(state.dockPaneShown != 0);
    context.Invalidate();
}

int PrintSelected(CJob& job, ToolLayoutSheetState& state, const LayoutColours& colours, QPagedPaintDevice& device,
                  bool preview)
{
    COperationList& list = job.Operations();
    std::vector<std::int32_t> ids;
    for (const auto& item : list.GetSequence())
        if (item->IsSelected())
            ids.push_back(item->GetId());
    const int mode = state.operationsPerPage;
    const auto pages = layoutsheet::BuildPageList(mode, ids);
    platform::WriteErrorLog("TAVOView", __LINE__,
                            std::string(preview ? "OnPreparePrinting - preview" : "OnPreparePrinting - print") +
                                "  " + std::to_string(pages.size()));
    if (pages.empty())
        return 0;
    PrepareSheet(job, state, colours);
    device.setPageOrientation(mode == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter painter(&device);
    platform::QPainterDeviceContext dc(painter);
    const platform::Rect page{0, 0, painter.viewport().width() - 1, painter.viewport().height() - 1};
    // Cells are at most 180 mm wide, whatever the paper.
    const int maxWidth = device.widthMM() > 0 ? 180 * device.width() / device.widthMM() : page.Width();
    const std::string date = d::FooterDate();
    // Each printed item is made current in a state of its own: the view's
    // stepping stays where it was.
    ToolLayoutSheetState printing;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p > 0)
            device.newPage();
        platform::WriteErrorLog("TAVOView", __LINE__,
                                std::string(preview ? "preview" : "print") + "  " + std::to_string(p + 1));
        std::vector<LayoutSheetItem> items;
        for (std::int32_t id : pages[p]) {
            CMachiningBase* item = list.FindOperation(id);
            if (item == nullptr)
                continue;
            MakeCurrent(printing, list, item);
            items.push_back(BuildItem(job, item, printing.currentTool, printing.stock));
        }
        std::vector<const LayoutSheetItem*> cells;
        for (const auto& item : items)
            cells.push_back(&item);
        state.sheet.DrawPrintPage(dc, page, maxWidth, mode, cells, "Generated By TAVOturn 8.01", date);
    }
    return static_cast<int>(pages.size());
}

void PrintSheet(CommandContext& context, int action)
{
    CJob* job = context.Service<CJob>();
    CToolLayoutSheetView* view = context.Service<CToolLayoutSheetView>();
    if (job == nullptr || view == nullptr)
        return;
    const bool preview = action == CPrintSelectionDlg::Preview;
    ToolLayoutSheetState& state = view->State();
    const LayoutColours colours = view->Colours();
    const auto print = [job, &state, colours, preview](QPagedPaintDevice& device) {
        return PrintSelected(*job, state, colours, device, preview);
    };
    if (d::g_outputRunner)
        d::g_outputRunner(action, print);
    else
        d::RunOutput(action, print, context.DialogParent(), state.operationsPerPage);
}

void SetPrintRunners(SelectionRunner selection, OutputRunner output)
{
    d::g_selectionRunner = std::move(selection);
    d::g_outputRunner = std::move(output);
}

void RegisterToolLayoutSheetCommands(CommandRegistry& registry)
{
    using menuplace::kJobMenu;
    // The sheet is the one the view shows in place of its drawing.
    class Sheet : public CViewSheet {
    public:
        bool IsShown(const CommandContext& context) const override { return d::IsShown(context); }
        bool IsSheetCommand(int commandId) const override { return commandId == cmd::kToolLayoutSheet; }
        std::string TipText(CommandContext& context, const platform::Point& client) override
        {
            return d::TipText(context, client);
        }
        void Close(CommandContext& context) override { CloseSheet(context); }
        void Print(CommandContext& context, int action) override { PrintSheet(context, action); }
        void Draw(CommandContext& context, platform::DeviceContext& dc, const platform::Rect& area) override
        {
            CToolLayoutSheetView* view = context.Service<CToolLayoutSheetView>();
            CJob* job = context.Service<CJob>();
            if (view == nullptr || job == nullptr)
                return;
            // The sheet takes no typed entries.
            view->EnableEntryBar(false);
            ToolLayoutSheetState& state = view->State();
            PrepareSheet(*job, state, view->Colours());
            const LayoutSheetItem item = CurrentItem(*job, state);
            state.sheet.DrawCell(dc, area, state.current ? &item : nullptr, false, true, false);
        }
    };
    static Sheet sheet;
    registry.AddService<CViewSheet>(sheet);
    registry.Add(CommandRegistration{cmd::kToolLayoutSheet, "Tool layout sheet", &d::OnToolLayoutSheet, nullptr,
                                     kSnapInGeometryMode, &d::ToolLayoutSheetRule}
                     .InMenu({kJobMenu, "&NCprogram/&Documents", "Tool &layout sheet", 30}));
    // The sheet's toolbar; the shell keeps its separators.
    constexpr unsigned kSheetBar = toolbarplace::kLayoutSheetBar;
    registry.Add(CommandRegistration{cmd::kNextOperation, "Next operation of the tool layout sheet",
                                     &d::OnNextOperation, nullptr, kSnapInGeometryMode, &d::NextOperationRule}
                     .OnToolbar({kSheetBar, 0, "Next operation"}));
    registry.Add(CommandRegistration{cmd::kPreviousOperation, "Previous operation of the tool layout sheet",
                                     &d::OnPreviousOperation, nullptr, kSnapInGeometryMode,
                                     &d::PreviousOperationRule}
                     .OnToolbar({kSheetBar, 10, "Previous operation"}));
    registry.Add(CommandRegistration{cmd::kPrintToolLayoutSheet, "Print the tool layout sheet",
                                     &d::OnPrintToolLayoutSheet, nullptr, kSnapInGeometryMode, &d::NeedsJobRule}
                     .OnToolbar({kSheetBar, 30, "Print"}));
    registry.Add(CommandRegistration{cmd::kCloseToolLayoutSheet, "Close the tool layout sheet", &CloseSheet, nullptr,
                                     kSnapInGeometryMode, &commandrules::LeaveAlone}
                     .OnToolbar({kSheetBar, 50, "Close"}));
}

}  // namespace toollayoutsheetui
