/*
 * Collects the .ttf files below a set of folders, lists their names in order and turns the
 * selected row into a file name and path. The folders must be set before the dialog initialises,
 * since the scan runs once, in OnInitDialog. That scan fills the list box and m_paths in step, so
 * one row number serves both.
 */
#include "curves/ui/CSelectTTFDlg.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace detail_selectTTFDlg {

bool IsTrueTypeFile(const std::filesystem::path& p)
{
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".ttf";
}

}  // namespace detail_selectTTFDlg

CSelectTTFDlg::CSelectTTFDlg(QWidget* parent)
    : platform::Dialog(parent, "Select TTF file"), m_folders(SystemFontFolders())
{
    SetHelpContext(platform::kDialogHelpBase + IDD);
    AddListBox(IDC_FILES);
    OnSelChange(IDC_FILES, [this] { OnSelectFile(); });
    AddOkCancel();
}

std::vector<std::string> CSelectTTFDlg::SystemFontFolders()
{
    std::vector<std::string> folders = {"/usr/share/fonts", "/usr/local/share/fonts"};
    // Without HOME only the two system-wide folders are searched.
    if (const char* home = std::getenv("HOME")) {
        folders.push_back(std::string(home) + "/.local/share/fonts");
        folders.push_back(std::string(home) + "/.fonts");
    }
    return folders;
}

bool CSelectTTFDlg::OnInitDialog()
{
    namespace fs = std::filesystem;
    std::vector<std::pair<std::string, std::string>> files;  // name, path
    for (const std::string& folder : m_folders) {
        std::error_code ec;
        if (!fs::is_directory(folder, ec))
            continue;
        // An error while walking ends this folder only, and the files found so far stay.
        // increment(ec) overwrites an error left by is_regular_file, so one unreadable entry does
        // not stop the walk.
        for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end;
             it.increment(ec)) {
            if (it->is_regular_file(ec) && detail_selectTTFDlg::IsTrueTypeFile(it->path()))
                files.emplace_back(it->path().filename().string(), it->path().string());
        }
    }
    // Pairs compare by name, then by path, so files of the same name in two folders keep a fixed
    // order.
    std::sort(files.begin(), files.end());
    m_paths.clear();
    for (const auto& file : files) {
        AddString(IDC_FILES, file.first);
        m_paths.push_back(file.second);
    }
    return true;
}

void CSelectTTFDlg::OnSelectFile()
{
    const int index = GetCurSel(IDC_FILES);
    if (index < 0 || index >= static_cast<int>(m_paths.size()))
        return;
    m_strFileName = GetItemText(IDC_FILES, index);
    m_strFilePath = m_paths[index];
}
