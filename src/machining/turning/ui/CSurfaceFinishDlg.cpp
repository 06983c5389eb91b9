/*
 * Converts between a surface roughness and a feed rate, using the roughness rows of one unit
 * system and the nose radius of the tool. Leaving the roughness field recalculates the feed, and
 * leaving the feed field looks up the roughness and then recalculates the feed from it. A preset
 * button sets a fixed roughness and goes the same way to a feed. The members mirror the two
 * fields, and OK reads both fields once more before it closes. RunSurfaceFinishButton wraps the
 * dialog for an owner that has a feed field of its own.
 */
#include "machining/turning/ui/CSurfaceFinishDlg.h"

#include <cstdio>

#include "machining/framework/operations/SurfaceFinishClass.h"
#include "machining/turning/SurfaceFinishFeed.h"
#include "machining/turning/ui/TurningPictures.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/FieldEntry.h"

#include <QRadioButton>

namespace detail_CSurfaceFinishDlg {

// These three arrays share one index, which is also the number kept in m_nPreset, so their order
// must stay the same.
const int kPresets[] = {6588, 6589, 6590};
const double kMetricRa[] = {0.99, 4.4, 8.8};
const double kInchRa[] = {38.8, 173.0, 346.0};

// The function-local static is built on the first call, and both the setter and
// RunSurfaceFinishButton reach the same object through the returned reference.
std::function<int(CSurfaceFinishDlg&)>& Runner()
{
    static std::function<int(CSurfaceFinishDlg&)> runner;
    return runner;
}

std::string FormatValue(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace detail_CSurfaceFinishDlg

using detail_CSurfaceFinishDlg::FormatValue;
using detail_CSurfaceFinishDlg::kPresets;
using detail_CSurfaceFinishDlg::kMetricRa;
using detail_CSurfaceFinishDlg::kInchRa;
using detail_CSurfaceFinishDlg::Runner;

CSurfaceFinishDlg::CSurfaceFinishDlg(const CToolData* tool, int inchUnits, QWidget* parent)
    : platform::Dialog(parent), tool_(tool), inchUnits_(inchUnits)
{
    SetHelpContext(platform::kDialogHelpBase + 3106);
    setWindowTitle("Surface finish");
    // The unit system is settled here for the life of the dialog; SetRows can still replace the
    // rows before it runs.
    rows_ = inchUnits != 0 ? CSurfaceFinishINCHTable().Rows() : CSurfaceFinishMMTable().Rows();
    BeginRow();
    AddEdit(6585, "Surface finish ( Ra )");
    AddStatic(6586, "microns");
    EndRow();
    BeginRow();
    // Each preset beside its surface symbol, from the widest finish to the narrowest.
    for (int i = 0; i < 3; ++i) {
        QRadioButton* preset = AddRadioButton(kPresets[i], "", i == 0);
        preset->setIcon(turning_ui::PictureIcon(1143 + i));
        preset->setIconSize(QSize(32, 24));
    }
    EndRow();
    BeginRow();
    AddEdit(6021, "Calculated feed rate");
    AddStatic(6524, platform::LoadString(inchUnits != 0 ? 25191 : 25190));
    EndRow();
    AddOkCancel("OK", "Cancel");
    AddHelpButton(6591);
    // Recalculating on loss of focus, not on each keystroke, keeps half-typed numbers from
    // rewriting the other field.
    OnKillFocus(6585, [this] { UpdateFeedFromRoughness(); });
    OnKillFocus(6021, [this] { UpdateRoughnessFromFeed(); });
    for (int i = 0; i < 3; ++i)
        OnClicked(kPresets[i], [this, i] { SelectPreset(i); });
}

bool CSurfaceFinishDlg::OnInitDialog()
{
    const bool result = platform::Dialog::OnInitDialog();
    // Both fields must be filled before the update, which reads the feed back from its field. With
    // a tool and a matching row the feed decides, and the roughness passed in is replaced by the
    // tabulated one.
    SetDlgItemText(6585, FormatValue("%.3lf", m_dRoughness));
    SetDlgItemText(6021, FormatValue("%.4lf", m_dFeed));
    UpdateRoughnessFromFeed();
    return result;
}

void CSurfaceFinishDlg::UpdateFeedFromRoughness()
{
    double ra = m_dRoughness;
    if (!platform::GetDlgItemDouble(*this, 6585, ra, 1e-05, 99999.999, std::string())) {
        SetDlgItemText(6021, "");
        return;
    }
    m_dRoughness = ra;
    if (tool_ == nullptr)
        return;
    const double r = SurfaceFinishNoseRadius(tool_);
    double rmax = 0.0;
    // Without a matching row or a usable nose radius the old feed stays. The negated comparison
    // also catches a radius that is not a number.
    if (FindNearestRoughness(rows_, ra, true, rmax) == 0 || !(r > 1e-05))
        return;
    m_dFeed = FeedFromRmax(r, rmax);
    // A class outside 0 to 2 matches none of the three buttons.
    m_nPreset = GetSurfaceFinishClass(inchUnits_ != 0 ? 1 : 0, ra);
    for (int i = 0; i < 3; ++i)
        CheckDlgButton(kPresets[i], i == m_nPreset ? 1 : 0);
    SetDlgItemText(6021, FormatValue("%.4lf", m_dFeed));
}

void CSurfaceFinishDlg::UpdateRoughnessFromFeed()
{
    double feed = m_dFeed;
    if (!platform::GetDlgItemDouble(*this, 6021, feed, 0.0, 99999.999, std::string())) {
        SetDlgItemText(6585, "");
        return;
    }
    m_dFeed = feed;
    if (tool_ == nullptr)
        return;
    const double r = SurfaceFinishNoseRadius(tool_);
    double ra = 0.0;
    if (FindNearestRoughness(rows_, EstimatedRmax(feed, r), false, ra) == 0)
        return;
    // Rounded to the three decimals the field shows, so the member and the text agree.
    m_dRoughness = RoundToDecimals(ra, 3);
    m_nPreset = GetSurfaceFinishClass(inchUnits_ != 0 ? 1 : 0, m_dRoughness);
    for (int i = 0; i < 3; ++i)
        CheckDlgButton(kPresets[i], i == m_nPreset ? 1 : 0);
    SetDlgItemText(6585, FormatValue("%.3lf", m_dRoughness));
    // Reads the roughness just written, so the typed feed is replaced by the feed belonging to the
    // tabulated row. It does not call back here, so the two updates cannot loop.
    UpdateFeedFromRoughness();
}

void CSurfaceFinishDlg::SelectPreset(int index)
{
    m_nPreset = index;
    const double ra = inchUnits_ != 0 ? kInchRa[index] : kMetricRa[index];
    m_dRoughness = ra;
    const double r = SurfaceFinishNoseRadius(tool_);
    double rmax = 0.0;
    // With no matching row both fields keep their text.
    if (FindNearestRoughness(rows_, ra, true, rmax) == 0)
        return;
    SetDlgItemText(6585, FormatValue("%.3lf", ra));
    if (r > 1e-05) {
        m_dFeed = FeedFromRmax(r, rmax);
        SetDlgItemText(6021, FormatValue("%.3lf", m_dFeed));
    }
}

void CSurfaceFinishDlg::OnOK()
{
    // Both values go through locals, so a refused field leaves the two members as they were.
    double ra = m_dRoughness;
    if (!platform::GetDlgItemDoubleId(*this, 6585, ra, 1e-05, 99999.999, 40536))
        return;
    double feed = m_dFeed;
    if (!platform::GetDlgItemDouble(*this, 6021, feed, 0.0, 99999.999, std::string()))
        return;
    m_dRoughness = ra;
    m_dFeed = feed;
    platform::Dialog::OnOK();
}

void SetSurfaceFinishDialogRunner(std::function<int(CSurfaceFinishDlg&)> runner)
{
    Runner() = std::move(runner);
}

void RunSurfaceFinishButton(platform::Dialog& owner, int feedField, const CToolData* tool,
                            int inchUnits, double& roughness)
{
    // The result is not checked, so the dialog also opens when the owner's field holds no usable
    // feed.
    double feed = 0.0;
    platform::GetDlgItemDouble(owner, feedField, feed, 1e-05, 99999.999, std::string());
    CSurfaceFinishDlg dialog(tool, inchUnits, &owner);
    dialog.m_dFeed = feed;
    dialog.m_dRoughness = roughness;
    // An installed runner takes the place of the modal run; any answer but OK leaves the owner's
    // field and the roughness alone.
    const int result = Runner() ? Runner()(dialog) : dialog.DoModal();
    if (result != platform::IDOK)
        return;
    roughness = dialog.m_dRoughness;
    owner.SetDlgItemText(feedField, FormatValue("%.4lf", dialog.m_dFeed));
}
