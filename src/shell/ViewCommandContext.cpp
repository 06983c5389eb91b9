#include "shell/ViewCommandContext.h"

#include "commands/CommandHost.h"
#include "commands/DraggedObject.h"
#include "commands/ui/ModifyObjectUi.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/drawing/CEntityList.h"
#include "commands/ui/CNearestEntitiesDlg.h"
#include "machining/framework/defaults/CTAVGeometryDefaults.h"
#include "machining/framework/defaults/CTavDefaultsList.h"
#include "machining/framework/ui/OperationCommandView.h"
#include "machining/motions/ui/MotionCommandView.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "opengl/COpenGL.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVOView.h"
#include "shell/CMainFrame.h"
#include "shell/MainFrameNCMode.h"
#include "shell/ViewNCModeJob.h"
#include "shell/ViewCommandHost.h"
#include "tools/editor/ui/ToolDatabaseCommand.h"

// The view's carried object: its temporary entity and the drag line.
class ViewCommandContext::DraggedObject : public CDraggedObject {
public:
    explicit DraggedObject(CTAVOView& view) : view_(view) {}

    CTavEntity* Carry(std::unique_ptr<CTavEntity> object, const rxyzcoord_record& at) override
    {
        delete view_.m_pTempEntity;
        view_.m_pTempEntity = object.release();
        view_.m_TempLine.SetStartPoint(at.x, at.y, at.z);
        view_.m_TempLine.SetEndPoint(at.x, at.y, at.z);
        return view_.m_pTempEntity;
    }
    std::unique_ptr<CTavEntity> Take() override
    {
        std::unique_ptr<CTavEntity> object(view_.m_pTempEntity);
        view_.m_pTempEntity = nullptr;
        return object;
    }
    const CTavEntity* Carried() const override { return view_.m_pTempEntity; }
    rxyzcoord_record DragEnd() const override
    {
        rxyzcoord_record end{};
        view_.m_TempLine.GetEndPoint(end);
        return end;
    }
    void SetAnchor(const rxyzcoord_record& at) override { view_.m_ptAnchor = at; }
    void ErasePickBox() override { view_.ErasePickBox(); }
    void DrawPickBox() override { view_.DrawPickBox(nullptr); }
    double CurrentZ() const override { return view_.GetOpenGL() ? view_.GetOpenGL()->GetCurrentZ() : 0.0; }

private:
    CTAVOView& view_;
};

// The open job's database password.
class ViewCommandContext::DatabasePassword : public CJobDatabasePassword {
public:
    explicit DatabasePassword(CTAVOView& view) : view_(view) {}
    std::string Password() const override
    {
        const CTAVODoc* doc = view_.GetDocument();
        return doc != nullptr ? doc->m_strDatabasePassword : std::string();
    }

private:
    CTAVOView& view_;
};

// The kind of object Modify object works on, which the view's input reads.
class ViewCommandContext::ModifyObjectView : public CModifyObjectView {
public:
    explicit ModifyObjectView(CTAVOView& view) : view_(view) {}
    void SetModifiedType(int entityType) override { view_.m_nModifyType = entityType; }

private:
    CTAVOView& view_;
};

// The view's side of the Machining menu's operation commands.
class ViewCommandContext::OperationCommandView : public COperationCommandView {
public:
    explicit OperationCommandView(CTAVOView& view) : view_(view) {}
    int& Step() override { return view_.m_nStep; }
    void ShowPrompt(unsigned stringId) override { view_.CommandHost().ShowPrompt(stringId); }
    void AskCoordinate(char axis) override { view_.CommandHost().EntryBar().AskCoordinate(axis); }
    void MarkPoint(const rxyzcoord_record& point) override { view_.CommandHost().MarkPoint(point); }
    int InputMode() const override { return view_.GetInputMode(); }
    void SetInputMode(int mode) override { view_.SetInputMode(mode); }
    double PickDistance() const override { return view_.m_dPickDistance; }
    int CheckPartAndBlank() override { return view_.CheckPartAndBlank(); }
    int& InsertPosition() override { return view_.m_nInsertPosition; }
    void ShowNearestEntities(const std::vector<CTavEntity*>& candidates) override
    {
        view_.ShowSelectObject(candidates);
    }
    void HideNearestEntities() override { view_.GetSelectObjectDlg()->hide(); }
    CTavEntity* TakeChosenEntity() override
    {
        CTavEntity* chosen = view_.CommandHost().m_pChosenEntity;
        view_.CommandHost().m_pChosenEntity = nullptr;
        return chosen;
    }
    void ReplayFromStep(int step) override
    {
        view_.m_PickedIds.clear();
        view_.m_nStep = step;
        view_.DispatchPickedPoint(rxyzcoord_record{-999999.999, -999999.999, 0.0}, nullptr, 1);
    }

private:
    CTAVOView& view_;
};

// The view's side of the single motions, with the machine's lists from the
// job's post-processor.
class ViewCommandContext::MotionCommandView : public CMotionCommandView {
public:
    explicit MotionCommandView(CTAVOView& view) : view_(view) {}
    double Aperture() const override { return view_.m_dAperture; }
    void SetOperationOpen(int open) override { view_.m_nSingleMotionMode = open; }
    void SetSubprogramTarget(int target) override { view_.m_bSingleMotionEdit = target; }
    MiscFunctionChoices MiscFunctions() const override
    {
        MiscFunctionChoices choices;
        if (const CTAVODoc* doc = view_.GetDocument())
            for (const auto& f : doc->m_PostProcessor.m_miscFunctions)
                choices.push_back({f->m_strName, f->m_nCodeNumber, f->m_nKind, f->m_strNote});
        return choices;
    }
    std::vector<int> WorkCoordNumbers() const override
    {
        std::vector<int> numbers;
        if (const CTAVODoc* doc = view_.GetDocument())
            for (const auto& code : doc->m_PostProcessor.m_workCoords)
                numbers.push_back(code->m_nNumber);
        return numbers;
    }

private:
    CTAVOView& view_;
};

ViewCommandContext::ViewCommandContext(CTAVOView& view)
    : view_(view),
      dragged_(std::make_unique<DraggedObject>(view)),
      password_(std::make_unique<DatabasePassword>(view)),
      modify_(std::make_unique<ModifyObjectView>(view)),
      operationView_(std::make_unique<OperationCommandView>(view)),
      motionView_(std::make_unique<MotionCommandView>(view)),
      ncModeJob_(std::make_unique<ViewNCModeJob>(view))
{
}

ViewCommandContext::~ViewCommandContext() = default;

int ViewCommandContext::CurrentCommand() const { return view_.m_nCurrentCommand; }
void ViewCommandContext::SetCurrentCommand(int id) { view_.m_nCurrentCommand = id; }
int ViewCommandContext::LastCommand() const { return view_.m_nLastCommand; }
void ViewCommandContext::SetLastCommand(int id) { view_.m_nLastCommand = id; }
int ViewCommandContext::CommandGroup() const { return view_.m_nCommandGroup; }
void ViewCommandContext::SetCommandGroup(int group) { view_.m_nCommandGroup = group; }
int ViewCommandContext::RubberBand() const { return view_.m_nRubberBand; }

void ViewCommandContext::StartCommand(int id, int inputMode, int group, bool repeatable, unsigned prompt)
{
    view_.StartCommand(id, inputMode, group, repeatable, prompt);
}

void ViewCommandContext::Done() { view_.OnDone(); }
void ViewCommandContext::Invalidate() { view_.Invalidate(); }
void ViewCommandContext::PostCommand(int id) { view_.PostCommand(id); }

void ViewCommandContext::HoldDrawing(bool hold)
{
    view_.m_bGLReleased = hold ? 1 : 0;
    if (!hold)
        view_.update();
}

unsigned ViewCommandContext::HighlightColour() const { return view_.GetHighlightColor(); }

void ViewCommandContext::SetPrompt(unsigned promptId)
{
    if (CTAVOFrameServices* frame = GetFrameServices())
        frame->SetPrompt(promptId);
}

void ViewCommandContext::EnableFrameEntries(int point, int absolute, int polar, int relative, int value)
{
    CTAVOFrameServices* frame = GetFrameServices();
    if (frame == nullptr)
        return;
    frame->EnablePointEntry(point);
    frame->EnableAbsoluteEntry(absolute);
    frame->EnablePolarEntry(polar);
    frame->EnableRelativeEntry(relative);
    frame->EnableValueEntry(value);
}

QWidget* ViewCommandContext::DialogParent() { return &view_; }

void* ViewCommandContext::FindService(std::type_index type)
{
    if (type == std::type_index(typeid(CCommandHost)))
        return static_cast<CCommandHost*>(&view_.CommandHost());
    if (type == std::type_index(typeid(CModifyObjectView)))
        return static_cast<CModifyObjectView*>(modify_.get());
    if (type == std::type_index(typeid(CommandContextObjects)))
        return &objects_;
    if (type == std::type_index(typeid(COperationCommandView)))
        return static_cast<COperationCommandView*>(operationView_.get());
    if (type == std::type_index(typeid(CMotionCommandView)))
        return static_cast<CMotionCommandView*>(motionView_.get());
    if (type == std::type_index(typeid(CNCModeFrame))) {
        auto* frame = dynamic_cast<CMainFrame*>(GetFrameServices());
        if (frame == nullptr)
            return nullptr;
        if (!frameNCMode_ || &frameNCMode_->Frame() != frame)
            frameNCMode_ = std::make_unique<MainFrameNCMode>(*frame);
        return static_cast<CNCModeFrame*>(frameNCMode_.get());
    }
    if (type == std::type_index(typeid(CJobDatabasePassword)))
        return static_cast<CJobDatabasePassword*>(password_.get());
    if (type == std::type_index(typeid(CDraggedObject)))
        return static_cast<CDraggedObject*>(dragged_.get());
    if (type == std::type_index(typeid(COpenGL)))
        return view_.GetOpenGL();
    CTAVODoc* doc = view_.GetDocument();
    if (doc == nullptr)
        return nullptr;
    if (type == std::type_index(typeid(CEntityList)))
        return &doc->m_EntityList;
    if (type == std::type_index(typeid(COperationList)))
        return &doc->m_OperationList;
    if (type == std::type_index(typeid(CWorkSetUp)))
        return &doc->m_WorkSetUp;
    if (type == std::type_index(typeid(CTAVGeometryDefaults)))
        return &doc->m_GeometryDefaults;
    if (type == std::type_index(typeid(CTavDefaultsList)))
        return &doc->m_DefaultsList;
    if (type == std::type_index(typeid(CNCModeJob)))
        return static_cast<CNCModeJob*>(ncModeJob_.get());
    return nullptr;
}
