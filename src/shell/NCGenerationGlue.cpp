/*
 * Runs the dialogs for machines, NC generation, scripts and custom objects on the document of a
 * view. OnNCProgram checks the job, asks for the numbering, prepares the program and lets
 * CGenerateNCDlg write it, after which ShowGeneratedProgram loads the file into the editor.
 * Scripts reach the same generation through DocumentScriptHost, which takes the numbering straight
 * from the post-processor. Both ways share one static generator, so each attaches it to its own
 * document before opening the dialog.
 */
#include "shell/NCGenerationGlue.h"

#include <filesystem>

#include <QAction>
#include <QApplication>
#include <QMetaObject>
#include <QThread>

#include "geometry/contour/Contour.h"
#include "job/NCProgramPipeline.h"
#include "machining/framework/operations/SimulationToolMotions.h"
#include "machining/turning/NCOutputValidation.h"
#include "ncgen/engine/PostProcessor.h"
#include "ncgen/generator/CNCProgramGenerator.h"
#include "ncgen/generator/PostSuitability.h"
#include "ncgen/customobjects/CustomObjects.h"
#include "ncgen/machines/CMachinesDatabase.h"
#include "ncgen/script/ScriptHost.h"
#include "ncgen/ui/AskingGenerationDecisions.h"
#include "ncgen/ui/CCustomObjectDlg.h"
#include "ncgen/ui/CGenerateNCDlg.h"
#include "ncgen/ui/CMachineDialogs.h"
#include "ncgen/ui/CProgramNumberDlg.h"
#include "ncgen/ui/CScriptDlg.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/ui/BrowseFolder.h"
#include "shell/CMainFrame.h"
#include "shell/CNCProgramEditCtrl.h"
#include "shell/CTAVODockBarSheet.h"
#include "shell/CTAVONCProgramPage.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODocFrameServices.h"
#include "platform/ui/CommandIds.h"
#include "shell/CTAVOView.h"
#include "shell/ViewDrawingTools.h"
#include "shell/model/ShellRules.h"
#include "tools/database/ToolDbLocation.h"
#include "tools/editor/ConfigurationPassword.h"
#include "tools/editor/ui/CPasswordDlg.h"

namespace ncgenerationglue {

namespace detail_NCGenerationGlue {

// The program file offered for the document's generation.
shellrules::ProgramName ProposedProgram(const CTAVODoc& doc, const std::string& extension) {
    return shellrules::ProposeProgramName(doc.GetPathName(), extension, doc.m_strOutputDirectory,
                                          std::filesystem::current_path().string());
}

// MACHINES.mdb open for the time of one dialog: when it is missing the user
// is asked whether to create it. False (after a message) when not open.
bool OpenMachinesDatabase() {
    ncgen::CMachinesDatabase database;
    // The open call receives the question as a callback. A result of 0 ends in the message and
    // false, whereupon the callers leave without opening their dialog.
    const int open = database.OpenMachinesDatabase(&ncgenerationglue::AskCreateMachinesDatabase);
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
bool PostCanServe(CTAVODoc& doc) {
    const bool machineData = ncgen::IsMachineDataFile(doc.m_strPostprocessor);
    ncgen::CPostProcessor empty;
    // For a machine data file an empty post-processor is examined instead of the document's own,
    // so the search runs against one without any formats. Both branches name existing objects of
    // one type, so the reference copies nothing.
    ncgen::CPostProcessor& post = machineData ? empty : doc.m_PostProcessor;
    const std::vector<int> missing = ncgen::FindMissingBlockKinds(post, doc.m_OperationList);
    if (missing.empty()) return true;
    platform::DoMessageBox(ncgen::MissingBlocksMessage(doc.m_strPostprocessor, machineData, missing),
                           platform::MB_OK | platform::MB_ICONEXCLAMATION);
    return false;
}

// The one generator of the program run, reused by every generation.
ncgen::CNCProgramGenerator& Generator() {
    // The generator keeps its state from one generation to the next. Whoever uses it has to call
    // Attach first, or it would still point at the post-processor and operations of an earlier
    // document.
    static ncgen::CNCProgramGenerator generator;
    return generator;
}

// The job of a view as scripts see it; every call but RunOnUiThread runs on
// the user-interface thread.
class DocumentScriptHost : public ncgen::ScriptHost {
public:
    // The host keeps the view, not its document, and asks for the document anew in every call.
    // Without one, the pointers it returns are null and HasMachine gives false.
    explicit DocumentScriptHost(CTAVOView& view) : view_(view) {}
    void RunOnUiThread(const std::function<void()>& f) override {
        // On the user-interface thread the function is called directly, because a blocking queued
        // call to one's own thread would wait for itself forever.
        if (QThread::currentThread() == qApp->thread()) {
            f();
            return;
        }
        // The call returns only after f has run on the other thread, and this is what makes
        // capturing f by reference valid.
        QMetaObject::invokeMethod(qApp, [&f] { f(); }, Qt::BlockingQueuedConnection);
    }
    COperationList* Operations() override {
        CTAVODoc* doc = view_.GetDocument();
        return doc != nullptr ? &doc->m_OperationList : nullptr;
    }
    ncgen::CPostProcessor* Post() override {
        CTAVODoc* doc = view_.GetDocument();
        return doc != nullptr ? &doc->m_PostProcessor : nullptr;
    }
    // The qualified name is needed: inside the class, plain Generator() means this method and
    // would call itself without end.
    ncgen::CNCProgramGenerator& Generator() override { return detail_NCGenerationGlue::Generator(); }
    bool HasMachine() override {
        CTAVODoc* doc = view_.GetDocument();
        return doc != nullptr && doc->m_bMachineSelected;
    }
    int RunGeneration(bool validate) override;

private:
    CTAVOView& view_;
};

// Gives 1 when the dialog reports success and -8 for every other outcome: no document, operations
// that could not be generated, a post-processor lacking blocks, or a generation that did not
// succeed.
int DocumentScriptHost::RunGeneration(bool validate) {
    CTAVODoc* doc = view_.GetDocument();
    if (doc == nullptr) return -8;
    // The motions are validated before the operations are generated for output. When the script
    // asks for no validation both calls are skipped, and the operations go to the generator as
    // they are.
    if (validate) {
        ValidateToolMotions(doc->m_OperationList, doc->m_WorkSetUp, doc->m_EntityList, 0, 5);
        if (!GenerateOperationsForNCOutput(doc->m_OperationList, doc->m_WorkSetUp, doc->m_EntityList)) return -8;
    }
    if (!PostCanServe(*doc)) return -8;
    ncgen::CPostProcessor& post = doc->m_PostProcessor;
    const std::string extension = post.m_post.Text(ncgen::gpt::kExtension, 5);
    const std::string& path = doc->GetPathName();
    ncgen::CNCProgramGenerator& generator = Generator();
    generator.Attach(&post, &doc->m_OperationList, &doc->m_WorkSetUp, nullptr);
    CGenerateNCDlg dialog(generator);
    // The numbering comes from the post-processor's own values, since CProgramNumberDlg is not
    // shown on this way. m_generate is left unset here, unlike in OnNCProgram.
    dialog.m_numbering.firstBlock = post.m_post.I16(ncgen::gpt::kFirstBlock);
    dialog.m_numbering.blockIncrement = post.m_post.I16(ncgen::gpt::kBlockStep);
    dialog.m_numbering.firstSubprogram = post.m_post.I32(ncgen::gpt::kFirstSubNumber);
    dialog.m_numbering.subprogramIncrement = post.m_post.I16(ncgen::gpt::kSubNumberStep);
    const shellrules::ProgramName proposed = ProposedProgram(*doc, extension);
    dialog.m_strFileName = proposed.name;
    dialog.m_strOutputFolder = proposed.folder;
    dialog.m_strMachineName = doc->m_strMachine;
    dialog.m_strDocumentPath = path;
    drawtools::RunModalDialog(dialog);
    return dialog.GetGenerationResult() == 1 ? 1 : -8;
}

}  // namespace detail_NCGenerationGlue

using namespace detail_NCGenerationGlue;

void OnNCProgram(CTAVOView& view) {
    CTAVODoc* doc = view.GetDocument();
    if (doc == nullptr) return;
    // The checks run from cheap to costly and each ends the command with its own message: a
    // selected machine, then part and blank, then a post-processor file of the wrong kind. Nothing
    // in the view has changed up to this point.
    if (!doc->m_bMachineSelected) {
        platform::ShowMessageId(50287, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    // tree: the missing shape is named (blank first).
    if (const int found = view.CheckPartAndBlank(); found != 1) {
        // A result of 0 from the check gives message 40522, and one other than 0 and 1 gives
        // 40523.
        platform::ShowMessageId(found == 0 ? 40522 : 40523, platform::MB_OK | platform::MB_ICONEXCLAMATION | 0x4000);
        return;
    }
    // A machine data file can never serve: said before any question.
    if (ncgen::IsMachineDataFile(doc->m_strPostprocessor) && !PostCanServe(*doc)) return;
    if (view.GetWorkingMode() == 2) view.ClearToolpathDisplay();
    ncgen::CPostProcessor& post = doc->m_PostProcessor;
    const std::string extension = post.m_post.Text(ncgen::gpt::kExtension, 5);
    CProgramNumberDlg numbers(&view);
    numbers.m_strExtension = extension;
    numbers.m_nFirstBlock = post.m_post.I16(ncgen::gpt::kFirstBlock);
    numbers.m_nBlockIncrement = post.m_post.I16(ncgen::gpt::kBlockStep);
    numbers.m_nFirstSubprogram = post.m_post.I32(ncgen::gpt::kFirstSubNumber);
    numbers.m_nSubprogramIncrement = post.m_post.I16(ncgen::gpt::kSubNumberStep);
    const std::string& path = doc->GetPathName();
    const shellrules::ProgramName proposed = ProposedProgram(*doc, extension);
    numbers.m_strFileName = proposed.name;
    numbers.m_strOutputFolder = proposed.folder;
    // The values set before are only proposals; what the user leaves in the dialog goes into the
    // options below.
    if (drawtools::RunModalDialog(numbers) != platform::IDOK) return;

    // The job's pipeline with the dialog's choices: the post-processor the
    // machine brought, the toolpaths for NC output with their messages
    // shown, the user's answers to the generation's questions.
    ncgen::CNCProgramGenerator& generator = Generator();
    NCGenerationOptions options;
    options.numbering.programNumber = numbers.m_strProgramNumber;
    options.numbering.firstBlock = numbers.m_nFirstBlock;
    options.numbering.blockIncrement = numbers.m_nBlockIncrement;
    options.numbering.firstSubprogram = numbers.m_nFirstSubprogram;
    options.numbering.subprogramIncrement = numbers.m_nSubprogramIncrement;
    options.workingFolder = platform::GetTempDirectory();
    options.postAsLoaded = true;
    options.showToolpathMessages = true;
    options.decisions = &ncgen::AskingDecisions();
    // Preparing and writing must use the same generator as the dialog, so it is handed over here
    // instead of leaving the choice to the pipeline.
    options.generator = &generator;
    const NCGenerationResult prepared = PrepareNCProgram(*doc, options);
    if (prepared.status == NCGenerationResult::POST_CANNOT_SERVE) {
        // The last entry of the report is the text shown, so with this status the report must hold
        // at least one entry.
        platform::DoMessageBox(prepared.report.back(), platform::MB_OK | platform::MB_ICONEXCLAMATION);
        if (view.GetWorkingMode() == 2)
            ValidateToolMotions(doc->m_OperationList, doc->m_WorkSetUp, doc->m_EntityList, 0, 4);
        return;
    }
    if (!prepared.Ok()) return;

    // The dialog gets the generator that PrepareNCProgram has just worked with, attached to this
    // document's post-processor, operations and set-up.
    generator.Attach(&post, &doc->m_OperationList, &doc->m_WorkSetUp, nullptr);
    CGenerateNCDlg dialog(generator);
    dialog.m_numbering = options.numbering;
    dialog.m_strFileName = numbers.m_strFileName;
    dialog.m_strOutputFolder = numbers.m_strOutputFolder;
    dialog.m_strMachineName = doc->m_strMachine;
    dialog.m_strDocumentPath = path;
    dialog.m_strWorkingFolder = options.workingFolder;
    // The dialog names the main program's file once it opens.
    dialog.m_generate = [&dialog, &options, doc] {
        // The dialog may have changed the numbering since the options were filled, so it is copied
        // back before writing. The lambda refers to the local dialog and options, which is valid
        // because it is meant to run inside RunModalDialog below, while both still exist.
        options.numbering = dialog.m_numbering;
        return WriteNCProgram(*doc, options).Ok() ? 1 : ncgen::CNCProgramGenerator::STOP;
    };
    drawtools::RunModalDialog(dialog);
    // In working mode 2 the toolpath display was cleared before the questions, so the motions are
    // validated again here, whether or not the generation succeeded.
    if (view.GetWorkingMode() == 2)
        ValidateToolMotions(doc->m_OperationList, doc->m_WorkSetUp, doc->m_EntityList, 0, 4);
    // The path is read from the dialog's numbering and not from the options, as the dialog is what
    // names the file. Only a result of 1 leads to the editor.
    if (dialog.GetGenerationResult() == 1) ShowGeneratedProgram(dialog.m_numbering.programPath);
}

bool ShowGeneratedProgram(const std::string& path) {
    auto* frame = dynamic_cast<CMainFrame*>(GetFrameServices());
    CNCProgramEditCtrl* edit = frame != nullptr ? frame->GetNCProgramEdit() : nullptr;
    // A missing frame, a missing editor or a file that does not load gives false, and the page is
    // not switched. Past this line the frame is known to exist, because the editor came from it.
    if (edit == nullptr || edit->StreamFile(path, 1) != 1) return false;
    // The text shown is the file as written, not an edit of the job.
    edit->SetModified(0);
    if (CTAVODockBarSheet* sheet = frame->GetDockBarSheet()) sheet->SetActivePage(sheet->GetNCProgramPage());
    return true;
}

void RunMachinesDialog(QWidget* owner) {
    if (!OpenMachinesDatabase()) return;
    CMachinesDlg dialog(ProgramFolder(), owner);
    drawtools::RunModalDialog(dialog);
}

void RunInstallPostDialog(QWidget* owner) {
    if (!OpenMachinesDatabase()) return;
    CInstallPostDlg dialog(ProgramFolder(), owner);
    drawtools::RunModalDialog(dialog);
}

bool AskCreateMachinesDatabase(const std::string& path) {
    std::string text = platform::LoadString(40440);
    const auto at = text.find("%s");
    // Only the first "%s" is replaced, over its two characters: "Create %s?" with the path "M.mdb"
    // becomes "Create M.mdb?". A text without the mark is shown as it is.
    if (at != std::string::npos) text.replace(at, 2, path);
    return platform::DoMessageBox(text, platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES;
}

void OnMachine(CTAVOView& view) {
    CTAVODoc* doc = view.GetDocument();
    if (doc == nullptr) return;
    if (!OpenMachinesDatabase()) return;
    const std::string programFolder = ProgramFolder();
    // The dialog works on a local copy of the machine fields. The document receives them through
    // SetMachine only on IDOK and is then marked as modified.
    ncgen::DocumentMachine machine{doc->m_strMachine, doc->m_strPostprocessor, doc->m_strOutputDirectory,
                                   doc->m_bMachineSelected};
    CMachinesListDlg dialog(doc->m_PostProcessor, machine, programFolder, &view);
    const std::string documentPassword = doc->m_strDatabasePassword;
    // The password is captured as a copy. The owner is the dialog that itself holds this function,
    // so the pointer stays valid whenever the dialog calls it.
    QWidget* owner = &dialog;
    // The same password dialog and check as the tool database's Configure.
    dialog.m_askPassword = [owner, documentPassword]() {
        CPasswordDlg password(
            [&](const std::string& typed) {
                return tooleditor::ConfigurationPasswordMatches(typed, documentPassword,
                                                                tooldb::ToolDbLocation::DatabasePath("TAVO.mdb"));
            },
            owner);
        return drawtools::RunModalDialog(password) == platform::IDOK;
    };
    if (drawtools::RunModalDialog(dialog) == platform::IDOK) {
        doc->SetMachine(machine);
        doc->SetModifiedFlag(1);
        return;
    }
    // After anything but IDOK the document loses its machine if the table of selected machines is
    // open and empty. A table that could not be opened says nothing about the machines, so the
    // document then keeps its own.
    ncgen::CSelectedMachineTable table;
    if (table.IsOpen() && table.GetMachineCount() == 0) doc->ClearMachine();
}

void OnScript(CTAVOView& view) {
    std::string folder;
    platform::GetAppDirectory(folder);
    CScriptDlg choose(folder, &view);
    if (drawtools::RunModalDialog(choose) != platform::IDOK) return;
    // The host is declared before the run dialog so that it is destroyed after it; the dialog
    // works with the host for as long as the script runs.
    DocumentScriptHost host(view);
    CScriptRunDlg run((std::filesystem::path(folder) / choose.m_strFileName).string(), host, &view);
    drawtools::RunModalDialog(run);
}

void OnCustomObjects(CTAVOView& view) {
    CTAVODoc* doc = view.GetDocument();
    if (doc == nullptr) return;
    std::string folder;
    platform::GetAppDirectory(folder);
    // The result file lies in the temporary folder under a fixed name, so every run of the command
    // uses the same path.
    const std::string result = (std::filesystem::path(platform::GetTempDirectory()) / "Output.txt").string();
    CCustomObjectDlg dialog(folder, result, &view);
    // The dialog's contour moves into the document's entity list, which owns it from then on. IDOK
    // without a contour adds nothing, and the view is redrawn in either case.
    if (drawtools::RunModalDialog(dialog) == platform::IDOK && dialog.m_contour)
        doc->m_EntityList.AddEntityForCommand(std::move(dialog.m_contour), 20360, 0, 1, 0xFF0000, 0);
    view.Invalidate();
}

void OnInstallCustomObjects(CTAVOView& /*view*/) {
    drawtools::FileRequest request;
    request.title = platform::LoadString(50182);
    request.filter = "Custom objects (*.so)";
    request.extension = "so";
    std::string folder;
    platform::GetAppDirectory(folder);
    // A file that is no custom object asks again; Cancel, an install or a
    // failed copy ends the asking.
    for (;;) {
        std::string library;
        if (!drawtools::AskForFile(request, library)) break;
        if (library.empty()) return;
        // Only the two results for a wrong kind of file repeat the question. Leaving the loop by
        // break goes on to refresh the menu item, while an empty file name returns without that.
        const ncgen::InstallResult result = ncgen::InstallCustomObject(library, folder);
        if (result != ncgen::InstallResult::NotALibrary && result != ncgen::InstallResult::NotACustomObject) break;
    }
    if (auto* frame = dynamic_cast<CMainFrame*>(GetFrameServices())) ShowCustomObjectsItem(*frame);
}

void ShowCustomObjectsItem(CMainFrame& frame) {
    std::string folder;
    platform::GetAppDirectory(folder);
    // Visibility is worked out from what is found in the application folder, not from the item's
    // earlier state, so this can be called at any time and as often as needed. A frame without the
    // action is left alone.
    const bool installed = !ncgen::EnumerateRegisteredControls(folder).empty();
    if (QAction* item = frame.ActionFor(cmd::kCustomObjects)) item->setVisible(installed);
}

}  // namespace ncgenerationglue
