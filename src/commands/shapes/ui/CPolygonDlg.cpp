/*
 * Asks for a regular polygon, sized by its enclosing circle or by its side, and hands the result
 * back through public members. The caller sets those members, the fields are filled from them as
 * the dialog opens, and OK reads the fields back and closes the dialog once they pass its checks.
 * m_nMode records which size defines the polygon, 1 for the diameter and 0 for the side. It must
 * agree with which field is enabled, since OnOK reads the sizes by enabled state but checks the
 * corner radius by mode.
 */
#include "commands/shapes/ui/CPolygonDlg.h"

#include "geometry/objects/shapes/Polygon.h"
#include "commands/shapes/ui/ShapePictures.h"
#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FieldEntry.h"

CPolygonDlg::CPolygonDlg(QWidget* parent) : CShapeDlgBase(parent, "Regular contour (Polygon)")
{
    SetHelpContext(platform::kDialogHelpBase + 3129);
    shapeui::AddShapePicture(*this, shapeui::kPolygonPicture, QSize(240, 150));
    AddEdit(IDC_DIAMETER, "Diameter of enclosing circle");
    AddEdit(IDC_SIDE, "Length of side");
    AddEdit(IDC_SIDES, "Number of sides");
    AddEdit(IDC_RADIUS, "Corner radius");
    AddEdit(IDC_ANGLE, "Rotation angle");
    AddButtons();
    // Typing one size closes the other; the fields filled as the dialog
    // opens are not typing (they would reset the definition mode before the
    // dialog reads it).
    OnEditChange(IDC_DIAMETER, [this]() {
        // A disabled field is not the defining size, so a change of its text must not touch the
        // other field or the mode.
        if (!m_bOpened || !IsDlgItemEnabled(IDC_DIAMETER))
            return;
        // Emptying the field opens the side again but leaves the mode at 1 until a side is typed.
        const bool typed = !GetDlgItemText(IDC_DIAMETER).empty();
        EnableDlgItem(IDC_SIDE, !typed);
        if (typed)
            m_nMode = 1;
    });
    OnEditChange(IDC_SIDE, [this]() {
        if (!m_bOpened || !IsDlgItemEnabled(IDC_SIDE))
            return;
        const bool typed = !GetDlgItemText(IDC_SIDE).empty();
        EnableDlgItem(IDC_DIAMETER, !typed);
        if (typed)
            m_nMode = 0;
    });
}

bool CPolygonDlg::OnInitDialog()
{
    const int mode = m_nMode;
    EnableDlgItem(IDC_SIDE, true);
    EnableDlgItem(IDC_DIAMETER, true);
    platform::Dialog::OnInitDialog();
    m_nMode = mode;
    if (m_nModify == 1) {
        // A polygon being modified opens with its defining size alone: mode 1 leaves the diameter
        // open and closes the side.
        EnableDlgItem(IDC_SIDE, m_nMode != 1);
        EnableDlgItem(IDC_DIAMETER, m_nMode == 1);
    } else {
        // A new polygon starts with both size fields open and empty.
        SetDlgItemText(IDC_DIAMETER, std::string());
        SetDlgItemText(IDC_SIDE, std::string());
        EnableDlgItem(IDC_SIDE, true);
        EnableDlgItem(IDC_DIAMETER, true);
    }
    // Set last, so that the filling and clearing above do not count as typing.
    m_bOpened = true;
    return true;
}

void CPolygonDlg::DoDataExchange(platform::DataExchange& dx)
{
    dx.Text(IDC_RADIUS, m_dRadius);
    dx.Text(IDC_SIDE, m_dSide);
    dx.Text(IDC_DIAMETER, m_dDiameter);
    dx.Text(IDC_ANGLE, m_dAngle);
    dx.Text(IDC_SIDES, m_nSides);
}

void CPolygonDlg::OnOK()
{
    using platform::GetDlgItemDoubleId;
    if (!GetDlgItemDoubleId(*this, IDC_RADIUS, m_dRadius, 0.0, 99999.999, 40150) ||
        !GetDlgItemDoubleId(*this, IDC_ANGLE, m_dAngle, 0.0, 360.0, 40149) ||
        !platform::GetDlgItemIntId(*this, IDC_SIDES, m_nSides, 3, 9999, 40148))
        return;
    if (IsDlgItemEnabled(IDC_SIDE)) {
        if (!GetDlgItemDoubleId(*this, IDC_SIDE, m_dSide, 1e-05, 99999.999, 40593))
            return;
    } else {
        // The size not in use gets a value far outside the accepted 1e-05 to 99999.999, so it
        // cannot pass for an entered length.
        m_dSide = -999999.999;
    }
    if (IsDlgItemEnabled(IDC_DIAMETER)) {
        if (!GetDlgItemDoubleId(*this, IDC_DIAMETER, m_dDiameter, 1e-05, 99999.999, 40594))
            return;
    } else {
        m_dDiameter = -999999.999;
    }
    // Corner arcs larger than the sides allow would not meet: refused.
    const double side =
        m_nMode == 1 ? CTavPolygon::SideFromDiameter(m_nSides, m_dDiameter) : m_dSide;
    if (!CTavPolygon::CornerRadiusFits(m_nSides, side, m_dRadius)) {
        const double largest = CTavPolygon::LargestCornerRadius(m_nSides, side);
        platform::ShowFieldError(
            *this, IDC_RADIUS, platform::FormatC(platform::LoadString(40595).c_str(), largest));
        return;
    }
    EndDialog(platform::IDOK);
}
