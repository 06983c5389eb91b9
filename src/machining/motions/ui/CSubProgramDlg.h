#pragma once
// 'Subprogram': the choice of a subprogram of single motions to modify
// (20197), delete (20228) or call (20198, with the number of calls). Before
// a call it checks that a tool, a spindle speed and a feed rate are in
// effect, in the sequence or at the start of the subprogram.
#include <memory>
#include <string>
#include <vector>

#include "machining/framework/operations/CSubProgramEntry.h"
#include "platform/ui/Dialog.h"

class COperationList;

class CSubProgramDlg : public platform::Dialog {
public:
    CSubProgramDlg(COperationList& operations, int commandId, QWidget* parent = nullptr);

    int m_nCalls = 1;
    int m_nSubProgramId = 0;
    int m_nSelected = -1;
    std::string m_strName;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void Select(int list);
    void DeleteSelected();
    bool CallPrerequisites(const CSubProgramEntry& subprogram);

    COperationList& m_operations;
    int m_nCommand;
};
