#include "scenario/ui/ShopJobParts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

#include <string>
#include <utility>
#include <vector>

#include "geometry/drawing/CEntityList.h"
#include "job/CJob.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "platform/ui/Dialog.h"
#include "scenario/ui/ScenarioApp.h"
#include "scenario/ui/ScenarioSteps.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVODoc.h"

namespace scenario::shopjobs {

namespace detail_shopjobparts {

using Picks = std::vector<std::pair<double, double>>;
using Fields = std::vector<std::pair<int, std::string>>;

std::size_t CountOperations(ScenarioApp& app) { return app.Doc()->Job().Operations().GetSequence().size(); }

// The texts of the window's shown buttons, for a failure's message.
std::string ShownButtons(QWidget* window)
{
    std::string texts;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisible())
            texts += " [" + button->text().toStdString() + "]";
    return texts;
}

// A radio button clicked on its indicator (it takes clicks on its
// indicator and text only) until it is checked.
void CheckRadio(QWidget* window, const QString& text)
{
    QAbstractButton* radio = nullptr;
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return (radio = ButtonNamed(window, text)) != nullptr; }, 5000))
        << "no choice " << text.toStdString() << " among" << ShownButtons(window);
    ASSERT_TRUE(ScenarioApp::WaitFor([&] {
        if (!radio->isChecked())
            QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(6, radio->height() / 2));
        return radio->isChecked();
    })) << text.toStdString() << " cannot be chosen";
}

// The outline typed line by line ("X,Z", X the diameter), the command left.
void DrawOutline(ScenarioApp& app, const std::vector<std::string>& points)
{
    ASSERT_NO_FATAL_FAILURE(DrawPolyline(app, points));
    app.KeyOverView(Qt::Key_Escape);
}

// Draw/Define part with a click on the outline at (z, r).
void DefinePart(ScenarioApp& app, double z, double r)
{
    app.Menu("View/Zoom all");
    app.Menu("Draw/Define part");
    app.AnswerMessage("Create part shape", QMessageBox::Yes);
    app.ClickAt(z, r);
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_TRUE(ScenarioApp::WaitFor(
        [&] { return app.Doc()->Job().Drawing().CountContours(CEntityList::LAYER_PART) == 1; }))
        << "no part; messages " << ::testing::PrintToString(app.Messages());
}

// The stock drawn around the part (a tube or a casting) made the blank as
// the wizard leads to it: "Draw blank", "I will  construct a blank.", the
// drawing page passed with Next, "Define blank" and a click on the
// outline at (z, r), "Create blank shape ?" answered Yes.
void DefineDrawnBlank(ScenarioApp& app, const std::vector<std::string>& outline, double z, double r)
{
    ASSERT_NO_FATAL_FAILURE(DrawOutline(app, outline));
    app.Menu("View/Zoom all");
    app.Menu("View/Show wizard");
    QWidget* wizard = app.Frame()->GetWizardPage();
    ASSERT_NE(wizard, nullptr);
    // The post was installed on its Configure page, where it stays; its
    // Next leads to the job's steps.
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return ButtonNamed(wizard, "Install a new postprocessor.") != nullptr; },
                                     5000))
        << "the wizard shows" << ShownButtons(wizard);
    Press(wizard, "Next >");
    ASSERT_NO_FATAL_FAILURE(CheckRadio(wizard, "Draw blank"));
    Press(wizard, "Next >");
    ASSERT_NO_FATAL_FAILURE(CheckRadio(wizard, "I will  construct a blank."));
    Press(wizard, "Next >");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return ButtonNamed(wizard, "Edit") != nullptr; }, 5000))
        << "the wizard shows" << ShownButtons(wizard);
    Press(wizard, "Next >");
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return ButtonNamed(wizard, "Define blank") != nullptr; }, 5000))
        << "the wizard shows" << ShownButtons(wizard);
    Press(wizard, "Define blank");
    app.AnswerMessage("Create blank shape", QMessageBox::Yes);
    app.ClickAt(z, r);
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_TRUE(ScenarioApp::WaitFor(
        [&] { return app.Doc()->Job().Drawing().CountContours(CEntityList::LAYER_BLANK) == 1; }))
        << "no blank; messages " << ::testing::PrintToString(app.Messages());
    app.Menu("View/Show wizard");
}

void ShowForMachining(ScenarioApp& app)
{
    app.Menu("View/Zoom all");
    app.Menu("View/Machining");
    ASSERT_TRUE(app.WaitAnswered());
}

// The work set-up's Clearance ID (a diameter) typed in its sheet, opened
// from the operation tree's Worksetup row: the internal tools come to it
// and leave to it, inside the stock's bore, not to the axis.
void SetClearanceId(ScenarioApp& app, const std::string& diameter)
{
    app.OnNextModal("the work set-up sheet", [diameter](QWidget* sheet) {
        platform::Dialog* page = nullptr;
        for (QWidget* widget : sheet->findChildren<QWidget*>()) {
            auto* dialog = dynamic_cast<platform::Dialog*>(widget);
            if (dialog != nullptr && dialog->GetDlgItem(6143) != nullptr && dialog->GetDlgItem(6143)->isVisible())
                page = dialog;
        }
        ASSERT_NE(page, nullptr) << "no Clearance ID in " << sheet->windowTitle().toStdString();
        TypeInto(page, 6143, diameter);
        Press(sheet, "OK");
    });
    app.OperationRowMenu("Worksetup", "Edit");
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_TRUE(ScenarioApp::WaitFor(
        [&] { return app.Doc()->Job().WorkSetUp().m_dClearanceId == std::stod(diameter); }))
        << "the Clearance ID is " << app.Doc()->Job().WorkSetUp().m_dClearanceId;
}

// What a turning operation's dialog gets: fields typed, check boxes
// switched on (by their text); the rest as proposed, then OK.
struct DialogAnswer {
    Fields fields;
    std::vector<QString> switchedOn;
};

// A facing to the drawn face (no finish allowance); a contour turn that
// roughs and finishes.
const DialogAnswer kFaceToSize{{{5894, "0"}, {5913, "0"}}, {}};
const DialogAnswer kRoughAndFinish{{}, {"Finishing"}};
// M36 x 1.5, right hand: pitch, depth (internal), passes, starts.
const DialogAnswer kM36x15{{{5981, "1.5"}, {6123, "0.812"}, {6147, "6"}, {6156, "1"}}, {"Right"}};

// A turning operation from Machining/Turning with the first tool of the
// type: the dialog answered, the picks clicked; one operation more, or the
// test fails with the messages shown.
void AddTurning(ScenarioApp& app, const std::string& toolType, const std::string& item, const DialogAnswer& answer,
                const Picks& picks)
{
    SCOPED_TRACE(item + " with " + toolType);
    const std::size_t before = CountOperations(app);
    const std::size_t messages = app.Messages().size();
    ChooseTool(app, toolType);
    app.Menu("Machining/Turning/" + item);
    ASSERT_TRUE(app.WaitAnswered());
    app.OnNextModal("the dialog of " + item, [answer](QWidget* window) {
        for (const QString& text : answer.switchedOn) {
            QAbstractButton* box = ButtonNamed(window, text);
            ASSERT_NE(box, nullptr) << "no " << text.toStdString() << " in " << window->windowTitle().toStdString();
            if (!box->isChecked())
                QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
            EXPECT_TRUE(box->isChecked()) << text.toStdString();
        }
        for (const auto& [id, text] : answer.fields)
            TypeInto(window, id, text);
        Press(window, "OK");
    });
    for (const auto& [z, r] : picks)
        app.ClickAt(z, r);
    ASSERT_TRUE(app.WaitAnswered());
    const std::vector<std::string> said(app.Messages().begin() + static_cast<long>(messages), app.Messages().end());
    ASSERT_TRUE(ScenarioApp::WaitFor([&] { return CountOperations(app) == before + 1; }))
        << item << " made no operation; messages " << ::testing::PrintToString(said);
}

// The tool selection sheet that shows next: the first face grooving tool
// of the library, its Tool direction set to the right face in its
// geometry dialog ("Edit tool geometry"), then OK.
void ChooseRightFaceGroovingTool(ScenarioApp& app)
{
    app.OnNextModal("the tool selection sheet for a face groove", [&app](QWidget* sheet) {
        auto* types = sheet->findChild<QTreeWidget*>();
        ASSERT_NE(types, nullptr);
        const QList<QTreeWidgetItem*> found = types->findItems("Face groove", Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << "no tool type Face groove";
        QTreeWidgetItem* type = found.front()->childCount() > 0 ? found.front()->child(0) : found.front();
        types->expandItem(found.front());
        ClickItem(types, type);
        auto* tools = sheet->findChild<QListWidget*>();
        ASSERT_NE(tools, nullptr);
        ASSERT_GT(tools->count(), 0) << "no face grooving tool";
        QTest::mouseClick(tools->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tools->visualItemRect(tools->item(0)).center());
        app.OnNextModal("the face grooving tool's geometry dialog", [](QWidget* window) {
            ASSERT_NO_FATAL_FAILURE(CheckRadio(window, "Right face"));
            Press(window, "OK");
        });
        Press(sheet, "Edit tool geometry");
        Press(sheet, "OK");
    });
}

// The tool selection sheet that shows next: the library's tool of the type
// with the name, its reference edge chosen (a grooving tool's), then OK.
void ChooseToolNamed(ScenarioApp& app, const QString& toolType, const QString& name, const QString& edge)
{
    app.OnNextModal("the tool selection sheet for " + name.toStdString(), [toolType, name, edge](QWidget* sheet) {
        auto* types = sheet->findChild<QTreeWidget*>();
        ASSERT_NE(types, nullptr);
        const QList<QTreeWidgetItem*> found = types->findItems(toolType, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << "no tool type " << toolType.toStdString();
        QTreeWidgetItem* type = found.front()->childCount() > 0 ? found.front()->child(0) : found.front();
        types->expandItem(found.front());
        ClickItem(types, type);
        auto* tools = sheet->findChild<QListWidget*>();
        ASSERT_NE(tools, nullptr);
        const QList<QListWidgetItem*> named = tools->findItems(name, Qt::MatchStartsWith);
        ASSERT_FALSE(named.isEmpty()) << "no tool " << name.toStdString();
        QTest::mouseClick(tools->viewport(), Qt::LeftButton, Qt::NoModifier,
                          tools->visualItemRect(named.front()).center());
        ASSERT_NO_FATAL_FAILURE(CheckRadio(sheet, edge));
        Press(sheet, "OK");
    });
}

// The first machine chosen (its post installed before).
void ReadyForNC(ScenarioApp& app)
{
    ASSERT_NO_FATAL_FAILURE(SelectFirstMachine(app));
    ASSERT_EQ(app.Doc()->Job().MachineSelected(), 1);
}

// Notes the operations give that are no refusal: the fresh library holds
// no cutting data, and a roughing says what it leaves in a groove that a
// later operation cuts.
void AllowNotes(ScenarioApp& app)
{
    app.AllowMessage("Cutting parameters not found in the database.", QMessageBox::Ok);
    app.AllowMessage("cannot follow the profile", QMessageBox::Ok);
}

// A part drawn from its outline, made the part by a click inside it, with
// a bar of the length and diameter given (and the face allowance) made its
// blank, the job shown for machining with the notes allowed.
void BarPartForMachining(ScenarioApp& app, const std::vector<std::string>& outline, double z, double r,
                         const std::string& length, const std::string& diameter, const std::string& face)
{
    ASSERT_NO_FATAL_FAILURE(InstallShippedPost(app));
    ASSERT_NO_FATAL_FAILURE(DrawOutline(app, outline));
    ASSERT_NO_FATAL_FAILURE(DefinePart(app, z, r));
    AnswerBarStock(app, length, diameter, face);
    app.Menu("Draw/Define blank");
    ASSERT_TRUE(app.WaitAnswered());
    ASSERT_NO_FATAL_FAILURE(ShowForMachining(app));
    AllowNotes(app);
}

}  // namespace detail_shopjobparts

namespace d = detail_shopjobparts;

namespace detail_shopjobparts {

// The stepped bore, its Clearance ID set inside the tube's bore or left at
// the set-up's default.
void SteppedBore(ScenarioApp& app, bool setClearanceId)
{
    ASSERT_NO_FATAL_FAILURE(InstallShippedPost(app));
    ASSERT_NO_FATAL_FAILURE(DrawOutline(
        app, {"26,-40", "26,-32", "32,-32", "32,-29", "36,-29", "36,-25", "32,-25", "32,-20", "37,-20", "37,-16",
              "34.376,-16", "34.376,-1", "36.376,0", "58,0", "60,-1", "60,-40"}));
    ASSERT_NO_FATAL_FAILURE(d::DefinePart(app, -20.0, 30.0));
    ASSERT_NO_FATAL_FAILURE(d::DefineDrawnBlank(app, {"22,-50", "22,2", "64,2", "64,-50"}, -20.0, 32.0));
    ASSERT_NO_FATAL_FAILURE(d::ShowForMachining(app));
    if (setClearanceId)
        ASSERT_NO_FATAL_FAILURE(d::SetClearanceId(app, "20"));
    else
        app.AllowMessage("is too small for the tool of operation", QMessageBox::Ok);
    d::AllowNotes(app);

    ASSERT_NO_FATAL_FAILURE(
        d::AddTurning(app, "External turn", "Plain face", d::kFaceToSize, {{0.0, 20.0}, {0.0, 28.0}}));
    ASSERT_NO_FATAL_FAILURE(
        d::AddTurning(app, "External turn", "Contour turn", d::kRoughAndFinish, {{0.0, 28.0}, {-39.0, 30.0}}));
    ASSERT_NO_FATAL_FAILURE(
        d::AddTurning(app, "Internal turn", "Contour turn", d::kRoughAndFinish, {{-0.2, 18.0}, {-39.0, 13.0}}));
    ASSERT_NO_FATAL_FAILURE(d::AddTurning(app, "Internal groove", "Groove/Radial", {}, {{-25.0, 17.0}, {-29.0, 17.0}}));
    ASSERT_NO_FATAL_FAILURE(d::AddTurning(app, "Internal groove", "Groove/Radial", {}, {{-16.0, 18.0}, {-20.0, 17.5}}));
    ASSERT_NO_FATAL_FAILURE(d::AddTurning(app, "Internal thread", "Thread", d::kM36x15, {{-8.0, 17.188}}));
    ASSERT_NO_FATAL_FAILURE(d::ReadyForNC(app));
}

}  // namespace detail_shopjobparts

void BuildSteppedBore(ScenarioApp& app) { d::SteppedBore(app, true); }

void BuildSteppedBoreAtDefaultClearanceId(ScenarioApp& app) { d::SteppedBore(app, false); }

void BuildFlangedBushingFromCasting(ScenarioApp& app)
{
    ASSERT_NO_FATAL_FAILURE(InstallShippedPost(app));
    ASSERT_NO_FATAL_FAILURE(
        d::DrawOutline(app, {"30,-45", "30,-1", "32,0", "48,0", "50,-1", "50,-33", "80,-33", "80,-45"}));
    ASSERT_NO_FATAL_FAILURE(d::DefinePart(app, -20.0, 25.0));
    ASSERT_NO_FATAL_FAILURE(
        d::DefineDrawnBlank(app, {"25,-52", "25,3", "55,3", "55,-30.5", "85,-30.5", "85,-52"}, -15.0, 27.5));
    ASSERT_NO_FATAL_FAILURE(d::ShowForMachining(app));
    ASSERT_NO_FATAL_FAILURE(d::SetClearanceId(app, "22"));
    d::AllowNotes(app);

    ASSERT_NO_FATAL_FAILURE(
        d::AddTurning(app, "External turn", "Plain face", d::kFaceToSize, {{0.0, 17.0}, {0.0, 23.0}}));
    ASSERT_NO_FATAL_FAILURE(
        d::AddTurning(app, "External turn", "Contour turn", d::kRoughAndFinish, {{0.0, 23.0}, {-44.0, 40.0}}));
    ASSERT_NO_FATAL_FAILURE(
        d::AddTurning(app, "Internal turn", "Contour turn", d::kRoughAndFinish, {{-0.2, 15.9}, {-44.0, 15.0}}));
    ASSERT_NO_FATAL_FAILURE(d::ReadyForNC(app));
}

void BuildFaceGroove(ScenarioApp& app)
{
    ASSERT_NO_FATAL_FAILURE(d::BarPartForMachining(
        app, {"0,0", "40,0", "40,-4", "52,-4", "52,0", "78,0", "80,-1", "80,-30", "0,-30"},
        -15.0, 40.0, "40", "84", "2"));

    ASSERT_NO_FATAL_FAILURE(
        d::AddTurning(app, "External turn", "Plain face", d::kFaceToSize, {{0.0, 1.0}, {0.0, 38.0}}));
    ASSERT_NO_FATAL_FAILURE(
        d::AddTurning(app, "External turn", "Contour turn", d::kRoughAndFinish, {{0.0, 38.0}, {-29.0, 40.0}}));
    {
        SCOPED_TRACE("Groove/Face");
        const std::size_t before = d::CountOperations(app);
        d::ChooseRightFaceGroovingTool(app);
        app.Menu("Machining/Turning/Groove/Face");
        ASSERT_TRUE(app.WaitAnswered());
        app.OnNextModal("the dialog of the face groove", [](QWidget* window) { Press(window, "OK"); });
        app.ClickAt(-2.0, 20.0);
        app.ClickAt(-2.0, 26.0);
        ASSERT_TRUE(app.WaitAnswered());
        ASSERT_TRUE(ScenarioApp::WaitFor([&] { return d::CountOperations(app) == before + 1; }))
            << "no face groove; messages " << ::testing::PrintToString(app.Messages());
    }
    ASSERT_NO_FATAL_FAILURE(d::ReadyForNC(app));
}

void AppendFinishTurnToTheBushing(ScenarioApp& app)
{
    ASSERT_NO_FATAL_FAILURE(InstallShippedPost(app));
    ASSERT_NO_FATAL_FAILURE(d::ShowForMachining(app));
    d::AllowNotes(app);
    ASSERT_NO_FATAL_FAILURE(
        d::AddTurning(app, "External turn", "Finish turn", {}, {{-21.5, 29.27}, {-49.5, 28.0}}));
    ASSERT_NO_FATAL_FAILURE(d::ReadyForNC(app));
}

void BuildChamferedRingPartedOff(ScenarioApp& app)
{
    ASSERT_NO_FATAL_FAILURE(d::BarPartForMachining(
        app, {"0,0", "40,0", "46,-3", "46,-27", "40,-30", "0,-30"},
        -15.0, 23.0, "60", "50", "1"));

    ASSERT_NO_FATAL_FAILURE(
        d::AddTurning(app, "External turn", "Plain face", d::kFaceToSize, {{0.0, 1.0}, {0.0, 19.0}}));
    ASSERT_NO_FATAL_FAILURE(
        d::AddTurning(app, "External turn", "Contour turn", d::kRoughAndFinish, {{0.0, 19.0}, {-29.0, 21.0}}));
    {
        SCOPED_TRACE("Groove/Parting");
        const std::size_t before = d::CountOperations(app);
        d::ChooseToolNamed(app, "External groove", "Parting tool 3", "Right");
        app.Menu("Machining/Turning/Groove/Parting");
        ASSERT_TRUE(app.WaitAnswered());
        app.OnNextModal("the dialog 'Parting'", [](QWidget* window) {
            // The cut goes from the bar's outside through to the axis,
            // whatever the stock's step at the plane.
            auto* dialog = dynamic_cast<platform::Dialog*>(window);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->GetDlgItemText(6415), "50");
            EXPECT_EQ(dialog->GetDlgItemText(6280), "0");
            TypeInto(window, 7062, "3");
            Press(window, "OK");
        });
        app.TypeEntry("-30");
        ASSERT_TRUE(app.WaitAnswered());
        ASSERT_TRUE(ScenarioApp::WaitFor([&] { return d::CountOperations(app) == before + 1; }))
            << "no parting; messages " << ::testing::PrintToString(app.Messages());
    }
    ASSERT_NO_FATAL_FAILURE(d::ReadyForNC(app));
}

void BuildVGroove(ScenarioApp& app, bool grooveFirst)
{
    ASSERT_NO_FATAL_FAILURE(d::BarPartForMachining(
        app, {"0,0", "76,0", "76,-25", "66,-28", "66,-32", "76,-35", "76,-60", "0,-60"},
        -15.0, 38.0, "80", "80", "2"));

    ASSERT_NO_FATAL_FAILURE(
        d::AddTurning(app, "External turn", "Plain face", d::kFaceToSize, {{0.0, 1.0}, {0.0, 38.0}}));
    const auto groove = [&app] {
        ASSERT_NO_FATAL_FAILURE(
            d::AddTurning(app, "External groove", "Groove/Radial", {}, {{-25.0, 38.0}, {-35.0, 38.0}}));
    };
    if (grooveFirst) {
        ASSERT_NO_FATAL_FAILURE(groove());
    }
    ASSERT_NO_FATAL_FAILURE(
        d::AddTurning(app, "External turn", "Contour turn", d::kRoughAndFinish, {{0.0, 38.0}, {-59.0, 38.0}}));
    if (!grooveFirst) {
        ASSERT_NO_FATAL_FAILURE(groove());
    }
    ASSERT_NO_FATAL_FAILURE(d::ReadyForNC(app));
}

}  // namespace scenario::shopjobs
