/*
 * Turns a list of id and text pairs into one radio group and converts between the set button and
 * its position in that list. The order the caller passes therefore gives m_nChoice its meaning.
 * The constructor records the ids, OnInitDialog sets the button and OnOK reads it back.
 */
#include "machining/motions/ui/CChoiceMotionDlg.h"

CChoiceMotionDlg::CChoiceMotionDlg(const MiscFunctionChoices* functions, const std::string& caption,
                                   const std::string& group, const std::vector<std::pair<int, std::string>>& buttons,
                                   QWidget* parent)
    : CMotionDialog(functions, caption, parent) {
    BeginGroup(6344, group);
    bool first = true;
    for (const auto& [id, text] : buttons) {
        AddRadioButton(id, text, first);
        first = false;
        m_buttons.push_back(id);
    }
    EndGroup();
    AddMiscCombo(5768);
    AddOkCancel();
}

bool CChoiceMotionDlg::OnInitDialog() {
    // An index outside the list, such as the default -1, sets no button here.
    if (m_nChoice >= 0 && m_nChoice < static_cast<int>(m_buttons.size()))
        CheckDlgButton(m_buttons[static_cast<std::size_t>(m_nChoice)], platform::BST_CHECKED);
    InitMiscCombo();
    return true;
}

void CChoiceMotionDlg::OnOK() {
    m_nChoice = -1;
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        if (IsDlgButtonChecked(m_buttons[i]) == platform::BST_CHECKED) m_nChoice = static_cast<int>(i);
    EndDialog(platform::IDOK);
}
