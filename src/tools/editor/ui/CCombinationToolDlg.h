#pragma once
// "Combination tool": a stepped drill of up to five steps (diameter, length
// and angle each), the length from holder face and the hand. OK takes the
// steps over only when every step rule holds.
#include "platform/ui/Dialog.h"
#include "tools/database/ToolDbRecord.h"

class CCombinationToolDlg : public platform::Dialog {
public:
    enum : int { IDD = 3110, IDC_LEFT = 5741, IDC_RIGHT = 5742, IDC_SHOW_TOOL = 5743 };

    explicit CCombinationToolDlg(const tooldb::ToolDbRecord& values, QWidget* parent = nullptr);
    // The columns of [CombinationToolTbl]: the steps, the length from
    // holder face, the hand and the number of steps.
    const tooldb::ToolDbRecord& Values() const { return m_values; }
    int m_bViewOnly = 0;
    // Checks the fields and draws the tool they describe.
    void OnShowTool();

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    // Reads the controls and checks them; true with the values read.
    bool Validate(tooldb::ToolDbRecord& values);
    tooldb::ToolDbRecord m_values;
};
