/*
 * Gives commands access to the view, its document and the main frame through narrow interfaces:
 * small adapter classes implement one interface apiece and forward to the CTAVOView they hold by
 * reference. The constructor builds the adapters, and FindService hands them out by interface
 * type, trying the view's services, then the program-wide registry, then what needs an open
 * document. Picked ids, anchor points and the rubber band stay in the view, so several adapters
 * work on the same fields. Document and frame are looked up again at each call, and a missing one
 * gives a neutral answer or no action.
 */
#include "shell/ViewCommandContext.h"
#include "shell/CommandTable.h"

#include "commands/CommandHost.h"
#include "commands/DraggedObject.h"
#include "commands/ui/ContourCommandsUi.h"
#include "commands/ui/DrawCommandsUi.h"
#include "commands/ui/EditCommandsUi.h"
#include "commands/ui/DrawingSettingsUi.h"
#include "commands/ui/InquiryCommandsUi.h"
#include "commands/ui/CTAVOListPage.h"
#include "commands/ui/ModifyObjectUi.h"
#include "commands/ui/PickCoordinateUi.h"
#include "curves/ui/ExchangeCommandsUi.h"
#include "geometry/entities/CTavEntity.h"
#include "geometry/drawing/CEntityList.h"
#include "commands/ui/CNearestEntitiesDlg.h"
#include "machining/framework/defaults/CTAVGeometryDefaults.h"
#include "machining/framework/defaults/CTavDefaultsList.h"
#include "machining/framework/defaults/DefaultsFileInUse.h"
#include "machining/framework/ui/OperationCommandView.h"
#include "machining/motions/ui/MotionCommandView.h"
#include "machining/framework/operations/COperationList.h"
#include "machining/framework/operations/OperationSequenceSteps.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "opengl/COpenGL.h"
#include <QAction>

#include "platform/base/StringTable.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/JobWindow.h"
#include "shell/CMainFrame.h"
#include "shell/CNCProgramEditCtrl.h"
#include "shell/CTAVODockBarSheet.h"
#include "shell/CTAVODockPane.h"
#include "shell/CTAVONCProgramPage.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVOView.h"
#include "shell/CTAVOWizardPage.h"
#include "shell/MainFrameNCMode.h"
#include "shell/ViewNCModeJob.h"
#include "shell/ViewDrawingTools.h"
#include "shell/ViewCommandHost.h"
#include "tools/editor/ui/FormToolCommandsUi.h"
#include "tools/editor/ui/ToolDatabaseCommand.h"
#include "shell/SimulationHosting.h"
#include "simulation/ui/SimulationHostView.h"
#include "ncgen/ui/NCContouringUi.h"
#include "shell/CTAVODockPane.h"
#include "documents/ToolLayoutPages.h"
#include "documents/ui/ToolLayoutSheetView.h"
#include "machining/framework/operations/CMachiningData.h"
#include "machining/holes/OperationContextDisplay.h"
#include "simulation/control/SimulationController.h"
#include "simulation/settings/SimulationSettings.h"

// The view's carried object: its temporary entity and the drag line.
class ViewCommandContext::DraggedObject : public CDraggedObject {
public:
    explicit DraggedObject(CTAVOView& view) : view_(view) {}

    // Takes over the object and deletes the one carried before. The pointer returned is on loan:
    // the view keeps the object until Take gives it away or the next Carry replaces it, so a
    // caller must not delete it.
    CTavEntity* Carry(std::unique_ptr<CTavEntity> object, const rxyzcoord_record& at) override
    {
        delete view_.m_pTempEntity;
        view_.m_pTempEntity = object.release();
        // Both ends of the drag line start on the same point, so the line has no length and
        // DragEnd answers the starting point until the line's end is moved.
        view_.m_TempLine.SetStartPoint(at.x, at.y, at.z);
        view_.m_TempLine.SetEndPoint(at.x, at.y, at.z);
        // The dialog that gave the object had the activation: the view takes
        // it back, so that the object follows the mouse from its first move.
        view_.activateWindow();
        view_.setFocus(Qt::OtherFocusReason);
        view_.RefreshCommandOverlay();
        return view_.m_pTempEntity;
    }
    // Hands the ownership back to the caller and clears the view's raw pointer. Without the
    // clearing, the next Carry would delete an object that now belongs to someone else. The result
    // is empty when nothing is carried. The drag line is left alone, so DragEnd can still be asked
    // afterwards.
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
    // Z is 0 as long as the view has no OpenGL object.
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
        return doc != nullptr ? doc->Job().DatabasePassword() : std::string();
    }

private:
    CTAVOView& view_;
};

// The kind of object Modify object works on, which the view's input reads.
class ViewCommandContext::ModifyObjectView : public CModifyObjectView {
public:
    explicit ModifyObjectView(CTAVOView& view) : view_(view) {}
    void SetModifiedType(int entityType) override { view_.m_nModifyType = entityType; }
    int ModifiedType() const override { return view_.m_nModifyType; }

private:
    CTAVOView& view_;
};

// The document, the view and the frame around the open job.
class ViewCommandContext::ViewJobWindow : public JobWindow {
public:
    explicit ViewJobWindow(CTAVOView& view) : view_(view) {}
    std::string DocumentPath() const override
    {
        const CTAVODoc* doc = view_.GetDocument();
        return doc != nullptr ? doc->GetPathName() : std::string();
    }
    void SetModified() override
    {
        if (CTAVODoc* doc = view_.GetDocument())
            doc->SetModifiedFlag(1);
    }
    bool HoldsNCProgram() const override
    {
        const CTAVODoc* doc = view_.GetDocument();
        return doc != nullptr && doc->GetDocumentKind() == CTAVODoc::KIND_NC_PROGRAM;
    }
    int WorkingMode() const override { return view_.GetWorkingMode(); }
    int CheckPartAndBlank() override { return view_.CheckPartAndBlank(); }
    void ClearToolpathDisplay() override { view_.ClearToolpathDisplay(); }
    // Loads the file into the frame's program editor and brings its page to the front. The answer
    // is false when there is no main frame, no editor, or the file could not be streamed. A
    // missing dock sheet does not count as a failure, since the text is loaded by then.
    bool ShowNCProgram(const std::string& path) override
    {
        auto* frame = dynamic_cast<CMainFrame*>(GetFrameServices());
        CNCProgramEditCtrl* edit = frame != nullptr ? frame->GetNCProgramEdit() : nullptr;
        // A result other than 1 from StreamFile ends the call here, before the page is switched,
        // so the user stays on the page that was active.
        if (edit == nullptr || edit->StreamFile(path, 1) != 1)
            return false;
        // The text shown is the file as written, not an edit of the job.
        edit->SetModified(0);
        if (CTAVODockBarSheet* sheet = frame->GetDockBarSheet())
            sheet->SetActivePage(sheet->GetNCProgramPage());
        return true;
    }
    bool OfferToSaveNCProgramText() override
    {
        auto* frame = dynamic_cast<CMainFrame*>(GetFrameServices());
        // A missing main frame counts as a yes, so a caller that waits for the user's agreement
        // can go on when there is no editor to ask about.
        return frame == nullptr || frame->OfferToSaveNCProgramText();
    }
    bool EditNCProgram(const std::string& path) override
    {
        // A true answer also proves that the main frame and its editor exist, which is why both
        // are used below without another test. If ShowNCProgram ever returns true without them,
        // this method must check for itself.
        if (!ShowNCProgram(path))
            return false;
        auto* frame = dynamic_cast<CMainFrame*>(GetFrameServices());
        CNCProgramEditCtrl* edit = frame->GetNCProgramEdit();
        // The editor gets the file's name here and not in ShowNCProgram, so a program that is
        // merely shown does not change the name the editor holds.
        edit->m_strFileName = path;
        // The pane that holds the page comes back if the user had closed it.
        for (QWidget* w = edit; w != nullptr; w = w->parentWidget())
            if (auto* pane = dynamic_cast<CTAVODockPane*>(w))
                pane->show();
        edit->setFocus();
        return true;
    }
    void SetMenuItemVisible(int commandId, bool visible) override
    {
        auto* frame = dynamic_cast<CMainFrame*>(GetFrameServices());
        // An id with no action in the frame is passed over, so a caller may name a command that
        // this frame does not offer.
        if (QAction* item = frame != nullptr ? frame->ActionFor(static_cast<unsigned>(commandId)) : nullptr)
            item->setVisible(visible);
    }
    bool IsModified() override
    {
        CTAVODoc* doc = view_.GetDocument();
        if (doc == nullptr)
            return false;
        // The document takes note of the job's changes before the flag is read, so that the answer
        // includes them. Reading the flag first would give the state before that call.
        doc->NoteJobChanges();
        return doc->IsModified() != 0;
    }
    void SaveDocument() override
    {
        if (CTAVODoc* doc = view_.GetDocument())
            doc->OnFileSave();
    }
    // First half of reading new contents into the open window; EndNewContents is the second. The
    // frame goes to geometry mode and the job's windows are released before OnNewDocument runs, so
    // neither is still at work on the old contents when the new ones begin.
    void RenewDocument() override
    {
        if (CTAVOFrameServices* frame = GetFrameServices())
            frame->SetWorkingMode(cmd::kModeGeometry, 0);
        if (CTAVODoc* doc = view_.GetDocument()) {
            doc->ReleaseJobWindows();
            doc->OnNewDocument();
            // What is read is a job, also in an NC program's window.
            doc->BecomeJob();
        }
    }
    int ReadOldViewBlock(platform::Archive& ar) override { return view_.ReadOldViewBlock(ar); }
    // Closes what RenewDocument began, with read telling whether the contents arrived. Both
    // outcomes end alike: a document with the title of string 20246, views reset and the modified
    // marks taken off. A failed read first goes back to an empty document.
    void EndNewContents(bool read) override
    {
        // Also after a failed read: the frame must not stay in another mode than the view's.
        if (CTAVOFrameServices* frame = GetFrameServices())
            frame->SetWorkingMode(view_.GetWorkingMode(), 0);
        CTAVODoc* doc = view_.GetDocument();
        if (doc == nullptr)
            return;
        if (read) {
            // The units come from the work set-up that was just read, so this belongs to the
            // successful branch; after a failure there is no such set-up to show.
            doc->ShowUnitsOfWorkSetUp();
            // The read document is new: saving it must not overwrite the old file.
            doc->SetPathName(std::string());
            doc->SetTitle(platform::LoadString(20246));
        } else {
            // A read that broke off may have left part of its contents behind, so the document is
            // started anew and the operations are deleted before the views are reset below.
            doc->OnNewDocument();
            doc->Job().Operations().DeleteAll();
            doc->SetTitle(platform::LoadString(20246));
            // The view block may have been applied before the rest failed.
            view_.LoadViewSettings();
        }
        // This runs after either branch has settled the contents, so that the views are reset to
        // the final state and not to a half-read one.
        doc->ResetViewsForNewContents();
        // Read or refused, the document holds nothing the user made: the
        // old file is still there, so nothing is asked to be saved.
        doc->Job().Drawing().SetModified(0);
        // Drawing, operations and document carry separate modified marks, so all three are
        // cleared. It is done last because the steps above may set them again.
        doc->Job().Operations().ClearModified();
        doc->SetModifiedFlag(0);
    }
    void ZoomAll() override { view_.OnZoomAll(); }
    void ShowMachine() override
    {
        simulationhost::ShowMachineOnPages(view_);
    }
    void NoteRecentFile(const std::string& path) override
    {
        if (CTAVOFrameServices* frame = GetFrameServices())
            frame->AddToRecentFileList(path);
    }
    // Keeps the user's answer as 1 or 0 in the wizard's flow. Without a main frame or a wizard
    // page there is nothing to tell, and the answer is dropped.
    void MachineAnswered(bool chosen) override
    {
        auto* frame = dynamic_cast<CMainFrame*>(GetFrameServices());
        if (CTAVOWizardPage* wizard = frame != nullptr ? frame->GetWizardPage() : nullptr)
            wizard->Flow().machineChosen = chosen ? 1 : 0;
    }

private:
    CTAVOView& view_;
};

// The view's side of the Machining menu's operation commands.
class ViewCommandContext::OperationCommandView : public COperationCommandView {
public:
    explicit OperationCommandView(CTAVOView& view) : view_(view) {}
    // The step is given out by reference, so an operation command moves the view's own step
    // counter by assigning to it. InsertPosition below works in the same way.
    int& Step() override { return view_.m_nStep; }
    void ShowPrompt(unsigned stringId) override { view_.CommandHost().EntryBar().SetPrompt(stringId); }
    void AskCoordinate(char axis) override { view_.CommandHost().EntryBar().AskCoordinate(axis); }
    void MarkPoint(const rxyzcoord_record& point) override { view_.CommandHost().MarkPoint(point); }
    void ClearMarkedPoints() override { view_.CommandHost().ClearMarkedPoints(); }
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
    // Gives the chosen entity once. The host's pointer is cleared as it is read, so a second call
    // answers null and an old choice cannot be mistaken for a new one in a later step.
    CTavEntity* TakeChosenEntity() override
    {
        CTavEntity* chosen = view_.CommandHost().m_pChosenEntity;
        view_.CommandHost().m_pChosenEntity = nullptr;
        return chosen;
    }
    // Runs a step again without a click from the user. The picks are emptied and the step number
    // is set before the dispatch, because the dispatched step works from both; in the other order
    // it would run with the old step and the old picks.
    void ReplayFromStep(int step) override
    {
        view_.m_PickedIds.clear();
        view_.m_nStep = step;
        view_.DispatchPickedPoint(rxyzcoord_record{-999999.999, -999999.999, 0.0}, nullptr, 1);
    }

private:
    CTAVOView& view_;
};

// What the contour commands keep in the view: the contour target, the blank
// kind, the fit's source key, Quick shaft's side, the contour switches and
// the picked objects.
class ViewCommandContext::ContourView : public CContourCommandView {
public:
    explicit ContourView(CTAVOView& view) : view_(view) {}
    int ContourTarget() const override { return view_.m_nContourTarget; }
    void SetContourTarget(int target) override { view_.m_nContourTarget = target; }
    // Marks the job as having a standard blank and tells the document. Without a document it does
    // nothing, and the simulation is not touched either.
    void SetStandardBlank() override
    {
        CTAVODoc* doc = view_.GetDocument();
        if (doc == nullptr)
            return;
        doc->Job().SetBlankKind(CJob::BLANK_STANDARD);
        // The kind is set before the document is told, so whatever reacts to the change already
        // finds the new kind in the job. BlankDeleted keeps the same order.
        doc->BlankChanged();
        // An NC program's display shows the blank it will cut: the one just
        // defined, not the bar it showed before, without waiting for Start.
        const simulation::SimulationController* controller = view_.GetSimulationController();
        // The display is prepared again when three things hold: the document is an NC program, the
        // controller is in simulation mode, and no simulation is running. A run in progress is
        // left undisturbed.
        if (doc->GetDocumentKind() == CTAVODoc::KIND_NC_PROGRAM && controller != nullptr &&
            controller->IsSimulationMode() != 0 && !controller->Running())
            ViewNCModeJob(view_).PrepareSimulationView();
    }
    // Takes the blank kind off the job and, if the wizard is showing, sends it back to its blank
    // page. The wizard part does not depend on the document, so it runs even when there is none.
    void BlankDeleted() override
    {
        if (CTAVODoc* doc = view_.GetDocument()) {
            doc->Job().SetBlankKind(CJob::BLANK_NONE);
            doc->BlankChanged();
        }
        auto* frame = dynamic_cast<CMainFrame*>(GetFrameServices());
        if (frame != nullptr && frame->IsWizardShown() == 1 && frame->GetWizardPage() != nullptr) {
            // The page is chosen before Refresh, so that the refresh draws the page the flow now
            // points to.
            frame->GetWizardPage()->Flow().SetActivePage(wizard::kDefineBlank);
            frame->GetWizardPage()->Refresh();
        }
    }
    int FitSourceKey() const override { return view_.m_nFitSourceKey; }
    void SetFitSourceKey(int key) override { view_.m_nFitSourceKey = key; }
    int ShaftSide() const override { return view_.m_nShaftSide; }
    void SetShaftSide(int side) override { view_.m_nShaftSide = side; }
    // The two contour switches have numbered names in the view: m_bContourOption1 holds the loop
    // back switch and m_bContourOption2 the one for end points. Mixing them up would compile
    // without a word.
    int RemoveLoopBack() const override { return view_.m_bContourOption1; }
    void SetRemoveLoopBack(int on) override { view_.m_bContourOption1 = on; }
    int UpdateEndPoints() const override { return view_.m_bContourOption2; }
    void SetUpdateEndPoints(int on) override { view_.m_bContourOption2 = on; }
    // This is the view's own list and not a copy. ContouringView gives out the same one, and
    // ReplayFromStep empties it, so picks left behind by one command are visible to the next.
    std::vector<unsigned>& PickedIds() override { return view_.m_PickedIds; }

private:
    CTAVOView& view_;
};

// Pick coordinate: the pick box, and the point session the view deletes when
// the command ends.
class ViewCommandContext::PickCoordinateView : public CPickCoordinateView {
public:
    explicit PickCoordinateView(CTAVOView& view) : view_(view) {}
    void HidePickBox() override { view_.ErasePickBox(); }
    // The view becomes the owner, and an object kept from before is destroyed by the assignment. A
    // pointer got earlier from KeptUntilDone is then no longer valid.
    void KeepUntilDone(std::unique_ptr<platform::Object> object) override { view_.m_pDoneObject = std::move(object); }
    platform::Object* KeptUntilDone() const override { return view_.m_pDoneObject.get(); }

private:
    CTAVOView& view_;
};

// Label: the text's extent on the screen.
class ViewCommandContext::LabelView : public CLabelView {
public:
    explicit LabelView(CTAVOView& view) : view_(view) {}
    // Works out the corner diagonally opposite nearCorner by going to pixels, adding the text's
    // size there and coming back. With four characters, a width of 10 and a height of 16, a near
    // corner at pixel (100, 200) gives (140, 184). The box thus keeps its pixel size on the screen
    // at any zoom.
    rxyzcoord_record TextCorner(const rxyzcoord_record& nearCorner, platform::DeviceContext* dc,
                                const std::string& text) override
    {
        // The caller's device context comes first, as its font is the one in use there; the view's
        // own is the substitute, and it may be missing too.
        platform::DeviceContext* metrics = dc != nullptr ? dc : view_.GetDrawingDC();
        // These sizes stand when there is no device context, or when it reports an extent of zero.
        // They keep the box from shrinking to nothing.
        int charWidth = 8;
        int lineHeight = 16;
        if (metrics != nullptr) {
            // One wide letter stands for the whole text: the width is the number of chars times
            // that of W. In a proportional font the box therefore tends to be wider than the text.
            // The size counts bytes, so a character stored in several bytes adds several widths.
            const platform::Size w = metrics->GetTextExtent("W");
            if (w.cx > 0)
                charWidth = w.cx;
            if (w.cy > 0)
                lineHeight = w.cy;
        }
        CPoint at;
        view_.UCtoLP(nearCorner, &at);
        // Screen y grows downwards: one line up is a smaller y.
        at.x += static_cast<int>(text.size()) * charWidth;
        at.y -= lineHeight;
        rxyzcoord_record corner = nearCorner;
        view_.LPtoUC(at, &corner, 0);
        // The way through the screen has no depth of its own, so Z is taken from the near corner
        // whatever the conversion wrote there.
        corner.z = nearCorner.z;
        return corner;
    }

private:
    CTAVOView& view_;
};

// The arc and circle previews: the rubber band's anchor, the screen and the
// arc resolution.
class ViewCommandContext::ArcPreviewView : public CArcPreviewView {
public:
    explicit ArcPreviewView(CTAVOView& view) : view_(view) {}
    rxyzcoord_record Anchor() const override { return view_.m_ptAnchor; }
    // Converts to window pixels through a local point, so a preview can judge sizes as the user
    // sees them and not in drawing units.
    platform::Point ToScreen(const rxyzcoord_record& p) override
    {
        CPoint at;
        view_.UCtoLP(p, &at);
        return at;
    }
    int ArcResolution() const override { return view_.GetArcResolution(); }

private:
    CTAVOView& view_;
};

// Whether the view is dispatching a step just now.
class ViewCommandContext::StepView : public CCommandStepView {
public:
    explicit StepView(CTAVOView& view) : view_(view) {}
    bool InStep() const override { return view_.IsInStep(); }

private:
    CTAVOView& view_;
};

// The view's side of the single motions, with the machine's lists from the
// job's post-processor.
class ViewCommandContext::MotionCommandView : public CMotionCommandView {
public:
    explicit MotionCommandView(CTAVOView& view) : view_(view) {}
    double Aperture() const override { return view_.m_dAperture; }
    // The view keeps the open state in m_nSingleMotionMode and the subprogram target in
    // m_bSingleMotionEdit. Both take the number as given, without reducing it to 0 or 1.
    void SetOperationOpen(int open) override { view_.m_nSingleMotionMode = open; }
    void SetSubprogramTarget(int target) override { view_.m_bSingleMotionEdit = target; }
    // Returns a list built afresh from the job's post-processor, in that list's order, so the
    // caller may keep it after the job changes. Without a document it is empty. WorkCoordNumbers
    // below follows the same pattern.
    MiscFunctionChoices MiscFunctions() const override
    {
        MiscFunctionChoices choices;
        if (const CTAVODoc* doc = view_.GetDocument())
            for (const auto& f : doc->Job().PostProcessor().m_miscFunctions)
                choices.push_back({f->m_strName, f->m_nCodeNumber, f->m_nKind, f->m_strNote});
        return choices;
    }
    std::vector<int> WorkCoordNumbers() const override
    {
        std::vector<int> numbers;
        if (const CTAVODoc* doc = view_.GetDocument())
            for (const auto& code : doc->Job().PostProcessor().m_workCoords)
                numbers.push_back(code->m_nNumber);
        return numbers;
    }

private:
    CTAVOView& view_;
};

// The simulation the view hosts, for the simulation commands.
class ViewCommandContext::SimulationView : public simulation::SimulationHostView {
public:
    explicit SimulationView(CTAVOView& view) : view_(view) {}
    simulation::SimulationController* EnsureController() override { return simulationhost::EnsureSimulation(view_); }
    // Unlike its neighbours this is asked for without the view, so what it returns is not tied to
    // the view this adapter serves.
    simulation::ActiveSimulation& Active() override { return simulationhost::ActiveSimulation(); }
    simulation::SimulationScene* Scene() override { return simulationhost::Scene(view_); }
    simulation::OperationSelectionMemory* SelectionMemory() override { return simulationhost::SelectionMemory(view_); }
    // The one kind that counts is BLANK_STANDARD; a job with another kind answers false here, as
    // does a view without a document.
    bool HasUserBlank() const override
    {
        const CTAVODoc* doc = view_.GetDocument();
        return doc != nullptr && doc->Job().BlankKind() == CJob::BLANK_STANDARD;
    }
    bool ShowsNCProgram() const override
    {
        const CTAVODoc* doc = view_.GetDocument();
        return doc != nullptr && doc->GetDocumentKind() == CTAVODoc::KIND_NC_PROGRAM;
    }
    // Fills x and y of both corners. The z values are not written, so they keep what the caller
    // had put there.
    void WorldWindow(rxyzcoord_record& low, rxyzcoord_record& high) const override
    {
        view_.GetWorldWindow(&low.x, &low.y, &high.x, &high.y);
    }
    // In Qt, update() asks for a paint event and returns at once, and several requests may be
    // merged into one. A caller must not count on the picture having changed when this returns.
    void Repaint() override { view_.update(); }

private:
    CTAVOView& view_;
};

// The drawing's exchange commands: the view's drawing surface, the job's
// units and the view fitted to an import.
class ViewCommandContext::ExchangeView : public CExchangeView {
public:
    explicit ExchangeView(CTAVOView& view) : view_(view) {}
    platform::DeviceContext* DrawingDC() override { return view_.GetDrawingDC(); }
    // The unit number is passed on as the set-up holds it, with 0 when there is no document.
    // FormToolView answers a similar question but reduces the number to 0 or 1.
    int Units() const override
    {
        const CTAVODoc* doc = view_.GetDocument();
        return doc != nullptr ? doc->Job().WorkSetUp().m_nUnits : 0;
    }
    void ZoomAll() override { drawtools::OnZoomAll(view_); }

private:
    CTAVOView& view_;
};

// Contouring and Hole positions: their picks and points, and the NC
// program text they write into.
class ViewCommandContext::ContouringView : public CNCContouringView {
public:
    explicit ContouringView(CTAVOView& view) : view_(view) {}
    std::vector<unsigned>& PickedIds() override { return view_.m_PickedIds; }
    double PickDistance() const override { return view_.m_dPickDistance; }
    // The three points are references to the view's own fields. The anchor is also what the arc
    // previews start from and what the carried object sets, so a value written here is seen by
    // those as well.
    rxyzcoord_record& Anchor() override { return view_.m_ptAnchor; }
    rxyzcoord_record& Second() override { return view_.m_ptSecond; }
    rxyzcoord_record& Third() override { return view_.m_ptThird; }
    // The flag is set in the view and the command is told to the frame, so both sides agree that
    // an entry is awaited. Without a frame the view's flag is set all the same.
    void SetEntryCommand(int commandId) override
    {
        view_.m_bEntryCommandFlag = 1;
        if (CTAVOFrameServices* frame = GetFrameServices())
            frame->SetEntryCommand(1, commandId);
    }
    // The text goes in through the editor's guarded insert. With no main frame or no editor it is
    // dropped, and the caller is not told.
    void InsertNCText(const std::string& text) override
    {
        auto* frame = dynamic_cast<CMainFrame*>(GetFrameServices());
        if (CNCProgramEditCtrl* edit = frame != nullptr ? frame->GetNCProgramEdit() : nullptr)
            edit->InsertTextWithGuard(text);
    }

private:
    CTAVOView& view_;
};

// The tool layout sheet: its state in the view, and the frame around it.
class ViewCommandContext::LayoutSheetView : public CToolLayoutSheetView {
public:
    explicit LayoutSheetView(CTAVOView& view) : view_(view) {}
    ToolLayoutSheetState& State() override { return view_.LayoutSheet(); }
    int WorkingMode() const override { return view_.GetWorkingMode(); }
    bool CommandActive() const override { return view_.IsCommandActive(); }
    void SetAxis(bool on) override { view_.m_bAxis = on ? 1 : 0; }
    int ShownOperation() const override { return view_.m_nStatusOperationId; }
    void SetShownOperation(int id) override { view_.m_nStatusOperationId = id; }
    // Turns off the main menu items and the entry bar while the sheet is up. HideSheetBar enables
    // the menu items again, while the entry bar has its own call in EnableEntryBar.
    void DisableFrameMenus() override
    {
        if (CMainFrame* frame = Frame()) {
            frame->EnableMainMenuItems(0);
            frame->EnableEntryBar(0);
        }
    }
    // Shows the sheet's bar and reports whether the bottom pane was visible, for the caller to
    // hand back to HideSheetBar. Without a main frame bottomPaneShown keeps its old value, so the
    // caller must have given it one.
    void ShowSheetBar(int& bottomPaneShown) override
    {
        if (CMainFrame* frame = Frame()) {
            // This is read before the bar appears, so that it records the pane as the user had it
            // and not as the sheet leaves it. A missing pane counts as hidden.
            bottomPaneShown = frame->GetBottomPane() && frame->GetBottomPane()->isVisible() ? 1 : 0;
            frame->ShowToolLayoutBar(true);
        }
    }
    void EnableEntryBar(bool on) override
    {
        if (CTAVOFrameServices* services = GetFrameServices())
            services->EnableEntryBar(on ? 1 : 0);
    }
    // Puts the frame back after the sheet: bar away, menu items on, the view's working mode, and
    // the bottom pane as ShowSheetBar found it. The command states come last, so that they are
    // worked out from the restored frame.
    void HideSheetBar(bool bottomPaneShown) override
    {
        if (CMainFrame* frame = Frame()) {
            frame->ShowToolLayoutBar(false);
            frame->EnableMainMenuItems(1);
            frame->SetWorkingMode(view_.GetWorkingMode(), 0);
            if (frame->GetBottomPane())
                frame->GetBottomPane()->setVisible(bottomPaneShown);
            frame->UpdateAllCommandUI();
        }
    }
    void UpdateCommandStates() override
    {
        if (CMainFrame* frame = Frame())
            frame->UpdateAllCommandUI();
    }
    // The simulation settings of the view's controller, else the profile's.
    LayoutColours Colours() const override
    {
        simulation::SimulationController* controller = view_.GetSimulationController();
        // The settings are held as a local copy, so the colours below come from one consistent
        // set, whichever of the two sources supplied it.
        const simulation::SimulationSettings settings =
            controller ? controller->GetSettings() : simulation::SimulationSettings::Load();
        LayoutColours colours;
        colours.blank = settings.blankColour;
        colours.part = settings.partColour;
        // The toolpath colour goes through the sheet's own conversion, while those of blank and
        // part are taken over unchanged.
        colours.toolpath = layoutsheet::ToolpathColour(settings.toolPathColour);
        return colours;
    }
    double PixelRatio() const override { return view_.devicePixelRatioF(); }
    double PickAperture() const override { return view_.m_dAperture; }
    // Finds what the operation context is showing and returns its operation, or its motion when
    // there is no operation. The tool comes back through the parameter. The lookup is made in the
    // job's present list at each call, so the result should not be kept across a change of the
    // operations.
    CMachiningBase* PreviewedItem(CToolData*& tool) const override
    {
        const OperationContextState* state = view_.m_operationContext.get();
        CTAVODoc* doc = view_.GetDocument();
        // The tool is cleared before the first return, so that a caller never reads a leftover
        // pointer when there is no context or no document.
        tool = nullptr;
        if (state == nullptr || doc == nullptr)
            return nullptr;
        const ShownItem shown = FindShownItem(*state, &doc->Job().Operations());
        tool = shown.tool;
        return shown.operation ? shown.operation : shown.motion;
    }
    rxyzcoord_record WorldPoint(const platform::Point& client) const override
    {
        rxyzcoord_record at{};
        view_.LPtoUC(client, &at, 0);
        return at;
    }
    double PickDistance() const override { return view_.m_dPickDistance; }

private:
    // Null when there is no frame or it is not a CMainFrame, so the callers in this class test the
    // result before they use it.
    static CMainFrame* Frame() { return dynamic_cast<CMainFrame*>(GetFrameServices()); }
    CTAVOView& view_;
};

// The drawing aids and display settings the view keeps.
class ViewCommandContext::DrawingSettingsView : public CDrawingSettingsView {
public:
    explicit DrawingSettingsView(CTAVOView& view) : view_(view) {}
    bool IsOn(Switch which) const override { return Flag(which) != 0; }
    // Writes through the reference that Flag returns, so IsOn and Set share one table of which
    // switch is which field. Switching the grid, on or off, also drops the stored grid.
    void Set(Switch which, bool on) override
    {
        Flag(which) = on ? 1 : 0;
        if (which == kGrid)
            drawtools::DropGridList(view_);
    }
    double GridSize() const override { return view_.m_dGridSize; }
    void SetGridSize(double size) override
    {
        view_.m_dGridSize = size;
        // The stored grid was built for the old spacing, so it has to go whenever the size
        // changes. SetLimits drops it for the same reason, as the grid covers the limits.
        drawtools::DropGridList(view_);
    }
    void ToWindow(double x, double y, int& windowX, int& windowY) const override
    {
        CPoint at;
        view_.UCtoLP(x, y, 0.0, &at);
        windowX = at.x;
        windowY = at.y;
    }
    // The interface is flat, so the Z limits are fetched because the view's call demands them and
    // then left out of the answer.
    void GetLimits(double& xMin, double& yMin, double& xMax, double& yMax) const override
    {
        double zMin = 0, zMax = 0;
        view_.GetWindowLimits(xMin, yMin, zMin, xMax, yMax, zMax);
    }
    // Changes the X and Y limits and keeps those in Z. The old limits are read first for that
    // purpose: with Z from -100 to 100, setting X and Y to 0 and 50 still passes -100 and 100 on.
    // The old X and Y values are fetched as well but not used.
    void SetLimits(double xMin, double yMin, double xMax, double yMax) override
    {
        double x0 = 0, y0 = 0, zMin = 0, x1 = 0, y1 = 0, zMax = 0;
        view_.GetWindowLimits(x0, y0, zMin, x1, y1, zMax);
        view_.SetWindowLimits(xMin, yMin, zMin, xMax, yMax, zMax);
        drawtools::DropGridList(view_);
        view_.EnableLibFeature(403);
    }
    SnapTargets SnapTo() const override
    {
        SnapTargets to;
        to.end = view_.m_bSnapToEnd;
        to.mid = view_.m_bSnapToMid;
        to.centre = view_.m_bSnapToCenter;
        to.intersection = view_.m_bSnapToIntersection;
        to.grid = view_.m_bSnapToGrid;
        return to;
    }
    // The five snap targets are replaced together. To change one, start from what SnapTo returns,
    // or the others are overwritten with whatever the struct holds.
    void SetSnapTo(const SnapTargets& to) override
    {
        view_.m_bSnapToEnd = to.end;
        view_.m_bSnapToMid = to.mid;
        view_.m_bSnapToCenter = to.centre;
        view_.m_bSnapToIntersection = to.intersection;
        view_.m_bSnapToGrid = to.grid;
    }
    // The view's value can have a fraction, which is cut off and not rounded: 7.9 reads as 7.
    int Aperture() const override { return static_cast<int>(view_.m_dAperture); }
    void SetAperture(int pixels) override
    {
        view_.m_dAperture = pixels;
        // The pick distance is derived from the aperture, and other adapters hand it out as it is
        // stored. Without this call their commands would go on picking with the old reach.
        view_.RecomputePickDistance();
    }
    int ArcResolution() const override { return view_.m_nArcResolution; }
    void SetArcResolution(int segments) override { view_.m_nArcResolution = segments; }
    unsigned SelectedObjectColour() const override
    {
        // The colour is kept by the CTAVOView class and not by this view, so a change through
        // SetSelectedObjectColour holds for other views too.
        return static_cast<unsigned>(CTAVOView::GetSelectedObjectColor());
    }
    void SetSelectedObjectColour(unsigned colour) override
    {
        CTAVOView::SetSelectedObjectColor(static_cast<int>(colour));
    }

private:
    // Maps a switch to its field in the view. It is const and still gives a writable reference,
    // because the view is held by reference and is not part of this object. A new switch needs its
    // own case: a value without one ends up at the axis flag.
    int& Flag(Switch which) const
    {
        switch (which) {
        case kGrid: return view_.m_bGrid;
        case kOrtho: return view_.m_bOrtho;
        case kSnap: return view_.m_bSnap;
        case kAxis: break;
        }
        return view_.m_bAxis;
    }

    CTAVOView& view_;
};

// List and Distance: the view's list page in the frame's sheet and the
// measured line over the drawing.
class ViewCommandContext::InquiryView : public CInquiryView {
public:
    explicit InquiryView(CTAVOView& view) : view_(view) {}
    CTAVOListPage& ListPage() override { return *view_.GetListPage(); }
    // Adds the page to the dock sheet the first time and afterwards just brings it forward. The
    // caption is used when the page is added, so a different caption in a later call does not
    // rename it.
    void ShowListPage(const char* caption) override
    {
        auto* frame = dynamic_cast<CMainFrame*>(GetFrameServices());
        CTAVODockBarSheet* sheet = frame != nullptr ? frame->GetDockBarSheet() : nullptr;
        if (sheet == nullptr)
            return;
        CTAVOListPage* page = view_.GetListPage();
        // A negative index means that the sheet does not hold the page yet. Without the test, each
        // call would add the same page again.
        if (sheet->GetPageIndex(page) < 0)
            sheet->AddPage(page, caption);
        sheet->SetActivePage(page);
    }
    // Gives 2 when the job counts X as a diameter and 1 when it counts it as a radius. The limit
    // of 1.5 lies between the two, so a factor of 2 gives 2 and a factor of 1 gives 1 without an
    // exact comparison. No document counts as 1.
    int DiameterFactor() const override
    {
        const CTAVODoc* doc = view_.GetDocument();
        return doc != nullptr && doc->Job().XFactor() > 1.5 ? 2 : 1;
    }
    double PickDistance() const override { return view_.m_dPickDistance; }
    int WorkingMode() const override { return view_.GetWorkingMode(); }
    void EndRubberBand() override
    {
        // -1 is the value for no rubber band, and the overlay is refreshed so that the band
        // disappears at once. EndWindow in FormToolView ends its band in the same way.
        view_.m_nRubberBand = -1;
        view_.RefreshCommandOverlay();
    }
    // Stores both ends and the flag before the refresh, so the overlay finds the complete line.
    // HideDistance clears the flag alone and leaves the points in place.
    void ShowDistance(const rxyzcoord_record& from, const rxyzcoord_record& to) override
    {
        view_.m_ptDistance[0] = from;
        view_.m_ptDistance[1] = to;
        view_.m_bDistanceShown = 1;
        view_.RefreshCommandOverlay();
    }
    void HideDistance() override
    {
        view_.m_bDistanceShown = 0;
        view_.RefreshCommandOverlay();
    }
    // Tells the frame alone; the view's m_bEntryCommandFlag is not set here, in contrast to the
    // methods of the same name in ContouringView and FormToolView.
    void SetEntryCommand(int id) override
    {
        if (CTAVOFrameServices* frame = GetFrameServices())
            frame->SetEntryCommand(1, id);
    }

private:
    CTAVOView& view_;
};

// The form tool export: its picks and window in the view, the frame's entry
// field and the job's unit.
class ViewCommandContext::FormToolView : public CFormToolCommandView {
public:
    explicit FormToolView(CTAVOView& view) : view_(view) {}
    double PickDistance() const override { return view_.m_dPickDistance; }
    rxyzcoord_record& Anchor() override { return view_.m_ptAnchor; }
    // Fixes the window's second corner, the first being the anchor. The temporary line's end is
    // moved to the same corner, so that the line and the stored point agree once the band has
    // ended.
    void EndWindow(const rxyzcoord_record& corner) override
    {
        view_.m_ptSecond = corner;
        view_.m_nRubberBand = -1;
        view_.m_TempLine.SetEndPoint(corner.x, corner.y, corner.z);
        view_.RefreshCommandOverlay();
    }
    void SetEntryCommand(bool on, int commandId) override
    {
        view_.m_bEntryCommandFlag = on ? 1 : 0;
        if (CTAVOFrameServices* frame = GetFrameServices())
            frame->SetEntryCommand(on ? 1 : 0, commandId);
    }
    // Reduces the unit number to a plain yes or no: 0 stays 0, and any other number becomes 1.
    // Without a document the answer is 0.
    int InchUnits() const override
    {
        const CTAVODoc* doc = view_.GetDocument();
        return doc != nullptr && doc->Job().WorkSetUp().m_nUnits != 0 ? 1 : 0;
    }

private:
    CTAVOView& view_;
};

// The adapters get a reference to the view and keep it, so the view must outlive this context. The
// one for the frame's NC mode is not made here, because it needs a main frame; FindService builds
// it when it is first asked for.
ViewCommandContext::ViewCommandContext(CTAVOView& view)
    : view_(view),
      dragged_(std::make_unique<DraggedObject>(view)),
      password_(std::make_unique<DatabasePassword>(view)),
      modify_(std::make_unique<ModifyObjectView>(view)),
      jobWindow_(std::make_unique<ViewJobWindow>(view)),
      contour_(std::make_unique<ContourView>(view)),
      operationView_(std::make_unique<OperationCommandView>(view)),
      pick_(std::make_unique<PickCoordinateView>(view)),
      label_(std::make_unique<LabelView>(view)),
      arcPreview_(std::make_unique<ArcPreviewView>(view)),
      steps_(std::make_unique<StepView>(view)),
      motionView_(std::make_unique<MotionCommandView>(view)),
      ncModeJob_(std::make_unique<ViewNCModeJob>(view)),
      simulation_(std::make_unique<SimulationView>(view)),
      contouring_(std::make_unique<ContouringView>(view)),
      layoutSheet_(std::make_unique<LayoutSheetView>(view)),
      exchange_(std::make_unique<ExchangeView>(view)),
      settings_(std::make_unique<DrawingSettingsView>(view)),
      inquiry_(std::make_unique<InquiryView>(view)),
      formTool_(std::make_unique<FormToolView>(view))
{
}

// Defined in this source file because the adapter classes are complete here: the unique_ptr
// members need the full types to delete them, which a destructor written in the header would not
// have.
ViewCommandContext::~ViewCommandContext() = default;

int ViewCommandContext::CurrentCommand() const { return view_.m_nCurrentCommand; }
void ViewCommandContext::SetCurrentCommand(int id) { view_.m_nCurrentCommand = id; }
int ViewCommandContext::LastCommand() const { return view_.m_nLastCommand; }
void ViewCommandContext::SetLastCommand(int id) { view_.m_nLastCommand = id; }
int ViewCommandContext::CommandGroup() const { return view_.m_nCommandGroup; }
void ViewCommandContext::SetCommandGroup(int group) { view_.m_nCommandGroup = group; }
int ViewCommandContext::RubberBand() const { return view_.m_nRubberBand; }

// The view does the starting, so a command begun through this context and one begun by the view
// itself go through the same code.
void ViewCommandContext::StartCommand(int id, int inputMode, int group, bool repeatable, unsigned prompt)
{
    view_.StartCommand(id, inputMode, group, repeatable, prompt);
}

void ViewCommandContext::Done() { view_.OnDone(); }
void ViewCommandContext::Invalidate() { view_.Invalidate(); }
void ViewCommandContext::PostCommand(int id) { view_.PostCommand(id); }

// Sets the view's hold flag and, on release, asks for a repaint, so that what changed during the
// hold gets drawn. Holds are not counted: one release ends the hold however often it was set.
void ViewCommandContext::HoldDrawing(bool hold)
{
    view_.m_bGLReleased = hold ? 1 : 0;
    if (!hold)
        view_.update();
}

unsigned ViewCommandContext::HighlightColour() const { return view_.GetHighlightColor(); }

// Whatever interface a command holds, its prompt is the entry bar's.
void ViewCommandContext::SetPrompt(unsigned promptId) { view_.CommandHost().EntryBar().SetPrompt(promptId); }

QWidget* ViewCommandContext::DialogParent() { return &view_; }

// Finds the object behind an interface by its type, or null. The pointer travels as void*, so it
// is first cast to exactly the interface asked for: the caller casts back to that type, and with
// another base class the address could be a different one. A new service must keep to this. The
// objects stay owned by the context, the view, the registry or the document, so the caller must
// not delete them.
void* ViewCommandContext::FindService(std::type_index type)
{
    if (type == std::type_index(typeid(CCommandHost)))
        return static_cast<CCommandHost*>(&view_.CommandHost());
    if (type == std::type_index(typeid(CModifyObjectView)))
        return static_cast<CModifyObjectView*>(modify_.get());
    if (type == std::type_index(typeid(CContourCommandView)))
        return static_cast<CContourCommandView*>(contour_.get());
    // The context holds this object itself, so what commands put in it lasts as long as the
    // context and is shared by the commands that ask for it.
    if (type == std::type_index(typeid(CommandContextObjects)))
        return &objects_;
    if (type == std::type_index(typeid(COperationCommandView)))
        return static_cast<COperationCommandView*>(operationView_.get());
    if (type == std::type_index(typeid(CPickCoordinateView)))
        return static_cast<CPickCoordinateView*>(pick_.get());
    if (type == std::type_index(typeid(CLabelView)))
        return static_cast<CLabelView*>(label_.get());
    if (type == std::type_index(typeid(CArcPreviewView)))
        return static_cast<CArcPreviewView*>(arcPreview_.get());
    if (type == std::type_index(typeid(CCommandStepView)))
        return static_cast<CCommandStepView*>(steps_.get());
    if (type == std::type_index(typeid(CMotionCommandView)))
        return static_cast<CMotionCommandView*>(motionView_.get());
    if (type == std::type_index(typeid(CNCModeFrame))) {
        auto* frame = dynamic_cast<CMainFrame*>(GetFrameServices());
        if (frame == nullptr)
            return nullptr;
        // The adapter is kept between calls and built anew when the main frame is another one than
        // it was made for. The old one is destroyed then, so a pointer to it should be asked for
        // again and not stored.
        if (!frameNCMode_ || &frameNCMode_->Frame() != frame)
            frameNCMode_ = std::make_unique<MainFrameNCMode>(*frame);
        return static_cast<CNCModeFrame*>(frameNCMode_.get());
    }
    if (type == std::type_index(typeid(CJobDatabasePassword)))
        return static_cast<CJobDatabasePassword*>(password_.get());
    if (type == std::type_index(typeid(CDraggedObject)))
        return static_cast<CDraggedObject*>(dragged_.get());
    // This can be null when the view has no OpenGL object yet. The search ends here all the same,
    // and the registry is not asked.
    if (type == std::type_index(typeid(COpenGL)))
        return view_.GetOpenGL();
    if (type == std::type_index(typeid(JobWindow)))
        return static_cast<JobWindow*>(jobWindow_.get());
    if (type == std::type_index(typeid(simulation::SimulationHostView)))
        return static_cast<simulation::SimulationHostView*>(simulation_.get());
    if (type == std::type_index(typeid(CNCContouringView)))
        return static_cast<CNCContouringView*>(contouring_.get());
    if (type == std::type_index(typeid(CToolLayoutSheetView)))
        return static_cast<CToolLayoutSheetView*>(layoutSheet_.get());
    if (type == std::type_index(typeid(CDrawingSettingsView)))
        return static_cast<CDrawingSettingsView*>(settings_.get());
    if (type == std::type_index(typeid(CInquiryView)))
        return static_cast<CInquiryView*>(inquiry_.get());
    if (type == std::type_index(typeid(CFormToolCommandView)))
        return static_cast<CFormToolCommandView*>(formTool_.get());
    // The windows the subsystems offer for the program's life.
    if (void* offered = commands::Registry().FindService(type))
        return offered;
    // What follows needs an open document. That includes the NC mode job and the exchange view:
    // the context owns them, but without a document the answer for them is null too.
    CTAVODoc* doc = view_.GetDocument();
    if (doc == nullptr)
        return nullptr;
    if (type == std::type_index(typeid(CJob)))
        return &doc->Job();
    if (type == std::type_index(typeid(CEntityList)))
        return &doc->Job().Drawing();
    if (type == std::type_index(typeid(COperationList)))
        return &doc->Job().Operations();
    // The job itself implements this interface. The cast gives the address of that base part,
    // which need not be the address of the job.
    if (type == std::type_index(typeid(COperationSequenceSteps)))
        return static_cast<COperationSequenceSteps*>(&doc->Job());
    if (type == std::type_index(typeid(CWorkSetUp)))
        return &doc->Job().WorkSetUp();
    if (type == std::type_index(typeid(CTAVGeometryDefaults)))
        return &doc->Job().GeometryDefaults();
    if (type == std::type_index(typeid(CTavDefaultsList)))
        return &doc->Job().Defaults();
    if (type == std::type_index(typeid(DefaultsFileInUse))) {
        // The pointer to the name is set again at each request, since the document may have
        // changed. There is one such object for the whole context, so a pointer handed out earlier
        // follows the new name as well.
        defaultsFile_.name = &doc->Job().DefaultsFileName();
        return &defaultsFile_;
    }
    if (type == std::type_index(typeid(CNCModeJob)))
        return static_cast<CNCModeJob*>(ncModeJob_.get());
    if (type == std::type_index(typeid(CExchangeView)))
        return static_cast<CExchangeView*>(exchange_.get());
    return nullptr;
}
