// "Save as default" of the 'Select tool' sheet, as the user reaches it from
// Machining/Hole/Drilling: the choice is listed for confirmation, kept in
// the document's defaults, and the next sheet of the kind opens on it.
#include <gtest/gtest.h>

#include <QTreeWidget>

#include <filesystem>
#include <memory>
#include <string>

#include "common/ReferenceJobs.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/math/MathCore.h"
#include "job/CJob.h"
#include "machining/framework/defaults/CTavDefaultsList.h"
#include "platform/ui/Dialog.h"
#include "scenario/ui/ScenarioApp.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVODoc.h"

using scenario::ScenarioApp;
using scenario::Startup;

namespace detail_scenarioToolDefaults {

namespace fs = std::filesystem;

void OpenInMachining(ScenarioApp& app, const std::string& rowName)
{
    const referencejobs::ReferenceJobRow* found = nullptr;
    for (const referencejobs::ReferenceJobRow& row : referencejobs::ReferenceJobTable())
        if (row.name == rowName)
            found = &row;
    ASSERT_NE(found, nullptr) << rowName;
    RegisterJobClasses();
    CJob built;
    referencejobs::JobTarget target{built.Drawing(), built.WorkSetUp(), built.Operations()};
    referencejobs::BuildReferenceJobInto(*found, target);
    SetGeometryTolerance(0.001);
    std::unique_ptr<CTavEntity> stock = built.Drawing().GetBlankContour()->Clone();
    stock->SetId(CEntityList::RESERVED_BLANK_ID);
    built.Drawing().Append(std::move(stock));
    ASSERT_EQ(referencejobs::PrepareForNCOutput(target), 1);
    const fs::path path = app.UserFolder() / (rowName + ".tav");
    ASSERT_EQ(built.WriteJobFile(path.string()).status, JobFileResult::OK);
    ASSERT_TRUE(app.Start(Startup::kNoDialog, {path.string()}));
    app.Menu("View/Machining");
    ASSERT_TRUE(app.WaitAnswered());
}

// The class (root) item of the tree's current tool type; empty for none.
std::string CurrentClass(QWidget* sheet)
{
    auto* tree = sheet->findChild<QTreeWidget*>();
    if (tree == nullptr || tree->currentItem() == nullptr || tree->currentItem()->parent() == nullptr)
        return std::string();
    return tree->currentItem()->parent()->text(0).toStdString();
}

}  // namespace detail_scenarioToolDefaults

namespace stdf = detail_scenarioToolDefaults;

TEST(ScenarioToolDefaults, SaveAsDefaultIsConfirmedKeptAndOffersTheToolNextTime)
{
    ScenarioApp app;
    ASSERT_NO_FATAL_FAILURE(stdf::OpenInMachining(app, "peck_drilling"));
    app.AllowMessage("Tools and FS database is not present", QMessageBox::Yes);

    // The first sheet opens on the first class; the user takes a hole mill,
    // saves it as the default and cancels the sheet.
    std::string firstClass;
    std::vector<std::string> listed;
    app.OnNextModal("the tool sheet of the drilling", [&](QWidget* sheet) {
        firstClass = stdf::CurrentClass(sheet);
        auto* tree = sheet->findChild<QTreeWidget*>();
        ASSERT_NE(tree, nullptr);
        const QList<QTreeWidgetItem*> mills = tree->findItems("Hole mill", Qt::MatchExactly);
        ASSERT_FALSE(mills.isEmpty());
        ASSERT_GT(mills.front()->childCount(), 0) << "no hole mill type in a fresh database";
        tree->expandItem(mills.front());
        scenario::ClickItem(tree, mills.front()->child(0));
        app.OnNextModal("'Save as default'", [&](QWidget* confirm) {
            EXPECT_EQ(confirm->windowTitle().toStdString(), "Save as default");
            auto* dialog = dynamic_cast<platform::Dialog*>(confirm);
            ASSERT_NE(dialog, nullptr);
            for (int i = 0; i < dialog->GetCount(6300); ++i)
                listed.push_back(dialog->GetItemText(6300, i) + "=" + dialog->GetItemText(6300, i, 1));
            scenario::Press(confirm, "Save");
        });
        // The confirmation is answered inside the click.
        scenario::Press(sheet, "Save as default");
        scenario::Press(sheet, "Cancel");
    });
    app.Menu("Machining/Hole/Drilling");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_EQ(firstClass, "Center drill");
    ASSERT_GE(listed.size(), 8u) << ::testing::PrintToString(listed);
    EXPECT_EQ(listed[0].rfind("Tool library=", 0), 0u) << listed[0];
    EXPECT_EQ(listed[1], "Select tool type=Hole mill");
    EXPECT_EQ(listed[4], "At end of tool=");
    EXPECT_EQ(listed[5], "Stop the spindle=Yes");

    const CTavDefaults* drilling = app.Doc()->Job().Defaults().FindDefaults(62);
    ASSERT_NE(drilling, nullptr);
    EXPECT_TRUE(drilling->HasDefaultTool());
    EXPECT_EQ(drilling->m_nToolClass, 5);

    // The next drilling sheet starts on the hole mill.
    std::string secondClass;
    app.OnNextModal("the second tool sheet of the drilling", [&](QWidget* sheet) {
        secondClass = stdf::CurrentClass(sheet);
        scenario::Press(sheet, "Cancel");
    });
    app.Menu("Machining/Hole/Drilling");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_EQ(secondClass, "Hole mill");
}

// Cancel in the confirmation stores nothing.
TEST(ScenarioToolDefaults, CancelInTheConfirmationKeepsTheDefaults)
{
    ScenarioApp app;
    ASSERT_NO_FATAL_FAILURE(stdf::OpenInMachining(app, "peck_drilling"));
    app.AllowMessage("Tools and FS database is not present", QMessageBox::Yes);
    app.OnNextModal("the tool sheet of the drilling", [&](QWidget* sheet) {
        app.OnNextModal("'Save as default'", [](QWidget* confirm) { scenario::Press(confirm, "Cancel"); });
        // The confirmation is answered inside the click.
        scenario::Press(sheet, "Save as default");
        scenario::Press(sheet, "Cancel");
    });
    app.Menu("Machining/Hole/Drilling");
    ASSERT_TRUE(app.WaitAnswered());
    const CTavDefaults* drilling = app.Doc()->Job().Defaults().FindDefaults(62);
    ASSERT_NE(drilling, nullptr);
    EXPECT_FALSE(drilling->HasDefaultTool());
}
