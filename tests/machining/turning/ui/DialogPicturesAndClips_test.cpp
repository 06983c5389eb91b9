// The pictures and approach clips of the grooving and parting dialogs: which
// bitmap and which clip file each choice shows, that every picture draws
// something, and that a clip in the program's Misc folder really plays.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <set>
#include <string>

#include "common/TestSupport.h"
#include "machining/turning/CMachGroove.h"
#include "machining/turning/CMachParting.h"
#include "machining/turning/CMachSinglePass.h"
#include "machining/turning/ui/CGrooveAdvancedDlg.h"
#include "machining/turning/ui/CGroovingDlg.h"
#include "machining/turning/ui/CPartingAdvancedDlg.h"
#include "machining/turning/ui/CPartingDlg.h"
#include "machining/turning/ui/CSinglePassDlg.h"
#include "machining/turning/ui/CSurfaceFinishDlg.h"
#include "machining/turning/ui/TurningPictures.h"
#include "platform/base/MessageService.h"
#include "platform/ui/AnimationControl.h"
#include "platform/ui/ClipControl.h"
#include "platform/ui/AviTestFile.h"
#include "platform/ui/PictureControl.h"
#include "tools/model/turning/CToolExtGroove.h"
#include "tools/model/turning/CToolFaceGroove.h"
#include "tools/model/turning/CToolIntGroove.h"

namespace detail_DialogPicturesAndClips_test {

// Returns -1 if the control is missing or is not a picture control. That differs from 0, which is
// the blank picture, so a wrong control id cannot pass for an empty one.
int Bitmap(const platform::Dialog& dialog, int id)
{
    const auto* picture = dynamic_cast<const platform::PictureControl*>(dialog.GetDlgItem(id));
    return picture != nullptr ? picture->GetBitmap() : -1;
}

// The clip player of the approach control (a clip control plays through one).
platform::AnimationControl* Animation(platform::Dialog& dialog)
{
    // The clip control is tried first because it holds its player inside. A plain animation
    // control under the same id is used directly, and the result is null if the control is
    // neither.
    if (auto* clip = dynamic_cast<platform::ClipControl*>(dialog.GetDlgItem(6645))) return &clip->Animation();
    return dynamic_cast<platform::AnimationControl*>(dialog.GetDlgItem(6645));
}

// Draws one picture on a white ground of 96 by 72 pixels. The caller may pass a pointer to learn
// whether the id was known; the image is returned in both cases and stays white if nothing was
// drawn.
QImage Painted(int bitmapId, bool* known = nullptr)
{
    QImage image(96, 72, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const bool drawn = turning_ui::PaintPicture(painter, image.rect(), bitmapId);
    if (known != nullptr) *known = drawn;
    return image;
}

// Adds up the comparisons as 0 or 1. The images are RGB32, whose pixels read back as opaque, so
// they compare correctly with the opaque white that qRgb gives.
int NonWhite(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) != qRgb(255, 255, 255);
    return count;
}

// The six pictures of the grooving dialog by tool, and the position pictures
// of its advanced dialog.
struct ToolPictures {
    // Only names the row in failure messages.
    const char* tool;
    // In the order of the controls 6576, 6574, 6577 and 6575, which is not the order of their ids.
    int methods[4];
    int starts[2];
    // The first is shown when the advanced dialog opens and after button 5629, the second after
    // button 5630.
    int positions[2];
};
// The tests walk these rows in step with their own lists of tools and tool classes, so the row
// order must stay external, internal, left-hand face, right-hand face.
const ToolPictures kToolPictures[] = {
    {"external", {1290, 1300, 1291, 1292}, {1288, 1139}, {1293, 1302}},
    {"internal", {1255, 1251, 1253, 1252}, {1258, 1289}, {1140, 1301}},
    {"left-hand face", {1246, 1250, 1248, 1249}, {1256, 1254}, {1330, 1331}},
    {"right-hand face", {1299, 1296, 1298, 1297}, {1295, 1294}, {1332, 1333}},
};

}  // namespace detail_DialogPicturesAndClips_test

using namespace detail_DialogPicturesAndClips_test;

// Paints each listed id and requires that it is known, leaves a visible drawing and differs from
// the others. A new picture has to be added to the list to be covered.
TEST(TurningPictures, EveryPictureDrawsItsOwnSchematic)
{
    // A set, because an id that came in twice would be painted twice and then fail as a duplicate
    // of itself.
    std::set<int> ids = {393, 473, 474, 1261, 1260, 1319, 1321, 1336, 1337, 1340,
                         1341, 1244, 1242, 1143, 1144, 1145,
                         // area shapes, joins, threading tool positions
                         1135, 1136, 1137, 1104, 1106, 1105, 1103, 1224, 1225, 1351, 1350,
                         // approach stills, by their clip's string id
                         25670, 25671, 25672, 25673, 25674, 25675, 25676, 25677, 25678, 25679,
                         25680, 25864, 25865, 25539, 25540, 25536, 25568, 25569, 25570, 25573,
                         25575, 25566, 25567, 25571, 25572, 25574};
    for (const ToolPictures& t : kToolPictures) {
        ids.insert(std::begin(t.methods), std::end(t.methods));
        ids.insert(std::begin(t.starts), std::end(t.starts));
        ids.insert(std::begin(t.positions), std::end(t.positions));
    }
    // Holds the raw pixels of the drawings so far; an insert that finds the same bytes already
    // there reports a shared drawing.
    std::set<QByteArray> seen;
    for (int id : ids) {
        bool known = false;
        const QImage image = Painted(id, &known);
        EXPECT_TRUE(known) << id;
        // Of 96 x 72 = 6912 pixels more than 100 must be coloured, so a stray dot or a short line
        // does not count as a picture.
        EXPECT_GT(NonWhite(image), 100) << id;
        // No two ids share a drawing.
        const QByteArray bytes(reinterpret_cast<const char*>(image.constBits()),
                               static_cast<int>(image.sizeInBytes()));
        // The comparison covers whole rows. At four bytes a pixel a row takes 384 bytes and needs
        // no padding, so no undefined bytes can make equal drawings look different.
        EXPECT_TRUE(seen.insert(bytes).second) << id;
    }

    // Unknown ids and bitmap 0 leave the control blank.
    bool known = true;
    // The flag starts out true, so the check after this shows that the painter really reported the
    // id as unknown.
    EXPECT_EQ(NonWhite(Painted(4242, &known)), 0);
    EXPECT_FALSE(known);
    // The control does not know the pictures itself; it calls the painter it is given with the
    // current bitmap id.
    platform::PictureControl control(
        [](QPainter& p, const QRect& r, int id) { turning_ui::PaintPicture(p, r, id); });
    control.resize(96, 72);
    control.SetBitmap(474);
    const QImage shown = control.grab().toImage();
    control.SetBitmap(0);
    // If setting bitmap 0 left the old picture standing, the two grabs would be equal.
    EXPECT_NE(shown, control.grab().toImage());
}

// The three presets must show three different symbols, and the button that opens this dialog from
// the single pass dialog must have an icon as well.
TEST(SurfaceFinishDialog, PresetsAndTheOpeningButtonShowSurfaceSymbols)
{
    CSurfaceFinishDlg finish(nullptr, 0);
    std::set<QByteArray> symbols;
    for (int id : {6588, 6589, 6590}) {
        const QIcon icon = finish.Item<QRadioButton>(id)->icon();
        ASSERT_FALSE(icon.isNull()) << id;
        // Rendered at one fixed size, so that the bytes differ because of the drawing and not
        // because of the dimensions.
        const QImage image = icon.pixmap(32, 24).toImage();
        symbols.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()),
                                  static_cast<int>(image.sizeInBytes())));
    }
    EXPECT_EQ(symbols.size(), 3u);  // one, two and three triangles
    CMachSinglePass op;
    CSinglePassDlg single(&op, nullptr, 0, nullptr, CMachSinglePass::FINISH_TURN, nullptr, nullptr, 1);
    EXPECT_FALSE(single.Item<QPushButton>(6585)->icon().isNull());
}

// Opens the dialog once for each kind of tool and compares its six pictures with the matching row
// of the table.
TEST(GroovingDialog, MethodAndStartPicturesFollowTheTool)
{
    platform::ScopedRecordingMessages messages;
    CToolExtGroove external;
    CToolIntGroove internal;
    CToolFaceGroove leftFace, rightFace;
    // A face tool's hand picks between the last two rows: 0 is left-hand, 1 is right-hand.
    leftFace.iToolHand = 0;
    rightFace.iToolHand = 1;
    const CToolData* tools[] = {&external, &internal, &leftFace, &rightFace};
    const int methodControls[] = {6576, 6574, 6577, 6575};
    for (int t = 0; t < 4; ++t) {
        const ToolPictures& expected = kToolPictures[t];
        CGroovingDlg dlg(tools[t], nullptr, 0, 1);
        CMachGroove op;
        op.SetName("Groove");
        // The operation has to be read before InitDialog, which fills the controls from what the
        // dialog then holds.
        dlg.ReadOperation(op);
        dlg.InitDialog();
        for (int m = 0; m < 4; ++m)
            EXPECT_EQ(Bitmap(dlg, methodControls[m]), expected.methods[m]) << expected.tool;
        EXPECT_EQ(Bitmap(dlg, 6572), expected.starts[0]) << expected.tool;
        EXPECT_EQ(Bitmap(dlg, 6573), expected.starts[1]) << expected.tool;
    }
}

// The clip depends on the tool class, the approach and, for some classes, the hand and the tool
// change; the picture depends on the class, the hand and the chosen position.
TEST(GroovingDialog, AdvancedClipAndPositionPictureByToolApproachAndToolChange)
{
    platform::ScopedRecordingMessages messages;
    struct Case {
        int toolClass;
        int hand;
        int approach;
        int toolChange;
        const char* clip;  // relative to the program folder, "" none
    };
    // Class 25 numbers its clips by approach plus one and ignores the tool change. Classes 24 and
    // 23 add "a" with a tool change and "b" without for approaches 0 and 1, and class 23 also
    // picks lh or rh by the hand. Approaches 2 and 3 show the id clips for other classes too, as
    // the rows for 24 and 22 show. Class 22 has no clip for approach 0.
    const Case cases[] = {
        {25, 0, 2, 0, "Misc/approach to id groove_3.avi"},
        {25, 0, 0, 1, "Misc/approach to id groove_1.avi"},
        {25, 0, 1, 0, "Misc/approach to id groove_2.avi"},
        {25, 0, 3, 1, "Misc/approach to id groove_4.avi"},
        {24, 0, 0, 1, "Misc/approach to od groove_1a.avi"},
        {24, 0, 0, 0, "Misc/approach to od groove_1b.avi"},
        {24, 0, 1, 1, "Misc/approach to od groove_2a.avi"},
        {24, 0, 3, 0, "Misc/approach to id groove_4.avi"},
        {23, 0, 0, 0, "Misc/approach to lh face groove_1b.avi"},
        {23, 0, 1, 1, "Misc/approach to lh face groove_2a.avi"},
        {23, 1, 0, 1, "Misc/approach to rh face groove_1a.avi"},
        {23, 1, 1, 0, "Misc/approach to rh face groove_2b.avi"},
        {22, 0, 0, 0, ""},
        {22, 0, 2, 0, "Misc/approach to id groove_3.avi"},
    };
    for (const Case& c : cases) {
        CGrooveAdvancedDlg dlg;
        // Must end with a slash, since the relative clip path is appended as it stands.
        dlg.m_strProgramFolder = "/prog/";
        dlg.m_nToolClass = c.toolClass;
        dlg.m_nFaceHand = c.hand;
        dlg.m_nApproach = c.approach;
        dlg.m_nToolChange = c.toolChange;
        dlg.InitDialog();
        // Without a clip the expected text is empty, not the bare program folder.
        const std::string expected = *c.clip != 0 ? std::string("/prog/") + c.clip : std::string();
        EXPECT_EQ(turning_ui::ShownClip(dlg, 6645), expected) << c.toolClass << " " << c.approach;
    }

    // The radios change the clip and the picture.
    const int classes[] = {24, 25, 23, 23};
    for (int t = 0; t < 4; ++t) {
        CGrooveAdvancedDlg dlg;
        dlg.m_strProgramFolder = "/prog/";
        dlg.m_nToolClass = classes[t];
        dlg.m_nFaceHand = t == 3 ? 1 : 0;
        dlg.InitDialog();
        EXPECT_EQ(Bitmap(dlg, 6582), kToolPictures[t].positions[0]) << t;
        dlg.PressButton(5630);
        EXPECT_EQ(Bitmap(dlg, 6582), kToolPictures[t].positions[1]) << t;
        // Going back to the first position shows that the picture follows the radio both ways.
        dlg.PressButton(5629);
        EXPECT_EQ(Bitmap(dlg, 6582), kToolPictures[t].positions[0]) << t;
    }
    CGrooveAdvancedDlg dlg;
    dlg.m_strProgramFolder = "/prog/";
    dlg.m_nToolClass = 25;
    dlg.InitDialog();
    // Chooses approach 3 for class 25, which gives clip number 4.
    dlg.PressButton(5881);
    EXPECT_EQ(turning_ui::ShownClip(dlg, 6645), "/prog/Misc/approach to id groove_4.avi");
}

// Uses a real file in a temporary program folder to show that the clip is opened and played,
// beyond its path being right.
TEST(GroovingDialog, AClipInTheProgramsMiscFolderPlays)
{
    platform::ScopedRecordingMessages messages;
    tavotest::TempDir program;
    std::filesystem::create_directories(program / "Misc");
    // Written before the dialog starts, because InitDialog opens the clip. Approach 2 with class
    // 25, set below, asks for this very name.
    tavotest::WriteBytes(program / "Misc" / "approach to id groove_3.avi",
                         avitest::TwoFrameClip().Build());
    CGrooveAdvancedDlg dlg;
    dlg.m_strProgramFolder = program.path().string() + "/";
    dlg.m_nToolClass = 25;
    dlg.m_nApproach = 2;
    dlg.InitDialog();
    // Fatal, because the checks after it go through the pointer.
    ASSERT_NE(Animation(dlg), nullptr);
    EXPECT_TRUE(Animation(dlg)->IsOpen());
    EXPECT_TRUE(Animation(dlg)->IsPlaying());
    // A missing clip leaves the control empty and says nothing.
    dlg.PressButton(5881);
    // The button asks for clip number 4, which was not written to the folder. The clip that was
    // playing must be closed and not left running.
    EXPECT_FALSE(Animation(dlg)->IsOpen());
    EXPECT_TRUE(messages->shown().empty());
}

// Follows the parting type picture through its three choices, then the clip and the position
// picture of the advanced dialog.
TEST(PartingDialog, TypePictureAndAdvancedClipAndPosition)
{
    platform::ScopedRecordingMessages messages;
    CMachParting op;
    op.SetName("Parting");
    op.nPartingType = 1;
    CPartingDlg dlg(nullptr, 0, nullptr, 0);
    dlg.ReadOperation(op);
    dlg.InitDialog();
    // Type 1 comes from the operation, so this picture is there before a button is pressed.
    EXPECT_EQ(Bitmap(dlg, 7044), 473);
    dlg.PressButton(5418);
    EXPECT_EQ(Bitmap(dlg, 7044), 393);
    dlg.PressButton(7249);
    EXPECT_EQ(Bitmap(dlg, 7044), 474);

    struct Case {
        int approach;
        int alternative;
        const char* clip;
    };
    // The approach gives the number, 0 for 1 and 1 for 2; the alternative gives the letter, "a"
    // when it is 1 and "b" when it is 0. Approach -1 stands for no choice and shows no clip.
    const Case cases[] = {{0, 0, "/prog/Misc/Approach to od zeza_1b.avi"},
                          {0, 1, "/prog/Misc/Approach to od zeza_1a.avi"},
                          {1, 0, "/prog/Misc/Approach to od zeza_2b.avi"},
                          {1, 1, "/prog/Misc/Approach to od zeza_2a.avi"},
                          {-1, 0, ""}};
    for (const Case& c : cases) {
        CPartingAdvancedDlg adv;
        adv.m_strProgramFolder = "/prog/";
        adv.m_nApproach = c.approach;
        adv.m_nAlternativeClip = c.alternative;
        adv.InitDialog();
        EXPECT_EQ(turning_ui::ShownClip(adv, 6645), c.clip) << c.approach << c.alternative;
    }
    CPartingAdvancedDlg adv;
    adv.m_strProgramFolder = "/prog/";
    adv.m_nRetractPosition = 1;
    adv.InitDialog();
    EXPECT_EQ(Bitmap(adv, 6582), 1260);
    adv.PressButton(6303);
    EXPECT_EQ(Bitmap(adv, 6582), 1261);
    adv.PressButton(7250);
    // The button chooses the second approach. The alternative was not set in this dialog, so the
    // "b" clip is shown.
    EXPECT_EQ(turning_ui::ShownClip(adv, 6645), "/prog/Misc/Approach to od zeza_2b.avi");
}
