/*
 * Collects points into a temporary polyline, or takes a picked contour, and adds a curve fitted
 * through its vertices to the drawing. FitCurveStep builds the polyline in the host's temporary
 * entities, and the completions hand it to AddFittedCurve through FitFromPolyline. FitContourStep
 * calls AddFittedCurve directly. The command id chooses between a NURBS spline and a fitted
 * contour on both paths.
 */
#include "commands/FitCurveCommands.h"

#include <memory>

#include "commands/CEntryBar.h"
#include "commands/CommandHost.h"
#include "geometry/contour/CTavSpline.h"
#include "geometry/contour/Contour.h"
#include "geometry/drawing/CUndoRecord.h"
#include "geometry/edit/CCurveFitter.h"
#include "platform/base/MessageService.h"

namespace detail_FitCurveCommands {

// COLORREF keeps red in the lowest byte, so 0x00FFFF is red plus green, which gives yellow, and
// 0x0000FF is pure red.
constexpr platform::COLORREF kYellow = 0x00FFFF;
constexpr platform::COLORREF kRed = 0x0000FF;

// The first contour among the temporary entities is taken as the polyline. The host's list owns
// it, so the pointer is dead after RemoveAll.
CContour* Polyline(CCommandHost& host)
{
    for (auto& e : host.m_tempEntities.Entities())
        if (auto* c = dynamic_cast<CContour*>(e.get()))
            return c;
    return nullptr;
}

}  // namespace detail_FitCurveCommands

namespace fitcurve {

namespace df = detail_FitCurveCommands;

void FitCurveStep(CCommandHost& host, rxyzcoord_record point, platform::DeviceContext* /*dc*/,
                  int /*kind*/)
{
    CContour* polyline = df::Polyline(host);
    // Also starts afresh when the step is higher but the polyline is gone, since there would be
    // nothing to add a line to.
    if (host.Step() <= 1 || polyline == nullptr) {
        host.m_tempEntities.RemoveAll();
        auto line = std::make_unique<CContour>();
        line->SetColor(df::kYellow);
        line->SetLayerId(host.Drawing()->GetCurrentLayerId());
        host.m_tempEntities.Append(std::move(line));
        host.m_firstPoint = point;
        host.Step() = 1;
        host.EntryBar().SetPrompt(50001);
        host.EntryBar().SetReferencePoint(point.x, point.y, point.z);
        host.SetRubberBand(1, point);
        return;
    }
    polyline->AddLine(CLineRecord{host.m_firstPoint, point}, 0, 1, df::kYellow);
    host.m_secondPoint = point;
    // Two lines mean three points: A, B and C give the lines AB and BC, and only then is the
    // selection marked as present.
    if (polyline->GetMemberList().GetCount() >= 2)
        host.m_bObjectsSelected = 1;
    // Held at 1 so that the next point arrives as step 2 and extends the polyline instead of
    // replacing it.
    host.Step() = 1;
    host.m_firstPoint = point;
    host.EntryBar().SetReferencePoint(point.x, point.y, point.z);
    host.SetRubberBand(1, point);
    host.Invalidate();
}

// The new curve belongs to a local pointer until it is moved into the drawing, so a failed fit
// frees it on return.
int AddFittedCurve(CEntityList& drawing, CContour& source, int commandId)
{
    if (commandId == kNurbsFit) {
        auto spline = std::make_unique<CTavSpline>();
        if (spline->FitNurbsThroughContour(source, 6) == 0)
            return 0;
        spline->SetZ(drawing.GetDrawingZ());
        return drawing.AddOnCurrentLayer(std::move(spline), kNurbsFit) != 0 ? 1 : 0;
    }
    auto curve = std::make_unique<CContour>();
    CCurveFitter fitter;
    // Prompts with an id go through the message table, those with id 0 carry their own text; the
    // user's answer goes back to the fitter.
    fitter.tell = [](const CGeometryPrompt& prompt) {
        return prompt.id != 0 ? platform::ShowMessageId(prompt.id, prompt.type)
                              : platform::ShowMessageIdAlt(prompt.text, prompt.type);
    };
    if (fitter.FitContour(&source, curve.get()) == 0)
        return 0;
    rxyzcoord_record start{};
    if (curve->GetStartPoint(start))
        curve->SetStartAt(start);
    curve->SetZ(drawing.GetDrawingZ());
    return drawing.AddContour(std::move(curve), kFitCurve, 0, 1, df::kRed, 1) != 0 ? 1 : 0;
}

int FitFromPolyline(CCommandHost& host, int commandId)
{
    CContour* polyline = df::Polyline(host);
    if (polyline == nullptr)
        return 0;
    if (AddFittedCurve(*host.Drawing(), *polyline, commandId) == 0) {
        // The points stay, so the user can go on or end the command.
        platform::ShowMessageId(40577, platform::MB_OK);
        return 0;
    }
    // Cleared only after the fit, which reads the polyline; the pointer must not be used below
    // this line.
    host.m_tempEntities.RemoveAll();
    host.Invalidate();
    host.Done();
    return 1;
}

void FitContourStep(CCommandHost& host, rxyzcoord_record point, platform::DeviceContext* /*dc*/,
                    int /*kind*/)
{
    const int commandId = host.CurrentCommand();
    CEntityList& drawing = *host.Drawing();
    CTavEntity* picked = drawing.PickEntity(point, host.Aperture(), ENTITY_CONTOUR, 0, 0, 0, 0);
    if (picked == nullptr) {
        host.Step() = 0;
        return;
    }
    auto* contour = dynamic_cast<CContour*>(picked);
    if (contour == nullptr) {
        platform::ShowMessageId(50079, platform::MB_OK);
        host.Step() = 0;
        return;
    }
    // A failed fit makes nothing and says nothing more than the fitting did.
    const int made = AddFittedCurve(drawing, *contour, commandId);
    // Only a failed NURBS fit skips the redraw. The command ends either way, unlike a missed pick,
    // which resets the step.
    if (made == 1 || commandId != kNurbsFit)
        host.Invalidate();
    host.Done();
}

void CompleteFitCurve(CCommandHost& host, platform::DeviceContext* /*dc*/)
{
    // The id is fixed by the completion, not read from the running command as in FitContourStep.
    FitFromPolyline(host, kFitCurve);
}

void CompleteNurbsFit(CCommandHost& host, platform::DeviceContext* /*dc*/)
{
    FitFromPolyline(host, kNurbsFit);
}

}  // namespace fitcurve
