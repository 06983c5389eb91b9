/*
 * Offers six ways to begin work and carries out the chosen one on OK. The position of a radio
 * button in kRadioIds is its choice number, which links OnInitDialog, CheckedIndex and the switch
 * in OnOK. Guides open in the PDF reader, while the part commands and the exit go to the main
 * frame. A guide that cannot be opened leaves the dialog up for another choice.
 */
#include "shell/CStartupDialog.h"

#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/services/ProcessStarter.h"
#include "platform/services/Profile.h"
#include "platform/base/StringTable.h"
#include "shell/CMainFrame.h"
#include "shell/ShellCommandIds.h"
#include "shell/WizardPictures.h"
#include "platform/ui/PictureControl.h"

#include <QPainter>

#include <QTimer>

#include <filesystem>

namespace detail_startupdlg {
// The order must match the cases in OnOK, and the loops over this table count to 6. A new choice
// has to be added in all of these places.
const int kRadioIds[] = {CStartupDialog::IDC_GETTING_STARTED, CStartupDialog::IDC_TUTORIALS,
                         CStartupDialog::IDC_NEW_PART,        CStartupDialog::IDC_OPEN_PART,
                         CStartupDialog::IDC_OPEN_LAST,       CStartupDialog::IDC_EXIT};
}

CStartupDialog::CStartupDialog(CMainFrame* frame, QWidget* parent)
    : platform::Dialog(parent ? parent : frame, "Start up"), m_pFrame(frame)
{
    SetHelpContext(platform::kDialogHelpBase + 3306);
    // Each choice with its picture before it.
    const struct {
        int id;
        const char* text;
        int picture;
        // Only the picture of the last part has an id of its own, because OnInitDialog disables it
        // together with its radio button.
        int pictureId;
    } choices[] = {
        {IDC_GETTING_STARTED, "Getting started", wizardpic::kStartupProgrammingGuide, platform::IDC_STATIC},
        {IDC_TUTORIALS, "Online tutorials", wizardpic::kStartupUserGuide, platform::IDC_STATIC},
        {IDC_NEW_PART, "Create a new part.", 1237, platform::IDC_STATIC},
        {IDC_OPEN_PART, "Open an existing part.", 1236, platform::IDC_STATIC},
        {IDC_OPEN_LAST, "Open my last part.", wizardpic::kStartupLastPart, IDC_LAST_PICTURE},
        {IDC_EXIT, "", 1239, platform::IDC_STATIC},
    };
    for (const auto& choice : choices) {
        BeginRow();
        auto* picture = new platform::PictureControl(
            [](QPainter& painter, const QRect& area, int id) { wizardpic::PaintWizardPicture(painter, area, id); },
            QSize(44, 36));
        picture->SetBitmap(choice.picture);
        AddControl(choice.pictureId, picture);
        AddRadioButton(choice.id, choice.text, choice.id == IDC_GETTING_STARTED);
        EndRow();
    }
    AddCheckBox(IDC_DONT_SHOW, "Do not show this dialog on startup");
    AddOkCancel();
    // The click goes to the frame at once, so it does not depend on how the dialog is ended.
    OnClicked(IDC_DONT_SHOW, [this] {
        if (m_pFrame)
            m_pFrame->OnShowStartupDialog();
    });
}

bool CStartupDialog::OnInitDialog()
{
    platform::Dialog::OnInitDialog();
    SetDlgItemText(IDC_GETTING_STARTED, platform::LoadString(32941));
    SetDlgItemText(IDC_TUTORIALS, platform::LoadString(32940));
    SetDlgItemText(IDC_EXIT, platform::LoadString(32943));
    // Checks the button of m_nChoice and clears the others. A number outside 0 to 5 would leave
    // all of them clear, which CheckedIndex reads as 0.
    for (int i = 0; i < 6; ++i)
        CheckDlgButton(detail_startupdlg::kRadioIds[i], i == m_nChoice ? platform::BST_CHECKED : platform::BST_UNCHECKED);
    // An empty first entry means there is no recent file to open.
    if (platform::GetProfileString("Recent File List", "File1", "").empty()) {
        EnableDlgItem(IDC_OPEN_LAST, false);
        EnableDlgItem(IDC_LAST_PICTURE, false);
    }
    return true;
}

int CStartupDialog::CheckedIndex() const
{
    for (int i = 0; i < 6; ++i) {
        if (IsDlgButtonChecked(detail_startupdlg::kRadioIds[i]))
            return i;
    }
    return 0;
}

// Returns false after telling the user what is missing, first the reader and then the document,
// which is looked for in the program's folder. The caller supplies the message for a missing
// document.
bool CStartupDialog::OpenPdfDocument(const std::string& fileName, unsigned missingMessageId)
{
    std::string reader;
    if (!platform::GetPdfReaderPath(reader) || reader.empty()) {
        platform::DoMessageBox(platform::LoadString(40831), platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return false;
    }
    std::string folder;
    platform::GetAppDirectory(folder);
    const std::string document = (std::filesystem::path(folder) / fileName).string();
    // With the error code exists() does not throw; a path that cannot be examined counts as
    // missing.
    std::error_code ec;
    if (!std::filesystem::exists(document, ec)) {
        platform::DoMessageBox(platform::LoadString(missingMessageId),
                               platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return false;
    }
    // The document is one argument of the reader, never part of a command line.
    platform::ProcessStarter::StartDetached(reader, {document});
    return true;
}

void CStartupDialog::OnOK()
{
    m_nChoice = CheckedIndex();
    switch (m_nChoice) {
    case 0:
        // Returning without EndDialog keeps the dialog open after the message.
        if (!OpenPdfDocument("NC-Programming.pdf", 40858))
            return;
        break;
    case 1:
        if (!OpenPdfDocument("Using-Lorvo-zeza.pdf", 40860))
            return;
        break;
    case 2:
        if (m_pFrame)
            m_pFrame->RouteCommand(cmd::kFileNew);
        break;
    case 3:
        if (m_pFrame)
            m_pFrame->PostCommand(cmd::kFileOpen);
        break;
    case 4:
        if (m_pFrame)
            m_pFrame->PostCommand(cmd::kOpenLastFile);
        break;
    case 5: {
        // Ends with IDOK, because IDCANCEL would make RunStartupOffer close the frame as well. The
        // close is queued so that the dialog's own loop can finish first. The lambda captures the
        // frame and not the dialog, which may be gone by then, and the frame as context drops the
        // call if it is destroyed earlier.
        EndDialog(platform::IDOK);
        if (m_pFrame)
            QTimer::singleShot(0, m_pFrame, [frame = m_pFrame] { frame->close(); });
        return;
    }
    default:
        break;
    }
    EndDialog(platform::IDOK);
}
