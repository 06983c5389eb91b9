#pragma once
// Define groove and Delete groove: a stretch of the part contour between two
// picked points becomes a groove object (the class registered as
// "CTavGroove"), and a groove of the part contour goes back to plain lines
// and arcs; each change is one undo record.
#include "core/PointRecord.h"

class CCommandHost;
class CContour;
class CEntityList;
namespace platform {
class DeviceContext;
}

namespace groovecommands {

constexpr int kDefineGroove = 20265;
constexpr int kDeleteGroove = 20339;

// The contour nearest the point that is not the blank, null when none (the
// pick of the commands that change the part contour's members).
CContour* PickPartContour(CCommandHost& host, const rxyzcoord_record& p);

// 1 made (mode 2: the section passed the check), 0 no member of the contour
// at p2, -1 improper section, 2 a groove or undercut is already there.
int CreateGroove(CEntityList& drawing, const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                 platform::DeviceContext* dc, double aperture, int contourId, int mode, int erase,
                 int retry);

void DefineGrooveStep(CCommandHost& host, rxyzcoord_record point, platform::DeviceContext* dc,
                      int kind);
void DeleteGrooveStep(CCommandHost& host, rxyzcoord_record point, platform::DeviceContext* dc,
                      int kind);

}  // namespace groovecommands
