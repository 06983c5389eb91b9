#pragma once
// 'Setup data 1' of the turning set-up sheet.
#include "platform/ui/PropertyPage.h"

class CWSetUpZezaSheet;

class CWSetUpZezaPage1 : public platform::PropertyPage {
public:
    explicit CWSetUpZezaPage1(CWSetUpZezaSheet& sheet);

    bool OnKillActive() override;
    bool OnSetActive() override;

    // Takes the defaults of the current unit system into the sheet's values.
    void LoadSetUpDefaults();
    // Steps 4 to 8 of the checks (without the clearance diameters).
    bool CheckCommonFields();
    void ShowNumbers();

protected:
    bool OnInitDialog() override;

private:
    void Build();
    void OnUnits(int inch);
    bool CheckClearances();
    // The clearances outside the job's blank, whose rapids would otherwise
    // run through the stock.
    bool CheckClearancesAgainstBlank();
    void TakeMaterial();

    CWSetUpZezaSheet& m_sheet;
};
