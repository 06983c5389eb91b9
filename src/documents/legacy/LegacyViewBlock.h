#pragma once
// The view block that opens a version 7.1 document: the view's settings and
// its world window, as plain values.
namespace platform {
class Archive;
}

struct LegacyViewBlock {
    int grid = 0;
    int ortho = 0;
    int snap = 0;
    int axis = 0;
    double gridSize = 0.0;
    double viewDouble = 0.0;
    int arcResolution = 0;
    int viewInt1 = 0;
    int viewInt2 = 0;
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
    int snapToGrid = 0;
    int snapToEnd = 0;
    int snapToMid = 0;
    int snapToCenter = 0;
    int snapToIntersection = 0;
};

// 1 read; 0 the version marker is not 10 (nothing more is read); -1 the
// archive ended or failed inside the block.
int ReadLegacyViewBlock(platform::Archive& ar, LegacyViewBlock& view);
