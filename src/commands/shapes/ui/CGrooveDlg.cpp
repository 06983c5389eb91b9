#include "commands/shapes/ui/CGrooveDlg.h"

#include <cmath>

#include "geometry/objects/shapes/Groove.h"
#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FieldEntry.h"

CGrooveDlg::CGrooveDlg(QWidget* parent) : CShapeDlgBase(parent, "Groove")
{
    SetHelpContext(platform::kDialogHelpBase + 3143);
    BeginGroup(IDC_DIMENSIONS, "Groove dimensions");
    AddEdit(IDC_DEPTH, "Depth", 6972);
    AddEdit(IDC_WIDTH, "Base width", 6973);
    AddEdit(IDC_SIDE_ANGLE, "Angle of sides", 6652);
    AddEdit(IDC_TOP, "Top");
    BeginRow();
    AddRadioButton(IDC_TOP_RADIUS, "Radius", true);
    AddRadioButton(IDC_TOP_CHAMFER, "Chamfer");
    EndRow();
    AddEdit(IDC_BASE, "Base");
    BeginRow();
    AddRadioButton(IDC_BASE_RADIUS, "Radius", true);
    AddRadioButton(IDC_BASE_CHAMFER, "Chamfer");
    EndRow();
    EndGroup();
    BeginGroup(IDC_TYPE, "Groove type");
    AddRadioButton(IDC_EXTERNAL, "External", true);
    AddRadioButton(IDC_INTERNAL, "Internal");
    AddRadioButton(IDC_RIGHT_FACE, "Right face");
    AddRadioButton(IDC_LEFT_FACE, "Left face");
    EndGroup();
    AddButton(IDC_HELP, "&Help");
    OnClicked(IDC_HELP, [this] { OnHelp(); });
    AddButtons();
    SetControlTextColor(IDC_DIMENSIONS, 0xFF0000);
    SetControlTextColor(IDC_TYPE, 0xFF0000);
    OnClicked(IDC_BASE_RADIUS, [this]() { m_nBaseKind = 0; });
    OnClicked(IDC_BASE_CHAMFER, [this]() { m_nBaseKind = 1; });
    OnClicked(IDC_TOP_RADIUS, [this]() { m_nTopKind = 0; });
    OnClicked(IDC_TOP_CHAMFER, [this]() { m_nTopKind = 1; });
}

bool CGrooveDlg::OnInitDialog()
{
    platform::Dialog::OnInitDialog();
    if (m_nType == -1)
        m_nType = 0;
    if (m_nBaseKind == -1)
        m_nBaseKind = 0;
    if (m_nTopKind == -1)
        m_nTopKind = 0;
    UpdateData(false);
    return true;
}

void CGrooveDlg::DoDataExchange(platform::DataExchange& dx)
{
    dx.Text(IDC_SIDE_ANGLE, m_dSideAngle);
    dx.Text(IDC_WIDTH, m_dWidth);
    dx.Text(IDC_DEPTH, m_dDepth);
    dx.Text(IDC_BASE, m_dBase);
    dx.Text(IDC_TOP, m_dTop);
    dx.Radio(IDC_EXTERNAL, m_nType);
    dx.Radio(IDC_BASE_RADIUS, m_nBaseKind);
    dx.Radio(IDC_TOP_RADIUS, m_nTopKind);
}

bool CGrooveDlg::CheckCorner(int mode, int id, double value, double top, double base,
                             unsigned chamferText, unsigned radiusText)
{
    const double t = std::fabs(std::tan(m_dSideAngle * 0.017453292519943295) * m_dDepth);
    const rxyzcoord_record o{0.0, 0.0, 0.0}, a{-t, -m_dDepth, 0.0},
        b{-t - m_dWidth, -m_dDepth, 0.0};
    const int chamfer = value < 1e-05 ? 1 : (value > 1e-05 ? 0 : -1);
    if (chamfer < 0)
        return true;
    const double limit =
        GrooveCornerLimit(mode, b, a, o, m_dWidth, m_dDepth, m_dSideAngle, chamfer, top, base);
    if (std::fabs(value) - limit > 1e-05) {
        const std::string text = platform::LoadString(chamfer == 1 ? chamferText : radiusText) +
                                 " " + platform::FormatC("%lf", limit);
        platform::ShowFieldError(*this, id, text);
        return false;
    }
    return true;
}

void CGrooveDlg::OnOK()
{
    using platform::GetDlgItemDoubleId;
    double angle = 0, width = 0, depth = 0, top = 0, base = 0;
    if (!GetDlgItemDoubleId(*this, IDC_SIDE_ANGLE, angle, 0.0, 89.99, 40580) ||
        !GetDlgItemDoubleId(*this, IDC_WIDTH, width, 1e-05, 99999.999, 40106) ||
        !GetDlgItemDoubleId(*this, IDC_DEPTH, depth, 1e-05, 99999.999, 40105) ||
        !GetDlgItemDoubleId(*this, IDC_TOP, top, 0.0, 99999.999, m_nTopKind == 0 ? 40150 : 40581) ||
        !GetDlgItemDoubleId(*this, IDC_BASE, base, 0.0, 99999.999,
                            m_nBaseKind == 0 ? 40150 : 40582))
        return;
    if (!UpdateData(true))
        return;
    if (m_dDepth < 1e-05) {
        platform::ShowFieldErrorId(*this, IDC_DEPTH, 40001);
        return;
    }
    if (m_dWidth < 1e-05) {
        platform::ShowFieldErrorId(*this, IDC_WIDTH, 40001);
        return;
    }
    const double topValue = m_nTopKind == 0 ? m_dTop : -m_dTop;
    const double baseValue = m_nBaseKind == 0 ? m_dBase : -m_dBase;
    if (!CheckCorner(2, IDC_TOP, topValue, topValue, baseValue, 50073, 50072) ||
        !CheckCorner(1, IDC_BASE, baseValue, topValue, baseValue, 50074, 50075))
        return;
    EndDialog(platform::IDOK);
}
