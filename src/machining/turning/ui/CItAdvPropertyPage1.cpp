/*
 * Chooses the approach clip and position picture for internal tools.
 */
#include "machining/turning/ui/CItAdvPropertyPage1.h"

CItAdvPropertyPage1::CItAdvPropertyPage1() : ToolPositioningPage(true) {
    SetHelpContext(platform::kDialogHelpBase + 3096);
}

unsigned CItAdvPropertyPage1::ApproachClipId() const
{
    switch (m_nToolApproach) {
    // Just this approach depends on the tool change: 25568 with a change before, otherwise 25569.
    case 0: return m_nToolChangeBefore == 1 ? 25568 : 25569;
    case 1: return 25570;
    case 2: return 25573;
    case 3: return 25575;
    default: return 0;
    }
}

int CItAdvPropertyPage1::PositionBitmapId() const
{
    return m_nPositionAfterOperation == 1 ? 1242 : 1244;
}
