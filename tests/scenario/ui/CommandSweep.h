#pragma once
// The command sweep and the random walk: TAVO started as the scenario tests
// start it, with one of a few reference documents open, driven by the
// command table (every command the program has, so a new one is swept
// without a change here) as its menu item drives it. Every window a command
// shows is answered by the step's rule (Cancel, or OK on what it proposes),
// every pick prompt with Esc. After a step the checks hold: the document is
// unchanged when the step was cancelled, a drawing change is undone by
// Edit/Undo, the view draws, and the job saved and read again is the same
// file. A step that does not end (a window that stays, a loop that never
// returns) fails the test instead of holding CI.
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class QWidget;

namespace scenario {
class ScenarioApp;
}

namespace sweep {

// How the windows of a step are answered.
enum class Answer {
    kCancel,  // every dialog cancelled, every question answered as Esc answers it
    kOk,      // every dialog taken with OK on its proposed values, every question with its default
    kNo,      // "No" to every question (leaving a document without saving it)
};

// The reference documents.
enum class Reference {
    kEmpty,              // a new job
    kTurnedShaft,        // a shaft faced, turned, grooved, threaded and parted: every turning kind
    kShaftWithProgram,   // the same, its NC program generated with the shipped post
    kHoles,              // a hole of every hole kind and grooves cut by a subprogram
    kNCProgramWithTools  // a Fanuc program checked, its tools assigned, saved
};
const char* ReferenceName(Reference reference);

// A job's working modes (cmd::kModeGeometry ...); the NC program mode.
constexpr int kNCProgramMode = -1;
const char* ModeName(int mode);

// A command the sweep treats apart, with the reason.
struct KnownStep {
    enum Kind {
        kNotUndoable,  // its drawing change is one the program's design keeps out of Undo
        kFault,        // a known fault, mended elsewhere: the step is left out until the mend is in
    };
    Kind kind;
    int command;
    const char* reason;
    bool onEveryDocument = true;
    Reference reference = Reference::kEmpty;  // when not on every document
};
// The command's entry on the document, or null.
const KnownStep* FindKnownStep(Reference reference, int command);

// The document as the checks compare it.
struct DocumentState {
    std::vector<unsigned char> drawing;     // the drawing as the job file keeps it
    std::vector<unsigned char> operations;  // the operations and tools as the job file keeps them
    std::vector<unsigned char> job;         // the whole job file
    std::string program;                    // an NC program's text and tool list file
    int undo = 0;
    int redo = 0;
    int contents = 0;  // the document's contents stamp (New and Open replace them)

    bool SameDocument(const DocumentState& other) const { return job == other.job && program == other.program; }
};

class CommandSweep {
public:
    explicit CommandSweep(scenario::ScenarioApp& app);
    ~CommandSweep();
    CommandSweep(const CommandSweep&) = delete;
    CommandSweep& operator=(const CommandSweep&) = delete;

    // Starts the program with the reference document open as a user has it;
    // false (with a failure) when it could not be made.
    bool Open(Reference reference);
    Reference Document() const { return reference_; }
    // The working modes of the open document.
    std::vector<int> Modes() const;
    // The mode entered as its menu item enters it; false when it could not be.
    bool EnterMode(int mode);
    int Mode() const { return mode_; }

    // Every command of the program's command table but Exit, whose leaving
    // the program the exit scenarios check.
    static std::vector<int> Commands();
    // Whether the command's menu item is enabled now.
    bool Enabled(int id);

    // What a step did.
    struct Outcome {
        bool ran = false;  // the command was enabled and ran
        int windows = 0;   // modal windows answered
        int declined = 0;  // of them, dialogs cancelled and questions answered Cancel or No
    };
    // The command run as its menu item runs it, its windows answered by the
    // rule and (with endInput) its pick prompts with Esc, until the program
    // is idle again.
    Outcome Invoke(int id, Answer answer, bool endInput = true);
    // Any other step (a pick, a key, a typed value), named for the trace:
    // the action's windows answered by the rule. The action says whether it
    // could be taken.
    Outcome Perform(const std::string& what, Answer answer, const std::function<bool()>& action,
                    bool endInput = false);
    // Esc over the view until no command waits for input; the run of a
    // simulation is stopped and waited for.
    void EndInput();

    // The checks after a step that started at `before`. A cancelled step
    // that showed a window leaves the document as it was; a drawing changed
    // with an undo record goes back by Edit/Undo; the view draws; the job
    // saved and read again is the same file. Failures name `step`. Returns
    // the state after the step (after its undo).
    struct CheckRules {
        // Undone drawing changes are done again by Edit/Redo (the walk goes
        // on from them); else the step's change stays undone.
        bool redo = false;
        // The view shows something of a document that has a drawing (a walk
        // may zoom it out of sight).
        bool drawingShown = true;
        // A drawing change is taken back by Undo.
        bool undoable = true;
    };
    DocumentState Check(const std::string& step, const DocumentState& before, const Outcome& outcome,
                        Answer answer, CheckRules rules);
    DocumentState Check(const std::string& step, const DocumentState& before, const Outcome& outcome,
                        Answer answer)
    {
        return Check(step, before, outcome, answer, CheckRules{});
    }
    DocumentState State();
    // Back to the reference document in the mode of the sweep when the
    // document is not it (a step replaced or changed it): opened again, or
    // a new job for the empty document. The state it is in then.
    DocumentState Restore(const DocumentState& reference);

    // What the steps did, one line each, for a failure's message.
    const std::vector<std::string>& Trace() const { return trace_; }
    void Note(const std::string& line);
    // The names of the commands, for the trace.
    static std::string CommandName(int id);

private:
    void AnswerWindow(QWidget* window);
    void CloseModelessWindows();
    void WaitIdle();
    bool SaveAndReopenGivesTheSameFile(const std::string& step);
    void StartWatch(const std::string& step);
    void StopWatch();

    scenario::ScenarioApp& app_;
    Reference reference_ = Reference::kEmpty;
    std::filesystem::path referenceFile_;
    int mode_ = 0;
    Answer answer_ = Answer::kCancel;
    int windows_ = 0;
    int declined_ = 0;
    std::vector<QWidget*> knownWindows_;
    std::vector<std::string> trace_;

    // The watchdog: a step that has not returned after its time ends the
    // test with the trace, as nothing on the UI thread can.
    std::thread watchdog_;
    std::atomic<bool> stopping_{false};
    std::atomic<long long> deadline_{0};
    std::string watchedStep_;
};

}  // namespace sweep
