#pragma once
// 'Generating NC program': starts the generation on its worker thread, shows
// its progress, and afterwards closes, or closes with EDIT_RESULT for the
// program to be opened in the NC program pane. The worker reaches the window only through queued calls; Cancel
// asks the worker to stop and the dialog closes once the worker has ended.
#include <functional>
#include <memory>
#include <string>

#include "ncgen/generator/CNCProgramGenerator.h"
#include "ncgen/generator/NCGenerationThread.h"
#include "platform/ui/Dialog.h"

class CGenerateNCDlg : public platform::Dialog {
public:
    enum : int { EDIT_RESULT = 5738 };

    CGenerateNCDlg(ncgen::CNCProgramGenerator& generator, QWidget* parent = nullptr);
    ~CGenerateNCDlg() override;

    ncgen::ProgramNumbering m_numbering;
    std::string m_strFileName;
    std::string m_strOutputFolder;
    std::string m_strMachineName;
    std::string m_strDocumentPath;
    // The folder of temp.txt and its kin.
    std::string m_strWorkingFolder;
    // What the worker runs, once the generator has this dialog's numbering,
    // working folder and progress (a job's pipeline with them); 1 on
    // success. None: the generator's own Generate().
    std::function<int()> m_generate;

    // The result of the generation once the worker has ended (0 before).
    int GetGenerationResult() const { return result_; }
    bool IsGenerating() const { return thread_.IsRunning() || !finished_; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    class Host;
    void OnFinished(int result);
    void OnEdit();

    ncgen::CNCProgramGenerator& generator_;
    std::unique_ptr<Host> host_;
    ncgen::NCGenerationThread thread_;
    bool cancelled_ = false;
    bool finished_ = true;
    int result_ = 0;
};
