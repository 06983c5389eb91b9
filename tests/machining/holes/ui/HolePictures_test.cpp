// The hole pages' pictures and approach clip: every picture draws its hole
// with the dimensions of its page's fields (and no others), the page shows
// the picture of its mode and follows its choices, the field being typed
// into is highlighted, and the approach clip plays from the Misc folder or
// is replaced by the still of the same approach.
#include <gtest/gtest.h>

#include <QLayout>

#include <QImage>
#include <QPainter>
#include <QRadioButton>

#include <map>
#include <set>
#include <string>

#include "common/TestSupport.h"
#include "geometry/contour/Contour.h"
#include "machining/holes/ui/CombinationDrillPages.h"
#include "machining/holes/ui/HelicalBorePages.h"
#include "machining/holes/ui/HolePictures.h"
#include "machining/holes/ui/HoleSheets.h"
#include "machining/holes/ui/MillHolePages.h"
#include "platform/base/MessageService.h"
#include "platform/ui/ClipControl.h"
#include "platform/ui/DialogFit.h"
#include "platform/ui/AnimationControl.h"
#include "platform/ui/AviTestFile.h"
#include "platform/ui/PictureControl.h"
#include "platform/ui/Sketch.h"
#include "tools/model/rotating/CToolCenterDrill.h"
#include "tools/model/rotating/CToolCountersink.h"
#include "tools/model/rotating/CToolDrill.h"
#include "tools/model/rotating/CToolEndMill.h"

namespace detail_HolePictures_test {

using holes_ui::HoleField;
using platform::Sketch;

const QSize kSize(320, 160);

QImage Painted(int bitmapId, HoleField field = HoleField::None, bool* known = nullptr)
{
    QImage image(kSize, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    const bool drawn = holes_ui::PaintHolePicture(painter, image.rect(), bitmapId, field);
    if (known != nullptr) *known = drawn;
    return image;
}

int Count(const QImage& image, const QColor& colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour;
    return n;
}

// Drawn: neither the background nor anything left unpainted.
int Drawn(const QImage& image)
{
    return image.width() * image.height() - Count(image, Sketch::kBackground) - Count(image, Qt::black);
}

QImage Grab(platform::Dialog& dialog, int id)
{
    QWidget* control = dialog.GetDlgItem(id);
    if (control == nullptr) return QImage();
    control->grab();  // lets the dialog's layout place it first
    control->resize(control->sizeHint());
    return control->grab().toImage();
}

const HoleField kAllFields[] = {
    HoleField::WorkFace, HoleField::SafeApproach, HoleField::Depth, HoleField::ToolTip,
    HoleField::Chamfer, HoleField::Diameter, HoleField::ReturnZ, HoleField::PeckDepth,
    HoleField::ToolAxisX, HoleField::LateralShift, HoleField::RadialShift, HoleField::SideAllowance,
    HoleField::BottomAllowance, HoleField::HelixAngle, HoleField::ExitDistance, HoleField::BackSurface};

std::unique_ptr<CContour> Blank()
{
    auto blank = std::make_unique<CContour>();
    blank->AppendLineFromPoints({0, 0, 0}, {0, 25, 0});
    blank->AppendLineFromPoints({0, 25, 0}, {-100, 25, 0});
    blank->AppendLineFromPoints({-100, 25, 0}, {-100, 0, 0});
    return blank;
}

}  // namespace detail_HolePictures_test

using namespace detail_HolePictures_test;

// Each picture shows the dimensions of its page's fields, each highlighted
// while its field is edited, and none of a field its page does not have (a
// through bore has no bottom allowance, a blind one no exit distance).
TEST(HolePictures, EveryPictureDimensionsItsPagesFieldsAndNoOthers)
{
    using F = HoleField;
    namespace pic = holes_ui::holepic;
    const std::set<F> lathe{F::WorkFace, F::SafeApproach, F::Depth, F::ToolTip, F::ToolAxisX, F::ReturnZ};
    const std::set<F> latheChamfer{F::WorkFace, F::SafeApproach, F::Chamfer, F::ToolTip, F::ToolAxisX, F::ReturnZ};
    const std::set<F> drill{F::WorkFace, F::Depth, F::ToolTip, F::ReturnZ};
    const std::set<F> bore{F::WorkFace, F::Depth, F::ReturnZ};
    const std::set<F> chamfer{F::WorkFace, F::Chamfer, F::ToolTip, F::ReturnZ};
    const std::map<int, std::set<F>> pictures{
        {pic::kLatheDrill, lathe},
        {pic::kLatheCounterbore, lathe},
        {pic::kLatheCountersink, latheChamfer},
        {pic::kLatheCenterDrill, latheChamfer},
        {pic::kLathePeckDrill, {F::WorkFace, F::SafeApproach, F::Depth, F::ToolTip, F::PeckDepth, F::ToolAxisX,
                                F::ReturnZ}},
        {pic::kLatheFinishBore, {F::WorkFace, F::SafeApproach, F::Depth, F::Diameter, F::RadialShift,
                                 F::ToolAxisX, F::ReturnZ}},
        {pic::kLatheReam, {F::WorkFace, F::SafeApproach, F::Depth, F::ToolAxisX, F::ReturnZ}},
        {pic::kLatheTap, {F::WorkFace, F::SafeApproach, F::Depth, F::ToolAxisX, F::ReturnZ}},
        {pic::kApproachDirect, {}},
        {pic::kApproachClearance, {}},
        {pic::kMillDrill, drill},
        {pic::kMillPeckDrill, {F::WorkFace, F::Depth, F::ToolTip, F::PeckDepth, F::ReturnZ}},
        {pic::kMillBore, bore},
        {pic::kMillCounterbore, bore},
        {pic::kMillCountersink, chamfer},
        {pic::kMillCenterDrill, chamfer},
        {pic::kMillFinishBore, {F::WorkFace, F::Depth, F::LateralShift, F::ReturnZ}},
        {pic::kMillReam, bore},
        {pic::kMillTap, bore},
        {pic::kCombination, {F::WorkFace, F::Chamfer, F::Depth, F::ToolTip, F::ReturnZ}},
        {pic::kBackSpotface, {F::WorkFace, F::Depth, F::LateralShift, F::BackSurface, F::ReturnZ}},
        {pic::kSpotface, {F::WorkFace, F::Depth, F::Diameter, F::ReturnZ}},
        {pic::kHelicalBlind,
         {F::WorkFace, F::Depth, F::Diameter, F::SideAllowance, F::BottomAllowance, F::HelixAngle, F::ReturnZ}},
        {pic::kHelicalThrough,
         {F::WorkFace, F::Depth, F::Diameter, F::SideAllowance, F::ExitDistance, F::HelixAngle, F::ReturnZ}},
        {pic::kUpMill, {}},
        {pic::kDownMill, {}},
    };
    std::vector<QImage> seen;
    for (const auto& [id, fields] : pictures) {
        SCOPED_TRACE(id);
        bool known = false;
        const QImage plain = Painted(id, F::None, &known);
        ASSERT_TRUE(known);
        EXPECT_EQ(Count(plain, Qt::black), 0) << "the whole control is painted";
        EXPECT_GT(Drawn(plain), kSize.width() * kSize.height() / 5);
        EXPECT_GT(Count(plain, Sketch::kPart), 500) << "the part in section";
        EXPECT_EQ(Count(plain, Sketch::kHighlight), 0);
        for (const QImage& other : seen) EXPECT_NE(plain, other) << "two pictures alike";
        seen.push_back(plain);
        for (F field : kAllFields) {
            const QImage highlighted = Painted(id, field);
            if (fields.count(field) != 0)
                EXPECT_GT(Count(highlighted, Sketch::kHighlight), 15) << "field " << int(field);
            else
                EXPECT_EQ(highlighted, plain) << "field " << int(field) << " is not on this picture";
        }
    }
    bool known = true;
    EXPECT_EQ(Drawn(Painted(4242, F::None, &known)), 0);
    EXPECT_FALSE(known);
}

// The geometry a machinist reads: a counterbore is wider than the drilled
// hole at the face, a through bore opens the part's bottom and a blind one
// does not, a countersink's chamfer opens wider than the drilled hole.
TEST(HolePictures, TheHolesHaveTheirShapes)
{
    namespace pic = holes_ui::holepic;
    struct Case {
        int id;
        QPointF at;  // canvas point
        QColor colour;
    };
    const Case cases[] = {
        // Just inside the face, 13 off the axis: material beside a drilled
        // hole, the open counterbore in a counterbored one.
        {pic::kLatheDrill, {117.0, 37.0}, Sketch::kPart},
        {pic::kLatheCounterbore, {117.0, 37.0}, Sketch::kBackground},
        // Under the floor of a blind bore, inside a through one.
        {pic::kHelicalBlind, {108.0, 77.0}, Sketch::kPart},
        {pic::kHelicalThrough, {108.0, 77.0}, Sketch::kBackground},
        // At the mouth, 10 off the axis: the countersink sits in its chamfer,
        // a drilled hole has none.
        {pic::kMillCountersink, {90.0, 31.5}, Sketch::kTool},
        {pic::kMillDrill, {90.0, 31.5}, Sketch::kPart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const QImage image = Painted(c.id);
        QImage probe(kSize, QImage::Format_RGB32);
        QPainter painter(&probe);
        const QPointF pixel = Sketch(painter, probe.rect(), 200.0, 100.0).Map(c.at);
        EXPECT_EQ(image.pixelColor(pixel.toPoint()), c.colour);
    }
}

// The lathe pages show the picture of their mode under the Part's control,
// and the dimension of the field being typed into is highlighted.
TEST(HolePictures, LathePagesShowTheirModesPictureAndTheFieldBeingEdited)
{
    platform::ScopedRecordingMessages messages;
    namespace pic = holes_ui::holepic;
    CToolDrill drill;
    drill.dDiameter = 10.0;
    drill.dNoseAngle = 118.0;
    CToolCountersink sink;
    CToolCenterDrill center;
    struct Case {
        int command;
        CToolData* tool;
        int control;
        int bitmap;
    };
    const Case cases[] = {
        {holecmd::kDrilling, &drill, 7044, pic::kLatheDrill},
        {holecmd::kCounterboring, &drill, 7044, pic::kLatheCounterbore},
        {holecmd::kCountersinking, &sink, 7280, pic::kLatheCountersink},
        {holecmd::kCenterDrilling, &center, 7280, pic::kLatheCenterDrill},
        {holecmd::kPeckDrilling, &drill, 7044, pic::kLathePeckDrill},
        {holecmd::kFinishBoring, &drill, 7044, pic::kLatheFinishBore},
        {holecmd::kReaming, &drill, 7044, pic::kLatheReam},
        {holecmd::kTapping, &drill, 7044, pic::kLatheTap},
    };
    auto blank = Blank();
    std::vector<QImage> shown;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        HoleSheetArgs args;
        args.commandId = c.command;
        args.blank = blank.get();
        CHoleSheet sheet(c.command, c.tool, args);
        sheet.InitDialog();
        CZezaHolePage& page = *sheet.MainPage();
        EXPECT_EQ(holes_ui::HolePictureOf(page, c.control), c.bitmap);
        page.GotoDlgCtrl(CZezaHolePage::kNameId);
        const QImage plain = Grab(page, c.control);
        EXPECT_GT(Drawn(plain), plain.width() * plain.height() / 5);
        EXPECT_EQ(Count(plain, Sketch::kHighlight), 0);
        for (const QImage& other : shown) EXPECT_NE(plain, other);
        shown.push_back(plain);
        page.GotoDlgCtrl(page.HoleDepthId());
        EXPECT_GT(Count(Grab(page, c.control), Sketch::kHighlight), 15) << "the depth or chamfer highlighted";
    }
    EXPECT_TRUE(messages->texts().empty());
}

// The approach clip of the advanced page: played from the program's Misc
// folder where it is shipped, the still of the same approach where it is
// not, swapped at once by the radios, and nothing for an unknown mode.
TEST(HolePictures, TheApproachClipPlaysOrItsStillIsShown)
{
    platform::ScopedRecordingMessages messages;
    namespace pic = holes_ui::holepic;
    tavotest::TempDir dir;
    std::filesystem::create_directories(dir / "Misc");
    tavotest::WriteBytes(dir / "Misc" / "Approach to hole_1.avi", avitest::TwoFrameClip().Build());
    const std::string folder = dir.path().string() + "/";
    CZezaAdvanceHolePage page;
    page.m_bPeckFields = 1;
    page.m_strProgramFolder = folder;
    page.InitDialog();
    auto* clip = dynamic_cast<platform::ClipControl*>(page.GetDlgItem(CZezaAdvanceHolePage::kClipId));
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->IsClipShown());
    EXPECT_TRUE(clip->Animation().IsPlaying());
    EXPECT_EQ(clip->GetClipFile(), folder + "Misc/Approach to hole_1.avi");

    // The second clip is not there: its still.
    ASSERT_TRUE(page.PressButton(5431));
    EXPECT_EQ(page.m_nApproachMode, 1);
    EXPECT_FALSE(clip->IsClipShown());
    EXPECT_EQ(clip->GetClipFile(), folder + "Misc/Approach to hole_2.avi");
    EXPECT_EQ(clip->GetStill(), pic::kApproachClearance);
    const QImage viaClearance = Grab(page, CZezaAdvanceHolePage::kClipId);
    EXPECT_GT(Drawn(viaClearance), viaClearance.width() * viaClearance.height() / 5);

    ASSERT_TRUE(page.PressButton(6353));
    EXPECT_TRUE(clip->IsClipShown());

    // No clips at all: the direct approach's still, unlike the other.
    std::filesystem::remove(dir / "Misc" / "Approach to hole_1.avi");
    ASSERT_TRUE(page.PressButton(5431));
    ASSERT_TRUE(page.PressButton(6353));
    EXPECT_FALSE(clip->IsClipShown());
    EXPECT_EQ(clip->GetStill(), pic::kApproachDirect);
    const QImage direct = Grab(page, CZezaAdvanceHolePage::kClipId);
    EXPECT_GT(Drawn(direct), direct.width() * direct.height() / 5);
    EXPECT_NE(direct, viaClearance);

    // A mode that is neither: no clip and no still.
    CZezaAdvanceHolePage odd;
    odd.m_nApproachMode = 7;
    odd.m_strProgramFolder = folder;
    odd.InitDialog();
    auto* none = dynamic_cast<platform::ClipControl*>(odd.GetDlgItem(CZezaAdvanceHolePage::kClipId));
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->IsClipShown());
    EXPECT_EQ(none->GetStill(), 0);
}

// The milling pages and the single-window forms show their kind's picture.
TEST(HolePictures, MillingPagesAndFormsShowTheirKindsPicture)
{
    struct Case {
        MillHoleKind kind;
        int bitmap;
    };
    const Case cases[] = {
        {MillHoleKind::Drill, 1177},      {MillHoleKind::PeckDrill, 1044},   {MillHoleKind::DeepDrill, 1044},
        {MillHoleKind::Bore, 1175},       {MillHoleKind::CounterBore, 1047}, {MillHoleKind::CounterSink, 1046},
        {MillHoleKind::CenterDrill, 467}, {MillHoleKind::FinishBore, 1043},  {MillHoleKind::Ream, 1042},
        {MillHoleKind::Tap, 1050},
    };
    CToolDrill drill;
    drill.dDiameter = 10.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bitmap);
        EXPECT_EQ(MillHolePictureOf(c.kind), c.bitmap);
        CMillHolePage page(c.kind, "page");
        page.InitDialog();
        EXPECT_EQ(holes_ui::HolePictureOf(page, c.bitmap), c.bitmap);
        const QImage image = Grab(page, c.bitmap);
        EXPECT_GT(Drawn(image), image.width() * image.height() / 5);
        page.GotoDlgCtrl(page.Form().Layout().holeDepth);
        EXPECT_GT(Count(Grab(page, c.bitmap), Sketch::kHighlight), 15) << "the depth or chamfer highlighted";
        if (c.kind == MillHoleKind::CenterDrill) continue;  // no form of its own
        CHoleOperationDlg form(c.kind, "form", &drill, 0, nullptr);
        form.InitDialog();
        EXPECT_EQ(holes_ui::HolePictureOf(form, c.bitmap), c.bitmap);
    }
}

// Helical boring: the blind or through picture follows the hole type
// radios; the chosen cutting direction's picture is framed.
TEST(HolePictures, HelicalBorePicturesFollowTheChoices)
{
    platform::ScopedRecordingMessages messages;
    namespace pic = holes_ui::holepic;
    CToolEndMill mill;
    mill.dDiameter = 10.0;
    CHelicalBoreSheet sheet("Helical bore", &mill, 0, nullptr, 0);
    sheet.InitDialog();
    CMillHelicalBorePage1& page1 = sheet.m_page1;
    EXPECT_EQ(holes_ui::HolePictureOf(page1, 7266), pic::kHelicalBlind);
    const QImage blind = Grab(page1, 7266);
    ASSERT_TRUE(page1.PressButton(7254));
    EXPECT_EQ(holes_ui::HolePictureOf(page1, 7266), pic::kHelicalThrough);
    const QImage through = Grab(page1, 7266);
    EXPECT_NE(blind, through);
    ASSERT_TRUE(page1.PressButton(5418));
    EXPECT_EQ(Grab(page1, 7266), blind);

    CMillHelicalBorePage2& page2 = sheet.m_page2;
    sheet.SetActivePage(1);
    const int up = CMillHelicalBorePage2::kUpMillPictureId, down = CMillHelicalBorePage2::kDownMillPictureId;
    EXPECT_EQ(holes_ui::HolePictureOf(page2, up), pic::kUpMill);
    EXPECT_EQ(holes_ui::HolePictureOf(page2, down), pic::kDownMill);
    auto frame = [&](int id) {  // highlighted pixels on the picture's border
        const QImage image = Grab(page2, id);
        int n = 0;
        for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, 1) == Sketch::kHighlight;
        return n;
    };
    EXPECT_EQ(frame(up) + frame(down), 0) << "no direction chosen yet";
    for (int chosen : {5818, 5820}) {
        ASSERT_TRUE(page2.PressButton(chosen));
        EXPECT_GT(frame(chosen == 5820 ? up : down), 50);
        EXPECT_EQ(frame(chosen == 5820 ? down : up), 0);
    }
}

// The combination hole page and the spotface forms show their pictures.
TEST(HolePictures, CombinationAndSpotfaceFormsShowTheirPictures)
{
    CToolEndMill mill;
    mill.dDiameter = 10.0;
    CCombinationDrillPage1 combination;
    CBackSpotfaceOperationDlg back(&mill, 0, nullptr);
    CSpotfaceOperationDlg spotface(&mill, 0, nullptr);
    const std::pair<platform::Dialog*, int> cases[] = {
        {&combination, 1048}, {&back, 1049}, {&spotface, 1045}};
    for (const auto& [dialog, bitmap] : cases) {
        SCOPED_TRACE(bitmap);
        dialog->InitDialog();
        EXPECT_EQ(holes_ui::HolePictureOf(*dialog, bitmap), bitmap);
        const QImage image = Grab(*dialog, bitmap);
        EXPECT_GT(Drawn(image), image.width() * image.height() / 5);
    }
}

// With their pictures the tallest hole sheets and forms fit a 1024 x 768
// screen without scrolling.
TEST(HolePictures, TheDialogsWithPicturesFitTheSmallScreen)
{
    platform::ScopedRecordingMessages messages;
    CToolDrill drill;
    drill.dDiameter = 10.0;
    CToolEndMill mill;
    mill.dDiameter = 10.0;
    auto blank = Blank();
    const QRect screen(0, 0, 1024, 768);
    for (int command : {holecmd::kDrilling, holecmd::kCounterboring, holecmd::kCountersinking,
                        holecmd::kCenterDrilling, holecmd::kPeckDrilling, holecmd::kDeepDrilling,
                        holecmd::kFinishBoring, holecmd::kReaming, holecmd::kTapping}) {
        SCOPED_TRACE(command);
        HoleSheetArgs args;
        args.commandId = command;
        args.blank = blank.get();
        CHoleSheet sheet(command, &drill, args);
        sheet.InitDialog();
        sheet.layout()->activate();
        const QSize wanted = sheet.layout()->totalSizeHint();
        EXPECT_FALSE(platform::FitDialogInto(sheet, screen)) << wanted.width() << "x" << wanted.height();
    }
    CHelicalBoreSheet helical("Helical bore", &mill, 0, nullptr, 0);
    helical.InitDialog();
    EXPECT_FALSE(platform::FitDialogInto(helical, screen)) << helical.sizeHint().height();
    CPeckDrillOperationDlg peck(&drill, 0, nullptr);
    peck.InitDialog();
    EXPECT_FALSE(platform::FitDialogInto(peck, screen)) << peck.sizeHint().height();
    CDeepDrillOperationDlg deep(&drill, 0, nullptr);
    deep.InitDialog();
    EXPECT_FALSE(platform::FitDialogInto(deep, screen)) << deep.sizeHint().height();
    CBackSpotfaceOperationDlg back(&mill, 0, nullptr);
    back.InitDialog();
    EXPECT_FALSE(platform::FitDialogInto(back, screen)) << back.sizeHint().height();
}
