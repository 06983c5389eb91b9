#include "commands/ui/PickCoordinateUi.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <utility>

#include "commands/CEntryBar.h"
#include "commands/CommandHost.h"
#include "commands/PickedPoints.h"
#include "commands/ui/CSelectedPointsDlg.h"
#include "machining/framework/ui/CMachLocationSheet.h"
#include "platform/base/Object.h"
#include "commands/ui/GeometryCommandIds.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/OfferedWindows.h"

namespace detail_pickcoordinateui {

using pickcoordinateui::Resume;

constexpr int kPointInput = 1;
constexpr unsigned kPromptStart = 50241;
constexpr unsigned kPromptPick = 50171;

// The running command's state; the view's end of the command deletes it,
// which closes the dialog and resumes a waiting sheet.
class Session : public platform::Object {
public:
    explicit Session(QWidget* view) : m_view(view) {}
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
            Resume resume = std::move(m_resume);
            const std::vector<rxyzcoord_record> points = m_points.Points();
            QTimer::singleShot(0, m_view.data(), [sheet, resume, points] { resume(std::move(*sheet), points); });
        }
    }

    QPointer<QWidget> m_view;
    CPickedPointList m_points;
    QPointer<CSelectedPointsDlg> m_dialog;
    std::unique_ptr<CMachLocationSheet> m_sheet;
    Resume m_resume;
};

Session* RunningSession(CommandContext& context)
{
    if (context.CurrentCommand() != cmd::kPickCoordinate)
        return nullptr;
    CPickCoordinateView* view = context.Service<CPickCoordinateView>();
    return view != nullptr ? dynamic_cast<Session*>(view->KeptUntilDone()) : nullptr;
}

// Near the top right corner of the main window, 50 pixels in and down.
void PlaceDialog(CSelectedPointsDlg& dialog, QWidget* view)
{
    QWidget* top = view != nullptr ? view->window() : nullptr;
    if (top == nullptr)
        return;
    const QRect area = top->geometry();
    dialog.adjustSize();
    dialog.move(area.right() - 50 - dialog.width(), area.top() + 50);
}

// The command's start: the point list, the dialog, and the sheet that waits.
void Begin(CommandContext& context, std::unique_ptr<CMachLocationSheet> sheet, Resume resume)
{
    CPickCoordinateView* view = context.Service<CPickCoordinateView>();
    CCommandHost* host = context.Service<CCommandHost>();
    if (view == nullptr || host == nullptr)
        return;
    context.Done();
    context.Invalidate();
    context.StartCommand(cmd::kPickCoordinate, kPointInput, context.CommandGroup(), true, kPromptStart);
    view->HidePickBox();
    QWidget* parent = context.DialogParent();
    auto session = std::make_unique<Session>(parent);
    session->m_sheet = std::move(sheet);
    session->m_resume = std::move(resume);
    auto* dialog = new CSelectedPointsDlg(session->m_points, parent);
    dialog->setWindowFlag(Qt::Tool);
    dialog->setModal(false);
    QPointer<QWidget> target = parent;
    CommandContext* running = &context;
    dialog->m_onDone = [target, running] {
        if (target)
            running->Done();
    };
    dialog->InitDialog();
    PlaceDialog(*dialog, parent);
    dialog->show();
    session->m_dialog = dialog;
    view->KeepUntilDone(std::move(session));
    host->m_bObjectsSelected = 1;
    context.SetPrompt(kPromptPick);
}

void StartPickCoordinate(CommandContext& context) { Begin(context, nullptr, {}); }

void PickCoordinateStep(CommandContext& context, rxyzcoord_record point, platform::DeviceContext* /*dc*/,
                        int /*kind*/)
{
    // Every click is one more point: the command stays at its first step.
    if (CCommandHost* host = context.Service<CCommandHost>())
        host->Step() = 0;
    Session* session = RunningSession(context);
    if (session == nullptr)
        return;
    CPickedPoint& record = session->m_points.Add(point.x, point.y);
    if (session->m_dialog)
        session->m_dialog->AddPoint(record);
}

// The picking for a machining locations sheet as the registry offers it.
class LocationPointPicking : public CLocationPointPicking {
public:
    void AwaitPoints(CommandContext& context, std::unique_ptr<CMachLocationSheet> sheet, Resume resume) override
    {
        pickcoordinateui::AwaitPoints(context, std::move(sheet), std::move(resume));
    }
};

}  // namespace detail_pickcoordinateui

namespace pickcoordinateui {

namespace d = detail_pickcoordinateui;

void RegisterPickCoordinateCommand(CommandRegistry& registry)
{
    static d::LocationPointPicking picking;
    registry.AddService<CLocationPointPicking>(picking);
    registry.Add(CommandRegistration{cmd::kPickCoordinate, "Pick coordinate", &d::StartPickCoordinate,
                                     &d::PickCoordinateStep, kSnapInGeometryMode, nullptr}
                     .InMenu({menuplace::kJobMenu, "&View", "Pick &coordinate", 100}));
}

void AwaitPoints(CommandContext& context, std::unique_ptr<CMachLocationSheet> sheet, Resume resume)
{
    // Without a parent the waiting sheet has one owner only, whatever
    // happens to the view meanwhile.
    if (sheet)
        sheet->setParent(nullptr, sheet->windowFlags());
    auto kept = std::make_shared<std::unique_ptr<CMachLocationSheet>>(std::move(sheet));
    CommandContext* running = &context;
    QTimer::singleShot(0, context.DialogParent(), [running, kept, resume = std::move(resume)]() mutable {
        d::Begin(*running, std::move(*kept), std::move(resume));
    });
}

CPickedPointList* RunningPointList(CommandContext& context)
{
    d::Session* session = d::RunningSession(context);
    return session != nullptr ? &session->m_points : nullptr;
}

CSelectedPointsDlg* RunningDialog(CommandContext& context)
{
    d::Session* session = d::RunningSession(context);
    return session != nullptr ? session->m_dialog.data() : nullptr;
}

}  // namespace pickcoordinateui
