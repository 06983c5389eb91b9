/*
 * Edits one text whose field, label and empty-text message the constructor's caller supplies. The
 * change handler upper-cases the field itself, so OnOK can store what it reads there as it stands.
 */
#include "machining/motions/ui/CTextMotionDlg.h"

#include <cctype>

#include <QLabel>

#include "platform/ui/FieldEntry.h"

CTextMotionDlg::CTextMotionDlg(const std::string& caption, int editId, int labelId, const std::string& label,
                               unsigned emptyMessage, const std::string& note, QWidget* parent)
    : CMotionDialog(nullptr, caption, parent), m_nEdit(editId), m_nEmptyMessage(emptyMessage) {
    AddEdit(editId, label, labelId);
    OnEditChange(editId, [this] {
        std::string text = GetDlgItemText(m_nEdit);
        std::string upper = text;
        // The cast to unsigned char matters for accented letters: toupper is undefined for a
        // negative char.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Writing only on a difference lets a repeated change event come to rest, as the second
        // pass finds nothing left to change.
        if (upper != text) SetDlgItemText(m_nEdit, upper);
    });
    if (!note.empty()) {
        // The note runs over several lines at the width of a field, so that a
        // long one does not stretch the window across the screen.
        QLabel* shown = AddStatic(platform::IDC_STATIC, note);
        shown->setWordWrap(true);
        shown->setMinimumWidth(shown->fontMetrics().averageCharWidth() * 45);
    }
    AddOkCancel();
}

bool CTextMotionDlg::OnInitDialog() {
    SetDlgItemText(m_nEdit, m_strText);
    return true;
}

void CTextMotionDlg::OnOK() {
    const std::string text = GetDlgItemText(m_nEdit);
    if (text.empty()) return (void)platform::ShowFieldErrorId(*this, m_nEdit, m_nEmptyMessage);
    m_strText = text;
    EndDialog(platform::IDOK);
}
