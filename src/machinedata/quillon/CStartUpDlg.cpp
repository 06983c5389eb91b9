#include "machinedata/quillon/CStartUpDlg.h"

#include "machinedata/quillon/CMainFrame.h"
#include "machinedata/quillon/CQuillonDoc.h"
#include "machinedata/quillon/CRecentFileList.h"
#include "platform/base/MessageService.h"
#include "platform/ui/DataExchange.h"

#include <QTimer>

CStartUpDlg::CStartUpDlg(quillon::CMainFrame& frame, QWidget* parent) : platform::Dialog(parent, "Start up "), m_frame(frame)
{
    AddRadioButton(IDC_NEW, "Create a new file.", true);
    AddRadioButton(IDC_OPEN, "Open an existing file.");
    AddRadioButton(IDC_OPEN_LAST, "Open last file.");
    AddRadioButton(IDC_EXIT, "Exit.");
    AddButton(platform::IDOK, "OK");
    OnClicked(platform::IDOK, [this] { OnOK(); });
}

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
        QTimer::singleShot(0, frame, [frame] { frame->OnCommand(quillon::CMainFrame::ID_FILE_OPEN); });
        EndDialog(platform::IDOK);
        break;
    }
    case kOpenLast: {
        const std::vector<std::string> recent = quillon::RecentFiles();
        const std::string last = recent.empty() ? std::string() : recent.front();
        if (m_frame.Document().OpenFile(last))
            EndDialog(platform::IDOK);
        break;
    }
    case kExit:
        EndDialog(platform::IDOK);
        m_frame.close();
        break;
    default:
        break;
    }
}
