#pragma once
// The Machining menu's single-motion and subprogram commands as registered
// commands: the command context as their host, their rows and menu items,
// the point steps of the motion commands and the menu states of Start and
// End operation.
#include <functional>
#include <memory>

#include "machining/motions/ui/CMotionCommandHost.h"

class CommandContext;
class CommandRegistry;
class COperationCommandView;
class CMotionCommandView;
class CSingleMotion;
class CSingleMotionCommands;

// The single-motion commands of one command context, kept between commands.
class CSingleMotionCommandsUi : public CMotionCommandHost {
public:
    explicit CSingleMotionCommandsUi(CommandContext& context);
    ~CSingleMotionCommandsUi() override;

    CSingleMotionCommands& Commands() { return *m_pCommands; }
    // Runs a command of the two menus.
    void Run(int commandId);
    // The operation tree's redefinition of a single motion.
    void Modify(CSingleMotion& record);

    COperationList& Operations() override;
    CWorkSetUp& WorkSetUp() override;
    CEntityList* Drawing() override;
    double PickAperture() const override;
    int Units() const override;
    MiscFunctionChoices MiscFunctions() const override;
    std::vector<int> WorkCoordNumbers() const override;
    CToolData* SelectTool(CToolData* current) override;
    void Done() override;
    void SetInputMode(int mode) override;
    int GetInputMode() const override;
    void SetPrompt(unsigned stringId) override;
    void PostCommand(int commandId) override;
    int CheckPartAndBlank() override;
    void Redraw() override;
    QWidget* DialogParent() override;
    int* CursorShownFlag() override;
    void InsertionTargetChanged(int target) override;

private:
    COperationCommandView& View() const;
    CMotionCommandView& MotionView() const;
    void SyncFromView();
    void SyncToView();

    CommandContext& m_context;
    std::unique_ptr<CSingleMotionCommands> m_pCommands;
    int m_nRunning = 0;
    int m_nCursorShown = 1;
};

namespace motionui {

void RegisterSingleMotionCommands(CommandRegistry& registry);
// The context's single-motion commands; null when the context has no view
// for them.
CSingleMotionCommandsUi* CommandsOf(CommandContext& context);

// Opens the 'Select tool' sheet, empty or on a copy of the current tool,
// and hands back the finished tool, none after Cancel. Tests put a
// stand-in sheet in its place.
using ToolSheetFn = std::function<std::unique_ptr<CToolData>(CommandContext& context, const CToolData* current)>;
ToolSheetFn& ToolSheet();
std::unique_ptr<CToolData> RunToolSheet(CommandContext& context, const CToolData* current);

}  // namespace motionui
