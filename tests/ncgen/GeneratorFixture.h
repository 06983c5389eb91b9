/*
 * Lets a test build a job in a few calls, generate its program and read the text back. Tests fill
 * operations and motions through short calls, and GeneratorJob owns them together with the
 * machine, the messages and the generator. Changes to the post-processor, list or numbering have
 * to come before Run, which hands them over and generates. The message service is global, so only
 * one GeneratorJob should be alive at a time.
 */
#pragma once
// A small job for the generator tests: a machine written to a .gpt file by
// our writer and read back, a tool list, operations and single motions with
// hand-made toolpaths, and a working folder of its own.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "common/TestSupport.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/motions/CSingleMotion.h"
#include "machining/motions/CSubProgramMotions.h"
#include "ncgen/PostFixture.h"
#include "ncgen/engine/PostProcessor.h"
#include "ncgen/engine/SysVarIds.h"
#include "ncgen/generator/CNCProgramGenerator.h"
#include "platform/base/MessageService.h"
#include "tools/model/CToolData.h"

namespace ncgentest {

// Each short call adds a record to the operation's toolpath, so the order of calls is the order of
// the motions. Points are given with z first, then x.
class JobOperation : public CMachiningData {
public:
    JobOperation(int tool, const std::string& name) {
        AssignToolNumber(tool);
        SetName(name);
    }
    int GetKind() const override { return KIND_OPERATION; }
    int GetOperationType() const override { return 20233; }
    void Rapid(double z, double x) { AddRapidMotion(z, x, 0.0, 0); }
    void Feed(double z, double x) { AddLinearMotion(z, x, 0.0, 0); }
    void Call(int id, int times) { AddSubprogramCall(id, times); }
    void Speed(double s) { AddSpindleSpeed(0.0, 0, s, 1); }
    void FeedRate(double f) { AddFeedRate(f); }
    void Tool(int n) { AddToolRecord(n); }
};

class JobMotion : public CSingleMotion {
public:
    explicit JobMotion(int type) : type_(type) { SetName("Motion (x)"); }
    int GetMotionType() const override { return type_; }
    // Reports success and leaves the records alone, so the toolpath a test made by hand is the one
    // that gets written.
    int GenerateToolpath(CToolpathContext&) override { return 1; }
    // Gives no copy, so this motion suits only jobs that never need to clone it.
    std::unique_ptr<CMachiningBase> Clone() const override { return nullptr; }
    int GetItemNumber() const override { return item_; }
    void SetItem(int n) { item_ = n; }
    CMachiningBase& Base() { return *this; }
    void Rapid(double z, double x) { AddRapidMotion(z, x, 0.0, 0); }
    void Feed(double z, double x, int mode = 0) { AddLinearMotion(z, x, 0.0, mode); }
    void Tool(int n) { AddToolRecord(n); }

private:
    int type_;
    int item_ = 0;
};

inline void FillGeneratorMachine(ncgen::CPostProcessor& pp) {
    namespace gpt = ncgen::gpt;
    // The common fixture goes in first, so that the settings below add to it or replace its
    // values.
    FillFixture(pp);
    ncgen::PostData& p = pp.m_post;
    // Numbers are written with four digits: subprogram 100 comes out as O0100.
    p.SetFormat(gpt::kFmtSubNumber, Fmt("O", 1, 1, 4, 0, 0));
    p.SetFormat(gpt::kFmtSubCall, Fmt("P", 1, 1, 4, 0, 0));
    p.SetFormat(gpt::kFmtRepetitions, Fmt("L", 1, 1, 2, 0, 0));
    p.SetText(gpt::kSubStartText, 80, "%");
    p.SetText(gpt::kSubEndText, 80, "%");
    SetCode(p, gpt::kCodeSubEnd, "M99");
    p.SetI32(gpt::kFirstSubNumber, 100);
    p.SetI16(gpt::kSubNumberStep, 1);
    p.SetTemplate(gpt::kTplProgramStart, "<#PROGRAM_NUM>");
    p.SetTemplate(gpt::kTplFirstToolChange, "<#BLOCK_NUM> <#TOOL_NUM> M06");
    // Differs from the first tool change by its G28, so the program text shows which of the two
    // templates was used.
    p.SetTemplate(gpt::kTplToolChange, "<#BLOCK_NUM> G28 <#TOOL_NUM> M06");
    p.SetTemplate(gpt::kTplEndOfTool, "<#BLOCK_NUM> M05");
    p.SetTemplate(gpt::kTplEndReturn, "<#BLOCK_NUM> G28 U0 W0");
    p.SetTemplate(gpt::kTplProgramEnd, "<#BLOCK_NUM> M30");
    p.SetTemplate(gpt::kTplStartOfOperation, "(op)");
    p.SetTemplate(gpt::kTplSubCall, "<#BLOCK_NUM> M98 <#SUB_CALL_NUM>");
    p.SetTemplate(gpt::kTplSubStart, "<#SUB_NUM>");
    p.SetTemplate(gpt::kTplSubEnd, "M99");
    p.SetTemplate(gpt::kTplSpindleSpeed, "<#SPINDLE_SPEED> M03");
    // Left empty, so a feed rate has no block text of its own.
    p.SetTemplate(gpt::kTplFeedRate, "");
}

// A job and a generator over it, writing into a folder of its own.
class GeneratorJob {
public:
    GeneratorJob() {
        platform::SetMessageService(&messages);
        ncgen::CPostProcessor written;
        FillGeneratorMachine(written);
        const std::string gpt = (dir.path() / "machine.gpt").string();
        written.WritePostFile(gpt);
        // The generator works on what was read from the file, not on the object that was filled,
        // so a value the file format loses would show in the tests.
        post.ReadPostFile(gpt);
        // The variables are cleared and built after the machine is read, so none from before the
        // read remain.
        post.ClearSysVars();
        post.BuildSysVarTable();
        // Makes the tools T1, T2 and T3, the numbers that operations can refer to.
        for (int i = 0; i < 3; ++i) {
            auto* tool = new CToolData;
            tool->strToolId = "T" + std::to_string(i + 1);
            list.AddTool(tool);
        }
        // Blocks are numbered N10, N20, N30 and so on, unless a test changes this before Run.
        numbering.firstBlock = 10;
        numbering.blockIncrement = 10;
        numbering.firstSubprogram = 100;
        numbering.subprogramIncrement = 1;
        numbering.programNumber = "1234";
        numbering.programPath = Path("shaft.NC");
    }
    // The body runs before the members are destroyed, so the global service lets go of messages
    // while it still exists.
    ~GeneratorJob() { platform::SetMessageService(nullptr); }

    JobOperation& AddOperation(int tool, const std::string& name) {
        auto op = std::make_unique<JobOperation>(tool, name);
        // Taken before the move, which passes on ownership but leaves the object where it is. The
        // reference holds as long as the list keeps the operation, so a test can go on adding
        // motions.
        JobOperation& ref = *op;
        list.InsertOperation(std::move(op), COperationList::APPEND);
        return ref;
    }
    JobMotion& AddMotion(int type) {
        auto m = std::make_unique<JobMotion>(type);
        JobMotion& ref = *m;
        list.InsertOperation(std::move(m), COperationList::APPEND);
        return ref;
    }
    // A subprogram of one incremental feed motion; its id.
    int AddSubprogram() {
        auto sub = std::make_unique<CSubProgramMotions>("Sub");
        auto motion = std::make_unique<JobMotion>(13);
        // Incremental: each call feeds 5 further in negative z from wherever the tool stands, so
        // repeated calls do not retrace one path. The returned id is what JobOperation::Call
        // takes.
        motion->Feed(-5.0, 0.0, CL_INCREMENTAL);
        sub->AddMotion(std::move(motion));
        return list.AddSubProgram(std::move(sub));
    }

    // Hands over everything at each run, so changes made since construction count, and clears an
    // earlier cancel request. Returns Generate's result, which is 1 for a finished program.
    int Run() {
        generator.Attach(&post, &list, &setUp, nullptr);
        generator.SetWorkingFolder(dir.path().string());
        generator.SetNumbering(numbering);
        generator.ClearCancel();
        return generator.Generate();
    }

    std::string Path(const std::string& name) const { return (dir.path() / name).string(); }
    std::string Read(const std::string& name) const {
        // Binary mode keeps the \r\n line ends for tests that look at them. A file that does not
        // exist reads as an empty string.
        std::ifstream in(Path(name), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }

    // Declaration order matters: members are destroyed in reverse, so the generator goes before
    // the post-processor, list and set-up it holds pointers to.
    tavotest::TempDir dir;
    platform::RecordingMessageService messages;
    ncgen::CPostProcessor post;
    COperationList list;
    CWorkSetUp setUp;
    ncgen::CNCProgramGenerator generator;
    ncgen::ProgramNumbering numbering;
};

}  // namespace ncgentest
