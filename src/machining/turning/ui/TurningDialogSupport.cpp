/*
 * Supplies the turning dialogs with stateless helpers that lay out shared rows, check the
 * operation name and translate between tool, process and approach codes and what a dialog shows.
 * The approach helpers take the class that ToolSideClass gives, so the summary rows and the stored
 * defaults branch on the same value. The process helpers form a pair: one splits a process into
 * two switches when a dialog loads, the other joins them again. Results go back through return
 * values or reference arguments, and nothing is kept between calls.
 */
#include "machining/turning/ui/TurningDialogSupport.h"

#include <cstdio>

#include "machining/framework/defaults/CTavContourZezaDefaults.h"
#include "machining/framework/ui/CSaveAsDefaultDlg.h"
#include "machining/turning/CMachContourZeza.h"
#include "platform/base/StringTable.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/FieldEntry.h"
#include "platform/ui/PropertySheet.h"
#include "tools/model/form/CToolForm.h"
#include "tools/model/turning/CToolExtZeza.h"
#include "tools/model/CToolData.h"
#include "tools/model/ToolClasses.h"

namespace turning_ui {

bool ReadOperationName(platform::Dialog& dialog, int id, std::string& name)
{
    const std::string text = dialog.GetDlgItemText(id);
    // On an empty field name keeps its old value, so the caller must stop on false rather than go
    // on with it.
    if (text.empty()) {
        platform::ShowFieldErrorId(dialog, id, 40161);
        return false;
    }
    name = text;
    return true;
}

void SetSpeedAndFeedUnits(platform::Dialog& dialog, int inchUnits, int speedLabel, int feedLabel)
{
    dialog.SetDlgItemText(speedLabel, platform::LoadString(inchUnits != 0 ? 25082 : 25081));
    dialog.SetDlgItemText(feedLabel, platform::LoadString(inchUnits != 0 ? 25191 : 25190));
}

int Checked(int on) { return on != 0 ? platform::BST_CHECKED : platform::BST_UNCHECKED; }

void ColourGroupTitles(platform::Dialog& dialog, const int* ids, int count)
{
    for (int i = 0; i < count; ++i) dialog.SetControlTextColor(ids[i], platform::RGB(0, 0, 255));
}

void AddNameApproachAndAllowanceRows(platform::Dialog& dialog, const HeaderIds& ids)
{
    dialog.AddEdit(ids.name, "Operation name");
    dialog.BeginRow();
    dialog.AddStatic(6507, "Safe approach distance");
    dialog.AddEdit(ids.safeX, "X", 6033);
    dialog.AddEdit(ids.safeZ, "Z", 6031);
    dialog.EndRow();
    dialog.BeginRow();
    dialog.AddStatic(6627, "Finish allowance");
    dialog.AddEdit(ids.allowanceX, "X", 6625);
    dialog.AddEdit(ids.allowanceZ, "Z", 6626);
    dialog.EndRow();
}

int RunSaveAsDefaultModal(CSaveAsDefaultDlg& dialog) { return dialog.DoModal(); }

int RunSheetModal(platform::PropertySheet& sheet) { return sheet.DoModal(); }

int ToolRotationCode(const CToolData* tool)
{
    // A form tool carries no rotation of its own here, so its base tool is examined instead. A
    // null tool, a null base or another tool type fails the cast below and counts as angle 0.
    if (tool != nullptr && tool->GetToolClass() == toolclass::kForm)
        tool = static_cast<const CToolForm*>(tool)->GetBaseTool();
    const auto* external = dynamic_cast<const CToolExtZeza*>(tool);
    const double angle = external != nullptr ? external->dRotationAngle : 0.0;
    if (angle == 0.0) return 0;
    // The comparison is exact and signed: 90 gives 1, while -90 and 45 both give 2.
    return angle == 90.0 ? 1 : 2;
}

std::string CornerFeedText(double factor)
{
    // Five decimals are fixed, so a factor of 0.5 reads "0.50000 X " followed by the loaded
    // string.
    char text[64];
    std::snprintf(text, sizeof text, "%.5lf", factor);
    return std::string(text) + " X " + platform::LoadString(25521);
}

int ToolSideClass(const CToolData* tool) { return tool != nullptr ? EffectiveToolClass(*tool) : 0; }

void AddApproachRows(CSaveAsDefaultDlg& dialog, int toolClass, int approach, int position)
{
    if (toolClass == toolclass::kExternalTurning) {
        dialog.AddTextById(25602, approach == 1 ? 25606 : 25600);
        dialog.AddTextById(25605, position == 1 ? 25603 : 25604);
    } else if (toolclass::IsBarTurning(toolClass)) {
        const unsigned approaches[] = {25600, 25611, 25601, 25612};
        // The range test must come before the indexing: approach 2 picks 25601, while 4 or -1
        // falls back to 25600.
        dialog.AddTextById(25602, approach >= 0 && approach <= 3 ? approaches[approach] : 25600);
        dialog.AddTextById(25605, position == 1 ? 25613 : 25604);
    }
}

void StoreApproachDefaults(CTavContourZezaDefaults& defaults, int toolClass, int approach,
                           int position)
{
    // External and bar turning tools keep separate option pairs, so storing for one class leaves
    // the other's defaults as they were.
    if (toolClass == toolclass::kExternalTurning) {
        defaults.m_nOption19 = approach;
        defaults.m_nOption21 = position;
    } else if (toolclass::IsBarTurning(toolClass)) {
        defaults.m_nOption20 = approach;
        defaults.m_nOption22 = position;
    }
}

void PassesOfProcess(int process, int& roughingOn, int& finishingOn)
{
    // Process 5 gives 1 and 1, process 1 gives 0 and 1. A value such as 3 gives 1 and 0, which
    // ProcessOfPasses turns into 0, so only 0, 1 and 5 survive the round trip.
    roughingOn = process == 1 ? 0 : 1;
    finishingOn = process == 1 || process == 5 ? 1 : 0;
}

int ProcessOfPasses(int roughingOn, int finishingOn, int process)
{
    if (roughingOn != 0 && finishingOn != 0)
        return 5;
    if (roughingOn != 0)
        return 0;
    if (finishingOn != 0)
        return 1;
    return process;
}

void DetectMachiningArea(const CToolData* tool, int commandId, const CContour* partSection,
                         int omitUndercuts, const MachiningArea& saved, int& shape,
                         int& startJoin, int& endJoin)
{
    if (omitUndercuts == 0) {
        // The detector is local to this call; only the three results passed by address are taken
        // from it.
        CMachContourZeza detector;
        detector.DetectAreaOptions(tool, commandId, partSection, &shape, &startJoin, &endJoin, 0,
                                   1);
    } else {
        shape = saved.shape;
        startJoin = saved.startJoin;
        endJoin = saved.endJoin;
    }
}

}  // namespace turning_ui
