#pragma once
// "Cutting parameters": the feeds, speeds and depths of one library, tool
// type and tool material, work material by work material, in grids by
// diameter range (drilling, end and face milling, slot and dovetail
// milling, tapping) or as one speed and feed (turning tools). The values
// of a work material are stored when another one is picked and at Done;
// a store that fails keeps the previous work material selected.
#include "platform/ui/Dialog.h"
#include "tools/database/CutParaTable.h"

#include <vector>

class CCutParaDlg : public platform::Dialog {
public:
    enum : int {
        IDC_WORK_MATERIAL = 7060,
        IDC_SPEED = 6093,
        IDC_FEED = 6021,
        IDC_SPEED_UNIT = 6420,
        IDC_FEED_UNIT = 6423
    };

    // kind Zeza: the turning tools' dialog (toolClass 26 and 27 have no feed).
    CCutParaDlg(CCutParaTable::Kind kind, int toolClass = 0, QWidget* parent = nullptr);

    long m_nLibraryId = -1;
    long m_nToolTypeId = -1;
    long m_nToolMaterialId = -1;
    long m_nWorkMaterialId = -1;
    int m_bInch = 0;

    // The work material of the list's row: the current one is stored
    // first; false (and the previous one selected again) when that fails.
    bool ChangeWorkMaterial(int row);
    // The checks and the store of the current work material: 1 stored.
    int SaveParameters();
    void LoadParameters();
    void ClearFields();
    std::vector<int> FieldIds() const;
    // The units beside the fields by the library's units.
    void SetUnitLabels();

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CCutParaTable::Kind m_kind;
    int m_nToolClass;
    int m_nListedRow = -1;
};
