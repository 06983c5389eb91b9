#pragma once
// Define undercut and Delete undercut: a stretch of the part contour
// between two picked member ends becomes one undercut contour member, and
// an undercut member goes back to plain lines and arcs; each change is one
// undo record.
#include "core/PointRecord.h"

class CCommandHost;
class CEntityList;
namespace platform {
class DeviceContext;
}

namespace undercutdefinition {

constexpr int kDefineUndercut = 20266;
constexpr int kDeleteUndercut = 20340;

// The stretch of the contour from p1 to p2 (both member ends) becomes an
// undercut contour under one undo record of 20266. 1 made; 0 when the
// contour is gone, the stretch is empty or does not end at the other point;
// -1 when the stretch holds anything but lines and arcs. Nothing changes
// unless the result is 1.
int CreateUndercut(CEntityList& drawing, int contourId, const rxyzcoord_record& p1,
                   const rxyzcoord_record& p2, platform::DeviceContext* dc);

void DefineUndercutStep(CCommandHost& host, rxyzcoord_record point, platform::DeviceContext* dc,
                        int kind);
void DeleteUndercutStep(CCommandHost& host, rxyzcoord_record point, platform::DeviceContext* dc,
                        int kind);

}  // namespace undercutdefinition
