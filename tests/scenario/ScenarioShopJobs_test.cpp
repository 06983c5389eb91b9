// Shop jobs opened as the shop saved them, their NC programs written with
// the shipped post and machined move by move: no move of any kind into the
// part, no rapid through stock not yet cut, every tool from its tool change
// position to a point clear of the stock, the faces at their sizes and
// allowances. An operation that keeps another allowance than the one asked
// for says so in its generation warning.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>

#include <filesystem>
#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "common/ShopNCCheck.h"
#include "common/TestSupport.h"
#include "job/CJob.h"
#include "machining/framework/operations/CMachiningData.h"
#include "platform/base/StringTable.h"
#include "scenario/ui/ScenarioApp.h"
#include "scenario/ui/ScenarioSteps.h"
#include "shell/CTAVODoc.h"

namespace detail_ScenarioShopJobs_test {

namespace fs = std::filesystem;
using scenario::ScenarioApp;
using scenario::Startup;

struct ShopJobRow {
    const char* name;
    // The job file of tests/data/machining/shopjobs, or none: the job is
    // built through the program's commands.
    const char* file;
    void (*build)(ScenarioApp& app);
    std::vector<shopcheck::SizeCheck> sizes;
};

void PrintTo(const ShopJobRow& row, std::ostream* out) { *out << row.name; }

// The text 46160 begins the same for every operation: its fixed part before
// the operation's name.
std::string FallbackMarker()
{
    const std::string text = platform::LoadString(46160);
    return text.substr(0, text.find('%'));
}

const std::vector<ShopJobRow>& Rows()
{
    using shopcheck::SizeCheck;
    static const std::vector<ShopJobRow> rows = {
        // Roughed to X0.5 Z0.1 before its finishing pass, the relief left
        // to the groove.
        {"shaft", "shaft.tav", nullptr,
         {SizeCheck{"CONTOUR TURN", "G42", false, -1.5, -21.5, 0.5, 0.1, false, 0.03},
          SizeCheck{"CONTOUR TURN", "G42", false, -25.5, -87.5, 0.5, 0.1, false, 0.03},
          SizeCheck{"CONTOUR TURN", "", false, -1.5, -21.5, 0.0, 0.0, true, 0.03},
          SizeCheck{"CONTOUR TURN", "", false, -25.5, -87.5, 0.0, 0.0, true, 0.03},
          SizeCheck{"EXTERNAL GROOVE", "", false, -22.0, -25.0, 0.0, 0.0, true, 0.03}}},
        {"tube", "tube.tav", nullptr, {}},
        {"bushing", "bushing.tav", nullptr, {}},
        {"flange", "flange.tav", nullptr, {}},
        {"dxf_shaft", "dxf-shaft.tav", nullptr, {}},
    };
    return rows;
}

class ScenarioShopJobs : public ::testing::TestWithParam<ShopJobRow> {};

}  // namespace detail_ScenarioShopJobs_test

using detail_ScenarioShopJobs_test::ScenarioShopJobs;

TEST_P(ScenarioShopJobs, TheProgramMachinesThePartMoveByMove)
{
    using namespace detail_ScenarioShopJobs_test;
    const ShopJobRow& row = GetParam();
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
        ASSERT_TRUE(app.Start(Startup::kCancel, {job.string()}));
    } else {
        ASSERT_TRUE(app.Start(Startup::kNewPart));
        row.build(app);
    }
    app.SetModalFallback({});
    for (const std::string& message : refused)
        ADD_FAILURE() << "as the job opened: " << message;
    ASSERT_EQ(app.Doc()->GetDocumentKind(), CTAVODoc::KIND_JOB);
    scenario::InstallShippedPost(app);
    scenario::SelectFirstMachine(app);
    const std::string program =
        scenario::WriteNCProgram(app, app.UserFolder() / (std::string(row.name) + ".NC"));
    ASSERT_FALSE(program.empty());

    CJob& job = app.Doc()->Job();
    shopcheck::Input in;
    ASSERT_EQ(shopcheck::FillFromJob(in, job.Drawing(), job.Operations()), "");
    in.program = program;
    // An operation that says its allowances fell back to the larger keeps
    // that one on every face.
    std::string warnings;
    for (const auto& item : job.Operations().GetSequence()) {
        const auto* operation = dynamic_cast<const CMachiningData*>(item.get());
        if (operation == nullptr || operation->GetGenerationWarning().empty())
            continue;
        warnings += operation->GetName() + ": " + operation->GetGenerationWarning() + "\n";
    }
    in.sizes = row.sizes;
    for (shopcheck::SizeCheck& size : in.sizes) {
        for (const auto& item : job.Operations().GetSequence()) {
            const auto* operation = dynamic_cast<const CMachiningData*>(item.get());
            if (operation == nullptr || operation->GetGenerationWarning().find(FallbackMarker()) == std::string::npos)
                continue;
            std::string name = operation->GetName();
            for (char& c : name)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (name == size.operation && !size.finishing)
                size.allowanceX = size.allowanceZ = std::max(size.allowanceX, size.allowanceZ);
        }
    }
    const shopcheck::Result result = shopcheck::Check(in);
    ASSERT_EQ(result.readError, "") << program;
    EXPECT_GT(result.moves, 10);
    EXPECT_TRUE(result.faults.empty()) << result.Report() << "warnings:\n" << warnings << "\n" << program;
}

INSTANTIATE_TEST_SUITE_P(Rows, ScenarioShopJobs, ::testing::ValuesIn(detail_ScenarioShopJobs_test::Rows()),
                         [](const ::testing::TestParamInfo<detail_ScenarioShopJobs_test::ShopJobRow>& info) {
                             return std::string(info.param.name);
                         });
