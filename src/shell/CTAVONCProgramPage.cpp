/*
 * Fills the page with one editor, without margins, and passes edit codes and line highlighting on
 * to it. The editor is a Qt child of the page and goes with it.
 */
#include "shell/CTAVONCProgramPage.h"

#include "shell/CNCProgramEditCtrl.h"

#include <QVBoxLayout>

CTAVONCProgramPage::CTAVONCProgramPage(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pEdit = new CNCProgramEditCtrl(this);
    layout->addWidget(m_pEdit);
}

CTAVONCProgramPage::~CTAVONCProgramPage() = default;

int CTAVONCProgramPage::OnEditRequest(int code)
{
    // Indexed by the edit code, so the order must match the enum in the header: code 8 gives
    // ID_NC_FIND_NEXT. Entry 0 only fills the place before EDIT_UNDO.
    static const unsigned commands[] = {
        0,
        CNCProgramEditCtrl::ID_NC_UNDO,
        CNCProgramEditCtrl::ID_NC_CUT,
        CNCProgramEditCtrl::ID_NC_COPY,
        CNCProgramEditCtrl::ID_NC_PASTE,
        CNCProgramEditCtrl::ID_NC_DELETE,
        CNCProgramEditCtrl::ID_NC_SELECT_ALL,
        CNCProgramEditCtrl::ID_NC_FIND,
        CNCProgramEditCtrl::ID_NC_FIND_NEXT,
        CNCProgramEditCtrl::ID_NC_FIND_REPLACE,
        CNCProgramEditCtrl::ID_NC_GOTO_LINE,
    };
    // Keeps the index inside the table; a code added to the enum needs a table entry and a new
    // upper limit here.
    if (code < EDIT_UNDO || code > EDIT_GOTO_LINE)
        return 0;
    return m_pEdit->OnCommand(commands[code]) ? 1 : 0;
}

void CTAVONCProgramPage::HighlightLine(int lineIndex)
{
    m_pEdit->HighlightLine(lineIndex);
}
