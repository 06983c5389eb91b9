/*
 * Adapts the main window to the interface that the NC program mode's commands call, so those
 * commands need no knowledge of the window's class.
 */
#pragma once
// The main window as the NC program mode's commands see it (the service
// CNCModeFrame of the view's command context).
#include "ncmode/ui/NCModeFrame.h"

class CMainFrame;

class MainFrameNCMode : public CNCModeFrame {
public:
    explicit MainFrameNCMode(CMainFrame& frame) : frame_(frame) {}
    CMainFrame& Frame() { return frame_; }

    QWidget* Window() override;
    QTabWidget* ErrorSheet() override;
    void ShowErrorPane() override;
    std::function<void(int line)> LineHighlighter() override;
    std::string ProgramText() override;
    std::string WholeProgramFile() override;
    QWidget* Editor() override;
    void SetEditorPrompts(FindPrompt find, LinePrompt line, std::function<void()> replace) override;
    // Null when the frame has no editor, so callers must test the result.
    std::unique_ptr<NCSearchText> MakeEditorSearch() override;
    void InsertInEditor(const std::string& text) override;
    void EnableMenuItem(unsigned id, bool enable) override;
    void PostCommand(unsigned id) override;
    void SendCommand(unsigned id) override;
    // Returned by reference: assigning to the result changes the frame's own setting at once.
    int& Setting(Preference which) override;
    std::string ProgramFileName() override;
    void SetProgramFileName(const std::string& path) override;
    void ReadProgramFile(const std::string& path) override;
    bool WriteProgramFile(const std::string& path) override;
    int IsProgramTextModified() override;
    void SetProgramTextModified(int flag) override;
    void ClearProgramText() override;

private:
    // Not owned; the frame must outlive this object.
    CMainFrame& frame_;
};
