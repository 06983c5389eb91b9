#pragma once
// The main window, the main view and its job as the NC program mode's
// commands see them (the services CNCModeFrame and CNCModeJob of the view's
// command context).
#include <memory>

#include "ncmode/ui/NCModeServices.h"

class CCompileStatusPage;
class CMainFrame;
class CTAVOView;

class MainFrameNCMode : public CNCModeFrame {
public:
    explicit MainFrameNCMode(CMainFrame& frame) : frame_(frame) {}
    CMainFrame& Frame() { return frame_; }

    QWidget* Window() override;
    QTabWidget* ErrorSheet() override;
    void ShowErrorPane() override;
    std::function<void(int line)> LineHighlighter() override;
    std::string ProgramText() override;
    QWidget* Editor() override;
    void SetEditorPrompts(FindPrompt find, LinePrompt line, std::function<void()> replace) override;
    std::unique_ptr<NCSearchText> MakeEditorSearch() override;
    void InsertInEditor(const std::string& text) override;
    void EnableMenuItem(unsigned id, bool enable) override;
    void PostCommand(unsigned id) override;
    void SendCommand(unsigned id) override;
    int& Setting(Preference which) override;

private:
    CMainFrame& frame_;
};

class ViewNCModeJob : public CNCModeJob {
public:
    explicit ViewNCModeJob(CTAVOView& view) : view_(view) {}

    CNCSimTarget ReaderTarget() override;
    CConfigureToolList& ConfigureTools() override;
    std::vector<unsigned>& ProgramToolNumbers() override;
    ncgen::CPostProcessor& Post() override;
    int ArcOutputForm() const override;
    std::string MachineFile() const override;
    std::string PathName() const override;
    void SetModified() override;
    int BlankKind() const override;
    void ClearToolpathDisplay() override;
    void PrepareSimulationView() override;

private:
    CTAVOView& view_;
};

namespace ncmodehosting {
// The window's syntax status page, made on first use.
CCompileStatusPage* StatusPage(CMainFrame& frame);
}  // namespace ncmodehosting
