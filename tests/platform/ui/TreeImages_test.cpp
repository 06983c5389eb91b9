// The strip of tree images drawn by the program: every image a tree names
// is drawn, neighbours look apart, and the operation tree's hole operations
// look as the same operations elsewhere.
#include "platform/ui/TreeImages.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPixmap>

#include <set>

namespace detail_TreeImages_test {

QImage Of(int image) { return platform::TreeImageIcon(image).pixmap(17, 16).toImage(); }

int Drawn(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
    return count;
}

}  // namespace detail_TreeImages_test

using detail_TreeImages_test::Drawn;
using detail_TreeImages_test::Of;

TEST(TreeImages, TheOperationTreesOwnImagesAreDrawnAndApart)
{
    std::set<QByteArray> pictures;
    for (int image : {85, 86, 87, 88}) {
        SCOPED_TRACE(image);
        ASSERT_FALSE(platform::TreeImageIcon(image).isNull());
        const QImage picture = Of(image);
        EXPECT_GT(Drawn(picture), 30);
        pictures.insert(QByteArray(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes()));
    }
    EXPECT_EQ(pictures.size(), 4u);
    // Drilling, peck and deep drilling, tapping, reaming, finish boring,
    // counterboring and centre drilling as in the shared part of the strip.
    const int same[][2] = {{90, 0}, {91, 1}, {92, 2}, {93, 8}, {94, 9}, {95, 10}, {96, 6}, {97, 5}};
    for (const auto& pair : same) {
        SCOPED_TRACE(pair[0]);
        ASSERT_FALSE(platform::TreeImageIcon(pair[0]).isNull());
        EXPECT_EQ(Of(pair[0]), Of(pair[1]));
    }
    EXPECT_TRUE(platform::TreeImageIcon(89).isNull());
    EXPECT_TRUE(platform::TreeImageIcon(98).isNull());
    EXPECT_TRUE(platform::TreeImageIcon(-1).isNull());
}
