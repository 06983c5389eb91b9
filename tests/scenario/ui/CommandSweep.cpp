#include "scenario/ui/CommandSweep.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <iterator>
#include <set>
#include <sstream>

#include <unistd.h>

#include "common/ReferenceJobs.h"
#include "geometry/entities/CTavEntity.h"
#include "job/CJob.h"
#include "ncgen/ui/OutsidePrograms.h"
#include "platform/base/Archive.h"
#include "commands/ui/GeometryCommandIds.h"
#include "platform/ui/CommandIds.h"
#include "shell/ShellCommandIds.h"
#include "scenario/ui/ScenarioApp.h"
#include "scenario/ui/ScenarioSteps.h"
#include "shell/CMainFrame.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "shell/CommandTable.h"

namespace sweep {
namespace detail_commandsweep {

namespace fs = std::filesystem;

// A step that has not returned after this long is stuck: an NC generation
// of a reference job and a simulation run to its end take seconds.
constexpr int kStepSeconds = 240;
// The time a dialog's OK button may stay grey while its work goes on.
constexpr int kBusyOkMs = 120000;

// The step under way, for the words a crash leaves on stderr (a signal
// handler may only write what is already in memory).
char g_crashStep[512] = "";

void SayStepAndDie(int signal)
{
    static const char kText[] = "\nThe sweep crashed in the step: ";
    ssize_t written = write(STDERR_FILENO, kText, sizeof kText - 1);
    written = write(STDERR_FILENO, g_crashStep, std::strlen(g_crashStep));
    written = write(STDERR_FILENO, "\n", 1);
    (void)written;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

std::mutex& WatchMutex()
{
    static std::mutex mutex;
    return mutex;
}

long long Now()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::vector<unsigned char> Stored(platform::Object& object)
{
    platform::Archive archive;
    object.Serialize(archive);
    return archive.GetBuffer();
}

std::string ReadBytes(const fs::path& path)
{
    std::error_code ec;
    return fs::exists(path, ec) ? tavotest::ReadText(path) : std::string();
}

QAbstractButton* ButtonOf(QWidget* window, std::initializer_list<const char*> texts)
{
    for (const char* text : texts) {
        if (QAbstractButton* button = scenario::ButtonNamed(window, QString::fromUtf8(text)))
            return button;
    }
    return nullptr;
}

// A question answered as the rule says: Cancel and Esc answer alike, OK
// takes the box's default, No says no where the box asks.
// True when the answer declines what the box asks (a box with one answer
// only informs).
bool AnswerBox(QMessageBox* box, Answer answer)
{
    // Help shows the topic and leaves the box open: never an answer.
    const auto answers = [box](QAbstractButton* button) {
        return button != nullptr && box->buttonRole(button) != QMessageBox::HelpRole;
    };
    QAbstractButton* button = nullptr;
    if (answer == Answer::kOk)
        button = box->defaultButton() != nullptr ? static_cast<QAbstractButton*>(box->defaultButton())
                                                  : box->button(QMessageBox::Ok);
    else if (answer == Answer::kNo)
        button = box->button(QMessageBox::No);
    if (!answers(button))
        button = box->escapeButton();
    for (const QMessageBox::StandardButton escape : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Ok}) {
        if (!answers(button))
            button = box->button(escape);
    }
    if (!answers(button)) {
        button = nullptr;
        for (QAbstractButton* any : box->buttons()) {
            if (answers(any))
                button = any;
        }
    }
    int choices = 0;
    for (QAbstractButton* any : box->buttons())
        choices += answers(any) ? 1 : 0;
    const QMessageBox::ButtonRole role = button != nullptr ? box->buttonRole(button) : QMessageBox::RejectRole;
    const bool declined = choices > 1 && (role == QMessageBox::RejectRole || role == QMessageBox::NoRole);
    if (button != nullptr)
        button->click();
    else
        box->reject();
    return declined;
}

// True when the dialog was left without taking its values.
bool AnswerDialog(QDialog* dialog, Answer answer)
{
    QPointer<QDialog> open(dialog);
    if (answer == Answer::kOk) {
        if (QAbstractButton* ok = ButtonOf(dialog, {"OK", "Ok", "Select", "Close"})) {
            // A dialog that works before it may close (the NC generation)
            // greys its OK meanwhile.
            scenario::ScenarioApp::WaitFor([ok] { return ok->isEnabled(); }, kBusyOkMs);
            if (ok->isEnabled())
                ok->click();
        }
        // A dialog that refused its values stays open with them: the user
        // leaves it.
        scenario::ScenarioApp::WaitFor([open] { return !open || !open->isVisible(); }, 200);
    }
    if (!open || !open->isVisible())
        return false;
    if (QAbstractButton* cancel = ButtonOf(open, {"Cancel", "Close"}))
        cancel->click();
    if (open && open->isVisible())
        open->reject();
    return true;
}

bool ChangesTheJob(const DocumentState& a, const DocumentState& b) { return !a.SameDocument(b); }

// The drawing as Undo gives it back: all of it but the entity number
// counter, its last four bytes, which stays past the numbers of undone
// entities (a number is never given twice).
bool SameBeforeTheCounter(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    return a.size() == b.size() && a.size() >= 4 && std::equal(a.begin(), a.end() - 4, b.begin());
}

// Any pixel of another colour than the frame's corner.
bool DrawsSomething(const QImage& frame)
{
    const QImage image = frame.convertToFormat(QImage::Format_RGB32);
    const QRgb background = image.pixel(1, 1);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] != background)
                return true;
        }
    }
    return false;
}

}  // namespace detail_commandsweep

using namespace detail_commandsweep;

const KnownStep* FindKnownStep(Reference reference, int command)
{
    // Every command's drawing change is one Edit/Undo takes back, and none
    // is left out: none is treated apart. An entry names the command and
    // the reason.
    static const std::vector<KnownStep> kSteps;
    for (const KnownStep& step : kSteps) {
        if (step.command == command && (step.onEveryDocument || step.reference == reference))
            return &step;
    }
    return nullptr;
}

const char* ReferenceName(Reference reference)
{
    switch (reference) {
    case Reference::kEmpty: return "Empty";
    case Reference::kTurnedShaft: return "TurnedShaft";
    case Reference::kShaftWithProgram: return "ShaftWithProgram";
    case Reference::kHoles: return "HolesAndSubprogram";
    case Reference::kNCProgramWithTools: return "NCProgramWithTools";
    }
    return "?";
}

const char* ModeName(int mode)
{
    switch (mode) {
    case cmd::kModeGeometry: return "Geometry";
    case cmd::kModeMachining: return "Machining";
    case cmd::kModeToolpath: return "Toolpath";
    case kNCProgramMode: return "NCProgram";
    }
    return "?";
}

CommandSweep::CommandSweep(scenario::ScenarioApp& app) : app_(app)
{
    app_.SetModalFallback([this](QWidget* window) { AnswerWindow(window); });
    // Outside programs are not started: the sweep runs them all.
    outsideprograms::SetProgramStarter(
        [this](const std::string& program, const std::vector<std::string>&, std::string&) {
            Note("  outside program " + program + " (not started)");
            return true;
        });
#if !defined(__SANITIZE_ADDRESS__)
    // Under AddressSanitizer its own report says more.
    std::signal(SIGSEGV, SayStepAndDie);
    std::signal(SIGBUS, SayStepAndDie);
    std::signal(SIGFPE, SayStepAndDie);
#endif
    watchdog_ = std::thread([this] {
        while (!stopping_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const long long deadline = deadline_;
            if (deadline == 0 || Now() < deadline)
                continue;
            std::lock_guard<std::mutex> lock(WatchMutex());
            std::fprintf(stderr, "\nA step of the sweep did not end in %d s: %s\n", kStepSeconds,
                         watchedStep_.c_str());
            std::fflush(stderr);
            std::abort();
        }
    });
}

CommandSweep::~CommandSweep()
{
    stopping_ = true;
    watchdog_.join();
#if !defined(__SANITIZE_ADDRESS__)
    std::signal(SIGSEGV, SIG_DFL);
    std::signal(SIGBUS, SIG_DFL);
    std::signal(SIGFPE, SIG_DFL);
#endif
    outsideprograms::SetProgramStarter(nullptr);
    app_.SetModalFallback(nullptr);
}

void CommandSweep::StartWatch(const std::string& step)
{
    {
        std::lock_guard<std::mutex> lock(WatchMutex());
        watchedStep_ = step;
    }
    std::strncpy(g_crashStep, step.c_str(), sizeof g_crashStep - 1);
    deadline_ = Now() + kStepSeconds;
}

void CommandSweep::StopWatch() { deadline_ = 0; }

void CommandSweep::Note(const std::string& line)
{
    trace_.push_back(line);
    // TAVO_SWEEP_VERBOSE=1 shows every step as it starts.
    static const bool verbose = std::getenv("TAVO_SWEEP_VERBOSE") != nullptr;
    if (verbose)
        std::fprintf(stderr, "%s\n", line.c_str());
}

std::string CommandSweep::CommandName(int id)
{
    const CommandRow* row = commands::Find(id);
    return std::to_string(id) + " " + (row && row->name ? row->name : "?");
}

// ---- the reference documents ------------------------------------------------------------------

bool CommandSweep::Open(Reference reference)
{
    reference_ = reference;
    StartWatch(std::string("opening ") + ReferenceName(reference));
    const auto job = [this](const referencejobs::ReferenceJobRow& row) {
        referenceFile_ = app_.UserFolder() / (std::string(row.name) + ".tav");
        // The job as the program saves it: the standard layers (objects on a
        // layer the table lacks are not shown), operations committed, the
        // blank as drawn kept apart from the stock they leave.
        CJob built;
        built.Drawing().ResetLayers();
        const referencejobs::JobTarget target{built.Drawing(), built.WorkSetUp(), built.Operations()};
        referencejobs::BuildReferenceJobInto(row, target);
        std::unique_ptr<CTavEntity> stock = built.Drawing().GetBlankContour()->Clone();
        stock->SetId(CEntityList::RESERVED_BLANK_ID);
        built.Drawing().Append(std::move(stock));
        if (referencejobs::PrepareForNCOutput(target) != 1 ||
            built.WriteJobFile(referenceFile_.string()).status != JobFileResult::OK)
            return false;
        // Opened as the program opens the file it is started with.
        return app_.Start(scenario::Startup::kNoDialog, {referenceFile_.string()}) && app_.WaitAnswered() &&
               app_.Doc()->GetPathName() == referenceFile_.string();
    };
    bool opened = false;
    switch (reference) {
    case Reference::kEmpty:
        opened = app_.Start(scenario::Startup::kNewPart);
        break;
    case Reference::kTurnedShaft:
    case Reference::kShaftWithProgram:
        opened = job(referencejobs::TurnedShaftJob());
        if (opened && reference == Reference::kShaftWithProgram) {
            app_.Menu("View/Machining");
            scenario::InstallShippedPost(app_);
            scenario::SelectFirstMachine(app_);
            const std::string program = scenario::WriteNCProgram(app_, app_.UserFolder() / "shaft.nc");
            opened = program.find("M30") != std::string::npos;
            // The job with its machine is the document the sweep comes back to.
            app_.Menu("File/Save");
            opened = opened && app_.WaitAnswered() && !app_.Doc()->IsModified();
        }
        break;
    case Reference::kHoles:
        opened = job(referencejobs::HolesAndSubprogramJob());
        break;
    case Reference::kNCProgramWithTools: {
        referenceFile_ = app_.CopyFixture("interpreter/lathe_shaft_g71_g70.nc", "shaft.nc");
        opened = app_.Start(scenario::Startup::kNoDialog, {referenceFile_.string()});
        if (!opened)
            break;
        app_.AllowMessage("Selected tool not found in database.", QMessageBox::Ok);
        scenario::AnswerConfigureSheet(app_, "External turn", 2);
        scenario::AnswerBarStock(app_, "80", "60", "0");
        app_.Menu("Syntax");
        opened = app_.WaitAnswered() && !app_.Doc()->Job().Operations().GetSequence().empty();
        app_.Menu("File/Save");
        opened = opened && app_.WaitAnswered() && fs::exists(CJob::ToolListPathFor(referenceFile_.string()));
        break;
    }
    }
    StopWatch();
    EXPECT_TRUE(opened) << "the reference document " << ReferenceName(reference) << " could not be made";
    if (!opened)
        return false;
    // The reference opens without a word: a message here is a fault of the
    // document, not of a command.
    EXPECT_TRUE(app_.WaitAnswered());
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            knownWindows_.push_back(window);
    }
    mode_ = reference == Reference::kNCProgramWithTools ? kNCProgramMode : cmd::kModeGeometry;
    // A small window draws each frame in a fraction of the time.
    app_.Frame()->showNormal();
    app_.Frame()->resize(1000, 720);
    return true;
}

std::vector<int> CommandSweep::Modes() const
{
    if (reference_ == Reference::kNCProgramWithTools)
        return {kNCProgramMode};
    return {cmd::kModeGeometry, cmd::kModeMachining, cmd::kModeToolpath};
}

bool CommandSweep::EnterMode(int mode)
{
    mode_ = mode;
    if (mode == kNCProgramMode)
        return app_.Doc()->GetDocumentKind() == CTAVODoc::KIND_NC_PROGRAM;
    if (app_.View()->m_nWorkingMode == mode)
        return true;
    static const std::pair<int, int> kModeCommands[] = {
        {cmd::kModeGeometry, cmd::kViewGeometry},
        {cmd::kModeMachining, cmd::kViewMachining},
        {cmd::kModeToolpath, cmd::kViewSimulate},
    };
    for (const auto& [m, id] : kModeCommands) {
        if (m == mode) {
            // The part and blank reports of the switch are the user's to read.
            const Answer kept = answer_;
            answer_ = Answer::kOk;
            app_.Frame()->OnCommand(static_cast<unsigned>(id));
            app_.WaitFor([] { return QApplication::activeModalWidget() == nullptr; });
            answer_ = kept;
        }
    }
    return app_.View()->m_nWorkingMode == mode;
}

// ---- commands -----------------------------------------------------------------------------------

std::vector<int> CommandSweep::Commands()
{
    std::set<int> ids;
    for (const CommandRow& row : commands::Table()) {
        if (row.id != cmd::kAppExit)
            ids.insert(row.id);
    }
    // TAVO_SWEEP_COMMANDS=20279,20280 sweeps those alone (a failure replayed).
    if (const char* only = std::getenv("TAVO_SWEEP_COMMANDS")) {
        std::set<int> chosen;
        std::stringstream list(only);
        std::string id;
        while (std::getline(list, id, ','))
            chosen.insert(std::atoi(id.c_str()));
        std::set<int> both;
        std::set_intersection(ids.begin(), ids.end(), chosen.begin(), chosen.end(), std::inserter(both, both.end()));
        ids = both;
    }
    return {ids.begin(), ids.end()};
}

bool CommandSweep::Enabled(int id) { return app_.Frame()->QueryCommandUI(static_cast<unsigned>(id)).IsEnabled(); }

void CommandSweep::AnswerWindow(QWidget* window)
{
    ++windows_;
    Note("  window \"" + window->windowTitle().toStdString() + "\"" +
         (qobject_cast<QMessageBox*>(window)
              ? ": " + qobject_cast<QMessageBox*>(window)->text().left(120).toStdString()
              : std::string()));
    if (auto* box = qobject_cast<QMessageBox*>(window)) {
        declined_ += AnswerBox(box, answer_) ? 1 : 0;
    } else if (auto* files = qobject_cast<QFileDialog*>(window)) {
        // The sweep reads and writes no file of the user's choosing.
        files->reject();
        ++declined_;
    } else if (auto* dialog = qobject_cast<QDialog*>(window)) {
        declined_ += AnswerDialog(dialog, answer_) ? 1 : 0;
    } else {
        window->close();
    }
}

CommandSweep::Outcome CommandSweep::Invoke(int id, Answer answer, bool endInput)
{
    return Perform(CommandName(id), answer,
                   [this, id] { return app_.Frame()->OnCommand(static_cast<unsigned>(id)); }, endInput);
}

CommandSweep::Outcome CommandSweep::Perform(const std::string& what, Answer answer,
                                            const std::function<bool()>& action, bool endInput)
{
    Outcome outcome;
    answer_ = answer;
    windows_ = 0;
    declined_ = 0;
    Note(what + (answer == Answer::kCancel ? " (Cancel)" : answer == Answer::kOk ? " (OK)" : " (No)"));
    StartWatch(ReferenceName(reference_) + std::string(" ") + ModeName(mode_) + ": " + trace_.back());
    outcome.ran = action();
    if (outcome.ran && endInput)
        EndInput();
    else if (outcome.ran)
        WaitIdle();
    StopWatch();
    outcome.windows = windows_;
    outcome.declined = declined_;
    return outcome;
}

void CommandSweep::WaitIdle()
{
    for (int round = 0; round < 3; ++round) {
        // Commands queued for the event loop run, and their windows are answered.
        QTest::qWait(1);
        app_.WaitFor([] { return QApplication::activeModalWidget() == nullptr; });
        if (app_.View()->IsSimulationRunning()) {
            app_.KeyOverView(Qt::Key_Escape);
            app_.WaitFor([this] { return !app_.View()->IsSimulationRunning(); }, 60000);
        }
    }
}

void CommandSweep::EndInput()
{
    WaitIdle();
    for (int press = 0; press < 3 && app_.View()->m_nCurrentCommand != -1; ++press) {
        app_.KeyOverView(Qt::Key_Escape);
        WaitIdle();
    }
    CloseModelessWindows();
}

void CommandSweep::CloseModelessWindows()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || qobject_cast<QMenu*>(window) != nullptr ||
            window->windowType() == Qt::ToolTip || window == app_.Frame() ||
            std::find(knownWindows_.begin(), knownWindows_.end(), window) != knownWindows_.end())
            continue;
        Note("  closed the window \"" + window->windowTitle().toStdString() + "\"");
        window->close();
    }
}

// ---- checks -------------------------------------------------------------------------------------

DocumentState CommandSweep::State()
{
    DocumentState state;
    CJob& job = app_.Doc()->Job();
    state.drawing = Stored(job.Drawing());
    state.operations = Stored(job.Operations());
    state.job = Stored(job);
    state.undo = job.Drawing().GetUndoCount();
    state.redo = job.Drawing().GetRedoCount();
    state.contents = app_.Doc()->GetContentsStamp();
    if (app_.Doc()->GetDocumentKind() == CTAVODoc::KIND_NC_PROGRAM) {
        const fs::path list = app_.UserFolder() / "sweep state.ttl";
        job.WriteToolList(list.string());
        state.program = app_.Frame()->GetNCProgramText() + "\n--- tool list\n" + ReadBytes(list);
    }
    return state;
}

bool CommandSweep::SaveAndReopenGivesTheSameFile(const std::string& step)
{
    CJob& job = app_.Doc()->Job();
    if (app_.Doc()->GetDocumentKind() == CTAVODoc::KIND_NC_PROGRAM) {
        const fs::path first = app_.UserFolder() / "sweep saved.ttl";
        const fs::path again = app_.UserFolder() / "sweep reopened.ttl";
        EXPECT_FALSE(job.WriteToolList(first.string()).Failed()) << step;
        CJob reopened;
        EXPECT_EQ(reopened.ReadToolList(first.string()).status, ToolListResult::READ) << step;
        EXPECT_FALSE(reopened.WriteToolList(again.string()).Failed()) << step;
        const bool same = ReadBytes(first) == ReadBytes(again);
        EXPECT_TRUE(same) << step << ": the tool list file read again is another file";
        return same;
    }
    const fs::path file = app_.UserFolder() / "sweep saved.tav";
    platform::Archive saved;
    job.Serialize(saved);
    EXPECT_FALSE(saved.SaveToFile(file.string()).Failed()) << step;
    CJob reopened;
    const JobFileResult read = reopened.ReadJobFile(file.string());
    EXPECT_TRUE(read.Read()) << step << ": the saved job does not read (status " << read.status << ")";
    const std::vector<unsigned char> again = read.Read() ? Stored(reopened) : std::vector<unsigned char>();
    const bool same = read.Read() && again == saved.GetBuffer();
    if (!same && read.Read()) {
        const auto differ = std::mismatch(again.begin(), again.end(), saved.GetBuffer().begin(),
                                          saved.GetBuffer().end());
        ADD_FAILURE() << step << ": the job saved and opened again is another file (" << saved.GetBuffer().size()
                      << " bytes, read back " << again.size() << ", first difference at byte "
                      << (differ.first - again.begin()) << ")";
    }
    return same;
}

DocumentState CommandSweep::Check(const std::string& step, const DocumentState& before, const Outcome& outcome,
                                  Answer answer, CheckRules rules)
{
    StartWatch(step + ": checks");
    DocumentState after = State();
    const bool replaced = after.contents != before.contents;
    if (ChangesTheJob(before, after) && !replaced) {
        // Cancelled, a command leaves nothing behind; one that asks nothing
        // (or only informs) has nothing to cancel and acts as it exists to.
        if (answer == Answer::kCancel && outcome.declined > 0) {
            ADD_FAILURE() << step << ": cancelled, yet the document changed ("
                          << (after.drawing != before.drawing ? "drawing " : "")
                          << (after.operations != before.operations ? "operations " : "")
                          << (after.program != before.program ? "NC program " : "") << ")";
        }
        // Undo and Redo are the user's only while no command takes input:
        // inside one they take back its own steps.
        if (rules.undoable && after.drawing != before.drawing && after.undo > before.undo &&
            app_.View()->m_nCurrentCommand == -1) {
            for (int undo = after.undo; undo > before.undo; --undo)
                app_.Frame()->OnCommand(cmd::kUndo);
            WaitIdle();
            EXPECT_EQ(app_.Doc()->Job().Drawing().GetUndoCount(), before.undo) << step << ": Undo is grey";
            EXPECT_TRUE(SameBeforeTheCounter(Stored(app_.Doc()->Job().Drawing()), before.drawing))
                << step << ": Undo does not bring the drawing back";
            // The tool list of an NC program keeps its blank: it goes back too.
            EXPECT_EQ(State().program, before.program)
                << step << ": Undo does not bring the NC program's tool list back";
            if (rules.redo) {
                for (int redo = before.undo; redo < after.undo; ++redo)
                    app_.Frame()->OnCommand(cmd::kRedo);
                WaitIdle();
                EXPECT_EQ(app_.Doc()->Job().Drawing().GetUndoCount(), after.undo) << step << ": Redo is grey";
                EXPECT_TRUE(Stored(app_.Doc()->Job().Drawing()) == after.drawing)
                    << step << ": Redo does not bring the change back";
            }
            after = State();
        }
        // A step that took changes back (Edit/Undo itself) is taken back
        // by Edit/Redo; undone again, the walk goes on from it.
        const bool undid = after.undo < before.undo && after.redo > before.redo;
        if (rules.undoable && undid && after.drawing != before.drawing && app_.View()->m_nCurrentCommand == -1) {
            for (int redo = after.undo; redo < before.undo; ++redo)
                app_.Frame()->OnCommand(cmd::kRedo);
            WaitIdle();
            EXPECT_EQ(app_.Doc()->Job().Drawing().GetUndoCount(), before.undo) << step << ": Redo is grey";
            EXPECT_TRUE(Stored(app_.Doc()->Job().Drawing()) == before.drawing)
                << step << ": Redo does not bring back what Undo took";
            if (rules.redo) {
                for (int undo = before.undo; undo > after.undo; --undo)
                    app_.Frame()->OnCommand(cmd::kUndo);
                WaitIdle();
                EXPECT_TRUE(Stored(app_.Doc()->Job().Drawing()) == after.drawing)
                    << step << ": Undo after Redo does not take the same back";
            }
            after = State();
        }
        // Every change of the drawing a user makes, Edit/Undo takes back
        // (all but the numbers it gave, which are never given again).
        if (rules.undoable && !undid && !SameBeforeTheCounter(after.drawing, before.drawing) &&
            after.undo <= before.undo)
            ADD_FAILURE() << step << ": the drawing changed and Undo cannot take it back";
        SaveAndReopenGivesTheSameFile(step);
    }
    const QImage frame = app_.GrabView();
    EXPECT_FALSE(frame.isNull()) << step << ": the view does not draw";
    if (rules.drawingShown && reference_ != Reference::kEmpty && !replaced && mode_ != kNCProgramMode && !frame.isNull())
    {
        EXPECT_TRUE(DrawsSomething(frame)) << step << ": the view draws nothing";
    }
    StopWatch();
    return after;
}

DocumentState CommandSweep::Restore(const DocumentState& reference)
{
    const DocumentState now = State();
    if (now.SameDocument(reference) && app_.Doc()->GetPathName() ==
                                           (referenceFile_.empty() ? std::string() : referenceFile_.string()))
        return now;
    Note(std::string("  back to the reference document (") + (now.drawing != reference.drawing ? "drawing " : "") +
         (now.operations != reference.operations ? "operations " : "") + (now.job != reference.job ? "job " : "") +
         (now.program != reference.program ? "program " : "") + ")");
    StartWatch("back to the reference document");
    const Answer kept = answer_;
    answer_ = Answer::kNo;
    if (referenceFile_.empty()) {
        app_.Frame()->RouteCommand(cmd::kFileNew);
    } else {
        app_.Doc()->OpenDocumentFile(referenceFile_.string());
    }
    WaitIdle();
    answer_ = kept;
    EnterMode(mode_);
    StopWatch();
    return State();
}

}  // namespace sweep
