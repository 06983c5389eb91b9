#pragma once
// The machines list of a job ('Machines list'), its editor ('Machines'), the
// machine dialog and 'Install postprocessors'. Every operation opens
// MACHINES.mdb for its own time.
#include <functional>
#include <string>

#include "ncgen/machines/MachineChoice.h"
#include "platform/ui/Dialog.h"

namespace ncgen {
class CPostProcessor;
}

// The machine dialog (3124): name, output folder and machine data file.
class CMachineEditDlg : public platform::Dialog {
public:
    CMachineEditDlg(const std::string& title, int mode, QWidget* parent = nullptr);

    std::string m_strStartName;
    std::string m_strMachineName;
    std::string m_strOutputFolder;
    std::string m_strFileName;
    int m_nMode = 0;  // 0 add, 1 modify
    // The folder whose *.tfg and *.gpt files are offered.
    std::string m_strProgramFolder;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

// 'Machines' (3123): add, modify and delete rows of [Selected Machines].
class CMachinesDlg : public platform::Dialog {
public:
    explicit CMachinesDlg(const std::string& programFolder, QWidget* parent = nullptr);
    // Lets tests answer the machine dialog: fills it and returns its result.
    std::function<int(CMachineEditDlg&)> m_runEditor;

protected:
    bool OnInitDialog() override;

private:
    void OnAdd();
    void OnModify();
    void OnDelete();
    int RunEditor(CMachineEditDlg& dialog);
    std::string programFolder_;
};

// 'Machines list' (3145): the job's choice of machine.
class CMachinesListDlg : public platform::Dialog {
public:
    CMachinesListDlg(ncgen::CPostProcessor& post, ncgen::DocumentMachine& machine, const std::string& programFolder,
                     QWidget* parent = nullptr);
    // Asked before 'Machines' opens; false keeps it closed.
    std::function<bool()> m_askPassword;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void Refill();
    ncgen::CPostProcessor& post_;
    ncgen::DocumentMachine& machine_;
    std::string programFolder_;
};

// 'Install postprocessors' (3107).
class CInstallPostDlg : public platform::Dialog {
public:
    explicit CInstallPostDlg(const std::string& programFolder, QWidget* parent = nullptr);

    long long m_nChosenId = -1;
    int m_nInstalledIndex = -1;

    void OnCopy();
    void OnRemove();
    void Refill();

protected:
    bool OnInitDialog() override;

private:
    std::string programFolder_;
};
