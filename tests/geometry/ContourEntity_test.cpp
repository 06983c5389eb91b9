// The contour as an entity: end points, nearest points, corners, transforms,
// names and texts, device-context drawing, the List page.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ContourTestSupport.h"
#include "DrawingTestSupport.h"
#include "geometry/contour/CContourUndercut.h"
#include "geometry/contour/Contour.h"
#include "geometry/entities/CEntityView.h"
#include "geometry/entities/CListPageInterface.h"
#include "geometry/entities/CPointList.h"
#include "geometry/entities/CTavArc.h"
#include "geometry/entities/CTavLine.h"
#include "geometry/entities/EntityRecords.h"
#include "platform/base/StringTable.h"

namespace contourentity_test {

using contour_support::Pt;
using contour_support::Polyline;

// An open stepped outline of five lines that starts at (0, 0) and ends at (40, 0), with a height
// of 10 up to x = 20 and 15 beyond. Both ends lie on the axis and the closing line is absent,
// which the end point and intersection tests rely on.
std::unique_ptr<CContour> Shaft()
{
    auto c = std::make_unique<CContour>();
    Polyline(*c, {Pt(0, 0), Pt(0, 10), Pt(20, 10), Pt(20, 15), Pt(40, 15), Pt(40, 0)});
    return c;
}

TEST(ContourEntity, EndPoints)
{
    CContour empty;
    // Starts at 1, 1 so that the check shows the failed call still writes its out-parameter, with
    // -999999.999 standing for no point.
    rxyzcoord_record p{1, 1, 0};
    EXPECT_EQ(empty.GetStartPoint(p), 0);
    EXPECT_EQ(p.x, -999999.999);
    EXPECT_EQ(p.y, -999999.999);
    EXPECT_EQ(empty.GetEndPoint(p), 0);
    EXPECT_EQ(empty.IsEndPoint(Pt(0, 0), 1e-5), 0);
    rxyzcoord_record nearer;
    // With no ends to choose from, the queried point itself comes back.
    empty.GetNearerEnd(nearer, Pt(3, 4));
    EXPECT_EQ(nearer.x, 3.0);

    auto c = Shaft();
    EXPECT_EQ(c->IsEndPoint(Pt(40, 0), 1e-5), 1);  // never 2
    EXPECT_EQ(c->IsEndPoint(Pt(0, 0), 1e-5), 1);
    EXPECT_EQ(c->IsEndPoint(Pt(20, 10), 1e-5), 0);
    // Both ends are the same distance from x = 20, and the tie goes to the end of the chain, not
    // its start.
    c->GetNearerEnd(nearer, Pt(20, -3));  // equally far from both ends
    EXPECT_EQ(nearer.x, 40.0);
    c->GetNearerEnd(nearer, Pt(5, 0));
    EXPECT_EQ(nearer.x, 0.0);
}

TEST(ContourEntity, DistancesCornersAndNearestPoint)
{
    CContour empty;
    // An empty contour reports this large distance instead of failing, so callers looking for the
    // nearest entity will prefer nearly anything else.
    EXPECT_EQ(empty.DistanceTo(Pt(0, 0)), 99999.999);
    rxyzcoord_record q;
    empty.GetNearestPoint(q, Pt(2, 3));
    EXPECT_EQ(q.y, 3.0);

    auto c = Shaft();
    // The point is directly above the upper step at height 15, so the distance is 17 - 15 = 2 and
    // the foot of the perpendicular is (30, 15).
    EXPECT_DOUBLE_EQ(c->DistanceTo(Pt(30, 17)), 2.0);
    EXPECT_EQ(c->IsPointOn(Pt(30, 15)), 1);
    EXPECT_EQ(c->IsPointOn(Pt(30, 16)), 0);
    c->GetNearestPoint(q, Pt(30, 17));
    EXPECT_DOUBLE_EQ(q.x, 30.0);
    EXPECT_DOUBLE_EQ(q.y, 15.0);

    rxyzcoord_record upper, lower;
    EXPECT_EQ(c->GetMaxCorner(upper), 1);
    EXPECT_EQ(c->GetMinCorner(lower), 1);
    EXPECT_EQ(upper.x, 40.0);
    EXPECT_EQ(upper.y, 15.0);
    EXPECT_EQ(lower.x, 0.0);
    // Read after GetMaxCorner has run, and it holds the same upper corner.
    EXPECT_EQ(c->GetCachedMaxCorner().y, 15.0);
    rxyzcoord_record high;
    EXPECT_EQ(c->GetHighestPoint(high), 1);
    EXPECT_EQ(high.y, 15.0);
    EXPECT_EQ(empty.GetMaxCorner(upper), 0);
}

TEST(ContourEntity, TransformsReachEveryMember)
{
    auto c = Shaft();
    c->Move(5, 1);
    rxyzcoord_record s, e;
    c->GetStartPoint(s);
    c->GetEndPoint(e);
    EXPECT_EQ(s.x, 5.0);
    EXPECT_EQ(e.y, 1.0);
    // The scaling centre is the moved start point, so the start stays put and the end goes from x
    // = 45 to 5 + 40 * 2 = 85.
    c->Scale(5, 1, 0, 2.0);
    c->GetEndPoint(e);
    EXPECT_DOUBLE_EQ(e.x, 85.0);
    // A quarter turn about the same centre takes the end from 80 to the right of it to 80 above
    // it: (5, 81). The checks allow a small error because the turn goes through sine and cosine.
    c->Rotate(5, 1, 0, 90.0);
    c->GetEndPoint(e);
    EXPECT_NEAR(e.x, 5.0, 1e-9);
    EXPECT_NEAR(e.y, 81.0, 1e-9);

    c->SetColor(0x0000AA);
    for (const auto& m : c->GetMemberList().Entities())
        EXPECT_EQ(m->GetColor(), 0x0000AAu);
}

TEST(ContourEntity, NamesAndFixedAnswers)
{
    CContour c;
    // The name depends on the layer id alone: the same empty contour gives three different string
    // ids in turn.
    c.SetLayerId(1);
    EXPECT_EQ(c.GetNameStringId(), 25019u);
    c.SetLayerId(2);
    EXPECT_EQ(c.GetNameStringId(), 25028u);
    c.SetLayerId(7);
    EXPECT_EQ(c.GetNameStringId(), 25852u);
    EXPECT_EQ(c.TestValue(1.0), 1);
    double v = 5.0;
    EXPECT_EQ(c.GetValueByCode(3, v), 0);
    rxyzcoord_record p;
    EXPECT_EQ(c.SnapToEnd(p), 0);
    EXPECT_EQ(c.SnapToMid(p), 0);
    EXPECT_EQ(c.GetCentre(p), 0);
    EXPECT_EQ(c.GetNearestKeyPoint(Pt(0, 0), p), 0);  // no member
}

TEST(ContourEntity, KeyPointOfTheNearestMember)
{
    auto c = Shaft();
    rxyzcoord_record viaContour, viaMember;
    const rxyzcoord_record p = Pt(31, 16);
    const int code = c->GetNearestKeyPoint(p, viaContour);
    // The reach is so large that the nearest member is found whatever its distance. From (31, 16)
    // that is the step at height 15, 1 away, so the contour's answer must equal that member's own.
    const int memberCode = c->PickMember(p, 99999.999, 0)->GetNearestKeyPoint(p, viaMember);
    // Without this check, two codes of 0 would agree and prove nothing.
    EXPECT_NE(code, 0);
    EXPECT_EQ(code, memberCode);
    EXPECT_EQ(viaContour.x, viaMember.x);
    EXPECT_EQ(viaContour.y, viaMember.y);
}

TEST(ContourEntity, PropertyTextOfTheMemberUnderThePick)
{
    auto c = Shaft();
    CTooltipFormat format;
    format.layerText = " Part";
    // The pick lies 0.1 above the first horizontal line, within the tolerance of 1.0, so that
    // line's text should follow the contour's heading.
    format.pickPoint = Pt(10, 10.1);
    format.pickTolerance = 1.0;
    std::string text;
    c->GetPropertyText(text, format);
    const std::string head =
        platform::LoadString(25852) + "\n\n" + platform::LoadString(25021) + " Part\n\n";
    // This has to be an ASSERT: the substr further down throws if the text is shorter than the
    // heading.
    ASSERT_EQ(text.compare(0, head.size(), head), 0) << text;
    std::string lineText;
    c->EntityAt(format.pickPoint, 1.0)->GetPropertyText(lineText, format);
    EXPECT_EQ(text.substr(head.size()), lineText);
    EXPECT_NE(lineText, "");

    format.pickPoint = Pt(10, 40);  // no member there: the text stops
    // The string still holds the previous text, so equality with the heading alone also shows that
    // the call replaces its contents and does not append.
    c->GetPropertyText(text, format);
    EXPECT_EQ(text, head);
}

TEST(ContourEntity, DxfIsTheMembersRecords)
{
    auto c = Shaft();
    // Runs a writer against a temporary file and returns what it wrote. The rewind between writing
    // and reading is required, both to start from the beginning and because a stream may not
    // switch directly from output to input.
    auto read = [](const std::function<void(std::FILE*)>& write) {
        std::FILE* f = std::tmpfile();
        write(f);
        std::rewind(f);
        std::string out;
        char buffer[256];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            out.append(buffer, n);
        std::fclose(f);
        return out;
    };
    const std::string whole = read([&](std::FILE* f) { c->WriteDxf(f, "PART"); });
    const std::string members = read([&](std::FILE* f) {
        for (const auto& m : c->GetMemberList().Entities())
            m->WriteDxf(f, "PART");
    });
    // Two empty outputs would also compare equal, so the contour's output must hold something
    // first.
    EXPECT_FALSE(whole.empty());
    EXPECT_EQ(whole, members);
}

TEST(ContourEntity, DeviceContextDrawing)
{
    drawing_test::UnitView view;
    // Makes the view the active one for as long as both drawings below last.
    CActiveEntityViewScope active(&view);
    CContour plain;
    Polyline(plain, {Pt(0, 0), Pt(10, 0), Pt(10, 10)});
    for (auto& m : plain.GetMemberList().Entities())
        m->SetColor(0x00FF00);
    plain.GetLastMember()->SetHidden(1);
    plain.SetColor(0x0000FF);  // members take it
    // Set after the contour's colour, which would otherwise overwrite it. Member and contour now
    // differ, so a green pen can only come from the member's own colour.
    plain.GetFirstMember()->SetColor(0x00FF00);
    drawing_test::RecordingDC dc;
    plain.DrawDC(&dc);
    EXPECT_EQ(dc.lines, 1);  // the hidden member is not drawn
    bool memberPen = false;
    for (const auto& pen : dc.pens)
        memberPen = memberPen || pen.color == 0x00FF00u;
    EXPECT_TRUE(memberPen);

    CContourUndercut undercut;
    Polyline(undercut, {Pt(0, 0), Pt(10, 0), Pt(10, 10)});
    undercut.SetColor(0x00FF00);
    undercut.GetFirstMember()->SetColor(0x123456);
    undercut.SetColor(0x00FF00);
    CContourUndercut& u = undercut;
    u.SetLineWidth(3);
    drawing_test::RecordingDC udc;
    u.DrawDC(&udc);
    EXPECT_EQ(udc.lines, 2);
    // Pens of other widths are passed over; those with the width set above must carry the
    // contour's colour.
    for (const auto& pen : udc.pens) {
        if (pen.width == 3) {
            EXPECT_EQ(pen.color, 0x00FF00u);
        }
    }
}

// The List page: a copy of the contour, the member under the pick, Next and
// Prev enabled by its place in the chain.
class RecordingPage : public CListPageInterface {
public:
    void EnableItem(int id, bool enable) override { enabled[id] = enable; }
    void SetItemText(int id, const std::string& text) override { texts[id] = text; }
    // Clears one list only, so rows recorded for the other list remain.
    void ResetList(int listId) override { rows[listId].clear(); }
    int AddRow(int listId, const std::string& label, const std::string& value) override
    {
        rows[listId].push_back(label + "=" + value);
        // The index of the row just added, counted from zero.
        return static_cast<int>(rows[listId].size()) - 1;
    }
    int GetDiameterFactor() const override { return 1; }
    void SetCurrentText(CTavText*) override {}

    // Looking up an id that was never set yields false here, and empty text or rows in the two
    // maps below.
    std::map<int, bool> enabled;
    std::map<int, std::string> texts;
    std::map<int, std::vector<std::string>> rows;
};

TEST(ContourEntity, ListPage)
{
    auto c = Shaft();
    struct Case {
        rxyzcoord_record pick;
        bool next, prev;
    };
    // The three picks hit the first, fourth and fifth of the five members. The first has no
    // previous one and the last no next one, while the fourth has both.
    for (const Case& k : {Case{Pt(0, 5), true, false}, Case{Pt(30, 15), true, true},
                          Case{Pt(40, 5), false, true}}) {
        // A new page for each case, so that no button state or row carries over from the one
        // before.
        RecordingPage page;
        c->FillListPage(page, "Part", k.pick, 1.0, nullptr, 0xFF);
        EXPECT_EQ(page.enabled[CListPageInterface::IDC_LIST_NEXT], k.next);
        EXPECT_EQ(page.enabled[CListPageInterface::IDC_LIST_PREV], k.prev);
        EXPECT_EQ(page.texts[CListPageInterface::IDC_LIST_TITLE], platform::LoadString(25852));
        ASSERT_FALSE(page.rows[CListPageInterface::IDC_LIST_FIRST].empty());
        EXPECT_EQ(page.rows[CListPageInterface::IDC_LIST_FIRST][0],
                  platform::LoadString(25021) + "=Part");
        // Filling the page leaves behind a copy of the whole contour and the picked member, and
        // both are checked before the copy is used.
        ASSERT_NE(c->GetListPageCopy(), nullptr);
        ASSERT_NE(c->GetListPageMember(), nullptr);
        EXPECT_EQ(c->GetListPageCopy()->GetMemberCount(), 5);
        EXPECT_FALSE(page.rows[CListPageInterface::IDC_LIST_SECOND].empty());
    }
}

TEST(ContourEntity, IntersectAtCollectsEveryMembersPoints)
{
    auto c = Shaft();
    CContour other;
    Polyline(other, {Pt(10, -5), Pt(10, 20)});
    rxyzcoord_record p1, p2;
    CPointListArray points;
    // The vertical at x = 10 meets only the lower step, because the outline has no line along the
    // axis: one point.
    EXPECT_EQ(c->IntersectAt(p1, p2, &other, 0, &points), 1);
    CTavLine line(Pt(-5, 5), Pt(45, 5));
    // At height 5 the line crosses the two outer verticals at x = 0 and x = 40, while the inner
    // one spans only 10 to 15. The result is 2 although the same list is passed again, so it
    // counts this call's points alone.
    EXPECT_EQ(c->IntersectAt(p1, p2, &line, 0, &points), 2);
}

}  // namespace contourentity_test
