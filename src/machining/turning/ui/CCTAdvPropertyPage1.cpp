/*
 * The positioning page for external tools adapts the shared page to the tool rotation code: it
 * swaps two captions for codes 1 and 2 and selects the approach clip and position picture from
 * tables.
 */
#include "machining/turning/ui/CCTAdvPropertyPage1.h"

#include "platform/base/StringTable.h"

CCTAdvPropertyPage1::CCTAdvPropertyPage1() : ToolPositioningPage(false) {
    SetHelpContext(platform::kDialogHelpBase + 3099);
}

bool CCTAdvPropertyPage1::OnInitDialog()
{
    ToolPositioningPage::OnInitDialog();
    // Runs after the base initialisation, so these captions are the ones that remain.
    if (m_nToolRotationCode == 1 || m_nToolRotationCode == 2) {
        SetDlgItemText(5870, platform::LoadString(25392));
        SetDlgItemText(6041, platform::LoadString(25393));
    }
    return true;
}

unsigned CCTAdvPropertyPage1::ApproachClipId() const
{
    // [approach][rotation code][tool change before: 1, 0]
    static const unsigned clips[2][3][2] = {
        {{25670, 25671}, {25674, 25675}, {25676, 25677}},
        {{25672, 25673}, {25678, 25679}, {25680, 25864}},
    };
    if (m_nToolApproach < 0 || m_nToolApproach > 1 || m_nToolRotationCode < 0 ||
        m_nToolRotationCode > 2)
        return 0;
    // Approach 1, code 2 and no tool change read clips[1][2][1], which is 25864.
    return clips[m_nToolApproach][m_nToolRotationCode][m_nToolChangeBefore == 1 ? 0 : 1];
}

int CCTAdvPropertyPage1::PositionBitmapId() const
{
    static const int safe[] = {1319, 1336, 1340};
    static const int clearance[] = {1321, 1337, 1341};
    // An unknown code falls back to column 0 here, whereas ApproachClipId returns no clip.
    const int code = m_nToolRotationCode >= 0 && m_nToolRotationCode <= 2 ? m_nToolRotationCode : 0;
    return m_nPositionAfterOperation == 1 ? clearance[code] : safe[code];
}
