/*
 * Lists table positions by record id and turns Add, Modify and Delete into changes of the work
 * set-up's records.
 */
#pragma once
// 'Table rotation': the job's table positions.
#include "machining/framework/ui/MachLocationListPage.h"

class CConfigTablePositionPage : public MachLocationListPage {
public:
    explicit CConfigTablePositionPage(CMachLocationSheet& sheet);

protected:
    bool OnInitDialog() override;
    void OnAdd() override;
    void OnModify() override;
    void OnDelete() override;

private:
    void ShowRow(int row, int id);
};
