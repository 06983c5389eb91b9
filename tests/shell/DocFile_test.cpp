// The document's files: NC program text with its tool list file, the job
// file, and the defaults file at start-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/TestSupport.h"
#include "geometry/entities/CTavPoint.h"
#include "geometry/math/MathCore.h"
#include "machining/holes/CMachDrill.h"
#include "machining/framework/commands/CommitOperation.h"
#include "machining/framework/defaults/DefaultsFile.h"
#include "platform/base/Archive.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/services/Profile.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODocFrameServices.h"
#include "tools/model/CToolData.h"
#include "tools/model/rotating/CToolDrill.h"

namespace doctest_file {

namespace fs = std::filesystem;

// The frame as the document sees it: a text pane and a caption.
class TextFrame : public CTAVOFrameServices {
public:
    CTAVODoc* GetActiveDocument() override { return document; }
    void SetCaption(const std::string& text) override { caption = text; }
    // New text drops the whole-file name, so the document must set the text first and name the
    // file after it. An empty name therefore means that the editor holds the entire program.
    void SetNCProgramText(const std::string& t) override
    {
        text = t;
        wholeFile.clear();
    }
    void SetNCProgramWholeFile(const std::string& path) override { wholeFile = path; }
    std::string NCProgramWholeFile() override { return wholeFile; }
    std::string GetNCProgramText() override { return text; }
    // A plain flag: changing text does not set it. A test that plays an edit has to set modified
    // itself, otherwise closing finds nothing to save.
    int IsNCProgramModified() override { return modified; }
    void SetNCProgramModified(int m) override { modified = m; }
    // The automatic check's moment: what the window was called then.
    void ProgramOpened() override { captionsAtOpened.push_back(caption); }

    // Not owned. DocFileTest::Doc() sets it whenever it makes a document.
    CTAVODoc* document = nullptr;
    std::string text;
    std::string wholeFile;
    std::string caption;
    int modified = 0;
    // A list and not one string, so a test can also see how many times the document announced an
    // opened program.
    std::vector<std::string> captionsAtOpened;
};

class DocFileTest : public ::testing::Test {
protected:
    // The profile is redirected first, so the entry written next goes to this test's own file. The
    // frame is registered before any document exists, because a document is made only at the first
    // call of Doc().
    void SetUp() override
    {
        platform::SetProfileFileForTesting((dir / "profile.ini").string());
        platform::WriteProfileString("Config", "Temp directory", dir.path().string());
        SetFrameServices(&frame);
    }
    // The document goes first, while the frame, the profile and the temporary folder it may use
    // are still there; only then are the global settings put back.
    void TearDown() override
    {
        document.reset();
        SetFrameServices(nullptr);
        platform::SetProfileFileForTesting(std::string());
        platform::SetTempDirectory(std::string());
    }
    // Makes the document on first use, so a test can place files such as Tavo.dft before the
    // constructor reads them. After document.reset() the next call builds a fresh one, which plays
    // a restart of the program: whatever it knows then came from files.
    CTAVODoc& Doc()
    {
        if (!document) {
            document = std::make_unique<CTAVODoc>();
            frame.document = document.get();
        }
        return *document;
    }
    // Only builds the name; nothing is created on disk.
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    // Declared first and so destroyed last: the folder outlives the other members.
    tavotest::TempDir dir;
    TextFrame frame;
    platform::ScopedRecordingMessages messages;
    std::unique_ptr<CTAVODoc> document;
};

// The automatic check on open runs with the window named as every title
// is: the program's name and the program's, not the bare path.
TEST_F(DocFileTest, TheAutomaticCheckOnOpenRunsUnderTheProgramsTitle)
{
    const std::string program = Path("part.nc");
    tavotest::WriteText(program, "O1000\r\nM30\r\n");
    ASSERT_EQ(1, Doc().OpenDocumentFile(program));
    // One opening gives exactly one check, and the assertion also guards the index below. The
    // caption recorded at that moment must already be the final one; a title set after
    // ProgramOpened would show here as the earlier text.
    ASSERT_EQ(frame.captionsAtOpened.size(), 1u);
    EXPECT_EQ(frame.captionsAtOpened[0], "part.nc - Lorvo Duze");
    EXPECT_EQ(frame.caption, "part.nc - Lorvo Duze");
}

TEST_F(DocFileTest, NCProgramOpensEditsAndSavesWithItsToolList)
{
    const std::string program = Path("part.nc");
    tavotest::WriteText(program, "O1000\r\nG0 X10. Z2.\r\nM30\r\n");
    ASSERT_EQ(1, Doc().OpenDocumentFile(program));
    EXPECT_EQ("O1000\r\nG0 X10. Z2.\r\nM30\r\n", frame.text);
    EXPECT_EQ(program, Doc().GetPathName());
    EXPECT_EQ(CTAVODoc::KIND_NC_PROGRAM, Doc().GetDocumentKind());
    // The program has no tool list file yet, so these are the default assignments.
    EXPECT_EQ(128, Doc().Job().ToolAssignments().GetCount());
    ASSERT_TRUE(fs::exists(dir / "part.ttl")) << "the tool list file is made at the opening";
    EXPECT_EQ(fs::file_size(dir / "part.ttl"), 0u) << "and filled by a save";

    frame.text = "O1000\nG1 X20. F0.2\nM30\n";
    frame.modified = 1;
    // Records are counted from 0 and tool numbers from 1: index 2 is tool number 3, as the check
    // after reopening confirms.
    Doc().Job().ToolAssignments().GetRecords()[2]->m_nAssignedTool = 7;
    ASSERT_EQ(1, Doc().CanCloseFrame());  // the save question answers Yes
    EXPECT_EQ(0, Doc().IsModified());
    // The text is saved with the line ends the editor gave it: the file had CR LF, the edited text
    // has LF alone, and nothing is converted.
    EXPECT_EQ("O1000\nG1 X20. F0.2\nM30\n", tavotest::ReadText(program));

    const auto ttl = tavotest::ReadBytes(dir / "part.ttl");
    // The comparisons below take eight bytes from each end of the file, so its length is checked
    // first.
    ASSERT_GT(ttl.size(), 12u);
    EXPECT_EQ((std::vector<unsigned char>{1, 0, 0, 0, 0x80, 0, 0xFF, 0xFF}),
              std::vector<unsigned char>(ttl.begin(), ttl.begin() + 8));
    // Last: the next tool number 1, then the blank flag 0.
    EXPECT_EQ((std::vector<unsigned char>{1, 0, 0, 0, 0, 0, 0, 0}),
              std::vector<unsigned char>(ttl.end() - 8, ttl.end()));

    // With a new document the 7 can only come from the saved tool list file.
    document.reset();
    ASSERT_EQ(1, Doc().OpenDocumentFile(program));
    EXPECT_EQ(7, Doc().Job().ToolAssignments().GetRecords()[2]->m_nAssignedTool);
    EXPECT_EQ(3, Doc().Job().ToolAssignments().GetRecords()[2]->m_nToolNumber);
    EXPECT_TRUE(messages->shown().size() == 1) << "only the save question";
}

TEST_F(DocFileTest, ProgramToolsAreNotWrittenToTheToolList)
{
    const std::string program = Path("tools.nc");
    tavotest::WriteText(program, "T0101\nM30\n");
    ASSERT_EQ(1, Doc().OpenDocumentFile(program));
    // The list keeps the pointer, so the test does not delete it, and the number is set on the
    // tool after it was added. After saving and reopening, 3 comes back and 501 does not.
    for (int number : {3, 501}) {
        auto* tool = new CToolData;
        Doc().Job().Operations().AddTool(tool);
        tool->nToolNumber = number;
    }
    ASSERT_EQ(1, Doc().DoFileSave());
    document.reset();
    ASSERT_EQ(1, Doc().OpenDocumentFile(program));
    ASSERT_EQ(1u, Doc().Job().Operations().GetTools().size());
    EXPECT_EQ(3, Doc().Job().Operations().GetTools()[0]->nToolNumber);
}

TEST_F(DocFileTest, ShortProgramsOpenAsText)
{
    // Three, one and no characters: all shorter than the eight leading bytes a job file is checked
    // for further down, so telling a program from a job has to cope with less than that. The same
    // document opens them one after another.
    for (const std::string text : {"M30", "%", ""}) {
        const std::string program = Path("short.nc");
        tavotest::WriteText(program, text);
        ASSERT_EQ(1, Doc().OnOpenDocument(program)) << text;
        EXPECT_EQ(text, frame.text);
        EXPECT_EQ(CTAVODoc::KIND_NC_PROGRAM, Doc().GetDocumentKind());
    }
    EXPECT_TRUE(messages->shown().empty());
}

// A program larger than the editor holds opens: the editor shows its first
// lines and says so; saving never writes the part over the file, Save As
// copies the whole program.
TEST_F(DocFileTest, LargeProgramOpensInPartAndIsNeverCutBySaving)
{
    const std::string large = Path("large.nc");
    std::string whole;
    // Each line is 19 bytes, so the loop stops after 883012 lines at 16777228 bytes, the first
    // size above 16777215; the closing M30 line makes it 16777232. The text is thus only just too
    // large, where an error by one would show.
    while (whole.size() <= 16777215)
        whole += "G01 X40. Z-5. F0.2\n";
    whole += "M30\n";
    tavotest::WriteText(large, whole);
    ASSERT_EQ(1, Doc().OpenDocumentFile(large));
    ASSERT_EQ(1u, messages->shown().size());
    EXPECT_NE(messages->last()->text.find("larger than the editor holds"), std::string::npos);
    EXPECT_EQ(large, Doc().GetPathName());
    EXPECT_EQ(large, frame.wholeFile);
    EXPECT_LT(frame.text.size(), 16777215u);
    // find returns 0 only when the editor's text is an exact beginning of the program.
    EXPECT_EQ(0u, whole.find(frame.text)) << "the editor's part is not the program's beginning";
    EXPECT_EQ('\n', frame.text.back()) << "cut inside a line";

    // The editor holds just the first part here, so saving under the same name must leave the
    // file's content alone.
    ASSERT_EQ(1, Doc().DoFileSave());
    EXPECT_EQ(whole, tavotest::ReadText(large)) << "the program was cut by saving";
    const std::string copy = Path("copy.nc");
    ASSERT_EQ(1, Doc().OnSaveDocument(copy));
    EXPECT_EQ(whole, tavotest::ReadText(copy));
    // After Save As the whole program is the copy, so the frame has to name that file from now on.
    EXPECT_EQ(copy, frame.wholeFile);

    // A small program is whole in the editor again.
    const std::string good = Path("good.nc");
    tavotest::WriteText(good, "M30\n");
    ASSERT_EQ(1, Doc().OpenDocumentFile(good));
    EXPECT_TRUE(frame.wholeFile.empty());
    EXPECT_EQ("M30\n", frame.text);
}

TEST_F(DocFileTest, FailedSaveKeepsTheModifiedFlagAndReports)
{
    const std::string program = Path("p.nc");
    tavotest::WriteText(program, "M30\n");
    ASSERT_EQ(1, Doc().OpenDocumentFile(program));
    Doc().SetModifiedFlag(1);
    EXPECT_EQ(0, Doc().OnSaveDocument(Path("no/such/folder/p.nc")));
    // The flag must survive the failed save, so the changes still count as unsaved.
    EXPECT_EQ(1, Doc().IsModified());
    EXPECT_FALSE(messages->shown().empty());
    EXPECT_EQ("M30\n", tavotest::ReadText(program));
}

// A save replaces the file whole (a new file renamed over the old one), so
// a save that fails part way never leaves a half-written program; another
// link to the old file keeps the old text.
TEST_F(DocFileTest, SaveReplacesTheFileWholeAndSaveAsTakesTheToolListAlong)
{
    const std::string program = Path("p.nc");
    tavotest::WriteText(program, "M30\n");
    // Both names share one file. Writing in place would change the text under each of them, so the
    // link tells replacing from overwriting.
    fs::create_hard_link(program, dir / "p-link.nc");
    ASSERT_EQ(1, Doc().OpenDocumentFile(program));
    frame.text = "M02\n";
    frame.modified = 1;
    ASSERT_EQ(1, Doc().CanCloseFrame());  // the save question answers Yes
    EXPECT_EQ("M02\n", tavotest::ReadText(program));
    EXPECT_EQ("M30\n", tavotest::ReadText(dir / "p-link.nc"));
    EXPECT_TRUE(fs::exists(dir / "p.ttl"));

    // The new name has another suffix, and the tool list still becomes q.ttl: its name is built
    // from the program's name without the suffix.
    const std::string renamed = Path("q.prg");
    frame.text = "M03\n";
    ASSERT_EQ(1, Doc().OnSaveDocument(renamed));
    EXPECT_EQ("M03\n", tavotest::ReadText(renamed));
    EXPECT_EQ(tavotest::ReadBytes(dir / "p.ttl"), tavotest::ReadBytes(dir / "q.ttl"));
    EXPECT_EQ("M02\n", tavotest::ReadText(program));
    // The job must follow the new name as well, or it would still point at p.nc.
    EXPECT_EQ(renamed, Doc().Job().NCProgramPath());
}

TEST_F(DocFileTest, ToolListNameReplacesOnlyTheFilesOwnSuffix)
{
    // A dot in a folder name is no suffix: "/a.b/prog" gets .ttl appended and does not become
    // "/a.ttl". Of "p.q.txt" only the last part is replaced, which gives "p.q.ttl".
    EXPECT_EQ("/a.b/prog.ttl", CJob::ToolListPathFor("/a.b/prog"));
    EXPECT_EQ("/a.b/prog.ttl", CJob::ToolListPathFor("/a.b/prog.nc"));
    EXPECT_EQ("/x/p.q.ttl", CJob::ToolListPathFor("/x/p.q.txt"));
}

TEST_F(DocFileTest, DamagedToolListIsKeptAsBackupAndReported)
{
    // The folder has a dot and the program has no suffix, so the damaged file is found only if the
    // list's name is worked out from the file name alone.
    fs::create_directory(dir / "a.b");
    const std::string program = (dir / "a.b" / "prog").string();
    tavotest::WriteText(program, "M30\n");
    tavotest::WriteBytes(dir / "a.b" / "prog.ttl", {1, 0, 0});
    ASSERT_EQ(1, Doc().OnOpenDocument(program));
    EXPECT_EQ(128, Doc().Job().ToolAssignments().GetCount());
    EXPECT_EQ(128, Doc().Job().DiameterOffsets().GetCount());
    // The damaged file is moved and not copied, so a later save cannot write over the only remains
    // of it.
    EXPECT_FALSE(fs::exists(dir / "a.b" / "prog.ttl"));
    EXPECT_EQ((std::vector<unsigned char>{1, 0, 0}), tavotest::ReadBytes(dir / "a.b" / "prog.ttl.bak"));
    ASSERT_EQ(1u, messages->shown().size());
    EXPECT_NE(std::string::npos, messages->last()->text.find("prog.ttl.bak"));
}

TEST_F(DocFileTest, JobFileRoundTripsAllTwelveFields)
{
    ASSERT_EQ(1, Doc().NewJob());
    CTAVODoc& job = Doc();
    job.Job().WorkSetUp().m_nUnits = 0;
    job.Job().WorkSetUp().m_nProgramMode = 1;
    job.Job().WorkSetUp().m_strPartName = "Shaft";
    job.Job().WorkSetUp().m_dBlankDiameter = 42.5;
    job.Job().WorkSetUp().m_workOffsets.CreateDefaults();
    job.Job().WorkSetUp().m_workOffsets.Add(54, 1.0, 2.0, 3.0);
    job.Job().Drawing().AddLine({0.0, 0.0, 0.0}, {10.0, 5.0, 0.0});
    job.Job().WorkSetUp().m_localCoordinates.Add(1.0, 2.0, 3.0, 0);
    job.Job().WorkSetUp().m_tablePositions.Add(90.0, 50.0);
    auto* tool = new CToolData;
    tool->strToolId = "T-Drill";
    job.Job().Operations().AddTool(tool);
    // The chaining tolerance is a global and not a member of the job. It is set to 0.0005 for the
    // save and to 0.0001 before the reading, so the 0.0005 found afterwards comes from the file.
    SetChainingTolerance(0.0005);
    const std::string path = Path("job.tav");
    ASSERT_EQ(1, job.OnSaveDocument(path));
    const auto bytes = tavotest::ReadBytes(path);
    EXPECT_EQ((std::vector<unsigned char>{12, 0, 0, 0, 5, 0, 0, 0}),
              std::vector<unsigned char>(bytes.begin(), bytes.begin() + 8));
    // Taken by value before the document goes; the reference job is not valid after the reset,
    // which is why a new one is made for the document read.
    const int entities = job.Job().Drawing().GetCount();
    document.reset();

    SetChainingTolerance(0.0001);
    ASSERT_EQ(1, Doc().OnOpenDocument(path));
    CTAVODoc& read = Doc();
    EXPECT_EQ(CTAVODoc::KIND_JOB, read.GetDocumentKind());
    EXPECT_EQ("Shaft", read.Job().WorkSetUp().m_strPartName);
    EXPECT_EQ(42.5, read.Job().WorkSetUp().m_dBlankDiameter);
    // The default offsets plus the one added above make seven.
    EXPECT_EQ(7u, read.Job().WorkSetUp().m_workOffsets.GetRecords().size());
    EXPECT_EQ(entities, read.Job().Drawing().GetCount());
    EXPECT_EQ(1u, read.Job().WorkSetUp().m_localCoordinates.GetRecords().size());
    EXPECT_EQ(1u, read.Job().WorkSetUp().m_tablePositions.GetRecords().size());
    ASSERT_EQ(1u, read.Job().Operations().GetTools().size());
    EXPECT_EQ("T-Drill", read.Job().Operations().GetTools()[0]->strToolId);
    EXPECT_EQ(2.0, read.Job().XFactor());
    EXPECT_EQ(0.0005, GetChainingTolerance());
    EXPECT_EQ(1, read.Job().WorkSetUp().m_nDefined) << "job loaded";
    EXPECT_TRUE(messages->shown().empty());

    // Saved again, the bytes are the same.
    ASSERT_EQ(1, read.OnSaveDocument(Path("again.tav")));
    // Comparing all bytes also covers stored values that are not checked one by one above.
    EXPECT_EQ(bytes, tavotest::ReadBytes(dir / "again.tav"));

    // A new job does not inherit the contour tolerance of the job read.
    ASSERT_EQ(1, read.NewJob());
    EXPECT_EQ(0.0001, GetChainingTolerance());
    // Moved away from 0.0001 again, so that ResetJob has something to put back.
    SetChainingTolerance(0.0005);
    ASSERT_EQ(1, read.ResetJob());
    EXPECT_EQ(0.0001, GetChainingTolerance());
}

// A new job's toolpaths are worked out to the tolerance the job has once
// saved and reopened: a job made at the start-up value roughed a groove
// with one level more than the same job reopened.
TEST_F(DocFileTest, ANewJobWorksToTheToleranceItIsSavedAndReopenedWith)
{
    // The geometry tolerance is global too, so its value is kept here and restored after the loop.
    const double startUp = GetGeometryTolerance();
    for (int inch : {0, 1}) {
        SetGeometryTolerance(1e-05);
        ASSERT_EQ(1, Doc().NewJob());
        Doc().Job().WorkSetUp().m_nUnits = inch;
        // The first NewJob only provides a job whose units can be set; the second takes its
        // tolerance from those units, 0.001 for metric and 5e-05 for inch. The 1e-05 set
        // beforehand is neither, so an unchanged value would fail.
        ASSERT_EQ(1, Doc().NewJob());
        const double made = GetGeometryTolerance();
        EXPECT_EQ(inch == 1 ? 5e-05 : 0.001, made);
        const std::string path = Path(inch == 1 ? "inch.tav" : "metric.tav");
        ASSERT_EQ(1, Doc().OnSaveDocument(path));
        EXPECT_EQ(made, GetGeometryTolerance());
        document.reset();
        // Back to the start-up value, so the tolerance after opening is the work of the opening
        // and not a leftover.
        SetGeometryTolerance(1e-05);
        ASSERT_EQ(1, Doc().OnOpenDocument(path));
        EXPECT_EQ(made, GetGeometryTolerance());
    }
    SetGeometryTolerance(startUp);
}

// A folder, a cut job, a job too large to hold: each is refused with what
// is true of it, and the document stays as it was.
TEST_F(DocFileTest, UnreadableJobsAreRefusedWithWhatIsWrong)
{
    ASSERT_EQ(1, Doc().NewJob());
    Doc().Job().Drawing().AddLine({0.0, 0.0, 0.0}, {10.0, 5.0, 0.0});
    const std::string saved = Path("job.tav");
    ASSERT_EQ(1, Doc().OnSaveDocument(saved));
    const int entities = Doc().Job().Drawing().GetCount();
    const auto bytes = tavotest::ReadBytes(saved);

    // One folder has the job suffix and one has none, so the refusal must not depend on which kind
    // of file the name suggests.
    fs::create_directory(dir / "folder.tav");
    fs::create_directory(dir / "folder");
    tavotest::WriteBytes(dir / "cut.tav", std::vector<unsigned char>(bytes.begin(), bytes.end() - 9));
    tavotest::WriteText(dir / "huge.tav", "");
    // Sets the size without writing the content: 268435456 allowed bytes plus one.
    fs::resize_file(dir / "huge.tav", platform::Archive::kMaxFileBytes + 1);
    const struct {
        std::string name;
        std::string text;
    } cases[] = {
        {"folder.tav", "Unable to open file.@.\n@ is a folder, not a file."},
        {"folder", "Unable to open file.@.\n@ is a folder, not a file."},
        {"cut.tav", "The file @ is damaged: it ends before its contents are complete."},
        {"huge.tav", "Unable to open file.@.\nThe file holds 268435457 bytes; a file of this kind may hold at most "
                     "268435456 bytes."},
    };
    for (const auto& c : cases) {
        messages->clear();
        const std::string path = Path(c.name);
        EXPECT_EQ(0, Doc().OnOpenDocument(path)) << c.name;
        std::string expected = c.text;
        // Each @ stands for the full path, and the search starts over after each replacement. It
        // ends only because the path itself contains no @.
        for (auto at = expected.find('@'); at != std::string::npos; at = expected.find('@'))
            expected.replace(at, 1, path);
        ASSERT_EQ(1u, messages->shown().size()) << c.name;
        EXPECT_EQ(expected, messages->last()->text);
        EXPECT_EQ(entities, Doc().Job().Drawing().GetCount()) << c.name;
    }
}

// A folder where the tool list file of a program should be: the program
// opens with the default assignments and the folder is named for what it is.
TEST_F(DocFileTest, AFolderAsToolListIsReportedAsAFolder)
{
    const std::string program = Path("prog.nc");
    tavotest::WriteText(program, "M30\n");
    fs::create_directory(dir / "prog.ttl");
    ASSERT_EQ(1, Doc().OnOpenDocument(program));
    EXPECT_EQ(128, Doc().Job().ToolAssignments().GetCount());
    ASSERT_EQ(1u, messages->shown().size());
    EXPECT_EQ("Unable to open file." + Path("prog.ttl") + ".\n" + Path("prog.ttl") + " is a folder, not a file.",
              messages->last()->text);
}

// The job file holds no toolpaths: an opened job has them again, and its
// shop documents and display are still to be built, as after a save.
TEST_F(DocFileTest, AnOpenedJobHasItsToolpathsAndItsShopDataToBuild)
{
    // Committing an operation needs a host to call back; this one has nothing to finish or redraw.
    struct Host : COperationCommitHost {
        void Done() override {}
        void Redraw() override {}
    } host;
    ASSERT_EQ(1, Doc().NewJob());
    CTAVODoc& job = Doc();
    // Number 3 ties the point to the operation: the selected entity below names the same number,
    // and the drawing is passed along to look it up.
    job.Job().Drawing().Append(std::make_unique<CTavPoint>(0.0, 0.0, 0.0))->SetId(3);
    auto* drill = new CToolDrill;
    drill->dDiameter = 8.0;
    const int tool = job.Job().Operations().AddTool(drill);
    auto op = std::make_unique<CMachDrill>();
    op->SetName("Drill");
    op->m_dSafeApproach = 2.0;
    op->m_dToolTipDepth = 10.0;
    op->m_dCuttingSpeed = 80.0;
    op->m_dFeedRate = 0.1;
    CSelectedEntityList picked;
    picked.push_back(std::make_unique<CSelectedEntity>(3, 0));
    op->SetEntityLists(picked, COmittedEntityList{}, &job.Job().Drawing());
    OperationCommitState state;
    state.operations = &job.Job().Operations();
    state.workSetUp = &job.Job().WorkSetUp();
    state.drawing = &job.Job().Drawing();
    ASSERT_EQ(1, CommitOperation(state, host, std::move(op), nullptr,
                                 job.Job().Operations().FindTool(tool)));
    // The record count is kept for comparison with the reopened job. It must be above zero, since
    // a job without toolpaths before and after would pass just as well.
    const std::size_t records = job.Job().Operations().GetSequence().front()->GetMainList().GetCount();
    ASSERT_GT(records, 0u);
    const std::string path = Path("drill.tav");
    ASSERT_EQ(1, job.Job().Operations().GetRecomputeFlag());
    ASSERT_EQ(1, job.OnSaveDocument(path));
    // Saving changes no operation: the time study still has to be rebuilt.
    EXPECT_EQ(0, job.Job().Operations().IsModified());
    EXPECT_EQ(1, job.Job().Operations().GetRecomputeFlag());
    EXPECT_EQ(1, job.Job().Operations().GetReportFlag());
    document.reset();

    ASSERT_EQ(1, Doc().OnOpenDocument(path));
    COperationList& read = Doc().Job().Operations();
    ASSERT_EQ(1u, read.GetSequence().size());
    EXPECT_EQ(records, read.GetSequence().front()->GetMainList().GetCount());
    EXPECT_EQ(1, read.GetRecomputeFlag());
    EXPECT_EQ(1, read.GetReportFlag());
    EXPECT_EQ(1, read.GetRefreshFlag());
    // Working the toolpaths out again on opening must not count as a change by the user.
    EXPECT_EQ(0, read.IsModified());
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(DocFileTest, JobOfAnotherApplicationIsRefused)
{
    const std::string path = Path("mill.tav");
    // The first eight bytes differ from those of a job saved here in one place, 11 instead of 12,
    // and that alone must lead to the refusal.
    tavotest::WriteBytes(path, {11, 0, 0, 0, 5, 0, 0, 0, 0, 0});
    EXPECT_EQ(0, Doc().OnOpenDocument(path));
    ASSERT_EQ(1u, messages->shown().size());
    EXPECT_EQ("Current application is TAVOturn\nCannot open TAVOmill application ",
              messages->last()->text);
    EXPECT_EQ(1, Doc().Job().KindMismatch());
}

TEST_F(DocFileTest, ExistingDefaultsFileIsReadNotOverwritten)
{
    CTavDefaultsList list;
    list.CreateFactoryDefaults(0);
    CTAVGeometryDefaults geometry;
    geometry.m_strFontName = "Courier";
    const auto stored = DefaultsFile::Store(list, geometry);
    // A profile entry naming a file that is gone, and an empty one.
    for (const char* entry : {"gone.dft", ""}) {
        tavotest::WriteBytes(dir / "Tavo.dft", stored);
        platform::WriteProfileString("Defaults", "Defaults file", entry);
        // The old document goes after the file was written anew, so the comparison below also
        // shows that destroying a document leaves the defaults file alone.
        document.reset();
        EXPECT_EQ("Courier", Doc().Job().GeometryDefaults().m_strFontName) << entry;
        EXPECT_EQ(stored, tavotest::ReadBytes(dir / "Tavo.dft")) << entry;
        EXPECT_TRUE(messages->shown().empty()) << entry;
    }
}

// Saving a job writes the defaults at once, not only when the program ends:
// a crash after the save keeps them.
TEST_F(DocFileTest, SavingAJobWritesTheDefaultsFile)
{
    ASSERT_EQ(1, Doc().NewJob());
    Doc().Job().GeometryDefaults().m_strFontName = "Courier";
    ASSERT_EQ(1, Doc().OnSaveDocument(Path("j.tav")));
    CTavDefaultsList list;
    CTAVGeometryDefaults geometry;
    // The document is still open while the file is read, so the values cannot have been written by
    // closing it.
    ASSERT_EQ(1, DefaultsFile::Load(tavotest::ReadBytes(dir / "Tavo.dft"), list, geometry));
    EXPECT_EQ("Courier", geometry.m_strFontName);
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(DocFileTest, DamagedDefaultsFileIsKeptAsBackup)
{
    tavotest::WriteBytes(dir / "Tavo.dft", {7, 7, 7});
    // Called for the constructor alone, which reads the defaults, reports the damage and keeps the
    // old bytes as a backup.
    Doc();
    EXPECT_EQ((std::vector<unsigned char>{7, 7, 7}), tavotest::ReadBytes(dir / "Tavo.dft.bak"));
    ASSERT_EQ(2u, messages->shown().size());
    EXPECT_NE(std::string::npos, messages->shown()[0].text.find("Unable to read defaults values"));
    Doc().OnCloseDocument();
    EXPECT_GT(tavotest::ReadBytes(dir / "Tavo.dft").size(), 3u) << "the built-in values replace it";
}

TEST_F(DocFileTest, NewProgramHasUntitledCaptionAndDefaultAssignments)
{
    ASSERT_EQ(1, Doc().OnNewDocument());
    EXPECT_EQ("Untitled  - Lorvo Duze", frame.caption);
    EXPECT_EQ(128, Doc().Job().ToolAssignments().GetCount());
    EXPECT_EQ(-1, Doc().Job().GetNCToolNumber(600));
    // Index 4 is tool number 5. Asked for 600, the job finds the record that holds 100, a
    // difference of 500, and returns 5; before the assignment the answer was -1.
    Doc().Job().ToolAssignments().GetRecords()[4]->m_nAssignedTool = 100;
    EXPECT_EQ(5, Doc().Job().GetNCToolNumber(600));
}

TEST_F(DocFileTest, ResetJobEmptiesTheJobAndLeavesNoFileName)
{
    ASSERT_EQ(1, Doc().NewJob());
    Doc().Job().Drawing().AddLine({0.0, 0.0, 0.0}, {1.0, 0.0, 0.0});
    Doc().Job().WorkSetUp().m_workOffsets.CreateDefaults();
    ASSERT_EQ(1, Doc().OnSaveDocument(Path("j.tav")));
    // Gives the document a name, so that the empty name after ResetJob is a real change.
    Doc().SetPathName(Path("j.tav"));
    ASSERT_EQ(1, Doc().ResetJob());
    EXPECT_EQ(0, Doc().Job().Drawing().GetCount());
    EXPECT_TRUE(Doc().Job().WorkSetUp().m_workOffsets.GetRecords().empty());
    EXPECT_EQ("", Doc().GetPathName());
    EXPECT_EQ("Untitled - Lorvo Duze", frame.caption);
    EXPECT_EQ(0, Doc().DoFileSave()) << "no name chosen, nothing written";
}

}  // namespace doctest_file
