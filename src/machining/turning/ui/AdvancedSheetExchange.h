/*
 * Makes one round trip between a contour dialog and its advanced settings: picks the sheet that
 * fits the tool, copies the dialog's fields into the pages, runs the sheet and copies the fields
 * back. The pages hold working copies, so the dialog stays as it was until the run returns IDOK.
 * Showing the sheet is left to the caller's run function, which gets the sheet and returns the id
 * it was closed with.
 */
#pragma once
// How the contour dialogs hand their advanced fields to the sheet of the
// tool's side and take them back after OK. The along-part dialog has no
// end-of-cut motion and no feed rate into material: its sheet hides the one
// and leaves the other alone.
#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/ui/CAdvPropertySheet.h"
#include "machining/turning/ui/CITAdvPropertySheet.h"
#include "machining/turning/ui/TurningDialogSupport.h"
#include "platform/base/MessageService.h"
#include "tools/model/CToolData.h"
#include "tools/model/ToolClasses.h"

#include <memory>

namespace turning_ui {

// AlongPart is a compile-time choice because the along-part dialog's class need not have the
// members named in the if constexpr branches: a discarded branch is not instantiated for that Dlg.
template <bool AlongPart, class Dlg>
void RunAdvancedSettings(Dlg& dlg, CMachContourZeza* operation, CToolData* tool, int commandId,
                         CContour* blank, CContour* partSection, const RunSheet& run)
{
    if (tool == nullptr)
        return;
    const int toolClass = EffectiveToolClass(*tool);
    std::unique_ptr<AdvancedSettingsSheet> sheet;
    if (toolClass == toolclass::kExternalTurning) {
        auto external = std::make_unique<CAdvPropertySheet>(25511, operation, tool, commandId, blank,
                                                            partSection, &dlg, 0);
        // Has to come before the move: m_page1 is a member of the concrete sheet, and the base
        // pointer reaches the positioning page only through PositioningPage().
        external->m_page1.m_nToolRotationCode = ToolRotationCode(tool);
        sheet = std::move(external);
    } else if (toolclass::IsBarTurning(toolClass)) {
        sheet = std::make_unique<CITAdvPropertySheet>(25511, operation, tool, commandId, blank,
                                                      partSection, &dlg, 0);
    } else {
        // A tool of another class gets no sheet: nothing is run and the dialog keeps its values.
        return;
    }
    ToolPositioningPage& positioning = sheet->PositioningPage();
    if constexpr (!AlongPart)
        positioning.m_nEndOfCutMotion = dlg.m_nEndOfCutMotion;
    positioning.m_dLimitingSpindleSpeed = dlg.m_dLimitingSpindleSpeed;
    positioning.m_dRetractDistance = dlg.m_dRetractDistance;
    // The page holds a plain flag: an end position of 2 goes in as 1 and comes back as 1 after OK,
    // while a cancelled sheet leaves the 2.
    positioning.m_nPositionAfterOperation = dlg.m_nEndPosition != 0 ? 1 : 0;
    positioning.m_nToolApproach = dlg.m_nToolApproach;
    positioning.m_nDoNotOutputAsCycle = dlg.m_nDoNotOutputAsCycle;
    positioning.m_nToolChangeBefore = dlg.m_nToolChangeBefore;
    positioning.m_nConstantCuttingSpeed = dlg.m_nConstantCuttingSpeed;
    positioning.m_nHideEndOfCutMotion = AlongPart ? 1 : 0;
    CAdvPropertyPage2& motions = sheet->m_page2;
    motions.m_nAreaShape = dlg.m_nAreaShape;
    motions.m_nPlungeMotion = dlg.m_nPlungeMotion;
    if constexpr (!AlongPart)
        motions.m_dPlungeFeedFactor = dlg.m_dPlungeFeedFactor;
    motions.m_nContouringCut = dlg.m_nContouringCut;
    motions.m_nCuttingEdgeGougeCheck = dlg.m_nCuttingEdgeGougeCheck;
    motions.m_nTrailingEdgeGougeCheck = dlg.m_nTrailingEdgeGougeCheck;
    motions.m_dCuttingEdgeClearance = dlg.m_dCuttingEdgeClearance;
    motions.m_dTrailingEdgeClearance = dlg.m_dTrailingEdgeClearance;
    motions.m_nStartJoin = dlg.m_nStartJoin;
    motions.m_nEndJoin = dlg.m_nEndJoin;
    // Goes in only: OnShapeChanged passes it to the detection, and it is not copied back.
    motions.m_nOmitUndercuts = dlg.m_nOmitUndercuts;
    // Both pages start from the same joins, because page 2 can detect new ones and page 3 shows
    // them for editing.
    sheet->m_page3.m_nStartJoin = dlg.m_nStartJoin;
    sheet->m_page3.m_nEndJoin = dlg.m_nEndJoin;
    if (run(*sheet) != platform::IDOK)
        return;
    if constexpr (!AlongPart)
        dlg.m_nEndOfCutMotion = positioning.m_nEndOfCutMotion;
    dlg.m_dLimitingSpindleSpeed = positioning.m_dLimitingSpindleSpeed;
    dlg.m_dRetractDistance = positioning.m_dRetractDistance;
    dlg.m_nEndPosition = positioning.m_nPositionAfterOperation == 1 ? 1 : 0;
    dlg.m_nToolApproach = positioning.m_nToolApproach;
    dlg.m_nDoNotOutputAsCycle = positioning.m_nDoNotOutputAsCycle;
    dlg.m_nAreaShape = motions.m_nAreaShape;
    dlg.m_nPlungeMotion = motions.m_nPlungeMotion;
    if constexpr (!AlongPart)
        dlg.m_dPlungeFeedFactor = motions.m_dPlungeFeedFactor;
    dlg.m_nContouringCut = motions.m_nContouringCut;
    dlg.m_nCuttingEdgeGougeCheck = motions.m_nCuttingEdgeGougeCheck;
    dlg.m_nTrailingEdgeGougeCheck = motions.m_nTrailingEdgeGougeCheck;
    dlg.m_dCuttingEdgeClearance = motions.m_dCuttingEdgeClearance;
    dlg.m_dTrailingEdgeClearance = motions.m_dTrailingEdgeClearance;
    // The joins are taken from page 3, not page 2: page 2 copies its own there whenever
    // OnKillActive runs.
    dlg.m_nStartJoin = sheet->m_page3.m_nStartJoin;
    dlg.m_nEndJoin = sheet->m_page3.m_nEndJoin;
}

}  // namespace turning_ui
