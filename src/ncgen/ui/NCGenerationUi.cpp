#include "ncgen/ui/NCGenerationUi.h"

#include <cerrno>
#include <filesystem>

#include <QApplication>
#include <QMetaObject>
#include <QThread>

#include "geometry/contour/Contour.h"
#include "job/CJob.h"
#include "job/NCProgramPipeline.h"
#include "machining/framework/operations/SimulationToolMotions.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "ncgen/customobjects/CustomObjects.h"
#include "ncgen/engine/PostProcessor.h"
#include "ncgen/generator/CNCProgramGenerator.h"
#include "ncgen/generator/GenerationForms.h"
#include "ncgen/generator/PostSuitability.h"
#include "ncgen/machines/CMachinesDatabase.h"
#include "ncgen/script/ScriptHost.h"
#include "ncgen/script/ScriptLists.h"
#include "ncgen/ui/AskingGenerationDecisions.h"
#include "ncgen/ui/CCustomObjectDlg.h"
#include "ncgen/ui/CGenerateNCDlg.h"
#include "ncgen/ui/CMachineDialogs.h"
#include "ncgen/ui/CProgramNumberDlg.h"
#include "ncgen/ui/CScriptDlg.h"
#include "platform/base/FileException.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "ncgen/ui/NCGenerationCommandIds.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/CommandWindows.h"
#include "platform/ui/FrameMenuItems.h"
#include "platform/ui/JobWindow.h"
#include "platform/ui/OfferedWindows.h"
#include "tools/database/ToolDbLocation.h"
#include "tools/editor/ConfigurationPassword.h"
#include "tools/editor/ui/CPasswordDlg.h"

namespace detail_NCGenerationUi {

// The program file offered for the job's generation.
ncgen::ProgramName ProposedProgram(const CJob& job, const JobWindow& window, const std::string& extension) {
    return ncgen::ProposeProgramName(window.DocumentPath(), extension, job.OutputDirectory(),
                                     std::filesystem::current_path().string());
}

// MACHINES.mdb open for the time of one dialog: when it is missing the user
// is asked whether to create it. False (after a message) when not open.
bool OpenMachinesDatabase() {
    ncgen::CMachinesDatabase database;
    const int open = database.OpenMachinesDatabase(&ncgenui::AskCreateMachinesDatabase);
    if (!open) {
        platform::ShowMessageId(50108, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

std::string ProgramFolder() {
    std::string folder;
    platform::GetAppDirectory(folder);
    return folder;
}

// True when the job's post-processor can write its program; otherwise the
// one message that names what it lacks has been shown. A machine data file
// chosen as the machine's file holds no block formats at all.
bool PostCanServe(CJob& job) {
    const bool machineData = ncgen::IsMachineDataFile(job.MachineFile());
    ncgen::CPostProcessor empty;
    ncgen::CPostProcessor& post = machineData ? empty : job.PostProcessor();
    const std::vector<int> missing = ncgen::FindMissingBlockKinds(post, job.Operations());
    if (missing.empty()) return true;
    platform::DoMessageBox(ncgen::MissingBlocksMessage(job.MachineFile(), machineData, missing),
                           platform::MB_OK | platform::MB_ICONEXCLAMATION);
    return false;
}

// The one generator of the program run, reused by every generation.
ncgen::CNCProgramGenerator& Generator() {
    static ncgen::CNCProgramGenerator generator;
    return generator;
}

// The job's pipeline as the program's windows run it: the post-processor
// the machine brought, the toolpaths for NC output with their messages
// shown, the user's answers to the generation's questions, the one
// generator.
NCGenerationOptions WindowPipelineOptions() {
    NCGenerationOptions options;
    options.workingFolder = platform::GetTempDirectory();
    options.postAsLoaded = true;
    options.showToolpathMessages = true;
    options.decisions = &ncgen::AskingDecisions();
    options.generator = &Generator();
    return options;
}

// 'Generating NC program' for a prepared job: its worker runs the
// pipeline's second half with the dialog's numbering (the next step only of
// a stepped generation). The dialog's result once it closed, and the main
// program's path.
int RunGenerationDialog(CJob& job, const JobWindow& window, NCGenerationOptions& options,
                        const ncgen::ProgramName& program, std::string& programPath, bool* edit = nullptr) {
    CGenerateNCDlg dialog(*options.generator);
    dialog.m_numbering = options.numbering;
    dialog.m_strFileName = program.name;
    dialog.m_strOutputFolder = program.folder;
    dialog.m_strMachineName = job.MachineName();
    dialog.m_strDocumentPath = window.DocumentPath();
    dialog.m_strWorkingFolder = options.workingFolder;
    // The dialog names the main program's file once it opens.
    dialog.m_generate = [&dialog, &options, &job] {
        options.numbering = dialog.m_numbering;
        return WriteNCProgram(job, options).Ok() ? 1 : ncgen::CNCProgramGenerator::STOP;
    };
    const int closed = commandwindows::RunModal(dialog);
    if (edit != nullptr) *edit = closed == CGenerateNCDlg::EDIT_RESULT;
    programPath = dialog.m_numbering.programPath;
    return dialog.GetGenerationResult();
}

// The job as scripts see it (none: no job open); every call but
// RunOnUiThread runs on the user-interface thread.
class JobScriptHost : public ncgen::ScriptHost {
public:
    JobScriptHost(CJob* job, JobWindow* window) : job_(job), window_(window) {}
    void RunOnUiThread(const std::function<void()>& f) override {
        if (QThread::currentThread() == qApp->thread()) {
            f();
            return;
        }
        QMetaObject::invokeMethod(qApp, [&f] { f(); }, Qt::BlockingQueuedConnection);
    }
    COperationList* Operations() override { return job_ != nullptr ? &job_->Operations() : nullptr; }
    ncgen::CPostProcessor* Post() override { return job_ != nullptr ? &job_->PostProcessor() : nullptr; }
    ncgen::CNCProgramGenerator& Generator() override { return detail_NCGenerationUi::Generator(); }
    bool HasMachine() override { return job_ != nullptr && job_->MachineSelected(); }
    int RunGeneration(bool validate) override;

private:
    CJob* job_;
    JobWindow* window_;
};

// No 'Program Number' dialog: the program number "1234", the numbering of
// the post-processor, the program file the command would propose. Whether
// the generation is whole or the next step is the generator's step mode,
// which the script sets.
int JobScriptHost::RunGeneration(bool validate) {
    if (job_ == nullptr || window_ == nullptr) return -8;
    CJob& job = *job_;
    NCGenerationOptions options = WindowPipelineOptions();
    options.prepareToolpaths = validate;
    const NCGenerationResult prepared = PrepareNCProgram(job, options);
    if (prepared.status == NCGenerationResult::POST_CANNOT_SERVE ||
        (prepared.status == NCGenerationResult::TOOLPATHS_FAILED && !prepared.report.empty()))
        platform::DoMessageBox(prepared.report.back(), platform::MB_OK | platform::MB_ICONEXCLAMATION);
    if (!prepared.Ok()) return -8;
    const ncgen::PostData& data = job.PostProcessor().m_post;
    options.numbering.firstBlock = data.I16(ncgen::gpt::kFirstBlock);
    options.numbering.blockIncrement = data.I16(ncgen::gpt::kBlockStep);
    options.numbering.firstSubprogram = data.I32(ncgen::gpt::kFirstSubNumber);
    options.numbering.subprogramIncrement = data.I16(ncgen::gpt::kSubNumberStep);
    const ncgen::ProgramName program = ProposedProgram(job, *window_, data.Text(ncgen::gpt::kExtension, 5));
    // A script names no file: the one it would write over is offered as the
    // 'Program Number' dialog offers it. No leaves the file as it was and
    // ends a stepped generation before its first step.
    std::error_code ec;
    if (Generator().BeginsProgram() &&
        std::filesystem::exists(std::filesystem::path(program.folder) / program.name, ec) &&
        platform::ShowMessageId(50288, platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES) {
        Generator().ResetStepState();
        return -8;
    }
    std::string programPath;
    return RunGenerationDialog(job, *window_, options, program, programPath) == 1 ? 1 : -8;
}

void OnNCProgram(CommandContext& context) {
    CJob* job = context.Service<CJob>();
    JobWindow* window = context.Service<JobWindow>();
    if (job == nullptr || window == nullptr) return;
    if (!job->MachineSelected()) {
        platform::ShowMessageId(50287, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    // tree: the missing shape is named (blank first).
    if (const int found = window->CheckPartAndBlank(); found != 1) {
        platform::ShowMessageId(found == 0 ? 40522 : 40523, platform::MB_OK | platform::MB_ICONEXCLAMATION | 0x4000);
        return;
    }
    // A machine data file can never serve: said before any question.
    if (ncgen::IsMachineDataFile(job->MachineFile()) && !PostCanServe(*job)) return;
    // The new program takes the pane: blocks inserted there and not saved
    // are offered for saving first, before its file could be written over.
    if (!window->OfferToSaveNCProgramText()) return;
    if (window->WorkingMode() == 2) window->ClearToolpathDisplay();
    ncgen::CPostProcessor& post = job->PostProcessor();
    const std::string extension = post.m_post.Text(ncgen::gpt::kExtension, 5);
    CProgramNumberDlg numbers(context.DialogParent());
    numbers.m_strExtension = extension;
    numbers.m_nFirstBlock = post.m_post.I16(ncgen::gpt::kFirstBlock);
    numbers.m_nBlockIncrement = post.m_post.I16(ncgen::gpt::kBlockStep);
    numbers.m_nFirstSubprogram = post.m_post.I32(ncgen::gpt::kFirstSubNumber);
    numbers.m_nSubprogramIncrement = post.m_post.I16(ncgen::gpt::kSubNumberStep);
    const ncgen::ProgramName proposed = ProposedProgram(*job, *window, extension);
    numbers.m_strFileName = proposed.name;
    numbers.m_strOutputFolder = proposed.folder;
    // The job's last choice comes back: a second program of the job goes
    // where the first went, under the name the user gave it. The program
    // number is proposed afresh as "1234" each time.
    const CJob::LastProgram& last = job->LastProgramChoice();
    if (!last.name.empty()) {
        numbers.m_strFileName = last.name;
        numbers.m_strOutputFolder = last.folder;
    }
    if (commandwindows::RunModal(numbers) != platform::IDOK) return;
    job->SetLastProgramChoice({numbers.m_strFileName, numbers.m_strOutputFolder});

    // A script's stepped generation left unfinished ends here: the command
    // writes a whole program into its own file, without the script's words.
    Generator().ResetStepState();
    ncgen::ScriptLists::Instance().SetWordsActive(false);

    // The job's pipeline with the dialog's choices.
    NCGenerationOptions options = WindowPipelineOptions();
    options.numbering.programNumber = numbers.m_strProgramNumber;
    options.numbering.firstBlock = numbers.m_nFirstBlock;
    options.numbering.blockIncrement = numbers.m_nBlockIncrement;
    options.numbering.firstSubprogram = numbers.m_nFirstSubprogram;
    options.numbering.subprogramIncrement = numbers.m_nSubprogramIncrement;
    const NCGenerationResult prepared = PrepareNCProgram(*job, options);
    if (prepared.status == NCGenerationResult::POST_CANNOT_SERVE) {
        platform::DoMessageBox(prepared.report.back(), platform::MB_OK | platform::MB_ICONEXCLAMATION);
        if (window->WorkingMode() == 2)
            ValidateToolMotions(job->Operations(), job->WorkSetUp(), job->Drawing(), 0, 4);
        return;
    }
    // Which operation kept the program from being written; its own
    // message, if it has one, has been shown as its generation failed.
    if (prepared.status == NCGenerationResult::TOOLPATHS_FAILED && !prepared.report.empty())
        platform::DoMessageBox(prepared.report.back(), platform::MB_OK | platform::MB_ICONEXCLAMATION);
    if (!prepared.Ok()) return;

    std::string programPath;
    bool edit = false;
    const int generated = RunGenerationDialog(*job, *window, options,
                                              {numbers.m_strOutputFolder, numbers.m_strFileName}, programPath, &edit);
    if (window->WorkingMode() == 2)
        ValidateToolMotions(job->Operations(), job->WorkSetUp(), job->Drawing(), 0, 4);
    if (generated != 1) return;
    // Edit: the program in the pane to be changed and saved back to its file.
    if (edit) {
        if (!window->EditNCProgram(programPath))
            platform::ShowFileException(platform::FileException::FromErrno(ENOENT, programPath));
        return;
    }
    window->ShowNCProgram(programPath);
}

void OnMachine(CommandContext& context) {
    CJob* job = context.Service<CJob>();
    JobWindow* window = context.Service<JobWindow>();
    if (job == nullptr || window == nullptr) return;
    if (!OpenMachinesDatabase()) {
        window->MachineAnswered(false);
        return;
    }
    const std::string programFolder = ProgramFolder();
    ncgen::DocumentMachine machine{job->MachineName(), job->MachineFile(), job->OutputDirectory(),
                                   job->MachineSelected()};
    CMachinesListDlg dialog(job->PostProcessor(), machine, programFolder, context.DialogParent());
    const std::string jobPassword = job->DatabasePassword();
    QWidget* owner = &dialog;
    // The same password dialog and check as the tool database's Configure.
    dialog.m_askPassword = [owner, jobPassword]() {
        CPasswordDlg password(
            [&](const std::string& typed) {
                return tooleditor::ConfigurationPasswordMatches(typed, jobPassword,
                                                                tooldb::ToolDbLocation::DatabasePath("TAVO.mdb"));
            },
            owner);
        return commandwindows::RunModal(password) == platform::IDOK;
    };
    if (commandwindows::RunModal(dialog) == platform::IDOK) {
        job->SetMachine(machine);
        // The machine is a setting of a job's file; an NC program's text
        // does not change with it (the choice is kept with the settings).
        if (!window->HoldsNCProgram())
            window->SetModified();
        window->ShowMachine();
        window->MachineAnswered(true);
        return;
    }
    ncgen::CSelectedMachineTable table;
    if (table.IsOpen() && table.GetMachineCount() == 0) job->ClearMachine();
    window->MachineAnswered(false);
}

void OnScript(CommandContext& context) {
    CJob* job = context.Service<CJob>();
    JobWindow* window = context.Service<JobWindow>();
    std::string folder;
    platform::GetAppDirectory(folder);
    CScriptDlg choose(folder, context.DialogParent());
    if (commandwindows::RunModal(choose) != platform::IDOK) return;
    JobScriptHost host(job, window);
    CScriptRunDlg run((std::filesystem::path(folder) / choose.m_strFileName).string(), host, context.DialogParent());
    commandwindows::RunModal(run);
}

void OnCustomObjects(CommandContext& context) {
    CJob* job = context.Service<CJob>();
    if (job == nullptr) return;
    std::string folder;
    platform::GetAppDirectory(folder);
    const std::string result = (std::filesystem::path(platform::GetTempDirectory()) / "Output.txt").string();
    CCustomObjectDlg dialog(folder, result, context.DialogParent());
    if (commandwindows::RunModal(dialog) == platform::IDOK && dialog.m_contour)
        job->Drawing().AddContour(std::move(dialog.m_contour), cmd::kCustomObjects, 0, 1, 0xFF0000, 0);
    context.Invalidate();
}

void OnInstallCustomObjects(CommandContext& context) {
    commandwindows::FileRequest request;
    request.title = platform::LoadString(50182);
    request.filter = "Custom objects (*.so)";
    request.extension = "so";
    std::string folder;
    platform::GetAppDirectory(folder);
    // A file that is no custom object asks again; Cancel, an install or a
    // failed copy ends the asking.
    for (;;) {
        std::string library;
        if (!commandwindows::AskForFile(request, library)) break;
        if (library.empty()) return;
        const ncgen::InstallResult result = ncgen::InstallCustomObject(library, folder);
        if (result != ncgen::InstallResult::NotALibrary && result != ncgen::InstallResult::NotACustomObject) break;
    }
    if (JobWindow* window = context.Service<JobWindow>())
        ncgenui::ShowCustomObjectsItem(
            [window](int id, bool visible) { window->SetMenuItemVisible(id, visible); });
}

bool OffWhen(CmdUI& ui, bool condition) {
    if (condition) ui.Enable(false);
    return condition;
}

bool ShowingSimulation(const UpdateUIContext& c) { return c.currentCommand == cmd::kStartSimulation; }
bool ToolpathMode(const UpdateUIContext& c) { return c.workingMode == cmd::kModeToolpath; }

void NCProgramRule(const UpdateUIContext& c, CmdUI& ui) { OffWhen(ui, !c.jobLoaded || c.simulationRunning); }
void MachineRule(const UpdateUIContext& c, CmdUI& ui) { OffWhen(ui, ToolpathMode(c) && ShowingSimulation(c)); }
void MachineForJobRule(const UpdateUIContext& c, CmdUI& ui) {
    OffWhen(ui, (ToolpathMode(c) && ShowingSimulation(c)) || !c.jobLoaded);
}
void EnquireRule(const UpdateUIContext& c, CmdUI& ui) { ui.SetCheck(c.enquireCld ? 1 : 0); }

// Draw > Custom objects shows in the new main window only while a custom
// object is installed.
void ShowCustomObjectsInFrame(CommandServices& frame) {
    if (FrameMenuItems* items = frame.Service<FrameMenuItems>())
        ncgenui::ShowCustomObjectsItem([items](int id, bool visible) { items->SetVisible(id, visible); });
}

// The machine configuration windows as the registry offers them.
class MachineConfigurationWindows : public CMachineConfigurationWindows {
public:
    void RunMachines(QWidget* owner) override { ncgenui::RunMachinesDialog(owner); }
    void RunInstallPost(QWidget* owner) override { ncgenui::RunInstallPostDialog(owner); }
};

}  // namespace detail_NCGenerationUi

namespace ncgenui {

void RegisterNCGenerationCommands(CommandRegistry& registry) {
    using namespace detail_NCGenerationUi;
    using menuplace::kJobMenu;
    using menuplace::kNCProgramMenu;
    registry.Add(CommandRegistration{cmd::kNCProgram, "NCprogram", &OnNCProgram, nullptr, kSnapInGeometryMode,
                                     &NCProgramRule}
                     .InMenu({kJobMenu, "&NCprogram", "&NCprogram", 0}));
    registry.Add(CommandRegistration{cmd::kMachine, "Machine", &OnMachine, nullptr, kSnapInGeometryMode, nullptr}
                     .InMenu({kNCProgramMenu, "", "&Machine", 30})
                     .InMenu({kJobMenu, "&NCprogram", "Mac&hine", 10}));
    registry.Add(CommandRegistration{cmd::kSelectMachine, "Select machine", &OnMachine, nullptr, kSnapInGeometryMode,
                                     &MachineRule}
                     .OnToolbar({toolbarplace::kMainBar, 70, "Select machine"}));
    registry.Add(CommandRegistration{cmd::kSelectMachineForJob, "Select machine for the job", &OnMachine, nullptr,
                                     kSnapInGeometryMode, &MachineForJobRule}
                     .OnToolbar({toolbarplace::kMainBar, 60, "Select machine", true}));
    registry.Add(CommandRegistration{cmd::kScript, "Script (Enquire in the NC program menu)", &OnScript, nullptr,
                                     kSnapInGeometryMode, &EnquireRule}
                     .InMenu({kNCProgramMenu, "&Simulate/&View", "En&quire", 90, true})
                     .InMenu({kJobMenu, "&NCprogram/&Utilities", "Script", 30}));
    registry.Add(CommandRegistration{cmd::kCustomObjects, "Custom objects", &OnCustomObjects, nullptr,
                                     kSnapInGeometryMode, nullptr}
                     .InMenu({kJobMenu, "&Draw", "Custom &objects", 230}));
    registry.Add(CommandRegistration{cmd::kInstallCustomObjects, "Install custom objects", &OnInstallCustomObjects,
                                     nullptr, kSnapInGeometryMode, nullptr}
                     .InMenu({kJobMenu, "&File", "&Install custom objects", 200}));
    registry.AddFrameHook(&ShowCustomObjectsInFrame);
    static MachineConfigurationWindows machineWindows;
    registry.AddService<CMachineConfigurationWindows>(machineWindows);
}

void RunMachinesDialog(QWidget* owner) {
    using namespace detail_NCGenerationUi;
    if (!OpenMachinesDatabase()) return;
    CMachinesDlg dialog(ProgramFolder(), owner);
    commandwindows::RunModal(dialog);
}

void RunInstallPostDialog(QWidget* owner) {
    using namespace detail_NCGenerationUi;
    if (!OpenMachinesDatabase()) return;
    CInstallPostDlg dialog(ProgramFolder(), owner);
    commandwindows::RunModal(dialog);
}

bool AskCreateMachinesDatabase(const std::string& path) {
    std::string text = platform::LoadString(40440);
    const auto at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, path);
    return platform::DoMessageBox(text, platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES;
}

void ShowCustomObjectsItem(const std::function<void(int, bool)>& show) {
    std::string folder;
    platform::GetAppDirectory(folder);
    show(cmd::kCustomObjects, !ncgen::EnumerateRegisteredControls(folder).empty());
}

}  // namespace ncgenui
