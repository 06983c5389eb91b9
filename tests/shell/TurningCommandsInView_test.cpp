// The turning commands in the main view: the along-part command's dialog is
// opened on the operation, and only OK writes the fields back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>
#include <string>

#include "machining/turning/CMachMultipass.h"
#include "machining/turning/ui/CMultipassDlg.h"
#include "machining/turning/ui/TurningCommandsUi.h"
#include "platform/base/MessageService.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "shell/ShellTestFolders.h"
#include "shell/ViewCommandContext.h"
#include "tools/model/turning/CToolExtZeza.h"

namespace detail_TurningCommandsInView_test {

// Acts on the modal dialog once it is up (its loop runs the timer).
void OnModalDialog(std::function<void(CMultipassDlg&)> act)
{
    // Lives on the heap because it must outlast this call: the dialog it waits for opens only
    // later, inside EditOperation.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* dialog = dynamic_cast<CMultipassDlg*>(QApplication::activeModalWidget());
        // The cast gives null both when no modal widget is up and when it is of another type; the
        // timer then simply tries again 10 ms later.
        if (dialog == nullptr)
            return;
        // Stopped before acting so that the action runs only once, even if it lets further events
        // through. The deletion is deferred because the timer is still emitting the signal that
        // called this lambda.
        timer->stop();
        timer->deleteLater();
        act(*dialog);
    });
    timer->start();
}

}  // namespace detail_TurningCommandsInView_test

TEST(TurningCommandsInView, TheAlongPartDialogEditsTheOperationOnlyOnOk)
{
    using detail_TurningCommandsInView_test::OnModalDialog;
    ShellTestFolders folders;
    platform::ScopedRecordingMessages messages;
    CTAVODoc document;
    CTAVOView view;
    view.SetDocument(&document);

    CMachMultipass op;
    op.SetName("Along 1");
    op.m_dSafeApproachX = 1;
    op.m_dSafeApproachZ = 1;
    op.m_dTotalDepth = 3;
    op.m_dDepthOfCut = 1;
    op.m_dRoughCuttingSpeed = 200;
    op.m_dRoughFeedRate = 0.25;
    op.m_dFinishCuttingSpeed = 240;
    op.m_dFinishFeedRate = 0.1;
    op.m_nProcess = 5;
    op.m_dRetractDistance = 0.5;
    CToolExtZeza tool;
    TurningDialogArgs args;
    args.commandId = CMachMultipass::CONTOUR_TURN_ALONG_PART;
    args.editing = 1;

    std::string shownName;
    // Armed before EditOperation, which does not return until the dialog is closed. Capturing by
    // reference works because the action runs during that call, while the locals still exist.
    OnModalDialog([&](CMultipassDlg& dialog) {
        shownName = dialog.GetDlgItemText(6292);
        // The name is changed before Cancel, so the old name found afterwards shows that the edit
        // was discarded.
        dialog.SetDlgItemText(6292, "Along 2");
        dialog.PressButton(platform::IDCANCEL);
    });
    // The result tells the two endings apart: 0 after Cancel, 1 after OK.
    EXPECT_EQ(turningui::CommandsOf(view.Context())->EditOperation(CMachMultipass::CONTOUR_TURN_ALONG_PART, op, tool, args), 0);
    EXPECT_EQ(shownName, "Along 1");
    EXPECT_EQ(op.GetName(), "Along 1");

    OnModalDialog([&](CMultipassDlg& dialog) {
        dialog.SetDlgItemText(6292, "Along 2");
        // The depth starts at 3, so the 4.0 checked below can only have come from this field.
        dialog.SetDlgItemText(6160, "4");
        dialog.PressButton(platform::IDOK);
    });
    EXPECT_EQ(turningui::CommandsOf(view.Context())->EditOperation(CMachMultipass::CONTOUR_TURN_ALONG_PART, op, tool, args), 1);
    EXPECT_EQ(op.GetName(), "Along 2");
    EXPECT_DOUBLE_EQ(op.m_dTotalDepth, 4.0);
    EXPECT_TRUE(messages->shown().empty());
    // Detaches the view while both objects still exist; the document is a local that the view was
    // given by address.
    view.SetDocument(nullptr);
}
