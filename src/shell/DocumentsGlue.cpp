/*
 * Runs the shop reports of the main view and turns a version 7.1 file into the current job. Both
 * report commands go through one routine that brings the tool motions up to date, rebuilds the
 * time study when the operation list's recompute flag asks for it, and then displays the report
 * from the temporary folder. Two small adapters let the time calculations ask the document's post
 * processor for its times and speeds. A successful read of an old job sets that same flag, so the
 * next report recalculates its times.
 */
#include "shell/DocumentsGlue.h"

#include "documents/ShopDocuments.h"
#include "documents/TimeStudyItems.h"
#include "geometry/contour/PartBlank.h"
#include "documents/legacy/CLegacyDocumentReader.h"
#include "geometry/math/MathCore.h"
#include "machining/framework/cl/CMachineTimeData.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/operations/SimulationToolMotions.h"
#include "ncgen/engine/PostProcessor.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "platform/services/DatabasePassword.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVOView.h"
#include "platform/ui/CommandIds.h"
#include "shell/UpdateUI.h"

#include <QApplication>
#include <QFileDialog>

#include <algorithm>

#include <cmath>
#include <ctime>

namespace documentsglue {

namespace detail_documentsglue {

// The machine's rapid rates, spindle speed range and speed table for the
// machining times of the rows.
class PostTimeData : public CMachineTimeData {
public:
    // The rates and limits are copied once here, while post_ stays a reference for the later
    // queries, so the object must not outlive the post processor. ShowShopDocument uses it as a
    // temporary within one call.
    explicit PostTimeData(const ncgen::CPostProcessor& post) : post_(post)
    {
        rapidRateMetric = post.m_post.F64(ncgen::gpt::kRapidRate1);
        rapidRateInch = post.m_post.F64(ncgen::gpt::kRapidRate2);
        minimumSpindleSpeed = post.m_post.F64(ncgen::gpt::kMinSpindle);
        maximumSpindleSpeed = post.m_post.F64(ncgen::gpt::kMaxSpindle);
        // Only a mode of 1 turns the table on; other values become 0.
        speedTableFlag = post.m_post.I16(ncgen::gpt::kSpeedMode) == 1 ? 1 : 0;
        speedTableMode = post.m_post.I16(ncgen::gpt::kSpeedChoice);
    }
    void GetMiscFunctionTime(int function, int mode, double& total) const override
    {
        // The time is added to the caller's running total, which stays as it was when the post
        // processor reports none: a total of 2.0 and 0.5 minutes found give 2.5.
        double minutes = 0.0;
        if (post_.GetMiscFunctionTime(function, minutes, mode))
            total += minutes;
    }
    int SnapToSpindleSpeedTable(double& speed, int mode) const override
    {
        return post_.SnapToSpindleSpeedTable(speed, mode);
    }

private:
    const ncgen::CPostProcessor& post_;
};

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
            // The snap writes into its argument, so it gets a copy; if it fails, the speed passed
            // in is returned unchanged. The range below is not applied in this branch.
            double s = speed;
            return post_.SnapToSpindleSpeedTable(s, post_.m_post.I16(ncgen::gpt::kSpeedChoice)) ? s : speed;
        }
        const double minimum = post_.m_post.F64(ncgen::gpt::kMinSpindle);
        const double maximum = post_.m_post.F64(ncgen::gpt::kMaxSpindle);
        // A maximum of 0 or less means no upper limit. With a range of 50 to 3000, 3500 becomes
        // 3000 and 20 becomes 50; with a maximum of 0, 3500 passes.
        if (maximum > 0.0 && speed > maximum)
            return maximum;
        return speed < minimum ? minimum : speed;
    }

private:
    const ncgen::CPostProcessor& post_;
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

void ShowShopDocument(CTAVOView& view, int kind)
{
    CTAVODoc* doc = view.GetDocument();
    if (!doc)
        return;
    if (!doc->m_bMachineSelected) {
        platform::ShowMessageId(50287, platform::MB_OK);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The times of the single motions follow the operations as they now stand.
    CEntityList& drawing = doc->m_EntityList;
    // The motions are brought up to date only with contours on both layers; with either missing,
    // the report goes on with the motions as they are.
    if (drawing.CountContours(CEntityList::LAYER_BLANK) > 0 && drawing.CountContours(CEntityList::LAYER_PART) > 0)
        ValidateToolMotions(doc->m_OperationList, doc->m_WorkSetUp, drawing, 0, 4);
    const std::string working = platform::GetTempDirectory();
    std::string program;
    platform::GetAppDirectory(program);
    // With a flag of 0 the collecting and rebuilding are skipped and the report is shown straight
    // away.
    int recompute = doc->m_OperationList.GetRecomputeFlag();
    bool show = true;
    if (recompute) {
        const auto items = CollectTimeStudyItems(doc->m_OperationList, doc->m_WorkSetUp,
                                                 PostTimeData(doc->m_PostProcessor));
        std::string password;
        platform::GetDatabasePassword(password);
        show = shopdocs::RebuildTimeStudy(working, password, TimeStudyHeaderOf(*doc), items,
                                          PostMachine(doc->m_PostProcessor), recompute) == 1;
        // The flag goes back to the list as it stands after the rebuild, also when the rebuild did
        // not return 1 and no report follows.
        doc->m_OperationList.SetRecomputeFlag(recompute);
    }
    if (show) {
        shopdocs::CopyReportFiles(program, working);
        shopdocs::DisplayReport(program, kind, doc->m_WorkSetUp.m_nUnits, view.window(), 12, working);
    }
    // Reached with or without a report. The early returns come before the wait cursor is set, so
    // setting and restoring stay paired.
    QApplication::restoreOverrideCursor();
}

}  // namespace detail_documentsglue

TimeStudyHeader TimeStudyHeaderOf(CTAVODoc& doc)
{
    const CWorkSetUp& s = doc.m_WorkSetUp;
    TimeStudyHeader h;
    h.machineName = doc.m_strMachine;
    h.partNumber = s.m_strPartNumber;
    h.partName = s.m_strPartName;
    h.workPieceMaterial = s.m_strMaterial;
    h.fixtureName = s.m_strFixture;
    h.programmer = s.m_strProgrammer;
    h.setUpNumber = s.m_strSetUpNumber;
    // The date is the local time of this call, not one stored with the job.
    h.date = detail_documentsglue::Now();
    h.loadUnloadSeconds = s.m_dLoadUnloadTime;
    return h;
}

void TimeStudySheet(CTAVOView& view)
{
    detail_documentsglue::ShowShopDocument(view, 0);
}

void ToolList(CTAVOView& view)
{
    detail_documentsglue::ShowShopDocument(view, 1);
}

int ReadVersion71Into(CTAVODoc& doc, const std::string& path, CTAVOView* view)
{
    // The file is loaded into memory before anything is touched, so a failure here leaves the open
    // job as it was.
    std::vector<unsigned char> bytes;
    if (CLegacyDocumentReader::LoadFile(path, bytes) != CLegacyDocumentReader::Read)
        return 0;
    CTAVOFrameServices* frame = GetFrameServices();
    if (frame != nullptr)
        frame->SetWorkingMode(cmd::kModeGeometry, 0);
    // tree: the windows of the old job close before its items go.
    doc.ReleaseJobWindows();
    doc.OnNewDocument();
    doc.m_OperationList.DeleteAll();
    LegacyJob job;
    // The reader works on the document's own objects through these pointers, so a read that breaks
    // off can leave partial contents. That is why the failure branch empties the document a second
    // time.
    job.drawing = &doc.m_EntityList;
    job.workSetUp = &doc.m_WorkSetUp;
    job.operations = &doc.m_OperationList;
    if (view != nullptr)
        job.readViewBlock = [view](platform::Archive& ar) { return view->ReadOldViewBlock(ar); };
    CLegacyDocumentReader reader;
    const int result = reader.ReadVersion71Bytes(std::move(bytes), job);
    // Also after a failed read: the frame must not stay in another mode than the view's.
    if (frame != nullptr)
        frame->SetWorkingMode(view != nullptr ? view->GetWorkingMode() : cmd::kModeGeometry, 0);
    if (result != CLegacyDocumentReader::Read) {
        doc.OnNewDocument();
        doc.m_OperationList.DeleteAll();
        doc.SetTitle(platform::LoadString(20246));
        // The view block may have been applied before the rest failed.
        if (view != nullptr)
            view->LoadViewSettings();
        doc.ResetViewsForNewContents();  // tree
        return 0;
    }
    // Tolerance and scale wait in the job until the read has succeeded; a failed read returns
    // before they are applied.
    SetTolerance(job.tolerance);
    doc.ShowUnitsOfWorkSetUp();
    doc.m_dXFactor = job.xScale;
    doc.m_OperationList.SetRecomputeFlag(1);
    // The read document is new: saving it must not overwrite the old file.
    doc.SetPathName(std::string());
    doc.SetTitle(platform::LoadString(20246));
    doc.SetModifiedFlag(1);
    ApplyLayerColors(doc.m_EntityList, 0, 0, 0, 0, 0, 0);
    doc.m_EntityList.InvalidateDisplayList();
    doc.ResetViewsForNewContents();  // tree
    return 1;
}

void ReadVersion71File(CTAVOView& view)
{
    CTAVODoc* doc = view.GetDocument();
    if (!doc)
        return;
    const QString path = QFileDialog::getOpenFileName(&view, QStringLiteral("Open"), QStringLiteral("*.tvt"),
                                                      QStringLiteral("TAVOturn file (*.tvt)"));
    if (path.isEmpty())
        return;
    // Comes before the question, so that IsModified takes the noted changes into account.
    doc->NoteJobChanges();
    if (doc->IsModified()) {
        const int answer = platform::ShowMessageId(40857, platform::MB_YESNOCANCEL);
        if (answer == platform::IDCANCEL)
            return;
        if (answer == platform::IDYES) {
            doc->OnFileSave();
            // Still modified after the save means that it did not go through; stopping here keeps
            // the job. Answering No goes on and gives up the changes.
            if (doc->IsModified())
                return;
        }
    }
    if (ReadVersion71Into(*doc, path.toStdString(), &view) == 1)
        view.OnZoomAll();
    view.Invalidate();
}

// Only disables: when the conditions hold, the item keeps the state it came with.
void ShopDocument(const UpdateUIContext& c, CmdUI& ui)
{
    if (!c.jobLoaded || c.simulationRunning)
        ui.Enable(false);
}

}  // namespace documentsglue
