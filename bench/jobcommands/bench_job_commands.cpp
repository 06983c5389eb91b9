// A whole job as the user has it in the program: the turned shaft (rough
// and finish turning of two contours, a groove, a thread and the parting:
// seven operations) saved with its machine, then
// - its NC program generated through the program's command (menu item, its
//   'Program Number' dialog, the generation window), and
// - the job reopened through File/Open (its file dialog answered),
// each beside the headless pipeline on the same file: the job read into a
// job without windows, and its NC program generated there. The iteration's
// time is the wall time; "cpu ms" is the CPU time of the whole process
// (every thread, the renderer's among them) over the iteration.
// Needs a display (xvfb-run).
#include "common/ReferenceJobs.h"
#include "geometry/entities/CTavEntity.h"
#include "job/CJob.h"
#include "job/NCProgramPipeline.h"
#include "machining/framework/operations/COperationList.h"
#include "scenario/ui/ScenarioApp.h"
#include "scenario/ui/ScenarioSteps.h"
#include "shell/CTAVODoc.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QSettings>
#include <QSurfaceFormat>
#include <QTemporaryDir>

#include <chrono>
#include <clocale>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

namespace detail_benchJobCommands {

namespace fs = std::filesystem;

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Wall and CPU time of the iterations, reported as the benchmark's time
// and its "cpu ms" counter.
class Clock {
public:
    void Start()
    {
        wall_ = std::chrono::steady_clock::now();
        cpu_ = ProcessCpuSeconds();
    }
    void Stop(benchmark::State& state)
    {
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_).count());
        cpuTotal_ += ProcessCpuSeconds() - cpu_;
    }
    void Report(benchmark::State& state) const
    {
        state.counters["cpu ms"] = benchmark::Counter(cpuTotal_ * 1000.0, benchmark::Counter::kAvgIterations);
    }

private:
    std::chrono::steady_clock::time_point wall_;
    double cpu_ = 0.0;
    double cpuTotal_ = 0.0;
};

// The program with the shaft job open, its post-processor installed and its
// machine chosen, saved: made once for all the benchmarks.
class ShaftInProgram {
public:
    static ShaftInProgram& Get()
    {
        if (!made_)
            made_.reset(new ShaftInProgram);
        return *made_;
    }
    // The program's windows close while the QApplication that main() owns
    // still stands: a static left to the end of the process would outlive it.
    static void Close() { made_.reset(); }
    bool ok = false;
    scenario::ScenarioApp app;
    fs::path job;
    fs::path program;
    int operations = 0;

private:
    static std::unique_ptr<ShaftInProgram> made_;

    ShaftInProgram()
    {
        const referencejobs::ReferenceJobRow& row = referencejobs::TurnedShaftJob();
        job = app.UserFolder() / (std::string(row.name) + ".tav");
        program = app.UserFolder() / "shaft.nc";
        {
            CJob built;
            const referencejobs::JobTarget target{built.Drawing(), built.WorkSetUp(), built.Operations()};
            referencejobs::BuildReferenceJobInto(row, target);
            std::unique_ptr<CTavEntity> stock = built.Drawing().GetBlankContour()->Clone();
            stock->SetId(CEntityList::RESERVED_BLANK_ID);
            built.Drawing().Append(std::move(stock));
            if (referencejobs::PrepareForNCOutput(target) != 1 ||
                built.WriteJobFile(job.string()).status != JobFileResult::OK)
                return;
            operations = static_cast<int>(built.Operations().GetSequence().size());
        }
        if (!app.Start(scenario::Startup::kCancel, {job.string()}) || !app.WaitAnswered())
            return;
        app.Menu("View/Machining");
        scenario::InstallShippedPost(app);
        scenario::SelectFirstMachine(app);
        app.Menu("File/Save");
        ok = app.WaitAnswered() && !app.Doc()->IsModified();
    }
};

std::unique_ptr<ShaftInProgram> ShaftInProgram::made_;

ShaftInProgram* Ready(benchmark::State& state)
{
    ShaftInProgram& shaft = ShaftInProgram::Get();
    if (!shaft.ok) {
        state.SkipWithError("the shaft job could not be set up in the program");
        return nullptr;
    }
    state.counters["operations"] = shaft.operations;
    return &shaft;
}

// The menu item's command, answered as the user answers it.
bool GenerateThroughCommand(ShaftInProgram& shaft)
{
    scenario::ScenarioApp& app = shaft.app;
    std::error_code ec;
    fs::remove(shaft.program, ec);
    const fs::path program = shaft.program;
    app.OnNextModal("'Program Number'", [program](QWidget* window) {
        scenario::TypeInto(window, 5610, program.filename().string());
        scenario::TypeInto(window, 5611, program.parent_path().string());
        scenario::Press(window, "OK");
    });
    app.OnNextModal("'Generating NC program'", [](QWidget* window) {
        QAbstractButton* ok = scenario::ButtonNamed(window, "OK");
        if (ok == nullptr || !scenario::ScenarioApp::WaitFor([ok] { return ok->isEnabled(); }, 120000))
            return;
        ok->click();
    });
    QAction* item = app.MenuAction("NCprogram/NCprogram");
    if (item == nullptr)
        return false;
    item->trigger();
    return app.WaitAnswered(180000) && fs::exists(shaft.program);
}

void BM_GenerateThroughCommand(benchmark::State& state)
{
    ShaftInProgram* shaft = Ready(state);
    if (shaft == nullptr)
        return;
    Clock clock;
    for (auto _ : state) {
        clock.Start();
        const bool done = GenerateThroughCommand(*shaft);
        clock.Stop(state);
        if (!done) {
            state.SkipWithError("the generation did not end with a program");
            break;
        }
    }
    clock.Report(state);
}

void BM_ReopenThroughCommand(benchmark::State& state)
{
    ShaftInProgram* shaft = Ready(state);
    if (shaft == nullptr)
        return;
    Clock clock;
    for (auto _ : state) {
        clock.Start();
        shaft->app.AnswerFileDialog(shaft->job);
        QAction* item = shaft->app.MenuAction("File/Open...");
        if (item == nullptr) {
            state.SkipWithError("no File/Open...");
            break;
        }
        item->trigger();
        const bool done = shaft->app.WaitAnswered() && shaft->app.Doc()->GetPathName() == shaft->job.string();
        // What the open left queued (the view's redraws among it) is part of it.
        QCoreApplication::processEvents();
        clock.Stop(state);
        if (!done) {
            state.SkipWithError("the job did not open");
            break;
        }
    }
    clock.Report(state);
}

NCGenerationOptions HeadlessOptions(const ShaftInProgram& shaft)
{
    NCGenerationOptions options;
    options.numbering.programNumber = "1234";
    options.numbering.firstBlock = 10;
    options.numbering.blockIncrement = 10;
    options.numbering.firstSubprogram = 1;
    options.numbering.subprogramIncrement = 1;
    options.postProcessorFile = (shaft.app.ProgramFolder() / "gpost" / "FanucLathe.gpt").string();
    return options;
}

void BM_ReopenHeadless(benchmark::State& state)
{
    ShaftInProgram* shaft = Ready(state);
    if (shaft == nullptr)
        return;
    Clock clock;
    for (auto _ : state) {
        clock.Start();
        CJob job;
        const bool done = job.ReadJobFile(shaft->job.string()).status == JobFileResult::OK;
        clock.Stop(state);
        if (!done) {
            state.SkipWithError("the job file did not read");
            break;
        }
    }
    clock.Report(state);
}

void BM_GenerateHeadless(benchmark::State& state)
{
    ShaftInProgram* shaft = Ready(state);
    if (shaft == nullptr)
        return;
    const NCGenerationOptions options = HeadlessOptions(*shaft);
    CJob job;
    if (job.ReadJobFile(shaft->job.string()).status != JobFileResult::OK) {
        state.SkipWithError("the job file did not read");
        return;
    }
    Clock clock;
    for (auto _ : state) {
        clock.Start();
        const NCGenerationResult result = GenerateNCProgram(job, options);
        clock.Stop(state);
        if (result.status != NCGenerationResult::OK) {
            state.SkipWithError("the headless generation failed");
            break;
        }
    }
    clock.Report(state);
}

BENCHMARK(BM_GenerateHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_GenerateThroughCommand)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReopenHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ReopenThroughCommand)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace detail_benchJobCommands

int main(int argc, char** argv)
{
    // As the tests' main: a profile and data folder of its own.
    QTemporaryDir settingsDir;
    qputenv("XDG_CONFIG_HOME", settingsDir.path().toUtf8());
    qputenv("XDG_DATA_HOME", (settingsDir.path() + "/data").toUtf8());
    QSurfaceFormat format;
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);
    QSurfaceFormat::setDefaultFormat(format);
    QApplication::setOrganizationName("VARNE");
    QApplication::setApplicationName("Lorvo_Zeza 8.1");
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    QSettings::setDefaultFormat(QSettings::NativeFormat);
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    detail_benchJobCommands::ShaftInProgram::Close();
    benchmark::Shutdown();
    return 0;
}
