/*
 * Edits the settings that the lathe hole sheets keep apart from their main page. The opener sets
 * the public members before the page opens; OnInitDialog hides the fields that don't apply, Fill
 * copies members to controls, and OnKillActive checks the controls and copies them back. The
 * approach choice and the no-cycle flag are also stored at the moment of the click.
 */
#include "machining/holes/ui/CZezaAdvanceHolePage.h"

#include "machining/holes/ui/HolePictures.h"
#include "platform/base/Folders.h"
#include "platform/base/StringTable.h"
#include "platform/ui/ClipControl.h"
#include "platform/ui/FieldEntry.h"

CZezaAdvanceHolePage::CZezaAdvanceHolePage() : platform::PropertyPage("Advanced settings")
{
    SetHelpContext(platform::kDialogHelpBase + 3162);
    SetHighlightFocusedEdit(true);
    BeginGroup(kApproachGroupId, "Tool approach to operation");
    AddRadioButton(6353, "Direct", true);
    AddRadioButton(5431, "Via clearance OD + Clearance Z");
    // The callback paints the still picture, so the control can draw one without knowing about
    // hole pictures.
    AddControl(kClipId, new platform::ClipControl(
                            [](QPainter& painter, const QRect& area, int bitmapId) {
                                holes_ui::PaintHolePicture(painter, area, bitmapId);
                            },
                            QSize(320, 160)));
    EndGroup();
    AddEdit(6112, "Limiting spindle speed");
    AddEdit(6243, "Retract after peck");
    BeginRow();
    AddEdit(6089, "Reduce peck depth after each peck by");
    AddStatic(6090, "X  peck depth");
    EndRow();
    AddCheckBox(6708, "Do not output as cycle  ");
    SetControlTextColor(kApproachGroupId, platform::RGB(0, 0, 255));
    OnClicked(6353, [this] {
        m_nApproachMode = 0;
        ShowApproachClip();
    });
    OnClicked(5431, [this] {
        m_nApproachMode = 1;
        ShowApproachClip();
    });
    OnClicked(6708, [this] { m_bNoCycle = IsDlgButtonChecked(6708) ? 1 : 0; });
}

bool CZezaAdvanceHolePage::OnInitDialog()
{
    // Peck drilling shows both the retract and the reduction, deep drilling the reduction alone,
    // other kinds neither. 6090 is the text after field 6089 and must appear and vanish with it.
    ShowDlgItem(6243, m_bPeckFields != 0);
    const bool reduction = m_bPeckFields != 0 || m_bReductionField != 0;
    ShowDlgItem(6089, reduction);
    ShowDlgItem(6090, reduction);
    // The folder has to be known before ShowApproachClip builds the clip's path.
    if (m_strProgramFolder.empty())
        platform::GetAppDirectory(m_strProgramFolder);
    ShowApproachClip();
    Fill();
    return true;
}

bool CZezaAdvanceHolePage::OnSetActive()
{
    Fill();
    return true;
}

void CZezaAdvanceHolePage::ShowApproachClip()
{
    auto* control = dynamic_cast<platform::ClipControl*>(GetDlgItem(kClipId));
    if (control == nullptr)
        return;
    // The clip's name is a string of the program; without the clip file the
    // still of the same approach is drawn in its place.
    control->Close();
    namespace pic = holes_ui::holepic;
    // The test follows Close, so an unknown mode leaves no clip of the former mode running.
    if (m_nApproachMode != 0 && m_nApproachMode != 1)
        return;
    // One number serves twice: as the string id of the clip's name and as the id of the still
    // picture.
    const int clip = m_nApproachMode == 0 ? pic::kApproachDirect : pic::kApproachClearance;
    control->Show(platform::ClipFile(m_strProgramFolder, platform::LoadString(static_cast<unsigned>(clip))), clip);
}

// Hidden peck fields are not written. A mode other than 0 or 1 leaves the radio buttons as they
// are.
void CZezaAdvanceHolePage::Fill()
{
    if (m_bPeckFields != 0) {
        platform::SetDlgItemDouble(*this, 6089, "%.5lf", m_dPeckReduction);
        platform::SetDlgItemDouble(*this, 6243, "%.5lf", m_dRetractAfterPeck);
    } else if (m_bReductionField != 0) {
        platform::SetDlgItemDouble(*this, 6089, "%.5lf", m_dPeckReduction);
    }
    platform::SetDlgItemDouble(*this, 6112, "%.5lf", m_dSpindleSpeedLimit);
    if (m_nApproachMode == 0 || m_nApproachMode == 1)
        CheckRadioButton(6353, 5431, m_nApproachMode == 0 ? 6353 : 5431);
    CheckDlgButton(6708, m_bNoCycle != 0 ? platform::BST_CHECKED : platform::BST_UNCHECKED);
}

// Fields that don't apply are skipped, because a retract left at its default of 0.0 would fail the
// lower limit of 1e-05. The reduction is a share of the peck depth, hence the range 0 to 1.
bool CZezaAdvanceHolePage::ReadPeckFields()
{
    const double kMax = 99999.999;
    if (m_bPeckFields != 0 || m_bReductionField != 0) {
        if (!platform::GetDlgItemDouble(*this, 6089, m_dPeckReduction, 0.0, 1.0,
                                        "Value must be between 0 and  1.0"))
            return false;
    }
    return m_bPeckFields == 0 ||
           platform::GetDlgItemDouble(*this, 6243, m_dRetractAfterPeck, 1e-05, kMax,
                                      "Retract height must be more than 0.0.");
}

// Stops at the first bad field, so one message appears at a time and the page stays open. The
// approach mode isn't read here, as its click handlers keep it current.
bool CZezaAdvanceHolePage::OnKillActive()
{
    const double kMax = 99999.999;
    if (!ReadPeckFields())
        return false;
    if (!platform::GetDlgItemDouble(*this, 6112, m_dSpindleSpeedLimit, 1e-05, kMax,
                                    "Spindle speed not specified or improper"))
        return false;
    m_bNoCycle = IsDlgButtonChecked(6708) ? 1 : 0;
    return true;
}
