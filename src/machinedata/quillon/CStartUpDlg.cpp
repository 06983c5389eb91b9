/*
 * Offers the start-up choices as radio buttons and carries out the chosen one on the main frame
 * when OK is pressed. The data exchange turns the checked button into m_nChoice, and OnOK acts on
 * that number. Opening the last file can fail, and then the dialog stays up for another choice.
 */
#include "machinedata/quillon/CStartUpDlg.h"

#include "machinedata/quillon/CMainFrame.h"
#include "machinedata/quillon/CQuillonDoc.h"
#include "machinedata/quillon/CRecentFileList.h"
#include "platform/base/MessageService.h"
#include "platform/ui/DataExchange.h"
#include "machinedata/quillon/QuillonPictures.h"

#include <QRadioButton>
#include <QTimer>

CStartUpDlg::CStartUpDlg(quillon::CMainFrame& frame, QWidget* parent) : platform::Dialog(parent, "Start up "), m_frame(frame)
{
    // Each choice with its picture beside it.
    const struct {
        int id;
        const char* text;
        int picture;
    } choices[] = {{IDC_NEW, "Create a new file.", quillon::pic::kNewFile},
                   {IDC_OPEN, "Open an existing file.", quillon::pic::kOpenFile},
                   {IDC_OPEN_LAST, "Open last file.", quillon::pic::kOpenFile},
                   {IDC_EXIT, "Exit.", quillon::pic::kExit}};
    for (const auto& c : choices) {
        QRadioButton* radio = AddRadioButton(c.id, c.text, c.id == IDC_NEW);
        radio->setIcon(quillon::QuillonIcon(c.picture));
        radio->setIconSize(QSize(32, 32));
    }
    AddButton(platform::IDOK, "OK");
    OnClicked(platform::IDOK, [this] { OnOK(); });
}

// The choice is the button's position counted from IDC_NEW, so the order of choices[] must match
// the Choice values: IDC_OPEN_LAST is third and gives 2, kOpenLast.
void CStartUpDlg::DoDataExchange(platform::DataExchange& dx) { dx.Radio(IDC_NEW, m_nChoice); }

void CStartUpDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    switch (m_nChoice) {
    case kNewFile:
        EndDialog(platform::IDOK);
        m_frame.OnCommand(quillon::CMainFrame::ID_FILE_NEW);
        break;
    case kOpenFile: {
        // The open dialog comes after this one has gone.
        quillon::CMainFrame* frame = &m_frame;
        // The zero timer fires only once control is back in an event loop. The lambda holds the
        // frame pointer and not this, because the dialog may be destroyed by then.
        QTimer::singleShot(0, frame, [frame] { frame->OnCommand(quillon::CMainFrame::ID_FILE_OPEN); });
        EndDialog(platform::IDOK);
        break;
    }
    case kOpenLast: {
        const std::vector<std::string> recent = quillon::RecentFiles();
        const std::string last = recent.empty() ? std::string() : recent.front();
        // With no recent file the path passed is empty. The dialog ends only when OpenFile returns
        // true.
        if (m_frame.Document().OpenFile(last))
            EndDialog(platform::IDOK);
        break;
    }
    case kExit:
        EndDialog(platform::IDOK);
        // Once the frame has closed, main finds it no longer visible and returns without entering
        // the event loop.
        m_frame.close();
        break;
    default:
        break;
    }
}
