#pragma once
// The program's windows around the open job, as a subsystem's command
// reaches them through its CommandContext (Service<JobWindow>()): the
// document's file and change mark, the main view's working mode and
// toolpath display, the frame's NC program pane and menu items, and the
// document's side of reading an older program's file into it. The job's
// own data is the CJob service.
#include <string>

namespace platform {
class Archive;
}

class JobWindow {
public:
    virtual ~JobWindow() = default;

    // The document's file ("" while untitled).
    virtual std::string DocumentPath() const = 0;
    // Marks the document changed.
    virtual void SetModified() = 0;
    // The document is an NC program text (the NC program mode), not a job:
    // job settings such as the machine are no part of its file.
    virtual bool HoldsNCProgram() const { return false; }
    // 0 Geometry, 1 Machining, 2 Toolpath.
    virtual int WorkingMode() const = 0;
    // -1 without a blank contour, 0 without a part contour, 1 with both.
    virtual int CheckPartAndBlank() = 0;
    virtual void ClearToolpathDisplay() = 0;
    // The NC program file shown in the NC program pane, unchanged and
    // unmarked; false when it cannot be read.
    virtual bool ShowNCProgram(const std::string& path) = 0;
    // The NC program file in the NC program pane for editing: shown as
    // ShowNCProgram does, the pane's own file (Save NCprogram writes it) and
    // the focus; false when it cannot be read.
    virtual bool EditNCProgram(const std::string& path) = 0;
    // Before a new program takes the NC program pane: its unsaved text (blocks
    // the user inserted) offered for saving to its own file. False: Cancel,
    // the pane's text must stay.
    virtual bool OfferToSaveNCProgramText() { return true; }
    // Shows or hides a command's menu items.
    virtual void SetMenuItemVisible(int commandId, bool visible) = 0;

    // The document has changes not saved (the job's pending ones noted).
    virtual bool IsModified() = 0;
    // File/Save of the document; it stays modified when nothing was saved.
    virtual void SaveDocument() = 0;
    // Before another file's contents come in: the frame in the Geometry
    // mode, the job's windows closed and the document renewed.
    virtual void RenewDocument() = 0;
    // Reads an older file's view block into the main view: 1 read.
    virtual int ReadOldViewBlock(platform::Archive& ar) = 0;
    // After another file's contents came in (read) or failed to: the frame
    // back in the view's mode, the document untitled (so saving asks for a
    // new name) and without a change mark, a failed read's view settings
    // taken back from the profile, and the views shown the new contents.
    virtual void EndNewContents(bool read) = 0;
    // Shows the whole drawing in the main view.
    virtual void ZoomAll() = 0;
    // The job's machine was chosen: the windows that name it show the new one.
    virtual void ShowMachine() = 0;
    // The Machine command's answer: a machine chosen, or the list cancelled
    // (the job keeps the machine it had either way). The wizard's steps that
    // need a machine go on only after a choice.
    virtual void MachineAnswered(bool /*chosen*/) {}
    // A file read into the document without giving it its name (an older
    // version's job) still stands in the recent file list, to be read again.
    virtual void NoteRecentFile(const std::string& /*path*/) {}
};
