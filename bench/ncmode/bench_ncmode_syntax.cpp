// Syntax through the NC program mode beside the plug-in's own time on the
// same generated lathe program of 100000 blocks: the mode writes the
// editor's text, runs the plug-in with its progress window, lists the
// errors on the status page and reads the interpreted program into a
// document, validation included. The mode must stay within twice the
// plug-in's time.
//
// With "--process BLOCKS" it runs one Syntax through the mode on a program
// of that many blocks (read from its file, as the window does when the
// editor holds only the program's first part), and the plug-in alone with
// "--plugin-process BLOCKS", and prints the process's peak memory ("peak
// KiB N").
//
// Release build, 8 shared cores (times vary with the load; CPU times given):
//   one document item per record:  100k blocks 943 ms (763 ms CPU) against
//     the plug-in's 44 ms; peak 170 MB at 100k, 1.37 GB at 1M blocks (the
//     plug-in 25.7 MB); reading the record file into ~150k items took 60%
//     of the process, its malloc alone 43%.
//   runs of motions kept as places in the record file:  100k blocks
//     106-143 ms CPU against the plug-in's 50-59 ms (2.0-2.8x, the more the
//     busier the machine; the arcs' extents are half of the reading); peak
//     37.4 MB at 100k and at 1M blocks (374 runs), the plug-in 25.7 MB.
//   the arcs' boxes without an arc object, ten checks in a running window
//   (alternating processes, medians of 5, load about 27 on 8 cores):
//     100k blocks 88-104 ms CPU against the plug-in's 57-59 ms (1.5-1.8x;
//     the same bench on the code before: 145 ms, 2.5x; six repetitions in
//     one process, load 35: 80-86 ms against 51 ms, before 100-154 ms).
//     What is left: the editor's text and its copy (a third), reading the
//     record file (a fifth; its comments are 1 KiB records each). Peak
//     35.8 MB at 100k and at 1M blocks, the plug-in 25.9 MB.
#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <memory>
#include <string>

#include "common/ProcessRun.h"
#include "geometry/drawing/CEntityList.h"
#include "interpreter/TAVOFanuc.h"
#include "job/NCAssignLists.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "ncgen/engine/PostProcessor.h"
#include "ncmode/CNCSimFile.h"
#include "ncmode/CNCSyntaxCheck.h"
#include "ncmode/CSyntaxStatus.h"
#include "ncmode/ui/CCompileStatusPage.h"
#include "ncmode/ui/CSyntaxCheckDlg.h"
#include "platform/base/MessageService.h"
#include "tools/model/turning/CToolExtZeza.h"

namespace detail_bench_ncmode_syntax {

// Rapid in, feed down, feed along, arc out: four blocks a step, in the
// shipped Fanuc lathe dialect.
const char* const kHead = "%\nO0001\nG21 G40 G99\nT0101\nG96 S180 M03\nG00 X60. Z2. M08\n";
const char* const kTail = "G00 X100. Z50. M09\nM30\n%\n";

std::string LatheSteps(int blocks)
{
    std::string text;
    char block[160];
    for (int step = 0, written = 0; written < blocks; ++step, written += 4) {
        const double z = -(step % 200) * 0.1;
        std::snprintf(block, sizeof block, "G00 X50. Z%.3f\nG01 X40. F0.2\nG01 Z%.3f (STEP)\nG02 X50. Z%.3f R5.\n",
                      z, z - 5, z - 10);
        text += block;
    }
    return text;
}

std::string LatheProgram(int blocks) { return kHead + LatheSteps(blocks) + kTail; }

// The same program written straight to a file: its text never stands in
// memory whole.
void WriteLatheProgram(const std::string& path, int blocks)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return;
    std::fputs(kHead, f);
    for (int done = 0; done < blocks; done += 20000) {
        const std::string part = LatheSteps(std::min(20000, blocks - done));
        std::fwrite(part.data(), 1, part.size(), f);
    }
    std::fputs(kTail, f);
    std::fclose(f);
}

struct Folder {
    std::filesystem::path path;
    Folder()
    {
        char pattern[] = "/tmp/bench-ncmode-syntax-XXXXXX";
        path = mkdtemp(pattern) ? pattern : std::filesystem::temp_directory_path();
    }
    ~Folder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// The document the program is read into: the tool of T01 assigned.
struct Document {
    COperationList operations;
    CEntityList drawing;
    CWorkSetUp setUp;
    ncgen::CPostProcessor post;
    CConfigureToolList tools;
    CConfigureOffsetList diameters, lengths;
    CConfigureWorkOffsetList works;
    std::vector<unsigned> numbers;
    double diameterFactor = 2.0;
    Document()
    {
        for (int n = 1; n <= 128; ++n) {
            auto record = std::make_unique<CConfigureTool>();
            record->m_nToolNumber = n;
            tools.Add(std::move(record));
        }
        tools.FindByKey(1)->m_nAssignedTool = operations.AddTool(new CToolExtZeza());
    }
    CNCSimTarget Target()
    {
        CNCSimTarget target;
        target.operations = &operations;
        target.drawing = &drawing;
        target.workSetUp = &setUp;
        target.post = &post;
        target.tools = &tools;
        target.diameterOffsets = &diameters;
        target.lengthOffsets = &lengths;
        target.workOffsets = &works;
        target.toolNumbers = &numbers;
        target.diameterFactor = &diameterFactor;
        return target;
    }
};

// What the window keeps from one Syntax to the next: the document, the
// status page and its list.
struct Window {
    CCompileStatusPage page;
    CSyntaxStatus status;
    Document document;
};

// The mode's host as the command makes it for each Syntax: the progress
// window, and the window's status page and document.
class ModeHost : public CNCSyntaxHost {
public:
    ModeHost(const std::string& text, const std::string& working, Window& window)
        : m_text(text), m_working(working), m_page(window.page), m_status(window.status),
          m_document(window.document)
    {
    }
    std::string ProgramFolder() override { return TAVO_BIN_DIR; }
    std::string WorkingFolder() override { return m_working; }
    std::string ProgramText() override { return m_text; }
    // The program's file, as the window gives it when the editor holds only
    // the program's first part.
    std::string ProgramFile() override { return file; }
    std::string MachineDataName() override { return "FanucLathe.tfg"; }
    int BlockSkip() override { return 0; }
    int ImplementCRC() override { return 0; }
    const TAVOFanucProgress* Progress() override { return m_progress.Progress(); }
    void ClearToolpathDisplay() override { m_progress.hide(); }
    void LoadErrorList() override
    {
        m_status.LoadErrorFile(m_working);
        m_page.ShowStatus(m_status);
    }
    void ReadInterpretedProgram() override
    {
        CNCSimTarget target = m_document.Target();
        target.motionSpans = true;
        CNCSimHost host;
        CNCSimFile reader;
        reader.ReadSimulationFile(m_working, target, host, m_status);
        m_page.ShowStatus(m_status);
    }
    std::size_t Items() const { return m_document.operations.GetSequence().size(); }
    std::string file;

private:
    const std::string& m_text;
    std::string m_working;
    CSyntaxCheckDlg m_progress;
    CCompileStatusPage& m_page;
    CSyntaxStatus& m_status;
    Document& m_document;
};

void SyntaxThroughMode(benchmark::State& state)
{
    platform::RecordingMessageService quiet;
    platform::SetMessageService(&quiet);
    const std::string text = LatheProgram(static_cast<int>(state.range(0)));
    Folder folder;
    Window window;
    // The first Syntax of a session also loads fonts, texts and the
    // plug-in's pages: left out, as from the plug-in's time.
    {
        ModeHost host(text, folder.path.string(), window);
        CNCSyntaxCheck::OnSyntax(host);
    }
    for (auto _ : state) {
        ModeHost host(text, folder.path.string(), window);
        benchmark::DoNotOptimize(CNCSyntaxCheck::OnSyntax(host));
        state.counters["items"] = static_cast<double>(host.Items());
    }
    platform::SetMessageService(nullptr);
}
BENCHMARK(SyntaxThroughMode)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(10);

int InterpretAlone(const std::string& program, const std::string& working)
{
    void* library = dlopen((std::string(TAVO_BIN_DIR) + "/libTAVOFanuc.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        return -99;
    auto interpret = reinterpret_cast<TAVOFanuc_InterpretFn>(dlsym(library, "TAVOFanuc_Interpret"));
    const std::string machine = std::string(TAVO_BIN_DIR) + "/FanucLathe.tfg";
    const int result = interpret(program.c_str(), working.c_str(), machine.c_str(), nullptr, 0, 0, nullptr);
    dlclose(library);
    return result;
}

// The plug-in on the same program, as a file (the mode writes it too).
void PluginAlone(benchmark::State& state)
{
    Folder folder;
    const std::string program = (folder.path / "NCFile.sim").string();
    WriteLatheProgram(program, static_cast<int>(state.range(0)));
    InterpretAlone(program, folder.path.string());
    for (auto _ : state)
        benchmark::DoNotOptimize(InterpretAlone(program, folder.path.string()));
}
BENCHMARK(PluginAlone)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(10);

// One run in this process, for its peak memory.
int RunOnce(bool mode, int blocks)
{
    platform::RecordingMessageService quiet;
    platform::SetMessageService(&quiet);
    Folder folder;
    int result = 0;
    // Written straight to the file: the text never stands in memory (the
    // editor holds only the first part of a long program).
    const std::string program = (folder.path / (mode ? "long.nc" : "NCFile.sim")).string();
    WriteLatheProgram(program, blocks);
    if (mode) {
        const std::string none;
        Window window;
        ModeHost host(none, folder.path.string(), window);
        host.file = program;
        result = CNCSyntaxCheck::OnSyntax(host);
        std::printf("result %d items %zu\n", result, host.Items());
    } else {
        result = InterpretAlone(program, folder.path.string());
        std::printf("result %d bytes %llu\n", result,
                    static_cast<unsigned long long>(std::filesystem::file_size(program)));
    }
    platform::SetMessageService(nullptr);
    benchprocess::PrintPeakMemory();
    return 0;
}

}  // namespace detail_bench_ncmode_syntax

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && (std::strcmp(argv[1], "--process") == 0 || std::strcmp(argv[1], "--plugin-process") == 0))
        return detail_bench_ncmode_syntax::RunOnce(std::strcmp(argv[1], "--process") == 0, std::atoi(argv[2]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
