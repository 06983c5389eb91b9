#pragma once
// The one document of the program. It is of one of two kinds, chosen by the
// file it holds: a job (work set-up, drawing, operations; the job file) or
// an NC program (the text shown in the NC program pane, with its tool list
// file beside it). Whatever its kind it owns every object of the job that
// the other subsystems work on, and lives as long as the main frame.
//
// The framework's part of a document (path, title, modified flag, views)
// is kept here too. No Qt in this header.
#include <memory>
#include <string>
#include <vector>

#include "geometry/drawing/CEntityList.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/defaults/CTAVGeometryDefaults.h"
#include "machining/framework/defaults/CTavDefaultsList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "ncgen/engine/PostProcessor.h"
#include "platform/base/Object.h"
#include "ncmode/NCAssignLists.h"

class CLayer;
class CTAVOView;

// The tool library editor's last selection (kept for it between its uses).
struct CToolLibrarySelection {
    std::string strLibrary;
    std::string strToolType;
    int nValues[4] = {0, 0, 0, 0};
    std::string strTool;
};

class CTAVODoc : public platform::Object {
public:
    enum DocumentKind : int { KIND_NC_PROGRAM = 0, KIND_JOB = 1 };
    // Application kinds of job files.
    enum : int { KIND_MILL = 11, KIND_TURN = 12, KIND_TURNMILL = 13, KIND_KELVAD = 14 };
    enum : int { JOB_LAYOUT = 5 };

    CTAVODoc();
    ~CTAVODoc() override;
    CTAVODoc(const CTAVODoc&) = delete;
    CTAVODoc& operator=(const CTAVODoc&) = delete;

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
    virtual int OnSaveDocument(const std::string& path);
    virtual void OnCloseDocument();
    // Copies the text pane's change mark into the modified flag; then the
    // save question of a modified document. 0: stay open.
    virtual int CanCloseFrame();
    // The save question (Yes saves, No goes on, Cancel stops). 0 = stop.
    int SaveModified();
    // A job's drawing and operations keep change marks of their own: the
    // document counts as modified when either is set.
    void NoteJobChanges();
    // The save question of a job read from a version 7.1 file. 0 = stop.
    int AskSaveVersion71();
    // Save (or Save As without a path, through the frame's dialog).
    int DoFileSave();
    void OnFileSave() { DoFileSave(); }
    void OnOpenLastFile();
    // The file's kind: job file by extension (.tav), else by its first bytes.
    static int DetectDocumentKind(const std::string& path);

    // The job file (both directions).
    void Serialize(platform::Archive& ar) override;

    // ---- settings and defaults -------------------------------------------------
    void LoadSettings();
    void SaveSettings();
    void OnLoadDefaults();
    void OnSaveDefaults();
    int ReadDefaultsFile(const std::string& path);
    int WriteDefaultsFile();

    // ---- tool list file and assignments -------------------------------------------
    static std::string ToolListPathFor(const std::string& programPath);
    void LoadToolList();
    int SaveToolList();
    void ResetAssignments();
    void ResetAllAssignments();
    // The assignments in the working folder's "zeza.ttl" (no layout number,
    // no blank section).
    void LoadDefaultToolList();
    int SaveDefaultToolList();
    int GetNCToolNumber(int jobToolNumber);
    void CompactToolAssignments();
    // Tools numbered 500 and above stand for the program's own tools.
    void SerializeAssignedTools(platform::Archive& ar);

    // ---- machine ---------------------------------------------------------------------
    void LoadToolChangePosition(int showMessages);
    // The machine's post-processor file (program folder + machine file name)
    // read into the post-processor. 1 when read; 0 when the machine names no
    // post-processor file or it cannot be read (messages only with the flag).
    int LoadPostProcessor(int showMessages);
    std::string GetPostProcessorPath() const;
    static int GetMachineKind() { return KIND_TURN; }

    // ---- layer services ------------------------------------------------------------------
    CLayerTable* GetLayerList();
    CLayer* GetLayer(int id) { return m_EntityList.GetLayer(id); }
    CLayer* GetCurrentLayer() { return m_EntityList.GetCurrentLayer(); }
    int GetCurrentLayerId() { return m_EntityList.GetCurrentLayerId(); }
    void SetCurrentLayer(int id) { m_EntityList.SetCurrentLayer(id); }
    void DeleteLayer(int id) { m_EntityList.DeleteLayer(id); }
    void ResetLayers() { m_EntityList.ResetLayers(); }
    void GetLayerNames(std::vector<std::string>& names) { m_EntityList.ListLayerNames(names); }

    // ---- undo and redo of the drawing ----------------------------------------------------
    void OnEditUndo();
    void OnEditRedo();

    // ---- members (in the document's order) ---------------------------------------------------
    CEntityList m_EntityList;
    COperationList m_OperationList;
    CTavDefaultsList m_DefaultsList;
    CTAVGeometryDefaults m_GeometryDefaults;
    CConfigureToolList m_ConfigureToolList;
    CConfigureOffsetList m_DiameterOffsetList;
    CConfigureOffsetList m_LengthOffsetList;
    CConfigureWorkOffsetList m_WorkOffsetList;
    std::string m_strDatabasePassword;
    std::string m_strMachine;
    std::string m_strPostprocessor;
    std::string m_strOutputDirectory;
    int m_bMachineSelected = 0;
    // The machine's post data, functions and work coordinate codes.
    ncgen::CPostProcessor m_PostProcessor;
    CToolLibrarySelection m_ToolLibrarySelection;
    double m_dXFactor = 1.0;
    std::string m_strDefaultsFile;
    std::string m_strNCProgramPath;
    std::vector<unsigned> m_ProgramToolNumbers;
    int m_nArcFormat = 1;
    int m_bVersion71File = 0;
    std::string m_strVersion71Path;
    int m_bKindMismatch = 0;
    int m_nMachineKind = KIND_TURN;
    CWorkSetUp m_WorkSetUp;

private:
    int OpenNCProgram(const std::string& path);
    int OpenJob(const std::string& path);
    int SaveNCProgram(const std::string& path);
    int SaveJob(const std::string& path);
    void ClearJobForOpen();
    int m_nContentsStamp = 0;
    int CheckJobKind(unsigned kindRead);
    void SerializeBlankSection(platform::Archive& ar);
    void ReportDamagedToolList(const std::string& path);
    std::string DefaultsPath() const;

    std::string m_strPathName;
    std::string m_strTitle;
    int m_bModified = 0;
    int m_nDocumentKind = KIND_NC_PROGRAM;
    std::vector<CTAVOView*> m_views;
    // A defaults file that could not be read and could not be set aside:
    // it is never written over.
    std::string m_strProtectedDefaults;
};
