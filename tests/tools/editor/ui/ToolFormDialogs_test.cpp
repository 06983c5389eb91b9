// The turning, form, milling, centre drill and back bore tool dialogs,
// headless: controls by id, shape files in a folder, rows in a library.
#include "tools/ToolDbTestFixture.h"
#include "tools/editor/HolderDetails.h"
#include "tools/editor/ui/SheetToolGeometry.h"
#include "tools/editor/ui/ToolFormDialogs.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/DialogFit.h"
#include "platform/ui/PictureControl.h"
#include "tools/editor/ui/ToolDialogPictures.h"
#include "tools/model/turning/CToolExtGroove.h"
#include "tools/model/turning/CToolExtZeza.h"

#include <QApplication>
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QScrollArea>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <fstream>
#include <map>
#include <tuple>

using tooleditor::FindToolForm;

namespace detail_ToolFormDialogsTest {

// Builds the tool form dialogs from records, works them through control ids without a user, and
// checks what they show, refuse and return. The usual path is record, opener, InitDialog, then
// presses and typed text, then the result or the values; the opener has to come before InitDialog
// for its settings to be seen in the first state. Where the tool sheet opens a dialog modally, a
// timer works it from inside the modal loop. This helper turns an insert shape's index into its
// button's id, so shape 3 is IDC_FORM_INSERT + 3.
int Insert(int shape) { return tooleditor::IDC_FORM_INSERT + shape; }

}  // namespace detail_ToolFormDialogsTest

using detail_ToolFormDialogsTest::Insert;

TEST(ToolFormDialogs, ExternalTurnFollowsInsertStyleAndOpener)
{
    platform::ScopedRecordingMessages messages;
    tooldb::ToolDbRecord values;
    values.Set("strISOHolderStyle", std::string("X"));
    values.Set("nInsertShape", 4);
    values.Set("iToolHand", 1);
    values.Set("dToolNoseAngle", 60.0);
    {
        // An inch library from the editor: the cutting edge follows the circle.
        CExtZezaDlg dlg(values);
        // Applied before InitDialog, so the enabled states read right after it already reflect the
        // opener.
        ApplyToolFormOpener(dlg, {0, 1, 1, 0, "", ""});
        dlg.InitDialog();
        const int circle = dlg.FieldId("dInscribedCircleDiameter");
        const int edge = dlg.FieldId("dCuttingLength");
        EXPECT_FALSE(dlg.IsDlgItemEnabled(edge));
        EXPECT_FALSE(dlg.IsDlgItemEnabled(tooleditor::IDC_FORM_ROTATION));
        // Shape 4 is the triangle, whose edge is the circle divided by tan 30. The expected text
        // matches 12.7 / 0.5774 = 21.9952; the unrounded tangent would give 21.9970.
        dlg.SetDlgItemText(circle, "12.7");
        EXPECT_EQ(dlg.GetDlgItemText(edge), "21.9952");
        // For the square the edge equals the circle, 12.7, and the nose angle becomes 90.
        dlg.PressButton(Insert(3));
        EXPECT_EQ(dlg.GetDlgItemText(edge), "12.7000");
        EXPECT_EQ(dlg.GetDlgItemText(dlg.FieldId("dToolNoseAngle")), "90");
        dlg.PressButton(Insert(2));
        EXPECT_FALSE(dlg.IsDlgItemEnabled(edge));
    }
    {
        // Style M allows only C, and the shape follows.
        tooldb::ToolDbRecord m = values;
        // The copy still asks for shape 4, which this style does not allow. The dialog must
        // therefore move to shape 0 and replace the stored nose angle of 60 with 80.
        m.Set("strISOHolderStyle", std::string("M"));
        CExtZezaDlg dlg(m);
        dlg.InitDialog();
        EXPECT_TRUE(dlg.IsDlgItemEnabled(Insert(0)));
        EXPECT_FALSE(dlg.IsDlgItemEnabled(Insert(4)));
        EXPECT_EQ(dlg.IsDlgButtonChecked(Insert(0)), 1);
        EXPECT_EQ(dlg.GetDlgItemText(dlg.FieldId("dToolNoseAngle")), "80");
    }
    // From an operation's tool sheet the rotation is fixed only for the
    // contour and finish turning commands; the circle is not used there.
    for (const auto& [command, editable] : {std::pair{20208, false}, std::pair{20171, true}}) {
        CExtZezaDlg dlg(values);
        ApplyToolFormOpener(dlg, {0, 2, 1, command, "", ""});
        // Set before InitDialog, which turns -90 into the third rotation button being checked.
        dlg.m_dRotationAngle = -90.0;
        dlg.InitDialog();
        EXPECT_EQ(dlg.IsDlgItemEnabled(tooleditor::IDC_FORM_ROTATION + 1), editable) << command;
        EXPECT_FALSE(dlg.IsDlgItemEnabled(dlg.FieldId("dInscribedCircleDiameter")));
        EXPECT_EQ(dlg.IsDlgButtonChecked(tooleditor::IDC_FORM_ROTATION + 2), 1);
        EXPECT_EQ(dlg.m_nPositionBitmap, 1265);
        // The record starts with hand 1. Pressing the first hand button changes the position
        // picture from 1265 to 1360 while the rotation is left alone.
        dlg.PressButton(tooleditor::IDC_FORM_HAND);
        EXPECT_EQ(dlg.m_nPositionBitmap, 1360);
    }
}

// The external turn dialog shows its pictures: the tool with its
// dimensions, each insert shape and hand beside its button (the chosen one
// framed) and the position for the chosen rotation and hand, never a number.
TEST(ToolFormDialogs, ExternalTurnShowsItsPictures)
{
    platform::ScopedRecordingMessages messages;
    tooldb::ToolDbRecord values;
    values.Set("strISOHolderStyle", std::string("X"));
    values.Set("nInsertShape", 4);
    values.Set("iToolHand", 0);
    CExtZezaDlg dlg(values);
    ApplyToolFormOpener(dlg, {0, 2, 0, 20171, "", ""});
    dlg.InitDialog();
    dlg.show();
    QApplication::processEvents();
    // Indexes the pictures by the bitmap they show at this moment. The keys are not updated when a
    // control changes its bitmap, so the position picture is fetched by its control id further
    // down.
    std::map<int, platform::PictureControl*> pictures;
    for (auto* picture : dlg.findChildren<platform::PictureControl*>())
        pictures[picture->GetBitmap()] = picture;
    // Counts pixels with a grey value above 60. The red of a frame counts too, as qGray of (255,
    // 0, 0) is 255 * 11 / 32 = 87.
    auto lit = [](platform::PictureControl* picture) {
        const QImage image = picture->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += qGray(image.pixel(x, y)) > 60 ? 1 : 0;
        return count;
    };
    // Samples one pixel near the left edge at half height, where a frame would pass, and takes
    // strong red with little green as the frame.
    auto framed = [](platform::PictureControl* picture) {
        const QImage image = picture->grab().toImage();
        const QColor corner(image.pixel(1, image.height() / 2));
        return corner.red() > 200 && corner.green() < 60;
    };
    // The tool itself, the seven insert shapes and the three hands. Asserting the count first
    // keeps the map's operator[] from adding a null picture that would then be grabbed.
    for (int bitmap : {1000, 1080, 1152, 1153, 1154, 1155, 1156, 1157, 1116, 1118, 1117}) {
        SCOPED_TRACE(bitmap);
        ASSERT_EQ(pictures.count(bitmap), 1u);
        EXPECT_GT(lit(pictures[bitmap]), 60) << "the picture is empty";
    }
    EXPECT_TRUE(framed(pictures[1155])) << "the chosen insert T";
    EXPECT_FALSE(framed(pictures[1080]));
    EXPECT_TRUE(framed(pictures[1116])) << "the chosen hand Left";
    auto* position = dynamic_cast<platform::PictureControl*>(dlg.GetDlgItem(tooleditor::IDC_FORM_POSITION));
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->GetBitmap(), 1283);
    // Grabbed before the press, so there is an image of the left hand to compare with afterwards.
    const QImage left = position->grab().toImage();
    // Hand 0 becomes hand 1: the position goes from 1283 to 1263 and the frame moves from picture
    // 1116 to 1118.
    dlg.PressButton(tooleditor::IDC_FORM_HAND + 1);
    EXPECT_EQ(position->GetBitmap(), 1263);
    EXPECT_NE(position->grab().toImage(), left) << "the position follows the hand";
    EXPECT_GT(lit(position), 60);
    EXPECT_TRUE(framed(pictures[1118]));
    EXPECT_FALSE(framed(pictures[1116]));
    for (auto* label : dlg.findChildren<QLabel*>())
        EXPECT_NE(label->text(), "1263");
    dlg.hide();
}

TEST(ToolFormDialogs, TurningGroovingAndThreadingToolsShowTheirNameFromTheOpener)
{
    const int id = tooleditor::IDC_FORM_IDENTIFICATION;
    // Pairs of tool class and whether its dialog has the name field. Classes 13 and 28 receive a
    // name from the opener as well, but have no control to show it.
    for (const auto& [toolClass, shown] : {std::pair{20, true}, std::pair{24, true}, std::pair{27, true},
                                           std::pair{13, false}, std::pair{28, false}}) {
        std::unique_ptr<CToolFormDlg> dlg = CreateToolFormDlg(toolClass, tooldb::ToolDbRecord());
        ASSERT_TRUE(dlg) << toolClass;
        ToolFormOpener opener;
        opener.viewOnly = 1;
        opener.identification = "GR 3 mm";
        ApplyToolFormOpener(*dlg, opener);
        dlg->InitDialog();
        // Asserted, so the text is not read from a control whose presence differs from the
        // expectation.
        ASSERT_EQ(dlg->HasDlgItem(id), shown) << toolClass;
        if (shown) {
            EXPECT_EQ(dlg->GetDlgItemText(id), "GR 3 mm") << toolClass;
        }
    }
}

TEST(ToolFormDialogs, ThreadCentreDrillBackBoreAndThreadMill)
{
    platform::ScopedRecordingMessages messages;
    tooldb::ToolDbRecord thread;
    // The stored 0.5 must not show up: the dialog displays 0.01 in a disabled field.
    thread.Set("@dMinDepthOfCut", 0.5);
    CExtThreadDlg ext(thread);
    ext.InitDialog();
    EXPECT_EQ(ext.GetDlgItemText(ext.FieldId("@dMinDepthOfCut")), "0.01");
    EXPECT_FALSE(ext.IsDlgItemEnabled(ext.FieldId("@dMinDepthOfCut")));

    tooldb::ToolDbRecord drill;
    drill.Set("nDrillType", 1);
    drill.Set("dSecChamferAngle", 120.0);
    CCenterDrillDlg centre(drill);
    centre.InitDialog();
    const int secondary = centre.FieldId("dSecChamferAngle");
    EXPECT_TRUE(centre.IsDlgItemVisible(secondary));
    // The first drill form hides the secondary angle. The text typed while it is hidden is
    // dropped, and going back to the second form brings the record's 120 back instead of 77.
    centre.PressButton(tooleditor::IDC_FORM_DRILL_FORM);
    EXPECT_FALSE(centre.IsDlgItemVisible(secondary));
    centre.SetDlgItemText(secondary, "77");
    centre.PressButton(tooleditor::IDC_FORM_DRILL_FORM + 1);
    EXPECT_EQ(centre.GetDlgItemText(secondary), "120.0000");

    tooldb::ToolDbRecord bar;
    bar.Set("nInsertShape", 0);
    CBackBoreToolDlg back(bar);
    back.InitDialog();
    EXPECT_TRUE(back.IsDlgItemEnabled(back.FieldId("dCutEdgeLength")));
    EXPECT_FALSE(back.IsDlgItemEnabled(back.FieldId("dInscribedCircleDiameter")));
    // Going from shape 0 to shape 2 disables the cutting edge, which was open before, and sets the
    // nose angle to 90.
    back.PressButton(Insert(2));
    EXPECT_FALSE(back.IsDlgItemEnabled(back.FieldId("dCutEdgeLength")));
    EXPECT_EQ(back.GetDlgItemText(back.FieldId("dToolNoseAngle")), "90");

    tooldb::ToolDbRecord mill;
    mill.Set("nSingleOrMultiple", 0);
    mill.Set("nNumberOfTeeth", 4);
    CThreadMillDlg threadMill(mill);
    threadMill.InitDialog();
    EXPECT_EQ(threadMill.GetDlgItemText(threadMill.FieldId("nNumberOfTeeth")), "4");
    EXPECT_FALSE(threadMill.IsDlgItemEnabled(threadMill.FieldId("dThreadPitch")));
    // The second button switches from a single to a multiple tooth cutter, and with it the thread
    // pitch becomes editable.
    threadMill.PressButton(tooleditor::IDC_FORM_TEETH + 1);
    EXPECT_TRUE(threadMill.IsDlgItemEnabled(threadMill.FieldId("dThreadPitch")));

    // View-only: nothing can change, OK still closes.
    tooldb::ToolDbRecord end;
    // Fills the lengths with plausible values, so OK is pressed on a complete tool.
    for (const char* c : {"dDiameter", "dFluteLength", "dLengthFromHolderFace"})
        end.Set(c, 10.0);
    end.Set("nNumTeeth", 2);
    std::unique_ptr<CToolFormDlg> viewer = CreateToolFormDlg(13, end);
    // Set on the dialog directly instead of through an opener, but likewise before InitDialog,
    // after which the fields are found disabled.
    viewer->m_bViewOnly = 1;
    viewer->InitDialog();
    EXPECT_FALSE(viewer->IsDlgItemEnabled(viewer->FieldId("dDiameter")));
    EXPECT_FALSE(viewer->IsDlgItemEnabled(tooleditor::IDC_FORM_HAND));
    viewer->PressButton(platform::IDOK);
    EXPECT_EQ(viewer->GetResult(), platform::IDOK);
}

TEST(ToolFormDialogs, FormToolListsShapeFilesAndBaseClasses)
{
    platform::ScopedRecordingMessages messages;
    tavotest::TempDir folder;
    // Two shape files and one file with another ending; the list count of 2 below shows that
    // notes.txt is left out.
    for (const char* name : {"Wheel.ft", "cam.ft", "notes.txt"})
        std::ofstream(folder / name) << "x";
    tooldb::ToolDbRecord values;
    // Differs in case from cam.ft and has no ending, yet must select the entry "cam".
    values.Set("strShapeFileName", std::string("CAM"));
    values.Set("lFormToolClass", 20);
    // Neutral, a hand the groove class chosen later does not keep.
    values.Set("iToolHand", 2);
    for (const char* c : {"dCutEdgeAngle", "dToolNoseAngle", "dToolNoseRadius", "dToolTipWidth", "dMaxCutDepth"})
        values.Set(c, 1.0);
    {
        CFormDlg dlg(values);
        dlg.m_strShapeFolder = folder.path().string();
        ApplyToolFormOpener(dlg, {0, 1, 0, 0, "Tool data - Add", ""});
        dlg.InitDialog();
        EXPECT_EQ(dlg.windowTitle().toStdString(), "Tool data - Add");
        ASSERT_EQ(dlg.GetCount(tooleditor::IDC_FORM_SHAPE_LIST), 2);
        // Reads the text of the selected row rather than a fixed index, so the check does not
        // depend on the order of the files.
        EXPECT_EQ(dlg.GetItemText(tooleditor::IDC_FORM_SHAPE_LIST, dlg.GetCurSel(tooleditor::IDC_FORM_SHAPE_LIST)),
                  "cam");
        EXPECT_EQ(dlg.GetCurSel(tooleditor::IDC_FORM_CLASS_LIST), 0);
        EXPECT_FALSE(dlg.IsDlgItemEnabled(dlg.FieldId("dToolTipWidth")));
        // External groove: Neutral becomes Left, the radius is the corner.
        dlg.Item<QComboBox>(tooleditor::IDC_FORM_CLASS_LIST)->setCurrentIndex(3);
        EXPECT_EQ(dlg.IsDlgButtonChecked(tooleditor::IDC_FORM_HAND), 1);
        EXPECT_TRUE(dlg.IsDlgItemEnabled(dlg.FieldId("dToolTipWidth")));
        EXPECT_FALSE(dlg.IsDlgItemEnabled(dlg.FieldId("dCutEdgeAngle")));
        // The caption of a field has the field's id plus 200.
        EXPECT_EQ(dlg.GetDlgItemText(dlg.FieldId("dToolNoseRadius") + 200), "Corner radius");
        dlg.PressButton(platform::IDOK);
        ASSERT_EQ(dlg.GetResult(), platform::IDOK);
        EXPECT_EQ(dlg.Values().GetLong("lFormToolClass"), 24);
        // What is returned is the name as listed from the folder, "cam", and not the "CAM" the
        // record came with.
        EXPECT_EQ(dlg.Values().GetText("strShapeFileName"), "cam");
    }
    // No shape files: OK asks for one.
    tavotest::TempDir empty;
    // The same record again, still naming CAM. With no file in the folder that name is not enough,
    // and OK leaves the dialog open.
    CFormDlg dlg(values);
    dlg.m_strShapeFolder = empty.path().string();
    dlg.InitDialog();
    dlg.PressButton(platform::IDOK);
    EXPECT_FALSE(dlg.IsEnded());
    EXPECT_EQ(messages->last()->text, "Enter file name");
}

namespace detail_ToolFormDialogsTest {

// Adds nothing to the fixture; it gives the test below a suite name of its own along with db_,
// messages_ and Count.
class ToolFormStoreTest : public tooldbtest::ToolDbTest {};

}  // namespace detail_ToolFormDialogsTest

using detail_ToolFormDialogsTest::ToolFormStoreTest;

TEST_F(ToolFormStoreTest, WhatTheDialogReturnsIsStoredAsARow)
{
    // Braces are needed here: with round brackets the line would declare a function taking a
    // function, not a dialog.
    CIntThreadDlg dlg{tooldb::ToolDbRecord()};
    dlg.InitDialog();
    // The depth of 4.5 lies above the limit of 10 - 12 / 2 = 4, so the first OK must fail. The bar
    // length is typed as a product, 4*20, and ends up as 80.
    const std::pair<const char*, const char*> texts[] = {{"dThreadAngle", "60"}, {"dMaxCutDepth", "4.5"},
                                                         {"dTipOffset", "10"},   {"dBarDiameter", "12"},
                                                         {"dBarLength", "4*20"}};
    for (const auto& [column, text] : texts)
        dlg.SetDlgItemText(dlg.FieldId(column), text);
    dlg.PressButton(tooleditor::IDC_FORM_HAND + 1);
    dlg.PressButton(platform::IDOK);
    // Checked before it is dereferenced, as there is no last message if OK raised none.
    ASSERT_NE(messages_->last(), nullptr);
    EXPECT_EQ(messages_->last()->text, "Invalid thread depth");  // at most 10 - 12 / 2
    // Exactly the limit, which is still accepted.
    dlg.SetDlgItemText(dlg.FieldId("dMaxCutDepth"), "4");
    dlg.PressButton(platform::IDOK);
    ASSERT_EQ(dlg.GetResult(), platform::IDOK);
    EXPECT_EQ(dlg.GetDlgItemText(dlg.FieldId("dBarLength")), "80");

    tooleditor::HolderDetailsData data;
    data.toolClass = 27;
    // Count serves here to read a single number, the lowest tool type of class 27 that belongs to
    // manufacturer 1, so type and manufacturer agree in the stored tool.
    data.toolTypeId = Count("SELECT min(nToolTypeId) FROM ToolTypeTbl WHERE lToolClass = 27 AND nManufacturerId = 1");
    data.manufacturerId = 1;
    data.identification = "Thread bar 12";
    // Takes the values under the table's column names, the form in which they go into the row of
    // IntThreadTbl.
    data.geometry = dlg.TableValues();
    long id = 0;
    ASSERT_EQ(tooleditor::StoreNewTool(data, id, &db_), 1);
    // Looks the row up by the id that StoreNewTool filled in. The hand is 1 because the second
    // hand button was pressed above.
    EXPECT_EQ(Count("SELECT count(*) FROM IntThreadTbl WHERE nToolId = ? AND dBarLength = 80 AND dMaxCutDepth = 4 "
                    "AND iToolHand = 1",
                    {id}),
              1);
}

// The tool selection sheet's "Edit tool geometry": the class's dialog on the
// sheet's working tool, in the sheet's mode and with the sheet's hand; OK
// hands back the values by the columns of the tool's table.
TEST(ToolFormDialogs, TheSheetsEditToolGeometryOpensTheClassDialog)
{
    platform::ScopedRecordingMessages messages;
    CToolExtGroove tool;
    tool.dShankLength = 100.0;
    tool.dShankWidth = 20.0;
    tool.dEffectiveCutLength = 12.0;
    tool.dToolTipWidth = 3.0;
    tool.dToolNoseRadius = 0.2;
    // Deliberately unlike the hand 1 passed to the call below, so the check can tell which of the
    // two the dialog used.
    tool.iToolHand = 0;
    tool.strToolId = "GROOVE 3";
    // Start values that the expectations below would not accept, so a dialog that never appeared
    // is noticed.
    int mode = 0, hand = -1, toolClass = 0;
    std::string shownWidth, identification, refused;
    // EditSheetToolGeometry does not return until its dialog closes, so the dialog has to be
    // worked from its own event loop. The timer looks every 10 ms for an active modal tool form.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        auto* dlg = dynamic_cast<CToolFormDlg*>(QApplication::activeModalWidget());
        if (dlg == nullptr)
            return;
        // Stopped first, so no further tick can run this handler again while OK is being handled.
        // The timer is deleted later because it is still emitting its signal here.
        timer->stop();
        timer->deleteLater();
        mode = dlg->m_nMode;
        toolClass = dlg->Form().toolClass;
        hand = dlg->IsDlgButtonChecked(dlg->RadioId("iToolHand", 1)) ? 1 : 0;
        identification = dlg->m_strIdentification;
        shownWidth = dlg->GetDlgItemText(dlg->FieldId("dToolTipWidth"));
        dlg->SetDlgItemText(dlg->FieldId("dToolTipWidth"), "4.5");
        dlg->PressButton(platform::IDOK);
        // A refused OK would leave the modal loop running and the test hanging. The message is
        // kept for the failure text and the dialog is rejected instead.
        if (!dlg->IsEnded()) {
            refused = messages->last() ? messages->last()->text : "refused";
            dlg->reject();
        }
    });
    timer->start();
    tooldb::ToolDbRecord edited;
    // The second argument is the sheet's hand and the third the operation's command; the edited
    // values come back through the last one.
    const bool ok = tooleditorui::EditSheetToolGeometry(tool, 1, 20176, nullptr, edited);
    EXPECT_TRUE(ok) << refused;
    EXPECT_EQ(toolClass, 24);
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(hand, 1) << "the sheet's hand, not the tool's";
    EXPECT_EQ(identification, "GROOVE 3");
    EXPECT_EQ(shownWidth, "3");
    EXPECT_DOUBLE_EQ(edited.GetDouble("dToolTipWidth"), 4.5);
    // The rotation is a field of the form under a name starting with @, and it must be missing
    // from the returned record.
    EXPECT_FALSE(edited.Has("@nRotation")) << "only the table's columns";
    EXPECT_EQ(edited.GetText("strToolId"), "GROOVE 3") << "the name goes back with the values";
}

// The name is typed in where the dialog names the operation's tool (the
// tool selection sheet's mode 2); from the library editor, whose holder
// dialog names the tool, it is only shown. An empty name is refused.
TEST(ToolFormDialogs, TheSheetsDialogTakesTheToolsNameTyped)
{
    platform::ScopedRecordingMessages messages;
    const int id = tooleditor::IDC_FORM_IDENTIFICATION;
    for (const int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        std::unique_ptr<CToolFormDlg> dlg = CreateToolFormDlg(24, tooldb::ToolDbRecord());
        ASSERT_TRUE(dlg);
        ToolFormOpener opener;
        opener.mode = mode;
        opener.identification = "External groove tool M";
        ApplyToolFormOpener(*dlg, opener);
        dlg->InitDialog();
        auto* field = qobject_cast<QLineEdit*>(dlg->GetDlgItem(id));
        ASSERT_NE(field, nullptr);
        // Mode 1 is the library editor, where the name is read-only; mode 2 is the sheet, where it
        // can be typed.
        EXPECT_EQ(field->isReadOnly(), mode == 1);
        if (mode == 1)
            continue;
        // The opener's name is cleared first, so the refusal comes from the empty field. The
        // expected text is loaded from the string table instead of being written out here.
        dlg->SetDlgItemText(id, "");
        dlg->PressButton(platform::IDOK);
        EXPECT_FALSE(dlg->IsEnded()) << "a nameless tool was taken";
        EXPECT_EQ(messages->last()->text, platform::LoadString(40065));
    }
}

// The tallest tool dialog on a screen shorter than it: the window fits the
// screen with its title bar, its controls scroll inside it, every one of
// them still there by its id and reachable (OK too), and what is typed
// into a field is taken. On a screen that holds it the dialog stays as is.
TEST(ToolFormDialogs, TheTallestDialogFitsTheScreen)
{
    platform::ScopedRecordingMessages messages;
    tooldb::ToolDbRecord values;
    values.Set("strISOHolderStyle", std::string("L"));
    values.Set("nInsertShape", 0);
    // The first height is far more than the dialog wants, so it must stay without scrolling. The
    // other heights may need scrolling, and there the result of FitDialogInto has to agree with
    // the scroll area found.
    for (const int screenHeight : {4000, 1000, 768, 600}) {
        SCOPED_TRACE(screenHeight);
        CExtZezaDlg dlg(values);
        dlg.InitDialog();
        // Read before fitting, as the fit may change the layout; it is used in the failure texts.
        const int wanted = dlg.sizeHint().height();
        const bool scrolls = platform::FitDialogInto(dlg, QRect(0, 0, 1280, screenHeight));
        if (screenHeight == 4000) {
            EXPECT_FALSE(scrolls) << "the dialog wants " << wanted;
        }
        dlg.show();
        // The 48 pixels leave room for the window's title bar: on a screen of 600 the dialog may
        // be at most 552 high.
        QApplication::processEvents();
        // As the window shows it, with the style's own sizes.
        EXPECT_LE(dlg.height() + 48, screenHeight) << "the dialog wants " << wanted;
        auto* scroll = dlg.findChild<QScrollArea*>();
        EXPECT_EQ(scroll != nullptr, scrolls);
        QWidget* ok = dlg.GetDlgItem(platform::IDOK);
        ASSERT_NE(ok, nullptr);
        if (scroll != nullptr) {
            // Scrolls to OK and then lets the events run, so the positions read next are those
            // after scrolling. The centre of the button is tested in the viewport's own
            // coordinates.
            scroll->ensureWidgetVisible(ok);
            QApplication::processEvents();
            const QRect shown = scroll->viewport()->rect();
            EXPECT_TRUE(shown.contains(ok->mapTo(scroll->viewport(), ok->rect().center()))) << "OK out of reach";
        }
        // Looks the field up after the fit, which shows that ids still work for controls that now
        // sit inside the scroll area.
        const int width = dlg.FieldId("dHolderWidth");
        dlg.SetDlgItemText(width, "25");
        EXPECT_EQ(dlg.GetDlgItemText(width), "25");
        dlg.hide();
    }
}

// The holder style picker "....." of the external turn and boring bar
// dialogs stands on the row of the style field it fills, right of it.
TEST(ToolFormDialogs, TheStylePickerStandsBesideItsField)
{
    platform::ScopedRecordingMessages messages;
    tooldb::ToolDbRecord values;
    values.Set("strISOHolderStyle", std::string("L"));
    values.Set("strISOBarStyle", std::string("F"));
    CExtZezaDlg external(values);
    CBoreToolDlg bore(values);
    // Pointers to the common base let one loop serve both dialogs. The record above holds both
    // style columns, one for each dialog.
    const std::pair<CInsertToolDlg*, const char*> dialogs[] = {{&external, "strISOHolderStyle"},
                                                               {&bore, "strISOBarStyle"}};
    for (const auto& [dlg, column] : dialogs) {
        SCOPED_TRACE(column);
        dlg->InitDialog();
        dlg->show();
        QApplication::processEvents();
        QWidget* field = dlg->GetDlgItem(dlg->FieldId(column));
        auto* picker = qobject_cast<QAbstractButton*>(dlg->GetDlgItem(tooleditor::IDC_FORM_STYLE_PICKER));
        ASSERT_NE(field, nullptr);
        ASSERT_NE(picker, nullptr);
        // The boxes are mapped into the dialog's coordinates, since a widget's own position is
        // relative to its parent and the two need not share one.
        const QRect fieldBox(field->mapTo(dlg, QPoint(0, 0)), field->size());
        const QRect pickerBox(picker->mapTo(dlg, QPoint(0, 0)), picker->size());
        // The same row means that the centres differ by less than the field's height: for a field
        // 20 high, 19 apart still passes.
        EXPECT_LT(std::abs(fieldBox.center().y() - pickerBox.center().y()), fieldBox.height())
            << "the field's row is at " << fieldBox.y() << ", the picker at " << pickerBox.y();
        EXPECT_GE(pickerBox.left(), fieldBox.right());
        EXPECT_EQ(picker->text().toStdString(), ".....");
        EXPECT_EQ(picker->toolTip().toStdString(), "Holder style");
        dlg->hide();
    }
}

// The blue caption of the rotation group stays on the caption: its buttons,
// disabled from the library editor, are drawn as disabled buttons.
TEST(ToolFormDialogs, DisabledRotationButtonsLookDisabled)
{
    platform::ScopedRecordingMessages messages;
    tooldb::ToolDbRecord values;
    values.Set("strISOHolderStyle", std::string("L"));
    values.Set("nInsertShape", 0);
    CExtZezaDlg dlg(values);
    // Mode 1, the library editor, set directly on the dialog; this is what disables the rotation
    // buttons.
    dlg.m_nMode = 1;
    dlg.InitDialog();
    const QColor blue(0, 0, 255);
    // The group box has the id of its first button plus 100.
    EXPECT_EQ(dlg.GetDlgItem(tooleditor::IDC_FORM_ROTATION + 100)->palette().color(QPalette::WindowText), blue);
    for (int i = 0; i < 3; ++i) {
        QWidget* button = dlg.GetDlgItem(tooleditor::IDC_FORM_ROTATION + i);
        ASSERT_NE(button, nullptr) << i;
        EXPECT_FALSE(button->isEnabled()) << i;
        // Looks at the disabled colours of both text roles, because a radio button's text is
        // usually drawn with WindowText and other buttons' text with ButtonText.
        EXPECT_NE(button->palette().color(QPalette::Disabled, QPalette::ButtonText), blue) << i;
        EXPECT_NE(button->palette().color(QPalette::Disabled, QPalette::WindowText), blue) << i;
    }
}

// Opened from the tool sheet of a contour turn, the external turn dialog
// keeps the insert's rotation fixed (its three buttons greyed); from the
// sheet of a plain turn the rotation can be chosen.
TEST(ToolFormDialogs, TheSheetsExternalTurnDialogFixesTheRotationForContourTurning)
{
    platform::ScopedRecordingMessages messages;
    // Filled with a complete tool, although the dialog is rejected and nothing of it is stored.
    CToolExtZeza tool;
    tool.strToolId = "Ext turn tool M";
    tool.dHolderLength = 80.0;
    tool.dHolderWidth = 20.0;
    tool.dCuttingAngle = 91.0;
    tool.dToolNoseRadius = 0.8;
    tool.dToolNoseAngle = 80.0;
    tool.dCuttingLength = 16.0;
    tool.nInsertShape = 0;
    tool.iToolHand = 0;
    for (const auto& [operation, rotationFixed] : {std::pair<int, bool>{20208, true}, {20171, false}}) {
        SCOPED_TRACE(operation);
        // New for each operation. Its size of 3 below proves that the timer found the dialog and
        // read all three rotation buttons.
        std::vector<bool> enabled;
        auto* timer = new QTimer;
        timer->setInterval(10);
        // Works the dialog from inside its modal loop, as in the sheet test above: it waits until
        // the form is active, then stops itself.
        QObject::connect(timer, &QTimer::timeout, [&, timer] {
            auto* dlg = dynamic_cast<CToolFormDlg*>(QApplication::activeModalWidget());
            if (dlg == nullptr)
                return;
            timer->stop();
            timer->deleteLater();
            for (int i = 0; i < 3; ++i)
                enabled.push_back(dlg->IsDlgItemEnabled(dlg->RadioId("@nRotation", i)));
            // The states are all that is wanted, so the dialog is cancelled; without this the call
            // below would not return.
            dlg->reject();
        });
        // Must be running before the call, which blocks until the dialog closes.
        timer->start();
        tooldb::ToolDbRecord edited;
        tooleditorui::EditSheetToolGeometry(tool, 0, operation, nullptr, edited);
        ASSERT_EQ(enabled.size(), 3u) << "no external turn dialog";
        for (const bool e : enabled)
            EXPECT_EQ(e, !rotationFixed);
    }
}

// The lathe tools' hand buttons carry access keys; the centre drill's do not.
TEST(ToolFormDialogs, LatheToolHandsHaveAccessKeys)
{
    platform::ScopedRecordingMessages messages;
    const tooldb::ToolDbRecord values;
    const std::vector<std::pair<int, std::vector<std::string>>> cases = {
        {20, {"&Left", "&Right", "&Neutral"}}, {21, {"&Left", "&Right"}}, {22, {"&Left", "&Right"}},
        {23, {"&Left", "&Right"}},             {24, {"&Left", "&Right"}}, {25, {"&Left", "&Right"}},
        {26, {"&Left", "&Right"}},             {27, {"&Left", "&Right"}}, {28, {"&Left", "&Right", "&Neutral"}},
        {1, {"Left", "Right"}},
    };
    for (const auto& [toolClass, texts] : cases) {
        SCOPED_TRACE(toolClass);
        auto dlg = CreateToolFormDlg(toolClass, values);
        ASSERT_NE(dlg, nullptr);
        dlg->InitDialog();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            auto* button = dlg->Item<QAbstractButton>(tooleditor::IDC_FORM_HAND + static_cast<int>(i));
            ASSERT_NE(button, nullptr) << i;
            EXPECT_EQ(button->text().toStdString(), texts[i]);
        }
        // The id after the last expected hand must be free. For class 21 with two texts this is
        // IDC_FORM_HAND + 2, so an unexpected Neutral button would be caught.
        EXPECT_EQ(dlg->Item<QAbstractButton>(tooleditor::IDC_FORM_HAND + static_cast<int>(texts.size())), nullptr);
    }
}

// The milling dialogs lay the tool out as a machinist reads it: the picture
// with the dimension fields under it on the left; on the right the teeth
// (or flutes) in a group of their own, then "Hand of tool" with its caption
// drawn blue, then the buttons.
TEST(ToolFormDialogs, MillingDialogsShowTeethAndBlueHandBesideTheTool)
{
    platform::ScopedRecordingMessages messages;
    tooldb::ToolDbRecord values;
    values.Set("nHand", 1);
    const struct {
        int toolClass;
        const char* teeth;  // the teeth group's caption, "" without one
        int teethLabel;
    } cases[] = {{5, "", 0},   {6, "", 0}, {11, "Number of teeth", 5509}, {12, "Number of teeth", 5509},
                 {13, "Number of teeth", 5509}, {14, "Number of flutes", 5509}, {15, "Number of flutes", 5509},
                 {16, "Number of teeth", 5509}, {17, "Number of flutes", 5521}, {18, "Number of teeth", 5509},
                 {19, "Number of teeth", 5509}};
    // Gives a widget's rectangle in the coordinates of the dialog, so boxes of widgets with
    // different parents can be compared.
    auto box = [](QWidget* w, QWidget* in) { return QRect(w->mapTo(in, QPoint(0, 0)), w->size()); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toolClass);
        auto dlg = CreateToolFormDlg(c.toolClass, values);
        ASSERT_NE(dlg, nullptr);
        dlg->InitDialog();
        // The dialog has to be shown and its events run before positions are compared, since the
        // layout takes its final sizes then.
        dlg->show();
        QApplication::processEvents();
        QWidget* picture = dlg->GetDlgItem(tooleditor_ui::IDC_TOOL_PICTURE);
        auto* hand = dlg->Item<QGroupBox>(tooleditor::IDC_FORM_HAND + 100);
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(hand->title().toStdString(), "Hand of tool");
        EXPECT_GE(box(hand, dlg.get()).left(), box(picture, dlg.get()).right());
        // The caption's pixels are blue, the buttons' texts are not.
        const QImage image = hand->grab().toImage();
        int blue = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor p = image.pixelColor(x, y);
                // Wants strong blue with little red and green, so (0, 0, 255) counts, while black
                // text and a light grey ground do not. Edge pixels blended with the ground may
                // drop out, hence the low limit of 10.
                blue += p.blue() > 180 && p.red() < 90 && p.green() < 90 ? 1 : 0;
            }
        EXPECT_GT(blue, 10) << "no blue caption on the hand group";
        for (const auto& f : dlg->Form().fields) {
            QWidget* field = dlg->GetDlgItem(f.id);
            ASSERT_NE(field, nullptr) << f.column;
            // Whole-number fields are left out of the check below the picture, as the number of
            // teeth belongs in its own group on the right.
            if (f.kind == tooleditor::FormFieldKind::Whole)
                continue;
            // The remaining fields must start below the picture and end left of the hand group.
            EXPECT_GE(box(field, dlg.get()).top(), box(picture, dlg.get()).bottom()) << f.column;
            EXPECT_LE(box(field, dlg.get()).right(), box(hand, dlg.get()).left()) << f.column;
        }
        if (c.teethLabel == 0) {
            EXPECT_FALSE(dlg->HasDlgItem(5509));
            dlg->hide();
            continue;
        }
        // The label's id belongs to the group box itself, so the caption can be read both as its
        // title and as the control's text.
        auto* teeth = dlg->Item<QGroupBox>(c.teethLabel);
        ASSERT_NE(teeth, nullptr) << "the teeth stand in no group";
        EXPECT_EQ(teeth->title().toStdString(), c.teeth);
        EXPECT_EQ(dlg->GetDlgItemText(c.teethLabel), c.teeth);
        // The edit has the label's id plus 1000: 6509 for label 5509, and 6521 for the thread
        // mill's 5521.
        EXPECT_TRUE(teeth->isAncestorOf(dlg->GetDlgItem(c.teethLabel + 1000)));
        // The order on the right side: the teeth group ends above the point where the hand group
        // begins.
        EXPECT_LT(box(teeth, dlg.get()).bottom(), box(hand, dlg.get()).top());
        EXPECT_GE(box(teeth, dlg.get()).left(), box(picture, dlg.get()).right());
        dlg->hide();
    }
}

// The "Holder style" group of the external turn and bore tool dialogs: its
// blue caption over the one-letter read-only field and the "....." picker
// right beside it; in view-only mode the picker is greyed with the rest.
TEST(ToolFormDialogs, TheHolderStyleGroupHoldsTheLetterAndItsPicker)
{
    platform::ScopedRecordingMessages messages;
    tooldb::ToolDbRecord values;
    values.Set("strISOHolderStyle", std::string("L"));
    values.Set("strISOBarStyle", std::string("F"));
    for (const auto& [toolClass, column, letter] :
         {std::tuple<int, const char*, const char*>{20, "strISOHolderStyle", "L"}, {21, "strISOBarStyle", "F"}}) {
        // Runs both ways, since the picker and the letter are enabled in the one and greyed in the
        // other.
        for (const int viewOnly : {0, 1}) {
            SCOPED_TRACE(std::to_string(toolClass) + (viewOnly != 0 ? " view-only" : ""));
            auto dlg = CreateToolFormDlg(toolClass, values);
            ToolFormOpener opener;
            opener.viewOnly = viewOnly;
            ApplyToolFormOpener(*dlg, opener);
            dlg->InitDialog();
            dlg->show();
            QApplication::processEvents();
            auto* field = dlg->Item<QLineEdit>(dlg->FieldId(column));
            QWidget* picker = dlg->GetDlgItem(tooleditor::IDC_FORM_STYLE_PICKER);
            ASSERT_NE(field, nullptr);
            ASSERT_NE(picker, nullptr);
            // The group is reached through the field's parent, so this also proves that the letter
            // stands directly inside a group box.
            auto* group = qobject_cast<QGroupBox*>(field->parentWidget());
            ASSERT_NE(group, nullptr) << "the letter stands in no group";
            EXPECT_EQ(group->title().toStdString(), "Holder style");
            EXPECT_EQ(group->palette().color(QPalette::WindowText), QColor(0, 0, 255));
            EXPECT_EQ(picker->parentWidget(), group);
            EXPECT_EQ(field->text().toStdString(), letter);
            // Read-only in both modes: the letter is changed through the picker, not by typing.
            EXPECT_TRUE(field->isReadOnly());
            EXPECT_EQ(field->maxLength(), 1);
            EXPECT_LT(field->width(), group->width() / 4) << "a field for one letter";
            // The distance from the field's right edge to the picker's left edge, both measured
            // inside the group. A field at 10 with a width of 25 and a picker at 40 give 40 - 35 =
            // 5; a negative gap would mean they overlap.
            const int gap = picker->mapTo(group, QPoint(0, 0)).x() - (field->mapTo(group, QPoint(0, 0)).x() + field->width());
            EXPECT_GE(gap, 0);
            EXPECT_LT(gap, 20) << "the picker stands apart from its field";
            EXPECT_EQ(picker->isEnabled(), viewOnly == 0);
            EXPECT_EQ(field->isEnabled(), viewOnly == 0);
            dlg->hide();
        }
    }
}
