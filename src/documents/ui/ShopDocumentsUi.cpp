#include "documents/ui/ShopDocumentsUi.h"

#include <cmath>
#include <ctime>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "documents/ShopDocuments.h"
#include "documents/TimeStudyItems.h"
#include "job/CJob.h"
#include "job/PostTimeData.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/operations/SimulationToolMotions.h"
#include "ncgen/engine/PostProcessor.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/ui/HelpWindow.h"
#include "platform/services/DatabasePassword.h"
#include "documents/ui/DocumentCommandIds.h"
#include "platform/ui/CommandRegistry.h"
#include "tools/database/WpMaterialTable.h"

namespace detail_ShopDocumentsUi {

// The machine data give no efficiency: the power is the power at the tool.
constexpr double kEfficiency = 1.0;

// A rating of the post data; what no drive can deliver (not a positive
// number, as a post that leaves the field unset may hold) draws no line.
double Rating(const ncgen::PostData& post, int offset)
{
    const double value = post.F64(offset);
    return std::isfinite(value) && value > 0.0 && value < 1e6 ? value : 0.0;
}

enum Force { kTurning = 0, kGrooving = 1, kDrilling = 2 };

class PostMachine : public TimeStudyMachine {
public:
    explicit PostMachine(const ncgen::CPostProcessor& post) : post_(post) {}
    double MiscFunctionTime(int function) const override
    {
        double minutes = 0.0;
        return post_.GetMiscFunctionTime(function, minutes, 3) ? minutes : 0.0;
    }
    // A machine with a speed table runs the table's speed; otherwise its
    // range holds, where it has one.
    double AdjustSpindleSpeed(double speed) const override
    {
        if (post_.m_post.I16(ncgen::gpt::kSpeedMode) == 1) {
            double s = speed;
            return post_.SnapToSpindleSpeedTable(s, post_.m_post.I16(ncgen::gpt::kSpeedChoice)) ? s : speed;
        }
        const double minimum = post_.m_post.F64(ncgen::gpt::kMinSpindle);
        const double maximum = post_.m_post.F64(ncgen::gpt::kMaxSpindle);
        if (maximum > 0.0 && speed > maximum)
            return maximum;
        return speed < minimum ? minimum : speed;
    }

private:
    const ncgen::CPostProcessor& post_;
};

// The job's sequence timed on its machine.
class JobSequence : public shopdocs::TimeStudySequence {
public:
    explicit JobSequence(CJob& job) : job_(job) {}
    bool Empty() const override { return job_.Operations().GetSequence().empty(); }
    // The rate of the job's unit system; the post-processor says it when
    // the machine gives none, and the times then hold no rapid time.
    void PrepareRapidTraverse() override
    {
        job_.PostProcessor().PrepareRapidTraverse(job_.WorkSetUp().m_nUnits != 0 ? 1 : 0);
    }
    std::vector<TimeStudyItem> Items() override
    {
        return CollectTimeStudyItems(job_.Operations(), job_.WorkSetUp(), PostTimeData(job_.PostProcessor()));
    }

private:
    CJob& job_;
};

std::string Now()
{
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

void ShowShopDocument(CommandContext& context, int kind)
{
    CJob* job = context.Service<CJob>();
    if (!job)
        return;
    if (!job->MachineSelected()) {
        platform::ShowMessageId(50287, platform::MB_OK);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The times of the single motions follow the operations as they now stand.
    CEntityList& drawing = job->Drawing();
    if (drawing.CountContours(CEntityList::LAYER_BLANK) > 0 && drawing.CountContours(CEntityList::LAYER_PART) > 0)
        ValidateToolMotions(job->Operations(), job->WorkSetUp(), drawing, 0, 4);
    const std::string working = platform::GetTempDirectory();
    std::string program;
    platform::GetAppDirectory(program);
    int recompute = job->Operations().GetRecomputeFlag();
    bool show = true;
    if (recompute) {
        JobSequence sequence(*job);
        std::string password;
        platform::GetDatabasePassword(password);
        show = shopdocs::RebuildTimeStudy(working, password, shopdocumentsui::TimeStudyHeaderOf(*job), sequence,
                                          PostMachine(job->PostProcessor()), recompute) == 1;
        job->Operations().SetRecomputeFlag(recompute);
    }
    if (show) {
        shopdocs::CopyReportFiles(program, working);
        QWidget* parent = context.DialogParent();
        // The report module's window is not one of ours: F1 in it is given
        // the document's topic once it shows.
        const unsigned topic = kind == 0 ? 0x14EAAu : 0x14EE8u;
        QTimer::singleShot(0, [topic] {
            if (QWidget* shown = QApplication::activeModalWidget())
                platform::HelpOnF1(*shown, topic);
        });
        shopdocs::DisplayReport(program, kind, job->WorkSetUp().m_nUnits, parent != nullptr ? parent->window() : nullptr,
                                12, working);
    }
    QApplication::restoreOverrideCursor();
}

void TimeStudySheet(CommandContext& context) { ShowShopDocument(context, 0); }
void ToolList(CommandContext& context) { ShowShopDocument(context, 1); }

// Command 20199.
void PowerGraph(CommandContext& context)
{
    CJob* job = context.Service<CJob>();
    if (job == nullptr)
        return;
    if (!job->MachineSelected()) {
        platform::ShowMessageId(50287, platform::MB_OK);
        return;
    }
    if (job->Operations().GetSequence().empty()) {
        platform::ShowMessageId(50165, platform::MB_OK);
        return;
    }
    tooldb::WorkPieceRecord material;
    CWpMaterialTable table;
    table.GetWorkPiece(job->WorkSetUp().m_nMaterialId, material);
    const double forces[3] = {material.turnForce, material.grooveForce, material.drillForce};
    shopdocumentsui::JobPowerSource source(*job, forces);
    if (job->Operations().GetReportFlag() != 0) {
        source.ComputeAll();
        job->Operations().SetReportFlag(0);
    }
    CPowerGraphDlg dialog(source, context.DialogParent());
    dialog.DoModal();
    source.RegenerateApplied();
}

}  // namespace detail_ShopDocumentsUi

namespace shopdocumentsui {

void RegisterShopDocumentCommands(CommandRegistry& registry)
{
    using namespace detail_ShopDocumentsUi;
    using menuplace::kJobMenu;
    registry.Add(CommandRegistration{cmd::kTimeStudySheet, "Time study sheet", &TimeStudySheet, nullptr,
                                     kSnapInGeometryMode, &ShopDocument}
                     .InMenu({kJobMenu, "&NCprogram/&Documents", "&Time study sheet...", 10}));
    registry.Add(CommandRegistration{cmd::kToolList, "Tool list", &ToolList, nullptr, kSnapInGeometryMode,
                                     &ShopDocument}
                     .InMenu({kJobMenu, "&NCprogram/&Documents", "T&ool list", 20}));
    registry.Add(CommandRegistration{cmd::kPowerGraph, "Power graph", &PowerGraph, nullptr, kSnapInGeometryMode,
                                     &ShopDocument}
                     .InMenu({kJobMenu, "&NCprogram/&Documents", "Po&wer ", 0}));
}

void ShopDocument(const UpdateUIContext& c, CmdUI& ui)
{
    if (!c.jobLoaded || c.simulationRunning)
        ui.Enable(false);
}

TimeStudyHeader TimeStudyHeaderOf(const CJob& job)
{
    const CWorkSetUp& s = job.WorkSetUp();
    TimeStudyHeader h;
    h.machineName = job.MachineName();
    h.partNumber = s.m_strPartNumber;
    h.partName = s.m_strPartName;
    h.workPieceMaterial = s.m_strMaterial;
    h.fixtureName = s.m_strFixture;
    h.programmer = s.m_strProgrammer;
    h.setUpNumber = s.m_strSetUpNumber;
    h.date = detail_ShopDocumentsUi::Now();
    h.loadUnloadSeconds = s.m_dLoadUnloadTime;
    return h;
}

JobPowerSource::JobPowerSource(CJob& job, const double specificCuttingForce[3]) : job_(job)
{
    for (int i = 0; i < 3; ++i)
        kc_[i] = specificCuttingForce[i];
}

int JobPowerSource::Units() const { return job_.WorkSetUp().m_nUnits != 0 ? 1 : 0; }

double JobPowerSource::ContinuousRating() const
{
    return detail_ShopDocumentsUi::Rating(job_.PostProcessor().m_post,
                     Units() != 0 ? ncgen::gpt::kRatingContinuousHp : ncgen::gpt::kRatingContinuousKw);
}

double JobPowerSource::HalfHourRating() const
{
    return detail_ShopDocumentsUi::Rating(job_.PostProcessor().m_post,
                     Units() != 0 ? ncgen::gpt::kRatingHalfHourHp : ncgen::gpt::kRatingHalfHourKw);
}

powerchart::CuttingParameters CuttingValuesOf(const CMachiningData& operation)
{
    powerchart::CuttingParameters v;
    // Turning and hole operations have no cutter shift.
    v.cutterShift = 1.0;
    v.cutterShiftApplies = false;
    GraphCuttingValues own;
    if (operation.GetGraphCuttingValues(own)) {
        v.feed = own.feed;
        v.cuttingSpeed = own.cuttingSpeed;
        v.depthOfCut = own.depthOfCut;
        v.depthApplies = own.depthApplies;
        v.feedPerTooth = own.feedPerTooth;
    }
    return v;
}

void JobPowerSource::Compute(CMachiningData& operation, const powerchart::CuttingParameters* edited)
{
    namespace d = detail_ShopDocumentsUi;
    const CToolData* tool = job_.Operations().FindTool(operation.GetToolNumber());
    if (tool == nullptr)
        return;
    const powerchart::CuttingParameters values = edited != nullptr ? *edited : CuttingValuesOf(operation);
    GraphPowerRequest request;
    request.tool = tool;
    request.turningForce = kc_[d::kTurning];
    request.groovingForce = kc_[d::kGrooving];
    request.drillingForce = kc_[d::kDrilling];
    request.material = job_.WorkSetUp().m_nMaterialId;
    request.efficiency = d::kEfficiency;
    request.ownValues = edited != nullptr ? 1 : 0;
    request.values.feed = values.feed;
    request.values.cuttingSpeed = values.cuttingSpeed;
    request.values.depthOfCut = values.depthOfCut;
    request.values.depthApplies = values.depthApplies;
    operation.ComputeGraphPower(request);
}

void JobPowerSource::ComputeAll()
{
    for (const auto& item : job_.Operations().GetSequence())
        if (auto* operation = dynamic_cast<CMachiningData*>(item.get()); operation && COperationList::IsOperation(*item))
            Compute(*operation, nullptr);
}

std::vector<PowerGraphSource::Bar> JobPowerSource::Bars()
{
    std::vector<Bar> bars;
    for (const auto& item : job_.Operations().GetSequence()) {
        auto* operation = dynamic_cast<CMachiningData*>(item.get());
        if (operation == nullptr || !COperationList::IsOperation(*item))
            continue;
        Bar bar;
        bar.id = operation->GetId();
        bar.name = operation->GetName();
        bar.power = operation->GetGraphValueA();
        bar.modifiedPower = operation->GetGraphValueB();
        bar.values = CuttingValuesOf(*operation);
        bars.push_back(bar);
    }
    return bars;
}

double JobPowerSource::PowerAt(int id, const powerchart::CuttingParameters& values)
{
    auto* operation = dynamic_cast<CMachiningData*>(job_.Operations().FindOperation(id));
    if (operation == nullptr)
        return 0.0;
    Compute(*operation, &values);
    // The powers from the operations' own values are computed again at the next opening.
    job_.Operations().SetReportFlag(1);
    return operation->GetGraphValueB();
}

void JobPowerSource::Apply(int id, const powerchart::CuttingParameters& values)
{
    auto* operation = dynamic_cast<CMachiningData*>(job_.Operations().FindOperation(id));
    if (operation == nullptr)
        return;
    const powerchart::CuttingParameters own = CuttingValuesOf(*operation);
    if (own.feed == values.feed && own.cuttingSpeed == values.cuttingSpeed &&
        own.depthOfCut == values.depthOfCut)
        return;
    GraphCuttingValues edited;
    edited.feed = values.feed;
    edited.cuttingSpeed = values.cuttingSpeed;
    edited.depthOfCut = values.depthOfCut;
    edited.depthApplies = values.depthApplies;
    operation->SetGraphCuttingValues(edited);
    // Its toolpath carries the speeds and feeds it was made with: the
    // simulation, the time study and the layout sheet read them there.
    operation->SetValidationState(1);
    applied_ = true;
    job_.Operations().SetModified(1);
}

void JobPowerSource::RegenerateApplied()
{
    if (!applied_)
        return;
    applied_ = false;
    job_.RegenerateUpTo(0);
    ValidateAllToolMotions(job_.Operations(), job_.WorkSetUp(), job_.Drawing());
}

}  // namespace shopdocumentsui
