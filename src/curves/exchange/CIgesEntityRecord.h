#pragma once
// Which drawing entity the IGES import made for a directory entry: lines and
// arcs are remembered so that composite curves can gather them.
struct CIgesEntityRecord {
    int sequence = 0;  // directory sequence number of the entry
    int entityId = 0;  // id of the drawing entity created for it
};
