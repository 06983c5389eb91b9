#include "tools/editor/ui/CHolderStyleDlg.h"

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/PictureControl.h"
#include "tools/editor/ui/ToolDialogPictures.h"

#include <QLineEdit>

CHolderStyleDlg::CHolderStyleDlg(tooleditor::HolderKind kind, QWidget* parent)
    : platform::Dialog(parent, "Holder style"), m_kind(kind)
{
    SetHelpContext(platform::kDialogHelpBase + (kind == tooleditor::HolderKind::Bar ? 3014 : 3006));
    SetHighlightFocusedEdit(true);
    // The chart of the styles, laid out as the buttons under it; the
    // chosen style is framed.
    const bool external = kind == tooleditor::HolderKind::External;
    m_pPicture = new platform::PictureControl(
        [this](QPainter& painter, const QRect& area, int id) {
            tooleditor_ui::PaintToolDialogPicture(painter, area, id, std::string(), m_nStyleIndex);
        },
        external ? QSize(250, 220) : QSize(150, 165));
    AddControl(tooleditor_ui::IDC_TOOL_PICTURE, m_pPicture);
    m_pPicture->SetBitmap(external ? tooleditor_ui::toolpic::kHolderStyles : tooleditor_ui::toolpic::kBarStyles);
    const int count = tooleditor::StandardStyleCount(kind);
    const int perRow = kind == tooleditor::HolderKind::External ? 5 : 3;
    for (int i = 0; i <= count; ++i) {
        if (i % perRow == 0)
            BeginRow();
        const std::string text = i < count ? tooleditor::ChooseHolderStyle(kind, i).letter : std::string("Other");
        AddRadioButton(IDC_FIRST_STYLE + i, text, i == 0);
        const int index = i;
        OnClicked(IDC_FIRST_STYLE + i, [this, index] { Choose(index); });
        if (i % perRow == perRow - 1 || i == count)
            EndRow();
    }
    QLineEdit* entry = AddEdit(IDC_ENTRY, "Holder style");
    SetLimitText(IDC_ENTRY, 1);
    QObject::connect(entry, &QLineEdit::textEdited, entry, [entry](const QString& text) {
        const QString upper = text.toUpper();
        if (upper != text)
            entry->setText(upper);
    });
    AddOkCancel();
}

void CHolderStyleDlg::Choose(int index)
{
    const tooleditor::HolderStyleChoice choice = tooleditor::ChooseHolderStyle(m_kind, index);
    m_nStyleIndex = choice.index;
    m_strChosenStyle = choice.letter;
    m_dApproachAngle = choice.approachAngle;
    EnableDlgItem(IDC_ENTRY, choice.index == tooleditor::NonStandardStyleIndex(m_kind));
    m_pPicture->update();
}

bool CHolderStyleDlg::OnInitDialog()
{
    EnableDlgItem(IDC_ENTRY, false);
    const int nonStandard = tooleditor::NonStandardStyleIndex(m_kind);
    if (m_nStyleIndex >= 0 && m_nStyleIndex <= nonStandard)
        CheckRadioButton(IDC_FIRST_STYLE, IDC_FIRST_STYLE + nonStandard, IDC_FIRST_STYLE + m_nStyleIndex);
    if (m_nStyleIndex == nonStandard) {
        EnableDlgItem(IDC_ENTRY, true);
        SetDlgItemText(IDC_ENTRY, m_strChosenStyle);
    }
    return true;
}

void CHolderStyleDlg::OnOK()
{
    if (m_nStyleIndex != tooleditor::NonStandardStyleIndex(m_kind)) {
        EndDialog(platform::IDOK);
        return;
    }
    std::string entered = GetDlgItemText(IDC_ENTRY);
    const unsigned fault = tooleditor::CheckNonStandardStyle(m_kind, entered);
    if (fault == 40068) {
        platform::DoMessageBox(platform::LoadString(fault));
        GotoDlgCtrl(IDC_ENTRY);
        return;
    }
    m_strChosenStyle = entered;
    if (fault != 0) {
        platform::DoMessageBox(platform::LoadString(fault));
        return;
    }
    EndDialog(platform::IDOK);
}
