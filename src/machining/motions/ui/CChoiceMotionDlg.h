#pragma once
// A single-motion dialog of one radio group and a miscellaneous function:
// the base of 'Feed rate mode' and 'Machining plane'. The group reads back
// the index of the set button, -1 when none is set.
#include <string>
#include <vector>

#include "machining/motions/ui/CMotionDialog.h"

class CChoiceMotionDlg : public CMotionDialog {
public:
    CChoiceMotionDlg(const MiscFunctionChoices* functions, const std::string& caption, const std::string& group,
                     const std::vector<std::pair<int, std::string>>& buttons, QWidget* parent);

    int m_nChoice = -1;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::vector<int> m_buttons;
};
