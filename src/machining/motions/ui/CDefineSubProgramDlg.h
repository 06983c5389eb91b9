#pragma once
// 'Define subprogram': the name of a new subprogram, with the existing
// subprograms listed for reference. The type choice is hidden: the type
// stays as the caller presets it (single motions from the Define command).
#include <memory>
#include <string>
#include <vector>

#include "machining/framework/operations/CSubProgramEntry.h"
#include "platform/ui/Dialog.h"

class CDefineSubProgramDlg : public platform::Dialog {
public:
    CDefineSubProgramDlg(const std::vector<std::unique_ptr<CSubProgramEntry>>& subprograms, QWidget* parent = nullptr);

    std::string m_strName;
    int m_nType = 0;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    const std::vector<std::unique_ptr<CSubProgramEntry>>& m_subprograms;
};
