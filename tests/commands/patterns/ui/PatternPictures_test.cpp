// The pictures of the arc pattern dialogs as the dialogs show them: drawn,
// the dimension of the field being edited highlighted, and the dialogs
// still on a small screen.
#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <memory>
#include <vector>

#include "commands/patterns/ui/CPPArcEqualDlg.h"
#include "commands/patterns/ui/CPPArcUnEqualDlg.h"
#include "commands/patterns/ui/PatternPictures.h"
#include "platform/ui/PictureControl.h"
#include "platform/ui/Sketch.h"

namespace detail_patternPicturesTest {

int Count(const QImage& image, const QColor& colour, bool equal)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixelColor(x, y) == colour) == equal) ++n;
    return n;
}

QImage Grab(platform::Dialog& dialog, int pictureId)
{
    auto* picture = dynamic_cast<platform::PictureControl*>(dialog.GetDlgItem(pictureId));
    EXPECT_NE(picture, nullptr) << "no picture " << pictureId;
    return picture != nullptr ? picture->grab().toImage() : QImage();
}

struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<platform::Dialog>()> make;
    int picture;
    std::vector<int> fields;
};

}  // namespace detail_patternPicturesTest

using namespace detail_patternPicturesTest;

// Each arc dialog draws its pattern; entering a field highlights its own
// dimension (a different one for every field); on a screen of 1024 x 768
// (less the window's frame) the dialog fits.
TEST(PatternPictures, EachArcDialogDrawsItsPatternAndHighlightsTheFieldBeingEdited)
{
    const DialogCase cases[] = {
        {"equal", [] { return std::make_unique<CPPArcEqualDlg>(); }, patternui::kArcEqualPicture,
         {CPPArcEqualDlg::IDC_RADIUS, CPPArcEqualDlg::IDC_FIRST_ANGLE, CPPArcEqualDlg::IDC_LAST_ANGLE,
          CPPArcEqualDlg::IDC_PITCH, CPPArcEqualDlg::IDC_NUMBER}},
        {"unequal", [] { return std::make_unique<CPPArcUnEqualDlg>(); },
         patternui::kArcUnEqualPicture, {CPPArcUnEqualDlg::IDC_RADIUS, CPPArcUnEqualDlg::IDC_FIRST_ANGLE}},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<platform::Dialog> dialog = c.make();
        dialog->InitDialog();
        dialog->adjustSize();
        EXPECT_LE(dialog->sizeHint().width(), 1024 - 16);
        EXPECT_LE(dialog->sizeHint().height(), 768 - 48);
        const QImage plain = Grab(*dialog, c.picture);
        ASSERT_FALSE(plain.isNull());
        EXPECT_GT(Count(plain, platform::Sketch::kBackground, false), plain.width() * plain.height() / 20);
        EXPECT_EQ(Count(plain, platform::Sketch::kHighlight, true), 0);
        std::vector<QImage> seen = {plain};
        for (int field : c.fields) {
            SCOPED_TRACE(field);
            dialog->GotoDlgCtrl(field);
            const QImage image = Grab(*dialog, c.picture);
            EXPECT_GT(Count(image, platform::Sketch::kHighlight, true), 0);
            for (const QImage& other : seen) EXPECT_NE(image, other);
            seen.push_back(image);
        }
    }
}
