#pragma once
// 'Select TTF file': lists the TrueType font files of the system's font
// folders; the entry selected becomes the chosen file.
#include <string>
#include <vector>

#include "platform/ui/Dialog.h"

class CSelectTTFDlg : public platform::Dialog {
public:
    enum : int { IDD = 3023, IDC_FILES = 7086 };

    explicit CSelectTTFDlg(QWidget* parent = nullptr);

    // The folders searched (with their subfolders) for "*.ttf" files; the
    // system's font folders unless set.
    void SetFontFolders(std::vector<std::string> folders) { m_folders = std::move(folders); }
    static std::vector<std::string> SystemFontFolders();

    // After OK: the name of the selected file ("" when none) and its full path.
    std::string m_strFileName;
    std::string m_strFilePath;

protected:
    bool OnInitDialog() override;

private:
    void OnSelectFile();

    std::vector<std::string> m_folders;
    std::vector<std::string> m_paths;  // parallel to the list entries
};
