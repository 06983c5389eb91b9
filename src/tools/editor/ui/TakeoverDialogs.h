#pragma once
// The dialogs of a takeover from an old database: which old manufacturer
// comes next ("Tool manufacturers from old version"), where it goes
// ("Existing tool libraries", with "Update database" to overwrite or
// append), and a new library name ("Add manufacturer"); and the chooser
// that runs them for the takeover.
#include "platform/ui/Dialog.h"
#include "tools/database/OldDbCopyContext.h"
#include "tools/database/OldLibraryChooser.h"

#include <functional>
#include <string>
#include <vector>

class COldManufacturersDlg : public platform::Dialog {
public:
    enum : int { IDD = 3046, IDC_LIST = 5589 };
    explicit COldManufacturersDlg(const std::vector<tooldb::OldManufacturerEntry>& offered, QWidget* parent = nullptr);
    // The entry chosen (its index in `offered`), -1 none.
    int m_nSelectedIndex = -1;
    long m_nSelectedId = -1;
    std::string m_strSelectedName;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::vector<tooldb::OldManufacturerEntry> m_offered;
};

class CUpdateDatabaseDlg : public platform::Dialog {
public:
    enum : int { IDD = 3042, IDC_OVERWRITE = 5424, IDC_APPEND = 5437 };
    explicit CUpdateDatabaseDlg(QWidget* parent = nullptr);
    int m_nChoice = -1;  // 0 overwrite, 1 append

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

class CExistingLibrariesDlg : public platform::Dialog {
public:
    enum : int { IDD = 3047, IDC_LIST = 5589, IDC_ADD_NEW = 5590, IDC_OLD_NAME = 5591 };
    CExistingLibrariesDlg(const std::string& oldName, const std::vector<tooldb::ToolLibraryEntry>& libraries,
                          QWidget* parent = nullptr);
    int m_nSelectedIndex = -1;
    int m_nMode = -1;
    // Runs the "Update database" question (tests answer it).
    std::function<int(CUpdateDatabaseDlg&)> m_runUpdate;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::string m_strOldName;
    std::vector<tooldb::ToolLibraryEntry> m_libraries;
};

class CAddManufacturerDlg : public platform::Dialog {
public:
    enum : int { IDD = 3048, IDC_NAME = 5090 };
    explicit CAddManufacturerDlg(const std::string& name, QWidget* parent = nullptr);
    std::string m_strName;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

// The takeover's questions asked with the dialogs above.
class DialogOldLibraryChooser : public tooldb::OldLibraryChooser {
public:
    explicit DialogOldLibraryChooser(QWidget* parent = nullptr) : parent_(parent) {}
    bool ChooseOldManufacturer(const std::vector<tooldb::OldManufacturerEntry>& offered, size_t& chosen) override;
    Target ChooseTarget(const std::string& oldName, const std::vector<tooldb::ToolLibraryEntry>& libraries,
                        int& selected, int& copyMode) override;
    bool AskNewName(std::string& name) override;
    bool ChangeTakenName(const platform::Question& question) override;
    // Runs each dialog modally (tests answer them).
    std::function<int(platform::Dialog&)> m_runDialog;

private:
    int Run(platform::Dialog& dlg) { return m_runDialog ? m_runDialog(dlg) : dlg.DoModal(); }
    QWidget* parent_;
};
