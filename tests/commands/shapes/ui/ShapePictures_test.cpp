// The pictures of the shape, clamp and groove dialogs, as the dialogs show
// them: drawn in every variant, the dimension of the field being edited
// highlighted, the drawing switched by the dialog's own choices, and every
// dialog still on a small screen.
#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/shapes/ui/CCircularRingDlg.h"
#include "commands/shapes/ui/CClampDlg.h"
#include "commands/shapes/ui/CGrooveDlg.h"
#include "commands/shapes/ui/CPolygonDlg.h"
#include "commands/shapes/ui/CRectRingDlg.h"
#include "commands/shapes/ui/CRectangleDlg.h"
#include "commands/shapes/ui/CSlotDlg.h"
#include "commands/shapes/ui/CTrackDlg.h"
#include "commands/shapes/ui/ShapePictures.h"
#include "platform/ui/PictureControl.h"
#include "platform/ui/Sketch.h"

namespace detail_shapePicturesTest {

using platform::Sketch;

int Count(const QImage& image, const std::function<bool(const QColor&)>& test)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixelColor(x, y))) ++n;
    return n;
}

int Drawn(const QImage& image)
{
    return Count(image, [](const QColor& c) { return c != Sketch::kBackground; });
}

int Highlighted(const QImage& image)
{
    return Count(image, [](const QColor& c) { return c == Sketch::kHighlight; });
}

// The picture as the dialog shows it.
QImage Grab(platform::Dialog& dialog, int pictureId)
{
    auto* picture = dynamic_cast<platform::PictureControl*>(dialog.GetDlgItem(pictureId));
    EXPECT_NE(picture, nullptr) << "no picture " << pictureId;
    if (picture == nullptr) return {};
    EXPECT_EQ(picture->GetBitmap(), pictureId);
    return picture->grab().toImage();
}

struct Picture {
    int id;
    std::vector<int> fields;  // the fields it has a dimension of
};

struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<platform::Dialog>()> make;
    std::vector<Picture> pictures;
};

template <class T>
std::function<std::unique_ptr<platform::Dialog>()> Make()
{
    return [] { return std::make_unique<T>(); };
}

std::vector<DialogCase> Dialogs()
{
    using namespace shapeui;
    return {
        {"Rectangle", Make<CRectangleDlg>(),
         {{kRectanglePicture, {CRectangleDlg::IDC_LENGTH, CRectangleDlg::IDC_BREADTH,
                               CRectangleDlg::IDC_RADIUS, CRectangleDlg::IDC_ANGLE}}}},
        {"Clamp", Make<CClampDlg>(),
         {{kClampPicture, {CClampDlg::IDC_LENGTH, CClampDlg::IDC_WIDTH, CClampDlg::IDC_HEIGHT,
                           CClampDlg::IDC_BOTTOM_Z}}}},
        {"Slot", Make<CSlotDlg>(),
         {{kSlotPicture, {CSlotDlg::IDC_LENGTH, CSlotDlg::IDC_BREADTH, CSlotDlg::IDC_ANGLE}},
          {kSlotSolidPicture, {CSlotDlg::IDC_LENGTH, CSlotDlg::IDC_BREADTH}}}},
        {"Track", Make<CTrackDlg>(),
         {{kTrackPicture, {CTrackDlg::IDC_LENGTH, CTrackDlg::IDC_RADIUS, CTrackDlg::IDC_ANGLE}}}},
        {"Groove", Make<CGrooveDlg>(),
         {{kGrooveDimensionsPicture, {CGrooveDlg::IDC_DEPTH, CGrooveDlg::IDC_WIDTH,
                                      CGrooveDlg::IDC_SIDE_ANGLE, CGrooveDlg::IDC_TOP,
                                      CGrooveDlg::IDC_BASE}},
          {kGrooveExternalPicture, {}},
          {kGrooveInternalPicture, {}},
          {kGrooveRightFacePicture, {}},
          {kGrooveLeftFacePicture, {}}}},
        {"Polygon", Make<CPolygonDlg>(),
         {{kPolygonPicture, {CPolygonDlg::IDC_DIAMETER, CPolygonDlg::IDC_SIDE, CPolygonDlg::IDC_SIDES,
                             CPolygonDlg::IDC_RADIUS, CPolygonDlg::IDC_ANGLE}}}},
        {"Circular ring", Make<CCircularRingDlg>(),
         {{kCircularRingPicture, {CCircularRingDlg::IDC_DIAMETER, CCircularRingDlg::IDC_WIDTH}},
          {kCircularRingSolidPicture, {}}}},
        {"Rectangular ring", Make<CRectRingDlg>(),
         {{kRectRingPicture, {CRectRingDlg::IDC_LENGTH, CRectRingDlg::IDC_BREADTH,
                              CRectRingDlg::IDC_WIDTH, CRectRingDlg::IDC_ANGLE}},
          {kRectRingSolidPicture, {}}}},
    };
}

}  // namespace detail_shapePicturesTest

using namespace detail_shapePicturesTest;

// Each picture is drawn, with nothing highlighted until a field is entered;
// entering a field highlights its own dimension, a different one for every
// field. On a screen of 1024 x 768 (less the window's frame) the dialog fits.
TEST(ShapePictures, EachDialogDrawsItsPicturesAndHighlightsTheFieldBeingEdited)
{
    for (const DialogCase& c : Dialogs()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<platform::Dialog> dialog = c.make();
        dialog->InitDialog();
        dialog->adjustSize();
        const QSize wanted = dialog->sizeHint();
        EXPECT_LE(wanted.width(), 1024 - 16);
        EXPECT_LE(wanted.height(), 768 - 48);
        for (const Picture& picture : c.pictures) {
            SCOPED_TRACE(picture.id);
            const QImage plain = Grab(*dialog, picture.id);
            ASSERT_FALSE(plain.isNull());
            EXPECT_GT(Drawn(plain), plain.width() * plain.height() / 10);
            // Outside the fields nothing is highlighted (the groove type
            // pictures have no fields: their highlight is the chosen type's frame).
            if (!picture.fields.empty()) {
                EXPECT_EQ(Highlighted(plain), 0);
            }
            std::vector<QImage> seen = {plain};
            for (int field : picture.fields) {
                SCOPED_TRACE(field);
                dialog->GotoDlgCtrl(field);
                ASSERT_EQ(dialog->GetHighlightedControl(), field);
                const QImage image = Grab(*dialog, picture.id);
                EXPECT_GT(Highlighted(image), 0) << "the field's dimension is not highlighted";
                for (const QImage& other : seen) EXPECT_NE(image, other);
                seen.push_back(image);
            }
        }
    }
}

// The clamp's plan follows the orientation: 90 degrees turns it.
TEST(ShapePictures, TheClampPictureFollowsItsOrientation)
{
    CClampDlg dialog;
    dialog.InitDialog();
    dialog.adjustSize();
    const QImage along = Grab(dialog, shapeui::kClampPicture);
    dialog.PressButton(CClampDlg::IDC_ANGLE_90);
    const QImage turned = Grab(dialog, shapeui::kClampPicture);
    EXPECT_GT(Drawn(turned), turned.width() * turned.height() / 10);
    EXPECT_NE(along, turned);
    dialog.PressButton(CClampDlg::IDC_ANGLE_0);
    EXPECT_EQ(Grab(dialog, shapeui::kClampPicture), along);
}

// The groove's corners are drawn as the kind chosen for each, and the
// picture of the chosen groove type is the framed one.
TEST(ShapePictures, TheGroovePicturesFollowTheCornerKindsAndTheType)
{
    CGrooveDlg dialog;
    dialog.InitDialog();
    dialog.adjustSize();
    // Each of the four corner choices gives its own drawing.
    const int corners[][2] = {{CGrooveDlg::IDC_TOP_RADIUS, CGrooveDlg::IDC_BASE_RADIUS},
                              {CGrooveDlg::IDC_TOP_CHAMFER, CGrooveDlg::IDC_BASE_RADIUS},
                              {CGrooveDlg::IDC_TOP_CHAMFER, CGrooveDlg::IDC_BASE_CHAMFER},
                              {CGrooveDlg::IDC_TOP_RADIUS, CGrooveDlg::IDC_BASE_CHAMFER}};
    std::vector<QImage> drawn;
    for (const auto& kinds : corners) {
        SCOPED_TRACE(kinds[0]);
        SCOPED_TRACE(kinds[1]);
        dialog.PressButton(kinds[0]);
        dialog.PressButton(kinds[1]);
        const QImage image = Grab(dialog, shapeui::kGrooveDimensionsPicture);
        EXPECT_GT(Drawn(image), image.width() * image.height() / 10);
        for (const QImage& other : drawn) EXPECT_NE(image, other);
        drawn.push_back(image);
    }

    const int types[][2] = {{CGrooveDlg::IDC_EXTERNAL, shapeui::kGrooveExternalPicture},
                            {CGrooveDlg::IDC_INTERNAL, shapeui::kGrooveInternalPicture},
                            {CGrooveDlg::IDC_RIGHT_FACE, shapeui::kGrooveRightFacePicture},
                            {CGrooveDlg::IDC_LEFT_FACE, shapeui::kGrooveLeftFacePicture}};
    for (const auto& chosen : types) {
        SCOPED_TRACE(chosen[0]);
        dialog.PressButton(chosen[0]);
        EXPECT_EQ(dialog.IsDlgButtonChecked(chosen[0]), 1);
        for (const auto& type : types) {
            const QImage image = Grab(dialog, type[1]);
            EXPECT_GT(Drawn(image), image.width() * image.height() / 10);
            EXPECT_EQ(Highlighted(image) > 0, type[0] == chosen[0]) << type[1];
        }
    }
    // Four different notches, not one drawing four times.
    std::vector<QImage> notches;
    for (const auto& type : types) {
        const QImage image = Grab(dialog, type[1]);
        for (const QImage& other : notches) EXPECT_NE(image, other) << type[1];
        notches.push_back(image);
    }
}
