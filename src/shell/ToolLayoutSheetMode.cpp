#include "shell/ToolLayoutSheetMode.h"

#include "documents/ToolLayoutPages.h"
#include "documents/ui/CPrintSelectionDlg.h"
#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "machining/framework/cl/CCLCircular.h"
#include "machining/framework/cl/CCLRecord.h"
#include "machining/framework/cl/CCLRecordList.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/holes/OperationContextDisplay.h"
#include "platform/base/ErrorLog.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/QPainterDeviceContext.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODockPane.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVOView.h"
#include "platform/ui/CommandIds.h"
#include "simulation/control/SimulationController.h"
#include "simulation/settings/SimulationSettings.h"
#include "tools/model/CToolData.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <cmath>
#include <ctime>

void ToolLayoutSheetState::ClearStepping()
{
    current = nullptr;
    currentKind = 0;
    currentTool = nullptr;
    currentId = 0;
    step = 0;
    stock.clear();
}

namespace detail_toollayoutsheetmode {

constexpr int kOperation = CMachiningBase::KIND_OPERATION;
constexpr int kSingleMotion = CMachiningBase::KIND_SINGLE_MOTION;

layoutsheetmode::SelectionRunner g_selectionRunner;
layoutsheetmode::OutputRunner g_outputRunner;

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

// Makes the item current: a single motion with the tool in effect at it, an
// operation with its tool and the stock before it.
void MakeCurrent(ToolLayoutSheetState& state, const COperationList& list, CMachiningBase* item)
{
    state.current = item;
    state.currentId = item->GetId();
    if (item->GetKind() == kSingleMotion) {
        state.currentKind = kSingleMotion;
        state.currentTool = list.GetToolAtOperation(item->GetId());
        state.stock.clear();
    } else {
        state.currentKind = kOperation;
        state.currentTool = list.FindTool(item->GetToolNumber());
        state.stock = StockBefore(list, item);
    }
}

// The current item found again by its id (the sequence may have changed
// since it was made current); none when it is gone.
void Refresh(ToolLayoutSheetState& state, const COperationList& list)
{
    CMachiningBase* item = state.currentId != 0 ? list.FindOperation(state.currentId) : nullptr;
    if (item == nullptr)
        state.ClearStepping();
    else
        MakeCurrent(state, list, item);
}

LayoutSheetItem BuildItem(CTAVODoc& doc, CMachiningBase* item, CToolData* tool, const LayoutShape& stock)
{
    LayoutSheetItem out;
    if (item == nullptr)
        return out;
    COperationList& list = doc.m_OperationList;
    out.id = item->GetId();
    out.name = item->GetName();
    out.kind = COperationList::IsOperation(*item) ? 0 : item->GetMotionType();
    out.selected = item->IsSelected() != 0;
    out.position = std::to_string(list.GetItemPosition(item)) + " of " + std::to_string(list.GetSequence().size());
    out.tool = tool ? tool->GetToolId() : std::string("UNKNOWN");
    rxyzcoord_record at = item->GetStartPosition();
    if (auto* op = dynamic_cast<CMachiningData*>(item)) {
        out.stock = stock;
        out.contour = ShapeOf(&op->GetContour());
        out.toolpath = ToolpathOf(*op, at);
    }
    out.toolX = at.x;
    out.toolY = at.y;
    if (tool != nullptr) {
        out.hasTool = true;
        tool->DeleteOutline();
        tool->BuildOutline();
        for (auto& e : tool->GetOutline().Entities())
            AppendShape(out.toolOutline, e.get(), at.x, at.y);
    }
    return out;
}

std::vector<PrintSelectionEntry> SelectionEntries(const COperationList& list)
{
    std::vector<PrintSelectionEntry> entries;
    for (const auto& item : list.GetSequence())
        entries.push_back(PrintSelectionEntry{item->GetId(), item->GetName(),
                                              COperationList::IsOperation(*item) ? 0 : item->GetMotionType(),
                                              item->IsSelected() != 0});
    return entries;
}

LayoutColours ColoursOf(CTAVOView& view)
{
    simulation::SimulationController* controller = view.GetSimulationController();
    const simulation::SimulationSettings settings =
        controller ? controller->GetSettings() : simulation::SimulationSettings::Load();
    LayoutColours colours;
    colours.blank = settings.blankColour;
    colours.part = settings.partColour;
    colours.toolpath = layoutsheet::ToolpathColour(settings.toolPathColour);
    return colours;
}

// The blank, the part and the notice of the sheet from the document.
void PrepareSheet(CTAVOView& view, CTAVODoc& doc)
{
    CToolLayoutSheet& sheet = view.LayoutSheet().sheet;
    CEntityList& drawing = doc.m_EntityList;
    // The reserved copy of the blank, else the user's blank.
    CTavEntity* blank = drawing.GetReservedBlank();
    sheet.SetBlank(ShapeOf(blank ? blank : drawing.GetBlankContour()));
    sheet.SetPart(ShapeOf(PartContour(drawing)));
    sheet.SetPartName(doc.m_WorkSetUp.m_strPartName);
    sheet.SetColours(ColoursOf(view));
    // The blank is asked for first; the notice is drawn in the view, not boxed.
    if (drawing.CountContours(CEntityList::LAYER_BLANK) == 0)
        sheet.SetNotice(platform::LoadString(40523));
    else if (drawing.CountContours(CEntityList::LAYER_PART) == 0)
        sheet.SetNotice(platform::LoadString(40522));
    else
        sheet.SetNotice(std::string());
}

void Repaint(CTAVOView& view)
{
    view.m_nStatusOperationId = view.LayoutSheet().currentId;
    view.Invalidate();
    if (auto* frame = dynamic_cast<CMainFrame*>(GetFrameServices()))
        frame->UpdateAllCommandUI();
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
void Step(CTAVOView& view, bool forward)
{
    CTAVODoc* doc = view.GetDocument();
    if (doc == nullptr || !layoutsheetmode::IsShown(view))
        return;
    ToolLayoutSheetState& state = view.LayoutSheet();
    COperationList& list = doc->m_OperationList;
    Refresh(state, list);
    if (forward) {
        CMachiningBase* next = state.current ? list.GetNextOperation(state.current) : list.GetFirstOperation();
        if (next == nullptr)
            return;
        ++state.step;
        MakeCurrent(state, list, next);
    } else {
        CMachiningBase* previous = state.current ? list.GetPreviousOperation(state.current) : nullptr;
        if (previous == nullptr) {
            state.ClearStepping();
        } else {
            --state.step;
            MakeCurrent(state, list, previous);
        }
    }
    Repaint(view);
}

}  // namespace detail_toollayoutsheetmode

namespace layoutsheetmode {

bool IsShown(const CTAVOView& view) { return view.m_nCommandGroup == cmd::kToolLayoutSheet; }

void OnToolLayoutSheet(CTAVOView& view)
{
    CTAVODoc* doc = view.GetDocument();
    if (doc == nullptr)
        return;
    if (!doc->m_bMachineSelected) {
        platform::ShowMessageId(50287, platform::MB_OK);
        return;
    }
    if (view.GetWorkingMode() == cmd::kModeToolpath) {
        platform::ShowMessageId(50292, platform::MB_OK);
        return;
    }
    auto* frame = dynamic_cast<CMainFrame*>(GetFrameServices());
    if (frame != nullptr) {
        frame->EnableMainMenuItems(0);
        frame->EnableEntryBar(0);
    }
    // A command in progress ends: its rubber band and prompts belong to the drawing.
    if (view.IsCommandActive())
        view.OnDone();
    ToolLayoutSheetState& state = view.LayoutSheet();
    view.m_bAxis = 0;
    state.ClearStepping();
    double maxX = -99999.999, maxY = -99999.999, minX = 99999.999, minY = 99999.999;
    doc->m_EntityList.GetExtents(maxX, maxY, minX, minY, 0);
    state.sheet.SetWorldFromExtents(minX, maxX, std::max(std::fabs(maxY), std::fabs(minY)));
    view.m_nCurrentCommand = cmd::kToolLayoutSheet;
    view.m_nCommandGroup = cmd::kToolLayoutSheet;
    state.shownOperationBefore = view.m_nStatusOperationId;
    if (frame != nullptr) {
        state.dockPaneShown = frame->GetBottomPane() && frame->GetBottomPane()->isVisible() ? 1 : 0;
        frame->ShowToolLayoutBar(true);
    }
    detail_toollayoutsheetmode::Repaint(view);
}

void OnNextOperation(CTAVOView& view) { detail_toollayoutsheetmode::Step(view, true); }

void OnPreviousOperation(CTAVOView& view) { detail_toollayoutsheetmode::Step(view, false); }

void OnCloseToolLayoutSheet(CTAVOView& view)
{
    if (!IsShown(view))
        return;
    ToolLayoutSheetState& state = view.LayoutSheet();
    CTAVOFrameServices* services = GetFrameServices();
    if (services != nullptr)
        services->EnableEntryBar(1);
    view.m_nCurrentCommand = -1;
    view.m_nCommandGroup = -1;
    // The axis display is on after the sheet, whatever it was before.
    view.m_bAxis = 1;
    state.ClearStepping();
    view.m_nStatusOperationId = state.shownOperationBefore;
    if (auto* frame = dynamic_cast<CMainFrame*>(services)) {
        frame->ShowToolLayoutBar(false);
        frame->EnableMainMenuItems(1);
        frame->SetWorkingMode(view.GetWorkingMode(), 0);
        if (frame->GetBottomPane())
            frame->GetBottomPane()->setVisible(state.dockPaneShown != 0);
        frame->UpdateAllCommandUI();
    }
    view.Invalidate();
}

LayoutSheetItem CurrentItem(CTAVOView& view)
{
    ToolLayoutSheetState& state = view.LayoutSheet();
    CTAVODoc* doc = view.GetDocument();
    if (doc == nullptr)
        return {};
    detail_toollayoutsheetmode::Refresh(state, doc->m_OperationList);
    if (state.current == nullptr)
        return {};
    return detail_toollayoutsheetmode::BuildItem(*doc, state.current, state.currentTool, state.stock);
}

void DrawToolLayoutSheet(CTAVOView& view)
{
    CTAVODoc* doc = view.GetDocument();
    // The picture under the sheet is an empty frame; the sheet is drawn over it.
    view.PrepareForDrawing();
    view.GetOpenGL()->PostDrawing();
    platform::DeviceContext* dc = view.GetDrawingDC();
    const platform::Size client = view.ClientSize();
    if (doc == nullptr || dc == nullptr || client.cx <= 0 || client.cy <= 0)
        return;
    if (CTAVOFrameServices* services = GetFrameServices())
        services->EnableEntryBar(0);
    detail_toollayoutsheetmode::PrepareSheet(view, *doc);
    ToolLayoutSheetState& state = view.LayoutSheet();
    const LayoutSheetItem item = CurrentItem(view);
    state.sheet.DrawCell(*dc, platform::Rect{0, 0, client.cx - 1, client.cy - 1},
                         state.current ? &item : nullptr, false, true, false);
}

int PrintSelected(CTAVOView& view, QPagedPaintDevice& device, bool preview)
{
    namespace d = detail_toollayoutsheetmode;
    CTAVODoc* doc = view.GetDocument();
    if (doc == nullptr)
        return 0;
    ToolLayoutSheetState& state = view.LayoutSheet();
    COperationList& list = doc->m_OperationList;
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
    d::PrepareSheet(view, *doc);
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
            d::MakeCurrent(printing, list, item);
            items.push_back(d::BuildItem(*doc, item, printing.currentTool, printing.stock));
        }
        std::vector<const LayoutSheetItem*> cells;
        for (const auto& item : items)
            cells.push_back(&item);
        state.sheet.DrawPrintPage(dc, page, maxWidth, mode, cells, "Generated By TAVOturn 8.01", date);
    }
    return static_cast<int>(pages.size());
}

void OnPrintToolLayoutSheet(CTAVOView& view)
{
    namespace d = detail_toollayoutsheetmode;
    CTAVODoc* doc = view.GetDocument();
    if (doc == nullptr)
        return;
    ToolLayoutSheetState& state = view.LayoutSheet();
    COperationList& list = doc->m_OperationList;
    CPrintSelectionDlg ask(d::SelectionEntries(list), state.allSelected, state.operationsPerPage, &view);
    if ((d::g_selectionRunner ? d::g_selectionRunner(ask) : ask.DoModal()) == platform::IDCANCEL)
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
    PrintSheet(view, action);
}

void PrintSheet(CTAVOView& view, int action)
{
    namespace d = detail_toollayoutsheetmode;
    const bool preview = action == CPrintSelectionDlg::Preview;
    const auto print = [&view, preview](QPagedPaintDevice& device) { return PrintSelected(view, device, preview); };
    if (d::g_outputRunner)
        d::g_outputRunner(action, print);
    else
        d::RunOutput(action, print, &view, view.LayoutSheet().operationsPerPage);
}

void SetPrintRunners(SelectionRunner selection, OutputRunner output)
{
    detail_toollayoutsheetmode::g_selectionRunner = std::move(selection);
    detail_toollayoutsheetmode::g_outputRunner = std::move(output);
}

std::string TipText(CTAVOView& view, const platform::Point& client)
{
    CTAVODoc* doc = view.GetDocument();
    if (doc == nullptr)
        return {};
    ToolLayoutSheetState& state = view.LayoutSheet();
    LayoutTipRecord record;
    record.coordinateKind = doc->m_WorkSetUp.m_nProgramMode == 1 ? 2 : 1;
    LayoutSheetItem item;
    int toolNumber = 0;
    if (IsShown(view)) {
        detail_toollayoutsheetmode::Refresh(state, doc->m_OperationList);
        const double ratio = view.devicePixelRatioF();
        if (state.current == nullptr ||
            !state.sheet.DeviceToWorld(static_cast<int>(client.x * ratio), static_cast<int>(client.y * ratio),
                                       record.x, record.y))
            return {};
        record.pickDistance = view.m_dAperture * ratio / std::max(state.sheet.Scale(), 1e-12);
        item = CurrentItem(view);
        toolNumber = state.currentTool ? state.currentTool->nToolNumber : state.current->GetToolNumber();
    } else {
        const OperationContextState* shown = view.m_operationContext.get();
        CMachiningBase* shownItem = nullptr;
        if (shown != nullptr)
            shownItem = shown->shownOperation ? shown->shownOperation : shown->shownMotion;
        if (shownItem == nullptr)
            return {};
        rxyzcoord_record at{};
        view.LPtoUC(client, &at, 0);
        record.x = at.x;
        record.y = at.y;
        record.pickDistance = view.m_dPickDistance;
        ToolLayoutSheetState shownState;
        detail_toollayoutsheetmode::MakeCurrent(shownState, doc->m_OperationList, shownItem);
        CToolData* tool = shown->shownTool ? shown->shownTool : shownState.currentTool;
        item = detail_toollayoutsheetmode::BuildItem(*doc, shownItem, tool, shownState.stock);
        toolNumber = tool ? tool->nToolNumber : shownItem->GetToolNumber();
    }
    if (const CToolData* tool = doc->m_OperationList.FindTool(toolNumber))
        record.toolText = tool->GetToolId();
    else
        platform::WriteErrorLog("TAVOView", 12188, "Tool not found.");
    const LayoutElement element = CToolLayoutSheet::ElementAt(item, record.x, record.y, record.pickDistance);
    return element.kind == LayoutElement::None ? std::string() : CToolLayoutSheet::ElementText(item, element, record);
}

}  // namespace layoutsheetmode
