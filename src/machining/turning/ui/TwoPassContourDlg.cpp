/*
 * Builds and runs the part of a turning dialog that deals with a roughing and a finishing pass.
 * Values travel from the operation into the members through ReadPassValues, from the members to
 * the switches through InitPassControls, and back to the operation through WritePassValues.
 * ReadSpeedsAndFeeds brings the typed speeds and feeds into those members. The two on/off members
 * are the shared state: they decide which fields are enabled, which process code is stored,
 * whether the blank is checked and what the process text says. The controls must be added before
 * they are connected or initialised.
 */
#include "machining/turning/ui/TwoPassContourDlg.h"

#include "machining/turning/CMachContourZeza.h"
#include "machining/turning/ui/CSurfaceFinishDlg.h"
#include "machining/turning/ui/TurningPictures.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/FieldEntry.h"

// The base class is constructed before ids_ is copied, so nothing run by the base constructor may
// depend on the control ids.
TwoPassContourDlg::TwoPassContourDlg(const PassIds& ids, CMachContourZeza* operation,
                                     CToolData* tool, int inchUnits, CTavDefaults* defaults,
                                     int commandId, CContour* blank, CContour* partSection,
                                     int editing, QWidget* parent)
    : ContourFamilyDlg(operation, tool, inchUnits, defaults, commandId, blank, partSection, editing,
                       parent),
      ids_(ids)
{
}

void TwoPassContourDlg::AddProcessRow()
{
    BeginRow();
    AddStatic(6496, "Process");
    AddCheckBox(ids_.roughingCheck, "Roughing");
    AddCheckBox(ids_.finishingCheck, "Finishing");
    EndRow();
}

void TwoPassContourDlg::AddPassGroups()
{
    // All the id parameters are plain ints, with the button between the feed and its unit label,
    // so swapped arguments still compile. The unit labels start empty and get their text in
    // InitPassControls.
    const auto group = [this](int groupId, const char* title, int speed, int speedUnit, int feed,
                              int button, int feedUnit) {
        BeginGroup(groupId, title);
        BeginRow();
        AddEdit(speed, "Cutting speed");
        AddStatic(speedUnit, "");
        EndRow();
        BeginRow();
        AddEdit(feed, "Feed rate");
        turning_ui::AddSurfaceFinishButton(*this, button);
        AddStatic(feedUnit, "");
        EndRow();
        EndGroup();
    };
    group(6346, "Roughing parameters", ids_.roughSpeed, ids_.roughSpeedUnit, ids_.roughFeed, 6567,
          ids_.roughFeedUnit);
    group(6348, "Finishing parameters", ids_.finishSpeed, ids_.finishSpeedUnit, ids_.finishFeed, 6594,
          ids_.finishFeedUnit);
}

void TwoPassContourDlg::ConnectPassControls()
{
    OnClicked(ids_.roughingCheck, [this] {
        // The member is refreshed first because EnableRoughing looks at the member, not at the
        // check box.
        m_nRoughingOn = IsDlgButtonChecked(ids_.roughingCheck);
        EnableRoughing();
    });
    OnClicked(ids_.finishingCheck, [this] {
        m_nFinishingOn = IsDlgButtonChecked(ids_.finishingCheck);
        EnableFinishing();
    });
    OnClicked(6567, [this] {
        RunSurfaceFinishButton(*this, ids_.roughFeed, tool_, inchUnits_, m_dRoughSurfaceFinish);
    });
    OnClicked(6594, [this] {
        RunSurfaceFinishButton(*this, ids_.finishFeed, tool_, inchUnits_, m_dFinishSurfaceFinish);
    });
}

void TwoPassContourDlg::InitPassControls()
{
    CheckDlgButton(ids_.roughingCheck, turning_ui::Checked(m_nRoughingOn));
    CheckDlgButton(ids_.finishingCheck, turning_ui::Checked(m_nFinishingOn));
    turning_ui::SetSpeedAndFeedUnits(*this, inchUnits_, ids_.roughSpeedUnit, ids_.roughFeedUnit);
    turning_ui::SetSpeedAndFeedUnits(*this, inchUnits_, ids_.finishSpeedUnit, ids_.finishFeedUnit);
    const int groups[] = {6346, 6348};
    turning_ui::ColourGroupTitles(*this, groups, 2);
    // Only a switched-off pass is handled here; the fields of a switched-on pass keep the state
    // they already have. The members must hold the operation's values by now.
    if (m_nFinishingOn == 0) EnableFinishing();
    if (m_nRoughingOn == 0) EnableRoughing();
}

void TwoPassContourDlg::EnableRoughing()
{
    EnableDlgItem(ids_.roughSpeed, m_nRoughingOn != 0);
    EnableDlgItem(ids_.roughFeed, m_nRoughingOn != 0);
}

void TwoPassContourDlg::EnableFinishing()
{
    for (int id : ids_.compensation) EnableDlgItem(id, m_nFinishingOn != 0);
    EnableDlgItem(ids_.finishFeed, m_nFinishingOn != 0);
    EnableDlgItem(ids_.finishSpeed, m_nFinishingOn != 0);
}

void TwoPassContourDlg::ReadPassValues(const CMachContourZeza& op)
{
    m_dFinishCuttingSpeed = op.m_dFinishCuttingSpeed;
    m_dRoughCuttingSpeed = op.m_dRoughCuttingSpeed;
    m_dDepthOfCut = op.m_dDepthOfCut;
    m_dFinishFeedRate = op.m_dFinishFeedRate;
    m_dRoughFeedRate = op.m_dRoughFeedRate;
    // The operation stores one process code, which is split here into the two switches;
    // WritePassValues joins them again.
    turning_ui::PassesOfProcess(op.m_nProcess, m_nRoughingOn, m_nFinishingOn);
    m_dRoughSurfaceFinish = op.m_dRoughSurfaceFinish;
    m_dFinishSurfaceFinish = op.m_dFinishSurfaceFinish;
}

void TwoPassContourDlg::WritePassValues(CMachContourZeza& op) const
{
    op.m_dFinishCuttingSpeed = m_dFinishCuttingSpeed;
    op.m_dRoughCuttingSpeed = m_dRoughCuttingSpeed;
    op.m_dDepthOfCut = m_dDepthOfCut;
    op.m_dFinishFeedRate = m_dFinishFeedRate;
    op.m_dRoughFeedRate = m_dRoughFeedRate;
    // The operation's current code is passed in as well, so it is read before the assignment
    // replaces it.
    op.m_nProcess = turning_ui::ProcessOfPasses(m_nRoughingOn, m_nFinishingOn, op.m_nProcess);
    op.m_dRoughSurfaceFinish = m_dRoughSurfaceFinish;
    op.m_dFinishSurfaceFinish = m_dFinishSurfaceFinish;
}

// All four fields are read into locals and stored together at the end. If the roughing speed is
// accepted but the finishing speed is refused, no member changes. The fields of a switched-off
// pass are read too.
bool TwoPassContourDlg::ReadSpeedsAndFeeds()
{
    const double tolerance = turning_ui::GeometryTolerance(inchUnits_);
    const double maxField = turning_ui::kMaxField;
    double roughSpeed = m_dRoughCuttingSpeed, roughFeed = m_dRoughFeedRate;
    double finishSpeed = m_dFinishCuttingSpeed, finishFeed = m_dFinishFeedRate;
    if (!platform::GetDlgItemDoubleId(*this, ids_.roughSpeed, roughSpeed, tolerance, maxField, 40325))
        return false;
    if (!platform::GetDlgItemDoubleId(*this, ids_.roughFeed, roughFeed, tolerance, maxField, 40419))
        return false;
    if (!platform::GetDlgItemDoubleId(*this, ids_.finishSpeed, finishSpeed, tolerance, maxField, 40327))
        return false;
    if (!platform::GetDlgItemDoubleId(*this, ids_.finishFeed, finishFeed, tolerance, maxField, 40419))
        return false;
    m_dRoughCuttingSpeed = roughSpeed;
    m_dRoughFeedRate = roughFeed;
    m_dFinishCuttingSpeed = finishSpeed;
    m_dFinishFeedRate = finishFeed;
    return true;
}

bool TwoPassContourDlg::RawMaterialCarriesAllowances(CMachContourZeza& check)
{
    // With roughing off the blank is not examined at all, and the answer is true.
    if (m_nRoughingOn == 0 || BlankCarriesAllowances(check)) return true;
    ReportAllowancesWithoutRawMaterial(check);
    return false;
}

std::string TwoPassContourDlg::ProcessText(bool finishingFirst) const
{
    const std::string roughing = m_nRoughingOn != 0 ? GetDlgItemText(ids_.roughingCheck) : "";
    const std::string finishing = m_nFinishingOn != 0 ? GetDlgItemText(ids_.finishingCheck) : "";
    const std::string& first = finishingFirst ? finishing : roughing;
    const std::string& second = finishingFirst ? roughing : finishing;
    // The separator appears only when both names are present. With both passes on and
    // finishingFirst true the result is "Finishing, Roughing"; with roughing alone it is
    // "Roughing", and with neither it is empty.
    return first.empty() ? second : (second.empty() ? first : first + ", " + second);
}
