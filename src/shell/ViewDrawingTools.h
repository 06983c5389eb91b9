#pragma once
class QDialog;
// The view's selection, one-shot snap and view commands and the
// outside programs: the handlers of their command-table rows, their
// step handlers and the hooks that tests use in place of the modal windows.
#include <functional>
#include <string>
#include <vector>

#include "core/PointRecord.h"
#include "platform/ui/CommandWindows.h"

class CTAVOView;
class QWidget;
class CommandContext;
class CTavEntity;
namespace platform {
class DeviceContext;
class Dialog;
}

namespace drawtools {

// ---- selection ----------------------------------------------------------------
void OnSelectAll(CTAVOView& view);
void OnDeselect(CTAVOView& view);
void DeselectStep(CTAVOView& view, rxyzcoord_record p, platform::DeviceContext* dc, int kind);
// Deselect takes back picked objects alone.
bool RefusesUnselected(CommandContext& context, const CTavEntity& entity);

// ---- one-shot snaps ----------------------------------------------------------------
template <int Mode>
void OnSnapOf(CTAVOView& view);
// The pending one-shot snap applied to a click: 0 drops the click.
int ApplyOneShot(CTAVOView& view, rxyzcoord_record& point);

// ---- view commands ----------------------------------------------------------------
void OnZoom(CTAVOView& view);
void OnPan(CTAVOView& view);
void OnZoomAll(CTAVOView& view);
void OnZoomLimits(CTAVOView& view);
void OnPreviousView(CTAVOView& view);
void OnDynamicZoom(CTAVOView& view);
void OnDynamicPan(CTAVOView& view);
void ZoomStep(CTAVOView& view, rxyzcoord_record p, platform::DeviceContext* dc, int kind);
void PanStep(CTAVOView& view, rxyzcoord_record p, platform::DeviceContext* dc, int kind);
// The grid points depend on the world window: a change of it drops them.
void DropGridList(CTAVOView& view);


// ---- windows that tests answer themselves ----------------------------------------------
// The file asker and the dialog runner are the program's (CommandWindows.h).
using FileRequest = commandwindows::FileRequest;
using FileAsker = commandwindows::FileAsker;
void SetFileAsker(FileAsker asker);
// Runs a modal dialog (a platform::Dialog or the colour dialog's stand-in): its result.
using DialogRunner = commandwindows::DialogRunner;
void SetDialogRunner(DialogRunner runner);
// Runs a modal dialog through the runner set (DoModal when none).
int RunModalDialog(platform::Dialog& dialog);
// A Qt dialog through the same runner: IDOK when accepted, else IDCANCEL.
int RunModalQDialog(QDialog& dialog);
// A file question of a command, through the file asker.
bool AskForFile(const FileRequest& request, std::string& path);
// The colour dialog: false when cancelled.
using ColourAsker = std::function<bool(unsigned& colour)>;
void SetColourAsker(ColourAsker asker);

}  // namespace drawtools
