/*
 * Connects the Modify object command to the user interface. Windows supplies the dialogs, the unit
 * query and the placing of text that the modifyobject functions ask for, and WindowsFor installs
 * it with the current context before a start or a step runs. After a step, the type of the object
 * being modified is copied from the modifyobject state to the view, where ModifyObjectCursor reads
 * it to choose between redrawing the scene and drawing the pick box.
 */
#include "commands/ui/ModifyObjectUi.h"

#include <memory>
#include <utility>

#include <QColor>
#include <QColorDialog>

#include "commands/CEntryBar.h"
#include "commands/CommandHost.h"
#include "commands/DraggedObject.h"
#include "commands/ModifyObject.h"
#include "commands/ui/CSelectPropertyDlg.h"
#include "commands/ui/CSplinePointDlg.h"
#include "commands/ui/CommandSteps.h"
#include "commands/ui/TextCommandUi.h"
#include "curves/ttftext/CTextTTFSettings.h"
#include "curves/ui/CTextTTFDlg.h"
#include "geometry/entities/CTavText.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "platform/base/DeviceContext.h"
#include "platform/base/MessageService.h"
#include "platform/ui/CommandRegistry.h"

namespace detail_modifyobjectui {

constexpr int kModifyObject = 20124;
constexpr int kEditGroup = 4;
constexpr int kDrawGroup = 3;
constexpr int kPickInput = 1;
constexpr unsigned kPickPrompt = 50152;

class Windows : public modifyobject::CModifyObjectDialogs {
public:
    CommandContext* context = nullptr;

    // The dialog opens with the caller's value. Both results are written back only on OK, so after
    // a cancel choice and value are as they were.
    int SelectProperty(int entityType, int fullCircle, int& choice, double& value) override
    {
        CSelectPropertyDlg dlg(entityType, fullCircle, Parent());
        dlg.m_dValue = value;
        const int result = dlg.DoModal();
        if (result == platform::IDOK) {
            choice = dlg.m_nChoice;
            value = dlg.m_dValue;
        }
        return result;
    }
    int ChooseColor(platform::COLORREF& colour) override
    {
        const QColor chosen = QColorDialog::getColor(
            QColor(platform::GetRValue(colour), platform::GetGValue(colour), platform::GetBValue(colour)), Parent());
        // A cancelled colour dialog returns an invalid QColor; the result is then 0 and the
        // caller's colour stays unchanged.
        if (!chosen.isValid())
            return 0;
        colour = platform::RGB(chosen.red(), chosen.green(), chosen.blue());
        return 1;
    }
    int SplinePointPopup() override
    {
        CSplinePointDlg dlg(Parent());
        return dlg.DoModal();
    }
    int EditText(CTextTTFSettings& settings) override
    {
        CTextTTFDlg dlg(Parent());
        dlg.m_settings = settings;
        // The callback dereferences context, so it is set only when there is one. It captures
        // this, which outlives the dialog because the one Windows object is static.
        if (context != nullptr)
            dlg.m_saveAsDefaults = [this](const CTextTTFSettings& shown, const CTextTTFDlg::DefaultsRows& rows) {
                textui::SaveAsDefaults(*context, shown, rows);
            };
        const int result = dlg.DoModal();
        if (result == platform::IDOK)
            settings = dlg.m_settings;
        return result;
    }
    int IsInchDocument() const override
    {
        const CWorkSetUp* setUp = context ? context->Service<CWorkSetUp>() : nullptr;
        // Returns 1 just when a setup exists and its m_nUnits is 1; without a context or a setup
        // the answer is 0.
        return setUp != nullptr && setUp->m_nUnits == 1 ? 1 : 0;
    }
    CTavEntity* PlaceText(std::unique_ptr<CTavEntity> text) override
    {
        CDraggedObject* drag = context ? context->Service<CDraggedObject>() : nullptr;
        if (drag == nullptr)
            return nullptr;
        CTavEntity* carried = nullptr;
        // A null text means stop carrying: the pointer returned by Take is not kept, so the
        // carried entity is destroyed, and the method returns null.
        if (text == nullptr) {
            drag->Take();
        } else {
            // The anchor stays at the origin unless the entity really is a CTavText. It is read
            // before the move below, after which text is empty.
            rxyzcoord_record at{};
            if (const auto* label = dynamic_cast<const CTavText*>(text.get()))
                at = label->GetInsertionPoint();
            // Ownership goes to the dragging view, and the caller gets back a plain pointer that
            // it must not delete. Context needs no test here, since drag can be non-null only when
            // context is.
            carried = drag->Carry(std::move(text), at);
            context->SetCommandGroup(kDrawGroup);
        }
        context->Invalidate();
        return carried;
    }
    // Hands ownership of the carried entity to the caller, or null when there is no context or no
    // dragging view.
    std::unique_ptr<CTavEntity> TakePlacedText() override
    {
        CDraggedObject* drag = context ? context->Service<CDraggedObject>() : nullptr;
        return drag ? drag->Take() : nullptr;
    }

private:
    QWidget* Parent() const { return context ? context->DialogParent() : nullptr; }
};

Windows& WindowsFor(CommandContext& context)
{
    // Static, so the address given to SetDialogs stays valid after this function returns. There is
    // one object for the whole program, and its context is that of the latest call.
    static Windows windows;
    windows.context = &context;
    modifyobject::SetDialogs(&windows);
    return windows;
}

void TellModifiedType(CommandContext& context, int type)
{
    if (CModifyObjectView* view = context.Service<CModifyObjectView>())
        view->SetModifiedType(type);
}

void StartModifyObject(CommandContext& context)
{
    // Installed before Begin, so that the dialogs are already in place if it asks for one.
    WindowsFor(context);
    context.StartCommand(kModifyObject, kPickInput, kEditGroup, true, kPickPrompt);
    if (CCommandHost* host = context.Service<CCommandHost>())
        modifyobject::Begin(*host);
    // Clears the type left from an earlier run, so the cursor does not treat a shape as being
    // reshaped before a step has reported one.
    TellModifiedType(context, 0);
}

void ModifyObjectStep(CommandContext& context, rxyzcoord_record point, platform::DeviceContext* dc, int kind)
{
    WindowsFor(context);
    commandsteps::OnHostStep<&modifyobject::ModifyObjectStep>(context, point, dc, kind);
    // Read after the step has run, because it is the step that decides which object is being
    // modified.
    TellModifiedType(context, modifyobject::State().modifiedType);
}

// A shape or a point pattern being reshaped without a rubber band is drawn
// with the scene as the mouse moves: the repaint draws the pick box then,
// over the reshaped object instead of the move. A text being placed is the
// view's carried object, which the command overlay draws at the cursor.
CursorShow ModifyObjectCursor(CommandContext& context)
{
    const CModifyObjectView* view = context.Service<CModifyObjectView>();
    const int type = view != nullptr ? view->ModifiedType() : 0;
    // The two flags set below are always opposites. A shape with no rubber band (-1) gives
    // sceneRedrawn true and pickBoxDrawn false; the same shape with a rubber band, or an object of
    // another type, gives the reverse.
    const bool reshaped = (type == ENTITY_SHAPE || type == ENTITY_POINT_PATTERN) && context.RubberBand() == -1;
    CursorShow show;
    show.sceneRedrawn = reshaped;
    show.pickBoxDrawn = !reshaped;
    return show;
}

}  // namespace detail_modifyobjectui

void modifyobjectui::RegisterModifyObjectCommand(CommandRegistry& registry)
{
    using namespace detail_modifyobjectui;
    ViewRules rules;
    rules.cursor = &ModifyObjectCursor;
    rules.solidRubberBox = true;  // the box it drags is solid whichever way it goes
    // Snapping is off at step 1, where the object itself is picked, and available for the points
    // that follow.
    registry.Add(CommandRegistration{kModifyObject, "Modify object", &StartModifyObject, &ModifyObjectStep,
                                     kSnapNotAtStep1, &commandrules::DrawingCommand, kInputTempAtCursor}
                     .WithRules(rules)
                     .InMenu({menuplace::kJobMenu, "&Edit", "Modify ob&ject", 140}));
}
