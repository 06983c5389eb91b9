/*
 * Asks for a rectangular frame of even width and accepts it when an opening is left in the middle;
 * OK reads the fields into the members that the caller takes over after IDOK.
 */
#include "commands/shapes/ui/CRectRingDlg.h"

#include <cmath>

#include "commands/shapes/ui/ShapePictures.h"
#include "platform/base/MessageService.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FieldEntry.h"

CRectRingDlg::CRectRingDlg(QWidget* parent) : CShapeDlgBase(parent, "Face ring (Rectangular)")
{
    SetHelpContext(platform::kDialogHelpBase + 3142);
    BeginRow();
    shapeui::AddShapePicture(*this, shapeui::kRectRingPicture, QSize(240, 150));
    shapeui::AddShapePicture(*this, shapeui::kRectRingSolidPicture, QSize(160, 100));
    EndRow();
    AddEdit(IDC_LENGTH, "Length");
    AddEdit(IDC_BREADTH, "Breadth");
    AddEdit(IDC_WIDTH, "Ring width");
    AddEdit(IDC_ANGLE, "Rotation angle");
    AddButtons();
}

void CRectRingDlg::DoDataExchange(platform::DataExchange& dx)
{
    dx.Text(IDC_BREADTH, m_dBreadth);
    dx.Text(IDC_LENGTH, m_dLength);
    dx.Text(IDC_WIDTH, m_dWidth);
    dx.Text(IDC_ANGLE, m_dAngle);
}

void CRectRingDlg::OnOK()
{
    using platform::GetDlgItemDoubleId;
    if (!GetDlgItemDoubleId(*this, IDC_BREADTH, m_dBreadth, 0.0003, 99999.999, 40152) ||
        !GetDlgItemDoubleId(*this, IDC_LENGTH, m_dLength, 0.0003, 99999.999, 40145) ||
        !GetDlgItemDoubleId(*this, IDC_WIDTH, m_dWidth, 0.0001, 99999.999, 40139) ||
        !GetDlgItemDoubleId(*this, IDC_ANGLE, m_dAngle, 0.0, 360.0, 40149))
        return;
    const double smaller =
        std::fabs(m_dLength - m_dBreadth) < 1e-05 ? m_dLength : std::min(m_dLength, m_dBreadth);
    // The ring runs along both sides of the opening, so its width must stay below half the smaller
    // side by at least 1e-05. For 90 by 50, half is 25: a width of 12 leaves 13 and passes, 25
    // leaves 0 and is refused.
    if (smaller * 0.5 - m_dWidth < 1e-05) {
        platform::ShowFieldErrorId(*this, IDC_WIDTH, 40153);
        return;
    }
    EndDialog(platform::IDOK);
}
