#pragma once
// The Machining menu's hole commands as registered commands: the command
// context as their host (through the view's COperationCommandView), the
// hole sheets they ask for, their rows and menu items.
#include <memory>

#include "machining/holes/HoleCommands.h"

class CommandContext;
class CommandRegistry;
class CMachiningData;
class COperationCommandView;

// The hole commands of one command context, kept between their steps.
class CHoleCommandsUi : public CHoleCommandHost, public CHoleSheets {
public:
    explicit CHoleCommandsUi(CommandContext& context);
    ~CHoleCommandsUi() override;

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
    COperationSequenceSteps* SequenceSteps() override;
    void ShowNearestEntities(const std::vector<CTavEntity*>& candidates) override;
    void HideNearestEntities() override;
    CTavEntity* TakeChosenEntity() override;
    bool Decide(const platform::Question& question) override;

    // ---- CHoleSheets --------------------------------------------------------------------
    int EditHoleSheet(CMachHoleMachining& operation, CToolData& tool, const HoleSheetArgs& args) override;

private:
    COperationCommandView& View() const;
    void SyncStep();

    CommandContext& m_context;
    std::unique_ptr<CHoleCommands> m_pCommands;
};

namespace holeui {

void RegisterHoleCommands(CommandRegistry& registry);
// The context's hole commands; null when the context has no view for them.
CHoleCommandsUi* CommandsOf(CommandContext& context);
// The operation tree's redefinition of an operation: true when it is a hole
// operation and its command has taken over.
bool ModifyOperation(CommandContext& context, CMachiningData& operation, int operationId, int kind);

}  // namespace holeui
