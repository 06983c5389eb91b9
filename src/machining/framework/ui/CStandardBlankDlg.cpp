/*
 * Asks for the length, diameter and start Z of a bar, beside a sketch that highlights the
 * dimension being typed into. OnInitDialog copies the members into the edits, and OnOK copies the
 * entries back once all three have passed their checks. The sketch has fixed proportions and does
 * not follow the entered values.
 */
#include "machining/framework/ui/CStandardBlankDlg.h"

#include "geometry/math/MathCore.h"
#include "platform/base/MessageService.h"
#include "platform/ui/FieldEntry.h"
#include "platform/ui/PictureControl.h"
#include "platform/ui/Sketch.h"

#include <QApplication>
#include <QPainter>

namespace detail_CStandardBlankDlg {

// The bar from the side, its face at the start Z on the right, the
// dimensions named as the fields; the one being typed into highlighted.
void PaintBlank(QPainter& painter, const QRect& area, int focused)
{
    platform::Sketch s(painter, area, 160.0, 80.0);
    s.Fill();
    // Units of the 160 by 80 sketch, not of the part. The bar runs from 24 to 120 along the axis
    // and from 44 - 22 = 22 to 44 + 22 = 66 across it.
    const double face = 120.0, end = 24.0, axis = 44.0, radius = 22.0;
    s.Area({{end, axis - radius}, {face, axis - radius}, {face, axis + radius}, {end, axis + radius}});
    s.CentreLine({4, axis}, {156, axis});
    s.Dimension({end, axis + radius}, {face, axis + radius}, -10.0, "Length", focused == 5149);
    s.Dimension({end, axis + radius}, {end, axis - radius}, 10.0, "Diameter", focused == 5126);
    // The start face's Z, measured along the axis from the part's zero.
    s.Line({face, axis - radius - 12.0}, {face, axis + radius + 4.0}, focused == 5505);
    s.Label({face + 18.0, axis - radius - 8.0}, "Start Z", focused == 5505);
    s.Label({150.0, axis - 6.0}, "Z");
}

}  // namespace detail_CStandardBlankDlg

CStandardBlankDlg::CStandardBlankDlg(QWidget* parent) : platform::Dialog(parent, "Standard blank")
{
    SetHelpContext(platform::kDialogHelpBase + 3027);
    auto* picture = new platform::PictureControl(
        [this](QPainter& painter, const QRect& area, int) {
            detail_CStandardBlankDlg::PaintBlank(painter, area, GetFocusedControl());
        },
        QSize(240, 120));
    AddControl(5504, picture);
    picture->SetBitmap(5504);
    // The highlight depends on the focused control, so a focus change has to repaint the picture.
    // With the picture as context, Qt drops the connection when the picture is destroyed.
    if (qApp != nullptr)
        QObject::connect(qApp, &QApplication::focusChanged, picture, [picture] { picture->update(); });
    AddEdit(5149, "Length");
    AddEdit(5126, "Diameter");
    AddEdit(5505, "Start Z");
    AddButton(5624, "&Select contour");
    // Closes with the button's own id and without OnOK, so the members keep their values and the
    // caller can tell this from IDOK.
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
    // Reading into locals means that a refused field leaves the members untouched and the dialog
    // open. The tolerance as lower limit rules out a zero diameter or length, while start Z may be
    // negative.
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
