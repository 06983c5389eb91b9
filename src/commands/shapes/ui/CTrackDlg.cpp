/*
 * Asks for a track, two straight sides joined by half circles, and closes with IDOK once length,
 * radius and angle are in range.
 */
#include "commands/shapes/ui/CTrackDlg.h"

#include "commands/shapes/ui/ShapePictures.h"
#include "platform/base/MessageService.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FieldEntry.h"

CTrackDlg::CTrackDlg(QWidget* parent) : CShapeDlgBase(parent, "Regular contour (Track)")
{
    SetHelpContext(platform::kDialogHelpBase + 3128);
    shapeui::AddShapePicture(*this, shapeui::kTrackPicture, QSize(240, 150));
    AddEdit(IDC_LENGTH, "Length");
    AddEdit(IDC_RADIUS, "Arc radius");
    AddEdit(IDC_ANGLE, "Rotation angle");
    AddButtons();
}

void CTrackDlg::DoDataExchange(platform::DataExchange& dx)
{
    dx.Text(IDC_RADIUS, m_dRadius);
    dx.Text(IDC_LENGTH, m_dLength);
    dx.Text(IDC_ANGLE, m_dAngle);
}

void CTrackDlg::OnOK()
{
    using platform::GetDlgItemDoubleId;
    // The length runs between the centres of the two arcs, so it fits with any radius: 66 with
    // radius 20 spans 66 + 2 * 20 = 106 overall.
    if (!GetDlgItemDoubleId(*this, IDC_LENGTH, m_dLength, 1e-05, 99999.999, 40145) ||
        !GetDlgItemDoubleId(*this, IDC_RADIUS, m_dRadius, 1e-05, 99999.999, 40150) ||
        !GetDlgItemDoubleId(*this, IDC_ANGLE, m_dAngle, 0.0, 360.0, 40149))
        return;
    EndDialog(platform::IDOK);
}
