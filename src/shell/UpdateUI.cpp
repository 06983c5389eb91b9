#include "shell/UpdateUI.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>

namespace detail_updateui {

bool IsOneOf(unsigned id, std::initializer_list<unsigned> ids)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool IsCommand(const UpdateUIContext& c, std::initializer_list<int> ids)
{
    return std::find(ids.begin(), ids.end(), c.currentCommand) != ids.end();
}

// Drawing commands: available in the Geometry mode only.
const std::initializer_list<unsigned> kFamilyG = {
    20023, 20024, 20028, 20029, 20030, 20031, 20032, 20033, 20034, 20035, 20036, 20037, 20038, 20039,
    20041, 20042, 20043, 20044, 20045, 20046, 20047, 20048, 20049, 20050, 20051, 20052, 20053, 20069,
    20070, 20071, 20072, 20073, 20074, 20075, 20076, 20077, 20078, 20088, 20090, 20111, 20118, 20124,
    20125, 20143, 20144, 20145, 20146, 20147, 20148, 20149, 20150, 20151, 20152, 20153, 20154, 20155,
    20156, 20157, 20158, 20159, 20160, 20166, 20168, 20169, 20170, 20190, 20226, 20230, 20252, 20253,
    20254, 20267, 20269, 20270, 20272, 20303, 20351, 20439};

// Machining operations: Machining mode, no motion operation or subprogram open.
const std::initializer_list<unsigned> kFamilyM = {
    20065, 20066, 20067, 20068, 20082, 20083, 20084, 20085, 20086, 20087, 20092, 20093,
    20094, 20095, 20103, 20104, 20105, 20106, 20107, 20114, 20115, 20171, 20172, 20173,
    20174, 20175, 20176, 20177, 20178, 20207, 20208, 20209, 20233, 20329, 20436, 20437};

// Single motions: Machining mode.
const std::initializer_list<unsigned> kFamilyS = {20185, 20186, 20187, 20188, 20189, 20191, 20192,
                                                  20193, 20194, 20195, 20210, 20211, 20212, 20213,
                                                  20214, 20234, 20274, 20332, 20333, 20334, 20335};

// Handlers that leave the item to the framework.
const std::initializer_list<unsigned> kFamilyN = {25004, 20089, 20116, 20279, 20280, 20281, 20324,
                                                  20336, 20341, 20356, 20357, 20311, 20262, 20268,
                                                  20260, 20225, 57670, 57667};

}  // namespace detail_updateui

std::string UpdateUI::FormatCoordinatePane(const char* axis, double value)
{
    char digits[64];
    auto result = std::to_chars(digits, digits + sizeof(digits), value, std::chars_format::fixed, 5);
    std::string number(digits, result.ptr);
    if (number.size() < 10)
        number.insert(0, 10 - number.size(), ' ');
    return std::string(" ") + axis + " " + number;
}

bool UpdateUI::Update(const UpdateUIContext& context, CmdUI& ui)
{
    return UpdateFamilies(context, ui) || UpdateEditing(context, ui) || UpdateViewCommands(context, ui) ||
           UpdateJobCommands(context, ui) || UpdateFrameAndPanes(context, ui);
}

bool UpdateUI::UpdateFamilies(const UpdateUIContext& c, CmdUI& ui)
{
    using namespace detail_updateui;
    const unsigned id = ui.id();
    if (IsOneOf(id, kFamilyG)) {
        if (c.workingMode != 0)
            ui.Enable(false);
        return true;
    }
    if (IsOneOf(id, kFamilyM)) {
        if (c.workingMode != 1 || c.motionOperationOpen || c.subprogramOpen)
            ui.Enable(false);
        return true;
    }
    if (IsOneOf(id, kFamilyS)) {
        if (c.workingMode != 1)
            ui.Enable(false);
        return true;
    }
    return IsOneOf(id, kFamilyN);
}

// Done, Cancel, the snaps, undo and redo, picking and selection.
bool UpdateUI::UpdateEditing(const UpdateUIContext& c, CmdUI& ui)
{
    using namespace detail_updateui;
    const bool none = c.currentCommand == -1;
    switch (ui.id()) {
    case 20291:  // Done
        if (none || c.currentCommand == 20243)
            ui.Enable(false);
        if (c.workingMode == 2) {
            if (IsCommand(c, {20313, 20314}) && c.simulationRunning)
                ui.Enable(false);
            else if (!none && !IsCommand(c, {20313, 20314}) && c.solidMode)
                ui.Enable(false);
        }
        return true;
    case 20292:  // Cancel
        if (none || c.currentCommand == 20243)
            ui.Enable(false);
        if (IsCommand(c, {20313, 20314}) && c.viewChanged)
            ui.Enable(false);
        if (c.simulationRunning)
            ui.Enable(false);
        return true;
    case 20293: case 20294: case 20295: case 20296:  // End, Intersection, Centre, Mid of
        if (none || c.workingMode == 2 || IsCommand(c, {20300, 20243}))
            ui.Enable(false);
        return true;
    case 20081:  // Undo
        if (c.currentCommand == 20300)
            ui.Enable(true);
        else if (IsCommand(c, {20042, 20267}) && c.tempCount == 1)
            ui.Enable(false);
        else if (c.undoCount == 0)
            ui.Enable(false);
        return true;
    case 20102:  // Redo
        if (IsCommand(c, {20042, 20267}) || c.redoCount == 0)
            ui.Enable(false);
        return true;
    case 20298:  // Tangent to
        if (c.currentCommand == 20243)
            ui.Enable(false);
        else if (IsCommand(c, {20041, 20042, 20155, 20156})) {
            if (c.step == 0)
                ui.Enable(false);
        } else if (IsCommand(c, {20045, 20053, 20149})) {
            if (c.step == 2)
                ui.Enable(false);
        } else if (IsCommand(c, {20147, 20148, 20153, 20157})) {
            if (c.step != 0)
                ui.Enable(false);
        } else
            ui.Enable(false);
        return true;
    case 20299:  // Deselect
        if (!c.picking || c.currentCommand == 20243 || c.pickCount == 0 || IsCommand(c, {20299, 20072}))
            ui.Enable(false);
        return true;
    case 20301:  // Select all
        if (IsCommand(c, {20071, 20089}))
            ui.Enable(true);
        else if (IsCommand(c, {20073, 20074, 20075, 20076, 20077, 20125})) {
            if (c.step == 0)
                ui.Enable(true);
        } else
            ui.Enable(false);
        return true;
    default:
        return false;
    }
}

bool UpdateUI::UpdateViewCommands(const UpdateUIContext& c, CmdUI& ui)
{
    using namespace detail_updateui;
    const unsigned id = ui.id();
    const bool showing = c.currentCommand == 20243;
    if (IsOneOf(id, {20165, 20161, 20163, 20164})) {
        const bool on = id == 20165 ? c.axis : id == 20161 ? c.grid : id == 20163 ? c.ortho : c.snap;
        ui.SetCheck(on ? 1 : 0);
        return true;
    }
    if (id == 25003) {
        ui.SetText(FormatCoordinatePane("X", c.cursorY * c.xScale));
        return true;
    }
    if (id == 25005) {
        ui.SetText(FormatCoordinatePane("Z", c.cursorX));
        return true;
    }
    if (id == 25006) {
        ui.SetText(std::string());
        return true;
    }
    if (id == 20005) {  // Previous view
        if ((c.workingMode == 2 && c.solidMode) || !c.previousViewPresent)
            ui.Enable(false);
        return true;
    }
    if (id == 20002) {  // Redraw
        if (showing || c.simulationRunning)
            ui.Enable(false);
        return true;
    }
    if (IsOneOf(id, {20003, 20004, 20017, 20275})) {
        if (c.simulationRunning || showing)
            ui.Enable(false);
        return true;
    }
    if (IsOneOf(id, {20313, 20314})) {
        if ((c.workingMode == 2 && c.solidMode) || c.simulationRunning || showing)
            ui.Enable(false);
        return true;
    }
    if (IsOneOf(id, {57600, 57601})) {
        if (c.simulationRunning)
            ui.Enable(false);
        return true;
    }
    if (IsOneOf(id, {20022, 59410})) {
        if (c.workingMode == 2)
            ui.Enable(false);
        return true;
    }
    if (id == 20277) {  // Layers
        if (c.workingMode == 2 || !c.jobLoaded)
            ui.Enable(false);
        return true;
    }
    return false;
}

bool UpdateUI::UpdateJobCommands(const UpdateUIContext& c, CmdUI& ui)
{
    using namespace detail_updateui;
    const unsigned id = ui.id();
    const bool showing = c.currentCommand == 20243;
    switch (id) {
    case 20337: ui.Enable(c.severalParts || c.partContours == 0); return true;
    case 20338: ui.Enable(c.partContours > 0); return true;
    case 20265:
        if (c.workingMode != 0 || c.partContours == 0)
            ui.Enable(false);
        return true;
    case 20300: case 20263: case 20091: case 20264:
        if (c.workingMode != 0)
            ui.Enable(false);
        return true;
    case 20322:  // Next operation
        if (!c.operationListEmpty)
            ui.Enable(c.shownOperation != c.lastOperationNumber);
        return true;
    case 20323: ui.Enable(c.shownOperation != 0); return true;
    case 20355: ui.Enable(c.currentCommand != 20355); return true;
    case 20202:
        if (!c.jobLoaded || c.simulationRunning)
            ui.Enable(false);
        return true;
    case 20198:
        if (c.workingMode != 1 || c.subprogramOpen)
            ui.Enable(false);
        return true;
    case 20196: case 20228: case 20197:
        if (c.currentCommand != -1 || c.workingMode != 1 || c.motionOperationOpen || c.subprogramOpen)
            ui.Enable(false);
        return true;
    case 20349:
        if ((c.workingMode == 2 && showing) || !c.jobLoaded)
            ui.Enable(false);
        return true;
    case 20348:
        if (c.workingMode == 2 && showing)
            ui.Enable(false);
        return true;
    case 20347: case 20350:
        if (showing)
            ui.Enable(false);
        if (c.workingMode == 2)
            ui.SetCheck(1);
        if (!c.jobLoaded)
            ui.Enable(false);
        return true;
    case 20353:
        if (c.blankContours == 0)
            ui.Enable(false);
        return true;
    case 20346: ui.SetCheck(c.contourOption1 ? 1 : 0); return true;
    case 20278:
        if (!c.jobLoaded)
            ui.Enable(false);
        return true;
    case 20026:
        if (c.workingMode != 0 || c.clampCount == 0)
            ui.Enable(false);
        return true;
    case 20273:
        if (c.workingMode != 0 || !c.jobLoaded)
            ui.Enable(false);
        return true;
    default:
        return false;
    }
}

bool UpdateUI::UpdateFrameAndPanes(const UpdateUIContext& c, CmdUI& ui)
{
    switch (ui.id()) {
    case 20284:  // NC program view: the left pane's visibility
        ui.SetCheck(c.leftPaneVisible ? 1 : 0);
        return true;
    case 20282:  // Operation view
        if (c.simulationRunning || c.currentCommand == 20355)
            ui.Enable(false);
        else
            ui.SetCheck(c.leftPaneVisible ? 1 : 0);
        return true;
    case 20431: ui.SetCheck(c.showStartupDialog ? 1 : 0); return true;
    case 25007: case 25008: case 25009: return true;  // the status bar carries none of them
    default:
        return false;
    }
}
