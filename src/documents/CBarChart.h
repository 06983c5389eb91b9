#pragma once
// The power chart: one solid bar per machining operation (its cutting power)
// with a hatched bar over it (the power at edited values), two horizontal
// reference lines (the machine's continuous and half-hour ratings), axes
// with ticks, labels and grid, titles and legends. Drawn through the
// device-context interface in a logical frame of 2200 x 1200 units, y
// upwards, stretched over the window: the chart's places (origin, bar
// width, label offsets) are in those units, so they keep their proportions
// whatever the window's size. Texts keep their own size in pixels.
#include "platform/base/DeviceContext.h"

#include <string>
#include <vector>

struct CChartPoint {
    double x = 0.0;
    double value1 = 0.0;  // cutting power
    double value2 = 0.0;  // cutting power at the edited values
    int id = 0;           // the operation's id
};

class CBarChart {
public:
    // Titles and legends start as the string table's metric texts.
    CBarChart();

    std::string xTitle;
    std::string yTitle;
    std::string chartTitle;
    std::string legend1;
    std::string legend2;
    double continuousRating = 0.0;
    double halfHourRating = 0.0;
    int originX = 200;
    int originY = 200;
    int divisions = 10;
    bool grid = true;

    void SetPoints(std::vector<CChartPoint> points) { points_ = std::move(points); }
    const std::vector<CChartPoint>& Points() const { return points_; }

    static constexpr int kLogicalWidth = 2200;
    static constexpr int kLogicalHeight = 1200;

    // Draws into a window of width x height device units.
    void Draw(platform::DeviceContext& dc, int width, int height);
    // The id of the bar under a device point after the last Draw; 0 none.
    int HitTest(int x, int y) const;

    // The values of the last Draw (tests look at them).
    double YMaximum() const { return yMaximum_; }
    double YScale() const { return yScale_; }
    double TickStep() const { return tickStep_; }
    const std::vector<std::string>& XLabels() const { return xLabels_; }

private:
    struct Hit {
        platform::Rect rect;
        int id = 0;
    };
    // Logical units to the window's pixels.
    platform::Point Map(double x, double y) const;
    void Line(platform::DeviceContext& dc, double x1, double y1, double x2, double y2) const;
    void Text(platform::DeviceContext& dc, double x, double y, const std::string& text) const;
    void DrawXAxis(platform::DeviceContext& dc, int spacing);
    void DrawYAxis(platform::DeviceContext& dc, int spacing);
    void DrawAxes(platform::DeviceContext& dc);
    void DrawAxisArrows(platform::DeviceContext& dc);
    void DrawBars(platform::DeviceContext& dc, bool second);

    std::vector<CChartPoint> points_;
    std::vector<Hit> hits_;
    std::vector<std::string> xLabels_;
    int deviceWidth_ = 0;
    int deviceHeight_ = 0;
    double xScale_ = 1.0;
    double yScale_ = 1.0;
    double yMaximum_ = 1.0;
    double tickStep_ = 0.0;
};
