#pragma once
// The file list dialog (template 3074): the files of one extension in one
// folder, chosen or typed by name without the extension. In open mode the
// name must exist (it can only be picked from the list); in save mode an
// existing file is replaced after a question, by the caller's atomic write.
#include <string>

#include "platform/ui/Dialog.h"

class CFileListDlg : public platform::Dialog {
public:
    enum : int {
        IDD = 3074,
        IDC_FOLDER = 6392,
        IDC_FILES = 6390,
        IDC_NAME = 6070,
    };
    static constexpr int kMaxName = 25;

    explicit CFileListDlg(QWidget* parent = nullptr);

    // Set by the caller before the dialog is shown.
    std::string m_strExtension;
    std::string m_strCaption;
    int m_bOpenMode = 1;
    std::string m_strFolder;
    // The chosen name (without the extension).
    std::string m_strFileName;

    // folder / name.extension of the chosen file.
    std::string GetFilePath() const;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(platform::DataExchange& dx) override;

private:
    void OnListChanged();
};
