#pragma once
// The options dialog of the DXF import, shown in a second mode by the IGES
// import: centre points of circles, polylines (composite curves) as contours,
// and, for DXF only, whether texts are left out.
#include "platform/ui/Dialog.h"

class CDxfImportDlg : public platform::Dialog {
public:
    enum : int { IDD = 426 };
    enum : int {
        IDC_INSERT_POINTS = 7174,
        IDC_CONVERT_POLYLINES = 7227,
        IDC_IGNORE_TEXT = 5151,
        IDC_ENTITIES_TITLE = 6363,
        IDC_ENTITIES_LIST = 6598,
        IDC_HELP_BUTTON = 5543,
    };
    enum : int { MODE_DXF = 0, MODE_IGES = 1 };

    explicit CDxfImportDlg(QWidget* parent = nullptr);

    int m_nInsertPoints = 1;
    int m_nConvertPolylines = 1;
    int m_nIgnoreText = 1;
    int m_nMode = MODE_DXF;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(platform::DataExchange& dx) override;

private:
    void OnInsertPoints() { m_nInsertPoints = m_nInsertPoints ? 0 : 1; }
    void OnConvertPolylines() { m_nConvertPolylines = m_nConvertPolylines ? 0 : 1; }
    void OnIgnoreText() { m_nIgnoreText = m_nIgnoreText ? 0 : 1; }
};
