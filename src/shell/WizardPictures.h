#pragma once
// The wizard's pictures, drawn by the program: the pictures of the start
// and main pages' choices and their banners, the bitmaps of the pages'
// buttons and the part and blank definition pages' pictures. A picture is
// known by its bitmap id. The drawing tree's images are in DrawTreeImages.h.
#include <QIcon>

#include <string>
#include <vector>

class QPainter;
class QRect;

namespace wizardpic {

// Pictures of the 'Start up' dialog's choices (the others are the start
// page's: 1237 a new part, 1236 an open one, 1239 leaving the program).
constexpr int kStartupProgrammingGuide = 52201;
constexpr int kStartupUserGuide = 52202;
constexpr int kStartupLastPart = 52203;

// Draws the picture of a bitmap id; false (nothing drawn) for an unknown id.
bool PaintWizardPicture(QPainter& painter, const QRect& area, int bitmapId);
// The picture of a bitmap id as an icon of the size; null for an unknown id.
QIcon WizardIcon(int bitmapId, int size = 32);

// The bitmap of a page's button (0 none).
int ButtonBitmap(int page, int control);
// The pictures of a page's radio choices, in their order (0 none).
std::vector<int> ChoiceBitmaps(int page);
// The pictures a page shows above its choices or buttons.
std::vector<int> PagePictures(int page);
// The picture shown beside a page's button, a static of its own that does
// nothing (0 none): the part definition page has one at each of its three
// shapes, the blank definition page one at its "Define blank".
int SidePicture(int page, int control);

}  // namespace wizardpic
