#pragma once
// The main view's turning operation commands: the view as their host, the
// tool selection sheet and the operation dialogs they ask for, the command
// handlers and the step handlers of the command table.
#include <memory>

#include "machining/turning/TurningCommands.h"

class CTAVOView;
class CMachiningData;
namespace platform {
class DeviceContext;
}

class TurningCommandGlue : public CTurningCommandHost,
                           public CToolSheetRunner,
                           public CTurningDialogs {
public:
    explicit TurningCommandGlue(CTAVOView& view);
    ~TurningCommandGlue() override;

    CTurningCommands& Commands() { return *m_pCommands; }
    // The menu handler of a turning command.
    void Run(int commandId);
    // The step handler: a pick or typed point of the running command.
    void Step(const rxyzcoord_record& point, int kind);
    // The operation tree's redefinition of a turning operation (kind 1
    // geometry, 2 machining parameters, 3 tool): its command runs again in
    // the view from the step that asks for what is redefined. False for an
    // operation that no turning command made.
    bool Modify(CMachiningData& operation, int operationId, int kind);

    // ---- CTurningCommandHost ----------------------------------------------------------
    CEntityList& Drawing() override;
    COperationList& Operations() override;
    CWorkSetUp& WorkSetUp() override;
    CTavDefaultsList& Defaults() override;
    int InchUnits() const override;
    double PickAperture() const override;
    int CheckPartAndBlank() override;
    CToolSheetRunner& ToolSheet() override { return *this; }
    CTurningDialogs& Dialogs() override { return *this; }
    void SetPrompt(unsigned stringId) override;
    void AskCoordinate(char axis) override;
    void SetInputMode(int mode) override;
    void MarkPoint(const rxyzcoord_record& point) override;
    void Done() override;
    void Redraw() override;

    // ---- CToolSheetRunner: the "Select tool" sheet ----------------------------------
    std::unique_ptr<CToolData> RunNewTool(const std::string& caption, int operationKind,
                                          int machineKind) override;
    std::unique_ptr<CToolData> RunModifyTool(const std::string& caption,
                                             std::unique_ptr<CToolData> copy,
                                             int operationKind) override;

    // ---- CTurningDialogs ---------------------------------------------------------------
    int EditContourZezaDialog(CMachContourZeza& operation, CToolData& tool,
                              const TurningDialogArgs& args) override;
    int EditPlainZezaDialog(CMachPlainZeza& operation, CToolData& tool,
                            const TurningDialogArgs& args) override;
    int EditMultipassDialog(CMachMultipass& operation, CToolData& tool,
                            const TurningDialogArgs& args) override;
    int EditSinglePassDialog(CMachSinglePass& operation, CToolData& tool,
                             const TurningDialogArgs& args) override;
    int EditThreadDialog(CMachThread& operation, CToolData& tool,
                         const TurningDialogArgs& args) override;
    int EditGrooveDialog(CMachGroove& operation, CToolData& tool,
                         const TurningDialogArgs& args) override;
    int EditPartingDialog(CMachParting& operation, CToolData& tool,
                          const TurningDialogArgs& args) override;

private:
    CTAVOView& m_view;
    std::unique_ptr<CTurningCommands> m_pCommands;
};

namespace turningglue {
// Command and step handlers of the command table.
template <int Id>
void Run(CTAVOView& view);
void Step(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int kind);
// The thread standards sheet as an editor of the standards database.
void ThreadStandard(CTAVOView& view);
}  // namespace turningglue
