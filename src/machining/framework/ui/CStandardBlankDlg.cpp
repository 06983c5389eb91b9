#include "machining/framework/ui/CStandardBlankDlg.h"

#include "geometry/math/MathCore.h"
#include "platform/base/MessageService.h"
#include "platform/ui/FieldEntry.h"

CStandardBlankDlg::CStandardBlankDlg(QWidget* parent) : platform::Dialog(parent, "Standard blank")
{
    SetHelpContext(platform::kDialogHelpBase + 3027);
    AddStatic(5504, "");
    AddEdit(5149, "Length");
    AddEdit(5126, "Diameter");
    AddEdit(5505, "Start Z");
    AddButton(5624, "&Select contour");
    OnClicked(5624, [this] { EndDialog(5624); });
    AddOkCancel();
}

bool CStandardBlankDlg::OnInitDialog()
{
    ShowDlgItem(5624, false);
    platform::SetDlgItemDouble(*this, 5505, "%.6lf", m_dStartZ);
    platform::SetDlgItemDouble(*this, 5126, "%.6lf", m_dDiameter);
    platform::SetDlgItemDouble(*this, 5149, "%.6lf", m_dLength);
    return true;
}

void CStandardBlankDlg::OnOK()
{
    const double tolerance = GetGeometryTolerance();
    double diameter = m_dDiameter;
    double length = m_dLength;
    double startZ = m_dStartZ;
    if (!platform::GetDlgItemDoubleId(*this, 5126, diameter, tolerance, 99999.999, 40118) ||
        !platform::GetDlgItemDoubleId(*this, 5149, length, tolerance, 99999.999, 40118) ||
        !platform::GetDlgItemDoubleId(*this, 5505, startZ, -99999.999, 99999.999, 40118))
        return;
    m_dDiameter = diameter;
    m_dLength = length;
    m_dStartZ = startZ;
    EndDialog(platform::IDOK);
}
