// The pictures and clips of the turning advanced settings: the machined area
// shapes and the joins to the blank (each choice's picture framed when it is
// chosen), and the approach clip and the position picture of the advanced
// settings dialogs, which show a drawn still when the clip is not installed.
// Real pixels, drawn headless.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QWidget>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/ui/CAdvPropertySheet.h"
#include "machining/turning/ui/CAdvancedSettingsDlg.h"
#include "machining/turning/ui/CGrooveAdvancedDlg.h"
#include "machining/turning/ui/CPartingAdvancedDlg.h"
#include "machining/turning/ui/CITAdvPropertySheet.h"
#include "machining/turning/ui/TurningDialogTestSupport.h"
#include "machining/turning/ui/TurningPictures.h"
#include "platform/base/MessageService.h"
#include "platform/ui/AnimationControl.h"
#include "platform/ui/AviTestFile.h"
#include "platform/ui/ClipControl.h"
#include "platform/ui/PictureControl.h"
#include "platform/ui/Sketch.h"
#include "tools/model/turning/CToolIntZeza.h"

namespace detail_TurningAdvancedPictures_test {

using platform::Sketch;

// Renders a control without needing it on screen, at the size it asks for, so the result does not
// depend on the dialog's layout. A null control gives a null image of 0 x 0, and the pixel count
// checks then fail, since 0 is not greater than 0, instead of crashing.
QImage GrabControl(QWidget* widget)
{
    if (widget == nullptr) return QImage();
    widget->resize(widget->sizeHint());
    return widget->grab().toImage();
}

// Pixels of the drawing itself: neither the paper nor what lies behind it.
int DrawnPixels(const QImage& image)
{
    // The comparison with the two paper colours is exact, so blended pixels along the edge of a
    // line count as drawn.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c != Sketch::kBackground && c != QColor(Qt::white);
        }
    return count;
}

// The chosen picture's frame is drawn in the highlight colour.
bool IsFramed(const QImage& image)
{
    // One sample is enough: column 1 at half height lies at the left edge, where the frame passes.
    // In an image 80 pixels high that is row 40.
    return image.pixelColor(1, image.height() / 2) == Sketch::kHighlight;
}

// Copies the raw pixel bytes, so the result outlives the image and can be kept in a set, where two
// equal drawings collide.
QByteArray ImageBytes(const QImage& image)
{
    return QByteArray(reinterpret_cast<const char*>(image.constBits()), static_cast<int>(image.sizeInBytes()));
}

platform::ClipControl* ClipOf(const platform::Dialog& dialog)
{
    return dynamic_cast<platform::ClipControl*>(dialog.GetDlgItem(6645));
}

int ShownBitmap(const platform::Dialog& dialog, int id)
{
    // A missing control and one of another kind both end as a null pointer and give -1, which is
    // none of the bitmap ids expected below.
    const auto* picture = dynamic_cast<const platform::PictureControl*>(dialog.GetDlgItem(id));
    return picture != nullptr ? picture->GetBitmap() : -1;
}

// The screen of 1024 x 768 pixels less the window manager's frame.
constexpr int kScreenWidth = 1024 - 16;
// Together the two limits leave a dialog 1008 by 720 pixels.
constexpr int kScreenHeight = 768 - 48;

}  // namespace detail_TurningAdvancedPictures_test

using namespace detail_TurningAdvancedPictures_test;

TEST(AdvancedSettingsSheets, ShapeAndJoinPicturesFrameTheChoice)
{
    platform::ScopedRecordingMessages messages;
    turning_ui_test::Sections sections;
    CToolExtZeza tool;
    turning_ui_test::SetExternalTool(tool);
    // The sheet gets bare pointers to sections that the sections object owns; declared earlier,
    // that object also outlives the sheet.
    CAdvPropertySheet sheet(25511, nullptr, &tool, CMachContourZeza::CONTOUR_TURN, sections.blank.get(),
                            sections.part.get());
    sheet.m_page1.m_nToolApproach = 0;
    sheet.m_page1.m_nPositionAfterOperation = 0;
    sheet.m_page1.m_nEndOfCutMotion = 0;
    sheet.m_page1.m_dRetractDistance = 0.5;
    sheet.m_page2.m_nAreaShape = 0;
    sheet.m_page2.m_nPlungeMotion = 0;
    sheet.m_page2.m_dPlungeFeedFactor = 1;
    sheet.m_page3.m_nStartJoin = 0;
    sheet.m_page3.m_nEndJoin = 0;
    sheet.InitDialog();
    ASSERT_TRUE(sheet.SetActivePage(1)) << turning_ui_test::LastReported(messages);

    // A radio button, the pictures of its group and the one framed after the click.
    struct Case {
        // Page indexes count from 0: 1 is m_page2 with the area shapes, and 2 is m_page3 with the
        // start and end joins. The joins form two separate groups, so a click is checked only
        // against the pictures of its own group.
        int page;
        int radio;
        std::vector<int> pictures;
        int chosen;
    };
    const Case cases[] = {
        {1, 6517, {1135, 1136, 1137}, 1136},
        {1, 6519, {1135, 1136, 1137}, 1137},
        {1, 6383, {1135, 1136, 1137}, 1135},
        {2, 5992, {1104, 1106}, 1106},
        {2, 5983, {1104, 1106}, 1104},
        {2, 6001, {1105, 1103}, 1103},
        {2, 5995, {1105, 1103}, 1105},
    };
    std::map<int, QByteArray> unframed;
    for (const Case& c : cases) {
        ASSERT_TRUE(sheet.SetActivePage(c.page)) << turning_ui_test::LastReported(messages);
        platform::PropertyPage& page = *sheet.GetPage(c.page);
        page.PressButton(c.radio);
        for (int id : c.pictures) {
            const QImage image = GrabControl(page.GetDlgItem(id));
            EXPECT_GT(DrawnPixels(image), image.width() * image.height() / 10) << id;
            EXPECT_EQ(IsFramed(image), id == c.chosen) << c.radio << " " << id;
            // Only unframed drawings are kept. The frame is part of the pixels, so a framed and an
            // unframed copy of the same drawing would differ and hide a duplicate. Each picture is
            // left unchosen by at least one click; 1104, for example, is stored when 1106 is
            // chosen.
            if (id != c.chosen) unframed[id] = ImageBytes(image);
        }
    }
    // Every choice has a drawing of its own.
    std::set<QByteArray> drawings;
    for (const auto& [id, bytes] : unframed) EXPECT_TRUE(drawings.insert(bytes).second) << id;
    // Three shapes, two start joins and two end joins make 3 + 2 + 2 = 7; a smaller count would
    // mean that some picture was never compared.
    EXPECT_EQ(unframed.size(), 7u);
}

// Each case sets the threading and tool change inputs, initialises the dialog, presses one
// approach and one position button, and then looks at both pictures. The program folder is empty,
// so the drawn still must appear each time while the dialog still knows which clip it wanted.
TEST(AdvancedSettingsDialogs, ApproachStillAndPositionPictureFollowTheChoices)
{
    platform::ScopedRecordingMessages messages;
    tavotest::TempDir program;  // no clips installed
    const std::string folder = program.path().string() + "/";
    struct Case {
        bool internal;
        int threading;
        int toolChange;
        int approach;  // the radio button pressed
        // The name is put together from the inputs: od or id from the dialog, zeza or thread from
        // the threading flag, the number from the approach button. Where a letter follows, a goes
        // with tool change 1 and b with 0. So external, threading 1, tool change 0 and button 6353
        // give "Approach to od thread_1b.avi".
        const char* clip;
        int still;
        int position;  // the radio button pressed
        int positionBitmap;
    };
    const Case cases[] = {
        {false, 0, 1, 6353, "Misc/Approach to od zeza_1a.avi", 25670, 6303, 1261},
        {false, 0, 0, 5431, "Misc/Approach to od zeza_2b.avi", 25673, 6296, 1260},
        {false, 1, 1, 5431, "Misc/Approach to od thread_2a.avi", 25540, 6303, 1224},
        {false, 1, 0, 6353, "Misc/Approach to od thread_1b.avi", 25539, 6296, 1225},
        {true, 0, 1, 6353, "Misc/Approach to id zeza_1a.avi", 25568, 6296, 1244},
        {true, 0, 0, 5431, "Misc/Approach to id zeza_2.avi", 25570, 6303, 1242},
        {true, 0, 1, 5439, "Misc/Approach to id zeza_3.avi", 25573, 6296, 1244},
        {true, 1, 0, 5443, "Misc/Approach to id thread_4.avi", 25574, 6303, 1350},
        {true, 1, 1, 6353, "Misc/Approach to id thread_1a.avi", 25566, 6296, 1351},
        {true, 1, 0, 5439, "Misc/Approach to id thread_3.avi", 25572, 6303, 1350},
    };
    // Keyed by picture id, so a picture used by two cases, such as position 1244, is stored once
    // and is not taken for a duplicate. The set below holds stills and positions together, so a
    // still may not equal a position picture either.
    std::map<int, QByteArray> stills, positions;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        std::unique_ptr<platform::Dialog> dialog;
        if (c.internal) {
            auto dlg = std::make_unique<CAdvancedIDDlg>();
            dlg->m_strProgramFolder = folder;
            dlg->m_nThreading = c.threading;
            dlg->m_nToolChangeBefore = c.toolChange;
            // The inputs are members of the concrete class, so they are set before the pointer
            // moves into the base one, and before InitDialog.
            dialog = std::move(dlg);
        } else {
            auto dlg = std::make_unique<CAdvancedODDlg>();
            dlg->m_strProgramFolder = folder;
            dlg->m_nThreading = c.threading;
            dlg->m_nToolChangeBefore = c.toolChange;
            dialog = std::move(dlg);
        }
        dialog->InitDialog();
        dialog->PressButton(c.approach);
        dialog->PressButton(c.position);
        platform::ClipControl* clip = ClipOf(*dialog);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(turning_ui::ShownClip(*dialog, 6645), folder + c.clip);
        // ShownClip gives the path the dialog chose even though no such file exists; this flag
        // tells that the still is displayed in its place.
        EXPECT_FALSE(clip->IsClipShown());
        EXPECT_EQ(clip->GetStill(), c.still);
        const QImage still = GrabControl(&clip->Still());
        EXPECT_GT(DrawnPixels(still), still.width() * still.height() / 20);
        stills[c.still] = ImageBytes(still);
        EXPECT_EQ(ShownBitmap(*dialog, 6582), c.positionBitmap);
        const QImage position = GrabControl(dialog->GetDlgItem(6582));
        EXPECT_GT(DrawnPixels(position), position.width() * position.height() / 20);
        positions[c.positionBitmap] = ImageBytes(position);
    }
    // Each approach and each position has a drawing of its own.
    std::set<QByteArray> distinct;
    for (const auto& [id, bytes] : stills) EXPECT_TRUE(distinct.insert(bytes).second) << id;
    for (const auto& [id, bytes] : positions) EXPECT_TRUE(distinct.insert(bytes).second) << id;
}

// The parting and grooving advanced settings show the approach as the
// turning ones do: a still of their own stands in for the clip that is not
// installed, and their feed factors carry their trailing "x feed rate".
TEST(AdvancedSettingsDialogs, PartingAndGroovingShowTheirApproachWithoutClips)
{
    platform::ScopedRecordingMessages messages;
    tavotest::TempDir program;
    const std::string folder = program.path().string() + "/";
    struct Case {
        // Other values go to m_nToolClass of the grooving dialog. The parting dialog is given
        // neither hand nor tool change, so only the radio button tells its two cases apart. In
        // class 23 the hand matters as well: the same button and tool change give 25541 for hand 0
        // and 25545 for hand 1.
        int toolClass;  // -1 parting
        int hand, toolChange, approachRadio, still;
    };
    const Case cases[] = {
        {-1, 0, 0, 6353, 25671}, {-1, 0, 0, 7250, 25673},
        {24, 0, 1, 6353, 25549}, {24, 0, 0, 6353, 25550}, {24, 0, 1, 5855, 25551}, {24, 0, 0, 5855, 25552},
        {25, 0, 0, 6353, 25553}, {25, 0, 0, 5855, 25555}, {25, 0, 0, 6008, 25556}, {25, 0, 0, 5881, 25557},
        {23, 0, 1, 6353, 25541}, {23, 0, 0, 6353, 25542}, {23, 0, 1, 5855, 25543}, {23, 0, 0, 5855, 25544},
        {23, 1, 1, 6353, 25545}, {23, 1, 0, 6353, 25546}, {23, 1, 1, 5855, 25547}, {23, 1, 0, 5855, 25548},
    };
    std::map<int, QByteArray> stills;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.still);
        std::unique_ptr<platform::Dialog> dialog;
        std::vector<std::string> trailing;
        if (c.toolClass < 0) {
            auto dlg = std::make_unique<CPartingAdvancedDlg>();
            dlg->m_strProgramFolder = folder;
            dialog = std::move(dlg);
            trailing = {"x  feed rate"};
        } else {
            auto dlg = std::make_unique<CGrooveAdvancedDlg>();
            dlg->m_strProgramFolder = folder;
            dlg->m_nToolClass = c.toolClass;
            dlg->m_nFaceHand = c.hand;
            dlg->m_nToolChange = c.toolChange;
            dialog = std::move(dlg);
            // The two texts differ only in the number of spaces. Labels are compared exactly, so
            // each text must be found on a label of its own.
            trailing = {"x   feed rate", "x  feed rate"};
        }
        dialog->InitDialog();
        dialog->PressButton(c.approachRadio);
        platform::ClipControl* clip = ClipOf(*dialog);
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->IsClipShown());
        EXPECT_EQ(clip->GetStill(), c.still);
        const QImage still = GrabControl(&clip->Still());
        EXPECT_GT(DrawnPixels(still), still.width() * still.height() / 20);
        stills[c.still] = ImageBytes(still);
        for (const std::string& text : trailing) {
            bool found = false;
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                found = found || label->text().toStdString() == text;
            EXPECT_TRUE(found) << text;
        }
    }
    std::set<QByteArray> distinct;
    for (const auto& [id, bytes] : stills) EXPECT_TRUE(distinct.insert(bytes).second) << id;
    // A clip that is not installed is an ordinary state: the still replaces it and the user gets
    // no message.
    EXPECT_TRUE(messages->shown().empty());
}

TEST(AdvancedSettingsDialogs, AnInstalledClipPlaysAndTheStillStandsInForAMissingOne)
{
    platform::ScopedRecordingMessages messages;
    tavotest::TempDir program;
    // The folder must exist before the clips are written into it. Just two are installed, one for
    // each dialog, so a single press of a button crosses from an installed clip to a missing one
    // or back.
    std::filesystem::create_directories(program / "Misc");
    tavotest::WriteBytes(program / "Misc" / "Approach to od thread_1a.avi", avitest::TwoFrameClip().Build());
    tavotest::WriteBytes(program / "Misc" / "Approach to id zeza_4.avi", avitest::TwoFrameClip().Build());
    const std::string folder = program.path().string() + "/";

    CAdvancedODDlg external(CMachContourZeza::CONTOUR_TURN, nullptr);
    external.m_strProgramFolder = folder;
    // Threading 1, tool change 1 and approach 0 lead to "Approach to od thread_1a.avi", which is
    // installed, so the clip has to play straight after InitDialog.
    external.m_nThreading = 1;
    external.m_nToolChangeBefore = 1;
    external.m_nToolApproach = 0;
    external.InitDialog();
    ASSERT_NE(ClipOf(external), nullptr);
    EXPECT_TRUE(ClipOf(external)->IsClipShown());
    EXPECT_TRUE(ClipOf(external)->Animation().IsPlaying());
    external.PressButton(5431);  // "Approach to od thread_2a.avi" is not there
    EXPECT_FALSE(ClipOf(external)->IsClipShown());
    EXPECT_EQ(ClipOf(external)->GetStill(), 25540);

    CAdvancedIDDlg internal;
    internal.m_strProgramFolder = folder;
    // The opposite direction: this dialog opens on an approach whose clip is missing, and button
    // 5443 then leads to the installed "Approach to id zeza_4.avi". The control must be able to
    // return from the still to a clip.
    internal.m_nToolApproach = 1;
    internal.InitDialog();
    EXPECT_FALSE(ClipOf(internal)->IsClipShown());
    internal.PressButton(5443);
    EXPECT_TRUE(ClipOf(internal)->IsClipShown());
    EXPECT_TRUE(messages->shown().empty());
}

TEST(AdvancedSettingsDialogs, WithTheirPicturesTheyFitASmallScreen)
{
    platform::ScopedRecordingMessages messages;
    turning_ui_test::Sections sections;
    CToolExtZeza external;
    turning_ui_test::SetExternalTool(external);
    CToolIntZeza internalTool;
    CAdvancedODDlg od;
    CAdvancedIDDlg id;
    CAdvPropertySheet sheet(25511, nullptr, &external, CMachContourZeza::CONTOUR_TURN,
                            sections.blank.get(), sections.part.get());
    CITAdvPropertySheet itSheet(25511, nullptr, &internalTool, CMachContourZeza::CONTOUR_TURN, nullptr, nullptr);
    // The list type is spelled out because the four pointers have different types and must convert
    // to the base pointer.
    for (platform::Dialog* dialog : std::initializer_list<platform::Dialog*>{&od, &id, &sheet, &itSheet}) {
        dialog->InitDialog();
        // The size hint is read after InitDialog, when the controls and pictures are in place. It
        // is the size the dialog asks for, so the check does not depend on the real screen of the
        // machine.
        const QSize wanted = dialog->sizeHint();
        EXPECT_LE(wanted.width(), kScreenWidth) << dialog->windowTitle().toStdString();
        EXPECT_LE(wanted.height(), kScreenHeight) << dialog->windowTitle().toStdString();
    }
}
