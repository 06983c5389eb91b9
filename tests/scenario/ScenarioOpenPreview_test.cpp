// File/Open in a job, as the user meets it: the job saved in the folder the
// dialog opens in is listed there, and a click on it shows its drawing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QTest>

#include <filesystem>
#include <iterator>

#include "geometry/drawing/CEntityList.h"
#include "scenario/ui/ScenarioApp.h"
#include "scenario/ui/ScenarioSteps.h"
#include "shell/CCustomFileDialog.h"
#include "shell/CFilePreviewWnd.h"

using scenario::ScenarioApp;
using scenario::Startup;

namespace detail_scenarioOpenPreview {

// The row of the dialog's file list that names the file; invalid while the
// list does not show it.
QModelIndex ListedRow(QListView& list, const QString& name)
{
    if (list.model() == nullptr)
        return {};
    const QModelIndexList found =
        list.model()->match(list.model()->index(0, 0, list.rootIndex()), Qt::DisplayRole, name, 1, Qt::MatchExactly);
    return found.isEmpty() ? QModelIndex() : found.front();
}

int LitPixels(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    int lit = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            lit += qGray(rgb.pixel(x, y)) > 40 ? 1 : 0;
    return lit;
}

}  // namespace detail_scenarioOpenPreview

TEST(ScenarioOpenPreview, TheJobSavedWhereTheDialogOpensIsListedAndPreviewed)
{
    using namespace detail_scenarioOpenPreview;
    ScenarioApp app;
    ASSERT_TRUE(app.Start(Startup::kNewPart));
    scenario::DrawPolyline(app, {"0,0", "20,0", "20,-25", "30,-25", "30,-60", "0,-60"});
    app.KeyOverView(Qt::Key_Escape);
    // The dialog opens in the program folder of a fresh installation.
    const std::filesystem::path saved = app.ProgramFolder() / "shaft.tav";
    app.AnswerFileDialog(saved);
    app.Menu("File/Save As...");
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_TRUE(std::filesystem::exists(saved));

    bool listed = false;
    int drawn = 0;
    std::size_t entities = 0;
    app.OnNextModal("the open dialog", [&](QWidget* window) {
        auto* dialog = dynamic_cast<CCustomFileDialog*>(window);
        ASSERT_NE(dialog, nullptr) << "not the job open dialog";
        auto* list = dialog->findChild<QListView*>("listView");
        ASSERT_NE(list, nullptr);
        // The user looks at the folder as it opens, the file type as offered.
        QModelIndex row;
        listed = ScenarioApp::WaitFor([&] { return (row = ListedRow(*list, "shaft.tav")).isValid(); }, 5000);
        if (listed) {
            list->scrollTo(row);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(row).center());
            ScenarioApp::WaitFor([&] { return dialog->Preview()->Drawing().GetCount() > 0; }, 5000);
            entities = static_cast<std::size_t>(dialog->Preview()->Drawing().GetCount());
            drawn = LitPixels(dialog->Preview()->Picture());
        }
        dialog->reject();
    });
    app.Menu("File/Open...");
    ASSERT_TRUE(app.WaitAnswered());
    EXPECT_TRUE(listed) << "the saved job is not listed in the folder the open dialog shows";
    EXPECT_EQ(entities, 5u) << "the preview did not read the job's drawing";
    EXPECT_GT(drawn, 20) << "the preview shows nothing of the job";
}
