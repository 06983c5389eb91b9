/*
 * Runs one drawing command in two halves. OnDrawText ends the running command, shows a dialog on
 * settings filled from the document and leaves the entity built from them in the view's
 * m_pTempEntity. OnTextStep later takes that entity out and hands it to the document's entity list
 * with the given point. Between the halves everything is kept in the view: the entity, the command
 * id and m_TempLine, whose end point the step reads back.
 */
#include "shell/TextCommandGlue.h"

#include "commands/TextCommand.h"
#include "curves/ttftext/CTavTextTTF.h"
#include "curves/ttftext/CTextTTFSettings.h"
#include "curves/ui/CTextTTFDlg.h"
#include "geometry/entities/CTavText.h"
#include "opengl/COpenGL.h"
#include "platform/base/MessageService.h"
#include "shell/CTAVOApp.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVOView.h"
#include "shell/CommandIds.h"
#include "shell/ViewDrawingTools.h"

namespace detail_textcommandglue {

constexpr int kDrawGroup = 3;
constexpr unsigned kSpecifyPoint = 50042;

textglue::TextDialog& Dialog()
{
    static textglue::TextDialog dialog;
    return dialog;
}

int RunQtDialog(CTAVOView& view, CTextTTFSettings& settings)
{
    // The dialog edits its own copy, which is written back on IDOK only, so cancelling leaves the
    // caller's settings as they were.
    CTextTTFDlg dialog(&view);
    dialog.m_settings = settings;
    const int result = drawtools::RunModalDialog(dialog);
    if (result == platform::IDOK)
        settings = dialog.m_settings;
    return result;
}

void PromptForPoint()
{
    CTAVOFrameServices* frame = GetFrameServices();
    if (frame == nullptr)
        return;
    frame->EnablePointEntry(1);
    frame->EnableAbsoluteEntry(1);
    frame->EnablePolarEntry(0);
    frame->EnableRelativeEntry(0);
    frame->EnableValueEntry(0);
    frame->SetPrompt(kSpecifyPoint);
}

}  // namespace detail_textcommandglue

void textglue::SetTextDialog(TextDialog dialog) { detail_textcommandglue::Dialog() = std::move(dialog); }

// Without a document the settings keep the values they were constructed with.
void textglue::FillFromDefaults(CTAVOView& view, CTextTTFSettings& s)
{
    CTAVODoc* doc = view.GetDocument();
    if (doc == nullptr)
        return;
    const CTAVGeometryDefaults& d = doc->m_GeometryDefaults;
    const bool inch = doc->m_WorkSetUp.m_nUnits != 0;
    s.m_strFaceName = d.m_strFontName;
    s.m_nFontIndex = d.m_nValue1;
    s.m_nStyle = d.m_nValue3;
    s.m_nSize = d.m_nFontSize;
    s.m_textColor = static_cast<platform::COLORREF>(d.m_nColour);
    s.m_dRotation = static_cast<double>(d.m_nValue11);
    // Each unit has its own stored fields and nothing is converted: with m_nUnits 0 the height is
    // m_dValue4 and the spacing m_dValue5, otherwise m_dValue6 and m_dValue7.
    s.m_dHeight = inch ? d.m_dValue6 : d.m_dValue4;
    s.m_dCharSpacing = inch ? d.m_dValue7 : d.m_dValue5;
    s.m_nUnits = inch ? 1 : 0;
}

void textglue::OnDrawText(CTAVOView& view)
{
    using namespace detail_textcommandglue;
    // This comes before the dialog, so the earlier command stays ended even when the dialog is
    // cancelled. OnDone also sets m_nCurrentCommand to -1, so it must run before the new id is
    // stored.
    if (view.m_nCurrentCommand != -1) {
        view.OnDone();
        view.Invalidate();
    }
    view.ErasePickBox();
    CTextTTFSettings settings;
    FillFromDefaults(view, settings);
    const int result = Dialog() ? Dialog()(view, settings) : RunQtDialog(view, settings);
    if (result != platform::IDOK)
        return;
    view.m_nCurrentCommand = view.m_nLastCommand = textcommand::kText;
    CTAVOApp::NoteCommandStart(2, textcommand::kText);
    std::unique_ptr<CTavEntity> text;
    double z = 0.0;
    if (settings.m_nMachinable) {
        z = view.GetOpenGL() ? view.GetOpenGL()->GetCurrentZ() : 0.0;
        text = textcommand::BuildTrueTypeText(settings, z);
        if (!text) {
            // The font reader has said why; no half-built text is placed.
            view.m_nCurrentCommand = -1;
            return;
        }
    } else {
        text = textcommand::BuildPlainText(settings);
    }
    // The view holds this entity by raw pointer, so one left from before is deleted before the new
    // one is released into its place.
    delete view.m_pTempEntity;
    view.m_pTempEntity = text.release();
    view.DrawPickBox(nullptr);
    view.SetInputMode(1);
    PromptForPoint();
    view.m_nCommandGroup = kDrawGroup;
    view.m_TempLine.SetStartPoint(0.0, 0.0, z);
    view.m_TempLine.SetEndPoint(0.0, 0.0, z);
    view.Invalidate();
}

void textglue::OnTextStep(CTAVOView& view, rxyzcoord_record point, platform::DeviceContext*, int kind)
{
    CTAVODoc* doc = view.GetDocument();
    if (doc != nullptr && view.m_pTempEntity != nullptr) {
        rxyzcoord_record end{};
        view.m_TempLine.GetEndPoint(end);
        // Ownership leaves the view before the text is placed; clearing the pointer keeps the
        // entity from having two owners.
        std::unique_ptr<CTavEntity> text(view.m_pTempEntity);
        view.m_pTempEntity = nullptr;
        // DispatchPickedPoint has already counted this point. For an ENTITY_TEXT the count goes
        // back to 0 before OnDone passes it to the drawing's clean-up.
        if (text->GetType() == ENTITY_TEXT) {
            view.m_ptAnchor = point;
            view.m_nStep = 0;
        }
        textcommand::PlaceText(doc->m_EntityList, std::move(text), point, kind, end);
    }
    // Reached even when there was nothing to place, so the command ends after a single point.
    view.OnDone();
    view.Invalidate();
}
