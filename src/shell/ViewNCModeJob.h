#pragma once
// The main view's job as the NC program mode's commands see it (the service
// CNCModeJob of the view's command context, while a job is open).
#include "ncmode/ui/NCModeJob.h"

class CTAVOView;

class ViewNCModeJob : public CNCModeJob {
public:
    explicit ViewNCModeJob(CTAVOView& view) : view_(view) {}

    CNCSimTarget ReaderTarget() override;
    CConfigureToolList& ConfigureTools() override;
    std::vector<unsigned>& ProgramToolNumbers() override;
    ncgen::CPostProcessor& Post() override;
    int ArcOutputForm() const override;
    std::string MachineFile() const override;
    bool IsNCProgram() const override;
    std::string PathName() const override;
    void SetModified() override;
    void ToolListChanged() override;
    int BlankKind() const override;
    void ClearToolpathDisplay() override;
    void PrepareSimulationView() override;

private:
    CTAVOView& view_;
};
