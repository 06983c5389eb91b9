#include "shell/ViewCommandHost.h"

#include <QMetaObject>
#include <QScreen>

#include <algorithm>

#include "commands/CompletionTable.h"
#include "commands/LayerCopyCommands.h"
#include "commands/ui/CCornerOptionsDlg.h"
#include "shell/CMainFrame.h"
#include "shell/CNCProgramEditCtrl.h"
#include "commands/ui/CSelectLayerDlg.h"
#include "machining/framework/operations/CMachiningData.h"
#include "platform/base/MessageService.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVOView.h"

int& ViewCommandHost::Step() { return view_.m_nStep; }

int ViewCommandHost::CurrentCommand() const { return view_.m_nCurrentCommand; }

CEntityList* ViewCommandHost::Drawing()
{
    CTAVODoc* doc = view_.GetDocument();
    return doc ? &doc->Job().Drawing() : nullptr;
}

void ViewCommandHost::Done() { view_.OnDone(); }

void ViewCommandHost::Invalidate() { view_.Invalidate(); }

void ViewCommandHost::SetRubberBand(int kind, const rxyzcoord_record& anchor)
{
    view_.m_nRubberBand = kind;
    view_.m_ptAnchor = anchor;
    view_.m_TempLine.SetStartPoint(anchor.x, anchor.y, anchor.z);
    view_.m_TempLine.SetEndPoint(anchor.x, anchor.y, anchor.z);
    view_.RefreshCommandOverlay();
}

CCommandHost::SnapSettings ViewCommandHost::Snaps() const
{
    SnapSettings s;
    s.snap = view_.m_bSnap;
    s.grid = view_.m_bGrid;
    s.gridSpacing = view_.m_dGridSize;
    s.end = view_.m_bSnapToEnd;
    s.mid = view_.m_bSnapToMid;
    s.centre = view_.m_bSnapToCenter;
    s.intersection = view_.m_bSnapToIntersection;
    s.gridPoint = view_.m_bSnapToGrid;
    s.aperture = view_.m_dPickDistance;
    return s;
}

// A command's first mark replaces what an earlier command left marked; its
// later marks are added (up to four).
void ViewCommandHost::MarkPoint(const rxyzcoord_record& p)
{
    if (markCommand_ != view_.m_nCurrentCommand || view_.m_nStep <= 1 || view_.m_nStep < markStep_)
        view_.m_nMarkCount = 0;
    markCommand_ = view_.m_nCurrentCommand;
    markStep_ = view_.m_nStep;
    if (view_.m_nMarkCount < 4)
        view_.m_ptMark[view_.m_nMarkCount++] = p;
    view_.m_nMarkShape = 0;
    view_.RefreshCommandOverlay();
}

void ViewCommandHost::ClearMarkedPoints()
{
    view_.m_nMarkCount = 0;
    markCommand_ = -1;
    view_.RefreshCommandOverlay();
}

void ViewCommandHost::ShowSelectObject(const std::vector<CTavEntity*>& candidates)
{
    view_.ShowSelectObject(candidates);
}

void ViewCommandHost::SetInputMode(int mode) { view_.SetInputMode(mode); }

unsigned ViewCommandHost::SelectionColour() const
{
    return static_cast<unsigned>(CTAVOView::GetSelectedObjectColor());
}

void ViewCommandHost::SyncDiameterMode()
{
    const CTAVODoc* doc = view_.GetDocument();
    if (doc == nullptr || doc->GetDocumentKind() != CTAVODoc::KIND_JOB)
        bar_.SetDiameterFactor(0);
    else
        bar_.SetDiameterFactor(doc->Job().XFactor() > 1.5 ? 2 : 1);
}

CCoordinateEdit::Target ViewCommandHost::MakeTarget()
{
    // The work set-up may have changed the mode since the label was shown.
    SyncDiameterMode();
    CCoordinateEdit::Target target;
    target.dispatch = [this](const rxyzcoord_record& p) {
        view_.DispatchPickedPoint(p, view_.GetDrawingDC(), 1);
    };
    target.command = view_.m_nCurrentCommand;
    target.step = view_.m_nStep;
    target.z = view_.GetOpenGL()->GetCurrentZ();
    target.endSelection = [this]() {
        return completions::EndSelection(*this, view_.GetDrawingDC(), view_.IsInStep());
    };
    target.done = [this]() {
        view_.OnDone();
        view_.Invalidate();
    };
    return target;
}

int ViewCommandHost::TypeChar(unsigned ch)
{
    constexpr unsigned kEnter = 13;
    const CCoordinateEdit::Target target = MakeTarget();
    const int taken = ch == kEnter ? edit_.OnEnterKey(target) : edit_.OnChar(ch, target);
    // The entry bar shows the edit's text.
    bar_.Notify();
    return taken;
}

// ---- edit commands ------------------------------------------------------------------

ViewCommandHost::ViewCommandHost(CTAVOView& view) : view_(view) {}

ViewCommandHost::~ViewCommandHost() = default;

int ViewCommandHost::GetInputMode() const { return view_.GetInputMode(); }

platform::DeviceContext* ViewCommandHost::DrawingDC() { return view_.GetDrawingDC(); }

int ViewCommandHost::ChooseLayer(int commandId, int& layerId, int& useProperties)
{
    CEntityList* drawing = Drawing();
    if (drawing == nullptr)
        return 0;
    CSelectLayerDlg dialog(&view_, layercopy::ListedLayers(*drawing, commandId), commandId);
    if (dialog.DoModal() != platform::IDOK)
        return 0;
    layerId = dialog.m_nLayerId;
    useProperties = dialog.m_bUseProperties;
    return 1;
}

void ViewCommandHost::ShowOptions(int commandId, bool show)
{
    // One dialog at a time: a new start replaces the one of the last command.
    if (options_ && (!show || options_->CommandId() != commandId)) {
        options_->hide();
        options_.reset();
    }
    if (!show)
        return;
    if (!options_) {
        options_ = std::make_unique<CCornerOptionsDlg>(&view_, *this, commandId);
        options_->setModal(false);
        // A title bar with the command's name and nothing to close it by:
        // the options go when the command ends.
        options_->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    }
    options_->InitDialog();
    // Placed before it is shown as well: a window manager takes a window in
    // where it first asks to be and may place a later move its own way.
    PlaceOptions();
    options_->show();
    PlaceOptions();
    // The dialog shows its field focused: it has the keyboard. Once the
    // menu that started the command has closed, or that menu's window
    // would take the keyboard back.
    CCornerOptionsDlg* shown = options_.get();
    QMetaObject::invokeMethod(shown, [shown] { shown->TakeKeyboard(); }, Qt::QueuedConnection);
}

void ViewCommandHost::PlaceOptions()
{
    // Beside the drawing, not over it: on the NC program's window when that
    // is shown, else at the top right of the main window.
    auto* frame = dynamic_cast<CMainFrame*>(view_.window());
    if (frame == nullptr || !options_)
        return;
    options_->adjustSize();
    QPoint place;
    QWidget* program = frame->GetNCProgramEdit();
    if (program != nullptr && program->isVisible())
        place = program->mapToGlobal(QPoint(0, 0));
    else
        place = frame->mapToGlobal(QPoint(frame->width() - options_->frameGeometry().width(), 50));
    // Wholly on the screen, whatever part of it the main window stands on.
    if (QScreen* screen = frame->screen()) {
        const QRect room = screen->availableGeometry();
        const QSize size = options_->frameGeometry().size();
        place.setX(std::clamp(place.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width())));
        place.setY(std::clamp(place.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height())));
    }
    options_->move(place);
    options_->raise();
}

void ViewCommandHost::EntitiesChanged(const std::vector<unsigned>& ids)
{
    CTAVODoc* doc = view_.GetDocument();
    if (doc == nullptr || ids.empty())
        return;
    const std::vector<std::uint32_t> list(ids.begin(), ids.end());
    COperationList& operations = doc->Job().Operations();
    for (CMachiningBase* item = operations.GetFirstOperation(); item != nullptr;
         item = operations.GetNextOperation(item))
        if (auto* data = dynamic_cast<CMachiningData*>(item))
            if (data->IsInIdList(list))
                data->SetValidationState(1);
}
