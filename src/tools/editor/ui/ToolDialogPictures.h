#pragma once
// The pictures of the tool dialogs, drawn by the program: the tool of the
// dialog's class from the side, hanging from its holder face, with the
// dimensions of the dialog's fields (each named by a short word, the one
// being typed into highlighted), and the holder style charts of the turning
// and boring holders with the chosen style framed.
#include <QRectF>
#include <QSize>

#include <string>
#include <utility>
#include <vector>

class QPainter;
class QRect;

namespace tooleditor {
enum class HolderKind;
}

namespace platform {
class Dialog;
class PictureControl;
}

namespace tooleditor_ui {

namespace toolpic {
// The milling tools' pictures.
constexpr int kHoleMill = 1273;
constexpr int kTrepanningCutter = 1068;
constexpr int kFaceMill = 1065;
constexpr int kSideAndFaceMill = 1275;
constexpr int kEndMill = 1064;
constexpr int kBallNoseEndMill = 1066;
constexpr int kRoundedEndMill = 1069;
constexpr int kTSlotMill = 1277;
constexpr int kThreadMill = 1276;
constexpr int kChamferMill = 1166;
constexpr int kDovetailMill = 1072;
// The hole tools' pictures, under ids of our own.
constexpr int kCenterDrillA = 52001;
constexpr int kCenterDrillB = 52011;
constexpr int kDrill = 52002;
constexpr int kReamer = 52003;
constexpr int kTap = 52004;
constexpr int kBore = 52007;
constexpr int kCountersink = 52008;
constexpr int kBackSpotFace = 52009;
constexpr int kCombination = 52010;
constexpr int kBackBoreTool = 52022;
// The lathe tools' pictures.
constexpr int kBoreTool = 1279;
constexpr int kExternalGroove = 1004;
constexpr int kExternalThread = 1280;
constexpr int kFaceGroove = 1158;
constexpr int kInternalGroove = 1281;
constexpr int kInternalThread = 1282;
// The holder style charts.
constexpr int kHolderStyles = 1001;
constexpr int kBarStyles = 1010;
}  // namespace toolpic

// Where the cell of a style lies in a holder style chart drawn into the
// area (pixels).
QRectF HolderStyleCell(const QRect& area, tooleditor::HolderKind kind, int index);

// The control id of a tool dialog's picture.
constexpr int IDC_TOOL_PICTURE = 5897;

// The picture of a tool class's dialog; 0 for a class this module draws
// no picture for.
int ToolDialogPictureOf(int toolClass);

// Draws the picture of a bitmap id with the dimension of the column
// highlighted ("" none); for a style chart `chosen` is the style index
// framed (-1 none). False (nothing drawn) for an id that is no tool picture.
bool PaintToolDialogPicture(QPainter& painter, const QRect& area, int bitmapId,
                            const std::string& highlighted = std::string(), int chosen = -1);

// A picture control in the dialog under IDC_TOOL_PICTURE showing the bitmap.
// fields names the column each of the dialog's edits stands for: the
// dimension of the edit with the focus is highlighted.
platform::PictureControl* AddToolDialogPicture(platform::Dialog& dialog, int bitmapId,
                                               std::vector<std::pair<int, std::string>> fields,
                                               QSize size = QSize(260, 200));
// Shows another bitmap in the dialog's tool picture; the bitmap shown (0 none).
void SetToolDialogPicture(platform::Dialog& dialog, int bitmapId);
int ToolDialogPictureShown(const platform::Dialog& dialog);

}  // namespace tooleditor_ui
