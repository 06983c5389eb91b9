/*
 * Turns slider movements into three angles that are reported live and kept on OK. A slider action
 * reaches OnHScroll, which limits the new position, stores it in m_nPosition, updates the label
 * and calls onMoved; Rotated then sends all three positions through onRotate. OnInitDialog
 * connects labels and callbacks, so it has to run before a movement can be reported.
 */
#include "shell/CRotationsDlg.h"

#include <QLabel>

#include <algorithm>

#include "platform/base/MessageService.h"

CRotationSlider::CRotationSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            OnHScroll(SB_LINELEFT, 0);
            break;
        case QAbstractSlider::SliderSingleStepAdd:
            OnHScroll(SB_LINERIGHT, 0);
            break;
        case QAbstractSlider::SliderPageStepSub:
            OnHScroll(SB_PAGELEFT, 0);
            break;
        case QAbstractSlider::SliderPageStepAdd:
            OnHScroll(SB_PAGERIGHT, 0);
            break;
        case QAbstractSlider::SliderMove:
            OnHScroll(SB_THUMBTRACK, sliderPosition());
            break;
        default:
            return;
        }
        // The position is set here, not by the slider's own step.
        setSliderPosition(m_nPosition);
    });
}

void CRotationSlider::OnHScroll(int code, int pos)
{
    // Qt emits actionTriggered before it passes the new position on to value(), so this is still
    // the old position. Starting from sliderPosition() would count the step twice.
    int to = value();
    switch (code) {
    case SB_LINELEFT:
        to -= 1;
        break;
    case SB_LINERIGHT:
        to += 1;
        break;
    case SB_PAGELEFT:
        to -= 5;
        break;
    case SB_PAGERIGHT:
        to += 5;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        to = pos;
        break;
    default:
        return;
    }
    // A page step right from 178 gives 183 and ends at 180.
    to = std::clamp(to, minimum(), maximum());
    setValue(to);
    m_nPosition = to;
    // Until OnInitDialog has set the label, a move changes the value and m_nPosition but is not
    // reported.
    if (m_pLabel == nullptr)
        return;
    m_pLabel->setText(QString::number(m_nPosition));
    if (onMoved)
        onMoved();
}

CRotationsDlg::CRotationsDlg(QWidget* parent) : platform::Dialog(parent, "Rotations")
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    setModal(false);
    const int sliderIds[3] = {IDC_SLIDER_X, IDC_SLIDER_Y, IDC_SLIDER_Z};
    const int labelIds[3] = {IDC_LABEL_X, IDC_LABEL_Y, IDC_LABEL_Z};
    const char* names[3] = {"X", "Y", "Z"};
    // The index is the axis throughout: 0 is X, 1 is Y, 2 is Z. The label ids do not follow that
    // order, hence the tables.
    for (int i = 0; i < 3; ++i) {
        BeginRow();
        m_sliders[i] = new CRotationSlider;
        AddControl(sliderIds[i], m_sliders[i], names[i]);
        m_labels[i] = AddStatic(labelIds[i], "0");
        EndRow();
    }
    AddOkCancel();
}

bool CRotationsDlg::OnInitDialog()
{
    for (int i = 0; i < 3; ++i) {
        CRotationSlider* slider = m_sliders[i];
        // The range is set before the value, because a QSlider starts with 0 to 99 and limits
        // setValue to its range; negative values would be lost.
        slider->setRange(-180, 180);
        slider->setValue(m_nAngle[i] + 5);
        slider->m_nPosition = slider->value();
        slider->m_pLabel = m_labels[i];
        slider->onMoved = [this] { Rotated(); };
        m_labels[i]->setText(QString::number(m_nAngle[i]));
    }
    if (parentWidget() != nullptr)
        move(parentWidget()->mapToGlobal(QPoint(0, 0)));
    return true;
}

void CRotationsDlg::Rotated()
{
    if (onRotate)
        onRotate(m_sliders[0]->m_nPosition, m_sliders[1]->m_nPosition, m_sliders[2]->m_nPosition);
}

void CRotationsDlg::OnOK()
{
    // The angles are stored before onDone, so the callback already finds the new ones in m_nAngle.
    for (int i = 0; i < 3; ++i)
        m_nAngle[i] = m_sliders[i]->m_nPosition;
    if (onDone)
        onDone();
    EndDialog(platform::IDOK);
}

void CRotationsDlg::OnCancel()
{
    // m_nAngle keeps its earlier values here; onDone is still called so that the owner learns of
    // the end.
    if (onDone)
        onDone();
    EndDialog(platform::IDCANCEL);
}
