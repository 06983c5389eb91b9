/*
 * Connects the modify command to a view: it starts the command, passes each step on and answers
 * the command's requests for windows. One static ViewDialogs object serves all views, so it is
 * pointed at the calling view and registered again at the start and before every step.
 */
#include "shell/ModifyObjectGlue.h"

#include <QColorDialog>

#include "commands/CEntryBar.h"
#include "commands/ModifyObject.h"
#include "commands/ui/CSelectPropertyDlg.h"
#include "commands/ui/CSplinePointDlg.h"
#include "curves/ttftext/CTavTextTTF.h"
#include "curves/ui/CTextTTFDlg.h"
#include "geometry/entities/CTavText.h"
#include "platform/base/MessageService.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVOView.h"
#include "shell/EditCommandStarters.h"
#include "shell/ViewCommandHost.h"

namespace detail_modifyobjectglue {

constexpr int kModifyObject = 20124;
constexpr int kEditGroup = 4;
constexpr int kDrawGroup = 3;
constexpr int kPickInput = 1;

class ViewDialogs : public modifyobject::CModifyObjectDialogs {
public:
    CTAVOView* view = nullptr;

    // The choice and the value are written back only on IDOK; after any other result the caller's
    // variables stand unchanged.
    int SelectProperty(int entityType, int fullCircle, int& choice, double& value) override
    {
        CSelectPropertyDlg dlg(entityType, fullCircle, view);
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
            QColor(platform::GetRValue(colour), platform::GetGValue(colour), platform::GetBValue(colour)), view);
        // QColorDialog returns an invalid colour when the user cancels; 0 then tells the caller
        // that its colour was left alone.
        if (!chosen.isValid())
            return 0;
        colour = platform::RGB(chosen.red(), chosen.green(), chosen.blue());
        return 1;
    }
    int SplinePointPopup() override
    {
        CSplinePointDlg dlg(view);
        return dlg.DoModal();
    }
    int EditText(CTextTTFSettings& settings) override
    {
        CTextTTFDlg dlg(view);
        dlg.m_settings = settings;
        const int result = dlg.DoModal();
        if (result == platform::IDOK)
            settings = dlg.m_settings;
        return result;
    }
    int IsInchDocument() const override
    {
        CTAVODoc* doc = view ? view->GetDocument() : nullptr;
        return doc != nullptr && doc->m_WorkSetUp.m_nUnits == 1 ? 1 : 0;
    }
    // The view takes ownership of the text through the raw pointer m_pTempEntity, and the entity
    // held there before is deleted. The returned pointer is only borrowed. A null text just
    // empties the slot and gives null.
    CTavEntity* PlaceText(std::unique_ptr<CTavEntity> text) override
    {
        if (view == nullptr)
            return nullptr;
        delete view->m_pTempEntity;
        view->m_pTempEntity = text.release();
        if (CTavEntity* placed = view->m_pTempEntity) {
            rxyzcoord_record at{};
            if (const auto* label = dynamic_cast<const CTavText*>(placed))
                at = label->GetInsertionPoint();
            // Both ends of the temporary line start on the insertion point, so its length is zero
            // at first; an entity that is no CTavText starts at the origin.
            view->m_TempLine.SetStartPoint(at.x, at.y, at.z);
            view->m_TempLine.SetEndPoint(at.x, at.y, at.z);
            view->m_nCommandGroup = kDrawGroup;
        }
        view->Invalidate();
        return view->m_pTempEntity;
    }
    std::unique_ptr<CTavEntity> TakePlacedText() override
    {
        if (view == nullptr)
            return nullptr;
        // Ownership goes back to the caller. The slot must be cleared, or the next PlaceText would
        // delete an entity that the view no longer owns.
        std::unique_ptr<CTavEntity> text(view->m_pTempEntity);
        view->m_pTempEntity = nullptr;
        return text;
    }
};

ViewDialogs& Dialogs(CTAVOView& view)
{
    static ViewDialogs dialogs;
    dialogs.view = &view;
    modifyobject::SetDialogs(&dialogs);
    return dialogs;
}

}  // namespace detail_modifyobjectglue

namespace modifyobjectglue {

void StartModifyObject(CTAVOView& view)
{
    using namespace detail_modifyobjectglue;
    Dialogs(view);
    view.StartCommand(kModifyObject, kPickInput, kEditGroup, true, 50152);
    ViewCommandHost& host = view.CommandHost();
    modifyobject::Begin(host);
    view.m_nModifyType = 0;
}

void ModifyObjectStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext* dc, int kind)
{
    detail_modifyobjectglue::Dialogs(view);
    editstarters::RunStep(view, &modifyobject::ModifyObjectStep, point, dc, kind);
    // The view keeps its own copy of the modified type, so it is refreshed after each step, just
    // as the start sets it to 0.
    view.m_nModifyType = modifyobject::State().modifiedType;
}

}  // namespace modifyobjectglue
