#pragma once
// The shape commands (rectangles, polygons, slots, face rings, grooves, clamps) by name: the ids
// this library registers in the command registry.
// Ids are stored in profiles and tool bars: their numbers never change.
// Command ids name menu items, never operation kinds.

namespace cmd {

// Draw, Shapes.
constexpr int kRectangleCenter = 20037;
constexpr int kRectangleCorner = 20142;
constexpr int kRectangleOppositeCorners = 20143;
constexpr int kTrack = 20039;
constexpr int kPolygon = 20038;
constexpr int kSlot = 20023;
constexpr int kRectangularFaceRing = 20043;
constexpr int kCircularFaceRing = 20044;

// Draw.
constexpr int kGroove = 20263;
constexpr int kDefineClamp = 20118;

// Edit.
constexpr int kModifyObject = 20124;

}  // namespace cmd
