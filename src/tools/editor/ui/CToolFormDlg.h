#pragma once
// The frame of the turning, form, milling, centre drill and back bore tool
// dialogs: the fields and radio groups of the class's form, the yellow
// focused field, view-only mode, "&Show tool", and OK only when the class's
// checks pass. The values (by the columns of the tool's table, plus the
// dialog's own values marked '@') are the whole interface with the opener.
#include "platform/ui/Dialog.h"
#include "tools/database/ToolDbRecord.h"
#include "tools/editor/ToolForms.h"
#include "tools/model/ToolClasses.h"

#include <string>

class CToolFormDlg : public platform::Dialog {
public:
    enum : int { IDC_ANIMATION = 5895 };

    CToolFormDlg(int toolClass, const tooldb::ToolDbRecord& values, QWidget* parent = nullptr);
    // The Show tool, OK and Cancel buttons come last: a dialog that adds
    // controls of its own constructs with `finished` false and calls
    // FinishControls after them.
    CToolFormDlg(int toolClass, const tooldb::ToolDbRecord& values, QWidget* parent, bool finished);

    // Every value, the dialog's own included.
    const tooldb::ToolDbRecord& Values() const { return m_values; }
    // What the tool's table stores.
    tooldb::ToolDbRecord TableValues() const { return tooleditor::TableValues(m_values); }
    const tooleditor::ToolForm& Form() const { return m_form; }
    int FieldId(const std::string& column) const { return m_form.FieldId(column); }
    // The button of a radio group's entry.
    int RadioId(const std::string& column, int index) const;
    int GetRadio(const std::string& column) const;

    int m_bViewOnly = 0;
    // 1 from the library editor, 2 from the tool selection sheet.
    int m_nMode = 1;
    // The clip the spindle direction animation plays ("" none).
    std::string m_strClip;

    // The tool's name, shown by the turning, grooving and threading tool
    // dialogs (classes 20 to 27): read-only from the library editor, whose
    // holder dialog names the tool; typed in from the tool selection sheet,
    // where this is the one place that names an operation's tool. After OK
    // it holds the name typed.
    std::string m_strIdentification;
    bool ShowsIdentification() const { return toolclass::IsLatheInsert(m_form.toolClass); }
    bool NamesTheTool() const { return m_nMode == 2 && m_bViewOnly == 0; }

    // Checks the fields and draws the tool they describe.
    void OnShowTool();

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    // The class's own set-up after the values are in the controls and
    // before view-only mode disables the inputs.
    virtual void InitClass() {}
    // Reads the controls and checks them; true with the values read.
    virtual bool Validate(tooldb::ToolDbRecord& values);
    // After the checks passed, before the dialog ends.
    virtual void AfterOK() {}
    void FinishControls();
    void SetRadio(const std::string& column, int index);
    void OnRadio(const std::string& column, std::function<void(int)> handler);
    // The numeric fields written again with at most five decimals.
    void WriteFields();
    void EnableField(const std::string& column, bool enable);
    void DisableInputs();
    void PlaySpindle(int hand);

    tooleditor::ToolForm m_form;
    tooldb::ToolDbRecord m_values;
};
