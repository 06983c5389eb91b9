#include "shell/CTAVOApp.h"

#include "platform/base/Help.h"
#include "platform/ui/HelpWindow.h"

#include "opengl/GlHelpers.h"
#include "platform/ui/Dialog.h"
#include "platform/base/ErrorLog.h"
#include "platform/base/Folders.h"
#include "platform/base/MessageService.h"
#include "platform/ui/AskUser.h"
#include "platform/services/Profile.h"
#include "platform/base/StringTable.h"
#include "shell/CCustomFileDialog.h"
#include "shell/CLinkLabel.h"
#include "shell/CMainFrame.h"
#include "shell/CNCProgramEditCtrl.h"
#include "shell/CSplashWnd.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "shell/CTAVToolBar.h"
#include "shell/ShellCommandIds.h"
#include "shell/StartupGate.h"
#include "shell/CommandTable.h"
#include "shell/MenuTables.h"
#include "shell/ProgramClasses.h"
#include "shell/ViewDrawingTools.h"
#include "tools/database/ToolDatabase.h"

#include <QColor>
#include <QIcon>
#include <QPalette>
#include <QPainter>
#include <QPushButton>
#include <QPixmap>
#include <QGuiApplication>
#include <QSessionManager>
#include <QTimer>

#include <filesystem>
#include <utility>

namespace detail_tavoapp {

CTAVOApp* g_app = nullptr;

int RouteGlMessage(const std::string& text, unsigned type)
{
    return platform::DoMessageBox(text, type);
}

bool IsSplashSwitch(const std::string& argument)
{
    return argument == "--no-splash" || argument == "-nosplash" || argument == "/nosplash";
}

}  // namespace detail_tavoapp

const char* const CTAVOApp::kAppName = "Lorvo Duze";

CTAVOApp::CTAVOApp()
{
    detail_tavoapp::g_app = this;
}

CTAVOApp::~CTAVOApp()
{
    ExitInstance();
    if (detail_tavoapp::g_app == this)
        detail_tavoapp::g_app = nullptr;
}

CTAVOApp* CTAVOApp::GetApp()
{
    return detail_tavoapp::g_app;
}

CTAVOApp::CommandLine CTAVOApp::ParseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine line;
    for (const std::string& argument : arguments) {
        if (detail_tavoapp::IsSplashSwitch(argument))
            line.showSplash = false;
        else if (line.fileName.empty() && !argument.empty() && argument[0] != '-')
            line.fileName = argument;
    }
    return line;
}

bool CTAVOApp::InitInstance(const std::vector<std::string>& arguments)
{
    SetGlMessageHandler(&detail_tavoapp::RouteGlMessage);
    RegisterProgramClasses();
    // A missing database is offered before any window shows; the password
    // check of the one there waits for the window (FinishStartup).
    m_bCheckDatabase = true;
    if (!CToolDatabase::MakeToolDatabaseIfMissing(platform::AskUser)) {
        if (!RestoreDatabaseFromBackup())
            return false;
        m_bCheckDatabase = false;  // the copy from the backup is not opened again
    }

    InstallHelp();
    const CommandLine line = ParseCommandLine(arguments);
    CSplashWnd::EnableSplashScreen(line.showSplash);
    if (!CreateDocumentFrameAndView())
        return false;
    // A name that does not open (a folder, a file not there) has had its
    // reason shown; the program starts as without one rather than ending.
    std::string opened = line.fileName;
    if (!opened.empty() && !m_pDocument->OpenDocumentFile(opened)) {
        opened.clear();
        if (!m_pDocument->OnNewDocument())
            return false;
    }

    const std::string name = opened.empty() ? platform::LoadString(20246) : opened;
    m_pMainFrame->setWindowTitle(QString::fromStdString(name + " - " + kAppName));
    m_pMainFrame->setWindowIcon(ProgramIcon());
    TailorToolbars();
    TailorHelpMenu();
    m_pStartupGate = std::make_unique<StartupGate>(m_pMainFrame.get(), [this] { return RunDeferredStartup(); });
    m_pMainFrame->ShowAsPlaced();
    SetFrameHelpContext(m_pMainFrame.get(), cmd::kViewGeometry, 0x10000);
    // The desktop session ends: a modified document asks first, and may refuse.
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, m_pMainFrame.get(),
                     [this](QSessionManager& manager) {
                         if (m_pDocument && !m_pDocument->CanCloseFrame())
                             manager.cancel();
                     });
    return true;
}

bool CTAVOApp::CreateDocumentFrameAndView()
{
    m_pDocument = std::make_unique<CTAVODoc>();
    m_pMainFrame = std::make_unique<CMainFrame>();
    m_pMainFrame->SetDocument(m_pDocument.get());
    m_pMainFrame->SetApplicationCommands([this](unsigned id) { return OnAppCommand(id); });
    if (m_pMainFrame->OnCreate() != 0)
        return false;
    m_pView = new CTAVOView(m_pMainFrame.get());
    m_pView->SetDocument(m_pDocument.get());
    m_pMainFrame->SetView(m_pView);
    m_pMainFrame->ActivateFrame(-1);
    if (!m_pDocument->OnNewDocument())
        return false;
    m_pView->OnInitialUpdate();
    // The first initial update of the run takes the view settings of the profile.
    m_pView->LoadViewSettings();
    return true;
}

// What start-up does once the window is on the screen, before anything can
// be done in it: the password check of the tool database, which takes a
// deliberately slow hash, and the machine's tool change position, which
// loads the interpreter library and which nothing on the first screen shows.
bool CTAVOApp::RunDeferredStartup()
{
    if (m_bCheckDatabase && !CheckToolDatabase()) {
        // As a start-up that failed before its window: the program ends,
        // with the reason shown. The ending goes with the window: a program
        // object gone before its loop ran leaves no ending to the next loop.
        QObject* context = m_pMainFrame ? static_cast<QObject*>(m_pMainFrame.get()) : qApp;
        QTimer::singleShot(0, context, [] { QCoreApplication::exit(1); });
        return false;
    }
    if (m_pDocument)
        m_pDocument->LoadToolChangePosition(0);
    return true;
}

bool CTAVOApp::FinishStartup()
{
    return m_pStartupGate != nullptr && m_pStartupGate->Finish();
}

StartupGate::State CTAVOApp::GetStartupState() const
{
    return m_pStartupGate != nullptr ? m_pStartupGate->GetState() : StartupGate::State::Waiting;
}

int CTAVOApp::ExitInstance()
{
    m_pStartupGate.reset();
    // The frame (and with it the view) goes before the document.
    m_pView = nullptr;
    m_pMainFrame.reset();
    m_pDocument.reset();
    if (m_pHelp) {
        // A service installed after ours (a test's) stays.
        if (platform::GetHelpService() == m_pHelp.get())
            platform::SetHelpService(nullptr);
        m_pHelp.reset();
    }
    SetGlMessageHandler(nullptr);
    return 0;
}

void CTAVOApp::InstallHelp()
{
    // The guide ships in the folder "help" beside the program.
    std::string programFolder;
    platform::GetAppDirectory(programFolder);
    m_pHelp = std::make_unique<platform::QtHelpService>(
        (std::filesystem::path(programFolder) / "help").string(), std::string(kAppName) + " Help");
    platform::SetHelpService(m_pHelp.get());
}

unsigned CTAVOApp::CurrentHelpContext() const
{
    // A command in progress has the topic of its own; otherwise the mode's.
    if (m_pView != nullptr && m_pView->m_nCurrentCommand > 0)
        return 0x10000 + MapHelpTopic(static_cast<unsigned>(m_pView->m_nCurrentCommand));
    return m_nHelpContext;
}

void CTAVOApp::OnHelp()
{
    platform::ShowHelp(CurrentHelpContext());
}

void CTAVOApp::OnHelpTopics()
{
    platform::ShowHelp(0);
}

bool CTAVOApp::CheckToolDatabase()
{
    CToolDatabase database;
    if (database.OpenToolDatabase(platform::AskUser))
        return true;
    return RestoreDatabaseFromBackup();
}

bool CTAVOApp::RestoreDatabaseFromBackup()
{
    namespace fs = std::filesystem;
    const auto giveUp = [] {
        platform::DoMessageBox(platform::LoadString(50107), platform::MB_OK | platform::MB_ICONSTOP);
        return false;
    };
    const std::string folder = platform::GetProfileString("Restore settings", "Destination folder", "");
    if (folder.empty())
        return giveUp();
    const fs::path backup = fs::path(folder) / "TAVO.mdb";
    std::error_code ec;
    if (!fs::exists(backup, ec))
        return giveUp();
    if (platform::DoMessageBox(platform::LoadString(50291), platform::MB_YESNO | platform::MB_ICONQUESTION) !=
        platform::IDYES)
        return giveUp();
    const fs::path target = CToolDatabase::GetDatabasePath();
    // Never over a file that is there, even a damaged one.
    if (fs::exists(target, ec) || !fs::copy_file(backup, target, fs::copy_options::none, ec) || ec) {
        platform::DoMessageBox(platform::LoadString(40437), platform::MB_OK | platform::MB_ICONSTOP);
        return false;
    }
    return true;
}

// The program's icon, drawn rather than loaded: a turned part on its axis
// in the program's colours.
QIcon CTAVOApp::ProgramIcon()
{
    return QIcon(ProgramPicture(32));
}

QPixmap CTAVOApp::ProgramPicture(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(QColor(0, 51, 102));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(230, 230, 230));
    painter.drawRect(4, 11, 10, 10);
    painter.drawRect(14, 8, 8, 16);
    painter.drawRect(22, 13, 6, 6);
    painter.setPen(QPen(QColor(220, 40, 40), 1, Qt::DashDotLine));
    painter.drawLine(1, 16, 31, 16);
    painter.end();
    return pixmap;
}

void CTAVOApp::TailorToolbars()
{
    CTAVToolBar* simulationBar = m_pMainFrame->GetToolBar(shellmenus::kToolbarSimulation);
    CTAVToolBar* mainBar = m_pMainFrame->GetToolBar(shellmenus::kToolbarMain);
    const auto remove = [](CTAVToolBar* bar, const std::vector<unsigned>& ids) {
        if (!bar)
            return;
        for (unsigned id : ids)
            bar->DeleteButton(bar->CommandToIndex(id));
    };
    remove(simulationBar, shellmenus::TailoredButtons(shellmenus::kToolbarSimulation));
    remove(mainBar, shellmenus::TailoredButtons(shellmenus::kToolbarMain));
    m_pMainFrame->DockControlBarLeftOf(simulationBar, mainBar);
}

void CTAVOApp::TailorHelpMenu()
{
    m_pMainFrame->RemoveMenuCommand(cmd::kAppAboutMill);
}

bool CTAVOApp::OnAppCommand(unsigned id)
{
    const CommandRow* row = commands::Find(static_cast<int>(id));
    if (row == nullptr || row->handler.owner != CommandHandler::kApplication)
        return false;
    (this->*row->handler.application)();
    return true;
}

void CTAVOApp::OnAppExit()
{
    if (m_pMainFrame)
        m_pMainFrame->close();
}

void CTAVOApp::OnFileOpen()
{
    if (!m_pMainFrame || !m_pDocument)
        return;
    // A job is opened from a job file, chosen with the picture of its drawing.
    if (m_pDocument->GetDocumentKind() == CTAVODoc::KIND_JOB) {
        OpenJobWithPreview(*m_pDocument, m_pMainFrame.get());
        return;
    }
    // A job opens from the NC program mode too (the document's kind follows
    // the file): its files are offered beside the NC program texts.
    drawtools::FileRequest request;
    request.filter = "Text files (*.txt);;NC program files (*.prg);;NC files (*.nc);;"
                     "Master NC prog files (*.mst);;TAVOturn Files (*.tav);;All files (*)";
    request.extension = "txt";
    std::string chosen;
    if (!drawtools::AskForFile(request, chosen) || chosen.empty())
        return;
    CNCProgramEditCtrl* text = m_pMainFrame->GetNCProgramEdit();
    if (text && text->IsModified()) {
        m_pDocument->SetModifiedFlag(1);
        text->SetModified(0);
    }
    m_pDocument->OpenDocumentFile(chosen);
}

void CTAVOApp::FillAboutBox(platform::Dialog& about)
{
    about.setWindowTitle(QString::fromStdString(std::string("About ") + kAppName));
    QPalette white = about.palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    about.setPalette(white);
    about.setAutoFillBackground(true);
    // The program's picture on a button of its own, beside its name.
    about.BeginRow();
    QPushButton* picture = about.AddButton(kAboutPicture, std::string());
    picture->setFlat(true);
    picture->setIcon(QIcon(ProgramPicture(kAboutPictureSize)));
    picture->setIconSize(QSize(kAboutPictureSize, kAboutPictureSize));
    picture->setFocusPolicy(Qt::NoFocus);
    about.AddStatic(7176, kAppName);
    about.EndRow();
    about.AddStatic(platform::IDC_STATIC, "Version 8.1");
    // The links open the places a user looks for when something went wrong.
    std::string programFolder;
    platform::GetAppDirectory(programFolder);
    const std::pair<int, std::pair<std::string, std::string>> links[] = {
        {7177, {"Program folder", programFolder}},
        {7201, {"Working folder", platform::GetTempDirectory()}},
        {7202, {"Error log", platform::GetErrorLogPath()}},
    };
    for (const auto& [id, link] : links) {
        auto* label = new CLinkLabel;
        label->setText(QString::fromStdString(link.first));
        label->SetTarget(link.second);
        about.AddControl(id, label);
        label->PreSubclassWindow();
    }
    about.AddOkCancel("OK", "Close");
}

void CTAVOApp::OnAppAbout()
{
    platform::Dialog about(m_pMainFrame.get());
    FillAboutBox(about);
    about.DoModal();
}

unsigned CTAVOApp::MapHelpTopic(unsigned commandId)
{
    // A command may name a help topic of its own where it registered.
    const CommandRegistration* row = commands::Registry().Find(static_cast<int>(commandId));
    return row != nullptr && row->helpTopic != 0 ? row->helpTopic : commandId;
}

void CTAVOApp::SetFrameHelpContext(QWidget* window, unsigned commandId, unsigned base)
{
    if (window && dynamic_cast<CMainFrame*>(window->window()))
        m_nHelpContext = base + MapHelpTopic(commandId);
}

int CTAVOApp::NoteCommandStart(int /*kind*/, int /*commandId*/)
{
    return 1;
}
