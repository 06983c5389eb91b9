#pragma once
// 'Local coordinate system': the job's local coordinate systems; "Pick
// coordinate" lets the user pick their origins in the drawing.
#include "machining/framework/ui/MachLocationListPage.h"

class CConfigLocalCoordinate : public MachLocationListPage {
public:
    explicit CConfigLocalCoordinate(CMachLocationSheet& sheet);

    bool OnSetActive() override;

protected:
    void OnAdd() override;
    void OnModify() override;
    void OnDelete() override;

private:
    void ShowRow(int row, int id);
    void Fill();
};
