// Names the program proposes and names the user types: the program number
// "1234" whatever the job's part number, and a file named by its whole path
// in an open dialog whose list shows other files.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <string>

#include "common/TestSupport.h"
#include "platform/ui/Dialog.h"
#include "scenario/ui/ScenarioApp.h"
#include "scenario/ui/ScenarioSteps.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVODoc.h"

using scenario::ScenarioApp;
using scenario::Startup;

namespace detail_scenarionamesproposedandtyped {

// The work set-up sheet from the operation tree's Worksetup row: on its
// Documentation page the part number typed, then OK.
void TypePartNumber(ScenarioApp& app, const std::string& number)
{
    app.OnNextModal("the work set-up sheet", [number](QWidget* sheet) {
        auto* tabs = sheet->findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        int page = -1;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i).remove('&') == QStringLiteral("Documentation"))
                page = i;
        ASSERT_GE(page, 0) << "no Documentation page";
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(page).center());
        scenario::TypeInto(tabs->widget(page), 5925, number);
        scenario::Press(sheet, "OK");
    });
    app.OperationRowMenu("Worksetup", "Edit");
    ASSERT_TRUE(app.WaitAnswered());
}

}  // namespace detail_scenarionamesproposedandtyped

namespace snpt = detail_scenarionamesproposedandtyped;

// The shaft's part number 4711 given in its work set-up: NCprogram's
// 'Program Number' still proposes 1234 (the part number is no program
// number), and the program written carries it.
TEST(ScenarioNamesProposedAndTyped, ProgramNumberProposes1234WhateverThePartNumber)
{
    ScenarioApp app;
    const auto saved = scenario::SavedJob(app, "external_shaft", true);
    ASSERT_TRUE(app.Start(Startup::kNoDialog, {saved.string()}));
    app.Menu("View/Machining");
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_NO_FATAL_FAILURE(snpt::TypePartNumber(app, "4711"));
    ASSERT_NO_FATAL_FAILURE(scenario::InstallShippedPost(app));
    ASSERT_NO_FATAL_FAILURE(scenario::SelectFirstMachine(app));

    // The second program of the job is proposed 1234 again, whatever number
    // the first was given.
    for (const char* typed : {"", "4321"}) {
        const std::filesystem::path program = app.UserFolder() / (*typed ? "shaft4321.nc" : "shaft.nc");
        std::string proposed;
        app.OnNextModal("'Program Number'", [&proposed, program, typed](QWidget* window) {
            auto* dialog = dynamic_cast<platform::Dialog*>(window);
            ASSERT_NE(dialog, nullptr);
            proposed = dialog->GetDlgItemText(5091);
            if (*typed)
                scenario::TypeInto(window, 5091, typed);
            scenario::TypeInto(window, 5610, program.filename().string());
            scenario::TypeInto(window, 5611, program.parent_path().string());
            scenario::Press(window, "OK");
        });
        app.OnNextModal("'Generating NC program'", [](QWidget* window) {
            QAbstractButton* ok = scenario::ButtonNamed(window, "OK");
            ASSERT_NE(ok, nullptr);
            ASSERT_TRUE(ScenarioApp::WaitFor([ok] { return ok->isEnabled(); }, 120000)) << "the generation did not end";
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        app.Menu("NCprogram/NCprogram");
        ASSERT_TRUE(app.WaitAnswered(180000));
        EXPECT_EQ(proposed, "1234") << "proposed before the program numbered '" << typed << "'";
        const std::string number = *typed ? std::string("O") + typed : std::string("O1234");
        EXPECT_NE(tavotest::ReadText(program).find(number), std::string::npos) << tavotest::ReadText(program);
    }
}

// File/Open: the folder of the user's jobs typed and entered, then the
// whole path of the NC program beside them (not listed: the list shows
// jobs). Open stays usable, and clicking it opens the program.
TEST(ScenarioNamesProposedAndTyped, AWholePathTypedLeavesOpenUsable)
{
    ScenarioApp app;
    app.CopyFixture("machining/shopjobs/tube.tav");
    const std::filesystem::path program = app.CopyFixture("interpreter/lathe_turn_g90.nc", "turn.nc");
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    const std::filesystem::path folder = app.UserFolder();
    bool usable = false;
    app.OnNextModal("the open dialog", [&usable, folder, program](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        ASSERT_TRUE(name != nullptr && buttons != nullptr);
        QPushButton* open = buttons->button(QDialogButtonBox::Open);
        ASSERT_NE(open, nullptr);
        auto* files = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(files, nullptr);
        QSignalSpy listed(files, &QFileSystemModel::directoryLoaded);
        name->setFocus();
        QTest::keyClicks(name, QString::fromStdString(folder.string()));
        QTest::keyClick(name, Qt::Key_Return);
        // The user sees the folder's jobs listed before typing on.
        ASSERT_TRUE(ScenarioApp::WaitFor([&] {
            for (const QList<QVariant>& loaded : listed)
                if (loaded.value(0).toString().toStdString() == folder.string())
                    return true;
            return false;
        })) << "the folder's files were never listed";
        name->clear();
        QTest::keyClicks(name, QString::fromStdString(program.string()));
        usable = ScenarioApp::WaitFor([open] { return open->isEnabled(); }, 3000);
        if (usable)
            QTest::mouseClick(open, Qt::LeftButton);
        else
            dialog->reject();
    });
    app.Menu("File/Open...");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_TRUE(usable) << "Open is grey for " << program;
    EXPECT_EQ(app.Doc()->GetPathName(), program.string());
    EXPECT_EQ(app.Doc()->GetDocumentKind(), CTAVODoc::KIND_NC_PROGRAM);
}
