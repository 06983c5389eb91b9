/*
 * Starts the edit commands on the view and passes their step prompts to the frame. The starters
 * share one helper, which starts the command with a fixed group and input kind and then clears the
 * pick state on the view's host. A few starters go on to show options, prepare a layer copy or
 * empty the temporary entities. Later steps come through RunStep, which calls the given handler on
 * the same host and forwards the prompt that the handler set.
 */
#include "shell/EditCommandStarters.h"

#include "commands/ContourRadiusCommand.h"
#include "commands/LayerCopyCommands.h"
#include "shell/CTAVODoc.h"
#include "shell/CTAVODocFrameServices.h"
#include "shell/CTAVOView.h"
#include "shell/ViewCommandHost.h"

namespace detail_editstarters {

constexpr int kEditGroup = 4;
constexpr int kPointInput = 1;

// The pick state is cleared after StartCommand, so the new command does not begin with the chosen
// entity or the selection flag an earlier one left on the host.
void StartEdit(CTAVOView& view, int command, unsigned prompt)
{
    view.StartCommand(command, kPointInput, kEditGroup, true, prompt);
    ViewCommandHost& host = view.CommandHost();
    host.m_pChosenEntity = nullptr;
    host.m_bObjectsSelected = 0;
}

}  // namespace detail_editstarters

namespace editstarters {

void RunStep(CTAVOView& view, HostStep step, rxyzcoord_record point, platform::DeviceContext* dc,
             int kind)
{
    ViewCommandHost& host = view.CommandHost();
    // The revision taken before the step tells whether the step touched the entry bar. If it did
    // but the prompt id is 0, the frame is not called.
    const unsigned before = host.EntryBar().Revision();
    step(host, point, dc, kind);
    if (host.EntryBar().Revision() != before && host.EntryBar().PromptId() != 0)
        if (CTAVOFrameServices* frame = GetFrameServices())
            frame->SetPrompt(host.EntryBar().PromptId());
}

void StartErase(CTAVOView& view) { detail_editstarters::StartEdit(view, 20071, 50017); }
void StartTrim(CTAVOView& view) { detail_editstarters::StartEdit(view, 20073, 50008); }
void StartBreak(CTAVOView& view) { detail_editstarters::StartEdit(view, 20072, 50012); }
void StartExtend(CTAVOView& view) { detail_editstarters::StartEdit(view, 20074, 50008); }
void StartExtendToAxis(CTAVOView& view) { detail_editstarters::StartEdit(view, 20270, 50018); }
void StartTrimToAxis(CTAVOView& view) { detail_editstarters::StartEdit(view, 20269, 50009); }

void StartRadius(CTAVOView& view)
{
    detail_editstarters::StartEdit(view, 20069, 50021);
    view.CommandHost().ShowOptions(20069, true);
}

void StartChamfer(CTAVOView& view)
{
    detail_editstarters::StartEdit(view, 20070, 50021);
    view.CommandHost().ShowOptions(20070, true);
}

void StartCopyToLayer(CTAVOView& view) { detail_editstarters::StartEdit(view, 20089, 50017); }

void StartCopyFromLayer(CTAVOView& view)
{
    // Starts with prompt 0 because the prompt depends on the next call: 50017 is shown only when
    // BeginCopyFromLayer returns 1.
    detail_editstarters::StartEdit(view, 20352, 0);
    if (layercopy::BeginCopyFromLayer(view.CommandHost()) == 1)
        view.CommandHost().ShowPrompt(50017);
    view.Invalidate();
}

void StartContourRadius(CTAVOView& view)
{
    detail_editstarters::StartEdit(view, contourradius::kContourRadius, 50079);
    view.CommandHost().m_tempEntities.DeleteAll();
}

void StartMove(CTAVOView& view) { detail_editstarters::StartEdit(view, 20075, 50017); }
void StartCopy(CTAVOView& view) { detail_editstarters::StartEdit(view, 20125, 50017); }
void StartRotate(CTAVOView& view) { detail_editstarters::StartEdit(view, 20076, 50017); }
void StartMirror(CTAVOView& view) { detail_editstarters::StartEdit(view, 20077, 50017); }
void StartScale(CTAVOView& view) { detail_editstarters::StartEdit(view, 20078, 50017); }

}  // namespace editstarters
