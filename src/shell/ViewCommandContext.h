/*
 * Gives the registered commands one access point to a CTAVOView. The overrides expose the view's
 * command state and actions through CommandContext, while FindService looks up further interfaces
 * by runtime type. The helper objects behind it are held by unique_ptr to types only declared
 * here, so their definitions stay out of this header.
 */
#pragma once
// The main view as the context of the registered commands: the view's
// command state and services, and the open job's pieces by type.
#include <memory>

#include "machining/framework/defaults/DefaultsFileInUse.h"
#include "platform/ui/CommandContextObjects.h"
#include "platform/ui/CommandRegistry.h"

class CTAVOView;
class MainFrameNCMode;
class ViewNCModeJob;

class ViewCommandContext : public CommandContext {
public:
    explicit ViewCommandContext(CTAVOView& view);
    // Must be defined where the nested classes, MainFrameNCMode and ViewNCModeJob are complete
    // types, because unique_ptr cannot delete an incomplete type.
    ~ViewCommandContext() override;
    CTAVOView& View() { return view_; }

    int CurrentCommand() const override;
    void SetCurrentCommand(int id) override;
    int LastCommand() const override;
    void SetLastCommand(int id) override;
    int CommandGroup() const override;
    void SetCommandGroup(int group) override;
    int RubberBand() const override;
    void StartCommand(int id, int inputMode, int group, bool repeatable, unsigned prompt) override;
    void Done() override;
    void Invalidate() override;
    void PostCommand(int id) override;
    void HoldDrawing(bool hold) override;
    unsigned HighlightColour() const override;
    void SetPrompt(unsigned promptId) override;
    QWidget* DialogParent() override;

protected:
    // The result is untyped, so it must already point to the exact type asked for: a cast back
    // from void* makes no adjustment between base and derived class.
    void* FindService(std::type_index type) override;

private:
    class DraggedObject;
    class DatabasePassword;
    class ModifyObjectView;
    class ViewJobWindow;
    class ContourView;
    class OperationCommandView;
    class PickCoordinateView;
    class LabelView;
    class ArcPreviewView;
    class StepView;
    class MotionCommandView;
    class SimulationView;
    class ContouringView;
    class LayoutSheetView;
    class ExchangeView;
    class DrawingSettingsView;
    class InquiryView;
    class FormToolView;
    // Held by reference and not owned, so the view must outlive this context.
    CTAVOView& view_;
    // Members are destroyed in reverse order of declaration, so this one goes after the helpers
    // below it. A helper that uses another must stand below it.
    std::unique_ptr<DraggedObject> dragged_;
    std::unique_ptr<DatabasePassword> password_;
    std::unique_ptr<ModifyObjectView> modify_;
    std::unique_ptr<ViewJobWindow> jobWindow_;
    std::unique_ptr<ContourView> contour_;
    std::unique_ptr<OperationCommandView> operationView_;
    std::unique_ptr<PickCoordinateView> pick_;
    std::unique_ptr<LabelView> label_;
    std::unique_ptr<ArcPreviewView> arcPreview_;
    std::unique_ptr<StepView> steps_;
    std::unique_ptr<MotionCommandView> motionView_;
    std::unique_ptr<MainFrameNCMode> frameNCMode_;
    std::unique_ptr<ViewNCModeJob> ncModeJob_;
    std::unique_ptr<SimulationView> simulation_;
    std::unique_ptr<ContouringView> contouring_;
    std::unique_ptr<LayoutSheetView> layoutSheet_;
    std::unique_ptr<ExchangeView> exchange_;
    std::unique_ptr<DrawingSettingsView> settings_;
    std::unique_ptr<InquiryView> inquiry_;
    std::unique_ptr<FormToolView> formTool_;
    // The job's defaults file name, handed out as a service.
    DefaultsFileInUse defaultsFile_;
    // Last: the subsystems' objects go first, while the view's services last.
    CommandContextObjects objects_;
};
