#include "machining/holes/ui/HelicalBorePages.h"

#include <cmath>
#include <cstdio>

#include "machining/framework/defaults/CTavDefaultsList.h"
#include "machining/framework/defaults/CTavHoleDefaults.h"
#include "machining/framework/ui/CMillRpmCalculatorDlg.h"
#include "machining/framework/ui/CRpmCalculatorDlg.h"
#include "machining/framework/ui/CSaveAsDefaultDlg.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/FieldEntry.h"
#include "tools/model/CToolData.h"
#include "machining/framework/kinds/OperationKind.h"
#include "machining/holes/ui/HolePictures.h"

namespace detail_helicalBorePages {

constexpr double kMax = 99999.999;
constexpr double kTol = 1e-05;
constexpr double kUnset = -999999.999;

bool IsEmpty(const platform::Dialog& d, int id)
{
    return d.GetDlgItemText(id).find_first_not_of(" \t") == std::string::npos;
}

// An empty return Z is "not set"; else -99999.999 to 99999.999.
bool ReadReturnZ(platform::Dialog& d, int id, double& value, bool rewrite)
{
    if (IsEmpty(d, id)) {
        value = kUnset;
        return true;
    }
    return platform::GetDlgItemDouble(d, id, value, -kMax, kMax, "Improper return Z value", false, 0.0, rewrite);
}

void ShowReturnZ(platform::Dialog& d, int id, double value, const char* format)
{
    if (std::fabs(value - kUnset) < kTol) {
        d.SetDlgItemText(id, "");
        return;
    }
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    d.SetDlgItemText(id, text);
}

bool CheckName(platform::Dialog& d, int id, std::string& name)
{
    name = d.GetDlgItemText(id);
    if (!name.empty())
        return true;
    platform::ShowFieldError(d, id, "Operation name not specified");
    return false;
}

std::string CheckedCaptions(const platform::Dialog& d, std::initializer_list<std::pair<int, const char*>> boxes)
{
    std::string text;
    for (const auto& [id, caption] : boxes)
        if (d.IsDlgButtonChecked(id) != 0)
            text += (text.empty() ? "" : ", ") + std::string(caption);
    return text;
}

}  // namespace detail_helicalBorePages

// ---- page 1 ---------------------------------------------------------------------------------

CMillHelicalBorePage1::CMillHelicalBorePage1() : platform::PropertyPage("Machining data")
{
    SetHelpContext(platform::kDialogHelpBase + 457);
    SetHighlightFocusedEdit(true);
    AddEdit(7262, "Operation name");
    AddEdit(7263, "Work surface Z");
    AddEdit(7264, "Bore depth");
    AddEdit(7265, "Bore diameter");
    // The hole type beside the process, with the picture of the type; the
    // allowances beside the compensation: the page fits a small screen.
    BeginRow();
    BeginGroup(6496, "Process");
    AddCheckBox(7269, "Rough");
    AddCheckBox(7270, "Finish");
    EndGroup();
    BeginGroup(7253, "Hole type");
    AddRadioButton(5418, "Blind", true);
    AddRadioButton(7254, "Through");
    EndGroup();
    using holes_ui::HoleField;
    holes_ui::AddHolePicture(*this, 7266, m_nPicture,
                             {{7263, HoleField::WorkFace}, {7264, HoleField::Depth}, {7265, HoleField::Diameter},
                              {7271, HoleField::SideAllowance}, {7272, HoleField::BottomAllowance},
                              {5086, HoleField::HelixAngle}, {5784, HoleField::ExitDistance},
                              {7268, HoleField::ReturnZ}});
    EndRow();
    BeginRow();
    BeginGroup(7257, "Allowance after roughing");
    AddEdit(7271, "Side");
    AddEdit(7272, "Bottom");
    EndGroup();
    BeginGroup(7255, "Output CRC command for ");
    AddCheckBox(6762, "Roughing");
    AddCheckBox(7252, "Finishing");
    EndGroup();
    EndRow();
    AddEdit(5086, "Helix angle");
    AddEdit(5784, "Exit distance");
    AddCheckBox(7281, "Do complete circular motion at final Z");
    AddEdit(7268, "Return to   Z");
    AddStatic(platform::IDC_STATIC, "after this operation");
    for (int id : {6496, 7253, 7257, 7255})
        SetControlTextColor(id, 0xFF0000);
    OnClicked(5418, [this] { SetHoleType(true); });
    OnClicked(7254, [this] { SetHoleType(false); });
    OnClicked(7269, [this] { OnRough(); });
    OnClicked(7270, [this] {
        m_bFinish = IsDlgButtonChecked(7270);
        EnableDlgItem(7252, m_bFinish != 0);
    });
    OnClicked(7281, [this] { m_bCompleteCircle = IsDlgButtonChecked(7281); });
}

void CMillHelicalBorePage1::SetHoleType(bool blind)
{
    m_nHoleType = blind ? 0 : 1;
    m_bBlind = blind ? 1 : 0;
    m_nPicture = blind ? holes_ui::holepic::kHelicalBlind : holes_ui::holepic::kHelicalThrough;
    holes_ui::SetHolePicture(*this, 7266, m_nPicture);
    CheckRadioButton(5418, 7254, blind ? 5418 : 7254);
    EnableDlgItem(7272, blind && m_bRough != 0);
    EnableDlgItem(5784, !blind);
    EnableDlgItem(7281, !blind);
}

void CMillHelicalBorePage1::OnRough()
{
    m_bRough = IsDlgButtonChecked(7269);
    EnableDlgItem(6762, m_bRough != 0);
    EnableDlgItem(7271, m_bRough != 0);
    EnableDlgItem(7272, m_bRough != 0 && m_bBlind != 0);
}

bool CMillHelicalBorePage1::OnInitDialog()
{
    SetDlgItemText(7262, m_strName);
    CheckDlgButton(7269, m_bRough);
    CheckDlgButton(7270, m_bFinish);
    CheckDlgButton(6762, m_bRoughingCrc);
    CheckDlgButton(7252, m_bFinishingCrc);
    CheckDlgButton(7281, m_bCompleteCircle);
    if (m_bRough == 0)
        for (int id : {6762, 7271, 7272})
            EnableDlgItem(id, false);
    if (m_bFinish == 0)
        EnableDlgItem(7252, false);
    return true;
}

bool CMillHelicalBorePage1::OnSetActive()
{
    SetHoleType(m_bBlind != 0);
    if (m_bRough == 0)
        EnableDlgItem(7272, false);
    auto show = [this](int id, double v) { platform::SetDlgItemDouble(*this, id, "%.5lf", v); };
    show(7263, m_dWorkFaceZ);
    show(7264, m_dBoreDepth);
    detail_helicalBorePages::ShowReturnZ(*this, 7268, m_dReturnZ, "%.5lf");
    show(7265, m_dBoreDiameter);
    show(7271, m_dSideAllowance);
    show(5784, m_dExitDistance);
    show(5086, m_dHelixAngle);
    show(7272, m_dBottomAllowance);
    return true;
}

void CMillHelicalBorePage1::ReadChecks()
{
    m_bFinish = IsDlgButtonChecked(7270);
    m_bRough = IsDlgButtonChecked(7269);
    m_bRoughingCrc = IsDlgButtonChecked(6762);
    m_bFinishingCrc = IsDlgButtonChecked(7252);
}

bool CMillHelicalBorePage1::OnKillActive()
{
    namespace d = detail_helicalBorePages;
    const char* bottomMessage =
        "Improper bottom allowance. It must be more than or equal to 0 and less than the bore depth.";
    if (!d::CheckName(*this, 7262, m_strName) || !d::ReadReturnZ(*this, 7268, m_dReturnZ, false) ||
        !platform::GetDlgItemDouble(*this, 7263, m_dWorkFaceZ, -d::kMax, d::kMax, "Improper work surface Z") ||
        !platform::GetDlgItemDouble(*this, 7265, m_dBoreDiameter, d::kTol, d::kMax,
                                    "Bore diameter must be more than 0.0.") ||
        !platform::GetDlgItemDouble(*this, 7272, m_dBottomAllowance, 0.0, m_dBoreDepth, bottomMessage))
        return false;
    const double w = m_dBoreDiameter - 2.0 * m_dSideAllowance;
    if (2.0 * m_dToolDiameter < w)
        platform::DoMessageBox("Tool diameter is less then the radius of the hole to be bored. Material will be "
                               "left over at the centre.",
                               platform::MB_OK);
    if (w <= m_dToolDiameter) {
        platform::DoMessageBox("Tool diameter must be less than (Bore - 2 x side allowance after roughing). "
                               "Selected tool may be too big for this bore or side allowance may be too high. ",
                               platform::MB_OK);
        return false;
    }
    ReadChecks();
    if (m_bRough == 0 && m_bFinish == 0) {
        platform::DoMessageBox("Both Roughing and Finishing cannot be turned OFF", platform::MB_OK);
        return false;
    }
    if (m_pTool == nullptr)
        return false;
    if (std::fabs(m_dReturnZ - d::kUnset) >= d::kTol && m_dReturnZ < m_dWorkFaceZ + m_pTool->dSafeHeight) {
        platform::ShowFieldError(*this, 7268,
                                 "Return to Z must be more than or equal to  (work surface Z + safe height).");
        return false;
    }
    return platform::GetDlgItemDouble(*this, 5784, m_dExitDistance, d::kTol, d::kMax,
                                      "Exit distance must be more than 0.0.") &&
           platform::GetDlgItemDouble(*this, 5086, m_dHelixAngle, d::kTol, 90.0 - d::kTol, "Invalid helix angle.") &&
           platform::GetDlgItemDouble(*this, 7271, m_dSideAllowance, 0.0, d::kMax,
                                      "Improper side allowance after roughing. Must be more than or equal to 0.0.") &&
           platform::GetDlgItemDouble(*this, 7264, m_dBoreDepth, d::kTol, d::kMax,
                                      "Hole depth must be more than 0.0") &&
           platform::GetDlgItemDouble(*this, 7272, m_dBottomAllowance, 0.0, m_dBoreDepth, bottomMessage);
}

// ---- page 2 ---------------------------------------------------------------------------------

CMillHelicalBorePage2::CMillHelicalBorePage2() : platform::PropertyPage("Parameters")
{
    SetHelpContext(platform::kDialogHelpBase + 458);
    SetHighlightFocusedEdit(true);
    // The rough and finish values stand in two columns, a row for each
    // quantity with its unit after the pair.
    BeginGroup(7259, "Cutting parameter");
    BeginGrid(4);
    AddStatic(platform::IDC_STATIC, "");
    AddStatic(platform::IDC_STATIC, "Rough");
    AddStatic(platform::IDC_STATIC, "Finish");
    AddStatic(platform::IDC_STATIC, "");
    AddStatic(platform::IDC_STATIC, "Cutting speed");
    AddEdit(5776);
    AddEdit(5791);
    AddStatic(7273, "m/min");
    AddStatic(platform::IDC_STATIC, "Feed rate");
    AddEdit(5787);
    AddEdit(5802);
    AddStatic(7274, "mm/tooth");
    EndGrid();
    AddButton(7267, "RPM Calculator");
    EndGroup();
    BeginGroup(7260, "Cutting direction");
    AddRadioButton(5820, "Up (conventional)  mill", true);
    AddRadioButton(5818, "Down (climb) mill");
    // Each direction's picture, the chosen one framed.
    BeginRow();
    holes_ui::AddHolePicture(*this, kUpMillPictureId, holes_ui::holepic::kUpMill, {}, QSize(120, 80), 5820);
    holes_ui::AddHolePicture(*this, kDownMillPictureId, holes_ui::holepic::kDownMill, {}, QSize(120, 80), 5818);
    EndRow();
    EndGroup();
    SetControlTextColor(7259, 0xFF0000);
    SetControlTextColor(7260, 0xFF0000);
    OnClicked(7267, [this] { RpmCalculator(); });
}

bool CMillHelicalBorePage2::OnInitDialog()
{
    SetDlgItemText(7273, platform::LoadString(m_nInch != 0 ? 25082 : 25081));
    SetDlgItemText(7274, platform::LoadString(m_nInch != 0 ? 25084 : 25083));
    if (m_nDirection == 0 || m_nDirection == 1)
        CheckRadioButton(5818, 5820, m_nDirection == 0 ? 5820 : 5818);
    return true;
}

bool CMillHelicalBorePage2::OnSetActive()
{
    const bool rough = m_pPage1 == nullptr || m_pPage1->m_bRough != 0;
    const bool finish = m_pPage1 == nullptr || m_pPage1->m_bFinish != 0;
    EnableDlgItem(5776, rough);
    EnableDlgItem(5787, rough);
    EnableDlgItem(5791, finish);
    EnableDlgItem(5802, finish);
    platform::SetDlgItemDouble(*this, 5776, "%.5lf", m_dRoughSpeed);
    platform::SetDlgItemDouble(*this, 5787, "%.5lf", m_dRoughFeed);
    platform::SetDlgItemDouble(*this, 5791, "%.5lf", m_dFinishSpeed);
    platform::SetDlgItemDouble(*this, 5802, "%.5lf", m_dFinishFeed);
    return true;
}

void CMillHelicalBorePage2::ReadControls()
{
    if (IsDlgButtonChecked(5820) != 0)
        m_nDirection = 0;
    else if (IsDlgButtonChecked(5818) != 0)
        m_nDirection = 1;
}

bool CMillHelicalBorePage2::OnKillActive()
{
    namespace d = detail_helicalBorePages;
    ReadControls();
    const char* feed = "Feed rate not specified or improper ";
    return platform::GetDlgItemDouble(*this, 5776, m_dRoughSpeed, d::kTol, d::kMax, "Improper rough cutting speed") &&
           platform::GetDlgItemDouble(*this, 5787, m_dRoughFeed, d::kTol, d::kMax, feed) &&
           platform::GetDlgItemDouble(*this, 5791, m_dFinishSpeed, d::kTol, d::kMax, "Improper finish cutting speed") &&
           platform::GetDlgItemDouble(*this, 5802, m_dFinishFeed, d::kTol, d::kMax, feed);
}

void CMillHelicalBorePage2::RpmCalculator()
{
    ReadControls();
    CMillRpmCalculatorDlg calculator(m_pTool, m_nInch, this);
    calculator.m_dCuttingSpeedRough = m_dRoughSpeed;
    calculator.m_dCuttingSpeedFinish = m_dFinishSpeed;
    calculator.m_dFeedXYRough = m_dRoughFeed;
    calculator.m_dFeedXYFinish = m_dFinishFeed;
    calculator.m_dFeedZRough = m_dFurtherFeed1;
    calculator.m_dFeedZFinish = m_dFurtherFeed2;
    calculator.m_nOperation = opkind::kHelicalBore;
    if ((runDialog ? runDialog(calculator) : calculator.DoModal()) != platform::IDOK)
        return;
    m_dRoughSpeed = calculator.m_dCuttingSpeedRough;
    m_dFinishSpeed = calculator.m_dCuttingSpeedFinish;
    m_dRoughFeed = calculator.m_dFeedXYRough;
    m_dFinishFeed = calculator.m_dFeedXYFinish;
    platform::SetDlgItemDouble(*this, 5776, "%.5lf", m_dRoughSpeed);
    platform::SetDlgItemDouble(*this, 5787, "%.5lf", m_dRoughFeed);
    platform::SetDlgItemDouble(*this, 5791, "%.5lf", m_dFinishSpeed);
    platform::SetDlgItemDouble(*this, 5802, "%.5lf", m_dFinishFeed);
}

// ---- sheet ----------------------------------------------------------------------------------

CHelicalBoreSheet::CHelicalBoreSheet(const std::string& caption, QWidget* parent)
    : platform::PropertySheet(caption, parent, true)
{
    SetHelpContext(platform::kDialogHelpBase + 457);
}

CHelicalBoreSheet::CHelicalBoreSheet(const std::string& caption, const CToolData* tool, int inch,
                                     CTavDefaults* defaults, int firstPage, QWidget* parent)
    : platform::PropertySheet(caption, parent, false), m_pTool(tool), m_pDefaults(defaults), m_nInch(inch),
      m_nFirstPage(firstPage)
{
    m_page1.m_pTool = tool;
    m_page2.m_pTool = tool;
    m_page2.m_nInch = inch;
    m_page2.m_pPage1 = &m_page1;
    AddPage(&m_page1);
    AddPage(&m_page2);
    AddPage(&m_advanced);
    AddPage(&m_locations);
    AddButtonBesideOk(6389, platform::LoadString(25110));
    SetStartPage(firstPage);
}

unsigned CHelicalBoreSheet::HelpContext() const
{
    return GetActiveIndex() == 0 ? 134225u : 134234u;
}

// ---- helical bore dialog ------------------------------------------------------------------

CHelicalBoreOperationDlg::CHelicalBoreOperationDlg(QWidget* parent) : platform::Dialog(parent, "Helical bore")
{
    SetHelpContext(platform::kDialogHelpBase + 454);
    AddEdit(6333, "Operation name");
    AddEdit(6334, "Work surface Z");
    AddEdit(6337, "Bore depth");
    AddEdit(6338, "Bore diameter");
    AddStatic(6496, "Process");
    AddCheckBox(5854, "Rough");
    AddCheckBox(5871, "Finish");
    AddStatic(7253, "Hole type");
    AddRadioButton(5418, "Blind", true);
    AddRadioButton(7254, "Through");
    AddStatic(7257, "Allowance after roughing");
    AddEdit(5980, "Side", 6445);
    AddEdit(5976, "Bottom", 6451);
    AddStatic(7255, "Output CRC command for ");
    AddCheckBox(6762, "Roughing");
    AddCheckBox(7252, "Finishing");
    AddEdit(5086, "Helix angle", 7256);
    AddEdit(5784, "Exit distance", 6428);
    AddEdit(5776, "Rough cutting speed");
    AddEdit(5787, "Rough feed rate");
    AddEdit(5791, "Finish cutting speed");
    AddEdit(5802, "Finish feed rate");
    AddRadioButton(5820, "Up (conventional)  mill", true);
    AddRadioButton(5818, "Down (climb) mill");
    AddOkCancel();
    OnClicked(5418, [this] { m_nHoleType = 0; EnableByType(); });
    OnClicked(7254, [this] { m_nHoleType = 1; EnableByType(); });
}

void CHelicalBoreOperationDlg::EnableByType()
{
    const bool through = m_nHoleType != 0;
    EnableDlgItem(5976, !through);
    EnableDlgItem(5784, through);
}

void CHelicalBoreOperationDlg::WriteControls()
{
    SetDlgItemText(6333, m_strName);
    for (auto [id, v] : {std::pair<int, double>{6334, m_dWorkFaceZ}, {6337, m_dBoreDepth}, {6338, m_dBoreDiameter},
                         {5980, m_dSideAllowance}, {5976, m_dBottomAllowance}, {5086, m_dHelixAngle},
                         {5784, m_dExitDistance}, {5776, m_dRoughSpeed}, {5787, m_dRoughFeed},
                         {5791, m_dFinishSpeed}, {5802, m_dFinishFeed}})
        platform::SetDlgItemDouble(*this, id, "%.5lf", v);
    CheckDlgButton(5854, m_bFirstProcess);
    CheckDlgButton(5871, m_bSecondProcess);
    CheckDlgButton(6762, m_bRoughingCrc);
    CheckDlgButton(7252, m_bFinishingCrc);
    if (m_nHoleType == 0 || m_nHoleType == 1)
        CheckRadioButton(5418, 7254, m_nHoleType == 0 ? 5418 : 7254);
    if (m_nDirection == 0 || m_nDirection == 1)
        CheckRadioButton(5818, 5820, m_nDirection == 0 ? 5820 : 5818);
}

void CHelicalBoreOperationDlg::ReadControls()
{
    m_strName = GetDlgItemText(6333);
    auto read = [this](int id, double& v) {
        if (IsDlgItemEnabled(id))
            v = std::atof(GetDlgItemText(id).c_str());
    };
    read(6334, m_dWorkFaceZ);
    read(6337, m_dBoreDepth);
    read(6338, m_dBoreDiameter);
    read(5980, m_dSideAllowance);
    read(5976, m_dBottomAllowance);
    read(5086, m_dHelixAngle);
    read(5784, m_dExitDistance);
    read(5776, m_dRoughSpeed);
    read(5787, m_dRoughFeed);
    read(5791, m_dFinishSpeed);
    read(5802, m_dFinishFeed);
    m_bFirstProcess = IsDlgButtonChecked(5854);
    m_bSecondProcess = IsDlgButtonChecked(5871);
    m_bRoughingCrc = IsDlgButtonChecked(6762);
    m_bFinishingCrc = IsDlgButtonChecked(7252);
    if (IsDlgButtonChecked(5418) != 0)
        m_nHoleType = 0;
    else if (IsDlgButtonChecked(7254) != 0)
        m_nHoleType = 1;
    if (IsDlgButtonChecked(5820) != 0)
        m_nDirection = 0;
    else if (IsDlgButtonChecked(5818) != 0)
        m_nDirection = 1;
}

bool CHelicalBoreOperationDlg::OnInitDialog()
{
    WriteControls();
    const bool through = m_nHoleType != 0;
    EnableDlgItem(5976, !through);
    EnableDlgItem(5784, through);
    return true;
}

void CHelicalBoreOperationDlg::OnOK()
{
    ReadControls();
    const double x = m_dBoreDiameter - 2.0 * m_dSideAllowance;
    if (x < m_dToolDiameter) {
        platform::DoMessageBox("Invalide bore diameter", platform::MB_OK);
        return;
    }
    if (x > 2.0 * m_dToolDiameter) {
        platform::DoMessageBox("Invalide Tool for operation", platform::MB_OK);
        return;
    }
    EndDialog(platform::IDOK);
}

void CHelicalBoreOperationDlg::SaveAsDefault(CTavDefaultsList& list)
{
    auto* record = dynamic_cast<CTavHelicalBoringDefaults*>(list.FindDefaults(97));
    if (record == nullptr)
        return;
    ReadControls();
    CSaveAsDefaultDlg confirm(this);
    confirm.AddRow(platform::LoadString(25746),
                   detail_helicalBorePages::CheckedCaptions(*this, {{5854, "Rough"}, {5871, "Finish"}}));
    confirm.AddRow(GetDlgItemText(7253), m_nHoleType == 0 ? "Blind" : (m_nHoleType == 1 ? "Through" : ""));
    confirm.AddRow(GetDlgItemText(7255),
                   detail_helicalBorePages::CheckedCaptions(*this, {{6762, "Roughing"}, {7252, "Finishing"}}));
    confirm.AddDoubleValue("Helix angle", m_dHelixAngle);
    confirm.AddDoubleValue("Exit distance", m_dExitDistance);
    confirm.AddDoubleValue(GetDlgItemText(7257) + "(" + "Side" + ")", m_dSideAllowance);
    confirm.AddDoubleValue(GetDlgItemText(7257) + "(" + "Bottom" + ")", m_dBottomAllowance);
    confirm.AddRow(platform::LoadString(25403),
                   m_nDirection == 0 ? platform::LoadString(25404)
                                     : (m_nDirection == 1 ? platform::LoadString(25405) : std::string()));
    if ((runDialog ? runDialog(confirm) : confirm.DoModal()) != platform::IDOK)
        return;
    // The record's fields in its stored order.
    int index = 0;
    for (int v : {m_bFirstProcess, m_bSecondProcess, m_nHoleType, m_bRoughingCrc, m_bFinishingCrc})
        record->SetInt(index++, v);
    for (double v : {m_dHelixAngle, m_dSideAllowance, m_dBottomAllowance, m_dExitDistance})
        record->SetDouble(index++, v);
    record->SetInt(index, m_nDirection);
}

// ---- back spotface and spotface ----------------------------------------------------------

CSpotfaceFormDlg::CSpotfaceFormDlg(const std::string& caption, const CToolData* tool, int inch,
                                   CTavDefaults* defaults, QWidget* parent)
    : platform::Dialog(parent, caption), m_pTool(tool), m_pDefaults(defaults), m_nInch(inch)
{
    SetHighlightFocusedEdit(true);
}

void CSpotfaceFormDlg::ConnectRpmCalculator(int speedId, int feedId, double& speed, double& feed)
{
    OnClicked(5552, [this, speedId, feedId, &speed, &feed] {
        if (m_pTool == nullptr)
            return;
        CRpmCalculatorDlg calculator(m_pTool, m_nInch, this);
        calculator.m_dCuttingSpeed = std::atof(GetDlgItemText(speedId).c_str());
        calculator.m_dFeedPerRev = std::atof(GetDlgItemText(feedId).c_str());
        if (Run(calculator) != platform::IDOK)
            return;
        speed = calculator.m_dCuttingSpeed;
        feed = calculator.m_dFeedPerRev;
        platform::SetDlgItemDouble(*this, speedId, "%.5lf", speed);
        platform::SetDlgItemDouble(*this, feedId, "%.5lf", feed);
    });
}

CBackSpotfaceOperationDlg::CBackSpotfaceOperationDlg(const CToolData* tool, int inch, CTavDefaults* defaults,
                                                     QWidget* parent)
    : CSpotfaceFormDlg("Back spotface", tool, inch, defaults, parent)
{
    SetHelpContext(platform::kDialogHelpBase + 3196);
    using holes_ui::HoleField;
    holes_ui::AddHolePicture(*this, kPictureId, holes_ui::holepic::kBackSpotface,
                             {{6347, HoleField::WorkFace}, {6352, HoleField::Depth}, {6354, HoleField::LateralShift},
                              {7120, HoleField::BackSurface}, {6350, HoleField::ReturnZ}});
    AddEdit(6345, "Operation name");
    AddEdit(6347, "Work surface Z");
    AddEdit(6352, "Hole depth");
    AddEdit(6354, "Lateral shift for entry / exit");
    AddEdit(7120, "Distance to back surface");
    AddEdit(6356, "Dwell at bottom");
    BeginRow();
    AddRadioButton(5422, "seconds", true);
    AddRadioButton(5435, "spindle rotations");
    EndRow();
    BeginRow();
    AddEdit(6357, "Cutting speed");
    AddStatic(6358, "m/min");
    EndRow();
    BeginRow();
    AddEdit(6359, "Feed rate");
    AddStatic(6360, "mm/rev");
    EndRow();
    AddButton(5552, "RPM calculator");
    AddEdit(6350, "Return to  Z");
    AddOkCancel();
    OnClicked(5422, [this] { m_nDwellUnit = 0; });
    OnClicked(5435, [this] { m_nDwellUnit = 1; });
    ConnectRpmCalculator(6357, 6359, m_dCuttingSpeed, m_dFeedRate);
}

bool CBackSpotfaceOperationDlg::OnInitDialog()
{
    SetDlgItemText(6360, platform::LoadString(m_nInch != 0 ? 25191 : 25190));
    SetDlgItemText(6358, platform::LoadString(m_nInch != 0 ? 25082 : 25081));
    SetDlgItemText(6345, m_strName);
    for (auto [id, v] : {std::pair<int, double>{6347, m_dWorkFaceZ}, {6352, m_dHoleDepth}, {6354, m_dLateralShift},
                         {6356, m_dDwell}, {6357, m_dCuttingSpeed}, {6359, m_dFeedRate}})
        platform::SetDlgItemDouble(*this, id, "%.5lf", v);
    CheckRadioButton(5422, 5435, m_nDwellUnit == 1 ? 5435 : 5422);
    detail_helicalBorePages::ShowReturnZ(*this, 6350, m_dReturnZ, "%.4lf");
    return true;
}

void CBackSpotfaceOperationDlg::OnOK()
{
    namespace d = detail_helicalBorePages;
    const double M = d::kMax;
    if (!d::CheckName(*this, 6345, m_strName) || !d::ReadReturnZ(*this, 6350, m_dReturnZ, false) ||
        !platform::GetDlgItemDouble(*this, 6347, m_dWorkFaceZ, -M, M, "Improper work surface Z") ||
        !platform::GetDlgItemDouble(*this, 6352, m_dHoleDepth, d::kTol, M, "Hole depth must be more than 0.0") ||
        !platform::GetDlgItemDouble(*this, 6354, m_dLateralShift, 0.0, M,
                                    "Lateral shift must be  more than or equal to 0.0.") ||
        !platform::GetDlgItemDouble(*this, 6356, m_dDwell, 0.0, M, "Dwell at bottom must be more than or equal to 0.0") ||
        !platform::GetDlgItemDouble(*this, 6357, m_dCuttingSpeed, d::kTol, M, "Cutting speed must be more than 0.0") ||
        !platform::GetDlgItemDouble(*this, 6359, m_dFeedRate, d::kTol, M, "Feed rate must be more than 0.0"))
        return;
    if (std::fabs(m_dReturnZ - d::kUnset) >= d::kTol && m_dReturnZ < m_dWorkFaceZ) {
        platform::ShowFieldError(*this, 6350, "Return Z must be more than or equal to Work surface Z");
        return;
    }
    m_nDwellUnit = IsDlgButtonChecked(5435) != 0 ? 1 : 0;
    EndDialog(platform::IDOK);
}

void CBackSpotfaceOperationDlg::SaveAsDefault()
{
    auto* record = dynamic_cast<CTavBackSpotFaceDefaults*>(m_pDefaults);
    if (record == nullptr)
        return;
    m_dLateralShift = std::atof(GetDlgItemText(6354).c_str());
    m_dDwell = std::atof(GetDlgItemText(6356).c_str());
    m_nDwellUnit = IsDlgButtonChecked(5435) != 0 ? 1 : 0;
    CSaveAsDefaultDlg confirm(this);
    confirm.AddDoubleValue("Lateral shift for entry / exit", m_dLateralShift);
    confirm.AddDoubleValue("Dwell at bottom", m_dDwell);
    confirm.AddRow(platform::LoadString(25426), m_nDwellUnit == 1 ? "spindle rotations" : "seconds");
    if (Run(confirm) != platform::IDOK)
        return;
    record->SetDouble(0, m_dDwell);
    record->SetDouble(1, m_dLateralShift);
    record->SetInt(2, m_nDwellUnit);
}

CSpotfaceOperationDlg::CSpotfaceOperationDlg(const CToolData* tool, int inch, CTavDefaults* defaults,
                                             QWidget* parent)
    : CSpotfaceFormDlg("Spotface", tool, inch, defaults, parent)
{
    SetHelpContext(platform::kDialogHelpBase + 3200);
    using holes_ui::HoleField;
    holes_ui::AddHolePicture(*this, kPictureId, holes_ui::holepic::kSpotface,
                             {{6334, HoleField::WorkFace}, {6337, HoleField::Depth}, {6338, HoleField::Diameter},
                              {6336, HoleField::ReturnZ}});
    AddEdit(6333, "Operation name");
    AddEdit(6334, "Work surface Z");
    AddEdit(6337, "Spotface depth");
    AddEdit(6338, "Spotface diameter");
    BeginRow();
    AddEdit(6340, "Cutting speed");
    AddStatic(6339, "m/min");
    EndRow();
    BeginRow();
    AddEdit(6342, "Feed rate");
    AddStatic(6341, "mm/rev");
    EndRow();
    AddButton(5552, "RPM calculator");
    AddEdit(6336, "Return to       Z");
    AddOkCancel();
    ConnectRpmCalculator(6340, 6342, m_dCuttingSpeed, m_dFeedRate);
}

bool CSpotfaceOperationDlg::OnInitDialog()
{
    SetDlgItemText(6339, platform::LoadString(m_nInch != 0 ? 25082 : 25081));
    SetDlgItemText(6341, platform::LoadString(m_nInch != 0 ? 25191 : 25190));
    SetDlgItemText(6333, m_strName);
    for (auto [id, v] : {std::pair<int, double>{6334, m_dWorkFaceZ}, {6337, m_dDepth}, {6338, m_dDiameter},
                         {6340, m_dCuttingSpeed}, {6342, m_dFeedRate}})
        platform::SetDlgItemDouble(*this, id, "%.5lf", v);
    detail_helicalBorePages::ShowReturnZ(*this, 6336, m_dReturnZ, "%.4lf");
    return true;
}

void CSpotfaceOperationDlg::OnOK()
{
    namespace d = detail_helicalBorePages;
    const double M = d::kMax;
    const char* diameterMessage = "Tool diameter is more than the specified spotface diameter";
    m_strName = GetDlgItemText(6333);
    if (m_strName.empty()) {
        platform::ShowFieldErrorWithHelp(*this, 6333, platform::LoadString(40161), 40161);
        return;
    }
    if (!d::ReadReturnZ(*this, 6336, m_dReturnZ, false) ||
        !platform::GetDlgItemDouble(*this, 6334, m_dWorkFaceZ, -M, M, "Improper work surface Z") ||
        !platform::GetDlgItemDouble(*this, 6337, m_dDepth, 0.0, M, "Improper spot face depth. Must be more than 0.0") ||
        !platform::GetDlgItemDouble(*this, 6338, m_dDiameter, 0.0, M, diameterMessage) ||
        !platform::GetDlgItemDouble(*this, 6340, m_dCuttingSpeed, d::kTol, M, "Cutting speed must be more than 0.0") ||
        !platform::GetDlgItemDouble(*this, 6342, m_dFeedRate, d::kTol, M, "Feed rate must be more than 0.0"))
        return;
    const double safe = m_pTool != nullptr ? m_pTool->dSafeHeight : 0.0;
    if (std::fabs(m_dReturnZ - d::kUnset) >= d::kTol && m_dReturnZ < m_dWorkFaceZ + safe) {
        platform::ShowFieldError(*this, 6336, "Return Z must be more than or equal to Work surface Z");
        return;
    }
    if (m_pTool != nullptr && m_pTool->GetDiameter() > m_dDiameter) {
        platform::ShowFieldError(*this, 6338, diameterMessage);
        return;
    }
    EndDialog(platform::IDOK);
}

// ---- pocket mill -----------------------------------------------------------------------------

CPocketMillDlg::CPocketMillDlg(QWidget* parent) : platform::Dialog(parent, "Pocket mill")
{
    SetHelpContext(platform::kDialogHelpBase + 456);
    AddCheckBox(6762, "Do you want to specify islands ?");
    AddCheckBox(7258, "Select islands automatically");
    AddOkCancel();
    OnClicked(6762, [this] {
        m_bSpecifyIslands = IsDlgButtonChecked(6762);
        EnableDlgItem(7258, m_bSpecifyIslands != 0);
    });
}

bool CPocketMillDlg::OnInitDialog()
{
    CheckDlgButton(6762, m_bSpecifyIslands);
    CheckDlgButton(7258, m_bSelectAutomatically);
    EnableDlgItem(7258, false);
    return true;
}

void CPocketMillDlg::OnOK()
{
    m_bSpecifyIslands = IsDlgButtonChecked(6762);
    m_bSelectAutomatically = IsDlgButtonChecked(7258);
    EndDialog(platform::IDOK);
}
