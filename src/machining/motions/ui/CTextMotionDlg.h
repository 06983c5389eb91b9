#pragma once
// A dialog of one text (upper-cased as it is typed): the base of 'NC block',
// 'Comment' and 'Operation name'. An empty text is refused.
#include "machining/motions/ui/CMotionDialog.h"

class CTextMotionDlg : public CMotionDialog {
public:
    CTextMotionDlg(const std::string& caption, int editId, int labelId, const std::string& label,
                   unsigned emptyMessage, const std::string& note, QWidget* parent);

    std::string m_strText;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    int m_nEdit;
    unsigned m_nEmptyMessage;
};
