#pragma once
// The 'Start up' dialog: guides, a new part, opening a part or the last
// one, or leaving the program.
#include "platform/ui/Dialog.h"

class CMainFrame;

class CStartupDialog : public platform::Dialog {
public:
    enum : int { IDC_GETTING_STARTED = 7035, IDC_TUTORIALS = 7036, IDC_NEW_PART = 7150,
                 IDC_OPEN_PART = 6837, IDC_OPEN_LAST = 6838, IDC_EXIT = 6862,
                 IDC_DONT_SHOW = 6769, IDC_LAST_PICTURE = 7010 };

    explicit CStartupDialog(CMainFrame* frame, QWidget* parent = nullptr);

    // The chosen radio index (0 to 5).
    int m_nChoice = 0;

    // Opens a guide in the PDF reader: false (with its message) when the
    // reader or the document is missing.
    static bool OpenPdfDocument(const std::string& fileName, unsigned missingMessageId);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    int CheckedIndex() const;
    CMainFrame* m_pFrame;
};
