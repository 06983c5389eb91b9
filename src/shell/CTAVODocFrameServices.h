#pragma once
// What the document and the main view need of the main frame. The frame
// implements this interface and installs itself with SetFrameServices when
// it is created (nullptr when it goes); until then the document and the view
// behave as they do without a main window: no caption, no text pane, no
// prompts. Every operation has a harmless default so that a frame (or a
// test) overrides only what it has.
#include <string>

class CTAVODoc;
class QWidget;

class CTAVOFrameServices {
public:
    virtual ~CTAVOFrameServices() = default;

    // ---- the document of the single-document frame -------------------------
    virtual CTAVODoc* GetActiveDocument() { return nullptr; }
    // The main window's caption (the document composes it).
    virtual void SetCaption(const std::string&) {}

    // ---- the NC program text pane --------------------------------------------
    virtual void SetNCProgramText(const std::string&) {}
    virtual std::string GetNCProgramText() { return std::string(); }
    // The change mark of the text control: 1 after typing.
    virtual int IsNCProgramModified() { return 0; }
    virtual void SetNCProgramModified(int) {}
    // A job's pane holds a text of its own: its unsaved changes offered for
    // saving to its file (Yes, No, Cancel). False: it must stay.
    virtual bool OfferToSaveNCProgramText() { return true; }
    // The file of a program the pane shows in part (read only), "" when the
    // pane holds the whole program; a new text clears it.
    virtual void SetNCProgramWholeFile(const std::string&) {}
    virtual std::string NCProgramWholeFile() { return std::string(); }
    // Empties the "Syntax status" list of the error sheet.
    virtual void ClearSyntaxErrors() {}
    // WM_USER+117 to the simulation page with a field code (15: reset).
    virtual void SendSimulationStatus(int) {}
    // An NC program file was opened and its title shown: the subsystems
    // take their part in it on the active view (the NC program mode checks
    // the program when "After opening file" is on).
    virtual void ProgramOpened() {}

    // ---- file dialogs ----------------------------------------------------------
    // Save As: the path chosen for the document (false: cancelled).
    virtual bool PromptSaveName(std::string&) { return false; }
    // The recent file list's first entry was opened (or a file named).
    virtual void AddToRecentFileList(const std::string&) {}

    // ---- menus, commands, status bar -------------------------------------------
    virtual void EnableMenuItem(int, bool) {}
    // Sends a command to the main window (WM_COMMAND).
    virtual void SendCommand(int) {}
    // Whether the command's menu item is enabled now (its update rule).
    virtual bool IsCommandEnabled(int) { return true; }
    virtual void SetWorkingMode(int, int) {}
    // shell2: the wizard is shown (File/New then makes a job).
    virtual int IsWizardShown() { return 0; }
    virtual void SetStatusPaneText(int, const std::string&) {}

    // ---- the entry bar ------------------------------------------------------------
    // The frame shows the entry bar of the view's command host: the running
    // command's prompt and entry state live there (CEntryBar), and nothing
    // of them passes through the frame.
    virtual void SetEntryCommand(int, int) {}
    virtual void SetTransparentCommand(int, int, unsigned) {}
    virtual void EnableEntryBar(int) {}
    // True when the widget is the entry field of the coordinate entry bar.
    virtual bool IsEntryField(const QWidget*) { return false; }

    // ---- the system cursor over the drawing ---------------------------------------
    // The frame's m_bCursorShown: 1 while the system cursor is shown.
    virtual int IsCursorShown() { return 1; }
    virtual void SetCursorShown(int) {}
    virtual bool IsFrameEnabled() { return true; }
};

// The frame in use, or nullptr while there is none.
CTAVOFrameServices* GetFrameServices();
void SetFrameServices(CTAVOFrameServices* frame);
