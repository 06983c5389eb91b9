#include "shell/NCGenerationGlue.h"

#include <filesystem>

#include "machining/framework/operations/SimulationToolMotions.h"
#include "machining/turning/NCOutputValidation.h"
#include "ncgen/engine/PostProcessor.h"
#include "ncgen/generator/CNCProgramGenerator.h"
#include "ncgen/generator/GenerationForms.h"
#include "ncgen/ui/CGenerateNCDlg.h"
#include "ncgen/ui/CProgramNumberDlg.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"

namespace ncgenerationglue {

namespace detail_NCGenerationGlue {

// The one generator of the program run, reused by every generation.
ncgen::CNCProgramGenerator& Generator() {
    static ncgen::CNCProgramGenerator generator;
    return generator;
}

}  // namespace detail_NCGenerationGlue

using namespace detail_NCGenerationGlue;

void OnNCProgram(CTAVOView& view) {
    CTAVODoc* doc = view.GetDocument();
    if (doc == nullptr) return;
    if (!doc->m_bMachineSelected) {
        platform::ShowMessageId(50287, platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return;
    }
    if (view.CheckPartAndBlank() != 1) return;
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
    numbers.m_strFileName = ncgen::ProposedProgramFileName(path, extension);
    if (!doc->m_strOutputDirectory.empty())
        numbers.m_strOutputFolder = doc->m_strOutputDirectory;
    else if (!path.empty())
        numbers.m_strOutputFolder = std::filesystem::path(path).parent_path().string();
    else
        numbers.m_strOutputFolder = std::filesystem::current_path().string();
    if (numbers.DoModal() != platform::IDOK) return;

    doc->m_OperationList.ClearSubProgramMarks();
    ValidateToolMotions(doc->m_OperationList, doc->m_WorkSetUp, doc->m_EntityList, 0, 5);
    if (!GenerateOperationsForNCOutput(doc->m_OperationList, doc->m_WorkSetUp, doc->m_EntityList)) return;

    ncgen::CNCProgramGenerator& generator = Generator();
    generator.Attach(&post, &doc->m_OperationList, &doc->m_WorkSetUp, nullptr);
    CGenerateNCDlg dialog(generator);
    dialog.m_numbering.programNumber = numbers.m_strProgramNumber;
    dialog.m_numbering.firstBlock = numbers.m_nFirstBlock;
    dialog.m_numbering.blockIncrement = numbers.m_nBlockIncrement;
    dialog.m_numbering.firstSubprogram = numbers.m_nFirstSubprogram;
    dialog.m_numbering.subprogramIncrement = numbers.m_nSubprogramIncrement;
    dialog.m_strFileName = numbers.m_strFileName;
    dialog.m_strOutputFolder = numbers.m_strOutputFolder;
    dialog.m_strMachineName = doc->m_strMachine;
    dialog.m_strDocumentPath = path;
    dialog.DoModal();
    if (view.GetWorkingMode() == 2)
        ValidateToolMotions(doc->m_OperationList, doc->m_WorkSetUp, doc->m_EntityList, 0, 4);
}

}  // namespace ncgenerationglue
