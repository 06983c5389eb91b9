/*
 * Works out the machining area of a contour-family dialog and tests the blank against the finish
 * allowances. StartMachiningArea has to run before DetectMachiningArea, which is handed the saved
 * area; the check operation filled by BlankCarriesAllowances also supplies the note in the report.
 */
#include "machining/turning/ui/ContourFamilyDlg.h"

#include "machining/turning/CMachContourZeza.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"

ContourFamilyDlg::ContourFamilyDlg(CMachContourZeza* operation, CToolData* tool, int inchUnits,
                                   CTavDefaults* defaults, int commandId, CContour* blank,
                                   CContour* partSection, int editing, QWidget* parent)
    : platform::Dialog(parent),
      operation_(operation),
      tool_(tool),
      inchUnits_(inchUnits),
      defaults_(defaults),
      commandId_(commandId),
      blank_(blank),
      partSection_(partSection),
      editing_(editing)
{
}

void ContourFamilyDlg::DetectMachiningArea()
{
    turning_ui::DetectMachiningArea(tool_, commandId_, partSection_, m_nOmitUndercuts, saved_,
                                    m_nAreaShape, m_nStartJoin, m_nEndJoin);
}

bool ContourFamilyDlg::BlankCarriesAllowances(CMachContourZeza& check) const
{
    if (partSection_ == nullptr || blank_ == nullptr || tool_ == nullptr) return true;
    check.m_nOperationType = commandId_;
    check.m_nAreaShape = m_nAreaShape;
    check.m_nStartJoin = m_nStartJoin;
    check.m_nEndJoin = m_nEndJoin;
    // The Z allowance goes before the X allowance here; both are doubles, so a swap would compile
    // and test the wrong directions.
    return check.CheckRawMaterialForAllowances(m_dFinishAllowanceZ, m_dFinishAllowanceX, partSection_,
                                               blank_, tool_) != 0;
}

void ContourFamilyDlg::ReportAllowancesWithoutRawMaterial(const CMachContourZeza& check) const
{
    std::string text = platform::LoadString(40839);
    const std::string note = partSection_ != nullptr ? check.SolidStockUnderBoreNote(*partSection_) : std::string();
    if (!note.empty())
        text += " " + note;
    platform::ShowMessageIdAlt(text, platform::MB_OK | platform::MB_HELP, 200621);
}

void ContourFamilyDlg::StartMachiningArea()
{
    // Saved before detection, which is given the same three members to update; the other order
    // would save the detected area instead of the one the dialog opened with.
    saved_ = {m_nAreaShape, m_nStartJoin, m_nEndJoin};
    if (editing_ == 0) DetectMachiningArea();
}
