#pragma once
// The fixed rules of the tool selection: the tool classes an operation kind
// offers, the defaults kind of an operation kind, the tree images, the
// hand rules (effective hand, spindle direction, hand and mounting), the
// holder style index and the fits of the tool pictures.
#include <string>
#include <vector>

namespace toolselection {

// The command id of the tool change motion, the kind every class suits.
constexpr int kToolChangeMotion = 20191;

// Tool classes offered for an operation kind, in tree order; empty for
// kinds that offer none.
std::vector<int> AllowedToolClasses(int operationKind);
// The classes a form tool may have as its base class for the kind.
std::vector<unsigned> FormBaseClasses(int operationKind);
// The defaults kind id of an operation kind; -1 for kinds without one.
int DefaultsKindOf(int operationKind);
// Image index of a class in the tree's image list; -1 for none.
int GetToolClassImage(int toolClass);
// The help context of the sheet for an operation kind; 0 for none.
unsigned SheetHelpContext(int operationKind);

// 1 valid, 0 not: hand, mounting and turret of internal tools.
int IsValidHandMounting(int mounting, int turret, int hand, int toolClass);
// The hand of the tool as mounted.
int ComputeEffectiveHand(int mounting, int turret, int hand, int toolClass);
// 1 right, 0 wrong (the user may go on), -1 wrong (it may be set right).
int CheckSpindleForHand(int toolClass, int hand, int spindleDirection);
// The spindle direction a hand calls for (hand 0: CCW 1, hand 1: CW 0).
int SpindleDirectionForHand(int hand);
// The direction derived from the tool's class, hand, mounting and turret;
// current when nothing decides.
int DeriveSpindleDirection(int toolClass, int hand, int mounting, int turret, int current);
// Index of the holder (classes 20) or bar style (21, 22) of a style text.
int HolderStyleIndex(int toolClass, const std::string& style);
// The spindle clip of the sheet for a direction (string id).
unsigned SpindleClipStringId(int spindleDirection);

// World limits of a picture.
struct PictureLimits {
    double minX = 0.0, minY = 0.0, minZ = 0.0, maxX = 0.0, maxY = 0.0, maxZ = 0.0;
};
// A tool's picture (the sheet's and the tool shape window's): the outline's
// extents widened on every side by a tenth of the larger size, so that no
// edge of the picture cuts the outline; a point gets a margin of 1. The
// renderer keeps the aspect when it zooms to them.
PictureLimits FitToolPicture(double maxX, double maxY, double minX, double minY);

}  // namespace toolselection
