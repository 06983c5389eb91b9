/*
 * Takes the outer diameter and width of a circular ring and closes with OK only when both numbers
 * are in range and leave a hole in the middle.
 */
#include "commands/shapes/ui/CCircularRingDlg.h"

#include "commands/shapes/ui/ShapePictures.h"
#include "platform/base/MessageService.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FieldEntry.h"

CCircularRingDlg::CCircularRingDlg(QWidget* parent) : CShapeDlgBase(parent, "Face ring (Circular)")
{
    SetHelpContext(platform::kDialogHelpBase + 3141);
    BeginRow();
    shapeui::AddShapePicture(*this, shapeui::kCircularRingPicture, QSize(240, 150));
    shapeui::AddShapePicture(*this, shapeui::kCircularRingSolidPicture, QSize(160, 100));
    EndRow();
    AddEdit(IDC_DIAMETER, "Diameter");
    AddEdit(IDC_WIDTH, "Ring width");
    AddButtons();
}

void CCircularRingDlg::DoDataExchange(platform::DataExchange& dx)
{
    dx.Text(IDC_DIAMETER, m_dDiameter);
    dx.Text(IDC_WIDTH, m_dWidth);
}

void CCircularRingDlg::OnOK()
{
    using platform::GetDlgItemDoubleId;
    if (!GetDlgItemDoubleId(*this, IDC_DIAMETER, m_dDiameter, 0.0001 + 0.0002, 99999.999, 40138) ||
        !GetDlgItemDoubleId(*this, IDC_WIDTH, m_dWidth, 0.0001, 99999.999, 40139))
        return;
    // The width counts on both sides, so the hole is the diameter less twice the width: 50 and 20
    // leave 10, while 50 and 25 leave 0 and are refused at the width field.
    if (m_dDiameter - 2.0 * m_dWidth < 1e-05) {
        platform::ShowFieldErrorId(*this, IDC_WIDTH, 40140);
        return;
    }
    EndDialog(platform::IDOK);
}
