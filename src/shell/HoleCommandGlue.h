#pragma once
// The main view's hole operation commands: the view as their host, the
// hole sheets they ask for, the command and step handlers of the command
// table and the completion that the end of a selection runs.
#include <memory>

#include "machining/holes/HoleCommands.h"
#include "platform/ui/AskUser.h"

class CTAVOView;
namespace platform {
class DeviceContext;
}

class HoleCommandGlue : public CHoleCommandHost, public CHoleSheets {
public:
    explicit HoleCommandGlue(CTAVOView& view);
    ~HoleCommandGlue() override;

    CHoleCommands& Commands() { return *m_pCommands; }
    // The menu handler of a hole command.
    void Run(int commandId);
    // The step handler: a pick or typed point of the running command.
    void Step(const rxyzcoord_record& point, int kind);
    // The end of the selection.
    void Complete();
    // The operation tree's redefinition of a hole operation (kind 1 its
    // holes, 2 its values, 3 its tool); false for an operation that no hole
    // command edits.
    bool Modify(CMachHoleMachining& operation, int operationId, int kind);

    // ---- CHoleCommandHost -------------------------------------------------------------
    CEntityList& Drawing() override;
    COperationList& Operations() override;
    CWorkSetUp& WorkSetUp() override;
    CTavDefaultsList& Defaults() override;
    int InchUnits() const override;
    double PickAperture() const override;
    int CheckPartAndBlank() override;
    CToolSheetRunner& ToolSheet() override;
    CHoleSheets& Sheets() override { return *this; }
    void SetPrompt(unsigned stringId) override;
    void SetInputMode(int mode) override;
    int GetInputMode() const override;
    void Done() override;
    void Redraw() override;
    void ShowNearestEntities(const std::vector<CTavEntity*>& candidates) override;
    void HideNearestEntities() override;
    CTavEntity* TakeChosenEntity() override;
    bool Decide(const platform::Question& question) override { return platform::AskUser(question); }

    // ---- CHoleSheets --------------------------------------------------------------------
    int EditHoleSheet(CMachHoleMachining& operation, CToolData& tool,
                      const HoleSheetArgs& args) override;

private:
    void SyncStep();

    CTAVOView& m_view;
    std::unique_ptr<CHoleCommands> m_pCommands;
};

namespace holeglue {
// Command and step handlers of the command table.
template <int Id>
void Run(CTAVOView& view);
void Step(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int kind);
// Registers the completions of the hole commands (once, at start-up).
void Install();
}  // namespace holeglue
