/*
 * Implements profile threading as a two-step view command, plus the contour option settings.
 * Starting the command clears the picked ids and sets up the entry bar; step 1 stores the id of a
 * picked contour, and step 2 takes a radius, adds two offset copies to the drawing and ends the
 * command. The option handlers read and write switches kept on the view, and the dialog also sets
 * the shared chaining tolerance.
 */
#include "shell/SmallDrawingCommands.h"

#include <memory>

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

// The contour offset by (side * r) as a new drawing entity of the command.
void AddOffsetCopy(CEntityList& drawing, const CContour& source, double r, int side)
{
    std::unique_ptr<CTavEntity> copy = source.Clone();
    auto* contour = dynamic_cast<CContour*>(copy.get());
    if (contour == nullptr)
        return;
    // The side changes only the sign of the offsets, not of the radius: r 0.8 and side -1 pass
    // -0.8, -0.8 and 0.8.
    contour->OffsetForMachining(1, side * r, side * r, r, -1);
    drawing.AddEntityForCommand(std::move(copy), kProfileThreading, 0, 1, 0xFFFFFF, 0);
}

}  // namespace detail_SmallDrawingCommands

namespace smalldrawing {

namespace d = detail_SmallDrawingCommands;

void OnProfileThreading(CTAVOView& view)
{
    view.StartCommand(d::kProfileThreading, 1, 4);
    CTAVOApp::NoteCommandStart(1, d::kProfileThreading);
    // A pick left from an earlier command must not be taken as the contour.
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
            // The view advances the step before the next input, so going back from 1 to 0 makes
            // the next point a contour pick again.
            view.m_nStep -= 1;
            return;
        }
        CEntryBar& bar = view.CommandHost().EntryBar();
        bar.SetPromptText("Specify tool nose radius");
        bar.ShowValueEntry();
        // Step 2 looks the contour up again by this id, so no entity pointer is held between
        // inputs.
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
    // The typed radius arrives as the x of the point.
    const double r = point.x;
    auto* contour = view.m_PickedIds.empty()
                        ? nullptr
                        : dynamic_cast<CContour*>(drawing.FindById(static_cast<int>(view.m_PickedIds.front())));
    if (contour != nullptr) {
        d::AddOffsetCopy(drawing, *contour, r, -1);
        d::AddOffsetCopy(drawing, *contour, r, 1);
    }
    // Reached even when the contour was not found; the command then ends without adding anything.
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

}  // namespace smalldrawing
