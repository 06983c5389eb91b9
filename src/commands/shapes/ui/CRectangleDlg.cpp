/*
 * Asks for a rectangle with optional corner rounding and refuses a radius that the shorter side
 * cannot hold; the values reach the caller through the members once the dialog ends with IDOK.
 */
#include "commands/shapes/ui/CRectangleDlg.h"

#include <cmath>

#include "commands/shapes/ui/ShapePictures.h"
#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FieldEntry.h"

CRectangleDlg::CRectangleDlg(QWidget* parent) : CShapeDlgBase(parent, "Rectangle")
{
    SetHelpContext(platform::kDialogHelpBase + 3127);
    shapeui::AddShapePicture(*this, shapeui::kRectanglePicture, QSize(240, 150));
    AddEdit(IDC_LENGTH, "Length");
    AddEdit(IDC_BREADTH, "Breadth");
    AddEdit(IDC_RADIUS, "Corner radius");
    AddEdit(IDC_ANGLE, "Rotation angle");
    AddButtons();
}

void CRectangleDlg::DoDataExchange(platform::DataExchange& dx)
{
    dx.Text(IDC_BREADTH, m_dBreadth);
    dx.Text(IDC_RADIUS, m_dRadius);
    dx.Text(IDC_LENGTH, m_dLength);
    dx.Text(IDC_ANGLE, m_dAngle);
}

void CRectangleDlg::OnOK()
{
    using platform::GetDlgItemDoubleId;
    // Read into locals first, so that an entry refused by its range leaves all four members as
    // they were.
    double length = m_dLength, breadth = m_dBreadth, radius = m_dRadius, angle = m_dAngle;
    if (!GetDlgItemDoubleId(*this, IDC_LENGTH, length, 0.0001, 99999.999, 40145) ||
        !GetDlgItemDoubleId(*this, IDC_BREADTH, breadth, 0.0001, 99999.999, 40152) ||
        !GetDlgItemDoubleId(*this, IDC_RADIUS, radius, 0.0, 99999.999, 40150) ||
        !GetDlgItemDoubleId(*this, IDC_ANGLE, angle, 0.0, 360.0, 40149))
        return;
    m_dLength = length;
    m_dBreadth = breadth;
    m_dRadius = radius;
    m_dAngle = angle;
    const double half =
        (std::fabs(length - breadth) < 1e-05 ? length : std::min(length, breadth)) / 2.0;
    // Two corner arcs share the shorter side, so the radius may reach half of it but not pass it.
    // For 80 by 40, 20 is accepted and turns the short sides into half circles; 20.5 is refused
    // with 20 in the message.
    if (radius > half) {
        const std::string text = platform::FormatC(platform::LoadString(40151).c_str(), half);
        platform::ShowFieldError(*this, IDC_RADIUS, text);
        return;
    }
    EndDialog(platform::IDOK);
}
