// Shop jobs opened as the shop saved them or built through the menus,
// their NC programs written with the shipped post and machined move by
// move: no move of any kind into the part, no rapid through stock not yet
// cut, every tool from its tool change position to a point clear of the
// stock, each contour roughing at its own allowances and each finishing at
// size (the whole part where the job finishes it). An operation that keeps
// another allowance than the one asked for says so in its generation
// warning: the size it is held to is then the larger.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>

#include <filesystem>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "common/ShopNCCheck.h"
#include "common/TestSupport.h"
#include "job/CJob.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/turning/CMachContourZeza.h"
#include "tools/model/CToolData.h"
#include "tools/model/ToolClasses.h"
#include "platform/base/StringTable.h"
#include "scenario/ui/ScenarioApp.h"
#include "scenario/ui/ScenarioSteps.h"
#include "scenario/ui/ShopJobParts.h"
#include "shell/CTAVODoc.h"

namespace detail_ScenarioShopJobs_test {

namespace fs = std::filesystem;
using scenario::ScenarioApp;
using scenario::Startup;

struct ShopJobRow {
    const char* name;
    // The job file of tests/data/machining/shopjobs, or none: the job is
    // built through the program's commands (with a file: the commands
    // that complete it).
    const char* file;
    void (*build)(ScenarioApp& app);
    // The job finishes the whole part: at the end every face is at size.
    bool wholePart;
    std::vector<shopcheck::SizeCheck> sizes;
    // A fault of the program's making that is not mended yet: the row is
    // skipped with it.
    const char* knownFault = nullptr;
    // An operation the program rightly refuses as the job opens (a text its
    // refusal holds), and a change the machinist makes to the job then.
    const char* refusal = nullptr;
    void (*change)(CJob& job) = nullptr;
    // Where a contour turn's finishing starts to lean off the stock beyond
    // the part's end (its warning names the deepest place only): the
    // contours are measured up to there.
    double contourLeansFromZ = 0.0;
};

// The machinist gives the OD contour the library's common external turning
// tool (an 80 degree insert), which the job holds for its face.
void GiveTheODContourTheCommonTurningTool(CJob& job)
{
    COperationList& list = job.Operations();
    const CMachiningBase* contour = nullptr;
    for (const auto& item : list.GetSequence())
        if (item->GetName() == "OD contour")
            contour = item.get();
    ASSERT_NE(contour, nullptr);
    const CToolData* common = nullptr;
    for (const auto& tool : list.GetTools())
        if (tool->GetToolId() == "Ext turn tool M" && tool->GetNoseAngle() == 80.0)
            common = tool.get();
    ASSERT_NE(common, nullptr);
    ASSERT_EQ(list.GiveOperationTool(contour->GetId(), common->nToolNumber, false), 1);
}

void PrintTo(const ShopJobRow& row, std::ostream* out) { *out << row.name; }

// The text 46160 begins the same for every operation: its fixed part before
// the operation's name.
std::string FallbackMarker()
{
    const std::string text = platform::LoadString(46160);
    return text.substr(0, text.find('%'));
}

// The place an operation says its insert cannot follow the profile from
// (the text 45974: "... leaves up to %.3f of material at Z%.3f X%.3f ...").
bool LeavesMaterialFrom(const std::string& warning, double& z)
{
    const std::string text = platform::LoadString(45974);
    const std::string head = text.substr(0, text.find('%'));
    const std::string middle = " cannot follow the profile";
    if (warning.find(middle) == std::string::npos || head.empty() || warning.find(head) == std::string::npos)
        return false;
    const std::size_t at = warning.find(" at Z", warning.find(middle));
    if (at == std::string::npos)
        return false;
    z = std::atof(warning.c_str() + at + 5);
    return true;
}

// The part's largest radius at z (its outside there).
double OuterRadiusAt(const shopcheck::Region& part, double z)
{
    double r = 0.0;
    for (std::size_t i = 0; i < part.size(); ++i) {
        const shopcheck::Point& a = part[i];
        const shopcheck::Point& b = part[(i + 1) % part.size()];
        if ((a.z - z) * (b.z - z) > 0.0 || a.z == b.z)
            continue;
        r = std::max(r, a.r + (b.r - a.r) * (z - a.z) / (b.z - a.z));
    }
    return r;
}

const std::vector<ShopJobRow>& Rows()
{
    using shopcheck::SizeCheck;
    static const std::vector<ShopJobRow> rows = {
        // Its relief finished by the groove.
        {"shaft", "shaft.tav", nullptr, true,
         {SizeCheck{"EXTERNAL GROOVE", "", false, -22.0, -25.0, 0.0, 0.0, true, 0.03}}},
        {"tube", "tube.tav", nullptr, true, {}},
        // A casting: its faces outside the operations' areas stay as cast.
        // Its OD contour runs over the flange and on down the body behind
        // it: the V insert's trailing edge cannot go down the flange's back
        // face, so the profile leans off the flange's corner and the
        // contour leaves the corner behind it, as it says. The common 80
        // degree insert's line from the corner comes down on nothing of the
        // body: it finishes the flange and leaves the body, as it says.
        {"bushing", "bushing.tav", nullptr, false, {}},
        {"bushing_common_insert", "bushing.tav", nullptr, false, {}, nullptr, nullptr,
         GiveTheODContourTheCommonTurningTool},
        // A finishing pass over the back taper after the others, with the
        // library's external turning tool (the facing's 80 degree insert,
        // which cannot go down behind the flange and says what it leaves):
        // it starts after a tool change with the spindle stopped and leads
        // in at feed.
        {"bushing_finish_turn_after_a_tool_change", "bushing.tav", scenario::shopjobs::AppendFinishTurnToTheBushing,
         false, {}},
        // A recess and an undercut finished under G42 with a 35 degree
        // insert on a neutral holder: the nose runs the undercut's bottom
        // as an arc, the front corner is reached at size, and the bar goes
        // on beyond the part's back end, where the insert's leading edge
        // leans off, as the operation says.
        {"recess_v_insert", "recess-v-insert.tav", nullptr, false, {}, nullptr, nullptr, nullptr, -68.967},
        // Its holes only: the drawing's profile does not show them.
        {"flange", "flange.tav", nullptr, false, {}},
        // Its face is the bar's: no operation faces it. The diameter 40
        // behind the step at Z-60 falls away from the insert's cut: the
        // contour turn says it leaves it.
        {"dxf_shaft", "dxf-shaft.tav", nullptr, false, {}},
        // Built through the menus with the shipped post and the machine chosen.
        {"stepped_bore", nullptr, scenario::shopjobs::BuildSteppedBore, true, {}},
        {"flanged_bushing_from_casting", nullptr, scenario::shopjobs::BuildFlangedBushingFromCasting, true, {}},
        // A disc left on the bar (no parting): its groove's walls and
        // bottom finished by the face grooving.
        {"face_groove", nullptr, scenario::shopjobs::BuildFaceGroove, false,
         {SizeCheck{"FACE GROOVE", "", true, 0.5, -4.5, 0.0, 0.0, true, 0.03}}},
        // Parted off with a chamfer at the plane: the outside's finishing
        // leaves the rear chamfer's corner to the blade (as it says), which
        // cuts it to size.
        {"chamfered_ring_parted_off", nullptr, scenario::shopjobs::BuildChamferedRingPartedOff, true, {}},
        // A V groove and the OD contour in either order: each machines the
        // stock the other left, the groove's walls and bottom at size.
        {"v_groove_after_contour", nullptr, [](ScenarioApp& app) { scenario::shopjobs::BuildVGroove(app, false); },
         false, {SizeCheck{"EXTERNAL GROOVE", "", false, -25.0, -35.0, 0.0, 0.0, true, 0.03}}},
        {"v_groove_before_contour", nullptr, [](ScenarioApp& app) { scenario::shopjobs::BuildVGroove(app, true); },
         false, {SizeCheck{"EXTERNAL GROOVE", "", false, -25.0, -35.0, 0.0, 0.0, true, 0.03}}},
    };
    return rows;
}

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The blocks of the operation whose comment is the name, up to the next comment.
std::string OperationText(const std::string& program, const std::string& name)
{
    const std::size_t at = program.find("(" + name + ")");
    if (at == std::string::npos)
        return std::string();
    const std::size_t next = program.find("\nN", program.find('\n', at));
    std::size_t end = program.find("(", next == std::string::npos ? program.size() : next);
    return program.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// The sizes each contour roughing and finishing leaves: the roughing its own
// allowances (or, where the operation says it fell back, the larger on every
// face) up to where its finishing pass starts, the finishing the part itself.
std::vector<shopcheck::SizeCheck> ContourSizes(CJob& job, const std::string& program, const shopcheck::Region& part,
                                               std::string& notes)
{
    std::vector<shopcheck::SizeCheck> sizes;
    COperationList& list = job.Operations();
    for (const auto& item : list.GetSequence()) {
        const auto* op = dynamic_cast<const CMachContourZeza*>(item.get());
        if (op == nullptr || op->m_StartPoint.x == CMachContourZeza::kUnset ||
            op->m_EndPoint.x == CMachContourZeza::kUnset)
            continue;
        const CToolData* tool = list.GetToolOfOperation(op->GetId(), item.get());
        shopcheck::SizeCheck size;
        size.operation = Upper(op->GetName());
        size.inside = tool != nullptr && tool->GetToolClass() == toolclass::kInternalTurning;
        size.zFrom = op->m_StartPoint.x;
        size.zTo = op->m_EndPoint.x;
        size.allowanceX = op->m_dFinishAllowanceX;
        size.allowanceZ = op->m_dFinishAllowanceZ;
        if (op->GetGenerationWarning().find(FallbackMarker()) != std::string::npos) {
            size.allowanceX = size.allowanceZ = std::max(size.allowanceX, size.allowanceZ);
            notes += size.operation + " says its allowances fell back to the larger\n";
        }
        // An insert that cannot follow the profile says where it leaves
        // material: the profile falling away there is the machinist's to
        // take with another tool, so the stretch is measured up to the crest
        // before that place (and a nose radius short of it).
        double leftAt = 0.0;
        if (!size.inside && LeavesMaterialFrom(op->GetGenerationWarning(), leftAt)) {
            const double towardsStart = size.zFrom > size.zTo ? 1.0 : -1.0;
            double z = leftAt;
            while ((z - size.zFrom) * towardsStart < 0.0 &&
                   OuterRadiusAt(part, z + 0.05 * towardsStart) > OuterRadiusAt(part, z) + 1e-6)
                z += 0.05 * towardsStart;
            size.zTo = z + (tool != nullptr ? tool->GetNoseRadius() : 0.0) * towardsStart;
            notes += size.operation + " says it leaves material at Z" + std::to_string(leftAt) +
                     ": measured up to Z" + std::to_string(size.zTo) + "\n";
        }
        const std::string text = OperationText(program, size.operation);
        if (op->m_nProcess == 0 || op->m_nProcess == 5) {
            for (const char* finish : {"G70", "G41", "G42"})
                if (op->m_nProcess == 5 && size.endsBefore.empty() && text.find(finish) != std::string::npos)
                    size.endsBefore = finish;
            if (op->m_nProcess == 0 || !size.endsBefore.empty())
                sizes.push_back(size);
            else
                notes += size.operation + ": no block starts its finishing pass; its roughing is not measured\n";
        }
        if (op->m_nProcess == 1 || op->m_nProcess == 5) {
            size.endsBefore.clear();
            size.finishing = true;
            size.allowanceX = size.allowanceZ = 0.0;
            sizes.push_back(size);
        }
    }
    return sizes;
}

class ScenarioShopJobs : public ::testing::TestWithParam<ShopJobRow> {};

}  // namespace detail_ScenarioShopJobs_test

using detail_ScenarioShopJobs_test::ScenarioShopJobs;

TEST_P(ScenarioShopJobs, TheProgramMachinesThePartMoveByMove)
{
    using namespace detail_ScenarioShopJobs_test;
    const ShopJobRow& row = GetParam();
    if (row.knownFault != nullptr)
        GTEST_SKIP() << row.knownFault;
    ScenarioApp app;
    // An operation the generation refuses as the job opens is a fault of
    // the row, named below.
    std::vector<std::string> refused;
    app.SetModalFallback([&refused](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        refused.push_back(box != nullptr ? box->text().toStdString() : window->windowTitle().toStdString());
        if (box != nullptr && !box->buttons().isEmpty())
            box->buttons().front()->click();
        else
            window->close();
    });
    if (row.file != nullptr) {
        const fs::path job = app.UserFolder() / row.file;
        fs::copy_file(tavotest::DataDir() / "machining" / "shopjobs" / row.file, job,
                      fs::copy_options::overwrite_existing);
        fs::permissions(job, fs::perms::owner_write, fs::perm_options::add);
        ASSERT_TRUE(app.Start(Startup::kNoDialog, {job.string()}));
    } else {
        ASSERT_TRUE(app.Start(Startup::kNewPart));
    }
    // The fallback closes every popup menu: the menus are used from here on.
    app.SetModalFallback({});
    for (const std::string& message : refused) {
        if (row.refusal == nullptr || message.find(row.refusal) == std::string::npos)
            ADD_FAILURE() << "as the job opened: " << message;
    }
    if (row.change != nullptr) {
        ASSERT_NO_FATAL_FAILURE(row.change(app.Doc()->Job()));
    }
    if (row.file != nullptr && row.build == nullptr) {
        scenario::InstallShippedPost(app);
        scenario::SelectFirstMachine(app);
    } else {
        ASSERT_NO_FATAL_FAILURE(row.build(app));
    }
    ASSERT_EQ(app.Doc()->GetDocumentKind(), CTAVODoc::KIND_JOB);
    const std::string program =
        scenario::WriteNCProgram(app, app.UserFolder() / (std::string(row.name) + ".NC"));
    ASSERT_FALSE(program.empty());

    CJob& job = app.Doc()->Job();
    shopcheck::Input in;
    ASSERT_EQ(shopcheck::FillFromJob(in, job.Drawing(), job.Operations()), "");
    in.program = program;
    std::string warnings;
    for (const auto& item : job.Operations().GetSequence()) {
        const auto* operation = dynamic_cast<const CMachiningData*>(item.get());
        if (operation != nullptr && !operation->GetGenerationWarning().empty())
            warnings += operation->GetName() + ": " + operation->GetGenerationWarning() + "\n";
    }
    in.sizes = ContourSizes(job, program, in.part, warnings);
    if (row.contourLeansFromZ != 0.0)
        for (shopcheck::SizeCheck& size : in.sizes)
            if (size.operation == "CONTOUR TURN" && size.zTo < row.contourLeansFromZ)
                size.zTo = row.contourLeansFromZ;
    in.finalTolerance = row.wholePart ? 0.03 : -1.0;
    in.sizes.insert(in.sizes.end(), row.sizes.begin(), row.sizes.end());
    const shopcheck::Result result = shopcheck::Check(in);
    ASSERT_EQ(result.readError, "") << program;
    EXPECT_GT(result.moves, 10);
    EXPECT_TRUE(result.faults.empty()) << result.Report() << "warnings:\n" << warnings << "\n" << program;
}

INSTANTIATE_TEST_SUITE_P(Rows, ScenarioShopJobs, ::testing::ValuesIn(detail_ScenarioShopJobs_test::Rows()),
                         [](const ::testing::TestParamInfo<detail_ScenarioShopJobs_test::ShopJobRow>& info) {
                             return std::string(info.param.name);
                         });
