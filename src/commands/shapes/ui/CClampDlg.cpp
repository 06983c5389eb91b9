/*
 * Edits the size, bottom height and orientation of a clamp. The four numbers travel through
 * DoDataExchange and are range-checked in OnOK, but the orientation does not: it is set from the
 * angle when the dialog opens and afterwards by the two radio button handlers. These keep the
 * angle and the orientation index in step.
 */
#include "commands/shapes/ui/CClampDlg.h"

#include <cmath>

#include "commands/shapes/ui/ShapePictures.h"
#include "platform/base/MessageService.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FieldEntry.h"

CClampDlg::CClampDlg(QWidget* parent) : platform::Dialog(parent, "Clamp")
{
    SetHelpContext(platform::kDialogHelpBase + 3253);
    // The plan follows the orientation chosen.
    shapeui::AddShapePicture(*this, shapeui::kClampPicture, QSize(240, 150),
                             [this] { return IsDlgButtonChecked(IDC_ANGLE_90) == 1 ? 1 : 0; });
    AddEdit(IDC_HEIGHT, "Height");
    AddEdit(IDC_LENGTH, "Length");
    AddEdit(IDC_WIDTH, "Width");
    AddEdit(IDC_BOTTOM_Z, "Z coord. at bottom");
    BeginGroup(platform::IDC_STATIC, "Orientation");
    AddRadioButton(IDC_ANGLE_0, "0 deg.", true);
    AddRadioButton(IDC_ANGLE_90, "90 deg.");
    EndGroup();
    AddOkCancel();
    // The angle and index change at the click, not at OK, and the picture is redrawn because its
    // callback reads the checked button.
    OnClicked(IDC_ANGLE_0, [this]() {
        m_dAngle = 0.0;
        m_nOrientation = 0;
        shapeui::RefreshShapePicture(*this, shapeui::kClampPicture);
    });
    OnClicked(IDC_ANGLE_90, [this]() {
        m_dAngle = 90.0;
        m_nOrientation = 1;
        shapeui::RefreshShapePicture(*this, shapeui::kClampPicture);
    });
}

bool CClampDlg::OnInitDialog()
{
    // The caller supplies only the angle; the index is derived from it, so 0 gives 0 and 90 gives
    // 1.
    m_nOrientation = std::fabs(m_dAngle) >= 1e-05 ? 1 : 0;
    platform::Dialog::OnInitDialog();
    CheckRadioButton(IDC_ANGLE_0, IDC_ANGLE_90, m_nOrientation == 1 ? IDC_ANGLE_90 : IDC_ANGLE_0);
    return true;
}

void CClampDlg::DoDataExchange(platform::DataExchange& dx)
{
    dx.Text(IDC_BOTTOM_Z, m_dBottomZ);
    dx.Text(IDC_HEIGHT, m_dHeight);
    dx.Text(IDC_LENGTH, m_dLength);
    dx.Text(IDC_WIDTH, m_dWidth);
}

void CClampDlg::OnOK()
{
    using platform::GetDlgItemDoubleId;
    // The sizes must be at least 0.0001, while the bottom may lie at or below zero. The first
    // refused field ends the check and the dialog stays open.
    if (!GetDlgItemDoubleId(*this, IDC_LENGTH, m_dLength, 0.0001, 99999.999, 40731) ||
        !GetDlgItemDoubleId(*this, IDC_WIDTH, m_dWidth, 0.0001, 99999.999, 40732) ||
        !GetDlgItemDoubleId(*this, IDC_HEIGHT, m_dHeight, 0.0001, 99999.999, 40733) ||
        !GetDlgItemDoubleId(*this, IDC_BOTTOM_Z, m_dBottomZ, -99999.999, 99999.999, 40735))
        return;
    EndDialog(platform::IDOK);
}
