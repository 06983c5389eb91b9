#pragma once
// The one document of the program. It is of one of two kinds, chosen by the
// file it holds: a job (work set-up, drawing, operations; the job file) or
// an NC program (the text shown in the NC program pane, with its tool list
// file beside it). The job's data and files are the CJob it holds; the
// document adds the windows: path, title, modified flag, views, the
// questions and messages of New, Open, Save and Close, the frame's panes.
// It lives as long as the main frame. No Qt in this header.
#include <memory>
#include <string>
#include <vector>

#include "job/CJob.h"

class CLayer;
class CTAVOView;

class CTAVODoc {
public:
    enum DocumentKind : int { KIND_NC_PROGRAM = 0, KIND_JOB = 1 };

    CTAVODoc();
    virtual ~CTAVODoc();
    CTAVODoc(const CTAVODoc&) = delete;
    CTAVODoc& operator=(const CTAVODoc&) = delete;

    // The job the document shows: its drawing, operations, set-up and files.
    CJob& Job() { return m_job; }
    const CJob& Job() const { return m_job; }

    // ---- the framework's document ------------------------------------------
    const std::string& GetPathName() const { return m_strPathName; }
    void SetPathName(const std::string& path);
    const std::string& GetTitle() const { return m_strTitle; }
    // Title + " - Lorvo Duze" becomes the main window's caption.
    virtual void SetTitle(const std::string& title);
    virtual int IsModified() const { return m_bModified; }
    virtual void SetModifiedFlag(int modified = 1) { m_bModified = modified ? 1 : 0; }
    void AddView(CTAVOView* view);
    void RemoveView(CTAVOView* view);
    const std::vector<CTAVOView*>& GetViews() const { return m_views; }
    CTAVOView* GetFirstTAVOView() const { return m_views.empty() ? nullptr : m_views.front(); }
    int GetDocumentKind() const { return m_nDocumentKind; }

    // ---- new, open, save, close ----------------------------------------------
    virtual int OnNewDocument();
    void OnFileNew();
    // Empties the document for a new job (job kind, "job loaded").
    int NewJob();
    // The emptied document holds a job from here on, whatever it held
    // before (a version 7.1 file read into an NC program's window): the
    // job's menus, and no NC program file of its own.
    void BecomeJob();
    // A new job's set-up: the last part's values go, the machine's stay,
    // and the shop's saved set-up defaults come in.
    static void StartFreshWorkSetUp(CWorkSetUp& setUp, CTavDefaultsList& defaults);
    // Ends the current job and empties the document for a new one (the
    // wizard's End this part). 0 when the user kept the job.
    int ResetJob();
    // The status bar's units and program mode panes and the working tolerance
    // that follows the work set-up's units.
    void ShowUnitsOfWorkSetUp();
    // Counts the times the document's contents were replaced (New, Open,
    // the end of a job): what was built from the old contents is stale.
    int GetContentsStamp() const { return m_nContentsStamp; }
    // Before the items of the job go: the windows that hold them close.
    void ReleaseJobWindows();
    // After the contents changed: the views start afresh.
    void ResetViewsForNewContents();
    virtual int OnOpenDocument(const std::string& path);
    // File/Open of a chosen path: the save question first, then the open;
    // the document takes the path only when the open succeeded.
    int OpenDocumentFile(const std::string& path);
    // A job file of version 7.1 (*.tvt) named on the command line or in the
    // recent file list: read as Read version 7.1 file reads it (the document
    // stays untitled, the file stands in the recent file list). 1 read.
    int OpenVersion71File(const std::string& path);
    virtual int OnSaveDocument(const std::string& path);
    virtual void OnCloseDocument();
    // The defaults file read again into the job (after a restore put
    // another in place); an unreadable one is reported.
    void ReloadDefaultsFile();
    // Copies the text pane's change mark into the modified flag; then the
    // save question of a modified document. 0: stay open.
    virtual int CanCloseFrame();
    // The save question (Yes saves, No goes on, Cancel stops). 0 = stop.
    int SaveModified();
    // A job's drawing and operations keep change marks of their own: the
    // document counts as modified when either is set.
    void NoteJobChanges();
    // The text pane's changes before its text or the document goes: an NC
    // program document's text is the document (its change mark becomes the
    // document's); a job's pane holds a text of its own, offered for saving
    // to its file, since the job's Yes writes the job alone. 0 = stop.
    int NoteNCProgramChanges();
    // The save question of a job read from a version 7.1 file. 0 = stop.
    int AskSaveVersion71();
    // Save (or Save As without a path, through the frame's dialog).
    int DoFileSave();
    void OnFileSave() { DoFileSave(); }
    void OnOpenLastFile();
    // The file's kind: job file by extension (.tav), else by its first bytes.
    static int DetectDocumentKind(const std::string& path);

    // ---- settings and defaults -------------------------------------------------
    // The job's settings, with the messages of its defaults file.
    void LoadSettings();

    // ---- tool list file (the job reads and writes it; the document tells) -------------
    void LoadToolList();
    int SaveToolList();
    // The NC program's tool assignments changed: written to its tool list
    // file at once; a program without a file yet is marked modified.
    void ToolListChanged();
    // The same for the blank of an NC program; a job keeps its blank in its
    // own file.
    void BlankChanged();
    // The assignments in the working folder's "zeza.ttl" (no layout number,
    // no blank section).
    void LoadDefaultToolList();
    int SaveDefaultToolList();

    // ---- machine ---------------------------------------------------------------------
    // The machine data's tool change position; with the flag, why it could
    // not be read is shown.
    void LoadToolChangePosition(int showMessages);

    // ---- layer services ------------------------------------------------------------------
    CLayerTable* GetLayerList();
    CLayer* GetLayer(int id) { return m_job.Drawing().GetLayer(id); }
    CLayer* GetCurrentLayer() { return m_job.Drawing().GetCurrentLayer(); }
    int GetCurrentLayerId() { return m_job.Drawing().GetCurrentLayerId(); }
    void SetCurrentLayer(int id) { m_job.Drawing().SetCurrentLayer(id); }
    void DeleteLayer(int id) { m_job.Drawing().DeleteLayer(id); }
    void ResetLayers() { m_job.Drawing().ResetLayers(); }
    void GetLayerNames(std::vector<std::string>& names) { m_job.Drawing().ListLayerNames(names); }

    // ---- undo and redo of the drawing ----------------------------------------------------
    void OnEditUndo();
    void OnEditRedo();

private:
    int OpenNCProgram(const std::string& path);
    int OpenJob(const std::string& path);
    int SaveNCProgram(const std::string& path);
    int SaveJob(const std::string& path);
    void ClearJobForOpen();
    int m_nContentsStamp = 0;
    // The job file's outcome shown as Open shows it; 1 when the job was read.
    int ReportJobFileResult(const JobFileResult& result, const std::string& path);
    void ReportDamagedToolList(const std::string& path, const std::string& backup);
    void ReportDefaultsFile(const DefaultsFileResult& result, const std::string& path);

    // First, so that it is made before and goes after everything else the
    // document keeps.
    CJob m_job;
    std::string m_strPathName;
    std::string m_strTitle;
    int m_bModified = 0;
    int m_nDocumentKind = KIND_NC_PROGRAM;
    std::vector<CTAVOView*> m_views;
};
