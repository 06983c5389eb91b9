#pragma once
// The pictures of the Radius and Chamfer option dialogs: a corner between
// two edges with the fillet arc of each arc kind (the arc in the corner, the
// long arc, the full circle touching both) and the chamfer of each chamfer
// type (equal distances, two distances, a distance and an angle), the
// dimensions named as the dialog's fields.
class QPainter;
class QRect;

namespace cornerpic {

enum : int {
    kFilletInCorner = 53240,
    kFilletLongArc = 53241,
    kFilletFullCircle = 53242,
    kChamferEqual = 53210,
    kChamferTwoDistances = 53211,
    kChamferDistanceAngle = 53212,
};

// Draws the picture of a bitmap id, framed as the chosen one when `chosen`;
// false (nothing drawn) for other ids.
bool PaintCornerPicture(QPainter& painter, const QRect& area, int bitmapId, bool chosen);

}  // namespace cornerpic
