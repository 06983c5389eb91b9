// The undercut dialogs by control id: the type choice, the parameter dialogs
// with their linked depth and diameter and their checks, the failure dialog
// and the selection dialogs; the picture scripts.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QMouseEvent>
#include <QPalette>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

#include "geometry/objects/undercuts/CTavUndercut.h"
#include "commands/undercuts/UndercutPictureScript.h"
#include "commands/undercuts/ui/UndercutDialogsUi.h"
#include "commands/undercuts/ui/UndercutDimensionPicture.h"
#include "commands/undercuts/ui/UndercutPictures.h"
#include "geometry/entities/CTavLine.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

namespace undercutdialogs_test {

using D = CUndercutParameterDlg;

class Dialogs : public CUndercutDialogs {
public:
    Dialogs() { SetUndercutDialogs(this); }
    ~Dialogs() override { SetUndercutDialogs(nullptr); }
    int ChooseType(int&, int&) override { return 0; }
    int EditParameters(CUndercutEditRequest&) override { return 0; }
    void ShowFailure(const std::string&, int, int, int) override {}
    int SelectPlacement(CUndercutSelection&) override { return 2; }
};

CUndercutEditRequest Request(int typeIndex, std::vector<double> values, double radius,
                             double second = 50.0)
{
    CUndercutEditRequest r;
    r.typeIndex = typeIndex;
    r.values = std::move(values);
    r.radius = radius;
    r.second = second;
    r.dialogState = 0;
    r.colour = 0x00FF00;
    return r;
}

TEST(UndercutPictureScripts, ElementsAndHighlight)
{
    const auto s1 = LoadPictureScript(25651, 345);
    ASSERT_EQ(s1.size(), 7u);
    EXPECT_FALSE(s1[0].isArc);
    EXPECT_TRUE(s1[2].isArc);
    EXPECT_EQ(s1[2].arc.radius, 20.0);
    for (std::size_t i = 0; i < s1.size(); ++i)
        EXPECT_EQ(s1[i].highlighted, i >= 2 && i <= 4) << i;
    EXPECT_TRUE(LoadPictureScript(40614, 0).empty());
    // Two blanks before the end: the empty token is skipped.
    EXPECT_EQ(LoadPictureScript(25657, 0).size(), 7u);
    for (const auto& e : LoadPictureScript(25651, 0))
        EXPECT_FALSE(e.highlighted);
}

TEST(UndercutsDialog, ChoosesS1AtOnceAndOtherTypesByClick)
{
    CUndercutsDlg dialog;
    dialog.InitDialog();
    EXPECT_EQ(dialog.m_nSelectedButton, 6444);
    auto* s1 = dialog.Item<QPushButton>(6444);
    ASSERT_NE(s1, nullptr);
    EXPECT_TRUE(s1->isChecked());
    EXPECT_FALSE(s1->icon().isNull());  // drawn from the picture script
    // Every type's button shows its sketch, D3 (without a script) too: lit
    // pixels on the black picture.
    for (const int id : {6444, 6253, 6325, 6446, 6448, 6450, 6452, 6454, 5004, 5005, 5006, 6455, 6255, 6327, 6458}) {
        auto* button = dialog.Item<QPushButton>(id);
        ASSERT_NE(button, nullptr) << id;
        const QImage picture = button->icon().pixmap(button->iconSize()).toImage();
        int lit = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                lit += qGray(picture.pixel(x, y)) > 100 ? 1 : 0;
        EXPECT_GT(lit, 40) << "the button " << id << " shows no sketch";
    }
    dialog.ClickType(6327);
    EXPECT_EQ(dialog.m_nSelectedKind, 2);
    EXPECT_FALSE(s1->isChecked());
    EXPECT_TRUE(dialog.Item<QPushButton>(6327)->isChecked());
    dialog.ClickType(6448, true);  // a double click on S5 leaves it open
    EXPECT_FALSE(dialog.IsEnded());
    dialog.ClickType(6444, true);
    EXPECT_TRUE(dialog.IsEnded());
    EXPECT_EQ(dialog.GetResult(), platform::IDOK);
    EXPECT_EQ(dialog.m_nSelectedButton, 6444);
}

// The user's own double clicks: one on S1 chooses it and closes the dialog,
// one on another type only chooses it. Both group titles are blue, the
// buttons' texts are not.
TEST(UndercutsDialog, ADoubleClickOnS1ChoosesItAndCloses)
{
    CUndercutsDlg dialog;
    dialog.InitDialog();
    dialog.show();
    auto* s10 = dialog.Item<QPushButton>(5005);
    auto* s1 = dialog.Item<QPushButton>(6444);
    ASSERT_NE(s10, nullptr);
    ASSERT_NE(s1, nullptr);
    QTest::mouseDClick(s10, Qt::LeftButton);
    EXPECT_FALSE(dialog.IsEnded());
    EXPECT_EQ(dialog.m_nSelectedButton, 5005);
    EXPECT_TRUE(s10->isChecked());
    EXPECT_FALSE(s1->isChecked());
    for (int group : {CUndercutsDlg::IDC_SHOULDER_GROUP, CUndercutsDlg::IDC_DIAMETER_GROUP}) {
        QWidget* box = dialog.GetDlgItem(group);
        ASSERT_NE(box, nullptr) << group;
        EXPECT_EQ(box->palette().color(QPalette::WindowText), QColor(0, 0, 255)) << group;
    }
    EXPECT_NE(s1->palette().color(QPalette::ButtonText), QColor(0, 0, 255));

    QTest::mouseDClick(s1, Qt::LeftButton);
    EXPECT_TRUE(dialog.IsEnded());
    EXPECT_EQ(dialog.GetResult(), platform::IDOK);
    EXPECT_EQ(dialog.m_nSelectedButton, 6444);
    EXPECT_EQ(dialog.m_nSelectedKind, 1);
}

TEST(UndercutParameterDialog, LinkedDepthAndDiameter)
{
    platform::ScopedRecordingMessages messages;
    D dialog(Request(0, {20, 0, 0, 45, 0, 0}, 25));
    dialog.InitDialog();
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Undercut - type S1");
    dialog.SetDlgItemText(D::IDC_D1, "2.5");
    EXPECT_EQ(dialog.GetDlgItemText(D::IDC_D2), "45.00");
    dialog.SetDlgItemText(D::IDC_D2, "30");
    EXPECT_EQ(dialog.GetDlgItemText(D::IDC_D1), "10.00");
    EXPECT_EQ(dialog.GetLastEdited(), 0);
    dialog.SetDlgItemText(D::IDC_D1, "30");
    EXPECT_EQ(dialog.GetDlgItemText(D::IDC_D2), platform::LoadString(40036));
    EXPECT_EQ(dialog.GetErrorMark(), D::IDC_D2);
    dialog.PressButton(platform::IDOK);
    EXPECT_FALSE(dialog.IsEnded());
    ASSERT_NE(messages->last(), nullptr);
    // S1 shows twice the radius in its depth message.
    EXPECT_NE(messages->last()->text.find("(50.000)"), std::string::npos);
}

// The pair follows every keystroke, also one that leaves the partner's text
// as it was ("2" and "2." both give the same diameter), in every type that
// has the pair and in both directions.
TEST(UndercutParameterDialog, LinkedPairFollowsEveryKeystroke)
{
    platform::ScopedRecordingMessages messages;
    for (int type = 0; type < 15; ++type) {
        if (type == 8)
            continue;  // S9 has no linked pair
        SCOPED_TRACE(type);
        D dialog(Request(type, {}, 25));
        dialog.InitDialog();
        auto* d1 = qobject_cast<QLineEdit*>(dialog.GetDlgItem(D::IDC_D1));
        auto* d2 = qobject_cast<QLineEdit*>(dialog.GetDlgItem(D::IDC_D2));
        ASSERT_TRUE(d1 && d2);
        d1->clear();
        QTest::keyClicks(d1, "2.5");
        EXPECT_EQ(dialog.GetDlgItemText(D::IDC_D2), "45.00");
        EXPECT_EQ(dialog.GetLastEdited(), 1);
        d2->clear();
        QTest::keyClicks(d2, "40.5");
        EXPECT_EQ(dialog.GetDlgItemText(D::IDC_D1), "4.75");
        EXPECT_EQ(dialog.GetLastEdited(), 0);
    }
}

// Whether the control draws any pixel of the colour.
bool Draws(QWidget* control, const QColor& colour)
{
    const QImage image = control->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

// The field showing "Error" is red until a value puts it right, whichever
// of the two fields the user corrects, and whether or not it had the focus.
TEST(UndercutParameterDialog, ACorrectedValueLosesTheErrorColour)
{
    platform::ScopedRecordingMessages messages;
    const QColor red(255, 50, 0);
    for (const int corrected : {D::IDC_D1, D::IDC_D2}) {
        SCOPED_TRACE(corrected);
        D dialog(Request(0, {20, 0, 0, 45, 0, 0}, 25));
        dialog.InitDialog();
        dialog.show();
        dialog.GotoDlgCtrl(D::IDC_D1);
        dialog.SetDlgItemText(D::IDC_D1, "30");
        QApplication::processEvents();
        ASSERT_EQ(dialog.GetErrorMark(), D::IDC_D2);
        EXPECT_EQ(dialog.GetDlgItem(D::IDC_D2)->palette().color(QPalette::Active, QPalette::Text), red);
        EXPECT_TRUE(Draws(dialog.GetDlgItem(D::IDC_D2), red));
        dialog.GotoDlgCtrl(corrected);
        dialog.SetDlgItemText(corrected, corrected == D::IDC_D1 ? "2.5" : "30");
        dialog.GotoDlgCtrl(D::IDC_L1);
        QApplication::processEvents();
        EXPECT_EQ(dialog.GetErrorMark(), 0);
        for (int id : {D::IDC_D1, D::IDC_D2}) {
            EXPECT_NE(dialog.GetDlgItem(id)->palette().color(QPalette::Active, QPalette::Text), red) << id;
            EXPECT_FALSE(Draws(dialog.GetDlgItem(id), red)) << id;
        }
        dialog.hide();
    }
}

// Every type's dialog shows its profile with the dimensions its fields set,
// named as the fields (D3 too, which has no picture script).
TEST(UndercutParameterDialog, EachTypeShowsItsProfileWithItsDimensions)
{
    const std::vector<std::pair<int, std::string>> names{
        {D::IDC_L1, "L1"}, {D::IDC_L2, "L2"}, {D::IDC_L3, "L3"}, {D::IDC_R1, "R1"},
        {D::IDC_R2, "R2"}, {D::IDC_R3, "R3"}, {D::IDC_A1, "A1"}, {D::IDC_A2, "A2"},
        {D::IDC_H1, "H1"}, {D::IDC_D1, "Depth D1"}, {D::IDC_D2, "Diameter D2"}};
    for (int type = 0; type < 15; ++type) {
        SCOPED_TRACE(type);
        const int count = GetUndercutTypeInfo(type).count;
        D dialog(Request(type, std::vector<double>(static_cast<std::size_t>(count), 2.0), 25));
        dialog.InitDialog();
        ASSERT_NE(dialog.Picture(), nullptr);
        std::set<std::string> marked;
        for (const UndercutDimensionMark& mark : UndercutTypeDimensions(type))
            marked.insert(mark.label);
        for (const auto& [id, name] : names) {
            if (dialog.HasDlgItem(id)) {
                EXPECT_EQ(marked.count(name), 1u) << name << " is not in the picture";
            }
        }
        // The picture itself, without the fields that stand on it.
        dialog.Picture()->resize(dialog.Picture()->minimumSize());
        QImage image(dialog.Picture()->size(), QImage::Format_RGB32);
        dialog.Picture()->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        int profile = 0, dimensions = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c(image.pixel(x, y));
                profile += c.red() > 150 && c.green() > 150 && c.blue() > 150 && c.red() - c.blue() < 40 &&
                                   c.blue() - c.red() < 40
                               ? 1
                               : 0;
                dimensions += c.red() < 80 && c.green() > 150 && c.blue() > 200 ? 1 : 0;
            }
        EXPECT_GT(profile, 60) << "no profile";
        // The lines of the dimensions: most names stand beside the fields now.
        EXPECT_GT(dimensions, 60) << "no dimensions";
    }
}

// Each field stands on the picture beside the dimension it sets: inside the
// picture, just after its name (a plain text before it, or the name the
// picture draws there), near its dimension, and clear of the other fields.
TEST(UndercutParameterDialog, FieldsStandOnThePictureBesideTheirDimensions)
{
    const std::vector<std::pair<int, std::string>> names{
        {D::IDC_L1, "L1"}, {D::IDC_L2, "L2"}, {D::IDC_L3, "L3"}, {D::IDC_R1, "R1"},
        {D::IDC_R2, "R2"}, {D::IDC_R3, "R3"}, {D::IDC_A1, "A1"}, {D::IDC_A2, "A2"},
        {D::IDC_H1, "H1"}, {D::IDC_D1, "Depth D1"}, {D::IDC_D2, "Diameter D2"}};
    const std::set<std::string> drawnByPicture{"L2", "L3", "H1", "Depth D1", "Diameter D2"};
    for (int type = 0; type < 15; ++type) {
        SCOPED_TRACE(type);
        const int count = GetUndercutTypeInfo(type).count;
        D dialog(Request(type, std::vector<double>(static_cast<std::size_t>(count), 2.0), 25));
        dialog.InitDialog();
        dialog.show();
        QApplication::processEvents();
        CUndercutParameterPicture* picture = dialog.Picture();
        ASSERT_NE(picture, nullptr);
        const QImage image = picture->grab().toImage();
        std::vector<QRect> taken;
        int fields = 0;
        for (const auto& [id, name] : names) {
            if (!dialog.HasDlgItem(id))
                continue;
            SCOPED_TRACE(name);
            ++fields;
            QWidget* field = dialog.GetDlgItem(id);
            EXPECT_EQ(field->parentWidget(), picture);
            EXPECT_TRUE(field->isVisible());
            EXPECT_TRUE(picture->rect().contains(field->geometry()));
            QRect nameRect;
            if (QLabel* label = dialog.GetRowLabel(id)) {
                // S9's H1 has its own text: the place of its limit hint.
                EXPECT_TRUE(drawnByPicture.count(name) == 0 || (type == 8 && name == "H1"));
                EXPECT_EQ(label->parentWidget(), picture);
                EXPECT_TRUE(label->isVisible());
                EXPECT_EQ(label->text().trimmed().toStdString(), name);
                nameRect = label->geometry();
            } else {
                EXPECT_EQ(drawnByPicture.count(name), 1u) << "a field without its name";
                nameRect = picture->NameRect(name);
                int drawn = 0;
                for (int y = nameRect.top(); y <= nameRect.bottom(); ++y)
                    for (int x = nameRect.left(); x <= nameRect.right(); ++x) {
                        const QColor c = image.pixelColor(x, y);
                        drawn += c.red() < 100 && c.green() > 120 && c.blue() > 160 ? 1 : 0;
                    }
                EXPECT_GT(drawn, 5) << "the picture does not name the field";
            }
            ASSERT_FALSE(nameRect.isEmpty());
            const QRect f = field->geometry();
            EXPECT_TRUE(picture->rect().contains(nameRect));
            EXPECT_GE(f.left() - nameRect.right(), 1) << "the name runs into its field";
            EXPECT_LE(f.left() - nameRect.right(), 10) << "the name stands away from its field";
            EXPECT_LE(std::abs(nameRect.center().y() - f.center().y()), 2);
            const QRect group = nameRect.united(f);
            const QPointF anchor = picture->AnchorOf(name);
            const double dx = std::max({group.left() - anchor.x(), 0.0, anchor.x() - group.right()});
            const double dy = std::max({group.top() - anchor.y(), 0.0, anchor.y() - group.bottom()});
            EXPECT_LE(std::hypot(dx, dy), 70.0) << "the field stands away from its dimension";
            for (const QRect& other : taken)
                EXPECT_FALSE(other.intersects(group)) << "fields over each other";
            taken.push_back(group);
        }
        EXPECT_EQ(fields, static_cast<int>(GetUndercutTypeInfo(type).count) - (type == 2 || type == 8 ? 1 : 0));
        dialog.hide();
    }
}

// The angles are marked between the lines they are measured from: S2's A1
// between the line and the flank and A2 between the tilted wall and the
// vertical face; S11's A2 between its two walls, and S10's and S11's A1
// between the slot's axis (halfway between the walls, through the round
// end's centre) and the vertical.
TEST(UndercutParameterDialog, EachAngleIsMarkedBetweenItsLines)
{
    constexpr int kVertical = 0, kAxis = -1;
    struct Case {
        int type;
        const char* label;
        int from, to;  // line elements (1 = the first), kVertical or kAxis
    } cases[] = {{1, "A1", 1, 2}, {1, "A2", 6, kVertical}, {10, "A2", 2, 4}, {10, "A1", kAxis, kVertical},
                   {9, "A1", kAxis, kVertical}};
    auto direction = [](const UndercutPictureElement& e) {
        return std::fmod(std::atan2(e.end.y - e.start.y, e.end.x - e.start.x) * 180.0 / M_PI + 360.0, 180.0);
    };
    auto distanceToLine = [](const UndercutPictureElement& e, double x, double y) {
        const double dx = e.end.x - e.start.x, dy = e.end.y - e.start.y;
        return std::fabs((x - e.start.x) * dy - (y - e.start.y) * dx) / std::hypot(dx, dy);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("type ") + std::to_string(c.type) + " " + c.label);
        const std::vector<UndercutPictureElement> sketch = UndercutTypeSketch(c.type);
        ASSERT_GE(sketch.size(), 4u);
        std::vector<UndercutDimensionMark> found;
        for (const UndercutDimensionMark& m : UndercutTypeDimensions(c.type))
            if (m.label == c.label)
                found.push_back(m);
        ASSERT_EQ(found.size(), 1u);
        const UndercutDimensionMark* mark = &found.front();
        ASSERT_EQ(mark->kind, UndercutDimensionMark::Angle);
        std::vector<double> sides;
        for (int side : {c.from, c.to}) {
            if (side == kVertical) {
                sides.push_back(90.0);
            } else if (side == kAxis) {
                // The round end is element 3, the walls 2 and 4.
                const arctype_record& end = sketch.at(2).arc;
                EXPECT_NEAR(mark->a, end.cx, 0.5);
                EXPECT_NEAR(mark->b, end.cy, 0.5);
                sides.push_back((direction(sketch.at(1)) + direction(sketch.at(3))) / 2.0);
            } else {
                const UndercutPictureElement& line = sketch.at(static_cast<std::size_t>(side - 1));
                ASSERT_FALSE(line.isArc);
                EXPECT_LE(distanceToLine(line, mark->a, mark->b), 0.5) << "the vertex is off element " << side;
                sides.push_back(direction(line));
            }
        }
        std::vector<double> marked{std::fmod(mark->c + 360.0, 180.0), std::fmod(mark->d + 360.0, 180.0)};
        std::sort(sides.begin(), sides.end());
        std::sort(marked.begin(), marked.end());
        EXPECT_NEAR(marked[0], sides[0], 0.5);
        EXPECT_NEAR(marked[1], sides[1], 0.5);
    }
}

// D1's groove is measured at the foot of its inclined flank, where the
// flank meets the tilted bottom: L1 from the square flank at R to that
// foot, Depth D1 from the line down to it, and A1 leans the flank from the
// line's normal. (Read off the surface and the deepest point, a user with
// A1 30 and A2 10 would cut the groove wider and deeper than meant.)
TEST(UndercutParameterDialog, D1IsMeasuredAtTheFootOfItsInclinedFlank)
{
    const std::vector<UndercutPictureElement> sketch = UndercutTypeSketch(11);
    ASSERT_EQ(sketch.size(), 7u);
    // Line, inclined flank, R1, bottom, R2, square flank, line.
    const UndercutPictureElement &flank = sketch[1], &bottom = sketch[3], &square = sketch[5];
    ASSERT_FALSE(flank.isArc);
    ASSERT_FALSE(bottom.isArc);
    const double fx = flank.end.x - flank.start.x, fy = flank.end.y - flank.start.y;
    const double bx = bottom.end.x - bottom.start.x, by = bottom.end.y - bottom.start.y;
    const double t = ((bottom.start.x - flank.start.x) * by - (bottom.start.y - flank.start.y) * bx) / (fx * by - fy * bx);
    const double footX = flank.start.x + t * fx, footY = flank.start.y + t * fy;
    const double surfaceY = sketch[0].start.y, rX = square.start.x;
    std::map<std::string, UndercutDimensionMark> marks;
    for (const UndercutDimensionMark& m : UndercutTypeDimensions(11))
        if (!m.label.empty())
            marks[m.label] = m;
    const UndercutDimensionMark& l1 = marks["L1"];
    EXPECT_NEAR(std::min(l1.a, l1.c), rX, 0.1);
    EXPECT_NEAR(std::max(l1.a, l1.c), footX, 0.1);
    const UndercutDimensionMark& d1 = marks["Depth D1"];
    EXPECT_NEAR(std::fabs(d1.b - d1.d), surfaceY - footY, 0.1);
    EXPECT_NEAR(std::max(d1.b, d1.d), surfaceY, 0.1);
    const UndercutDimensionMark& a1 = marks["A1"];
    const double lean = std::atan(std::fabs(fx) / std::fabs(fy)) * 180.0 / M_PI;
    const double flankDirection = std::atan2(flank.start.y - flank.end.y, flank.start.x - flank.end.x) * 180.0 / M_PI + 360.0;
    EXPECT_NEAR(std::fabs(a1.d - a1.c), std::fabs(lean), 0.5);
    EXPECT_NEAR(std::min(a1.c, a1.d), flankDirection, 0.5);
    EXPECT_NEAR(std::max(a1.c, a1.d), 270.0, 0.5);
    const UndercutDimensionMark& d2 = marks["Diameter D2"];
    EXPECT_NEAR(d2.c, footX, 0.1);
    EXPECT_NEAR(d2.d, footY, 0.1);
}

// The picture names each fillet where the type's profile puts it: S1's R1
// joins the face to the bottom and its R2 the bottom to the flank, while
// S2 has them the other way round (R1 at the flank, R2 at the tilted wall).
TEST(UndercutParameterDialog, EachFilletIsNamedWhereTheProfileHasIt)
{
    struct Case {
        int type;
        const char* label;
        int touches;  // the line element (1 = the first) the named arc meets
    } cases[] = {{0, "R1", 6}, {0, "R2", 2}, {1, "R1", 2}, {1, "R2", 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("type ") + std::to_string(c.type) + " " + c.label);
        const std::vector<UndercutPictureElement> sketch = UndercutTypeSketch(c.type);
        const UndercutPictureElement& line = sketch.at(static_cast<std::size_t>(c.touches - 1));
        ASSERT_FALSE(line.isArc);
        int named = 0;
        for (const UndercutDimensionMark& mark : UndercutTypeDimensions(c.type)) {
            if (mark.kind != UndercutDimensionMark::Radius || mark.label != c.label)
                continue;
            ++named;
            const UndercutPictureElement& arc = sketch.at(static_cast<std::size_t>(mark.a) - 1);
            ASSERT_TRUE(arc.isArc);
            bool meets = false;
            for (double degrees : {arc.arc.start_angle, arc.arc.end_angle}) {
                const double x = arc.arc.cx + arc.arc.radius * std::cos(degrees * M_PI / 180.0);
                const double y = arc.arc.cy + arc.arc.radius * std::sin(degrees * M_PI / 180.0);
                for (const rxyzcoord_record& end : {line.start, line.end})
                    meets = meets || std::hypot(x - end.x, y - end.y) < 0.5;
            }
            EXPECT_TRUE(meets) << c.label << " names arc " << mark.a << ", which does not meet element "
                               << c.touches;
        }
        EXPECT_EQ(named, 1);
    }
}

TEST(UndercutParameterDialog, LimitHintOfL1)
{
    D dialog(Request(0, {20, 0, 0, 45, 3, 44}, 25, 40));
    dialog.InitDialog();
    dialog.SetDlgItemText(D::IDC_L1, "45");
    EXPECT_EQ(dialog.GetDlgItemText(D::IDC_L1_LABEL), "L1<40.00");
    dialog.SetDlgItemText(D::IDC_L1, "40");
    EXPECT_EQ(dialog.GetDlgItemText(D::IDC_L1_LABEL), "      L1");
    dialog.SetDlgItemText(D::IDC_L1, "-1");
    EXPECT_EQ(dialog.GetDlgItemText(D::IDC_L1_LABEL), " L1>0.0");
}

TEST(UndercutParameterDialog, OkHandsBackTheValuesInBlockOrder)
{
    D dialog(Request(6, {20, 2, 1, 3, 45, 3, 44}, 25));
    dialog.InitDialog();
    dialog.SetDlgItemText(D::IDC_L1, "2*7");
    dialog.SetDlgItemText(D::IDC_D1, "3");
    dialog.PressButton(platform::IDOK);
    ASSERT_TRUE(dialog.IsEnded());
    EXPECT_EQ(dialog.GetDlgItemText(D::IDC_L1), "14");
    CUndercutEditRequest out = Request(6, {}, 25);
    dialog.TakeResults(out);
    EXPECT_EQ(out.values, (std::vector<double>{14, 2, 1, 3, 45, 3, 44}));
    EXPECT_EQ(out.colour, 0x00FF00u);
}

TEST(UndercutParameterDialog, DiameterRadiusBelowHalfTheDepthRefused)
{
    platform::ScopedRecordingMessages messages;
    // D4: R1 of 1.49 with D1 = 3.
    D d4(Request(14, {10, 1.49, 3, 34}, 20));
    d4.InitDialog();
    d4.SetDlgItemText(D::IDC_D1, "3");
    d4.PressButton(platform::IDOK);
    EXPECT_FALSE(d4.IsEnded());
    EXPECT_EQ(d4.GetFocusedControl(), D::IDC_R1);
    // D2: R2 of 0.
    D d2(Request(12, {10, 0, 0, 45, 3, 34}, 20));
    d2.InitDialog();
    d2.SetDlgItemText(D::IDC_D1, "3");
    d2.PressButton(platform::IDOK);
    EXPECT_FALSE(d2.IsEnded());
    EXPECT_EQ(d2.GetFocusedControl(), D::IDC_R2);
}

TEST(UndercutParameterDialog, NotHorizontalLineDisablesD2)
{
    D dialog(Request(13, {5, 3, 0}, -1));
    dialog.InitDialog();
    EXPECT_FALSE(dialog.IsDlgItemEnabled(D::IDC_D2));
    dialog.SetDlgItemText(D::IDC_D1, "2");
    EXPECT_EQ(dialog.GetDlgItemText(D::IDC_D2), "0");
    dialog.PressButton(platform::IDOK);
    EXPECT_TRUE(dialog.IsEnded());
}

TEST(UndercutParameterDialog, BlackIsRefusedAsColour)
{
    platform::ScopedRecordingMessages messages;
    struct Black : D {
        using D::D;
        bool ChooseColor(platform::COLORREF& c) override
        {
            c = 0;
            return true;
        }
    } dialog(Request(0, {20, 0, 0, 45, 3, 44}, 25));
    dialog.InitDialog();
    dialog.PressButton(D::IDC_COLOR);
    EXPECT_EQ(dialog.GetColour(), 0x00FF00u);
    EXPECT_EQ(messages->last()->text, platform::LoadString(40029));
}

TEST(UndercutFailedDialog, ShowsMessageAndPictures)
{
    Dialogs dialogs;
    dialogs.PictureList().AddLine({0, 0, 0}, {5, 5, 0});
    CUndercutFailedDlg dialog("Problem", 25651, 0, 345);
    dialog.InitDialog();
    EXPECT_EQ(dialog.GetDlgItemText(CUndercutFailedDlg::IDC_MESSAGE), "Problem");
    ASSERT_NE(dialog.Required(), nullptr);
    const auto required = dialog.Required()->Elements();
    ASSERT_EQ(required.size(), 7u);
    EXPECT_TRUE(required[3].highlighted);
    EXPECT_EQ(dialog.Generated()->Elements().size(), 1u);
    QImage image(262, 176, QImage::Format_RGB32);
    dialog.Required()->resize(262, 176);
    dialog.Required()->render(&image);
    bool red = false;
    for (int y = 0; y < image.height() && !red; ++y)
        for (int x = 0; x < image.width() && !red; ++x)
            red = QColor(image.pixel(x, y)).red() > 200 && QColor(image.pixel(x, y)).green() < 60;
    EXPECT_TRUE(red);
    dialog.PressButton(platform::IDOK);
    EXPECT_TRUE(dialog.IsEnded());
}

// The message is text to read: drawn on the window's background even with
// the focus in it, and Enter there presses Ok.
TEST(UndercutFailedDialog, TheMessageIsPlainAndEnterPressesOk)
{
    Dialogs dialogs;
    CUndercutFailedDlg dialog("Problem", 25651, 0, 345);
    dialog.InitDialog();
    dialog.show();
    QWidget* message = dialog.GetDlgItem(CUndercutFailedDlg::IDC_MESSAGE);
    dialog.GotoDlgCtrl(CUndercutFailedDlg::IDC_MESSAGE);
    QApplication::processEvents();
    EXPECT_NE(message->palette().color(QPalette::Active, QPalette::Base), QColor(255, 255, 0));
    EXPECT_FALSE(Draws(message, QColor(255, 255, 0)));
    QTest::keyClick(message, Qt::Key_Return);
    EXPECT_TRUE(dialog.IsEnded());
    EXPECT_EQ(dialog.GetResult(), platform::IDOK);
}

TEST(UndercutSelectionDialog, ChoicesAndTrimBox)
{
    Dialogs dialogs;
    dialogs.m_currentCommand = 20264;
    dialogs.PictureList().AddLine({60, 20, 0}, {60, 17, 0});
    CTavLine copy(100, 20, 0, 20);
    CUndercutSelection selection;
    selection.first = {60, 20, 0};
    selection.second = {50, 20, 0};
    selection.lineCopy = &copy;
    selection.trimState = 1;
    {
        CSelectUndercutDlg dialog(false, selection);
        dialog.InitDialog();
        EXPECT_TRUE(dialog.IsDlgItemEnabled(CSelectUndercutDlg::IDC_TRIM));
        ASSERT_EQ(dialog.Pictures().size(), 4u);
        EXPECT_EQ(dialog.Pictures()[0]->IsSelected(), 1);
        // Unchecking appends the line copy; checking again removes it.
        dialog.PressButton(CSelectUndercutDlg::IDC_TRIM);
        EXPECT_EQ(dialog.m_nTrimState, 0);
        EXPECT_EQ(dialogs.PictureList().GetCount(), 2);
        dialog.PressButton(CSelectUndercutDlg::IDC_TRIM);
        EXPECT_EQ(dialog.m_nTrimState, 1);
        EXPECT_EQ(dialogs.PictureList().GetCount(), 1);
        // The hint at the reference point shows once and goes 4 pixels away.
        CUndercutPictureWnd* first = dialog.Pictures()[0];
        first->resize(230, 154);
        const QImage picture = first->grab().toImage();
        const QPoint marker = first->MarkerPosition();
        // The reference point is marked in yellow, centred on the point.
        QRect yellow;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c(picture.pixel(x, y));
                if (c.red() > 200 && c.green() > 200 && c.blue() < 80)
                    yellow |= QRect(x, y, 1, 1);
            }
        ASSERT_TRUE(picture.rect().contains(marker)) << "the reference point is off the picture";
        ASSERT_FALSE(yellow.isEmpty()) << "no yellow reference point";
        EXPECT_LE(std::abs(yellow.center().x() - marker.x()), 2);
        EXPECT_LE(std::abs(yellow.center().y() - marker.y()), 2);
        auto move = [first](QPoint at) {
            QMouseEvent event(QEvent::MouseMove, QPointF(at), QPointF(first->mapToGlobal(at)),
                              Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(first, &event);
        };
        move(marker);
        EXPECT_TRUE(first->HintShown());
        move(marker + QPoint(4, 0));
        EXPECT_FALSE(first->HintShown());
        dialog.ChoosePicture(2);
        dialog.PressButton(platform::IDOK);
        EXPECT_EQ(dialog.GetResult(), 22);
    }
    {
        CSelectUndercutDlg dialog(true, selection);
        dialog.InitDialog();
        ASSERT_EQ(dialog.Pictures().size(), 2u);
        dialog.PressButton(platform::IDOK);
        EXPECT_EQ(dialog.GetResult(), 3);
    }
    {
        dialogs.m_currentCommand = 20124;
        CSelectUndercutDlg dialog(true, selection);
        dialog.InitDialog();
        EXPECT_FALSE(dialog.IsDlgItemEnabled(CSelectUndercutDlg::IDC_TRIM));
        dialog.PressButton(CSelectUndercutDlg::IDC_EDIT);
        EXPECT_EQ(dialog.GetResult(), 6536);
    }
}

}  // namespace undercutdialogs_test
