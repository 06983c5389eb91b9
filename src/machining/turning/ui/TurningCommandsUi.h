#pragma once
// The Machining menu's turning commands as registered commands: the command
// context as their host (through the view's COperationCommandView), one row
// per turning kind with its menu item and the dialog its command asks for,
// and the thread standards sheet of the File menu.
#include <memory>

#include "machining/turning/TurningCommands.h"

class CommandContext;
class CommandRegistry;
class CMachiningData;
class COperationCommandView;

// The turning commands of one command context, kept between their steps.
class CTurningCommandsUi : public CTurningCommandHost, public CTurningDialogs {
public:
    explicit CTurningCommandsUi(CommandContext& context);
    ~CTurningCommandsUi() override;

    CTurningCommands& Commands() { return *m_pCommands; }
    // The menu handler of a turning command.
    void Run(int commandId);
    // The step handler: a pick or typed point of the running command.
    void Step(const rxyzcoord_record& point, int kind);
    // The operation tree's redefinition of a turning operation (kind 1
    // geometry, 2 machining parameters, 3 tool): its command runs again from
    // the step that asks for what is redefined. False for an operation that
    // no turning command made.
    bool Modify(CMachiningData& operation, int operationId, int kind);

    // ---- CTurningCommandHost ----------------------------------------------------------
    CEntityList& Drawing() override;
    COperationList& Operations() override;
    CWorkSetUp& WorkSetUp() override;
    CTavDefaultsList& Defaults() override;
    int InchUnits() const override;
    double PickAperture() const override;
    int CheckPartAndBlank() override;
    CToolSheetRunner& ToolSheet() override;
    CTurningDialogs& Dialogs() override { return *this; }
    void SetPrompt(unsigned stringId) override;
    void AskCoordinate(char axis) override;
    void SetInputMode(int mode) override;
    void MarkPoint(const rxyzcoord_record& point) override;
    void UnmarkPoints() override;
    void Done() override;
    void Redraw() override;
    COperationSequenceSteps* SequenceSteps() override;

    // ---- CTurningDialogs ---------------------------------------------------------------
    // The dialog of the kind's row.
    int EditOperation(int kind, CMachiningData& operation, CToolData& tool, const TurningDialogArgs& args) override;

private:
    COperationCommandView& View() const;

    CommandContext& m_context;
    std::unique_ptr<CTurningCommands> m_pCommands;
};

namespace turningui {

void RegisterTurningCommands(CommandRegistry& registry);
// The context's turning commands; null when the context has no view for them.
CTurningCommandsUi* CommandsOf(CommandContext& context);
// The operation tree's redefinition of an operation: true when a turning
// command has taken over.
bool ModifyOperation(CommandContext& context, CMachiningData& operation, int operationId, int kind);
// True when the kind has its row here: its command, menu item and dialog.
bool HasKind(int kind);

}  // namespace turningui
