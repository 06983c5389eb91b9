// A hole operation selected in the Machining mode with "Toolpath preview"
// on: the printed view draws its path down to the depth, every peck and
// retract of the cycle included, not only the approach of its main list.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavPoint.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/holes/CMachPeckDrill.h"
#include "machining/holes/OperationContextDisplay.h"
#include "platform/base/DeviceContext.h"
#include "shell/ShownOperationDrawing.h"
#include "tools/model/rotating/CToolDrill.h"

namespace detail_shownHoleOperationTest {

// Keeps the lines drawn, in drawing units over the geometry tolerance.
class LineDC : public platform::DeviceContext {
public:
    platform::Pen SelectPen(const platform::Pen& pen) override { return pen; }
    platform::Brush SelectBrush(const platform::Brush& b) override { return b; }
    platform::Font SelectFont(const platform::Font& f) override { return f; }
    int SetROP2(int mode) override { return mode; }
    int GetROP2() const override { return platform::R2_COPYPEN; }
    platform::COLORREF SetTextColor(platform::COLORREF c) override { return c; }
    platform::COLORREF SetBkColor(platform::COLORREF c) override { return c; }
    int SetBkMode(int mode) override { return mode; }
    unsigned SetTextAlign(unsigned flags) override { return flags; }
    platform::Point MoveTo(int x, int y) override
    {
        from = {x, y};
        return {};
    }
    void LineTo(int x, int y) override
    {
        lines.push_back({from, {x, y}});
        from = {x, y};
    }
    void Rectangle(int, int, int, int) override {}
    void Ellipse(int, int, int, int) override {}
    void Arc(int, int, int, int, int, int, int, int) override {}
    void Polyline(const platform::Point*, int) override {}
    void SetPixel(int, int, platform::COLORREF) override {}
    void FillSolidRect(const platform::Rect&, platform::COLORREF) override {}
    void TextOut(int, int, const std::string&) override {}
    platform::Size GetTextExtent(const std::string&) const override { return {}; }
    int GetDeviceCaps(int) const override { return 96; }

    platform::Point from{};
    std::vector<std::pair<platform::Point, platform::Point>> lines;
};

}  // namespace detail_shownHoleOperationTest

TEST(ShownHoleOperation, ThePreviewDrawsThePecksDownToTheToolTipDepth)
{
    using detail_shownHoleOperationTest::LineDC;
    const double savedTolerance = GetGeometryTolerance();
    SetGeometryTolerance(0.001);
    CEntityList drawing;
    CTavEntity* hole = drawing.Append(std::make_unique<CTavPoint>(1.0, 0.0, 0.0));
    hole->SetId(1);
    CToolDrill drill;
    drill.dDiameter = 25.0;
    drill.dNoseAngle = 118.0;
    CWorkSetUp setUp;
    CMachPeckDrill op;
    op.m_dWorkSurfaceZ = 1.0;
    op.m_dSafeApproach = 2.0;
    op.m_dToolTipDepth = 37.51;
    op.m_dPeckDepth = 8.0;
    op.m_dRetractAfterPeck = 1.0;
    op.m_dCuttingSpeed = 30.0;
    op.m_dFeedRate = 0.1;
    CSelectedEntityList picked;
    picked.push_back(std::make_unique<CSelectedEntity>(1, 0));
    op.SetEntityLists(picked, COmittedEntityList{}, &drawing);
    CToolpathContext context;
    context.tool = &drill;
    context.workSetUp = &setUp;
    context.drawing = &drawing;
    context.mode = 4;
    op.SetValidationState(1);
    ASSERT_EQ(op.GenerateToolpath(context), 1);

    OperationContextState state;
    state.shownItem = 1;
    ShownItem shown;
    shown.operation = &op;
    shown.tool = &drill;
    std::vector<int> ends;
    for (int preview : {0, 1}) {
        LineDC dc;
        shownoperation::DrawDC(dc, state, shown, preview);
        ends.clear();
        for (const auto& line : dc.lines)
            if (line.first.y == 0 && line.second.y == 0)
                ends.push_back(line.second.x);
        if (preview == 0) {
            EXPECT_TRUE(ends.empty());
        }
    }
    // From the approach at 3: pecks of 8 from the face at 1, each backed
    // off by 1, the last feed to the tool tip depth and the retract.
    const std::vector<int> expected = {3000,   -7000,  -6000,  -15000, -14000, -23000,
                                       -22000, -31000, -30000, -36510, 3000,   3000};
    ASSERT_EQ(ends.size(), expected.size());
    for (std::size_t i = 0; i < ends.size(); ++i)
        EXPECT_NEAR(ends[i], expected[i], 1) << i;  // truncated to whole units
    SetGeometryTolerance(savedTolerance);
}
