/*
 * Edits a groove and lets OK through only if its corners fit the profile. The fields are first
 * range-checked into locals, then UpdateData fills the members, and CheckCorner tests the top and
 * base corners from those members. A corner is held as a positive size plus a kind, 0 for radius
 * and 1 for chamfer; for the geometry the two are merged into one signed number. The click
 * handlers keep the corner kinds current between exchanges.
 */
#include "commands/shapes/ui/CGrooveDlg.h"

#include <cmath>
#include <utility>

#include "commands/shapes/ui/ShapePictures.h"
#include "geometry/objects/shapes/Groove.h"
#include "platform/base/MessageService.h"
#include "platform/base/Numbers.h"
#include "platform/base/StringTable.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/FieldEntry.h"

CGrooveDlg::CGrooveDlg(QWidget* parent) : CShapeDlgBase(parent, "Groove")
{
    SetHelpContext(platform::kDialogHelpBase + 3143);
    BeginRow();
    BeginGroup(IDC_DIMENSIONS, "Groove dimensions");
    // The corners are drawn as the radius or the chamfer chosen for them.
    shapeui::AddShapePicture(*this, shapeui::kGrooveDimensionsPicture, QSize(240, 150), [this] {
        // The picture state is a sum, 0 to 3: the top chamfer adds 1 and the base chamfer 2, so a
        // top radius with a base chamfer gives 2.
        return (IsDlgButtonChecked(IDC_TOP_CHAMFER) == 1 ? 1 : 0) +
               (IsDlgButtonChecked(IDC_BASE_CHAMFER) == 1 ? 2 : 0);
    });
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
    // Each type's picture beside its radio button, the chosen one framed.
    const std::pair<int, int> types[] = {{IDC_EXTERNAL, shapeui::kGrooveExternalPicture},
                                         {IDC_INTERNAL, shapeui::kGrooveInternalPicture},
                                         {IDC_RIGHT_FACE, shapeui::kGrooveRightFacePicture},
                                         {IDC_LEFT_FACE, shapeui::kGrooveLeftFacePicture}};
    const char* const names[] = {"External", "Internal", "Right face", "Left face"};
    for (int i = 0; i < 4; ++i) {
        // Held per pass and captured by value below, since the picture callback still runs after
        // the loop has ended.
        const int radio = types[i].first, picture = types[i].second;
        BeginRow();
        AddRadioButton(radio, names[i], i == 0);
        shapeui::AddShapePicture(*this, picture, QSize(64, 48),
                                 [this, radio] { return IsDlgButtonChecked(radio) == 1 ? 1 : 0; });
        EndRow();
    }
    // A click moves the frame from one picture to another, so all four are redrawn. The type
    // itself is not stored here but read by the data exchange.
    for (const auto& type : types)
        OnClicked(type.first, [this] {
            for (int picture : {shapeui::kGrooveExternalPicture, shapeui::kGrooveInternalPicture,
                                shapeui::kGrooveRightFacePicture, shapeui::kGrooveLeftFacePicture})
                shapeui::RefreshShapePicture(*this, picture);
        });
    EndGroup();
    EndRow();
    AddButton(IDC_HELP, "&Help");
    OnClicked(IDC_HELP, [this] { OnHelp(); });
    AddButtons();
    SetControlTextColor(IDC_DIMENSIONS, 0xFF0000);
    SetControlTextColor(IDC_TYPE, 0xFF0000);
    // Builds the handler for one corner button. The captured reference is bound to the member
    // itself, so it stays valid after this constructor returns. Storing the kind at the click
    // matters because OnOK picks its messages by kind before UpdateData runs.
    const auto corner = [this](int& kind, int value) {
        return [this, &kind, value]() {
            kind = value;
            shapeui::RefreshShapePicture(*this, shapeui::kGrooveDimensionsPicture);
        };
    };
    OnClicked(IDC_BASE_RADIUS, corner(m_nBaseKind, 0));
    OnClicked(IDC_BASE_CHAMFER, corner(m_nBaseKind, 1));
    OnClicked(IDC_TOP_RADIUS, corner(m_nTopKind, 0));
    OnClicked(IDC_TOP_CHAMFER, corner(m_nTopKind, 1));
}

bool CGrooveDlg::OnInitDialog()
{
    platform::Dialog::OnInitDialog();
    // The members start at -1, meaning nothing chosen; each becomes 0, the first button of its
    // set, before the fields are filled.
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

// Tests one corner against the largest size the profile allows, and shows that limit at the field
// if it is exceeded. The profile has one upper corner at the origin and its base at minus the
// depth: with depth 10, sides at 45 degrees and width 5, a is (-10, -10) and b is (-15, -10).
bool CGrooveDlg::CheckCorner(int mode, int id, double value, double top, double base,
                             unsigned chamferText, unsigned radiusText)
{
    const double t = std::fabs(std::tan(m_dSideAngle * 0.017453292519943295) * m_dDepth);
    const rxyzcoord_record o{0.0, 0.0, 0.0}, a{-t, -m_dDepth, 0.0},
        b{-t - m_dWidth, -m_dDepth, 0.0};
    // The sign carries the kind: 2 is a radius and -2 a chamfer. Zero also counts as a chamfer,
    // and a value of exactly 1e-05 gives -1 and passes unchecked.
    const int chamfer = value < 1e-05 ? 1 : (value > 1e-05 ? 0 : -1);
    if (chamfer < 0)
        return true;
    const double limit =
        GrooveCornerLimit(mode, b, a, o, m_dWidth, m_dDepth, m_dSideAngle, chamfer, top, base);
    // Compares the size without its sign, with a small tolerance: for a limit of 3, an entry of
    // 3.000005 passes and 3.1 is refused.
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
    // Reading into locals leaves the members untouched while a field is out of range.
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
    // Merges size and kind for CheckCorner: an entry of 2 stays 2 as a radius and becomes -2 as a
    // chamfer.
    const double topValue = m_nTopKind == 0 ? m_dTop : -m_dTop;
    const double baseValue = m_nBaseKind == 0 ? m_dBase : -m_dBase;
    // Both calls receive both signed values, as the limit function takes the two corners together.
    // The top is tested first, and if it fails the base is not tested, so one message appears at a
    // time.
    if (!CheckCorner(2, IDC_TOP, topValue, topValue, baseValue, 50073, 50072) ||
        !CheckCorner(1, IDC_BASE, baseValue, topValue, baseValue, 50074, 50075))
        return;
    EndDialog(platform::IDOK);
}
