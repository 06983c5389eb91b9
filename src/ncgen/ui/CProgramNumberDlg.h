#pragma once
// 'Program Number': the program number, block and subprogram numbering, the
// program's file name and output folder of a generation.
#include <string>

#include "platform/ui/Dialog.h"

class CProgramNumberDlg : public platform::Dialog {
public:
    enum : int { kHelpButton = 5606 };

    explicit CProgramNumberDlg(QWidget* parent = nullptr);

    std::string m_strProgramNumber = "1234";
    int m_nFirstBlock = 10;
    int m_nBlockIncrement = 10;
    int m_nFirstSubprogram = 1;
    int m_nSubprogramIncrement = 1;
    std::string m_strFileName;
    std::string m_strOutputFolder;
    // The machine's NC file extension, appended to a name without a '.'.
    std::string m_strExtension = "NC";

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    // The numbering field of that index (ncgen::NumberingFields) within its range.
    bool ReadInteger(int index, int& value);
    void OnBrowse();
};
