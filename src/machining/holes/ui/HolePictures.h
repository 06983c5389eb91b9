#pragma once
// The pictures of the hole pages and forms, drawn by the program: a hole in
// section with the dimensions of the page's fields (each labelled with the
// field's short name, the one being edited highlighted), the stills of the
// approach clips and the cutting directions of helical boring. A picture is
// known by its bitmap id; which one a page shows is the page's own choice.
#include <QSize>

#include <utility>
#include <vector>

class QPainter;
class QRect;

namespace platform {
class Dialog;
class PictureControl;
}

namespace holes_ui {

namespace holepic {
// Lathe pages: the hole along the spindle axis, the tool coming from +Z.
constexpr int kLatheDrill = 1287;
constexpr int kLatheCounterbore = 391;
constexpr int kLatheCountersink = 464;
constexpr int kLatheCenterDrill = 468;
// The other lathe pages' pictures, under ids of our own.
constexpr int kLathePeckDrill = 51044;
constexpr int kLatheFinishBore = 51043;
constexpr int kLatheReam = 51042;
constexpr int kLatheTap = 51050;
// The approach clips' stills go by the clip's string id.
constexpr int kApproachDirect = 25668;
constexpr int kApproachClearance = 25669;
// Milling pages and forms: the work surface a Z plane, the tool from above.
constexpr int kMillDrill = 1177;
constexpr int kMillPeckDrill = 1044;
constexpr int kMillBore = 1175;
constexpr int kMillCounterbore = 1047;
constexpr int kMillCountersink = 1046;
constexpr int kMillCenterDrill = 467;
constexpr int kMillFinishBore = 1043;
constexpr int kMillReam = 1042;
constexpr int kMillTap = 1050;
constexpr int kCombination = 1048;
constexpr int kBackSpotface = 1049;
constexpr int kSpotface = 1045;
// Helical boring.
constexpr int kHelicalBlind = 459;
constexpr int kHelicalThrough = 460;
constexpr int kUpMill = 1201;
constexpr int kDownMill = 1200;
}  // namespace holepic

// What a dimension of a picture stands for.
enum class HoleField {
    None, WorkFace, SafeApproach, Depth, ToolTip, Chamfer, Diameter, ReturnZ, PeckDepth,
    ToolAxisX, LateralShift, RadialShift, SideAllowance, BottomAllowance, HelixAngle,
    ExitDistance, BackSurface
};

// Draws the picture of a bitmap id with the dimension of the field
// highlighted; false (nothing drawn) for an id that is no hole picture.
bool PaintHolePicture(QPainter& painter, const QRect& area, int bitmapId,
                      HoleField highlighted = HoleField::None);

// A picture control in the dialog under the control id, showing the
// bitmap. fields tells which of the dialog's edits each dimension stands
// for: the dimension of the edit that has the focus is highlighted. A
// picture of one of several choices names the radio button of its choice
// (added before it): it is framed as the chosen one while that is checked.
platform::PictureControl* AddHolePicture(platform::Dialog& dialog, int controlId, int bitmapId,
                                         std::vector<std::pair<int, HoleField>> fields = {},
                                         QSize size = QSize(320, 160), int choiceRadioId = 0);
// Shows another bitmap in the dialog's picture control of that id.
void SetHolePicture(platform::Dialog& dialog, int controlId, int bitmapId);
// The bitmap the dialog's picture control of that id shows (0 none).
int HolePictureOf(const platform::Dialog& dialog, int controlId);

}  // namespace holes_ui
