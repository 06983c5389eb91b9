#pragma once
// The Undercut command (20264) and the undercut step of Modify object: the
// picks at a right-angle shoulder or on a line, the generation through the
// undercut's dialogs, and the drawing changes with their undo records.
#include "core/PointRecord.h"

class CCommandHost;
class CEntityList;
class CTavEntity;
class CTavLine;
namespace platform {
class DeviceContext;
}

namespace undercutcommand {

constexpr int kUndercut = 20264;
constexpr int kModifyObject = 20124;

// Runs the dialog 'Undercuts'. 1 when the command is to wait for clicks,
// with the prompt id to show (50024 shoulder, 40034 diameter); 0 cancelled.
int Begin(CCommandHost& host, unsigned& prompt);
// Each click while the command runs (the host counts the steps).
void Step(CCommandHost& host, rxyzcoord_record point, platform::DeviceContext* dc, int kind);
// The kind (1 shoulder, 2 diameter) and button chosen by the last Begin.
int ChosenKind();
int ChosenButton();

// The two lines of a right-angle shoulder at the click, the face line (along
// Y) first and the line along X second, and the corner kind: 0, plus 1 when
// the X line runs from the corner towards smaller x, plus 2 when the face line
// runs from the corner downwards. 0 after a message.
int PickShoulderLines(CEntityList& drawing, const rxyzcoord_record& p, double aperture, CTavLine*& face,
                      CTavLine*& other, int& kind);

// Modify object's step for an undercut.
void ModifyUndercut(CCommandHost& host, CTavEntity* object, const rxyzcoord_record& point,
                    platform::DeviceContext* dc, int inputKind);

}  // namespace undercutcommand

// Registers the undercut modifier of Modify object (objects of the undercut
// classes).
void RegisterUndercutModifiers();
