/*
 * Runs the Draw/Text command from the dialog to the placed text. The start step fills the settings
 * from the job's defaults, shows the dialog, builds a plain or TrueType text from the answer and
 * hands it to the view's dragged object. The point step takes the text back from there and puts it
 * into the drawing, so the carried object is the only link between the two steps. Saving from the
 * dialog writes to the same defaults that the next start reads.
 */
#include "commands/ui/TextCommandUi.h"

#include <memory>

#include <QWidget>
#include <utility>

#include "commands/CEntryBar.h"
#include "commands/CommandHost.h"
#include "commands/DraggedObject.h"
#include "commands/TextCommand.h"
#include "curves/ttftext/CTavTextTTF.h"
#include "curves/ttftext/CTextTTFSettings.h"
#include "curves/ui/CTextTTFDlg.h"
#include "geometry/drawing/CEntityList.h"
#include "geometry/entities/CTavText.h"
#include "machining/framework/defaults/CTAVGeometryDefaults.h"
#include "machining/framework/setup/CWorkSetUp.h"
#include "machining/framework/ui/CSaveAsDefaultDlg.h"
#include "platform/base/MessageService.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/CommandWindows.h"

namespace detail_textcommandui {

constexpr int kDrawGroup = 3;
constexpr unsigned kSpecifyPoint = 50042;

// Holds the replacement for the dialog. Empty is the normal state: OnDrawText then falls back to
// RunQtDialog.
textui::TextDialog& Dialog()
{
    static textui::TextDialog dialog;
    return dialog;
}

int RunQtDialog(CommandContext& context, CTextTTFSettings& settings)
{
    CTextTTFDlg dialog(context.DialogParent());
    dialog.m_settings = settings;
    // The callback holds the context by reference, which is fine because the dialog dies before
    // this function returns.
    dialog.m_saveAsDefaults = [&context](const CTextTTFSettings& shown, const CTextTTFDlg::DefaultsRows& rows) {
        textui::SaveAsDefaults(context, shown, rows);
    };
    const int result = commandwindows::RunModal(dialog);
    // Cancel leaves the caller's settings as they were. Defaults saved from inside the dialog are
    // already stored by then and stay, even when the dialog is cancelled.
    if (result == platform::IDOK)
        settings = dialog.m_settings;
    return result;
}

// The entry bar shows the prompt and takes a typed point as absolute
// coordinates.
void PromptForPoint(CommandContext& context, CCommandHost& host)
{
    host.EntryBar().ResetEntryBar();
    context.SetPrompt(kSpecifyPoint);
}

void OnDrawText(CommandContext& context)
{
    CDraggedObject* drag = context.Service<CDraggedObject>();
    CCommandHost* host = context.Service<CCommandHost>();
    if (drag == nullptr || host == nullptr)
        return;
    // -1 stands for no running command; another command is ended first, so that its state is not
    // mixed with the new text.
    if (context.CurrentCommand() != -1) {
        context.Done();
        context.Invalidate();
    }
    drag->ErasePickBox();
    CTextTTFSettings settings;
    textui::FillFromDefaults(context, settings);
    const int result = Dialog() ? Dialog()(context, settings) : RunQtDialog(context, settings);
    if (result != platform::IDOK)
        return;
    context.SetCurrentCommand(textcommand::kText);
    context.SetLastCommand(textcommand::kText);
    std::unique_ptr<CTavEntity> text;
    double z = 0.0;
    // A TrueType text is built at the drag's current Z, and the same Z goes into the point it is
    // carried from; a plain text is carried from Z 0.
    if (settings.m_nMachinable) {
        z = drag->CurrentZ();
        text = textcommand::BuildTrueTypeText(settings, z);
        if (!text) {
            // The font reader has said why; no half-built text is placed.
            context.SetCurrentCommand(-1);
            return;
        }
    } else {
        text = textcommand::BuildPlainText(settings);
    }
    drag->Carry(std::move(text), rxyzcoord_record{0.0, 0.0, z});
    drag->DrawPickBox();
    host->SetInputMode(1);
    PromptForPoint(context, *host);
    context.SetCommandGroup(kDrawGroup);
    context.Invalidate();
}

void OnTextStep(CommandContext& context, rxyzcoord_record point, platform::DeviceContext*, int kind)
{
    CDraggedObject* drag = context.Service<CDraggedObject>();
    CEntityList* drawing = context.Service<CEntityList>();
    CCommandHost* host = context.Service<CCommandHost>();
    if (drag != nullptr && drawing != nullptr && host != nullptr && drag->Carried() != nullptr) {
        // The drag's end is read while the text is still carried. From Take on this function owns
        // the text, until PlaceText receives it.
        const rxyzcoord_record end = drag->DragEnd();
        std::unique_ptr<CTavEntity> text = drag->Take();
        if (text->GetType() == ENTITY_TEXT) {
            drag->SetAnchor(point);
            host->Step() = 0;
        }
        textcommand::PlaceText(*drawing, std::move(text), point, kind, end);
    }
    // Reached with or without a carried text, so one click ends the command in either case.
    context.Done();
    context.Invalidate();
}

}  // namespace detail_textcommandui

void textui::SetTextDialog(TextDialog dialog) { detail_textcommandui::Dialog() = std::move(dialog); }

void textui::FillFromDefaults(CommandContext& context, CTextTTFSettings& s)
{
    const CTAVGeometryDefaults* d = context.Service<CTAVGeometryDefaults>();
    const CWorkSetUp* setUp = context.Service<CWorkSetUp>();
    if (d == nullptr || setUp == nullptr)
        return;
    // The defaults keep two pairs of height and spacing: m_dValue6 and m_dValue7 for inch,
    // m_dValue4 and m_dValue5 otherwise. Without the defaults or the setup the settings stay as
    // constructed.
    const bool inch = setUp->m_nUnits != 0;
    s.m_strFaceName = d->m_strFontName;
    // The pairing of fields here must match the one in SaveAsDefaults, or saved values come back
    // in the wrong place.
    s.m_nFontIndex = d->m_nValue1;
    s.m_nStyle = d->m_nValue3;
    s.m_nSize = d->m_nFontSize;
    s.m_textColor = static_cast<platform::COLORREF>(d->m_nColour);
    s.m_dRotation = static_cast<double>(d->m_nValue11);
    s.m_dHeight = inch ? d->m_dValue6 : d->m_dValue4;
    s.m_dCharSpacing = inch ? d->m_dValue7 : d->m_dValue5;
    s.m_nUnits = inch ? 1 : 0;
}

void textui::SaveAsDefaults(CommandContext& context, const CTextTTFSettings& s,
                            const std::vector<std::pair<std::string, std::string>>& rows)
{
    CTAVGeometryDefaults* d = context.Service<CTAVGeometryDefaults>();
    if (d == nullptr)
        return;
    CSaveAsDefaultDlg confirm(context.DialogParent());
    for (const auto& [label, value] : rows)
        confirm.AddRow(label, value);
    // Nothing is stored before the rows are confirmed.
    if (commandwindows::RunModal(confirm) != platform::IDOK)
        return;
    d->m_nColour = static_cast<std::int32_t>(s.m_textColor);
    d->m_nFontSize = s.m_nSize;
    d->m_nValue3 = s.m_nStyle;
    d->m_nValue1 = s.m_nFontIndex;
    d->m_strFontName = s.m_strFaceName;
    // Only the pair of the settings' unit is overwritten. An inch text of height 0.5 sets
    // m_dValue6 to 0.5 and leaves the height in m_dValue4 alone.
    if (s.IsInch()) {
        d->m_dValue6 = s.m_dHeight;
        d->m_dValue7 = s.m_dCharSpacing;
    } else {
        d->m_dValue4 = s.m_dHeight;
        d->m_dValue5 = s.m_dCharSpacing;
    }
}

void textui::RegisterTextCommand(CommandRegistry& registry)
{
    using namespace detail_textcommandui;
    // The text being placed, plain or TrueType, is the view's carried object:
    // the command overlay draws it at the cursor with every move.
    registry.Add(CommandRegistration{textcommand::kText, "Text", &OnDrawText, &OnTextStep, kSnapInGeometryMode, nullptr,
                                     kInputTempAtCursor}
                     .InMenu({menuplace::kJobMenu, "&Draw", "&Text", 160}));
}
