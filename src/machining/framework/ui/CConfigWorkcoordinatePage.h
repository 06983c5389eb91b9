#pragma once
// 'Work coordinate system': the job's work offsets (1 to 6 always exist).
#include "machining/framework/ui/MachLocationListPage.h"

class CConfigWorkcoordinatePage : public MachLocationListPage {
public:
    explicit CConfigWorkcoordinatePage(CMachLocationSheet& sheet);

protected:
    bool OnInitDialog() override;
    void OnAdd() override;
    void OnModify() override;
    void OnDelete() override;

private:
    void ShowRow(int row, int number);
};
