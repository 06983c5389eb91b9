/*
 * Registers the drawing's import and export commands and carries them out. Each handler fetches
 * the drawing and the view from the command context, asks for a file, and leaves the reading or
 * writing to the exchange code. The DXF and IGES imports go through ExchangeImport, which shows
 * the options dialog first, and then fit the view. Import results come back as codes or a result
 * record, and the handlers turn failures into messages.
 */
#include "curves/ui/ExchangeCommandsUi.h"

#include <QApplication>

#include <string>

#include "curves/exchange/CDxfReader.h"
#include "curves/exchange/CIgesReader.h"
#include "curves/exchange/DxfExport.h"
#include "curves/exchange/EntityTextFile.h"
#include "curves/ui/CDxfImportDlg.h"
#include "curves/ui/ExchangeImport.h"
#include "geometry/drawing/CEntityList.h"
#include "platform/base/MessageService.h"
#include "platform/base/StringTable.h"
#include "curves/ui/ExchangeCommandIds.h"
#include "platform/ui/CommandRegistry.h"
#include "platform/ui/CommandWindows.h"

namespace detail_exchangecommandsui {

// The drawing and the view, or nothing to work on: no job is open.
struct Target {
    CEntityList* drawing = nullptr;
    CExchangeView* view = nullptr;
    // Both services are required, even by the text commands, which use only the drawing.
    explicit operator bool() const { return drawing != nullptr && view != nullptr; }
};

Target TargetOf(CommandContext& context)
{
    return {context.Service<CEntityList>(), context.Service<CExchangeView>()};
}

bool AskFile(const commandwindows::FileRequest& request, std::string& path)
{
    return commandwindows::AskForFile(request, path);
}

// The options dialog goes through the same runner as the commands' other dialogs.
ImportDialogRunner OptionsDialogRunner()
{
    // An empty runner makes the import open the dialog with DoModal.
    if (!commandwindows::HasDialogRunner())
        return {};
    return [](CDxfImportDlg& dialog) {
        int result = 0;
        commandwindows::RunWithRunner(dialog, result);
        return result;
    };
}

void OnImportDxf(CommandContext& context)
{
    const Target target = TargetOf(context);
    std::string path;
    // The target is tested first, so without an open job no file dialog appears. The leading false
    // in the request marks a file to open; the exports pass true.
    if (!target || !AskFile({false, platform::LoadString(25088), "AutoCAD DXF files (*.dxf)", "dxf", ""}, path))
        return;
    CDxfReader reader;
    // A result of 1 also covers a cancelled options dialog, which is why it shows no message; only
    // -1 and 0 are reported.
    const int result = RunDxfImport(reader, target.drawing, path, target.view->DrawingDC(), target.view->Units(),
                                    OptionsDialogRunner());
    if (result == -1)
        platform::ShowMessageId(40089, platform::MB_OK);
    else if (result == 0)
        platform::ShowMessageId(40088, platform::MB_OK);
    const double z = 0.0;
    // Called on the whole drawing and not just on the entities read. The argument is a pointer,
    // hence the named variable. The IGES import has no such step.
    target.drawing->SetAllZ(&z);
    target.view->ZoomAll();
    context.Invalidate();
}

void OnImportIges(CommandContext& context)
{
    const Target target = TargetOf(context);
    std::string path;
    if (!target || !AskFile({false, "Open", "IGES Ver 2.0 files (*.igs)", "igs", ""}, path))
        return;
    CIgesReader reader;
    const int result = RunIgesImport(reader, target.drawing, path, target.view->DrawingDC(), target.view->Units(),
                                     OptionsDialogRunner());
    // Here -1 stands for a file that is not IGES and also for document units other than 0 and 1.
    if (result == -1)
        platform::ShowMessageId(40361, platform::MB_OK);
    else if (result == 0)
        platform::ShowMessageId(40088, platform::MB_OK);
    target.view->ZoomAll();
    context.Invalidate();
}

void OnExportDxf(CommandContext& context)
{
    const Target target = TargetOf(context);
    std::string path;
    if (!target ||
        !AskFile({true, platform::LoadString(25628), "AutoCAD R12 DXF files (*.dxf)", "dxf", ""}, path))
        return;
    ExportDxfFile(*target.drawing, path, target.view->Units());
}

void OnImportText(CommandContext& context)
{
    const Target target = TargetOf(context);
    std::string path;
    if (!target || !AskFile({false, platform::LoadString(50244), "Text files (*.txt)", "txt", ""}, path))
        return;
    // The wait cursor covers the read alone and is taken back before any message box opens.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const entitytextfile::ImportResult result = entitytextfile::ImportTextFile(*target.drawing, path);
    QApplication::restoreOverrideCursor();
    if (!result.opened) {
        platform::ShowMessageId(40762, platform::MB_OK);
        return;
    }
    if (!result.unreadable.empty()) {
        std::string lines;
        for (int line : result.unreadable)
            lines += (lines.empty() ? "" : ", ") + std::to_string(line);
        platform::DoMessageBox("Records that could not be read were skipped, on lines " + lines + ".",
                               platform::MB_OK | platform::MB_ICONEXCLAMATION);
    }
    // Only a redraw: unlike the DXF and IGES imports, this one leaves the zoom as it is.
    context.Invalidate();
}

void OnExportText(CommandContext& context)
{
    const Target target = TargetOf(context);
    std::string path;
    if (!target || !AskFile({true, platform::LoadString(50243), "Text files (*.txt)", "txt", ""}, path))
        return;
    // A failed export shows the same message as a text file that could not be opened for import.
    if (!entitytextfile::ExportTextFile(*target.drawing, path))
        platform::ShowMessageId(40762, platform::MB_OK);
}

}  // namespace detail_exchangecommandsui

void exchangeui::RegisterExchangeCommands(CommandRegistry& registry)
{
    using namespace detail_exchangecommandsui;
    constexpr unsigned kJob = menuplace::kJobMenu;
    const auto rule = &commandrules::DrawingCommand;
    // The two submenus are entered first, because the commands below are placed in them by the
    // paths "&File/&Import" and "&File/&Export". A changed caption must be changed in both places.
    registry.AddMenuEntry({kJob, "&File", "&Import", 100});
    registry.AddMenuEntry({kJob, "&File", "&Export", 110});
    // Gives the five commands the same snap setting and the same DrawingCommand rule, so that they
    // differ only in id, name, handler and menu place.
    const auto add = [&](int id, const char* name, commandregistry::Handler run, MenuPlace place) {
        registry.Add(CommandRegistration{id, name, run, nullptr, kSnapInGeometryMode, rule}.InMenu(place));
    };
    add(cmd::kImportDxf, "Import DXF file", &OnImportDxf, {kJob, "&File/&Import", "&DXF file", 0});
    add(cmd::kImportIges, "Import IGES file", &OnImportIges, {kJob, "&File/&Import", "&IGES file", 10});
    add(cmd::kImportText, "Import text file", &OnImportText, {kJob, "&File/&Import", "&Text file", 20});
    add(cmd::kExportDxf, "Export DXF file", &OnExportDxf, {kJob, "&File/&Export", "&DXF file", 0});
    add(cmd::kExportText, "Export text file", &OnExportText, {kJob, "&File/&Export", "&Text file", 10});
}
