#pragma once
// 'Set temporary directory': the working folder, chosen only with the folder
// browser and taken only once a test file could be made in it. OK makes it
// the program's working folder; the caller writes the profile.
#include <functional>
#include <string>

#include "platform/base/FileException.h"
#include "platform/ui/Dialog.h"

class CTAVOView;

class CSetTempDirDlg : public platform::Dialog {
public:
    enum : int { IDD = 3320, IDC_TEMP_DIR = 7217, IDC_BROWSE = 7185 };

    explicit CSetTempDirDlg(QWidget* parent = nullptr);

    // The folder browser (tests replace it): the chosen folder, "" when cancelled.
    using Browser = std::function<std::string(QWidget* owner, const std::string& title)>;
    Browser m_browse;

    // Asks for folders until one takes a test file or the browser is cancelled.
    void OnBrowse();
    // Makes and removes a file of a name of its own in the folder: a file
    // the user keeps there is never touched. Failed() when the folder
    // does not take it.
    static platform::FileException TestFolder(const std::string& folder);
    // The folder without its trailing separators (the root stays "/").
    static std::string WithoutTrailingSeparators(std::string folder);

    std::string m_strTempDir;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(platform::DataExchange& dx) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// File/Set temporary directory: the dialog and, unless cancelled, the
// setting written to the profile ("Config"/"Temp directory").
void OnSetWorkingFolder(CTAVOView& view);
