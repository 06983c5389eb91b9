#pragma once
// The application object: the start-up sequence (tool database check with
// the offer to restore it from the backup, the command line, the document,
// the main frame and the view, the tool change position, title, tailored
// toolbars and Help menu, splash), the application's own commands and the
// help context of the frame. The password check of the tool database and the
// tool change position come once the window is on the screen.
#include "shell/StartupGate.h"

#include <memory>
#include <string>
#include <vector>

class CMainFrame;
class CTAVODoc;
class CTAVOView;
class QIcon;
class QPixmap;
class QWidget;
namespace platform {
class Dialog;
class QtHelpService;
}

class CTAVOApp {
public:
    // The application's name: the caption of every message box.
    static const char* const kAppName;

    struct CommandLine {
        std::string fileName;   // a file to open, as typed
        bool showSplash = true;
    };

    CTAVOApp();
    ~CTAVOApp();
    CTAVOApp(const CTAVOApp&) = delete;
    CTAVOApp& operator=(const CTAVOApp&) = delete;

    // The one application object while it exists.
    static CTAVOApp* GetApp();

    // The start-up sequence; false ends the program (the reason was shown).
    // Its last part runs once the main window was painted, or at the first
    // input before that: see FinishStartup.
    bool InitInstance(const std::vector<std::string>& arguments);
    // Runs the last part of the start-up now unless it ran: the tool
    // database's password check (a failure is shown, the restore from the
    // backup offered, and the program ends) and the tool change position.
    // Whether the start-up went through.
    bool FinishStartup();
    StartupGate::State GetStartupState() const;
    // Takes the window, the view and the document down in the framework's order.
    int ExitInstance();

    CMainFrame* GetMainFrame() const { return m_pMainFrame.get(); }
    CTAVODoc* GetDocument() const { return m_pDocument.get(); }
    CTAVOView* GetView() const { return m_pView; }

    // The program's arguments: "--no-splash" (or "-nosplash", "/nosplash")
    // turns the splash off; the first other argument names a file to open.
    static CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

    // Runs a command whose row names the application: File/Open, About, Exit.
    bool OnAppCommand(unsigned id);
    void OnFileOpen();
    void OnAppAbout();
    // F1 in the main window: the topic of the command in progress, else of
    // the frame's help context.
    void OnHelp();
    // Help > Help Topics: the guide's contents.
    void OnHelpTopics();
    // The help context F1 opens now.
    unsigned CurrentHelpContext() const;
    // The help window's service (null before the start-up made it).
    platform::QtHelpService* GetHelpService() const { return m_pHelp.get(); }
    // The about box's name, version and its three links (program folder,
    // working folder, error log).
    static void FillAboutBox(platform::Dialog& about);
    void OnAppExit();

    // F1's help context of the frame: base + the command's help topic.
    void SetFrameHelpContext(QWidget* window, unsigned commandId, unsigned base);
    unsigned GetFrameHelpContext() const { return m_nHelpContext; }
    static unsigned MapHelpTopic(unsigned commandId);

    // The icon of the main window and of the message boxes that ask for none.
    static QIcon ProgramIcon();
    // The same picture at a size of its own (pixels, square).
    static QPixmap ProgramPicture(int size);
    // The about box's picture button and its size.
    enum : int { kAboutPicture = 429, kAboutPictureSize = 64 };

    // Called by every interactive command at its start; has no effect.
    static int NoteCommandStart(int kind, int commandId);

private:
    bool CheckToolDatabase();
    bool RunDeferredStartup();
    bool RestoreDatabaseFromBackup();
    bool CreateDocumentFrameAndView();
    void TailorToolbars();
    void TailorHelpMenu();
    void InstallHelp();

    std::unique_ptr<CTAVODoc> m_pDocument;
    std::unique_ptr<CMainFrame> m_pMainFrame;
    std::unique_ptr<StartupGate> m_pStartupGate;
    bool m_bCheckDatabase = true;
    CTAVOView* m_pView = nullptr;  // child of the frame
    unsigned m_nHelpContext = 0;
    std::unique_ptr<platform::QtHelpService> m_pHelp;
};
