/*
 * Answers the NC program mode's requests by forwarding them to the main window and its NC program
 * editor. The editor is fetched from the frame anew in each method that needs it and may be null;
 * edits are then skipped, and reads give an empty or failing result. Searching goes through
 * EditSearch, an adapter that writes the search terms into the editor's own fields. When the frame
 * names a whole-program file, saving copies that file instead of streaming the editor's text.
 */
#include "shell/MainFrameNCMode.h"

#include <filesystem>

#include "shell/DocumentFile.h"

#include <QTextCursor>

#include "ncmode/ui/CNCFindDlg.h"
#include "shell/CMainFrame.h"
#include "shell/CNCProgramEditCtrl.h"
#include "shell/CTAVODockPane.h"

namespace detail_mainframencmode {

// The NC program text as the find dialogs see it.
class EditSearch : public NCSearchText {
public:
    // Keeps a reference, so the search object must not outlive the editor.
    explicit EditSearch(CNCProgramEditCtrl& edit) : edit_(edit) {}
    void SetSearch(const std::string& text, int matchCase, int wholeWord) override
    {
        edit_.m_strFindText = text;
        edit_.m_bMatchCase = matchCase;
        edit_.m_bWholeWord = wholeWord;
    }
    bool FindNext() override { return edit_.FindNext() == 1; }
    // Inserting replaces the selection if there is one; otherwise the text goes in at the cursor.
    // textCursor() returns a copy, but edits through it still reach the document.
    void ReplaceSelection(const std::string& text) override
    {
        edit_.textCursor().insertText(QString::fromStdString(text));
    }

private:
    CNCProgramEditCtrl& edit_;
};

}  // namespace detail_mainframencmode

QWidget* MainFrameNCMode::Window() { return &frame_; }
QTabWidget* MainFrameNCMode::ErrorSheet() { return frame_.GetErrorSheet(); }

void MainFrameNCMode::ShowErrorPane()
{
    // The flag is set only when there is a pane to show, so it stays unchanged in a frame without
    // one.
    if (frame_.GetRightPane() != nullptr) {
        frame_.GetRightPane()->show();
        frame_.m_bErrorPaneShown = 1;
    }
}

std::function<void(int line)> MainFrameNCMode::LineHighlighter()
{
    // The callback captures the frame, not this adapter: it may outlive the adapter but not the
    // frame.
    CMainFrame* owner = &frame_;
    return [owner](int line) { owner->HighlightNCProgramLine(line); };
}

std::string MainFrameNCMode::ProgramText() { return frame_.GetNCProgramText(); }
std::string MainFrameNCMode::WholeProgramFile() { return frame_.NCProgramWholeFile(); }
QWidget* MainFrameNCMode::Editor() { return frame_.GetNCProgramEdit(); }

void MainFrameNCMode::SetEditorPrompts(FindPrompt find, LinePrompt line, std::function<void()> replace)
{
    if (CNCProgramEditCtrl* edit = frame_.GetNCProgramEdit()) {
        edit->SetFindPrompt(std::move(find));
        edit->SetLinePrompt(std::move(line));
        edit->SetReplacePrompt(std::move(replace));
    }
}

std::unique_ptr<NCSearchText> MainFrameNCMode::MakeEditorSearch()
{
    CNCProgramEditCtrl* edit = frame_.GetNCProgramEdit();
    if (edit == nullptr)
        return nullptr;
    return std::make_unique<detail_mainframencmode::EditSearch>(*edit);
}

void MainFrameNCMode::InsertInEditor(const std::string& text)
{
    if (CNCProgramEditCtrl* edit = frame_.GetNCProgramEdit())
        edit->textCursor().insertText(QString::fromStdString(text));
}

void MainFrameNCMode::EnableMenuItem(unsigned id, bool enable) { frame_.EnableMenuItem(static_cast<int>(id), enable); }
void MainFrameNCMode::PostCommand(unsigned id) { frame_.PostCommand(id); }
void MainFrameNCMode::SendCommand(unsigned id) { frame_.SendCommand(static_cast<int>(id)); }

int& MainFrameNCMode::Setting(Preference which)
{
    switch (which) {
    case kAfterOpeningFile: return frame_.m_bAfterOpeningFile;
    case kAfterSelectingTools: return frame_.m_bAfterSelectingTools;
    case kImplementCRC: return frame_.m_bImplementCRC;
    case kEnableSkip: break;
    }
    // kEnableSkip breaks out to here, so a value outside the enumeration also gets a valid
    // reference.
    return frame_.m_bEnableSkip;
}

std::string MainFrameNCMode::ProgramFileName()
{
    CNCProgramEditCtrl* edit = frame_.GetNCProgramEdit();
    return edit != nullptr ? edit->m_strFileName : std::string();
}

void MainFrameNCMode::SetProgramFileName(const std::string& path)
{
    if (CNCProgramEditCtrl* edit = frame_.GetNCProgramEdit())
        edit->m_strFileName = path;
}

void MainFrameNCMode::ReadProgramFile(const std::string& path)
{
    if (CNCProgramEditCtrl* edit = frame_.GetNCProgramEdit())
        edit->StreamFile(path, 1);
}

bool MainFrameNCMode::WriteProgramFile(const std::string& path)
{
    // A program shown in part is written from its file, never from the part.
    const std::string whole = frame_.NCProgramWholeFile();
    if (!whole.empty()) {
        std::error_code ec;
        // Saving onto the whole file itself counts as done, which avoids copying a file over
        // itself. If the target does not exist yet, the comparison gives false through ec without
        // throwing and the copy goes ahead.
        return std::filesystem::equivalent(whole, path, ec) || CopyNCProgramFile(whole, path) != 0;
    }
    CNCProgramEditCtrl* edit = frame_.GetNCProgramEdit();
    // The second argument gives the direction: 0 writes the editor's text, while ReadProgramFile
    // passes 1 to load it.
    return edit != nullptr && edit->StreamFile(path, 0) == 1;
}

int MainFrameNCMode::IsProgramTextModified() { return frame_.IsNCProgramModified(); }

void MainFrameNCMode::SetProgramTextModified(int flag) { frame_.SetNCProgramModified(flag); }

void MainFrameNCMode::ClearProgramText()
{
    if (CNCProgramEditCtrl* edit = frame_.GetNCProgramEdit()) {
        // Removing the text through a cursor keeps it an undoable edit, whereas the widget's
        // clear() would drop the undo history.
        QTextCursor cursor(edit->document());
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
    }
}
