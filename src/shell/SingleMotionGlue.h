#pragma once
// The main view's single-motion and subprogram commands: the view as their
// host, the command handlers of the command table, the point steps of the
// motion commands and the update rules of Start and End operation.
#include <functional>
#include <memory>

#include "machining/motions/ui/CMotionCommandHost.h"

class CSingleMotionCommands;
class CSingleMotion;
class CTAVOView;
class CmdUI;
struct UpdateUIContext;

class SingleMotionGlue : public CMotionCommandHost {
public:
    explicit SingleMotionGlue(CTAVOView& view);
    ~SingleMotionGlue() override;

    CSingleMotionCommands& Commands() { return *m_pCommands; }
    // Runs a command of the two menus from the view.
    void Run(int commandId);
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
    void SyncFromView();
    void SyncToView();

    CTAVOView& m_view;
    std::unique_ptr<CSingleMotionCommands> m_pCommands;
    int m_nRunning = 0;
    int m_nCursorShown = 1;
};

namespace singlemotionglue {
// Command handlers of the command table.
template <int Id>
void Run(CTAVOView& view);
// Update rules of Start operation and End operation.
void StartOperation(const UpdateUIContext& c, CmdUI& ui);
void EndOperation(const UpdateUIContext& c, CmdUI& ui);

// Opens the 'Select tool' sheet, empty or on a copy of the current tool,
// and hands back the finished tool, none after Cancel. Tests put a
// stand-in sheet in its place.
using ToolSheetFn = std::function<std::unique_ptr<CToolData>(CTAVOView& view, const CToolData* current)>;
ToolSheetFn& ToolSheet();
std::unique_ptr<CToolData> RunToolSheet(CTAVOView& view, const CToolData* current);
}  // namespace singlemotionglue
