/*
 * Lets the user pick one of six table kinds by radio button and swaps the picked kind's bitmap for
 * an animation where it has one. kKinds is indexed by the kind and ties its control and string ids
 * together. Choose writes straight through m_kind into the caller's variable, so that variable has
 * to outlive the page. OnSetActive resets the controls and then goes through Choose, as a click
 * does.
 */
#include "machining/framework/ui/CTableSetupPage.h"

#include <algorithm>
#include <filesystem>

#include "platform/base/Folders.h"
#include "platform/base/StringTable.h"
#include "platform/ui/ClipControl.h"

namespace detail_tablesetuppage {
struct KindRow {
    int button;
    int picture;    // bitmap (and picture control) id
    unsigned file;  // string id of the animation file, 0 none
};
const KindRow kKinds[6] = {
    {7153, 398, 0}, {6924, 402, 25732}, {6928, 401, 0},
    {6926, 397, 25731}, {6931, 399, 25729}, {6958, 400, 25730},
};
// Added to the bitmap id: kind 1 has bitmap 402 and animation control 10402.
constexpr int kAnimationOffset = 10000;
}  // namespace detail_tablesetuppage

CTableSetupPage::CTableSetupPage(int& kind) : platform::PropertyPage("Table setup"), m_kind(kind)
{
    SetHelpContext(platform::kDialogHelpBase + 3029);
    namespace d = detail_tablesetuppage;
    for (int k = 0; k < 6; ++k) {
        BeginRow();
        AddRadioButton(d::kKinds[k].button, "", k == 0);
        AddStatic(d::kKinds[k].picture, "");
        if (d::kKinds[k].file != 0)
            AddStatic(d::kKinds[k].picture + d::kAnimationOffset, "");
        EndRow();
        OnClicked(d::kKinds[k].button, [this, k] { Choose(k); });
    }
}

int CTableSetupPage::ButtonOf(int kind)
{
    return detail_tablesetuppage::kKinds[kind].button;
}

int CTableSetupPage::PictureOf(int kind)
{
    return detail_tablesetuppage::kKinds[kind].picture;
}

int CTableSetupPage::AnimationControlOf(int kind)
{
    return PictureOf(kind) + detail_tablesetuppage::kAnimationOffset;
}

unsigned CTableSetupPage::AnimationFileOf(int kind)
{
    return detail_tablesetuppage::kKinds[kind].file;
}

void CTableSetupPage::StopAll()
{
    for (Animation& a : m_animations)
        a.playing = false;
}

// A kind without a file keeps its bitmap. When the file is not on disk, the animation control is
// still shown, but with empty text and playing false. The error_code overload keeps a failed
// lookup from throwing.
void CTableSetupPage::Play(int kind)
{
    const unsigned file = AnimationFileOf(kind);
    if (file == 0)
        return;
    ShowDlgItem(AnimationControlOf(kind), true);
    ShowDlgItem(PictureOf(kind), false);
    Animation& a = m_animations[kind];
    a.path = platform::ClipFile(m_programFolder, platform::LoadString(file));
    std::error_code ec;
    a.open = std::filesystem::exists(a.path, ec);
    a.playing = a.open;
    SetDlgItemText(AnimationControlOf(kind), a.open ? std::filesystem::path(a.path).stem().string() : "");
}

void CTableSetupPage::Choose(int kind)
{
    if (kind < 0 || kind > 5)
        return;
    StopAll();
    // Taken before m_kind is overwritten, to undo the previous swap. Going from 1 to 3 shows 402
    // and hides 10402, then Play shows 10397 and hides 397.
    const int previous = (m_kind >= 0 && m_kind <= 5) ? m_kind : 0;
    ShowDlgItem(PictureOf(previous), true);
    if (AnimationFileOf(previous) != 0)
        ShowDlgItem(AnimationControlOf(previous), false);
    m_kind = kind;
    Play(kind);
}

bool CTableSetupPage::OnSetActive()
{
    for (int k = 0; k < 6; ++k) {
        ShowDlgItem(PictureOf(k), true);
        if (AnimationFileOf(k) != 0)
            ShowDlgItem(AnimationControlOf(k), false);
    }
    // Needed before Choose, because Play builds the clip path from this folder.
    platform::GetAppDirectory(m_programFolder);
    // A kind outside 0 to 5 falls back to 0, and Choose then stores that 0 in the caller's
    // variable.
    const int kind = (m_kind >= 0 && m_kind <= 5) ? m_kind : 0;
    for (int k = 0; k < 6; ++k)
        CheckDlgButton(ButtonOf(k), k == kind ? platform::BST_CHECKED : platform::BST_UNCHECKED);
    Choose(kind);
    return true;
}
