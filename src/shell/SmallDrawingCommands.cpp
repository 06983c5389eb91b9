#include "shell/SmallDrawingCommands.h"

#include <memory>

#include "curves/ui/CEnterTextDlg.h"
#include "geometry/contour/Contour.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/math/MathCore.h"
#include "platform/base/DeviceContext.h"
#include "platform/base/MessageService.h"
#include "shell/CContourSettingDlg.h"
#include "shell/CTAVOApp.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVOView.h"
#include "platform/ui/CommandIds.h"
#include "shell/ViewCommandHost.h"
#include "shell/ViewDrawingTools.h"

namespace detail_SmallDrawingCommands {

constexpr int kProfileThreading = 20359;
constexpr int kLabel = 20091;

// The contour offset by (side * r) as a new drawing entity of the command.
void AddOffsetCopy(CEntityList& drawing, const CContour& source, double r, int side)
{
    std::unique_ptr<CTavEntity> copy = source.Clone();
    auto* contour = dynamic_cast<CContour*>(copy.get());
    if (contour == nullptr)
        return;
    contour->OffsetForMachining(1, side * r, side * r, r, -1);
    drawing.AddEntityForCommand(std::move(copy), kProfileThreading, 0, 1, 0xFFFFFF, 0);
}

// The label's far corner: the text's extent on the drawing's screen from the
// near corner, one widest character per letter across and one line up.
rxyzcoord_record LabelCorner(CTAVOView& view, const rxyzcoord_record& p, platform::DeviceContext* dc,
                             const std::string& text)
{
    platform::DeviceContext* metrics = dc != nullptr ? dc : view.GetDrawingDC();
    int charWidth = 8;
    int lineHeight = 16;
    if (metrics != nullptr) {
        const platform::Size w = metrics->GetTextExtent("W");
        if (w.cx > 0)
            charWidth = w.cx;
        if (w.cy > 0)
            lineHeight = w.cy;
    }
    CPoint at;
    view.UCtoLP(p, &at);
    // Screen y grows downwards: one line up is a smaller y.
    at.x += static_cast<int>(text.size()) * charWidth;
    at.y -= lineHeight;
    rxyzcoord_record corner = p;
    view.LPtoUC(at, &corner, 0);
    corner.z = p.z;
    return corner;
}

}  // namespace detail_SmallDrawingCommands

namespace smalldrawing {

namespace d = detail_SmallDrawingCommands;

void OnProfileThreading(CTAVOView& view)
{
    view.StartCommand(d::kProfileThreading, 1, 4);
    CTAVOApp::NoteCommandStart(1, d::kProfileThreading);
    view.m_PickedIds.clear();
    CEntryBar& bar = view.CommandHost().EntryBar();
    bar.SetPromptText("Select contour");
    bar.EnablePointEntry(1);
    bar.EnableAbsoluteEntry(1);
    bar.EnablePolarEntry(0);
    bar.EnableRelativeEntry(0);
}

void ProfileThreadingStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext*, int kind)
{
    CTAVODoc* doc = view.GetDocument();
    if (doc == nullptr)
        return;
    CEntityList& drawing = doc->m_EntityList;
    if (view.m_nStep == 1) {
        CTavEntity* picked =
            drawing.PickEntity(point, view.m_dPickDistance, ENTITY_CONTOUR, 0, 0, 0, d::kProfileThreading);
        if (picked == nullptr || picked->GetType() != ENTITY_CONTOUR) {
            platform::ShowMessageId(40453, platform::MB_OK | platform::MB_ICONEXCLAMATION);
            view.m_nStep -= 1;
            return;
        }
        CEntryBar& bar = view.CommandHost().EntryBar();
        bar.SetPromptText("Specify tool nose radius");
        bar.ShowValueEntry();
        view.m_PickedIds.assign(1, static_cast<unsigned>(picked->GetId()));
        return;
    }
    if (view.m_nStep != 2)
        return;
    if (kind == 2) {
        platform::ShowMessageId(40073, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        view.m_nStep -= 1;
        return;
    }
    const double r = point.x;
    auto* contour = view.m_PickedIds.empty()
                        ? nullptr
                        : dynamic_cast<CContour*>(drawing.FindById(static_cast<int>(view.m_PickedIds.front())));
    if (contour != nullptr) {
        d::AddOffsetCopy(drawing, *contour, r, -1);
        d::AddOffsetCopy(drawing, *contour, r, 1);
    }
    view.Invalidate();
    view.OnDone();
}

void OnToggleRemoveLoopBack(CTAVOView& view) { view.m_bContourOption1 = view.m_bContourOption1 ? 0 : 1; }

void OnContourOptions(CTAVOView& view)
{
    CContourSettingDlg dialog(&view);
    dialog.m_dTolerance = GetChainingTolerance();
    dialog.m_bUpdateEndPoints = view.m_bContourOption2;
    dialog.m_bRemoveLoopBack = view.m_bContourOption1;
    if (drawtools::RunModalDialog(dialog) != platform::IDOK)
        return;
    SetChainingTolerance(dialog.m_dTolerance);
    view.m_bContourOption2 = dialog.m_bUpdateEndPoints;
    view.m_bContourOption1 = dialog.m_bRemoveLoopBack;
}

void StartLabel(CTAVOView& view) { view.StartCommand(d::kLabel, 1, 3, true, 50206); }

void LabelStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int)
{
    CTAVODoc* doc = view.GetDocument();
    if (doc == nullptr || view.m_nStep != 1) {
        view.OnDone();
        return;
    }
    view.m_ptAnchor = point;
    view.MarkPoint(point, 0, 20, 0xFFFFFF);
    view.m_nMarkCount = 1;
    view.m_nMarkShape = 0;
    view.m_ptMark[0] = point;
    view.CommandHost().ShowPrompt(50139);
    CEnterTextDlg dialog(&view);
    if (drawtools::RunModalDialog(dialog) == platform::IDOK) {
        const rxyzcoord_record corner = d::LabelCorner(view, point, dc, dialog.m_strText);
        doc->m_EntityList.AddLabel(dialog.m_strText, view.m_ptAnchor, corner);
    }
    // The marker goes the way it came: drawn again in XOR.
    if (platform::DeviceContext* drawing = dc != nullptr ? dc : view.GetDrawingDC()) {
        const int mode = drawing->SetROP2(platform::R2_XORPEN);
        view.MarkPoint(point, 0, 20, 0xFFFFFF);
        drawing->SetROP2(mode);
    }
    view.m_nMarkCount = 0;
    view.OnDone();
}

}  // namespace smalldrawing
