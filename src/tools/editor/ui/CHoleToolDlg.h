#pragma once
// The tool dialogs of the drill, reamer, tap, bore, countersink and back
// spotface: the tool's values in its table's columns, the hand, "&Show
// tool", and OK only when the class's checks pass. View-only disables every
// input; OK and Show tool stay.
#include <string>

#include "platform/ui/Dialog.h"
#include "tools/database/ToolDbRecord.h"

class CHoleToolDlg : public platform::Dialog {
public:
    enum : int {
        IDC_LEFT = 5850, IDC_RIGHT = 5851, IDC_HAND_GROUP = 5852, IDC_SHOW_TOOL = 5860,
        IDC_ANIMATION = 5895, IDC_IDENTIFICATION = 5896
    };

    CHoleToolDlg(int toolClass, const tooldb::ToolDbRecord& values, QWidget* parent = nullptr);
    // From the tool selection sheet: the operation's tool is named here too
    // ("Identification", first); after OK Identification() is the name typed.
    CHoleToolDlg(int toolClass, const tooldb::ToolDbRecord& values, const std::string& identification,
                 QWidget* parent);
    const tooldb::ToolDbRecord& Values() const { return m_values; }
    const std::string& Identification() const { return m_strIdentification; }
    int m_bViewOnly = 0;
    // Checks the fields and draws the tool they describe.
    void OnShowTool();

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CHoleToolDlg(int toolClass, const tooldb::ToolDbRecord& values, QWidget* parent, bool namesTheTool,
                 const std::string& identification);
    bool Validate(tooldb::ToolDbRecord& values);

    int m_nToolClass;
    tooldb::ToolDbRecord m_values;
    bool m_bNamesTheTool = false;
    std::string m_strIdentification;
};
