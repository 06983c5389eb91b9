// An entity drawn through the QPainter device context lands on real pixels.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>

#include <cmath>

#include "geometry/entities/CEntityView.h"
#include "geometry/entities/CTavLine.h"
#include "platform/ui/QPainterDeviceContext.h"

namespace entity_painter_test {

// One world unit is ten window units; the world origin sits at (100, 200).
class LinearView : public CEntityView {
public:
    // World y grows upward and window y downward, so y is subtracted from 200: the world point (5,
    // 5) becomes (150, 150).
    platform::Point UCtoLP(const rxyzcoord_record& p) override
    {
        return {static_cast<int>(std::lround(p.x * 10.0 + 100.0)),
                static_cast<int>(std::lround(200.0 - p.y * 10.0))};
    }
    rxyzcoord_record LPtoUC(const platform::Point& q) override
    {
        return {(q.x - 100.0) / 10.0, (200.0 - q.y) / 10.0, 0.0};
    }
    void GetWorldWindow(double* xmin, double* ymin, double* xmax, double* ymax) const override
    {
        *xmin = -10.0;
        *ymin = -10.0;
        *xmax = 5.0;
        *ymax = 20.0;
    }
    double GetYScale() const override { return 1.0; }
    double GetPointSize() const override { return 0.5; }
    int GetArcResolution() const override { return 4; }
    int GetDocumentUnits() const override { return 0; }
};

TEST(EntityPainter, RealPixelsThroughAPainter)
{
    LinearView view;
    // DrawDC gets only the device context, so the view that maps its coordinates has to be active
    // while the line draws.
    CActiveEntityViewScope active{&view};
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        // The inner block ends the painter before the image is read; the context is declared after
        // the painter it refers to and so goes first.
        QPainter painter(&image);
        platform::QPainterDeviceContext pdc(painter);
        CTavLine line(0.0, 5.0, 10.0, 5.0);
        line.SetColor(platform::RGB(255, 0, 0));
        line.DrawDC(&pdc);
    }
    // The line runs from (100, 150) to (200, 150) in the image, which puts this pixel at its
    // middle; ten pixels lower the background must remain black.
    EXPECT_EQ(image.pixelColor(150, 150), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(150, 160), QColor(0, 0, 0));
}

}  // namespace entity_painter_test
