/*
 * Copies one set of machining values between a dialog, a CMachContourZeza operation and a
 * CTavContourZezaDefaults record. ReadContourValues fills the dialog and WriteContourValues takes
 * the values back, so the two lists have to stay mirror images. The row functions show some of the
 * values in the 'Save as default' window, and StoreContourDefaults puts a subset into the record.
 * The functions are templates on the dialog class, which needs members of these names but no
 * common base.
 */
#pragma once
// The values the contour-family dialogs (contour, along-part and single
// pass) share with their operation and their defaults record, moved in one
// place: each dialog copies its own extra values besides.
#include "machining/framework/defaults/CTavContourZezaDefaults.h"
#include "machining/framework/ui/CSaveAsDefaultDlg.h"
#include "machining/turning/CMachContourZeza.h"
#include "platform/base/StringTable.h"

namespace turning_ui {

// A value read here but left out of WriteContourValues would be an edit the user loses after OK.
// Two pairs change names on the way: m_nToolApproach is the operation's m_nApproachMode, and
// m_nContouringCut is its m_nContouringCutInRoughing.
template <class Dlg>
void ReadContourValues(Dlg& dlg, const CMachContourZeza& op)
{
    dlg.m_strName = op.GetName();
    dlg.m_dSafeApproachX = op.m_dSafeApproachX;
    dlg.m_dSafeApproachZ = op.m_dSafeApproachZ;
    dlg.m_dFinishAllowanceX = op.m_dFinishAllowanceX;
    dlg.m_dFinishAllowanceZ = op.m_dFinishAllowanceZ;
    dlg.m_nNoseRadiusCompensation = op.m_nNoseRadiusCompensation;
    dlg.m_nConstantCuttingSpeed = op.GetConstantCuttingSpeed();
    // Folds the operation's value to a plain 0 or 1: 1 stays 1, while 2 or -1 becomes 0.
    // WriteContourValues does not undo this, so such an operation holds 0 after a read and a write
    // with no edit between.
    dlg.m_nOmitUndercuts = op.m_nOmitUndercuts == 1 ? 1 : 0;
    dlg.m_dLimitingSpindleSpeed = op.GetLimitingSpindleSpeed();
    dlg.m_dCuttingEdgeClearance = op.m_dCuttingEdgeClearance;
    dlg.m_dTrailingEdgeClearance = op.m_dTrailingEdgeClearance;
    dlg.m_dRetractDistance = op.m_dRetractDistance;
    dlg.m_nStartJoin = op.m_nStartJoin;
    dlg.m_nEndJoin = op.m_nEndJoin;
    dlg.m_nAreaShape = op.m_nAreaShape;
    dlg.m_nToolApproach = op.m_nApproachMode;
    dlg.m_nPlungeMotion = op.m_nPlungeMotion;
    dlg.m_nEndPosition = op.m_nEndPosition;
    dlg.m_nContouringCut = op.m_nContouringCutInRoughing;
    dlg.m_nCuttingEdgeGougeCheck = op.m_nCuttingEdgeGougeCheck;
    dlg.m_nTrailingEdgeGougeCheck = op.m_nTrailingEdgeGougeCheck;
    dlg.m_nDoNotOutputAsCycle = op.GetDoNotOutputAsCycle();
}

template <class Dlg>
void WriteContourValues(const Dlg& dlg, CMachContourZeza& op)
{
    op.SetName(dlg.m_strName);
    op.m_dSafeApproachX = dlg.m_dSafeApproachX;
    op.m_dSafeApproachZ = dlg.m_dSafeApproachZ;
    op.m_dFinishAllowanceX = dlg.m_dFinishAllowanceX;
    op.m_dFinishAllowanceZ = dlg.m_dFinishAllowanceZ;
    op.m_nNoseRadiusCompensation = dlg.m_nNoseRadiusCompensation;
    op.SetConstantCuttingSpeed(dlg.m_nConstantCuttingSpeed);
    op.m_nOmitUndercuts = dlg.m_nOmitUndercuts;
    op.SetLimitingSpindleSpeed(dlg.m_dLimitingSpindleSpeed);
    op.m_dCuttingEdgeClearance = dlg.m_dCuttingEdgeClearance;
    op.m_dTrailingEdgeClearance = dlg.m_dTrailingEdgeClearance;
    op.m_dRetractDistance = dlg.m_dRetractDistance;
    op.m_nStartJoin = dlg.m_nStartJoin;
    op.m_nEndJoin = dlg.m_nEndJoin;
    op.m_nAreaShape = dlg.m_nAreaShape;
    op.m_nApproachMode = dlg.m_nToolApproach;
    op.m_nPlungeMotion = dlg.m_nPlungeMotion;
    op.m_nEndPosition = dlg.m_nEndPosition;
    op.m_nContouringCutInRoughing = dlg.m_nContouringCut;
    op.m_nCuttingEdgeGougeCheck = dlg.m_nCuttingEdgeGougeCheck;
    op.m_nTrailingEdgeGougeCheck = dlg.m_nTrailingEdgeGougeCheck;
    op.SetDoNotOutputAsCycle(dlg.m_nDoNotOutputAsCycle);
}

// The first rows of 'Save as default': safe approach and finish allowance,
// labelled by the dialog's own static texts.
template <class Dlg>
void AddSafeApproachAndAllowanceRows(const Dlg& dlg, CSaveAsDefaultDlg& rows)
{
    // Joins two of the dialog's texts with one space, so the dialog must own controls with these
    // ids. Control 6507 leads both approach labels and 6627 both allowance labels; the second id
    // tells X from Z.
    const auto label = [&dlg](int first, int second) {
        return dlg.GetDlgItemText(first) + " " + dlg.GetDlgItemText(second);
    };
    rows.AddDoubleValue(label(6507, 6033), dlg.m_dSafeApproachX);
    rows.AddDoubleValue(label(6507, 6031), dlg.m_dSafeApproachZ);
    rows.AddDoubleValue(label(6627, 6625), dlg.m_dFinishAllowanceX);
    rows.AddDoubleValue(label(6627, 6626), dlg.m_dFinishAllowanceZ);
}

// The last rows of 'Save as default': the gouge checks and the cycle output.
template <class Dlg>
void AddGougeAndCycleRows(const Dlg& dlg, CSaveAsDefaultDlg& rows)
{
    rows.AddTextValueById(25619, platform::YesNoText(dlg.m_nCuttingEdgeGougeCheck));
    rows.AddTextValueById(25620, platform::YesNoText(dlg.m_nTrailingEdgeGougeCheck));
    // The clearances are listed even when the matching gouge check is 0.
    rows.AddDoubleValueById(25621, dlg.m_dCuttingEdgeClearance);
    rows.AddDoubleValueById(25622, dlg.m_dTrailingEdgeClearance);
    rows.AddTextValueById(25720, platform::YesNoText(dlg.m_nDoNotOutputAsCycle));
}

// The defaults every contour-family dialog stores.
template <class Dlg>
void StoreContourDefaults(const Dlg& dlg, CTavContourZezaDefaults& defaults)
{
    defaults.m_dSafeApproachX = dlg.m_dSafeApproachX;
    defaults.m_dSafeApproachZ = dlg.m_dSafeApproachZ;
    defaults.m_dFinishAllowanceX = dlg.m_dFinishAllowanceX;
    defaults.m_dFinishAllowanceZ = dlg.m_dFinishAllowanceZ;
    defaults.m_nConstantCuttingSpeed = dlg.m_nConstantCuttingSpeed;
    defaults.m_nOmitUndercuts = dlg.m_nOmitUndercuts;
    // The record says 'leading' where the dialog says 'cutting edge': that check and its clearance
    // go to the Leading fields, the trailing edge ones to the Trailing fields. A crossed pair
    // would still compile.
    defaults.m_nPreventLeadingGouge = dlg.m_nCuttingEdgeGougeCheck;
    defaults.m_nPreventTrailingGouge = dlg.m_nTrailingEdgeGougeCheck;
    defaults.m_dLeadingGougeClearance = dlg.m_dCuttingEdgeClearance;
    defaults.m_dTrailingGougeClearance = dlg.m_dTrailingEdgeClearance;
    defaults.m_nDoNotOutputAsCycle = dlg.m_nDoNotOutputAsCycle;
}

}  // namespace turning_ui
