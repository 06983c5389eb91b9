#include "shell/CTAVODoc.h"

#include "machining/framework/defaults/CTavDefaultsList.h"
#include "machining/framework/defaults/CTavWorkSetUpDefaults.h"

#include <algorithm>

#include "geometry/contour/Contour.h"
#include "geometry/math/MathCore.h"
#include "ncgen/ui/AskingGenerationDecisions.h"
#include "platform/base/ErrorLog.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVOView.h"
#include "shell/CommandTable.h"
#include "shell/ViewCommandContext.h"
#include "shell/ProgramClasses.h"
#include "shell/ViewDocumentReset.h"
#include "tools/model/CToolData.h"

namespace detail_ctavodoc {

// The contour tolerance is stored with a job: a new one starts from the
// program's own, not from the one the last job read.
constexpr double kNewContourTolerance = 0.0001;

const char* const kAppName = "Lorvo Duze";

std::string Replaced(std::string text, const char* marker, const std::string& value)
{
    const auto at = text.find(marker);
    if (at != std::string::npos)
        text.replace(at, std::char_traits<char>::length(marker), value);
    return text;
}

}  // namespace detail_ctavodoc

CTAVODoc::CTAVODoc()
{
    RegisterProgramClasses();
    // The generations of the document's post-processor ask the user.
    m_job.PostProcessor().m_pDecisions = &ncgen::AskingDecisions();
    LoadSettings();
    m_job.SetMachineSelected(!m_job.MachineName().empty());
    // The chosen machine's post data, read quietly as start-up reads the
    // tool change position.
    if (m_job.MachineSelected())
        m_job.LoadPostProcessor(0);
    m_job.TakeProgramMode();
    m_job.SetNCProgramPath(std::string());
}

CTAVODoc::~CTAVODoc()
{
    m_job.SaveSettings();
    const std::vector<CTAVOView*> views = m_views;  // each one leaves the list
    for (CTAVOView* view : views)
        view->SetDocument(nullptr);
}

void CTAVODoc::SetPathName(const std::string& path)
{
    m_strPathName = path;
    if (path.empty())
        return;
    const auto slash = path.find_last_of('/');
    SetTitle(slash == std::string::npos ? path : path.substr(slash + 1));
    if (CTAVOFrameServices* frame = GetFrameServices())
        frame->AddToRecentFileList(path);
}

void CTAVODoc::SetTitle(const std::string& title)
{
    if (CTAVOFrameServices* frame = GetFrameServices())
        frame->SetCaption(title + " - " + detail_ctavodoc::kAppName);
    m_strTitle = title;
}

void CTAVODoc::AddView(CTAVOView* view)
{
    if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

void CTAVODoc::RemoveView(CTAVOView* view)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
}

int CTAVODoc::OnNewDocument()
{
    m_strPathName.clear();
    m_bModified = 0;
    ResetLayers();
    m_job.SetBlankKind(CJob::BLANK_NONE);
    if (CTAVOView* view = GetActiveTAVOView())
        view->ClearToolpathDisplay();
    m_job.ProgramToolNumbers().clear();
    m_job.Drawing().RemoveAll();
    SetChainingTolerance(detail_ctavodoc::kNewContourTolerance);
    if (CTAVOFrameServices* frame = GetFrameServices()) {
        platform::WriteErrorLog("TAVODoc", 267, "Creating a new file");
        if (CTAVOView* view = GetActiveTAVOView())
            commands::Registry().RunJobHooks(JobEvent::kProgramReplaced, view->Context());
        frame->SetNCProgramText(std::string());
        frame->ClearSyntaxErrors();
        const int running = g_bSimulationRunning;
        g_bSimulationRunning = 1;
        frame->SendSimulationStatus(15);
        g_bSimulationRunning = running;
    }
    for (CTAVOView* view : m_views)
        view->Invalidate();
    while (!m_job.Operations().GetTools().empty())
        m_job.Operations().GetTools().pop_back();
    SetTitle("Untitled ");
    m_job.ResetAssignments();
    return 1;
}

void CTAVODoc::OnFileNew()
{
    // The simulation worker reads the job: it stops and is joined first.
    if (!StopActiveSimulationWorker())
        return;
    CTAVOView* view = GetActiveTAVOView();
    CTAVOFrameServices* frame = GetFrameServices();
    if (frame == nullptr)
        return;
    if (!NoteNCProgramChanges())
        return;
    NoteJobChanges();
    if (!SaveModified())
        return;
    // File/New (and 'Start up' "Create a new part.") starts a new part,
    // whatever was open: the job's menus, drawn in the Geometry mode. An NC
    // program is opened from its file; the job's File menu has its own New
    // NCprogram for the text pane.
    // The user has answered for the job once (saved or let go): the new
    // job's own start must not ask again.
    m_job.Drawing().SetModified(0);
    m_job.Operations().SetModified(0);
    SetModifiedFlag(0);
    if (!NewJob())
        return;
    if (view) {
        view->EndSolidSimulation();
        view->OnViewGeometry();
    }
}

void CTAVODoc::ReleaseJobWindows()
{
    CloseBlockWindow();
    for (CTAVOView* view : m_views)
        view->CloseSubprogramWindow();
}

void CTAVODoc::ResetViewsForNewContents()
{
    ++m_nContentsStamp;
    // The last NC program's name and folder were the other job's.
    m_job.SetLastProgramChoice({});
    for (CTAVOView* view : m_views)
        view->ResetForNewDocument();
}

// What belonged to the last part goes with it: its jaw position,
// clearances, material, blank and documentation. What the machine and the
// chuck are stays: units, program mode, turret, tool mounting, tool change
// positions, spindle limit, the jaws' size and the holding.
void CTAVODoc::StartFreshWorkSetUp(CWorkSetUp& setUp, CTavDefaultsList& defaults)
{
    const CWorkSetUp fresh;
    setUp.m_nMultipleParts = fresh.m_nMultipleParts;
    setUp.m_dLoadUnloadTime = fresh.m_dLoadUnloadTime;
    setUp.m_dJawPosition = fresh.m_dJawPosition;
    setUp.m_dClearanceOd = fresh.m_dClearanceOd;
    setUp.m_dClearanceId = fresh.m_dClearanceId;
    setUp.m_dClearanceZ = setUp.m_nUnits != 0 ? 0.2 : fresh.m_dClearanceZ;
    setUp.m_dBlankDiameter = fresh.m_dBlankDiameter;
    setUp.m_dBlankLength = fresh.m_dBlankLength;
    setUp.m_dBlankFaceZ = fresh.m_dBlankFaceZ;
    setUp.m_dBlankZHeight = fresh.m_dBlankZHeight;
    setUp.m_dBlankZBase = fresh.m_dBlankZBase;
    setUp.m_nStandardBlankState = fresh.m_nStandardBlankState;
    setUp.m_strMaterial = fresh.m_strMaterial;
    setUp.m_nMaterialId = fresh.m_nMaterialId;
    setUp.m_strPartName = fresh.m_strPartName;
    setUp.m_strPartNumber = fresh.m_strPartNumber;
    setUp.m_strSetUpNumber = fresh.m_strSetUpNumber;
    setUp.m_strFixture = fresh.m_strFixture;
    setUp.m_strProgrammer = fresh.m_strProgrammer;
    setUp.m_strRemarks = fresh.m_strRemarks;
    // What the shop saved as its set-up defaults is every new job's.
    const CTavWorkSetUpDefaults* shop = defaults.GetWorkSetUpDefaults();
    if (shop == nullptr || shop->m_nUnits != setUp.m_nUnits)
        return;
    if (shop->m_nMaterialId >= 1)
        setUp.m_nMaterialId = shop->m_nMaterialId;
    setUp.m_nHolding = shop->m_nHolding;
    setUp.m_dLoadUnloadTime = shop->m_dLoadUnloadTime;
    setUp.m_dClearanceZ = shop->m_dClearanceZ;
    setUp.m_dJawLength = shop->m_dJawLength;
    setUp.m_dJawHeight = shop->m_dJawHeight;
}

int CTAVODoc::NewJob()
{
    // The simulation worker reads the job: it stops and is joined first.
    if (!StopActiveSimulationWorker())
        return 0;
    NoteJobChanges();
    if (!SaveModified())
        return 0;
    ReleaseJobWindows();
    OnNewDocument();
    m_job.Operations().DeleteAll();
    m_job.WorkSetUp().m_machiningLocations.DeleteAll();
    StartFreshWorkSetUp(m_job.WorkSetUp(), m_job.Defaults());
    m_job.SetNCProgramPath(std::string());
    m_nDocumentKind = KIND_JOB;
    m_job.WorkSetUp().m_nDefined = 1;
    // Saving or reopening the job sets the tolerance from its units; a new
    // job works to the same one from the start, so its toolpaths before the
    // first save are the ones it reopens to.
    SetGeometryTolerance(m_job.WorkSetUp().m_nUnits == 1 ? 5e-05 : 0.001);
    // The set-up's program mode stays with a new job; X is shown as it says
    // (the status bar and the object tips alike).
    m_job.TakeProgramMode();
    ResetViewsForNewContents();
    return 1;
}

void CTAVODoc::BecomeJob()
{
    m_nDocumentKind = KIND_JOB;
    m_job.SetNCProgramPath(std::string());
}

int CTAVODoc::ResetJob()
{
    NoteJobChanges();
    if (!SaveModified())
        return 0;
    ReleaseJobWindows();
    m_job.WorkSetUp().m_machiningLocations.DeleteAll();
    m_job.WorkSetUp().m_workOffsets.RemoveAll();
    m_job.WorkSetUp().m_localCoordinates.RemoveAll();
    m_job.WorkSetUp().m_tablePositions.RemoveAll();
    ShowUnitsOfWorkSetUp();
    SetChainingTolerance(detail_ctavodoc::kNewContourTolerance);
    m_job.Drawing().RemoveAllLayers();
    m_job.Drawing().RemoveAll();
    m_job.Operations().DeleteAll();
    ResetLayers();
    // A new job has no file yet: the next Save asks for one rather than
    // writing a file named "Untitled".
    m_strPathName.clear();
    SetTitle(platform::LoadString(20246));
    m_job.Drawing().SetModified(0);
    m_job.Operations().SetModified(0);
    SetModifiedFlag(0);
    ResetViewsForNewContents();
    return 1;
}

void CTAVODoc::ShowUnitsOfWorkSetUp()
{
    if (CTAVOFrameServices* frame = GetFrameServices()) {
        frame->SetStatusPaneText(4, platform::LoadString(m_job.WorkSetUp().m_nProgramMode == 1 ? 25631 : 25632));
        frame->SetStatusPaneText(3, platform::LoadString(m_job.WorkSetUp().m_nUnits == 1 ? 25633 : 25634));
    }
    SetGeometryTolerance(m_job.WorkSetUp().m_nUnits == 1 ? 5e-05 : 0.001);
}

int CTAVODoc::NoteNCProgramChanges()
{
    CTAVOFrameServices* frame = GetFrameServices();
    if (frame == nullptr)
        return 1;
    if (m_nDocumentKind == KIND_JOB)
        return frame->OfferToSaveNCProgramText() ? 1 : 0;
    if (frame->IsNCProgramModified() == 1) {
        SetModifiedFlag(1);
        frame->SetNCProgramModified(0);
    }
    return 1;
}

int CTAVODoc::CanCloseFrame()
{
    if (!NoteNCProgramChanges())
        return 0;
    NoteJobChanges();
    return SaveModified();
}

void CTAVODoc::NoteJobChanges()
{
    if (m_nDocumentKind == KIND_JOB && (m_job.Drawing().GetModified() || m_job.Operations().IsModified()))
        SetModifiedFlag(1);
}

int CTAVODoc::SaveModified()
{
    if (!IsModified())
        return 1;
    const std::string name = m_strPathName.empty() ? m_strTitle : m_strPathName;
    const std::string question =
        detail_ctavodoc::Replaced(platform::LoadString(45952), "%1", name);
    switch (platform::DoMessageBox(question, platform::MB_YESNOCANCEL | platform::MB_ICONEXCLAMATION)) {
    case platform::IDYES:
        return DoFileSave();
    case platform::IDNO:
        return 1;
    default:
        return 0;
    }
}

int CTAVODoc::AskSaveVersion71()
{
    if (!IsModified())
        return 1;
    std::string text = platform::LoadString(40857);
    if (text.empty())
        text = "You have opened Ver 7.1 file. Do you want save this file? \n (Note : After saving, "
               "you will not be able to open this file in 7.1)";
    switch (platform::DoMessageBox(text, platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION)) {
    case platform::IDYES:
        return DoFileSave();
    case platform::IDNO:
        return 1;
    default:
        return 0;
    }
}

int CTAVODoc::DoFileSave()
{
    std::string path = m_strPathName;
    if (path.empty()) {
        CTAVOFrameServices* frame = GetFrameServices();
        if (frame == nullptr || !frame->PromptSaveName(path) || path.empty())
            return 0;
    }
    if (!OnSaveDocument(path))
        return 0;
    if (path != m_strPathName)
        SetPathName(path);
    return 1;
}

CLayerTable* CTAVODoc::GetLayerList()
{
    if (GetFrameServices() == nullptr)
        return nullptr;
    return &m_job.Drawing().GetLayerTable();
}

void CTAVODoc::OnEditUndo() { m_job.Drawing().Undo(nullptr); }

void CTAVODoc::OnEditRedo() { m_job.Drawing().Redo(nullptr); }
