/*
 * Offers the holder styles as radio buttons laid over a chart, plus a button with a text field for
 * a letter outside the standard set. Clicking a button runs Choose, which stores index, letter and
 * approach angle together and repaints the chart. A caller can preset m_nStyleIndex and
 * m_strChosenStyle before showing the dialog, and OnInitDialog reflects them. OnOK checks only a
 * non-standard letter, since standard choices come from the style table.
 */
#include "tools/editor/ui/CHolderStyleDlg.h"

#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/PictureControl.h"
#include "tools/editor/ui/ToolDialogPictures.h"

#include <QEvent>
#include <QLineEdit>
#include <QRadioButton>

#include <cmath>

CHolderStyleDlg::CHolderStyleDlg(tooleditor::HolderKind kind, QWidget* parent)
    : platform::Dialog(parent, "Holder style"), m_kind(kind)
{
    SetHelpContext(platform::kDialogHelpBase + (kind == tooleditor::HolderKind::Bar ? 3014 : 3006));
    SetHighlightFocusedEdit(true);
    // The chart of the styles, each style's button on its own drawing; the
    // chosen style is framed.
    const bool external = kind == tooleditor::HolderKind::External;
    // The callback reads m_nStyleIndex at every paint, so a changed choice needs no more than an
    // update() to move the frame.
    m_pPicture = new platform::PictureControl(
        [this](QPainter& painter, const QRect& area, int id) {
            tooleditor_ui::PaintToolDialogPicture(painter, area, id, std::string(), m_nStyleIndex);
        },
        external ? QSize(260, 260) : QSize(156, 130));
    AddControl(tooleditor_ui::IDC_TOOL_PICTURE, m_pPicture);
    m_pPicture->SetBitmap(external ? tooleditor_ui::toolpic::kHolderStyles : tooleditor_ui::toolpic::kBarStyles);
    const int count = tooleditor::StandardStyleCount(kind);
    BeginRow();
    // The loop runs one past the standard styles, and the extra last button is "Other". With 6
    // styles the standard buttons are 5900 to 5905 and "Other" is 5906.
    for (int i = 0; i <= count; ++i) {
        const bool standard = i < count;
        // The drawing names a standard style; the button itself says nothing.
        QRadioButton* radio = AddRadioButton(IDC_FIRST_STYLE + i, standard ? std::string() : "Other", i == 0);
        if (standard) {
            radio->setAccessibleName(QString::fromStdString(tooleditor::ChooseHolderStyle(kind, i).letter));
            // Qt hides a widget when its parent changes, so the button has to be shown again.
            radio->setParent(m_pPicture);
            radio->show();
        }
        const int index = i;
        OnClicked(IDC_FIRST_STYLE + i, [this, index] { Choose(index); });
    }
    // The non-standard button, the label and the field of its letter.
    QLineEdit* entry = AddEdit(IDC_ENTRY, "Holder style");
    EndRow();
    SetLimitText(IDC_ENTRY, 1);
    entry->setMaximumWidth(entry->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 16);
    // textEdited fires for user input but not for setText, so writing the upper-case text back
    // doesn't call this handler again.
    QObject::connect(entry, &QLineEdit::textEdited, entry, [entry](const QString& text) {
        const QString upper = text.toUpper();
        if (upper != text)
            entry->setText(upper);
    });
    AddOkCancel();
    PlaceStyleButtons();
}

void CHolderStyleDlg::PlaceStyleButtons()
{
    const int count = tooleditor::StandardStyleCount(m_kind);
    for (int i = 0; i < count; ++i) {
        QWidget* radio = GetDlgItem(IDC_FIRST_STYLE + i);
        if (radio == nullptr)
            continue;
        // The buttons sit on the picture without a layout, so size and position are set by hand. A
        // button 16 wide in a cell centred at x 30 with its top at 40 goes to 22, 41.
        radio->resize(radio->sizeHint());
        // Centred over the drawing, in the band its cell keeps free at the top.
        const QRectF cell = tooleditor_ui::HolderStyleCell(m_pPicture->rect(), m_kind, i);
        radio->move(static_cast<int>(std::lround(cell.center().x() - radio->width() / 2.0)),
                    static_cast<int>(std::lround(cell.top())) + 1);
    }
}

bool CHolderStyleDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The picture already has its new size when this event arrives, so the cells can be computed
    // from its rect. The event is still passed on, as the picture needs it too.
    if (watched == m_pPicture && event->type() == QEvent::Resize)
        PlaceStyleButtons();
    return platform::Dialog::eventFilter(watched, event);
}

void CHolderStyleDlg::Choose(int index)
{
    const tooleditor::HolderStyleChoice choice = tooleditor::ChooseHolderStyle(m_kind, index);
    m_nStyleIndex = choice.index;
    m_strChosenStyle = choice.letter;
    m_dApproachAngle = choice.approachAngle;
    // The letter field can be typed in only while "Other" is the choice.
    EnableDlgItem(IDC_ENTRY, choice.index == tooleditor::NonStandardStyleIndex(m_kind));
    m_pPicture->update();
}

bool CHolderStyleDlg::OnInitDialog()
{
    EnableDlgItem(IDC_ENTRY, false);
    const int nonStandard = tooleditor::NonStandardStyleIndex(m_kind);
    // The default index -1 lies outside the range and leaves the buttons as they are. The
    // non-standard index is itself valid, being the last button.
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
    // A standard style closes without a check, and so does -1, when nothing was chosen.
    if (m_nStyleIndex != tooleditor::NonStandardStyleIndex(m_kind)) {
        EndDialog(platform::IDOK);
        return;
    }
    std::string entered = GetDlgItemText(IDC_ENTRY);
    const unsigned fault = tooleditor::CheckNonStandardStyle(m_kind, entered);
    // Fault 40068 keeps the previous m_strChosenStyle and puts the focus back in the field. With
    // another fault the entered text is stored first, but the dialog stays open all the same.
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
