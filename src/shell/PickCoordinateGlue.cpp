#include "shell/PickCoordinateGlue.h"

#include <QPointer>
#include <QTimer>
#include <memory>
#include <utility>

#include "commands/PickedPoints.h"
#include "commands/ui/CSelectedPointsDlg.h"
#include "machining/framework/ui/CMachLocationSheet.h"
#include "platform/base/Object.h"
#include "shell/CTAVOView.h"
#include "platform/ui/CommandIds.h"
#include "shell/ViewCommandHost.h"

namespace detail_PickCoordinateGlue {

using pickcoordinateglue::Resume;

// The running command's state; the view's end of the command deletes it,
// which closes the dialog and resumes a waiting sheet.
class Session : public platform::Object {
public:
    explicit Session(CTAVOView& view) : m_view(&view) {}
    ~Session() override
    {
        if (m_dialog) {
            // The dialog may be running the Done that ends the command: it
            // goes once that has returned.
            m_dialog->hide();
            m_dialog->deleteLater();
        }
        if (m_sheet && m_resume && m_view) {
            auto sheet = std::make_shared<std::unique_ptr<CMachLocationSheet>>(std::move(m_sheet));
            QPointer<CTAVOView> view = m_view;
            Resume resume = std::move(m_resume);
            const std::vector<rxyzcoord_record> points = m_points.Points();
            QTimer::singleShot(0, view, [view, sheet, resume, points] {
                if (view)
                    resume(*view, std::move(*sheet), points);
            });
        }
    }

    QPointer<CTAVOView> m_view;
    CPickedPointList m_points;
    QPointer<CSelectedPointsDlg> m_dialog;
    std::unique_ptr<CMachLocationSheet> m_sheet;
    Resume m_resume;
};

Session* RunningSession(CTAVOView& view)
{
    if (view.m_nCurrentCommand != pickcoordinateglue::kPickCoordinate)
        return nullptr;
    return dynamic_cast<Session*>(view.m_pDoneObject.get());
}

// Near the top right corner of the main window, 50 pixels in and down.
void PlaceDialog(CSelectedPointsDlg& dialog, CTAVOView& view)
{
    QWidget* top = view.window();
    if (top == nullptr)
        return;
    const QRect area = top->geometry();
    dialog.adjustSize();
    dialog.move(area.right() - 50 - dialog.width(), area.top() + 50);
}

// The command's start: the point list, the dialog, and the sheet that waits.
void Begin(CTAVOView& view, std::unique_ptr<CMachLocationSheet> sheet, Resume resume)
{
    view.OnDone();
    view.Invalidate();
    view.StartCommand(pickcoordinateglue::kPickCoordinate, 1, view.m_nCommandGroup, true, 50241);
    view.m_bPickBoxHidden = 1;
    auto session = std::make_unique<Session>(view);
    session->m_sheet = std::move(sheet);
    session->m_resume = std::move(resume);
    auto* dialog = new CSelectedPointsDlg(session->m_points, &view);
    dialog->setWindowFlag(Qt::Tool);
    dialog->setModal(false);
    QPointer<CTAVOView> target = &view;
    dialog->m_onDone = [target] {
        if (target)
            target->OnCommand(cmd::kDone);
    };
    dialog->InitDialog();
    PlaceDialog(*dialog, view);
    dialog->show();
    session->m_dialog = dialog;
    view.m_pDoneObject = std::move(session);
    view.CommandHost().m_bObjectsSelected = 1;
    view.CommandHost().ShowPrompt(50171);
}

}  // namespace detail_PickCoordinateGlue

namespace pickcoordinateglue {

namespace d = detail_PickCoordinateGlue;

void StartPickCoordinate(CTAVOView& view) { d::Begin(view, nullptr, {}); }

void PickCoordinateStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* /*dc*/,
                        int /*kind*/)
{
    // Every click is one more point: the command stays at its first step.
    view.m_nStep = 0;
    d::Session* session = d::RunningSession(view);
    if (session == nullptr)
        return;
    CPickedPoint& record = session->m_points.Add(point.x, point.y);
    if (session->m_dialog)
        session->m_dialog->AddPoint(record);
}

void AwaitPoints(CTAVOView& view, std::unique_ptr<CMachLocationSheet> sheet, Resume resume)
{
    // Without a parent the waiting sheet has one owner only, whatever
    // happens to the view meanwhile.
    if (sheet)
        sheet->setParent(nullptr, sheet->windowFlags());
    auto kept = std::make_shared<std::unique_ptr<CMachLocationSheet>>(std::move(sheet));
    QTimer::singleShot(0, &view, [&view, kept, resume = std::move(resume)]() mutable {
        d::Begin(view, std::move(*kept), std::move(resume));
    });
}

CPickedPointList* RunningPointList(CTAVOView& view)
{
    d::Session* session = d::RunningSession(view);
    return session != nullptr ? &session->m_points : nullptr;
}

CSelectedPointsDlg* RunningDialog(CTAVOView& view)
{
    d::Session* session = d::RunningSession(view);
    return session != nullptr ? session->m_dialog.data() : nullptr;
}

}  // namespace pickcoordinateglue
