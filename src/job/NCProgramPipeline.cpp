#include "job/NCProgramPipeline.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "job/CJob.h"
#include "machining/framework/operations/CMachiningBase.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/operations/SimulationToolMotions.h"
#include "job/JobToolpaths.h"
#include "ncgen/engine/NCGenerationDecisions.h"
#include "ncgen/generator/PostSuitability.h"
#include "platform/base/StringTable.h"

namespace detail_NCProgramPipeline {

namespace fs = std::filesystem;

// Each question and its answer go into the report; the caller's decisions
// (or the headless ones) answer.
class ReportingDecisions : public ncgen::NCGenerationDecisions {
public:
    ReportingDecisions(ncgen::NCGenerationDecisions& answer, std::vector<std::string>& report)
        : answer_(answer), report_(report) {}
    bool WriteLongLine(int lineCount) override {
        return Note(ncgen::LongLineQuestion(lineCount), answer_.WriteLongLine(lineCount));
    }
    bool ContinuePastBlockLimit() override {
        return Note(ncgen::BlockLimitQuestion(), answer_.ContinuePastBlockLimit());
    }
    bool ContinuePastCharacterLimit() override {
        return Note(ncgen::CharacterLimitQuestion(), answer_.ContinuePastCharacterLimit());
    }
    bool LeaveOutRecordWithoutFormat(unsigned questionId) override {
        return Note(ncgen::RecordWithoutFormatQuestion(questionId), answer_.LeaveOutRecordWithoutFormat(questionId));
    }
    bool WriteToolOutsideTurret(int toolNumber, bool above) override {
        return Note(ncgen::ToolOutsideTurretQuestion(above) + " (T" + std::to_string(toolNumber) + ")",
                    answer_.WriteToolOutsideTurret(toolNumber, above));
    }
    bool Declined() const { return declined_; }

private:
    bool Note(const std::string& question, bool yes) {
        report_.push_back(question + (yes ? " Yes" : " No"));
        if (!yes) declined_ = true;
        return yes;
    }
    ncgen::NCGenerationDecisions& answer_;
    std::vector<std::string>& report_;
    bool declined_ = false;
};

// The decisions stand on the job's post-processor for one run only.
class DecisionsScope {
public:
    DecisionsScope(ncgen::CPostProcessor& post, ncgen::NCGenerationDecisions* decisions)
        : post_(post), saved_(post.m_pDecisions) {
        post_.m_pDecisions = decisions;
    }
    ~DecisionsScope() { post_.m_pDecisions = saved_; }
    DecisionsScope(const DecisionsScope&) = delete;
    DecisionsScope& operator=(const DecisionsScope&) = delete;

private:
    ncgen::CPostProcessor& post_;
    ncgen::NCGenerationDecisions* saved_;
};

class ReportingMessages : public GenerationMessages {
public:
    explicit ReportingMessages(std::vector<std::string>& report) : report_(report) {}
    void Report(const std::string& text, unsigned, int) override { report_.push_back(text); }

private:
    std::vector<std::string>& report_;
};

// A folder of the run's own, made when first asked for and gone with the
// object.
class RunFolder {
public:
    RunFolder() = default;
    ~RunFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    // "" when no folder can be made.
    const std::string& Path() {
        if (path_.empty()) {
            std::error_code ec;
            std::string pattern = (fs::temp_directory_path(ec) / "tavo-nc-XXXXXX").string();
            if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
        }
        return path_;
    }

private:
    std::string path_;
};

bool ReadText(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

NCGenerationResult Stop(NCGenerationResult& result, NCGenerationResult::Status status, std::string why) {
    result.status = status;
    if (!why.empty()) result.report.push_back(std::move(why));
    return result;
}

// The job's post-processor as the options say: read from the file given or
// from the machine's. OK when it is there to serve.
NCGenerationResult::Status LoadPost(CJob& job, const NCGenerationOptions& options, std::string& why) {
    if (!options.postAsLoaded && !options.postProcessorFile.empty()) {
        if (job.PostProcessor().ReadPostFile(options.postProcessorFile)) return NCGenerationResult::OK;
        why = "The post-processor cannot be read: " + options.postProcessorFile;
        return NCGenerationResult::POST_UNREADABLE;
    }
    if (!job.MachineSelected()) {
        why = platform::LoadString(50287);
        return NCGenerationResult::NO_MACHINE;
    }
    if (options.postAsLoaded) return NCGenerationResult::OK;
    if (ncgen::IsMachineDataFile(job.MachineFile())) return NCGenerationResult::OK;  // said below
    if (job.LoadPostProcessor(1)) return NCGenerationResult::OK;
    why = "The post-processor cannot be read: " + job.GetPostProcessorPath();
    return NCGenerationResult::POST_UNREADABLE;
}

// Whether the post-processor is the machine's file and that file is machine
// data, which holds no block formats at all.
bool ServesFromMachineData(const CJob& job, const NCGenerationOptions& options) {
    return (options.postAsLoaded || options.postProcessorFile.empty()) && ncgen::IsMachineDataFile(job.MachineFile());
}

std::string PostFileName(const CJob& job, const NCGenerationOptions& options) {
    return options.postAsLoaded || options.postProcessorFile.empty() ? job.MachineFile()
                                                                      : options.postProcessorFile;
}

// The main program and the subprogram files the generation wrote, into the
// result. The subprogram files take the main program's name with their
// number for its suffix.
bool ReadProgramFiles(const std::string& programPath, NCGenerationResult& result) {
    if (!ReadText(programPath, result.programText)) {
        Stop(result, NCGenerationResult::GENERATION_FAILED, "The program cannot be read: " + programPath);
        return false;
    }
    for (int n = 1;; ++n) {
        fs::path file(programPath);
        file.replace_extension(std::to_string(n));
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) break;
        std::string text;
        if (!ReadText(file, text)) {
            Stop(result, NCGenerationResult::GENERATION_FAILED, "The program cannot be read: " + file.string());
            return false;
        }
        result.subprogramTexts.push_back(std::move(text));
    }
    return true;
}

// The first operation of the sequence still marked to be generated; 0: none.
int FirstOperationWithoutToolpath(CJob& job) {
    for (const auto& item : job.Operations().GetSequence()) {
        const auto* operation = dynamic_cast<const CMachiningData*>(item.get());
        if (operation != nullptr && item->GetKind() == CMachiningBase::KIND_OPERATION &&
            operation->GetValidationState() != 0)
            return item->GetId();
    }
    return 0;
}

// Why nothing was written: the operation without a toolpath, by its name.
std::string WithoutToolpath(CJob& job, int id) {
    const CMachiningBase* item = id != 0 ? job.Operations().FindOperation(id) : nullptr;
    std::string text = platform::LoadString(45966);
    const std::size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, item != nullptr ? item->GetName() : std::string());
    return text;
}

}  // namespace detail_NCProgramPipeline

NCGenerationResult PrepareNCProgram(CJob& job, const NCGenerationOptions& options) {
    using namespace detail_NCProgramPipeline;
    NCGenerationResult result;
    std::string why;
    if (const auto status = LoadPost(job, options, why); status != NCGenerationResult::OK)
        return Stop(result, status, why);

    if (options.prepareToolpaths) {
        ReportingMessages messages(result.report);
        ValidateToolMotions(job.Operations(), job.WorkSetUp(), job.Drawing(), 0, 5);
        int failedId = 0;
        if (!GenerateOperationsForNCOutput(job.Operations(), job.WorkSetUp(), job.Drawing(),
                                           options.showToolpathMessages ? nullptr : &messages, &failedId))
            return Stop(result, NCGenerationResult::TOOLPATHS_FAILED, WithoutToolpath(job, failedId));
    }
    // An operation whose toolpath was refused or never made is never
    // written: its cycle would start wherever the tool happened to be.
    if (const int invalid = FirstOperationWithoutToolpath(job); invalid != 0)
        return Stop(result, NCGenerationResult::TOOLPATHS_FAILED, WithoutToolpath(job, invalid));

    const bool machineData = ServesFromMachineData(job, options);
    ncgen::CPostProcessor empty;
    ncgen::CPostProcessor& post = machineData ? empty : job.PostProcessor();
    const std::vector<int> missing = ncgen::FindMissingBlockKinds(post, job.Operations());
    if (!missing.empty())
        return Stop(result, NCGenerationResult::POST_CANNOT_SERVE,
                    ncgen::MissingBlocksMessage(PostFileName(job, options), machineData, missing));
    // The caller's generator serves this job from here on, so that its
    // cancel reaches the job's post-processor before the write begins.
    if (options.generator != nullptr)
        options.generator->Attach(&job.PostProcessor(), &job.Operations(), &job.WorkSetUp(),
                                  options.generator->GetHost());
    result.status = NCGenerationResult::OK;
    return result;
}

NCGenerationResult WriteNCProgram(CJob& job, const NCGenerationOptions& options) {
    using namespace detail_NCProgramPipeline;
    NCGenerationResult result;
    ncgen::CPostProcessor empty;
    ncgen::CPostProcessor& post = ServesFromMachineData(job, options) ? empty : job.PostProcessor();
    RunFolder own;  // outlives the generator of the run's own, which may hold its files
    ncgen::CNCProgramGenerator ownGenerator;
    ncgen::CNCProgramGenerator& generator = options.generator != nullptr ? *options.generator : ownGenerator;

    ncgen::ProgramNumbering numbering = options.numbering;
    if (numbering.programPath.empty()) {
        // The steps of one program meet in its file, which a folder of one
        // call's own would not keep.
        if (generator.GetStepMode() == 1)
            return Stop(result, NCGenerationResult::GENERATION_FAILED,
                        "A stepped generation needs the program's file");
        if (own.Path().empty()) return Stop(result, NCGenerationResult::GENERATION_FAILED, "No folder for the program");
        numbering.programPath = (fs::path(own.Path()) / "program.NC").string();
    } else {
        result.programPath = numbering.programPath;
    }
    const std::string working =
        options.workingFolder.empty() ? fs::path(numbering.programPath).parent_path().string() : options.workingFolder;

    ReportingDecisions decisions(options.decisions != nullptr ? *options.decisions : ncgen::HeadlessDecisions(),
                                 result.report);
    DecisionsScope scope(post, &decisions);
    generator.Attach(&post, &job.Operations(), &job.WorkSetUp(), generator.GetHost());
    generator.SetWorkingFolder(working);
    generator.SetNumbering(numbering);
    // A program writes each subprogram it calls once: what an earlier
    // program wrote must not keep this one from writing it.
    if (generator.BeginsProgram()) job.Operations().ClearSubProgramMarks();
    if (generator.Generate() != 1)
        return Stop(result, decisions.Declined() ? NCGenerationResult::DECLINED : NCGenerationResult::GENERATION_FAILED,
                    std::string());
    // A step before the last leaves the program's file open.
    if (generator.GetStepMode() == 1) {
        result.status = NCGenerationResult::OK;
        return result;
    }
    if (!ReadProgramFiles(numbering.programPath, result)) return result;
    result.status = NCGenerationResult::OK;
    return result;
}

NCGenerationResult GenerateNCProgram(CJob& job, const NCGenerationOptions& options) {
    NCGenerationResult prepared = PrepareNCProgram(job, options);
    if (!prepared.Ok()) return prepared;
    NCGenerationResult written = WriteNCProgram(job, options);
    prepared.report.insert(prepared.report.end(), written.report.begin(), written.report.end());
    written.report = std::move(prepared.report);
    return written;
}
