#pragma once
// "Holder details": one tool of a library with its name, coolant and, for
// the turning tools, cutting factors; "Tool geometry" edits the columns of
// the tool's table. OK closes only when the name and the geometry pass
// (tooleditor::ValidateTool); the caller then stores the row.
#include "platform/ui/Dialog.h"
#include "tools/editor/HolderDetails.h"

#include <functional>

class CHolderDetailsDlg : public platform::Dialog, public tooleditor::HolderDetailsHost {
public:
    enum : int {
        IDD = 3172,
        IDC_TOOL_TYPE = 5101,
        IDC_TOOL_CLASS = 5102,
        IDC_IDENTIFICATION = 5103,
        IDC_GEOMETRY = 5104,
        IDC_FLOOD = 5105,  // ... 5108 Off
        IDC_FACTOR = 5110,  // ... 5113: speed roughing, finishing; feed roughing, finishing
        IDC_ETCHED_LINE = 5114,
        IDC_CUTTING_GROUP = 5115,
        IDC_ROUGHING = 5116,
        IDC_FINISHING = 5117,
        IDC_SPEED_ROW = 5118,
        IDC_FEED_ROW = 5119,
    };

    CHolderDetailsDlg(tooleditor::HolderDetailsData data, const std::string& toolTypeName,
                      QWidget* parent = nullptr);

    tooleditor::HolderDetailsData& Data() { return m_data; }
    // The tool dialog of the class; true after its OK.
    std::function<bool(tooleditor::HolderDetailsData&)> m_editGeometry;
    int m_nGeometryResult = 2;

    // HolderDetailsHost
    void ShowMessage(const std::string& text) override;
    void FocusIdentification() override;
    bool EditGeometry(tooleditor::HolderDetailsData& data) override;
    bool ReadCuttingFactors(tooleditor::HolderDetailsData& data) override;
    void FocusFactor(int index) override;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    tooleditor::HolderDetailsData m_data;
};
