/*
 * Keeps a list of pitches in m_values and shows it as numbered rows that can be added, deleted and
 * modified. Each button handler changes the vector first and then brings the view into line with
 * it, so row i always shows pitch i. Add and Modify try the change on a copy, which replaces the
 * stored list only when the sum is allowed. Derived dialogs call AddPitchControls while building
 * and FillList when they open.
 */
#include "commands/patterns/ui/CPPListPitchDlg.h"

#include <numeric>

#include "commands/patterns/ui/CPitchDlg.h"
#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"

CPPListPitchDlg::CPPListPitchDlg(QWidget* parent, const std::string& caption, bool angular)
    : CPatternDlgBase(parent, caption), angular_(angular)
{
}

void CPPListPitchDlg::AddPitchControls()
{
    AddListView(IDC_PITCH_LIST, {platform::LoadString(50069), platform::LoadString(50070)});
    BeginRow();
    AddButton(IDC_ADD_PITCH, "&Add pitch");
    AddButton(IDC_DELETE_PITCH, "&Delete pitch");
    AddButton(IDC_MODIFY_PITCH, "&Modify pitch");
    EndRow();
    OnClicked(IDC_ADD_PITCH, [this] { OnAdd(); });
    OnClicked(IDC_DELETE_PITCH, [this] { OnDelete(); });
    OnClicked(IDC_MODIFY_PITCH, [this] { OnModify(); });
    OnSelChange(IDC_PITCH_LIST, [this] { m_nSelected = GetCurSel(IDC_PITCH_LIST); });
    OnDoubleClick(IDC_PITCH_LIST, [this] { OnModify(); });
}

// Cancel leaves the caller's pitch untouched, so the handlers need only test for 1.
int CPPListPitchDlg::EditPitch(double& pitch)
{
    CPitchDlg dialog(this);
    dialog.m_dPitch = pitch;
    dialog.m_nAngular = angular_ ? 1 : 0;
    if (dialog.DoModal() != platform::IDOK)
        return 0;
    pitch = dialog.m_dPitch;
    return 1;
}

void CPPListPitchDlg::FillList()
{
    ResetContent(IDC_PITCH_LIST);
    const auto& pitches = m_values.pitches;
    for (std::size_t i = 0; i < pitches.size(); ++i) {
        const int row = InsertItem(IDC_PITCH_LIST, static_cast<int>(i),
                                   platform::FormatC("P%d", static_cast<int>(i + 1)));
        SetItemText(IDC_PITCH_LIST, row, 1, platform::FormatC("%f", pitches[i]));
    }
    // The rows were rebuilt, so an old selection could point at another pitch; Delete and Modify
    // need a new one after this.
    SetCurSel(IDC_PITCH_LIST, -1);
    m_nSelected = -1;
}

bool CPPListPitchDlg::SumFits(const std::vector<double>& pitches) const
{
    if (!angular_)
        return true;
    // Three pitches of 120 fit exactly; one more of 1 gives 361 and is refused. The tolerance lets
    // through sums that rounding puts just above 360.
    return std::accumulate(pitches.begin(), pitches.end(), 0.0) - 360.0 <= 1e-05;
}

void CPPListPitchDlg::OnAdd()
{
    // An angular list offers the last pitch added as the start value, a linear one starts at 0.
    double pitch = m_dLastPitch;
    if (!angular_)
        pitch = 0.0;
    if (EditPitch(pitch) != 1)
        return;
    std::vector<double> pitches = m_values.pitches;
    const int count = static_cast<int>(pitches.size());
    // With 10, 20, 30 and the second row selected, 15 goes before 20. With no selection or the
    // last row selected it goes to the end.
    if (m_nSelected < 0 || m_nSelected >= count - 1)
        pitches.push_back(pitch);
    else
        pitches.insert(pitches.begin() + m_nSelected, pitch);
    if (!SumFits(pitches)) {
        platform::ShowMessageId(40101, platform::MB_OK);
        return;
    }
    m_dLastPitch = pitch;
    m_values.pitches = pitches;
    FillList();
}

void CPPListPitchDlg::OnDelete()
{
    if (m_nSelected < 0 || m_nSelected >= static_cast<int>(m_values.pitches.size())) {
        platform::ShowMessageId(50067, platform::MB_OK);
        return;
    }
    m_values.pitches.erase(m_values.pitches.begin() + m_nSelected);
    FillList();
}

void CPPListPitchDlg::OnModify()
{
    if (m_nSelected < 0 || m_nSelected >= static_cast<int>(m_values.pitches.size())) {
        platform::ShowMessageId(50068, platform::MB_OK);
        return;
    }
    double pitch = m_values.pitches[m_nSelected];
    if (EditPitch(pitch) != 1)
        return;
    std::vector<double> pitches = m_values.pitches;
    pitches[m_nSelected] = pitch;
    if (!SumFits(pitches)) {
        platform::ShowMessageId(40101, platform::MB_OK);
        return;
    }
    m_values.pitches = pitches;
    // Only the cell changes, since the rows keep their order; the selection therefore stays valid
    // for another Modify.
    SetItemText(IDC_PITCH_LIST, m_nSelected, 1, platform::FormatC("%f", pitch));
}
