/*
 * Puts the four pages together over one work set-up, which they reach through the sheet. The
 * location page comes last, as it combines what the other three define. Picking a coordinate ends
 * the sheet with its own result, and a flag lets the next run open on the local page.
 */
#include "machining/framework/ui/CMachLocationSheet.h"

#include "machining/framework/ui/CConfigLocalCoordinate.h"
#include "machining/framework/ui/CConfigMachLocationPage.h"
#include "machining/framework/ui/CConfigTablePositionPage.h"
#include "machining/framework/ui/CConfigWorkcoordinatePage.h"
#include "platform/base/StringTable.h"

CMachLocationSheet::CMachLocationSheet(CWorkSetUp& setUp, QWidget* parent)
    : platform::PropertySheet(platform::LoadString(25711), parent), m_setUp(setUp)
{
    m_tablePage = std::make_unique<CConfigTablePositionPage>(*this);
    m_workPage = std::make_unique<CConfigWorkcoordinatePage>(*this);
    m_localPage = std::make_unique<CConfigLocalCoordinate>(*this);
    m_locationPage = std::make_unique<CConfigMachLocationPage>(*this);
    AddPage(m_tablePage.get());
    AddPage(m_workPage.get());
    AddPage(m_localPage.get());
    AddPage(m_locationPage.get());
    m_onPickCoordinate = [this] { EndDialog(kPickCoordinateResult); };
}

// Defined here because the page classes are complete here, which deleting them through unique_ptr
// requires.
CMachLocationSheet::~CMachLocationSheet() = default;

bool CMachLocationSheet::OnInitDialog()
{
    if (m_nOpenOnLocalPage == 1) {
        // Index 2 is the local page in the AddPage order above. The flag is cleared so that it
        // serves one opening.
        SetStartPage(2);
        m_nOpenOnLocalPage = 0;
    } else {
        SetStartPage(0);
    }
    return platform::PropertySheet::OnInitDialog();
}
