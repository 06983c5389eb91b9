#pragma once
// The operation kinds by name. The numbers are stored: job files, the
// legacy reader's mapping, the tool database's default tools and the post
// processors' operation codes all hold them, so they never change. The
// menu command that makes an operation carries the same number, but code
// that asks what an operation is names the kind, never the number.
namespace opkind {

enum Kind : int {
    // Hole operations.
    kFinishBore = 20065,
    kSpotface = 20066,
    kBackSpotface = 20067,
    kCountersink = 20068,
    kDrill = 20082,
    kPeckDrill = 20083,
    kDeepDrill = 20084,
    kReam = 20085,
    kTap = 20086,
    kBore = 20087,
    kThreadMill = 20092,
    kCounterbore = 20106,
    kCombinationHole = 20107,
    kCentreDrill = 20436,
    kHelicalBore = 20437,
    // Milling operations.
    kPocket = 20093,
    kFaceMill = 20094,
    kSideMill = 20095,
    kSideSlot = 20103,
    kTSlot = 20104,
    kChamfer = 20105,
    kContourMill = 20114,
    kCylindricalInterpolation = 20115,
    kEngrave = 20329,
    // Turning operations.
    kPlainTurn = 20171,
    kPlainFace = 20172,
    kContourFaceAlongPart = 20173,
    kFinishTurn = 20174,
    kFinishFace = 20175,
    kGrooveRadial = 20176,
    kGrooveFace = 20177,
    kThread = 20178,
    kContourTurnAlongPart = 20207,
    kContourTurn = 20208,
    kContourFace = 20209,
    kParting = 20233,
};

}  // namespace opkind
