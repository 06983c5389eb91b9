/*
 * Asks for the length, breadth and angle of a slot that is open at both ends; OK closes the dialog
 * once each field passes its own range.
 */
#include "commands/shapes/ui/CSlotDlg.h"

#include "commands/shapes/ui/ShapePictures.h"
#include "platform/base/MessageService.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FieldEntry.h"

CSlotDlg::CSlotDlg(QWidget* parent) : CShapeDlgBase(parent, "Slot")
{
    SetHelpContext(platform::kDialogHelpBase + 3158);
    BeginRow();
    shapeui::AddShapePicture(*this, shapeui::kSlotPicture, QSize(240, 150));
    shapeui::AddShapePicture(*this, shapeui::kSlotSolidPicture, QSize(160, 100));
    EndRow();
    AddEdit(IDC_LENGTH, "Length");
    AddEdit(IDC_BREADTH, "Breadth");
    AddEdit(IDC_ANGLE, "Rotation angle");
    AddButtons();
}

void CSlotDlg::DoDataExchange(platform::DataExchange& dx)
{
    dx.Text(IDC_BREADTH, m_dBreadth);
    dx.Text(IDC_LENGTH, m_dLength);
    dx.Text(IDC_ANGLE, m_dAngle);
}

void CSlotDlg::OnOK()
{
    using platform::GetDlgItemDoubleId;
    // The checks stop at the first field that fails, and the dialog stays open. No check compares
    // the fields, because the breadth sets no limit on the length.
    if (!GetDlgItemDoubleId(*this, IDC_LENGTH, m_dLength, 1e-05, 99999.999, 40145) ||
        !GetDlgItemDoubleId(*this, IDC_BREADTH, m_dBreadth, 1e-05, 99999.999, 40152) ||
        !GetDlgItemDoubleId(*this, IDC_ANGLE, m_dAngle, 0.0, 360.0, 40149))
        return;
    EndDialog(platform::IDOK);
}
