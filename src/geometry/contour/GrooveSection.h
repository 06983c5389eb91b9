#pragma once
// Grooves on the part contour: the analysis of a section of the contour
// (one recess, opening up, down, right or left), the insertion of a groove
// object in place of the section's members and the deletion that puts plain
// members back, each as one undo record of the drawing.
#include <memory>

#include "geometry/contour/GeometryPrompt.h"
#include "core/ArcRecords.h"
#include "core/PointRecord.h"
#include "platform/base/DeviceContext.h"

class CContour;
class CEntityList;
class CTavEntity;

// The refusals of a section that already holds a groove or an undercut.
constexpr CGeometryPrompt kGrooveExists{
    40520, "A groove already exists between the two selected objects",
    platform::MB_OK | platform::MB_HELP};
constexpr CGeometryPrompt kUndercutExists{
    40521, "An undercut  has  already been defined between the two selected entities",
    platform::MB_OK};

// 1 with the kind (0 external, 1 internal, 2 right face, 3 left face) for a
// proper section, -1 for an improper one, 2 when it holds a groove shape or
// an undercut (told through tell with message mode 1). The section is not
// changed.
int AnalyseGrooveSection(CContour& section, int& kind, int messageMode,
                         const GeometryPromptHandler& tell = {});

// Puts the groove in front of the first member that starts at p1 or p2
// and, with erase 1, erases the members from there to the one that ends at
// the other point, under one undo record of the command (20265 for a groove,
// 20266 for an undercut contour). Both ends must be found first: -1
// (nothing changed) when the contour has no members or either end is
// missing. 1 done.
int InsertGrooveIntoContour(CEntityList& drawing, CContour& contour, platform::DeviceContext* dc,
                            const rxyzcoord_record& p1, const rxyzcoord_record& p2,
                            std::unique_ptr<CTavEntity> groove, int erase,
                            int commandId = 20265);

// Replaces the groove member (or undercut contour member) of the contour by
// copies of its lines and arcs under one undo record of 20339: 1, or -1
// when it is not a member.
int DeleteGroove(CEntityList& drawing, CContour& contour, CTavEntity* groove);
