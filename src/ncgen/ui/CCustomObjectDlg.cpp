/*
 * Offers the registered custom objects in a list and runs the chosen one to obtain a contour.
 * OnInitDialog fills objects_ and the list in the same order, and the selection handler stores the
 * row in m_nChosen, which OK and the help button use as an index into objects_.
 */
#include "ncgen/ui/CCustomObjectDlg.h"

#include "geometry/contour/Contour.h"
#include "platform/base/Help.h"
#include "platform/base/MessageService.h"

#include <QTreeWidget>

CCustomObjectDlg::CCustomObjectDlg(const std::string& programFolder, const std::string& resultPath, QWidget* parent)
    : platform::Dialog(parent, "Select a custom object"), programFolder_(programFolder), resultPath_(resultPath) {
    SetHelpContext(platform::kDialogHelpBase + 3071);
    AddListView(5707, {"Description"})->setColumnWidth(0, 200);
    AddOkCancel();
    AddHelpButton(kObjectHelp);
    OnClicked(kObjectHelp, [this] { OnObjectHelp(); });
    OnSelChange(5707, [this] {
        const int i = GetCurSel(5707);
        // A cleared selection reports a negative row and is ignored, so the last choice stays in
        // force.
        if (i >= 0) m_nChosen = i;
    });
}

// Defined here, where CContour is complete: the header only declares it, and m_contour must be
// able to delete it.
CCustomObjectDlg::~CCustomObjectDlg() = default;

bool CCustomObjectDlg::OnInitDialog() {
    objects_ = ncgen::EnumerateRegisteredControls(programFolder_);
    if (objects_.empty()) {
        platform::ShowMessageId(50184, platform::MB_OK | platform::MB_ICONINFORMATION);
        EndDialog(platform::IDCANCEL);
        return true;
    }
    // Each item is appended, which keeps row numbers equal to indexes in objects_; sorting the
    // list would break that.
    for (const auto& o : objects_) InsertItem(5707, GetCount(5707), o.description);
    return true;
}

void CCustomObjectDlg::OnObjectHelp() {
    if (m_nChosen < 0 || m_nChosen >= static_cast<int>(objects_.size())) {
        platform::ShowMessageId(40873, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    // The object's own help when it brought one, else what our guide says
    // about custom objects.
    const std::string file = ncgen::CustomObjectHelpFile(objects_[static_cast<std::size_t>(m_nChosen)]);
    if (file.empty() || !platform::ShowHelpFile(file)) platform::ShowHelp(HelpContext());
}

void CCustomObjectDlg::OnOK() {
    if (m_nChosen < 0 || m_nChosen >= static_cast<int>(objects_.size())) {
        platform::ShowMessageId(40703, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    // Any result but 1 leaves the dialog open for another choice.
    if (ncgen::RunCustomObject(objects_[static_cast<std::size_t>(m_nChosen)], resultPath_, m_contour) != 1) return;
    EndDialog(platform::IDOK);
}
