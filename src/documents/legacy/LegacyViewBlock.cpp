/*
 * Reads a fixed run of 32-bit integers and doubles into a plain struct; a value's meaning comes
 * only from its place in the order of the reads.
 */
#include "documents/legacy/LegacyViewBlock.h"

#include "platform/base/Archive.h"

int ReadLegacyViewBlock(platform::Archive& ar, LegacyViewBlock& v)
{
    const std::uint32_t marker = ar.ReadUInt32();
    if (ar.Failed())
        return -1;
    if (marker != 10)
        return 0;
    ar.ReadUInt32();
    // These doubles, the integer before them and the one after viewDouble are read only to move
    // the archive on.
    for (int i = 0; i < 4; ++i)
        ar.ReadDouble();
    v.grid = ar.ReadInt32();
    v.ortho = ar.ReadInt32();
    v.snap = ar.ReadInt32();
    v.axis = ar.ReadInt32();
    v.gridSize = ar.ReadDouble();
    v.viewDouble = ar.ReadDouble();
    ar.ReadDouble();
    v.arcResolution = ar.ReadInt32();
    v.viewInt1 = ar.ReadInt32();
    v.viewInt2 = ar.ReadInt32();
    v.minX = ar.ReadDouble();
    v.minY = ar.ReadDouble();
    v.maxX = ar.ReadDouble();
    v.maxY = ar.ReadDouble();
    v.snapToGrid = ar.ReadInt32();
    v.snapToEnd = ar.ReadInt32();
    v.snapToMid = ar.ReadInt32();
    v.snapToCenter = ar.ReadInt32();
    v.snapToIntersection = ar.ReadInt32();
    // Failure is checked once at the end, so on -1 some fields of v may already be overwritten.
    return ar.Failed() ? -1 : 1;
}
